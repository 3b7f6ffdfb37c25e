#pragma once
#include <any>
#include <cstdint>
#include <utility>

#include "engine/core/Math.h"

class BattleLogic;

// Payload of the battle's effect events (miss, life steal, counter, heal,
// disabled attack): the side the effect lands on (0 the rival, 1 the player),
// its amount (0 where it has none), where it shows, and an extra object: the
// rules put there the battle that raised the effect (a const BattleLogic*),
// as several battles may run at once (the screen's and simulated ones).
class BattleEffectData {
public:
    BattleEffectData(int32_t target, float val = 0, engine::Vec3 pos = {}, std::any extra = {})
        : targetType(target), value(val), position(pos), extraData(std::move(extra)) {}

    // The extra object naming `battle` as the one that raised the effect.
    static std::any RaisedBy(const BattleLogic* battle) { return std::any(battle); }
    // The battle that raised the effect; null when the raise names none.
    const BattleLogic* SourceBattle() const {
        const BattleLogic* const* source = std::any_cast<const BattleLogic*>(&extraData);
        return source ? *source : nullptr;
    }

    int32_t targetType;
    float value;
    engine::Vec3 position;
    std::any extraData;
};
