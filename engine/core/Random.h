#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The seedable uniform random source. Tests can replace the source of Value()
// to force exact draws (both ends of [0, 1] included).
namespace Random {
void Seed(uint64_t seed);
// Uniform in [0, 1], both ends reachable.
float Value();
double ValueDouble();
// Uniform float in [min, max] (both ends).
float Range(float min, float max);
// Uniform integer in [min, maxExclusive); min when the range is empty.
int32_t Range(int32_t min, int32_t maxExclusive);
// Replaces the source of Value()/ValueDouble()/Range(float); an empty function restores the generator.
void SetSource(std::function<double()> source);
}  // namespace Random

}  // namespace engine
