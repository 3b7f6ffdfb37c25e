#pragma once
#include <cstdint>
#include <string>

// A value that research buffs change, as economy and battle code ask the buff
// registry for it. 0 to 105 share names and numbers with BuffEffect; the
// battle figures follow in their own order.
//
// Six garment families hold twelve consecutive members each, garment k (1 to
// 12: the production-line id, the sell-line id, a design's FashionId) at
// base + k; the ModifierFamily helpers below name the bases.
enum class ModifierType : int32_t {
    CotoonMaterialsCostReduce = 0,
    SilkMaterialsCostReduce = 1,
    WoolMaterialsCostReduce = 2,
    LeatherMaterialsCostReduce = 3,
    FiberMaterialsCostReduce = 4,
    GauzeMaterialsCostReduce = 5,
    TshirtPriceAdd = 6,
    WorkClothPriceAdd = 7,
    DressPriceAdd = 8,
    SleepClothPriceAdd = 9,
    SweaterPriceAdd = 10,
    WindClothPriceAdd = 11,
    JacketPriceAdd = 12,
    LeatherPantsPriceAdd = 13,
    SportsPriceAdd = 14,
    JeansPriceAdd = 15,
    WeddingPriceAdd = 16,
    DanceDressPriceAdd = 17,
    TshirtProductCostReduce = 18,
    WorkClothProductCostReduce = 19,
    DressProductCostReduce = 20,
    SleepProductCostReduce = 21,
    SweaterProductCostReduce = 22,
    WindClothProductCostReduce = 23,
    JacketProductCostReduce = 24,
    LeatherPantsProductCostReduce = 25,
    SportsProductCostReduce = 26,
    JeansProductCostReduce = 27,
    WeddingProductCostReduce = 28,
    DanceDressProductCostReduce = 29,
    TshirtDesignTimeReduce = 30,
    WorkClothDesignTimeReduce = 31,
    DressDesignTimeReduce = 32,
    SleepClothDesignTimeReduce = 33,
    SweaterDesignTimeReduce = 34,
    WindClothDesignTimeReduce = 35,
    JacketDesignTimeReduce = 36,
    LeatherPantsDesignTimeReduce = 37,
    SportsDesignTimeReduce = 38,
    JeansDesignTimeReduce = 39,
    WeddingDesignTimeReduce = 40,
    DanceDressDesignTimeReduce = 41,
    ReduceSaleIntervals = 42,
    AddSaleLastTime = 43,
    AdProductLastTimeAdd = 44,
    AdResearchLastTimeAdd = 45,
    TshirtProductSpeedAdd = 46,
    WorkClothProductSpeedAdd = 47,
    DressProductSpeedAdd = 48,
    SleepClothProductSpeedAdd = 49,
    SweaterProductSpeedAdd = 50,
    WindClothProductSpeedAdd = 51,
    JacketProductSpeedAdd = 52,
    LeatherPantsProductSpeedAdd = 53,
    SportsProductSpeedAdd = 54,
    JeansProductSpeedAdd = 55,
    WeddingProductSpeedAdd = 56,
    DanceDressProductSpeedAdd = 57,
    DiamondGetNum = 58,
    NewPeopleGetNum = 59,
    ResearchPointsGetNum = 60,
    AdCardGetNum = 61,
    SalePlaneSellAdd = 62,
    ShopGetGoldAdd = 63,
    ShopGetDiamondAdd = 64,
    ShopGetResearchAdd = 65,
    TshirtDesignChanceAdd = 66,
    WorkClothDesignChanceAdd = 67,
    DressDesignChanceAdd = 68,
    SleepClothDesignChanceAdd = 69,
    SweaterDesignChanceAdd = 70,
    WindClothDesignChanceAdd = 71,
    JacketDesignChanceAdd = 72,
    LeatherPantsDesignChanceAdd = 73,
    SportsDesignChanceAdd = 74,
    JeansDesignChanceAdd = 75,
    WeddingDesignChanceAdd = 76,
    DanceDesignChanceAdd = 77,
    AdProductEffectAdd = 78,
    AdResearchEffectAdd = 79,
    AdWatchDoublechance = 80,
    TshirtStockLimitAdd = 81,
    WorkClothStockLimitAdd = 82,
    DressStockLimitAdd = 83,
    SleepClothStockLimitAdd = 84,
    SweaterStockLimitAdd = 85,
    WindClothStockLimitAdd = 86,
    JacketStockLimitAdd = 87,
    LeatherPantsStockLimitAdd = 88,
    SportsStockLimitAdd = 89,
    JeansStockLimitAdd = 90,
    WeddingStockLimitAdd = 91,
    DanceStockLimitAdd = 92,
    BuffRefreshGetDiamond = 93,
    NormalTrainSpeedAdd = 94,
    HighTrainSpeedAdd = 95,
    ProductPeopleLimitAdd = 96,
    TransportPeopleLimitAdd = 97,
    SellPeopleLimitAdd = 98,
    DesignPeopleLimitAdd = 99,
    BuffGetRefreshChance = 100,
    OfflineGoldAdd = 101,
    OfflineResearchAdd = 102,
    OfflineTimeAdd = 103,
    TaskRewardDiamondAdd = 104,
    CohesionSpeedAdd = 105,
    BattleMissRateAdd = 106,
    BattleCritRateAdd = 107,
    BattleDamageReduceRateAdd = 108,
    BattleCureReduceRateAdd = 109,
    BattleVampireRateAdd = 110,
    BattleHpAdd = 111,
};

inline constexpr int32_t ModifierType_Count = 112;

// Bases of the garment families: garment k reads member base + k.
namespace ModifierFamily {
inline constexpr int32_t PriceAdd = 5;
inline constexpr int32_t ProductCostReduce = 17;
inline constexpr int32_t DesignTimeReduce = 29;
inline constexpr int32_t ProductSpeedAdd = 45;
inline constexpr int32_t DesignChanceAdd = 65;
inline constexpr int32_t StockLimitAdd = 80;

// The member of garment k in the family with this base; k must be 1 to 12.
constexpr ModifierType Of(int32_t base, int32_t garment) { return static_cast<ModifierType>(base + garment); }
// Whether k names one of the twelve garments.
constexpr bool IsGarment(int32_t garment) { return garment >= 1 && garment <= 12; }
}  // namespace ModifierFamily

// The member name ("BattleHpAdd"), or the number for a value outside the list.
std::string ToString(ModifierType type);
