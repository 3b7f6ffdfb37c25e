#pragma once
// Saved state of the economy areas: production lines, raw materials, the
// currencies and the sell lines. Members are listed in the order they are
// written to the save file.
#include <cstdint>
#include <vector>

#include "game/framework/json/JsonRecord.h"

// One production line. Every member starts at 0 / false.
class ProductSaveData {
public:
    int32_t id = 0;
    int32_t upgradeLevel = 0;  // 0 for a line that was never levelled
    int32_t productStockLimitLevel = 0;
    double stockNum = 0;
    bool unLockState = false;
    double currentUpgradeCost = 0;  // 0 until the production logic first sets it

    CC_JSON_FIELDS(id, upgradeLevel, productStockLimitLevel, stockNum, unLockState, currentUpgradeCost)
};

// The production lines and the one speed multiplier they share (held at run
// time by the first line).
class ProductLinesSaveDataContainer {
public:
    std::vector<ProductSaveData> AllProductSaveData;  // a property: written first
    float productionSpeedMultiplier = 1;

    CC_JSON_PROPERTIES(AllProductSaveData)
    CC_JSON_FIELDS(productionSpeedMultiplier)
};

// One raw material. The quantity is a pair: `num` while it is a whole number
// a 64-bit integer holds exactly (then `numDouble` is −1), else `numDouble`
// (then `num` is 0).
class MaterialSaveData {
public:
    int32_t id = 0;
    int64_t num = 0;
    double numDouble = -1;
    int32_t numLaber = 1;  // purchase gear 1..16

    CC_JSON_FIELDS(id, num, numDouble, numLaber)
};

// The currencies and the game clock. Gold, diamonds and stock cards all 0
// reads as a new game at load, which then receives the starting amounts.
class BaseResourceSaveData {
public:
    int32_t id = 1;
    double goldNum = 0;
    int32_t diamondNum = 0;
    int32_t stockCardNum = 0;
    int32_t buildCardNum = 0;
    int32_t timeNum = 0;  // game seconds

    CC_JSON_FIELDS(id, goldNum, diamondNum, stockCardNum, buildCardNum, timeNum)
};

// One sell line with its truck and promotion. Every member starts at 0 / false.
class SellLineSaveData {
public:
    int32_t id = 0;  // also the production line it sells for
    double saleStockNum = 0;
    double stockNum = 0;
    int32_t transportLevel = 0;
    int32_t sellLevel = 0;
    int32_t sellLimitLevel = 0;
    float transportUpgradeCost = 0;
    float sellUpgradeCost = 0;
    int32_t sellLimitUpgradeCost = 0;
    bool isOnSale = false;
    double remainingSaleTime = 0;         // seconds of promotion left
    double saleIntervalTime = 0;          // seconds of promotion cooldown left
    int64_t saleStartTimestamp = 0;       // UTC Unix seconds, 0 for none
    int64_t intervalStartTimestamp = 0;   // UTC Unix seconds, 0 for none
    bool isUnlocked = false;
    // Seconds the running promotion was started with; 0 when not known (a
    // save from before it was kept), and the current length is used then.
    double saleTotalDuration = 0;

    CC_JSON_FIELDS(id, saleStockNum, stockNum, transportLevel, sellLevel, sellLimitLevel, transportUpgradeCost,
                   sellUpgradeCost, sellLimitUpgradeCost, isOnSale, remainingSaleTime, saleIntervalTime,
                   saleStartTimestamp, intervalStartTimestamp, isUnlocked, saleTotalDuration)
};
