#pragma once
#include <cstdint>
#include <vector>

#include "game/data/config/StaffConfigs.h"
#include "game/framework/util/InsertionOrderedMap.h"

// Rebuild cards, the rebuild shop levels and the four permanent rebuild
// multipliers, which the data store sets from the shop levels.
class RebuildData {
public:
    int32_t id = 0;              // saved
    int32_t rebuildCardNum = 0;  // saved
    int32_t rebuildPoint = 0;    // never used
    int32_t lastRebuildEnemyId = 0;  // saved: rebuild-reward row of the last rebuild, 0 for none
    // Saved: shop type 1..4 → level bought, in the order the types were first added.
    InsertionOrderedMap<int32_t, int32_t> ShopProgress;
    std::vector<RebuildShopConfig> AllShopConfigs;
    std::vector<RebuildRewardConfig> AllRewardConfigs;
    float GoldGainMultiplier = 1;       // sales income (shop type 1)
    float ResearchSpeedMultiplier = 1;  // research speed (type 2)
    float ResearchLimitMultiplier = 1;  // research cap (type 3)
    float BattlePowerMultiplier = 1;    // battle power (type 4)
};
