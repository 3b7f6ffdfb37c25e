#pragma once
#include <cstdint>
#include <string>

#include "game/data/buff/SharedEconomyEffects.h"

// A value that research buffs change, as economy and battle code ask the buff
// registry for it. 0 to 105 share names and numbers with BuffEffect; the
// battle figures follow in their own order.
//
// Six garment families hold twelve consecutive members each, garment k (1 to
// 12: the production-line id, the sell-line id, a design's FashionId) at
// base + k; the ModifierFamily helpers below name the bases.
enum class ModifierType : int32_t {
#define CC_ENUM_MEMBER(name) name,
    CC_SHARED_ECONOMY_EFFECTS(CC_ENUM_MEMBER)
#undef CC_ENUM_MEMBER
    BattleMissRateAdd = 106,
    BattleCritRateAdd = 107,
    BattleDamageReduceRateAdd = 108,
    BattleCureReduceRateAdd = 109,
    BattleVampireRateAdd = 110,
    BattleHpAdd = 111,
};
static_assert(static_cast<int32_t>(ModifierType::CohesionSpeedAdd) == 105, "the shared effects run from 0 to 105");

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
