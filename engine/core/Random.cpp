/*
 * Draws uniform numbers from one generator with a fixed starting seed, so a run that never calls
 * Seed repeats its sequence. A source set through SetSource takes over in each draw and leaves the
 * generator's state untouched.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g(0x5eedu);
    return g;
}
std::function<double()>& Source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

void Seed(uint64_t seed) { Gen().seed(seed); }

double ValueDouble() {
    if (Source()) return Source()();
    // 2^53 + 1 equally likely steps so that both 0 and 1 can come out.
    constexpr uint64_t steps = (uint64_t{1} << 53);
    uint64_t r = Gen()() % (steps + 1);
    return static_cast<double>(r) / static_cast<double>(steps);
}

float Value() { return static_cast<float>(ValueDouble()); }

float Range(float min, float max) { return min + (max - min) * Value(); }

int32_t Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first: the full int32 range spans 2^32 - 1, which a 32-bit subtraction
    // would overflow.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    if (Source()) {
        double v = Source()();
        auto k = static_cast<int64_t>(v * static_cast<double>(span));
        // A source may return exactly 1: with span 6 that gives k = 6, pulled back to 5 to keep
        // the maximum excluded.
        if (k >= static_cast<int64_t>(span)) k = static_cast<int64_t>(span) - 1;
        if (k < 0) k = 0;
        return static_cast<int32_t>(min + k);
    }
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int32_t>(min + static_cast<int64_t>(d(Gen())));
}

void SetSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace engine::Random
