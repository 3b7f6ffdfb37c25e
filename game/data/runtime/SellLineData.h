#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/config/EconomyConfigs.h"

class FashionDesignData;

// One sell line with its truck: a "tbsellline" row and its saved state. The
// id is the garment index and matches the production line of the same id.
class SellLineData {
public:
    // A record holding the configuration row's columns (saved state left at its defaults).
    static SellLineData FromConfig(const SellLineConfig& row);

    // Seconds of promotion one diamond buys.
    static constexpr float PROMOTION_SECONDS_PER_DIAMOND = 10.0f;

    // From the row.
    int32_t id = 0;
    std::string clothName;
    double transportSpeed = 0;
    double sellSpeed = 0;
    float initialFashionPrice = 0;
    double originalSellNumLimit = 0;
    float transportPeopleBuff = 0;
    float sellPeopleBuff = 0;
    float transportUpgradeBuff = 0;
    float sellUpgradeBuff = 0;
    float sellLimitUpgradeBuff = 0;
    float transportUpgradeCostBuff = 0;
    float sellUpgradeCostBuff = 0;
    float sellLimitUpgradeCostBuff = 0;
    float productStockLimitUpgradeBuff = 0;
    int32_t productStockLimitUpgradeCost = 0;
    float originalSaleIntervalTime = 0;

    // Saved.
    double saleStockNum = 0;
    double stockNum = 0;  // kept in the save, used by nothing
    int32_t transportLevel = 0;
    int32_t sellLevel = 0;
    int32_t sellLimitLevel = 0;
    float transportUpgradeCost = 0;
    float sellUpgradeCost = 0;
    int32_t sellLimitUpgradeCost = 0;
    bool isOnSale = false;
    double remainingSaleTime = 0;
    double saleIntervalTime = 0;
    int64_t saleStartTimestamp = 0;
    int64_t intervalStartTimestamp = 0;
    bool isUnlocked = false;
    double saleTotalDuration = 0;  // the running promotion's length as started; 0 unknown

    // Runtime: chosen on the promotion panel, back to these at every start.
    int32_t salePutInDiamond = 20;
    float discountNum = 0.8f;

    float GetPriceBuffMultiplier() const;
    float BuffedInitialFashionPrice() const;
    // Unit sale price: the price of the garment's highest unlocked design (or
    // the initial price) × the price modifier, rounded half to even.
    float TheoreticalPrice() const;
    // TheoreticalPrice of every line of the list, in list order, with one
    // look through the designs (the production logic sums them ten times a second).
    static void TheoreticalPrices(const std::vector<SellLineData>& lines, std::vector<float>& prices);
    float FinalSellPrice() const;
    // Promotion speed factor for a discount factor d: max(1, (28 − 25d) / 4.2) × M(SalePlaneSellAdd).
    float GetPreviewSpeedBuff(float discount) const;
    double ActualTransportSpeed() const;
    double ActualSellSpeed() const;
    double SaleLastTime() const;
    double SaleIntervalBaseTime() const;
    float GetStockLimitAddMultiplier() const;
    double SellNumLimit() const;
    int32_t GetCurrentFashionId() const;

private:
    double PromotionSpeedFactor() const;
    // The unit price from the line's best unlocked design (none: the initial price).
    float PriceFromDesign(const FashionDesignData* best) const;
};
