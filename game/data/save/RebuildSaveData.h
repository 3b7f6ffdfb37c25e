#pragma once
// Saved state of the rebuild (prestige).
#include <cstdint>
#include <vector>

#include "game/framework/json/JsonRecord.h"

// One level bought in the rebuild shop. At load the first entry of a shop
// type wins.
class RebuildShopProgress {
public:
    int32_t TypeId = 0;  // shop type 1..4
    int32_t Level = 0;

    CC_JSON_FIELDS(TypeId, Level)
};

class RebuildSaveData {
public:
    std::vector<RebuildShopProgress> ShopProgress;  // a property: written first
    int32_t id = 1;
    int32_t rebuildCardNum = 0;
    int32_t lastRebuildEnemyId = 0;  // rebuild-reward row of the last rebuild, 0 for none

    CC_JSON_PROPERTIES(ShopProgress)
    CC_JSON_FIELDS(id, rebuildCardNum, lastRebuildEnemyId)
};
