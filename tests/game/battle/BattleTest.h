#pragma once
// Support for the battle tests: the real data store loaded from the shipped
// tables (a fresh game in the test's data folder), with helpers that set up
// the company a battle is fought with and rivals or skills of a test's own.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BattleEffectData.h"
#include "game/battle/BattleLogic.h"
#include "game/data/config/SkillData.h"
#include "game/battle/SkillEventData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventPayload.h"
#include "game/support/GameTest.h"

namespace battletest {

// Every effect event of a battle, as heard on the event centre.
class BattleEventLog {
public:
    BattleEventLog();
    ~BattleEventLog();
    BattleEventLog(const BattleEventLog&) = delete;
    BattleEventLog& operator=(const BattleEventLog&) = delete;

    std::vector<int32_t> activated, deactivated;  // skill ids
    std::vector<BattleEffectData> miss, vampire, counter, heal, disableAttack;
    int32_t enemyDefeated = 0;
    int32_t attributes = 0;

private:
    void OnActivated(const SkillEventData& e) { activated.push_back(e.skillId); }
    void OnDeactivated(const SkillEventData& e) { deactivated.push_back(e.skillId); }
    void OnMiss(const BattleEffectData& e) { miss.push_back(e); }
    void OnVampire(const BattleEffectData& e) { vampire.push_back(e); }
    void OnCounter(const BattleEffectData& e) { counter.push_back(e); }
    void OnHeal(const BattleEffectData& e) { heal.push_back(e); }
    void OnDisableAttack(const BattleEffectData& e) { disableAttack.push_back(e); }
    void OnEnemyDefeated() { ++enemyDefeated; }
    void OnAttributes(const TaggedValueMap&) { ++attributes; }
    template <class F>
    void Each(F f);
};

class BattleTest : public testsupport::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The battle events heard since SetUp.
    BattleEventLog& log() { return *log_; }

    // The shipped rival of that id (the store's own record).
    EnemyData& Rival(int32_t id);
    // A rival of the test's own: one garment slot of cloth type 1 and no skills.
    static EnemyData PlainRival(double stock, double price, double capacity, float attackSpeed = 1.0f,
                                int32_t battleTime = 60);
    // Unlocks product `index` at `level` with `stockLevels` factory-stock upgrades.
    void SetLine(int32_t index, int32_t level, int32_t stockLevels = 0);
    // Adds a skill to the store's skill list and refreshes the catalogue; returns its id.
    int32_t AddSkill(SkillData skill);
    // A skill with one effect (target Self unless given), plus an optional second one.
    static SkillData MakeSkill(int32_t id, E_SkillType type, E_TriggerCondition trigger, float triggerValue,
                               float duration, float cooldown, std::initializer_list<SkillEffect> effects);
    // A battle of `lineUp` against `rival`, prepared (Initialize) with `seed`.
    static std::unique_ptr<BattleLogic> StartBattle(const EnemyData& rival, std::vector<int32_t> lineUp = {0},
                                                    uint64_t seed = 1);
    // The battle's next draws; once they are used up every draw is 0.999
    // (no dodge, no critical hit).
    static void ScriptDraws(BattleLogic& logic, std::vector<float> draws);
    static SkillEffect Effect(E_EffectType type, float value, E_EffectTarget target = E_EffectTarget::Self,
                              bool isMultiplier = false);

    SaveLoadDatas* store = nullptr;
    engine::LogCapture quiet_;
    std::unique_ptr<BattleEventLog> log_;
};

}  // namespace battletest
