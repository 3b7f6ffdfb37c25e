#pragma once
#include <cstdint>
#include <string>

// A buff's tier; research draws of a tier choose among its buffs.
enum class BuffType : int32_t {
    Silver = 0,
    Gold = 1,
    Diamond = 2,
};

inline constexpr int32_t BuffType_Count = 3;

// The member name ("Gold"), or the number for a value outside the list.
std::string ToString(BuffType type);
