// What each effect kind does while its skill is active and after it ends,
// with the recalculation from the skills still active.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/battle/BattleDataHelper.h"
#include "game/battle/BattleTest.h"

namespace battletest {
namespace {

using SkillSystem::BattleSkillController;

// Runs short battles against a rival carrying made-up skills and checks what each effect changes
// while its skill lasts and what remains afterwards. A test files skills in the store, puts their
// ids in the rival's slots, starts the battle and advances it with UpdateBattle past the moments
// when skills end. Results are read from the battle's modifiers, from the skill controller's
// effect tables for the two sides, or from the event log, where this helper counts how often an id
// was announced. In the side arguments true stands for the rival and false for the player. The
// store outlives a battle, so tests that reuse skill ids empty its skill list first.
int32_t Count(const std::vector<int32_t>& ids, int32_t id) {
    return static_cast<int32_t>(std::count(ids.begin(), ids.end(), id));
}

class SkillEffectsTest : public BattleTest {
protected:
    // Passive rival skills 201, 202, ... of the given durations and effects.
    struct Shape {
        float duration;
        std::vector<SkillEffect> effects;
        E_SkillType type = E_SkillType::Passive;
    };
    // Puts one skill per shape into the rival's slots and returns a battle that is already
    // initialised, so passive effects are in force before the first update. At most three shapes
    // fit, one for each slot. The rival is taken by value, so the caller's record keeps its own
    // skill ids.
    std::unique_ptr<BattleLogic> With(std::vector<Shape> shapes, EnemyData rival = PlainRival(1e9, 1, 1)) {
        int32_t* slots[3] = {&rival.Skill1Id, &rival.Skill2Id, &rival.Skill3Id};
        for (size_t i = 0; i < shapes.size(); ++i) {
            // Numbering restarts at 201 on each call. The cooldown of 100 seconds is far longer
            // than these tests run, so a skill that has ended does not come back and blur the
            // result.
            SkillData s = MakeSkill(201 + static_cast<int32_t>(i), shapes[i].type, E_TriggerCondition::None, 0,
                                    shapes[i].duration, 100, {});
            // Assigned separately because MakeSkill takes an initializer list, which cannot be
            // built from a vector.
            s.effects = shapes[i].effects;
            *slots[i] = AddSkill(s);
        }
        return StartBattle(rival, {0, 1, 2});
    }
    void SetUp() override {
        BattleTest::SetUp();
        SetLine(0, 0);
        SetLine(1, 0);
        SetLine(2, 0);
    }
    // Reads the raw table instead of a modifier, so a removed entry can be told from one that is
    // present with the value 0. The kind's enum value is the key.
    static float EntryOf(const BattleLogic& logic, bool rival, E_EffectType type) {
        const auto& table = rival ? logic.SkillController()->enemyEffectValues : logic.SkillController()->playerEffectValues;
        auto it = table.find(static_cast<int32_t>(type));
        return it == table.end() ? -999.0f : it->second;  // -999: no entry
    }
};

TEST_F(SkillEffectsTest, EachKindAppliedAndRemoved) {
    using Query = std::function<float(BattleLogic&)>;
    // The query runs twice on the same battle, once while the skill is active and once after its
    // end, so it must read the state without changing it.
    struct Case {
        const char* name;
        SkillEffect effect;
        Query query;
        float whileActive, afterEnd;
    };
    const auto S = E_EffectTarget::Self;
    const auto O = E_EffectTarget::Enemy;
    // The side asked is the side affected: effects aimed at the enemy are the rival's skills
    // working on the player, so most of them are queried with false. Added values join the base
    // (dodge 0.1 + 0.2 = 0.3) and dodge stops at 1 (0.1 + 2.0 gives 1.0). Fixed values replace the
    // base, and cuts are taken from it (1 − 0.2 = 0.8).
    const Case cases[] = {
        {"damage added", Effect(E_EffectType::Damage, 0.5f), [](BattleLogic& l) { return l.GetDamageModifier(true); }, 1.5f, 1.0f},
        {"damage multiplied", Effect(E_EffectType::Damage, 2.0f, S, true), [](BattleLogic& l) { return l.GetDamageModifier(true); }, 2.0f, 1.0f},
        {"dodge", Effect(E_EffectType::DodgeRate, 0.2f), [](BattleLogic& l) { return l.SkillController()->GetModifiedDodgeRate(0.1f, true); }, 0.3f, 0.1f},
        {"dodge capped", Effect(E_EffectType::DodgeRate, 2.0f), [](BattleLogic& l) { return l.SkillController()->GetModifiedDodgeRate(0.1f, true); }, 1.0f, 0.1f},
        {"crit", Effect(E_EffectType::CritRate, 0.2f), [](BattleLogic& l) { return l.SkillController()->GetModifiedCritRate(0.1f, true); }, 0.3f, 0.1f},
        {"reduction", Effect(E_EffectType::DamageReduction, 0.2f), [](BattleLogic& l) { return l.SkillController()->GetTotalDamageReduction(true); }, 0.2f, 0.0f},
        {"flat reduction", Effect(E_EffectType::FlatDamageReduction, 10), [](BattleLogic& l) { return l.SkillController()->ProcessDamageReduction(50, true, 1); }, 40.0f, 50.0f},
        {"counter", Effect(E_EffectType::CounterDamage, 0.5f), [](BattleLogic& l) { return EntryOf(l, true, E_EffectType::CounterDamage); }, 0.5f, -999.0f},
        {"cloth filter", Effect(E_EffectType::ItemTypeDamageFilter, 3), [](BattleLogic& l) { return l.SkillController()->CheckItemTypeImmunity(3, true) ? 1.0f : 0.0f; }, 1.0f, 0.0f},
        {"lifesteal", Effect(E_EffectType::LifeSteal, 0.3f), [](BattleLogic& l) { return l.GetModifiedVampireRate(1, true); }, 0.3f, 0.0f},
        {"healing cut on the player", Effect(E_EffectType::SetHealingReduction, 0.3f, O), [](BattleLogic& l) { return l.GetModifiedCureReduceRate(false); }, 0.3f, 0.0f},
        {"fixed speed", Effect(E_EffectType::FixedAttackSpeed, 2), [](BattleLogic& l) { return l.GetModifiedAttackSpeed(true); }, 2.0f, 1.0f},
        {"fixed dodge", Effect(E_EffectType::FixedDodgeRate, 0.5f), [](BattleLogic& l) { return l.SkillController()->GetModifiedDodgeRate(0.1f, true); }, 0.5f, 0.1f},
        {"fixed crit", Effect(E_EffectType::FixedCritRate, 0.6f), [](BattleLogic& l) { return l.SkillController()->GetModifiedCritRate(0.1f, true); }, 0.6f, 0.1f},
        {"crit damage", Effect(E_EffectType::CritDamage, 0.5f), [](BattleLogic& l) { return l.SkillController()->GetModifiedCritDamage(0.45f, true); }, 0.95f, 0.45f},
        {"player's base damage cut", Effect(E_EffectType::ReduceEnemyDamage, 0.2f, O), [](BattleLogic& l) { return l.SkillController()->GetBaseDamageMultiplier(false); }, 0.8f, 1.0f},
        {"player's attack stopped", Effect(E_EffectType::DisableAttack, 1, O), [](BattleLogic& l) { return l.playerAttackSpeedModifier; }, 0.0f, 1.0f},
        {"player's line 1 stopped", Effect(E_EffectType::DisableLine, 1, O), [](BattleLogic& l) { return l.IsProductLineDisabled(1, false) ? 1.0f : 0.0f; }, 1.0f, 0.0f},
        // Not undone by the skill's end:
        {"speed added", Effect(E_EffectType::AttackSpeed, 0.5f), [](BattleLogic& l) { return l.GetModifiedAttackSpeed(true); }, 1.5f, 1.5f},
        {"speed multiplied", Effect(E_EffectType::AttackSpeed, 3, S, true), [](BattleLogic& l) { return l.enemyAttackSpeedModifier; }, 3.0f, 3.0f},
        {"player's maximum cut", Effect(E_EffectType::ReduceMaxHealth, 0.1f, O), [](BattleLogic& l) { return static_cast<float>(l.GetMaxPlayerHealth() / 102500.0); }, 0.9f, 0.9f},
        // No action of its own:
        {"self damage", Effect(E_EffectType::PeriodicSelfDamage, 0.5f), [](BattleLogic& l) { return static_cast<float>(l.GetCurrentEnemyHealth() / l.GetMaxEnemyHealth()); }, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case files its skill as 201 again; emptying the list keeps the previous case's row
        // out of the catalogue that AddSkill refreshes.
        store->SkillData()->clear();
        auto logic = With({{1.0f, {c.effect}}});
        EXPECT_NEAR(c.query(*logic), c.whileActive, 1e-5);
        // One step as long as the skill's duration is enough to end it. Added and multiplied speed
        // and the cut maximum are expected to keep their values past this point.
        logic->UpdateBattle(1.0f);  // the active second ends
        EXPECT_NEAR(c.query(*logic), c.afterEnd, 1e-5);
    }
}

TEST_F(SkillEffectsTest, RecalculatedFromTheSkillsStillActive) {
    const auto O = E_EffectTarget::Enemy;
    {
        // Two cuts of the player's base damage add up; each end recalculates.
        auto logic = With({{1, {Effect(E_EffectType::ReduceEnemyDamage, 0.2f, O)}},
                           {2, {Effect(E_EffectType::ReduceEnemyDamage, 0.2f, O)}}});
        // Both skills are active here: 0.2 + 0.2 = 0.4. After one second only the longer skill is
        // left and the entry is 0.2.
        EXPECT_FLOAT_EQ(EntryOf(*logic, false, E_EffectType::ReduceEnemyDamage), 0.4f);
        logic->UpdateBattle(1);
        EXPECT_FLOAT_EQ(EntryOf(*logic, false, E_EffectType::ReduceEnemyDamage), 0.2f);
        logic->UpdateBattle(1);
        // With no skill left the entry is gone instead of standing at 0, and the multiplier falls
        // back to 1.
        EXPECT_EQ(EntryOf(*logic, false, E_EffectType::ReduceEnemyDamage), -999.0f);
        EXPECT_FLOAT_EQ(logic->SkillController()->GetBaseDamageMultiplier(false), 1.0f);
    }
    // The next block files its skill as 201 again, so the rows of the first block have to go.
    store->SkillData()->clear();
    {
        // Target Both: both tables, both emptied.
        auto logic = With({{1, {Effect(E_EffectType::DamageReduction, 0.2f, E_EffectTarget::Both)}}});
        EXPECT_FLOAT_EQ(logic->SkillController()->GetTotalDamageReduction(true), 0.2f);
        EXPECT_FLOAT_EQ(logic->SkillController()->GetTotalDamageReduction(false), 0.2f);
        logic->UpdateBattle(1);
        EXPECT_EQ(EntryOf(*logic, true, E_EffectType::DamageReduction), -999.0f);
        EXPECT_EQ(EntryOf(*logic, false, E_EffectType::DamageReduction), -999.0f);
    }
    struct Flat {
        float firstDuration, secondDuration, afterOne;
    };
    // Flat reductions 10 and 25 give the larger; the end of one leaves the other.
    for (const Flat& f : {Flat{1, 2, 25}, Flat{2, 1, 10}}) {
        store->SkillData()->clear();
        auto logic = With({{f.firstDuration, {Effect(E_EffectType::FlatDamageReduction, 10)}},
                           {f.secondDuration, {Effect(E_EffectType::FlatDamageReduction, 25)}}});
        EXPECT_FLOAT_EQ(EntryOf(*logic, true, E_EffectType::FlatDamageReduction), 25.0f);
        logic->UpdateBattle(1);
        EXPECT_FLOAT_EQ(EntryOf(*logic, true, E_EffectType::FlatDamageReduction), f.afterOne);
    }
}

TEST_F(SkillEffectsTest, HealingCutSnapsBelowOne) {
    struct Case {
        float playerCureReduce, expected;
    };
    // The skill's 0.3 is added to the player's own rate: 0.695 + 0.3 = 0.995 becomes 0.99, 0.705 +
    // 0.3 = 1.005 becomes 1, and 0.1 + 0.3 = 0.4 is left alone.
    for (const Case& c : {Case{0.695f, 0.99f}, Case{0.705f, 1.0f}, Case{0.1f, 0.4f}}) {
        store->SkillData()->clear();
        store->PlayerBattleData()->CureReduceRate = c.playerCureReduce;
        auto logic = With({{0, {Effect(E_EffectType::SetHealingReduction, 0.3f, E_EffectTarget::Enemy)}}});
        EXPECT_NEAR(logic->GetModifiedCureReduceRate(false), c.expected, 1e-6) << c.playerCureReduce;
    }
    // The player's cut weakens the rival's heals: 1 − 0.4 of 5 % of the maximum.
    store->SkillData()->clear();
    store->PlayerBattleData()->CureReduceRate = 0.1f;
    EnemyData rival = PlainRival(1000, 1, 1);
    // The cut stands in the slot before the heal and is already in force when the heal fires
    // during set-up. The heal is therefore 1000 × 0.05 × 0.6 = 30.
    auto logic = With({{0, {Effect(E_EffectType::SetHealingReduction, 0.3f, E_EffectTarget::Enemy)}},
                       {0, {Effect(E_EffectType::PeriodicHeal, 0.05f)}}},
                      rival);
    ASSERT_EQ(log().heal.size(), 1u);
    // The event carries the full 30 even though the rival has no health missing, so the announced
    // amount is not limited by the maximum.
    EXPECT_NEAR(log().heal[0].value, 1000 * 0.05 * 0.6, 1e-3);
    // In these events 0 marks the rival as the side affected and 1 the player.
    EXPECT_EQ(log().heal[0].targetType, 0);
    EXPECT_EQ(logic->GetCurrentEnemyHealth(), 1000.0);  // already full: capped
}

TEST_F(SkillEffectsTest, StoppedAttackWaitsForEveryStop) {
    const auto O = E_EffectTarget::Enemy;
    // The stops last 1 and 3 seconds, so they overlap and the first to end must not free the
    // player.
    auto logic = With({{1, {Effect(E_EffectType::DisableAttack, 1, O)}}, {3, {Effect(E_EffectType::DisableAttack, 1, O)}}});
    EXPECT_EQ(log().disableAttack.size(), 2u);
    EXPECT_EQ(log().disableAttack[0].targetType, 1);
    logic->UpdateBattle(1);
    EXPECT_EQ(logic->playerAttackSpeedModifier, 0.0f);  // the other stop still holds
    // Three seconds in total: the last stop has ended, the modifier is back at 1 and throws have a
    // finite interval again.
    logic->UpdateBattle(2);
    EXPECT_EQ(logic->playerAttackSpeedModifier, 1.0f);
    EXPECT_NE(logic->CalculateThrowInterval(false), BattleLogic::NeverInterval);
}

// Fault mended: the end of one skill's disabled lines emptied the whole set,
// also lines another active skill had disabled.
TEST_F(SkillEffectsTest, EndOfOneDisableReleasesOnlyItsOwnLines) {
    EnemyData rival = PlainRival(1e9, 1, 1);
    rival.EnemyTypeNum = 3;
    const auto S = E_EffectTarget::Self;
    // Skill 201 disables one random slot of the rival itself, skill 202 slot 2 for longer.
    store->SkillData()->clear();
    auto logic = std::unique_ptr<BattleLogic>();
    {
        // A value of −1 asks for a random slot, while the other skill names slot 2 directly. They
        // run for 1 and 3 seconds, so the random one ends while the named one still holds.
        SkillData a = MakeSkill(201, E_SkillType::Triggered, E_TriggerCondition::BattleStart, 0, 1, 100,
                                {Effect(E_EffectType::DisableLine, -1, S)});
        SkillData b = MakeSkill(202, E_SkillType::Triggered, E_TriggerCondition::BattleStart, 0, 3, 100,
                                {Effect(E_EffectType::DisableLine, 2, S)});
        rival.Skill1Id = AddSkill(a);
        rival.Skill2Id = AddSkill(b);
        // Built by hand because StartBattle would initialise at once. The draw has to be scripted
        // between construction and Initialize, where the BattleStart skills fire and use it.
        logic = std::make_unique<BattleLogic>(5);
        ScriptDraws(*logic, {0.0f});  // the random slot: 0
        logic->Initialize(rival, {0});
    }
    EXPECT_TRUE(logic->IsProductLineDisabled(0, true));
    EXPECT_TRUE(logic->IsProductLineDisabled(2, true));
    EXPECT_FALSE(logic->IsProductLineDisabled(1, true));
    // The one-second skill ends and gives back slot 0 only; slot 2 stays disabled until three
    // seconds have passed.
    logic->UpdateBattle(1);
    EXPECT_FALSE(logic->IsProductLineDisabled(0, true));
    EXPECT_TRUE(logic->IsProductLineDisabled(2, true));
    logic->UpdateBattle(2);
    EXPECT_FALSE(logic->IsProductLineDisabled(2, true));
}

TEST_F(SkillEffectsTest, RandomLineOfTheRivalsSlots) {
    EnemyData rival = PlainRival(1e9, 1, 1);
    rival.EnemyTypeNum = 3;
    for (float draw : {0.0f, 0.4f, 0.99f}) {
        store->SkillData()->clear();
        rival.Skill1Id = AddSkill(MakeSkill(201, E_SkillType::Passive, E_TriggerCondition::None, 0, 0, 0,
                                            {Effect(E_EffectType::DisableLine, -1)}));
        BattleLogic logic(1);
        // Must come before Initialize, since the passive skill picks its slot there.
        ScriptDraws(logic, {draw});
        logic.Initialize(rival, {0});
        // The draw is scaled by the rival's three slots and truncated: 0.0 gives 0, 0.4 gives 1.2
        // and so 1, 0.99 gives 2.97 and so 2.
        const int32_t expected = static_cast<int32_t>(draw * 3);
        // All three slots are checked, so a draw that disabled more than the chosen one would also
        // fail.
        for (int32_t slot = 0; slot < 3; ++slot) EXPECT_EQ(logic.IsProductLineDisabled(slot, true), slot == expected);
    }
}

// Fault mended: the end of a temporary effect announced the deactivation twice.
TEST_F(SkillEffectsTest, TemporaryEffectEndsOnce) {
    auto logic = With({{4, {Effect(E_EffectType::DamageReduction, 0.3f), Effect(E_EffectType::TemporaryEffect, 1)},
                        E_SkillType::Triggered}});
    // A Triggered skill is applied through its trigger: fire it by hand.
    BattleSkillController* skills = logic->SkillController();
    // The skill has to be active before its effects are applied. Its trigger is None, so nothing
    // else starts it in this battle.
    ASSERT_TRUE(skills->enemySkills[0].Activate());
    skills->EffectHandler().ApplySkillEffects(skills->enemySkills[0]);
    EXPECT_FLOAT_EQ(skills->GetTotalDamageReduction(true), 0.3f);
    // Three of the four seconds pass: the reduction must still stand and no end may have been
    // announced.
    for (int i = 0; i < 3; ++i) logic->UpdateBattle(1);
    EXPECT_FLOAT_EQ(skills->GetTotalDamageReduction(true), 0.3f);
    EXPECT_EQ(Count(log().deactivated, 201), 0);
    logic->UpdateBattle(1);
    EXPECT_FLOAT_EQ(skills->GetTotalDamageReduction(true), 0.0f);
    // Runs on well past the end, so a second announcement of the same deactivation would show up
    // in the count.
    for (int i = 0; i < 3; ++i) logic->UpdateBattle(1);
    EXPECT_EQ(Count(log().deactivated, 201), 1);
}

TEST_F(SkillEffectsTest, TemporaryStopLiftsWhenItsCountdownEnds) {
    // Fired by the time check, the countdown ends one frame before the
    // active time: the stop lifts then, and the end is announced once.
    EnemyData rival = PlainRival(1e9, 1, 1);
    // In this battle the trigger is already met in the first frame, as the check after the first
    // update shows. The skill lasts 2 seconds, which is four frames of 0.5.
    rival.Skill1Id = AddSkill(MakeSkill(201, E_SkillType::Triggered, E_TriggerCondition::TimePassed, 30, 2, 100,
                                        {Effect(E_EffectType::DisableAttack, 1, E_EffectTarget::Enemy),
                                         Effect(E_EffectType::TemporaryEffect, 1)}));
    auto logic = StartBattle(rival);
    logic->UpdateBattle(0.5f);
    EXPECT_EQ(logic->playerAttackSpeedModifier, 0.0f);
    // The countdown has now used four frames, the firing frame included, and lifts the stop. The
    // skill's own active time is still running, so the skill counts as active without stopping
    // anyone.
    for (int i = 0; i < 3; ++i) logic->UpdateBattle(0.5f);
    EXPECT_TRUE(logic->SkillController()->enemySkills[0].IsActive());
    EXPECT_EQ(logic->playerAttackSpeedModifier, 1.0f);
    // The fifth frame ends the active time and moves the skill to its cooldown. This must neither
    // bring the stop back nor announce the end again.
    logic->UpdateBattle(0.5f);
    EXPECT_EQ(logic->SkillController()->enemySkills[0].state, SkillSystem::E_SkillState::Cooldown);
    EXPECT_EQ(logic->playerAttackSpeedModifier, 1.0f);
    EXPECT_EQ(Count(log().deactivated, 201), 1);
}

TEST_F(SkillEffectsTest, PassiveTemporaryEffectIsRemovedAfterItsDuration) {
    auto logic = With({{3, {Effect(E_EffectType::Damage, 0.5f), Effect(E_EffectType::TemporaryEffect, 1)}}});
    EXPECT_EQ(Count(log().activated, 201), 1);
    // Two of three seconds: the bonus still stands at 1 + 0.5, and the next second removes it.
    logic->UpdateBattle(2);
    EXPECT_FLOAT_EQ(logic->GetDamageModifier(true), 1.5f);
    logic->UpdateBattle(1);
    EXPECT_FLOAT_EQ(logic->GetDamageModifier(true), 1.0f);
    EXPECT_EQ(Count(log().deactivated, 201), 1);
}

TEST_F(SkillEffectsTest, AfterEffectStopsTheOwnerWhenTheActiveTimeEnds) {
    // Shipped skill 16: damage ×2 for 5 s below half health, then the rival stops attacking.
    EnemyData rival = PlainRival(1e6, 1, 1);
    rival.Skill1Id = 16;
    auto logic = StartBattle(rival);
    // Leaves 400000 of 1000000, which is 40 % and below the skill's threshold of one half. The
    // short update that follows gives the skill its chance to fire.
    logic->DamageSide(true, 600000);
    logic->UpdateBattle(0.1f);
    EXPECT_FLOAT_EQ(logic->GetDamageModifier(true), 2.0f);
    // The stop belongs to the end of the skill, so the rival still attacks at normal speed during
    // the boost.
    EXPECT_EQ(logic->enemyAttackSpeedModifier, 1.0f);
    logic->UpdateBattle(5);
    EXPECT_FLOAT_EQ(logic->GetDamageModifier(true), 1.0f);
    EXPECT_EQ(logic->enemyAttackSpeedModifier, 0.0f);
    // A speed modifier of 0 turns into the special "never" interval, so the rival gets no further
    // throw time.
    EXPECT_EQ(logic->CalculateThrowInterval(true), BattleLogic::NeverInterval);
    // The DisableAttack effect announces itself in this log, but the stop that follows the boost
    // does not.
    EXPECT_TRUE(log().disableAttack.empty());  // a quiet stop
}

TEST_F(SkillEffectsTest, CounterDamageStrikesTheAttacker) {
    auto logic = With({{0, {Effect(E_EffectType::CounterDamage, 0.5f)}}});
    const double before = logic->GetCurrentPlayerHealth();
    // Reports 100 damage taken by the rival. Half of it, 50, goes back to the player, and the
    // event carries the position given here.
    logic->SkillController()->TriggerOnTakeDamageSkills(true, 100, {1, 2, 3}, {});
    EXPECT_DOUBLE_EQ(logic->GetCurrentPlayerHealth(), before - 50);
    ASSERT_EQ(log().counter.size(), 1u);
    EXPECT_EQ(log().counter[0].targetType, 1);
    EXPECT_FLOAT_EQ(log().counter[0].value, 50);
    EXPECT_EQ(log().counter[0].position, engine::Vec3(1, 2, 3));
    // The player has no counter: nothing strikes the rival.
    logic->SkillController()->TriggerOnTakeDamageSkills(false, 100, {}, {});
    EXPECT_EQ(log().counter.size(), 1u);
}

TEST_F(SkillEffectsTest, ClothFilterTruncatesAndProtectsItsOwner) {
    struct Case {
        float value;
        bool immune;
    };
    // The value is truncated before it is compared with the cloth type: 3.7 becomes 3 and protects
    // against type 3, while 2.9 becomes 2 and does not.
    for (const Case& c : {Case{3.0f, true}, Case{3.7f, true}, Case{2.9f, false}}) {
        store->SkillData()->clear();
        // Target Enemy, yet the filter protects the skill's owner.
        auto logic = With({{0, {Effect(E_EffectType::ItemTypeDamageFilter, c.value, E_EffectTarget::Enemy)}}});
        EXPECT_EQ(logic->SkillController()->CheckItemTypeImmunity(3, true), c.immune) << c.value;
        EXPECT_FALSE(logic->SkillController()->CheckItemTypeImmunity(3, false));
        // Immunity has to reach the damage figure as well: a type 3 hit by the player is worth
        // exactly 0 when the filter matches, and more or less than 0 otherwise.
        EXPECT_EQ(logic->CalculateFinalDamage(3, false, 1, false) == 0.0, c.immune);
    }
}

// Fault mended: a relative attack speed wrote the raised speed into the
// rival's record, so it leaked into later battles and the power figure.
TEST_F(SkillEffectsTest, RelativeSpeedStaysInItsBattle) {
    // A reference to the store's own record and not a copy as in the other tests, so anything the
    // battle wrote into it would be seen below.
    EnemyData& shipped = Rival(11);  // 3-1: skill 10 only
    shipped.Skill1Id = AddSkill(MakeSkill(201, E_SkillType::Passive, E_TriggerCondition::None, 0, 0, 0,
                                          {Effect(E_EffectType::RelativeAttackSpeed, 1.5f)}));
    const float recorded = shipped.EnemyAttackSpeed;  // 0.98, below the player's 1 × 1.5
    // Taken after the skill slot is changed, so both power figures describe the same record and
    // only the battle lies between them.
    const double power = BattleDataHelper::Instance()->CalculateEnemyTotalPower(&shipped);
    auto logic = StartBattle(shipped);
    logic->UpdateBattle(0.1f);
    // The player's speed 1 × 1.5 is above the recorded 0.98, so the battle uses 1.5 while both
    // stored speeds stay as they were.
    EXPECT_FLOAT_EQ(logic->GetModifiedAttackSpeed(true), 1.5f);
    EXPECT_FLOAT_EQ(shipped.EnemyAttackSpeed, recorded);
    EXPECT_FLOAT_EQ(store->PlayerBattleData()->AttackSpeed, 1.0f);
    EXPECT_DOUBLE_EQ(BattleDataHelper::Instance()->CalculateEnemyTotalPower(&shipped), power);
    // The next battle starts from the record again.
    shipped.Skill1Id = 0;
    auto next = StartBattle(shipped);
    EXPECT_FLOAT_EQ(next->GetModifiedAttackSpeed(true), recorded);
}

TEST_F(SkillEffectsTest, SecondBattleSeesOnlyItsOwnRivalsSkills) {
    auto first = With({{0, {Effect(E_EffectType::Damage, 1.0f)}}});
    EXPECT_FLOAT_EQ(first->GetDamageModifier(true), 2.0f);
    // The first battle is still alive here, so an effect kept outside its own battle would reach
    // this rival, who has no skills.
    auto second = StartBattle(PlainRival(1e9, 1, 1));
    EXPECT_FLOAT_EQ(second->GetDamageModifier(true), 1.0f);
    EXPECT_FLOAT_EQ(second->SkillController()->GetModifiedDodgeRate(0.1f, true), 0.1f);
    EXPECT_FALSE(second->SkillController()->CheckItemTypeImmunity(1, true));
    EXPECT_TRUE(second->SkillController()->enemySkills.empty());
}

TEST_F(SkillEffectsTest, EveryApplicationAnnouncesTheAttributes) {
    // The log has been counting since SetUp, so the test compares differences and not totals.
    const int32_t before = log().attributes;
    auto logic = With({{1, {Effect(E_EffectType::PeriodicSelfDamage, 1), Effect(E_EffectType::Damage, 1)}}});
    // Two effects applied, and the rules' own announcement at the end of set-up.
    EXPECT_EQ(log().attributes - before, 3);
    // Both effects end with their skill, yet the count rises by one: the removal is announced once
    // for the skill and not once for each effect.
    logic->UpdateBattle(1);
    EXPECT_EQ(log().attributes - before, 4);  // the removal
}

}  // namespace
}  // namespace battletest
