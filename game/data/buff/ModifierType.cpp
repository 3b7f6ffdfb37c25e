/*
 * Names modifiers through a table indexed by their number.
 */
#include "game/data/buff/ModifierType.h"

#include <array>

namespace {

// Order must match the enum, since position is the number; a forgotten last name would leave a
// null pointer here.
constexpr std::array<const char*, ModifierType_Count> kNames = {
#define CC_NAME_OF(name) #name,
    CC_SHARED_ECONOMY_EFFECTS(CC_NAME_OF)
#undef CC_NAME_OF
    "BattleMissRateAdd",
    "BattleCritRateAdd",
    "BattleDamageReduceRateAdd",
    "BattleCureReduceRateAdd",
    "BattleVampireRateAdd",
    "BattleHpAdd",
};

}  // namespace

std::string ToString(ModifierType type) {
    const auto i = static_cast<int32_t>(type);
    if (i >= 0 && i < ModifierType_Count) return kNames[static_cast<size_t>(i)];
    return std::to_string(i);
}
