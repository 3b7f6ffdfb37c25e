/*
 * Sets up the skill state of one battle and hands it to the effect and trigger layers. Initialize
 * empties what an earlier setup left, creates both sides' skills, wires the handlers to the
 * controller's collections, and only then applies the Passive skills, which need that wiring. The
 * remaining methods turn skill lists into text.
 */
#include "game/battle/BattleSkillController.h"

#include "game/battle/SkillManager.h"

namespace SkillSystem {

void BattleSkillController::Initialize(BattleLogic* logic, const std::vector<int32_t>& enemySkillIds,
                                       const std::vector<int32_t>& playerSkillIds) {
    battleLogic = logic;
    ClearSkillsAndEffects();
    // Without a catalogue both lists stay empty and the setup goes on without skills.
    if (SkillManager* catalogue = SkillManager::Instance()) {
        if (!enemySkillIds.empty()) enemySkills = catalogue->CreateSkillInstances(enemySkillIds, true);
        if (!playerSkillIds.empty()) playerSkills = catalogue->CreateSkillInstances(playerSkillIds, false);
    }
    InitializeHandlers();
    InitializePassiveSkills();
}

// The subscribers of the two skill events are left in place.
void BattleSkillController::ClearSkillsAndEffects() {
    enemySkills.clear();
    playerSkills.clear();
    enemyEffectValues.clear();
    playerEffectValues.clear();
    disabledEnemyLines.clear();
    disabledPlayerLines.clear();
    enemyLineOwners.clear();
    playerLineOwners.clear();
    temporaryEffects.clear();
    afterEffects.clear();
}

void BattleSkillController::InitializeHandlers() {
    BattleSkillEffectHandler::Collections c;
    // These point at members of the controller, so refilling a list later needs no new wiring.
    c.enemySkills = &enemySkills;
    c.playerSkills = &playerSkills;
    c.enemyEffectValues = &enemyEffectValues;
    c.playerEffectValues = &playerEffectValues;
    c.disabledEnemyLines = &disabledEnemyLines;
    c.disabledPlayerLines = &disabledPlayerLines;
    c.enemyLineOwners = &enemyLineOwners;
    c.playerLineOwners = &playerLineOwners;
    c.temporaryEffects = &temporaryEffects;
    c.afterEffects = &afterEffects;
    effectHandler.Initialize(this, battleLogic, c);
    triggerHandler.Initialize(this, battleLogic, &effectHandler, &enemySkills, &playerSkills);
}

void BattleSkillController::InitializePassiveSkills() {
    // The rival's passives go first. Order matters where effects meet on one value: from 1, adding
    // 0.5 and then doubling gives 3, the reverse 2.5.
    for (std::vector<SkillInstance>* list : {&enemySkills, &playerSkills})
        for (SkillInstance& s : *list) {
            if (s.data->type != E_SkillType::Passive) continue;
            // The activation event is raised inside this call, so its listeners see the skill
            // before Activate runs below.
            effectHandler.ApplySkillEffects(s);
            if (s.state == E_SkillState::Ready) s.Activate();
        }
}

std::vector<std::string> BattleSkillController::SkillNames(const std::vector<SkillInstance>& skills) {
    std::vector<std::string> names;
    const SkillManager* catalogue = SkillManager::Instance();
    for (const SkillInstance& s : skills)
        names.push_back(s.SkillName() + ": " + (catalogue ? catalogue->GetSkillDescription(s.SkillID()) : "未知技能"));
    return names;
}

std::vector<std::pair<std::string, std::string>> BattleSkillController::Status(const std::vector<SkillInstance>& skills) {
    std::vector<std::pair<std::string, std::string>> status;
    for (const SkillInstance& s : skills)
        if (s.state == E_SkillState::Active || s.state == E_SkillState::Cooldown)
            status.emplace_back(s.SkillName(), s.GetStatusText());
    return status;
}

}  // namespace SkillSystem
