// When skills fire: the instance timers and each trigger kind, driven
// through a real battle's rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/BattleTest.h"

namespace battletest {
namespace {

using SkillSystem::E_SkillState;
using SkillSystem::SkillInstance;

int32_t Count(const std::vector<int32_t>& ids, int32_t id) {
    return static_cast<int32_t>(std::count(ids.begin(), ids.end(), id));
}

class SkillTriggersTest : public BattleTest {
protected:
    // A rival of huge health with one skill (id 101) of the given shape; a
    // Damage ×1 effect keeps its effects harmless.
    std::unique_ptr<BattleLogic> With(E_SkillType type, E_TriggerCondition trigger, float triggerValue,
                                      float duration, float cooldown) {
        AddSkill(MakeSkill(101, type, trigger, triggerValue, duration, cooldown,
                           {Effect(E_EffectType::Damage, 1.0f, E_EffectTarget::Self, true)}));
        EnemyData rival = PlainRival(1e9, 1, 1);
        rival.Skill1Id = 101;
        auto logic = StartBattle(rival);
        return logic;
    }
    SkillInstance& Skill(BattleLogic& logic) { return logic.SkillController()->enemySkills.at(0); }
};

TEST(SkillInstanceTest, TimersAndStatusText) {
    SkillData data;
    data.duration = 2;
    data.cooldown = 3;
    SkillInstance s(&data, true);
    EXPECT_EQ(s.GetStatusText(), "就绪");
    EXPECT_FALSE(s.Update(1));
    EXPECT_TRUE(s.Activate());
    EXPECT_FALSE(s.Activate());  // only from Ready
    EXPECT_TRUE(s.hasTriggered);
    EXPECT_TRUE(s.Update(0.5f));
    EXPECT_EQ(s.GetStatusText(), "激活中 (2秒)");  // 1.5 rounded up
    EXPECT_FALSE(s.Update(1.5f));
    EXPECT_EQ(s.state, E_SkillState::Cooldown);
    EXPECT_EQ(s.remainingCooldown, 3.0f);
    EXPECT_FALSE(s.Update(0.2f));
    EXPECT_EQ(s.GetStatusText(), "冷却中 (3秒)");
    EXPECT_FALSE(s.Update(2.8f));
    EXPECT_EQ(s.state, E_SkillState::Ready);
    // A cooldown of 0 still spends one update cooling.
    data.cooldown = 0;
    s.Activate();
    s.Update(2);
    EXPECT_EQ(s.state, E_SkillState::Cooldown);
    s.Update(0.01f);
    EXPECT_EQ(s.state, E_SkillState::Ready);
    // Without a duration it stays active.
    data.duration = 0;
    s.Activate();
    EXPECT_TRUE(s.Update(100));
    EXPECT_EQ(s.GetStatusText(), "已激活");
    s.Reset();
    EXPECT_EQ(s.state, E_SkillState::Ready);
    EXPECT_FALSE(s.hasTriggered);
    s.state = E_SkillState::Expired;
    EXPECT_EQ(s.GetStatusText(), "已过期");
}

TEST_F(SkillTriggersTest, OnceOnlyTriggers) {
    struct Case {
        const char* name;
        E_SkillType type;
        E_TriggerCondition trigger;
        float triggerValue;
        double healthCut;        // fraction of the rival's maximum taken before the updates
        int32_t firedAtStart;    // activations after Initialize
        int32_t firedAfter;      // activations after 20 updates of 1 s
    };
    const Case cases[] = {
        {"battle start", E_SkillType::Triggered, E_TriggerCondition::BattleStart, 0, 0, 1, 1},
        // The time left (60) is compared, not the time elapsed: 20 fires at once, 61 never.
        {"time 20", E_SkillType::Triggered, E_TriggerCondition::TimePassed, 20, 0, 0, 1},
        {"time 61", E_SkillType::Triggered, E_TriggerCondition::TimePassed, 61, 0, 0, 0},
        {"health above", E_SkillType::Triggered, E_TriggerCondition::HealthThreshold, 0.5f, 0.4, 0, 0},
        {"health at half", E_SkillType::Triggered, E_TriggerCondition::HealthThreshold, 0.5f, 0.5, 0, 1},
        // A Passive skill is applied at set-up whatever its trigger, and never fires again.
        {"passive battle start", E_SkillType::Passive, E_TriggerCondition::BattleStart, 0, 0, 1, 1},
        {"passive time", E_SkillType::Passive, E_TriggerCondition::TimePassed, 20, 0, 1, 1},
        {"none", E_SkillType::Triggered, E_TriggerCondition::None, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->SkillData()->clear();
        BattleEventLog events;
        // Duration 1 and cooldown 1: the skill is Ready again long before the end.
        auto logic = With(c.type, c.trigger, c.triggerValue, 1, 1);
        EXPECT_EQ(Count(events.activated, 101), c.firedAtStart);
        logic->DamageSide(true, logic->GetMaxEnemyHealth() * c.healthCut);
        for (int i = 0; i < 20; ++i) logic->UpdateBattle(1.0f);
        EXPECT_EQ(Count(events.activated, 101), c.firedAfter);
    }
}

TEST_F(SkillTriggersTest, OnHitWaitsForActiveTimeAndCooldown) {
    auto logic = With(E_SkillType::Triggered, E_TriggerCondition::OnHit, 0, 2, 3);
    auto* skills = logic->SkillController();
    skills->TriggerOnHitSkills(false);  // the player's side: not the rival's skill
    EXPECT_EQ(Count(log().activated, 101), 0);
    skills->TriggerOnHitSkills(true);
    EXPECT_EQ(Count(log().activated, 101), 1);
    // 2 s active and 3 s cooling: hits in between are ignored.
    for (int i = 0; i < 9; ++i) {
        logic->UpdateBattle(0.5f);
        skills->TriggerOnHitSkills(true);
    }
    EXPECT_EQ(Count(log().activated, 101), 1);
    logic->UpdateBattle(0.5f);
    skills->TriggerOnHitSkills(true);
    EXPECT_EQ(Count(log().activated, 101), 2);
}

TEST_F(SkillTriggersTest, CombatHooksFireTheirKindOnly) {
    struct Case {
        E_TriggerCondition trigger;
        int32_t fired[4];  // after OnHit, OnCritical, OnDodge, OnTakeDamage hooks of the rival's side
    };
    const Case cases[] = {
        {E_TriggerCondition::OnHit, {1, 1, 1, 1}},
        {E_TriggerCondition::OnCritical, {0, 1, 1, 1}},
        {E_TriggerCondition::OnDodge, {0, 0, 1, 1}},
        {E_TriggerCondition::OnTakeDamage, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        store->SkillData()->clear();
        BattleEventLog events;
        // Without a duration an activated skill stays active: it fires once for good.
        auto logic = With(E_SkillType::Triggered, c.trigger, 0, 0, 0);
        auto* skills = logic->SkillController();
        skills->TriggerOnHitSkills(true);
        EXPECT_EQ(Count(events.activated, 101), c.fired[0]);
        skills->TriggerOnCriticalSkills(true);
        EXPECT_EQ(Count(events.activated, 101), c.fired[1]);
        skills->TriggerOnDodgeSkills(true);
        EXPECT_EQ(Count(events.activated, 101), c.fired[2]);
        skills->TriggerOnTakeDamageSkills(true, 10, {}, {});
        EXPECT_EQ(Count(events.activated, 101), c.fired[3]);
        for (int i = 0; i < 5; ++i) {
            logic->UpdateBattle(1);
            skills->TriggerOnHitSkills(true);
            skills->TriggerOnCriticalSkills(true);
            skills->TriggerOnDodgeSkills(true);
            skills->TriggerOnTakeDamageSkills(true, 10, {}, {});
        }
        EXPECT_EQ(Count(events.activated, 101), 1);
        EXPECT_TRUE(Skill(*logic).IsActive());
    }
}

TEST_F(SkillTriggersTest, PeriodicDropsTheExcessAndFiresWhileCooling) {
    auto logic = With(E_SkillType::Triggered, E_TriggerCondition::Periodic, 1.5f, 1, 10);
    std::vector<int32_t> firedAt;
    int32_t frame = 0;
    auto listener = engine::Callback<const SkillInstance&, bool>::FromFunction(
        [&](const SkillInstance& s, bool isEnemy) {
            EXPECT_TRUE(isEnemy);
            EXPECT_EQ(s.SkillID(), 101);
            firedAt.push_back(frame);
        });
    logic->SkillController()->OnSkillActivated.Add(listener);
    for (frame = 1; frame <= 6; ++frame) logic->UpdateBattle(1.0f);
    // 1 + 1 = 2 ≥ 1.5 fires and resets; the second firing comes in Cooldown.
    EXPECT_EQ(firedAt, (std::vector<int32_t>{2, 4, 6}));
    EXPECT_EQ(Skill(*logic).state, E_SkillState::Cooldown);
    // Periodic firings raise no activation event of the event centre.
    EXPECT_EQ(Count(log().activated, 101), 0);
}

TEST_F(SkillTriggersTest, HealthThresholdFiresOncePerBattle) {
    auto logic = With(E_SkillType::Triggered, E_TriggerCondition::HealthThreshold, 0.5f, 1, 1);
    logic->DamageSide(true, logic->GetMaxEnemyHealth() * 0.6);
    logic->UpdateBattle(0.1f);
    EXPECT_EQ(Count(log().activated, 101), 1);
    for (int i = 0; i < 10; ++i) logic->UpdateBattle(1.0f);
    EXPECT_EQ(Skill(*logic).state, E_SkillState::Ready);
    EXPECT_EQ(Count(log().activated, 101), 1);
}

}  // namespace
}  // namespace battletest
