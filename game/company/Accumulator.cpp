/*
 * Turns fractional amounts into whole units: 0.75 plus 0.5 returns 1, keeping 0.25.
 */
#include "game/company/Accumulator.h"

#include <cmath>

int32_t Accumulator::Accumulate(float increment) {
    value += increment;
    const float whole = std::floor(value);
    value -= whole;
    return static_cast<int32_t>(whole);
}
