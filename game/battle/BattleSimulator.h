#pragma once
// BattleSimulator: a battle played headless, for tests, balance checks and
// the benchmark. It does what the battle screen does, without a screen: it
// prepares a seeded battle of a line-up against a rival, steps the rules at a
// fixed frame time, lets every line of both sides throw at its side's
// interval (each line's first throw 0.3 to 0.7 s after the battle begins),
// lands every throw one second later through ProcessProjectileHit, and stops
// when a step reports the battle over or its own countdown runs out.
//
// The rules draw from the battle's source; the cadence (the first-throw
// delays) from a second stream made from the same seed, so one seed gives one
// battle, draw for draw, and a replay of it gives the same final healths.
#include <cstdint>
#include <optional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/BattleLogic.h"
#include "game/battle/BattleRandom.h"

class BattleEffectData;

class BattleSimulator {
public:
    struct Result {
        bool playerWon = false;
        double enemyHealth = 0;
        double playerHealth = 0;
        double enemyMaxHealth = 0;
        double playerMaxHealth = 0;
        float timeLeft = 0;   // the driver's countdown at the end
        int32_t frames = 0;
        int32_t enemyThrows = 0;
        int32_t playerThrows = 0;
        int32_t landings = 0;
    };

    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    // The highest cloth type a line may throw (the screen's twelve garment templates).
    static constexpr int32_t kThrowableClothTypes = 12;

    BattleSimulator(const EnemyData& enemy, std::vector<int32_t> lineUp, uint64_t seed,
                    float frameTime = kDefaultFrameTime);
    ~BattleSimulator();
    BattleSimulator(const BattleSimulator&) = delete;
    BattleSimulator& operator=(const BattleSimulator&) = delete;

    // One frame: the rules' step, then the throws, then the landings due.
    // False once the battle has ended (further calls do nothing).
    bool Step();
    // Steps until the end.
    Result Run();
    bool IsFinished() const { return finished_; }
    const Result& GetResult() const { return result_; }
    BattleLogic& Logic() { return *logic_; }
    // Seconds since the battle began.
    double Now() const { return now_; }

    // Handler of E_Battle_DisableAttack: the stopped side's lines start anew.
    void OnDisableAttackTriggered(const BattleEffectData& data);

private:
    struct Flight {
        int32_t clothType;
        bool isEnemy;
        double throwTime;
    };

    void HandleProjectiles();
    void HandleSide(bool isEnemy, int32_t count);
    void LandDueProjectiles();
    void Finish(bool playerWon);

    std::unique_ptr<BattleLogic> logic_;
    std::vector<int32_t> lineUp_;
    BattleRandom cadence_;
    float frameTime_;
    double now_ = 0;
    float currentTime_ = 0;
    bool finished_ = false;
    // Per side ([0] the player, [1] the rival) and slot: the last throw, and
    // the first-throw delay (the screen's "Player_{0}" / "Enemy_{0}" keys).
    std::vector<std::optional<double>> lastThrowTimes_[2];
    std::vector<float> throwTimeOffsets_[2];
    std::vector<Flight> flights_;
    Result result_;
};
