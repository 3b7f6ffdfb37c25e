#pragma once
#include <cstdint>

// The canvas layers a panel can be placed on, drawn in value order (Ground
// first, System last); each is the canvas child of the member's name.
enum class E_UILayer : int32_t {
    Ground = 0,
    Bottom = 1,
    Middle = 2,
    Top = 3,
    UpperTop = 4,
    UpMostTop = 5,
    System = 6,
};

inline constexpr int32_t E_UILayer_Count = 7;

// The member's name, which is also its canvas child's name; null for any
// other value.
const char* ToString(E_UILayer layer);
