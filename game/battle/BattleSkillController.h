/*
 * Holds the data the skill layers share and offers thin inline calls into them. The layers reach
 * the collections through pointers handed over in Initialize, so triggers and queries have meaning
 * only after that call. News travels the other way: the effect layer calls back into the
 * controller, which passes it to the subscribers.
 */
#pragma once
// BattleSkillController: the skill system's face towards the battle rules.
// For one battle it owns both sides' skill instances and every collection the
// effect layer works on, sets them up from the skill ids the rules pass in,
// applies the Passive skills, and forwards the battle-start trigger, the
// per-frame update, the combat hooks and the stat queries to the trigger and
// effect layers. One controller serves one battle.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/BattleSkillEffectHandler.h"
#include "game/battle/BattleSkillTriggerHandler.h"
#include "game/battle/SkillInstance.h"
#include "game/framework/CallbackList.h"

// Only a pointer is used here, so the declaration is enough.
class BattleLogic;

namespace SkillSystem {

class BattleSkillController {
public:
    // (skill, the skill belongs to the rival); owner + method callbacks.
    using SkillEventHandler = CallbackList<const SkillInstance&, bool>;

    BattleSkillController() = default;
    // A copy's handlers would still point into the collections of the object it was copied from.
    // Deleting the copy also rules out a move.
    BattleSkillController(const BattleSkillController&) = delete;
    BattleSkillController& operator=(const BattleSkillController&) = delete;

    // Must run before any trigger, update or query. The logic is not owned and has to outlive the
    // controller's use of it; Passive skills act on it during this very call, so it must already
    // answer for lines, speeds and healths.
    void Initialize(BattleLogic* logic, const std::vector<int32_t>& enemySkillIds,
                    const std::vector<int32_t>& playerSkillIds);
    void TriggerBattleStartSkills() { triggerHandler.TriggerBattleStartSkills(); }
    void UpdateSkills(float deltaTime) { triggerHandler.UpdateSkills(deltaTime); }

    // ---- combat hooks ----
    void TriggerOnHitSkills(bool isEnemy) { triggerHandler.TriggerOnHitSkills(isEnemy); }
    void TriggerOnCriticalSkills(bool isEnemy) { triggerHandler.TriggerOnCriticalSkills(isEnemy); }
    void TriggerOnDodgeSkills(bool isEnemy) { triggerHandler.TriggerOnDodgeSkills(isEnemy); }
    void TriggerOnTakeDamageSkills(bool isEnemy, float damage, engine::Vec3 attackerPos, engine::Vec3 defenderPos) {
        triggerHandler.TriggerOnTakeDamageSkills(isEnemy, damage, attackerPos, defenderPos);
    }

    // ---- stat queries ----
    float GetDamageMultiplier(bool isEnemy) const { return effectHandler.GetDamageMultiplier(isEnemy); }
    // Gives 1 minus the side's ReduceEnemyDamage total: a total of 0.2 gives 0.8.
    float GetBaseDamageMultiplier(bool isEnemy) const { return effectHandler.GetBaseDamageMultiplier(isEnemy); }
    // isEnemy names the side being hit, whose own active skills are searched.
    bool CheckItemTypeImmunity(int32_t itemType, bool isEnemy) const {
        return effectHandler.CheckItemTypeImmunity(itemType, isEnemy);
    }
    // Returns what is left of the damage to side isEnemy. The percentage comes off first, then the
    // flat amount: 100 with a rate of 0.3 and a flat 10 leaves 60.
    float ProcessDamageReduction(float damage, bool isEnemy, int32_t attackerItemType) const {
        return effectHandler.ProcessDamageReduction(damage, isEnemy, attackerItemType);
    }
    // A fixed rate set by a skill replaces baseRate; otherwise the skills' total is added and held
    // within 0 and 1.
    float GetModifiedDodgeRate(float baseRate, bool isEnemy) const {
        return effectHandler.GetModifiedDodgeRate(baseRate, isEnemy);
    }
    // Unlike the dodge rate, baseRate comes back unclamped when no skill touches it.
    float GetModifiedCritRate(float baseRate, bool isEnemy) const {
        return effectHandler.GetModifiedCritRate(baseRate, isEnemy);
    }
    float GetModifiedVampireRate(float baseRate, bool isEnemy) const {
        return effectHandler.GetModifiedVampireRate(baseRate, isEnemy);
    }
    // The rate belongs to the side that cuts its opponent's healing, so a heal of one side asks
    // for the other side's rate.
    float GetModifiedCureReduceRate(float baseRate, bool isEnemy) const {
        return effectHandler.GetModifiedCureReduceRate(baseRate, isEnemy);
    }
    // 0 means that no fixed speed is set.
    float GetFixedAttackSpeed(bool isEnemy) const { return effectHandler.GetFixedAttackSpeed(isEnemy); }
    bool IsProductLineDisabled(int32_t lineIndex, bool isEnemy) const {
        return effectHandler.IsProductLineDisabled(lineIndex, isEnemy);
    }
    // The recorded rate plus the skills' share, capped at 1; flat amounts and immunities are not
    // part of it.
    float GetTotalDamageReduction(bool isEnemy) const { return effectHandler.GetTotalDamageReduction(isEnemy); }
    float GetModifiedCritDamage(float baseValue, bool isEnemy) const {
        return effectHandler.GetModifiedCritDamage(baseValue, isEnemy);
    }

