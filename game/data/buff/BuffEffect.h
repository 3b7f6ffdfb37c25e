#pragma once
#include <cstdint>
#include <string>

#include "game/data/buff/SharedEconomyEffects.h"

// What a research buff changes. Most members feed the modifier of the same
// name (see ModifierType); eight are one-time grants and the last six are the
// pieces of the two battle sets.
enum class BuffEffect : int32_t {
#define CC_ENUM_MEMBER(name) name,
    CC_SHARED_ECONOMY_EFFECTS(CC_ENUM_MEMBER)
#undef CC_ENUM_MEMBER
    BattleHpAdd = 106,
    BattleMissRateAdd = 107,
    BattleCritRateAdd = 108,
    BattleDamageReduceRateAdd = 109,
    BattleCureReduceRateAdd = 110,
    BattleVampireRateAdd = 111,
    BattleAttackSpeedFragment1 = 112,
    BattleAttackSpeedFragment2 = 113,
    BattleAttackSpeedFragment3 = 114,
    BattleCritDamageFragment1 = 115,
    BattleCritDamageFragment2 = 116,
    BattleCritDamageFragment3 = 117,
};
static_assert(static_cast<int32_t>(BuffEffect::CohesionSpeedAdd) == 105, "the shared effects run from 0 to 105");

inline constexpr int32_t BuffEffect_Count = 118;

// The member name ("DiamondGetNum"), or the number for a value outside the list.
std::string ToString(BuffEffect effect);
