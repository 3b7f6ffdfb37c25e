/*
 * Turns a buff effect into its member name by using its number as a table index, or into that
 * number's digits when it is outside the list.
 */
#include "game/data/buff/BuffEffect.h"

#include <array>

namespace {

// The order must match the enum: the shared list fills 0 to 105, so "BattleHpAdd" lands on its
// number, 106.
constexpr std::array<const char*, BuffEffect_Count> kNames = {
#define CC_NAME_OF(name) #name,
    CC_SHARED_ECONOMY_EFFECTS(CC_NAME_OF)
#undef CC_NAME_OF
    "BattleHpAdd",
    "BattleMissRateAdd",
    "BattleCritRateAdd",
    "BattleDamageReduceRateAdd",
    "BattleCureReduceRateAdd",
    "BattleVampireRateAdd",
    "BattleAttackSpeedFragment1",
    "BattleAttackSpeedFragment2",
    "BattleAttackSpeedFragment3",
    "BattleCritDamageFragment1",
    "BattleCritDamageFragment2",
    "BattleCritDamageFragment3",
};

}  // namespace

std::string ToString(BuffEffect effect) {
    const auto i = static_cast<int32_t>(effect);
    if (i >= 0 && i < BuffEffect_Count) return kNames[static_cast<size_t>(i)];
    return std::to_string(i);
}
