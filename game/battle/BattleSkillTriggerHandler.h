#pragma once
// BattleSkillTriggerHandler: decides when skill instances fire (once at
// set-up, once on time or health conditions, again and again on combat
// events or periodically), advances every instance's timers each battle
// frame and, when an instance's active time ends, has the effect layer take
// its effects away and carry out its after-effects.
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/SkillInstance.h"

class BattleLogic;

namespace SkillSystem {

class BattleSkillController;
class BattleSkillEffectHandler;

class BattleSkillTriggerHandler {
public:
    void Initialize(BattleSkillController* controller, BattleLogic* logic, BattleSkillEffectHandler* effectHandler,
                    std::vector<SkillInstance>* enemySkills, std::vector<SkillInstance>* playerSkills);

    void TriggerBattleStartSkills();
    // One battle frame: timers (rival, then player), time and health
    // conditions, periodic skills, temporary countdowns, relative attack speed.
    void UpdateSkills(float deltaTime);

    // Combat hooks; isEnemy names the side whose skills are examined.
    void TriggerOnHitSkills(bool isEnemy);
    void TriggerOnCriticalSkills(bool isEnemy);
    void TriggerOnDodgeSkills(bool isEnemy);
    void TriggerOnTakeDamageSkills(bool isEnemy, float damage, engine::Vec3 attackerPos, engine::Vec3 defenderPos);

    void UpdateSkillList(std::vector<SkillInstance>& skills, float deltaTime);
    void CheckTimeBasedSkills();
    void CheckHealthPercentSkills();
    void CheckPeriodicSkills(float deltaTime);

private:
    // Activation, then the effects.
    void Fire(SkillInstance& skill);
    void FireReady(std::vector<SkillInstance>& skills, E_TriggerCondition trigger);

    BattleSkillController* controller = nullptr;
    BattleLogic* battleLogic = nullptr;
    BattleSkillEffectHandler* effectHandler = nullptr;
    std::vector<SkillInstance>* enemySkills = nullptr;
    std::vector<SkillInstance>* playerSkills = nullptr;
};

}  // namespace SkillSystem
