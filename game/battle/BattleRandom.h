#pragma once
#include <cstdint>
#include <functional>

// The random source of one battle. Every draw the battle rules make (dodge,
// critical, a random disabled line, the damage factor) comes from here, so a
// battle started with the same seed and fed the same landings plays out the
// same, draw for draw. The generator is our own (splitmix64 seeding a
// xoshiro128**), so the sequence does not depend on the standard library.
//
// Tests may replace the source of Value() with fixed draws.
class BattleRandom {
public:
    explicit BattleRandom(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t GetSeed() const { return seed_; }

    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max) (min itself when both are equal).
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int32_t Range(int32_t min, int32_t maxExclusive);

    // Draws for Value() (and the ranges built on it) from `source` instead;
    // an empty function goes back to the generator.
    void SetSource(std::function<float()> source) { source_ = std::move(source); }
    // Draws made so far (scripted or not).
    uint64_t DrawCount() const { return draws_; }

private:
    uint32_t Next();

    uint64_t seed_ = 0;
    uint32_t s_[4] = {};
    uint64_t draws_ = 0;
    std::function<float()> source_;
};
