#pragma once
#include <cstdint>

// The tier of a research draw, as the research logic and panels count it;
// it maps one to one onto BuffType (BuffSystem::ResearchTypeToBuffType).
enum class ResearchType : int32_t {
    Silver = 0,
    Gold = 1,
    Diamond = 2,
};
