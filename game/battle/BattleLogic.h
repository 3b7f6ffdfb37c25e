#pragma once
// BattleLogic: the state and rules of one real-time battle between the
// player's chosen production lines and one rival company: both sides'
// health, the countdown, each side's garment figures, the throw interval, the
// resolution of every projectile that lands, and the end test. The battle's
// driver steps it once per frame (UpdateBattle), asks it for each side's
// throw interval and hands it every landing (ProcessProjectileHit).
//
// The battle keeps its own copies of the rival's row and of the player's
// battle record: whatever a skill raises during the fight (the relative
// attack speed) belongs to this battle and never reaches the data store, so
// later battles and the power figures read the records as they were.
//
// Every random draw comes from the battle's own source, seeded per battle:
// the same seed and the same landings give the same battle.
//
// One battle has one outcome: a hit that leaves the rival without health is
// a victory even when the rival's counter damage has also emptied the
// player's health in that hit (the rival's fall is tested first); the event,
// the step's report and PlayerWon() agree.
#include <cfloat>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/BattleRandom.h"
#include "game/battle/BattleSkillController.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/framework/util/InsertionOrderedMap.h"

class BattleDataHelper;

class BattleLogic {
public:
    enum class AttackResultType : int32_t { Normal = 0, Critical = 1, Dodge = 2, Immune = 3, ZeroDamage = 4 };

    // What a step reports.
    struct StepResult {
        bool over = false;
        bool playerWon = false;
        double enemyHealth = 0;
        double playerHealth = 0;
    };

    static constexpr float PROJECTILE_FLIGHT_TIME = 1.0f;
    static constexpr float DAMAGE_RANDOM_MIN = 1.0f;
    static constexpr float DAMAGE_RANDOM_MAX = 1.0f;
    // The throw interval that stands for "never".
    static constexpr float NeverInterval = FLT_MAX;
    // The floor of a reduced hit: the single-precision value of 1 − 0.9, widened.
    static constexpr double ReductionFloor = 0.10000002384185791;

    // A battle whose draws come from `seed`.
    explicit BattleLogic(uint64_t seed);
    // A battle seeded from the game's random source (GetSeed() tells the seed).
    BattleLogic();
    BattleLogic(const BattleLogic&) = delete;
    BattleLogic& operator=(const BattleLogic&) = delete;

    // ---- set-up and stepping ----
    void Initialize(const EnemyData& enemy, const std::vector<int32_t>& productLines);
    StepResult UpdateBattle(float deltaTime);
    // Resolves one landed projectile; the damage dealt (0 for a dodge, an
    // immunity, a hit without damage or a battle already over).
    double ProcessProjectileHit(int32_t clothType, bool isEnemyProjectile, float damageMultiplier,
                                engine::Vec3 hitPosition, engine::Vec3 attackerPosition);

    // ---- throwing ----
    float CalculateThrowInterval(bool isEnemy) const;
    float GetModifiedAttackSpeed(bool isEnemy) const;
    int32_t GetEnemyClothType(int32_t index) const;
    int32_t GetPlayerClothType(int32_t index) const;
    int32_t GetPlayerProductLineCount() const { return static_cast<int32_t>(selectedProductLines.size()); }
    bool IsProductLineDisabled(int32_t lineIndex, bool isEnemy) const;

    // ---- damage chain ----
    double CalculateBaseDamage(int32_t clothType, bool isEnemy);
    double CalculateProjectileDamage(int32_t clothType, bool isEnemy, float damageMultiplier);
    double CalculateFinalDamage(int32_t clothType, bool isEnemyProjectile, float damageMultiplier, bool isCritical);
    float GetDamageModifier(bool isEnemy) const;

    // ---- rates for the attribute display ----
    float GetModifiedCritRate(float baseRate, bool isEnemy) const;
    float GetModifiedDodgeRate(float baseRate, bool isEnemy) const;
    float GetModifiedVampireRate(int32_t clothType, bool isEnemy) const;
    // Always within 0..1.
    float GetModifiedCureReduceRate(bool isEnemy) const;

