#pragma once
// BattleSkillEffectHandler: the effect layer of the skill system. When a
// skill fires it applies the skill's effects to one side or both: most
// accumulate in a per-side effect table that the battle rules read through
// the stat queries; the others act at once on the rules (attack speed,
// healing, maximum health, counter damage, disabled lines). When a skill's
// active time ends it takes the effects away again, recalculating each table
// entry from the skills still active, and it runs the temporary-effect
// countdowns and the after-effects.
//
// All state lives in the controller's collections, shared, not copied.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/SkillInstance.h"
#include "game/framework/util/InsertionOrderedMap.h"

class BattleLogic;

namespace SkillSystem {

class BattleSkillController;

// Effect type → current value, per side.
using EffectValueTable = InsertionOrderedMap<int32_t, float>;
// Line positions of a side that must not throw.
using DisabledLineSet = std::set<int32_t>;
// Which skills hold a disabled line of a side: line → skill ids (one entry per disabling).
using DisabledLineOwners = std::map<int32_t, std::vector<int32_t>>;
// Skill id → seconds until its effects are taken away.
using TemporaryEffectTable = InsertionOrderedMap<int32_t, float>;
// Skill id → effects to carry out when its active time ends.
using AfterEffectTable = InsertionOrderedMap<int32_t, std::vector<SkillEffect>>;

class BattleSkillEffectHandler {
public:
    // The collections of one battle, owned by its controller.
    struct Collections {
        std::vector<SkillInstance>* enemySkills = nullptr;
        std::vector<SkillInstance>* playerSkills = nullptr;
        EffectValueTable* enemyEffectValues = nullptr;
        EffectValueTable* playerEffectValues = nullptr;
        DisabledLineSet* disabledEnemyLines = nullptr;
        DisabledLineSet* disabledPlayerLines = nullptr;
        DisabledLineOwners* enemyLineOwners = nullptr;
        DisabledLineOwners* playerLineOwners = nullptr;
        TemporaryEffectTable* temporaryEffects = nullptr;
        AfterEffectTable* afterEffects = nullptr;
    };

    void Initialize(BattleSkillController* controller, BattleLogic* logic, const Collections& collections);

    // ---- used by the triggers ----
    void ApplySkillEffects(SkillInstance& skill);
    void ApplyPeriodicEffects(SkillInstance& skill);
    void RemoveSkillEffects(SkillInstance& skill);
    bool HasAfterEffects(int32_t skillId) const;
    void ApplyAfterEffects(SkillInstance& skill);
    void UpdateTemporaryEffects(float deltaTime);
    void UpdateRelativeAttackSpeed();
    // isEnemy: the side that took the damage; its counter strikes the attacker.
    void ProcessCounterDamage(bool isEnemy, float damage, engine::Vec3 attackerPos, engine::Vec3 defenderPos);

    // ---- building blocks ----
    void ApplyEffectToTarget(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    float ApplyEffect(int32_t effectType, float value, bool isEnemy, bool isMultiplier, bool useMaxValue);
    void SafelyRemoveEffect(const SkillEffect& effect, const SkillInstance& sourceSkill);
    bool ShouldKeepEffect(int32_t effectType, bool isEnemy, int32_t excludeSkillId) const;
    float RecalculateEffectValue(int32_t effectType, bool isEnemy, int32_t excludeSkillId) const;
    // Whether an active skill other than `excludeSkillId` still stops that side's attack.
    bool CheckForOtherDisableAttackEffects(bool isEnemy, int32_t excludeSkillId = 0) const;
    void ApplyHealEffect(float percent, bool isEnemy);
    // Adds a line (a negative index picks one at random) to the side's set, held by `ownerSkillId`.
    void DisableProductLine(int32_t lineIndex, bool isEnemy, int32_t ownerSkillId = 0);

    // ---- stat queries ----
    float GetDamageMultiplier(bool isEnemy) const;
    float GetBaseDamageMultiplier(bool isEnemy) const;
    float ProcessDamageReduction(float damage, bool isEnemy, int32_t attackerItemType) const;
    float GetTotalDamageReduction(bool isEnemy) const;
    float GetModifiedDodgeRate(float baseRate, bool isEnemy) const;
    float GetModifiedCritRate(float baseRate, bool isEnemy) const;
    float GetModifiedCritDamage(float baseValue, bool isEnemy) const;
    float GetModifiedVampireRate(float baseRate, bool isEnemy) const;
    float GetModifiedCureReduceRate(float baseRate, bool isEnemy) const;
    float GetFixedAttackSpeed(bool isEnemy) const;
    float GetLifeStealRate(bool isEnemy) const;
    bool IsProductLineDisabled(int32_t lineIndex, bool isEnemy) const;
    bool CheckItemTypeImmunity(int32_t itemType, bool isEnemy) const;

    // ---- offered, not called by the game ----
    void ApplyPeriodicHealEffect(const SkillEffect& effect, bool isEnemyTarget);
    void ApplyDelayedEffect(const SkillEffect& effect, SkillInstance& skill);
    float RecalculateLifeStealRate(bool isEnemy, int32_t excludeSkillId) const;
    static bool DetermineIfApplyToSelf(E_EffectTarget target, bool isEnemySkill, bool isEnemy);
    static bool DetermineIfApplyToEnemy(E_EffectTarget target, bool isEnemySkill);
    static bool DetermineIfApplyToPlayer(E_EffectTarget target, bool isEnemySkill);
    static float GetDefaultValueForEffectType(int32_t effectType);

private:
    using Action = void (BattleSkillEffectHandler::*)(const SkillEffect&, bool, SkillInstance&);
    static constexpr size_t kEffectTypeCount = 23;

    void InitializeEffectHandlers();
    EffectValueTable& Table(bool isEnemy) const { return *(isEnemy ? c_.enemyEffectValues : c_.playerEffectValues); }
    const float* Entry(bool isEnemy, E_EffectType type) const;
    // The sides an effect of a skill owned by `ownerIsEnemy` lands on: rival first.
    static int SidesOf(E_EffectTarget target, bool ownerIsEnemy, bool sides[2]);
    void RaiseAttributesUpdated() const;
    // Takes back the lines `skillId` disabled on a side; other skills' lines stay.
    void ReleaseLines(bool isEnemy, int32_t skillId);

    // One action per effect kind.
    void ApplyAttackSpeedEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyDamageEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyDamageReductionEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyFlatDamageReductionEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyDodgeRateEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyFixedDodgeRateEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyCritRateEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyFixedCritRateEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyCritDamageEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyFixedAttackSpeedEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyHealingReductionEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyLifeStealEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyCounterDamageEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyDisableAttackEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyDisableLineEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyReduceEnemyDamageEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyPlainEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyHealAction(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);
    void ApplyReduceMaxHealthEffect(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill);

    BattleSkillController* controller = nullptr;
    BattleLogic* battleLogic = nullptr;
    Collections c_;
    std::array<Action, kEffectTypeCount> effectHandlers{};
};

}  // namespace SkillSystem
