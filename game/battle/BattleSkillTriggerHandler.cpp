/*
 * Runs two lists of skill instances, rival first, through one shared path: a trigger condition
 * matches, the instance agrees to activate, and only then does the effect layer apply its effects.
 * Periodic skills are the exception and reach the effect layer without activation. The frame
 * update and the combat hooks work on the same lists by pointer, so state changed by one is seen
 * by the next check. Initialize must come before any other call.
 */
#include "game/battle/BattleSkillTriggerHandler.h"

#include "game/battle/BattleLogic.h"
#include "game/battle/BattleSkillController.h"
#include "game/battle/BattleSkillEffectHandler.h"

namespace SkillSystem {

void BattleSkillTriggerHandler::Initialize(BattleSkillController* owner, BattleLogic* logic,
                                           BattleSkillEffectHandler* effects, std::vector<SkillInstance>* enemy,
                                           std::vector<SkillInstance>* player) {
    // The pointers are stored without taking ownership, so the lists and handlers must outlive
    // their use here.
    controller = owner;
    battleLogic = logic;
    effectHandler = effects;
    enemySkills = enemy;
    playerSkills = player;
}

void BattleSkillTriggerHandler::Fire(SkillInstance& skill) {
    // A refused activation ends here, so no effects are applied for it.
    if (!skill.Activate()) return;
    effectHandler->ApplySkillEffects(skill);
}

// Unlike the one-time checks, this ignores hasTriggered, so an instance can fire again whenever
// its state is back to Ready.
void BattleSkillTriggerHandler::FireReady(std::vector<SkillInstance>& skills, E_TriggerCondition trigger) {
    // Skills are held by reference while their effects run, so nothing called from Fire may add to
    // or remove from this list.
    for (SkillInstance& s : skills)
        if (s.data->trigger == trigger && s.state == E_SkillState::Ready) Fire(s);
}

void BattleSkillTriggerHandler::TriggerBattleStartSkills() {
    for (std::vector<SkillInstance>* list : {enemySkills, playerSkills})
        for (SkillInstance& s : *list)
            if (s.data->trigger == E_TriggerCondition::BattleStart && !s.hasTriggered && s.state == E_SkillState::Ready)
                Fire(s);
}

void BattleSkillTriggerHandler::UpdateSkills(float deltaTime) {
    // Timers run before the checks, so effects that expire this frame are removed before new ones
    // are applied, and a skill fired below gets its first Update next frame.
    UpdateSkillList(*enemySkills, deltaTime);
    UpdateSkillList(*playerSkills, deltaTime);
    CheckTimeBasedSkills();
    CheckHealthPercentSkills();
    CheckPeriodicSkills(deltaTime);
    effectHandler->UpdateTemporaryEffects(deltaTime);
    effectHandler->UpdateRelativeAttackSpeed();
}

void BattleSkillTriggerHandler::UpdateSkillList(std::vector<SkillInstance>& skills, float deltaTime) {
    for (SkillInstance& s : skills) {
        // Sampled before Update, which can end the active time; only the step from active to
        // inactive passes the test below.
        const bool wasActive = s.IsActive();
        const bool stillActive = s.Update(deltaTime);
        if (!wasActive || stillActive) continue;
        // The active time has ended. Effects its temporary countdown already
        // took away are not taken away (and announced) a second time.
        if (s.effectsInForce) effectHandler->RemoveSkillEffects(s);
        // Runs even when the countdown had already removed the effects, and after any removal.
        if (effectHandler->HasAfterEffects(s.SkillID())) effectHandler->ApplyAfterEffects(s);
    }
}

void BattleSkillTriggerHandler::CheckTimeBasedSkills() {
    const float timeLeft = battleLogic->GetBattleTime();
    for (std::vector<SkillInstance>* list : {enemySkills, playerSkills})
        for (SkillInstance& s : *list)
            if (s.data->trigger == E_TriggerCondition::TimePassed && !s.hasTriggered &&
                s.state == E_SkillState::Ready && timeLeft >= s.data->triggerValue)
                Fire(s);
}

void BattleSkillTriggerHandler::CheckHealthPercentSkills() {
    // Both ratios are taken once, so healing or damage from a skill fired in the loop counts only
    // from the next frame.
    const double enemyRatio = battleLogic->GetCurrentEnemyHealth() / battleLogic->GetMaxEnemyHealth();
    const double playerRatio = battleLogic->GetCurrentPlayerHealth() / battleLogic->GetMaxPlayerHealth();
    for (std::vector<SkillInstance>* list : {enemySkills, playerSkills})
        for (SkillInstance& s : *list) {
            if (s.data->trigger != E_TriggerCondition::HealthThreshold || s.hasTriggered ||
                s.state != E_SkillState::Ready)
                continue;
            const double ratio = s.isEnemySkill ? enemyRatio : playerRatio;
            // The threshold is a fraction and inclusive: with 0.5, a side at 500 of 1000 health
            // fires.
            if (ratio <= static_cast<double>(s.data->triggerValue)) Fire(s);
        }
}

void BattleSkillTriggerHandler::CheckPeriodicSkills(float deltaTime) {
    for (std::vector<SkillInstance>* list : {enemySkills, playerSkills})
        for (SkillInstance& s : *list) {
            if (s.data->trigger != E_TriggerCondition::Periodic) continue;
            s.timeSinceLastTrigger += deltaTime;
            // With a period of 2 and frames of 0.75, the timer reads 0.75, 1.5, 2.25, fires on the
            // third frame and restarts from 0. A single long frame still fires only once.
            if (s.timeSinceLastTrigger < s.data->triggerValue) continue;
            effectHandler->ApplyPeriodicEffects(s);
            s.timeSinceLastTrigger = 0.0f;  // any excess over the period is dropped
            if (controller) controller->TriggerSkillActivatedEvent(s, list == enemySkills);
        }
}

void BattleSkillTriggerHandler::TriggerOnHitSkills(bool isEnemy) {
    FireReady(isEnemy ? *enemySkills : *playerSkills, E_TriggerCondition::OnHit);
}

void BattleSkillTriggerHandler::TriggerOnCriticalSkills(bool isEnemy) {
    FireReady(isEnemy ? *enemySkills : *playerSkills, E_TriggerCondition::OnCritical);
}

void BattleSkillTriggerHandler::TriggerOnDodgeSkills(bool isEnemy) {
    FireReady(isEnemy ? *enemySkills : *playerSkills, E_TriggerCondition::OnDodge);
}

void BattleSkillTriggerHandler::TriggerOnTakeDamageSkills(bool isEnemy, float damage, engine::Vec3 attackerPos,
                                                          engine::Vec3 defenderPos) {
    // The counter comes first, so a skill fired by this hit cannot influence the counter to the
    // same hit.
    effectHandler->ProcessCounterDamage(isEnemy, damage, attackerPos, defenderPos);
    FireReady(isEnemy ? *enemySkills : *playerSkills, E_TriggerCondition::OnTakeDamage);
}

}  // namespace SkillSystem