    // ---- used by the skill effects ----
    void SetAttackSpeedModifier(float value, bool isEnemy);
    float GetAttackSpeedModifier(bool isEnemy) const {
        return isEnemy ? enemyAttackSpeedModifier : playerAttackSpeedModifier;
    }
    // The side's attack speed before modifiers: this battle's copy of the
    // rival's EnemyAttackSpeed or the player's AttackSpeed.
    float GetBaseAttackSpeed(bool isEnemy) const;
    void SetBaseAttackSpeed(float value, bool isEnemy);
    double ReduceEnemyMaxHealth(float percentage);
    double ReducePlayerMaxHealth(float percentage);
    std::vector<int32_t> GetSelectedProductLines() const { return selectedProductLines; }
    int32_t GetEnemyTypeNum() const { return currentEnemy ? currentEnemy->EnemyTypeNum : 0; }
    float RecordedDamageReduceRate(bool isEnemy) const;
    float RecordedCureReduceRate(bool isEnemy) const;
    double GetMaxHealth(bool isEnemy) const { return isEnemy ? enemyMaxHealth : playerMaxHealth; }
    double GetHealth(bool isEnemy) const { return isEnemy ? enemyHealth : playerHealth; }
    // Health changes from outside the hit itself (heals, counter damage): a
    // heal adds a positive amount up to the maximum, damage takes a positive
    // amount down to 0; amounts that are not numbers change nothing.
    void HealSide(bool isEnemy, double amount);
    void DamageSide(bool isEnemy, double amount);
    BattleRandom& Random() { return random_; }

    // ---- plain queries ----
    float GetBattleTime() const { return battleTime; }
    double GetMaxEnemyHealth() const { return enemyMaxHealth; }
    double GetMaxPlayerHealth() const { return playerMaxHealth; }
    double GetCurrentEnemyHealth() const { return enemyHealth; }
    double GetCurrentPlayerHealth() const { return playerHealth; }
    AttackResultType GetLastAttackResult() const { return lastAttackResult; }
    bool WasLastAttackDodged() const { return lastAttackDodged; }
    bool WasLastAttackCritical() const { return lastAttackCritical; }
    bool IsBattleOver() const { return isBattleOver; }
    // The outcome, once the battle is over.
    bool PlayerWon() const { return playerWon; }
    SkillSystem::BattleSkillController* SkillController() const { return skillController.get(); }
    float GetPlayerAttackSpeed() const { return currentPlayerBattleData ? currentPlayerBattleData->AttackSpeed : 1.0f; }
    const EnemyData* CurrentEnemy() const { return currentEnemy ? &*currentEnemy : nullptr; }
    const PlayerBattleData* CurrentPlayerBattleData() const {
        return currentPlayerBattleData ? &*currentPlayerBattleData : nullptr;
    }
    uint64_t GetSeed() const { return random_.GetSeed(); }

    // The hit sound of a landing; a headless driver switches it off.
    void SetHitSoundEnabled(bool enabled) { hitSoundEnabled = enabled; }

    // Raises E_Battle_Attributes_Updated with both sides' rates and modifiers.
    void NotifyBattleAttributesUpdated() const;

    float enemyAttackSpeedModifier = 1.0f;
    float playerAttackSpeedModifier = 1.0f;

private:
    // The rival's (capacity, price) and the player's (capacity, price) by cloth type.
    using EnemyStats = InsertionOrderedMap<int32_t, std::pair<double, double>>;
    using PlayerStats = InsertionOrderedMap<int32_t, std::pair<double, float>>;

    // Ends the battle with its one outcome.
    void EndBattle(bool won);
    // A figure of this battle's copy of the rival's row or of the player's record.
    float Recorded(bool isEnemy, float EnemyData::*rival, float PlayerBattleData::*player) const;
    float RecordedCriticalRate(bool isEnemy) const;
    float RecordedCriticalDamage(bool isEnemy) const;
    float RecordedMissRate(bool isEnemy) const;
    float RecordedVampireRate(bool isEnemy) const;
    double ReduceMaxHealth(bool isEnemy, float percentage);

    std::optional<EnemyData> currentEnemy;
    std::optional<PlayerBattleData> currentPlayerBattleData;
    double enemyMaxHealth = 0, playerMaxHealth = 0;
    double enemyHealth = 0, playerHealth = 0;
    float battleTime = 0;
    bool isBattleOver = false;
    bool playerWon = false;
    EnemyStats enemyStats;
    PlayerStats playerStats;
    std::vector<int32_t> selectedProductLines;
    BattleDataHelper* dataHelper = nullptr;
    std::unique_ptr<SkillSystem::BattleSkillController> skillController;
    AttackResultType lastAttackResult = AttackResultType::Normal;
    bool lastAttackDodged = false;
    bool lastAttackCritical = false;
    bool hitSoundEnabled = true;
    BattleRandom random_;
};
