#pragma once
#include <cstdint>

#include "game/framework/BaseManager.h"

// The diamond fee of the challenge under way, from its payment until its
// battle starts. A battle that starts keeps the fee; a challenge whose
// battle never starts (a start that fails) gives it back, saved.
class ChallengeFee : public BaseManager<ChallengeFee> {
    friend class BaseManager<ChallengeFee>;

public:
    // A fee just paid for a challenge of `enemyId`.
    void Hold(int32_t enemyId, int32_t amount);
    // The battle of the held challenge started: the fee is spent.
    void Keep();
    // The held challenge will not be fought: the fee goes back (saved, and
    // E_BaseResource_Updated raised). Returns the amount given back.
    int32_t Refund();
    bool IsHeld() const { return held_; }
    int32_t Amount() const { return held_ ? amount_ : 0; }

private:
    ChallengeFee() = default;
    bool held_ = false;
    int32_t enemyId_ = 0;
    int32_t amount_ = 0;
};
