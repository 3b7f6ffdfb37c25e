#pragma once
#include <cstdint>
#include <string>

#include "game/data/buff/SharedEconomyEffects.h"

namespace cfg {

// A buff's tier, as the authoring schema names it.
enum class BuffType : int32_t {
    Silver = 0,
    Gold = 1,
    Diamond = 2,
};

// What a buff changes, as the authoring schema names it: the same values as
// the game's own effect list, with the battle effects under their schema names.
enum class BuffEffect : int32_t {
#define CC_ENUM_MEMBER(name) name,
    CC_SHARED_ECONOMY_EFFECTS(CC_ENUM_MEMBER)
#undef CC_ENUM_MEMBER
    BattleHpAdd = 106,
    BattleMissAdd = 107,
    BattleCriticalRateAdd = 108,
    BattleDamageReduceAdd = 109,
    BattleCureReduceAdd = 110,
    BattleVampireAdd = 111,
    BattleSpeedPart1 = 112,
    BattleSpeedPart2 = 113,
    BattleSpeedPart3 = 114,
    BattleCriticalDamagePart1 = 115,
    BattleCriticalDamagePart2 = 116,
    BattleCriticalDamagePart3 = 117,
};
static_assert(static_cast<int32_t>(BuffEffect::CohesionSpeedAdd) == 105, "the shared effects run from 0 to 105");

// Member name, or the number for a value outside the named members.
std::string ToString(BuffType value);
std::string ToString(BuffEffect value);

}  // namespace cfg
