#pragma once
#include <cstdint>

#include "game/framework/BaseManager.h"

class EnemyInfoLogic;

// The diamond fee of the challenge under way. A challenge accepted (its
// versus intro there) owes its fee; the fee is paid only as its battle
// starts, so a game that ends in the intro, or a battle that never starts,
// costs nothing and leaves nothing to give back after a relaunch. A battle
// that starts keeps the fee; a fee paid and held for a start that then fails
// is given back, saved.
class ChallengeFee : public BaseManager<ChallengeFee> {
    friend class BaseManager<ChallengeFee>;

public:
    // The challenge of `enemyId` is accepted; its fee is due when its battle
    // starts. `direct`: taken straight from the diamonds (the developer's
    // jump, which may challenge any rival) rather than by the chapters' rules.
    void Owe(int32_t enemyId, bool direct);
    // The battle of `enemyId` starts: the fee owed for it is paid (saved, and
    // E_BaseResource_Updated raised) and kept. False when a fee is owed for
    // it and cannot be paid; true when it was paid or none is owed for it (a
    // battle started without a challenge, or a challenge given up).
    bool PayOnStart(int32_t enemyId, EnemyInfoLogic* rules);
    bool IsOwed() const { return owed_; }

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
    bool owed_ = false;
    bool owedDirect_ = false;
    int32_t owedEnemyId_ = 0;
    bool held_ = false;
    int32_t enemyId_ = 0;
    int32_t amount_ = 0;
};
