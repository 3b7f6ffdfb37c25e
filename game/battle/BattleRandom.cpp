/*
 * Expands one 64-bit seed into four words of generator state and turns the generator's 32-bit
 * outputs into floats and ranges. Both ranges go through Value(), so a call costs one counted draw
 * and follows a scripted source; an empty integer range returns early and draws nothing.
 */
#include "game/battle/BattleRandom.h"

#include <cmath>

namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie within 1 and 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void BattleRandom::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t state = seed;
    const uint64_t a = SplitMix64(state);
    const uint64_t b = SplitMix64(state);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state the generator cannot leave
    draws_ = 0;
}

uint32_t BattleRandom::Next() {
    const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float BattleRandom::Value() {
    ++draws_;
    if (source_) return source_();
    // 24 random bits: every value is an exact float below 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float BattleRandom::Range(float min, float max) {
    const float v = Value();
    const float r = min + (max - min) * v;
    // Caps a sum that rounding, or a scripted draw above 1, carries past max.
    return r > max ? max : r;
}

int32_t BattleRandom::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Taken in double, because the difference of two int32_t values can exceed int32_t.
    const double span = static_cast<double>(maxExclusive) - static_cast<double>(min);
    const double offset = std::floor(static_cast<double>(Value()) * span);
    const int64_t r = static_cast<int64_t>(min) + static_cast<int64_t>(offset);
    // A scripted draw outside [0, 1) is caught here: 1.0 over Range(0, 3) gives offset 3 and
    // returns 2.
    if (r >= maxExclusive) return maxExclusive - 1;
    if (r < min) return min;
    return static_cast<int32_t>(r);
}
