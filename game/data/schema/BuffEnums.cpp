/*
 * Turns buff enum values into their names by using the value as an index into a name table.
 */
#include "game/data/schema/BuffEnums.h"

#include <array>

namespace cfg {

namespace {

constexpr std::array<const char*, 3> kBuffTypeNames = {"Silver", "Gold", "Diamond"};

// A name's position must equal its enum value: the shared list fills 0 to 105, so "BattleHpAdd"
// lands on 106. The enum, this list and the array size have to change together.
constexpr std::array<const char*, 118> kBuffEffectNames = {
#define CC_NAME_OF(name) #name,
    CC_SHARED_ECONOMY_EFFECTS(CC_NAME_OF)
#undef CC_NAME_OF
    "BattleHpAdd",
    "BattleMissAdd",
    "BattleCriticalRateAdd",
    "BattleDamageReduceAdd",
    "BattleCureReduceAdd",
    "BattleVampireAdd",
    "BattleSpeedPart1",
    "BattleSpeedPart2",
    "BattleSpeedPart3",
    "BattleCriticalDamagePart1",
    "BattleCriticalDamagePart2",
    "BattleCriticalDamagePart3",
};

}  // namespace

std::string ToString(BuffType value) {
    auto i = static_cast<int32_t>(value);
    if (i >= 0 && i < static_cast<int32_t>(kBuffTypeNames.size())) return kBuffTypeNames[i];
    // Rows may carry numbers without a name: 3 gives "3".
    return std::to_string(i);
}

std::string ToString(BuffEffect value) {
    auto i = static_cast<int32_t>(value);
    if (i >= 0 && i < static_cast<int32_t>(kBuffEffectNames.size())) return kBuffEffectNames[i];
    return std::to_string(i);
}

}  // namespace cfg
