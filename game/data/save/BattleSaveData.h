#pragma once
// Saved state of the battle mode: the rivals beaten and the player's record.
#include <cstdint>
#include <vector>

#include "game/framework/json/JsonRecord.h"

// One rival company.
class EnemySaveData {
public:
    int32_t id = 0;
    bool IsDefeated = false;

    CC_JSON_FIELDS(id, IsDefeated)
};

// The player's battle record. The seven bonuses are added to the figures at
// load and never changed by the game.
class PlayerBattleSaveData {
public:
    int32_t id = 1;
    float attackSpeedBonus = 0;
    float criticalRateBonus = 0;
    float criticalDamageBonus = 0;
    float missRateBonus = 0;
    float vampireRateBonus = 0;
    float damageReduceRateBonus = 0;
    float cureReduceRateBonus = 0;
    std::vector<int32_t> LastFormation;  // the last chosen line-up
    bool hasShownBattleHelp = false;

    CC_JSON_FIELDS(id, attackSpeedBonus, criticalRateBonus, criticalDamageBonus, missRateBonus, vampireRateBonus,
                   damageReduceRateBonus, cureReduceRateBonus, LastFormation, hasShownBattleHelp)
};