    // ---- offered, not called by the game ----
    float GetEnemyLifeStealRate() const { return effectHandler.GetLifeStealRate(true); }
    float GetPlayerLifeStealRate() const { return effectHandler.GetLifeStealRate(false); }
    // Hands out the list the handlers work on. Its skills may be changed in place, but adding or
    // removing one can invalidate references to the others.
    std::vector<SkillInstance>& GetSkills(bool isEnemy) { return isEnemy ? enemySkills : playerSkills; }
    std::vector<std::string> GetEnemySkillNames() const { return SkillNames(enemySkills); }
    std::vector<std::string> GetPlayerSkillNames() const { return SkillNames(playerSkills); }
    std::vector<std::pair<std::string, std::string>> GetEnemyActiveSkillStatus() const { return Status(enemySkills); }
    std::vector<std::pair<std::string, std::string>> GetPlayerActiveSkillStatus() const { return Status(playerSkills); }

    // The effect layer calls this after it has raised the matching event at the event centre.
    void TriggerSkillActivatedEvent(const SkillInstance& skill, bool isEnemySkill) {
        OnSkillActivated.Invoke(skill, isEnemySkill);
    }
    void TriggerSkillDeactivatedEvent(const SkillInstance& skill, bool isEnemySkill) {
        OnSkillDeactivated.Invoke(skill, isEnemySkill);
    }

    BattleSkillEffectHandler& EffectHandler() { return effectHandler; }
    BattleSkillTriggerHandler& TriggerHandler() { return triggerHandler; }

    // Not owned, and null until Initialize.
    BattleLogic* battleLogic = nullptr;
    std::vector<SkillInstance> enemySkills;
    std::vector<SkillInstance> playerSkills;
    // Keyed by the effect type's number. A missing entry means that no skill has set the type, and
    // a query then falls back to its neutral or base value.
    EffectValueTable enemyEffectValues;
    EffectValueTable playerEffectValues;
    DisabledLineSet disabledEnemyLines;
    DisabledLineSet disabledPlayerLines;
    // The skill ids that hold each disabled line; a line comes free when its last holder lets go.
    DisabledLineOwners enemyLineOwners;
    DisabledLineOwners playerLineOwners;
    // Seconds left by skill id, counted down by UpdateTemporaryEffects.
    TemporaryEffectTable temporaryEffects;
    // Effects put aside by ApplySkillEffects, by skill id, until ApplyAfterEffects reads them.
    AfterEffectTable afterEffects;
    SkillEventHandler OnSkillActivated;
    SkillEventHandler OnSkillDeactivated;

private:
    void ClearSkillsAndEffects();
    void InitializeHandlers();
    void InitializePassiveSkills();
    static std::vector<std::string> SkillNames(const std::vector<SkillInstance>& skills);
    static std::vector<std::pair<std::string, std::string>> Status(const std::vector<SkillInstance>& skills);

    BattleSkillTriggerHandler triggerHandler;
    BattleSkillEffectHandler effectHandler;
};

}  // namespace SkillSystem
