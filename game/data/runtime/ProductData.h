#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/config/EconomyConfigs.h"

class PeopleData;

// One production line (product): a "tbproductline" row, its saved state and
// the values buffs change, which are computed on every read.
class ProductData {
public:
    // A record holding the configuration row's columns (saved state left at its defaults).
    static ProductData FromConfig(const ProductConfig& row);

    // From the row.
    int32_t id = 0;  // line id, also the garment index 1..12
    std::string type;
    std::string clothName;
    int32_t cloth = 0;
    int32_t numLimit = 0;  // never used
    float originalStockNumLimit = 0;
    std::vector<int32_t> costMaterialId;
    std::vector<int32_t> costMaterialNum;
    float upgradeBuff = 0;
    float upgradeCostBuff = 0;
    std::string baseUpgradeCostString;
    float capacityStart = 0;
    float productPeopleBuff = 0;
    int32_t unlockCondition = 0;
    // The sell line of the same id's factory-stock factor per level (1 without one).
    float productStockLimitUpgradeBuff = 1;

    // Saved.
    double stockNum = 0;
    int32_t upgradeLevel = 0;
    int32_t productStockLimitLevel = 0;
    bool unLockState = false;
    double currentUpgradeCost = 0;  // gold for the next level before buffs

    // Runtime.
    double capacity = 0;            // units per production cycle, before speed factors
    double moneySpeed = 0;          // kept by the production logic
    double moneyTotalSpeedMax = 0;  // kept on the first line only
    // Goods of this line on the truck: left the factory, not yet in the shop.
    // The save counts them in the factory stock, so a trip cut short by
    // quitting loses nothing; the truck's arrival clears them.
    double inTransitNum = 0;
    // Game-wide production speed factor; only the first line's counts.
    float productionSpeedMultiplier = 1;

    // The first upgrade cost written in the row; 0 for an empty or unreadable text.
    double baseUpgradeCost() const;
    // Gold for the next level: at least 1.
    double upgradeCost() const;
    float GetCostReduceMultiplier() const;
    // capacity = capacityStart × upgradeBuff^level × productPeopleBuff^staff,
    // staff being the workers of department (id − 1) / 2 + 1 (none without a
    // staff record, or for a line outside the six departments).
    void CalculateCapacity(const PeopleData* people);
    float GetSpeedAddMultiplier() const;
    float ProductionSpeedBuff() const { return GetSpeedAddMultiplier(); }
    float ActualProductionSpeedMultiplier() const;
    float GetStockLimitAddMultiplier() const;
    // Factory stock cap, with the stock-card levels, the stock buffs and
    // policy 8 while it is owned.
    double stockNumLimit() const;
    void InitializeCurrentUpgradeCost();
    void UpdateUpgradeCostAfterUpgrade();
};
