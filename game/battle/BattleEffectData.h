#pragma once
#include <any>
#include <cstdint>
#include <utility>

#include "engine/core/Math.h"

// Payload of the battle's effect events (miss, life steal, counter, heal,
// disabled attack): the side the effect lands on (0 the rival, 1 the player),
// its amount (0 where it has none), where it shows, and an extra object
// (none in the game's raises).
class BattleEffectData {
public:
    BattleEffectData(int32_t target, float val = 0, engine::Vec3 pos = {}, std::any extra = {})
        : targetType(target), value(val), position(pos), extraData(std::move(extra)) {}

    int32_t targetType;
    float value;
    engine::Vec3 position;
    std::any extraData;
};
