#pragma once
#include <cstdint>

// Collects fractional increments and hands out the whole units as they
// complete; the fraction waits for the next call.
class Accumulator {
public:
    float value = 0.0f;

    // Adds the increment and returns the whole units now complete (rounded down).
    int32_t Accumulate(float increment);
};
