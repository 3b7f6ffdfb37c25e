// The battle rules: preparation, the damage chain step by step with fixed
// draws, hit resolution (dodge, immunity, critical, lifesteal, counter), the
// end test and the end by time, and the floors that keep table faults from
// turning into figures that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/battle/BattleTest.h"
#include "game/battle/SkillManager.h"
#include "game/framework/EventCenter.h"

namespace battletest {
namespace {

constexpr float kNoDraw = 0.999f;  // a draw that neither dodges nor is critical

class BattleRulesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetLine(0, 0);  // T恤: capacity 2 × price 5, stock 400 × 5
        SetLine(1, 0);  // 工装: capacity 3.2 × price 15
    }
    // Rival: one slot of cloth type 1, capacity 30 × price 10, plenty of health.
    static EnemyData Rival300() {
        EnemyData e = PlainRival(1e6, 10, 30);
        e.CriticalRate = 0.05f;
        e.CriticalDamage = 0.45f;
        return e;
    }
    std::unique_ptr<BattleLogic> WithRivalSkill(EnemyData rival, SkillEffect effect, std::vector<int32_t> lineUp = {0}) {
        rival.Skill1Id = AddSkill(MakeSkill(301, E_SkillType::Passive, E_TriggerCondition::None, 0, 0, 0, {effect}));
        return StartBattle(rival, lineUp);
    }
};

TEST_F(BattleRulesTest, Preparation) {
    EnemyData rival = Rival300();
    rival.EnemyTypeNum = 2;
    rival.EnemyClothType_2 = 4;
    rival.EnemyCapityNum_2 = 1;
    rival.EnemyPriceNum_2 = 2;
    rival.EnemyStockNum_2 = 10;
    rival.BattleTime = 45;
    auto logic = StartBattle(rival, {0, -1, 1});
    EXPECT_DOUBLE_EQ(logic->GetMaxEnemyHealth(), 1e7 + 20);
    EXPECT_DOUBLE_EQ(logic->GetCurrentEnemyHealth(), 1e7 + 20);
    EXPECT_DOUBLE_EQ(logic->GetMaxPlayerHealth(), 2000 + 13200);
    EXPECT_FLOAT_EQ(logic->GetBattleTime(), 45);
    EXPECT_FALSE(logic->IsBattleOver());
    EXPECT_EQ(logic->GetEnemyClothType(0), 1);
    EXPECT_EQ(logic->GetEnemyClothType(1), 4);
    EXPECT_EQ(logic->GetEnemyClothType(3), 0);
    EXPECT_EQ(logic->GetPlayerProductLineCount(), 3);
    EXPECT_EQ(logic->GetPlayerClothType(0), 1);
    EXPECT_EQ(logic->GetPlayerClothType(1), -1);  // the empty slot
    EXPECT_EQ(logic->GetPlayerClothType(2), 2);
    EXPECT_EQ(logic->GetPlayerClothType(3), 0);
    EXPECT_EQ(logic->GetSelectedProductLines(), (std::vector<int32_t>{0, -1, 1}));
    // At speed 1 a line throws every 0.8 s.
    EXPECT_FLOAT_EQ(logic->CalculateThrowInterval(true), 0.8f);
    EXPECT_FLOAT_EQ(logic->CalculateThrowInterval(false), 0.8f);
    EXPECT_FLOAT_EQ(logic->GetPlayerAttackSpeed(), 1.0f);
}

TEST_F(BattleRulesTest, DamageChainWithFixedDraws) {
    struct Case {
        const char* name;
        std::function<void(EnemyData&)> rival;
        std::function<void(SaveLoadDatas&)> company;
        int32_t cloth;
        bool rivalThrows;
        std::vector<float> draws;  // dodge, critical
        double damage;
        BattleLogic::AttackResultType result;
    };
    using R = BattleLogic::AttackResultType;
    auto none = [](EnemyData&) {};
    auto same = [](SaveLoadDatas&) {};
    const Case cases[] = {
        {"rival normal", none, same, 1, true, {kNoDraw, kNoDraw}, 300, R::Normal},
        {"rival critical", none, same, 1, true, {kNoDraw, 0.0f}, 300 * 1.45000005, R::Critical},
        {"player normal", none, same, 1, false, {kNoDraw, kNoDraw}, 10, R::Normal},
        {"player critical", none, same, 1, false, {kNoDraw, 0.01f}, 10 * 1.5, R::Critical},
        {"player dodges", none, same, 1, true, {0.04f}, 0, R::Dodge},
        // A cloth type the thrower has no figures for deals the minimum of 1.
        {"no figures", none, same, 7, false, {kNoDraw, kNoDraw}, 1, R::Normal},
        {"rebuild factor", none, [](SaveLoadDatas& s) { s.RebuildData()->BattlePowerMultiplier = 1.5f; }, 1, false,
         {kNoDraw, kNoDraw}, 15, R::Normal},
        // A full reduction still leaves the floor: 10 × 0.10000002384185791.
        {"full reduction", [](EnemyData& e) { e.DamageReduceRate = 1.0f; }, same, 1, false, {kNoDraw, kNoDraw},
         10 * BattleLogic::ReductionFloor, R::Normal},
        // Reduction first, then the critical multiplier.
        {"reduced critical", [](EnemyData& e) { e.DamageReduceRate = 0.5f; }, same, 1, false, {kNoDraw, 0.0f},
         5 * 1.5, R::Critical},
        // Dodges are capped at nine in ten.
        {"capped dodge misses", [](EnemyData& e) { e.MissRate = 1.0f; }, same, 1, false, {0.91f, kNoDraw}, 10, R::Normal},
        {"capped dodge dodges", [](EnemyData& e) { e.MissRate = 1.0f; }, same, 1, false, {0.89f}, 0, R::Dodge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyData rival = Rival300();
        c.rival(rival);
        c.company(*store);
        auto logic = StartBattle(rival, {0});
        ScriptDraws(*logic, c.draws);
        const double before = c.rivalThrows ? logic->GetCurrentPlayerHealth() : logic->GetCurrentEnemyHealth();
        const double dealt = logic->ProcessProjectileHit(c.cloth, c.rivalThrows, 1.0f, {}, {});
        EXPECT_NEAR(dealt, c.damage, 1e-6);
        EXPECT_EQ(logic->GetLastAttackResult(), c.result);
        EXPECT_EQ(logic->WasLastAttackDodged(), c.result == R::Dodge);
        EXPECT_EQ(logic->WasLastAttackCritical(), c.result == R::Critical);
        const double after = c.rivalThrows ? logic->GetCurrentPlayerHealth() : logic->GetCurrentEnemyHealth();
        EXPECT_NEAR(before - after, c.damage, 1e-6);
        store->RebuildData()->BattlePowerMultiplier = 1.0f;
    }
}

TEST_F(BattleRulesTest, SkillStepsOfTheChain) {
    // Damage factor of the rival's skill: projectile damage × 2.
    auto doubled = WithRivalSkill(Rival300(), Effect(E_EffectType::Damage, 2, E_EffectTarget::Self, true));
    EXPECT_DOUBLE_EQ(doubled->CalculateProjectileDamage(1, true, 1), 600);
    EXPECT_DOUBLE_EQ(doubled->CalculateProjectileDamage(1, true, 0.5f), 300);
    store->SkillData()->clear();
    // The rival cuts the player's base damage by 20 %.
    auto cut = WithRivalSkill(Rival300(), Effect(E_EffectType::ReduceEnemyDamage, 0.2f, E_EffectTarget::Enemy));
    EXPECT_NEAR(cut->CalculateBaseDamage(1, false), 8, 1e-5);
    store->SkillData()->clear();
    // A flat reduction above the hit leaves the floor.
    auto flat = WithRivalSkill(Rival300(), Effect(E_EffectType::FlatDamageReduction, 660));
    EXPECT_DOUBLE_EQ(flat->CalculateFinalDamage(1, false, 1, false), 10 * BattleLogic::ReductionFloor);
}

TEST_F(BattleRulesTest, DodgeComesBeforeImmunity) {
    EnemyData rival = Rival300();
    rival.MissRate = 0.5f;
    auto logic = WithRivalSkill(rival, Effect(E_EffectType::ItemTypeDamageFilter, 1));
    ScriptDraws(*logic, {0.1f, kNoDraw});
    EXPECT_EQ(logic->ProcessProjectileHit(1, false, 1, {4, 5, 6}, {}), 0.0);
    EXPECT_EQ(logic->GetLastAttackResult(), BattleLogic::AttackResultType::Dodge);
    ASSERT_EQ(log().miss.size(), 1u);
    EXPECT_EQ(log().miss[0].targetType, 0);
    EXPECT_EQ(log().miss[0].position, engine::Vec3(4, 5, 6));
    // Not dodged: immune, silently.
    const size_t attributes = log().attributes;
    EXPECT_EQ(logic->ProcessProjectileHit(1, false, 1, {}, {}), 0.0);
    EXPECT_EQ(logic->GetLastAttackResult(), BattleLogic::AttackResultType::Immune);
    EXPECT_EQ(log().miss.size(), 1u);
    EXPECT_EQ(log().attributes, attributes);
    EXPECT_DOUBLE_EQ(logic->GetCurrentEnemyHealth(), logic->GetMaxEnemyHealth());
    // Another cloth type is not filtered.
    SetLine(1, 0);
    EXPECT_GT(logic->ProcessProjectileHit(7, false, 1, {}, {}), 0.0);
}

TEST_F(BattleRulesTest, LifestealHealsTheAttackerUpToItsMaximum) {
    EnemyData rival = Rival300();
    rival.VampireRate = 0.5f;
    store->PlayerBattleData()->CureReduceRate = 0.2f;  // the player's cut weakens the rival's lifesteal
    auto logic = StartBattle(rival, {0});
    logic->DamageSide(true, 100);
    ScriptDraws(*logic, {kNoDraw, kNoDraw});
    EXPECT_DOUBLE_EQ(logic->ProcessProjectileHit(1, true, 1, {7, 7, 7}, {}), 300);
    ASSERT_EQ(log().vampire.size(), 1u);
    // The event carries the whole heal (300 × 0.5 × 0.8) though 100 was missing.
    EXPECT_FLOAT_EQ(log().vampire[0].value, 120);
    EXPECT_EQ(log().vampire[0].targetType, 0);
    EXPECT_EQ(log().vampire[0].position, engine::Vec3(7, 7, 7));
    EXPECT_DOUBLE_EQ(logic->GetCurrentEnemyHealth(), logic->GetMaxEnemyHealth());
}

TEST_F(BattleRulesTest, OnHitSkillChangesWhatTheSameHitReadsAfterwards) {
    // An OnHit lifesteal fires inside the hit: the hit's damage is already
    // computed, but its lifesteal reads the new rate.
    EnemyData rival = Rival300();
    rival.Skill1Id = AddSkill(MakeSkill(302, E_SkillType::Triggered, E_TriggerCondition::OnHit, 0, 1, 0,
                                        {Effect(E_EffectType::LifeSteal, 0.5f)}));
    auto logic = StartBattle(rival, {0});
    logic->DamageSide(true, 1000);
    ScriptDraws(*logic, {kNoDraw, kNoDraw});
    EXPECT_DOUBLE_EQ(logic->ProcessProjectileHit(1, true, 1, {}, {}), 300);
    ASSERT_EQ(log().vampire.size(), 1u);
    EXPECT_FLOAT_EQ(log().vampire[0].value, 150);
}

TEST_F(BattleRulesTest, EndsWhenASideFallsOrTheTimeRunsOut) {
    {
        // The player's hit takes the rival's last health.
        auto logic = StartBattle(PlainRival(2, 5, 1), {0});  // 10 health
        ScriptDraws(*logic, {kNoDraw, kNoDraw});
        EXPECT_DOUBLE_EQ(logic->ProcessProjectileHit(1, false, 1, {}, {}), 10);
        EXPECT_TRUE(logic->IsBattleOver());
        EXPECT_EQ(log().enemyDefeated, 1);
        const auto r = logic->UpdateBattle(0.1f);
        EXPECT_TRUE(r.over);
        EXPECT_TRUE(r.playerWon);
        // A later landing changes nothing and keeps the ending hit's result.
        EXPECT_EQ(logic->ProcessProjectileHit(1, true, 1, {}, {}), 0.0);
        EXPECT_EQ(logic->GetLastAttackResult(), BattleLogic::AttackResultType::Normal);
        EXPECT_FLOAT_EQ(logic->GetBattleTime(), 60.0f);  // the step after the end changes nothing
    }
    {
        // The rival's hit takes the player's last health.
        auto logic = StartBattle(PlainRival(1e6, 10, 1e6), {0});
        ScriptDraws(*logic, {kNoDraw, kNoDraw});
        logic->ProcessProjectileHit(1, true, 1, {}, {});
        EXPECT_TRUE(logic->IsBattleOver());
        EXPECT_FALSE(logic->PlayerWon());
        EXPECT_FALSE(logic->UpdateBattle(0.1f).playerWon);
    }
    {
        // Both alive when the time is up: lost.
        auto logic = StartBattle(PlainRival(1e6, 10, 1, 1.0f, 2), {0});
        EXPECT_FALSE(logic->UpdateBattle(1.5f).over);
        const auto r = logic->UpdateBattle(0.5f);
        EXPECT_TRUE(r.over);
        EXPECT_FALSE(r.playerWon);
        EXPECT_EQ(log().enemyDefeated, 1);
        EXPECT_FALSE(logic->UpdateBattle(1).playerWon);  // the same answer afterwards
    }
}

// Fault mended: a hit that emptied both sides raised the rival's defeat and
// then reported the battle lost.
TEST_F(BattleRulesTest, HitThatEmptiesBothSidesIsOneVictory) {
    store->PlayerBattleData()->HpRateBonus = 0.001f;  // 2000 × 0.001 = 2 health
    EnemyData rival = PlainRival(2, 5, 1);            // 10 health
    auto logic = WithRivalSkill(rival, Effect(E_EffectType::CounterDamage, 1.0f));
    ASSERT_NEAR(logic->GetMaxPlayerHealth(), 2, 1e-6);
    ScriptDraws(*logic, {kNoDraw, kNoDraw});
    logic->ProcessProjectileHit(1, false, 1, {}, {});
    EXPECT_EQ(logic->GetCurrentEnemyHealth(), 0);
    EXPECT_EQ(logic->GetCurrentPlayerHealth(), 0);
    EXPECT_EQ(log().enemyDefeated, 1);
    EXPECT_TRUE(logic->PlayerWon());
    const auto r = logic->UpdateBattle(0.1f);
    EXPECT_TRUE(r.over);
    EXPECT_TRUE(r.playerWon);
}

TEST_F(BattleRulesTest, MaximumHealthCuts) {
    auto logic = StartBattle(PlainRival(100, 1, 1), {0});
    const int32_t before = log().attributes;
    EXPECT_EQ(logic->ReduceEnemyMaxHealth(0), 0.0);
    EXPECT_EQ(log().attributes, before);
    EXPECT_DOUBLE_EQ(logic->ReduceEnemyMaxHealth(0.25f), 25);
    EXPECT_DOUBLE_EQ(logic->GetMaxEnemyHealth(), 75);
    EXPECT_DOUBLE_EQ(logic->GetCurrentEnemyHealth(), 75);
    EXPECT_DOUBLE_EQ(logic->ReduceEnemyMaxHealth(1), 75);
    EXPECT_DOUBLE_EQ(logic->GetMaxEnemyHealth(), 1);
    EXPECT_DOUBLE_EQ(logic->GetCurrentEnemyHealth(), 1);
    EXPECT_EQ(log().attributes, before + 2);
    logic->ReducePlayerMaxHealth(0.5f);
    EXPECT_DOUBLE_EQ(logic->GetMaxPlayerHealth(), 1000);
}

TEST_F(BattleRulesTest, RatesForTheDisplay) {
    EnemyData rival = Rival300();
    rival.MissRate = 0.2f;
    auto logic = StartBattle(rival, {0});
    // A base that is not a rate is replaced by the recorded one.
    EXPECT_FLOAT_EQ(logic->GetModifiedCritRate(0.3f, true), 0.3f);
    EXPECT_FLOAT_EQ(logic->GetModifiedCritRate(1.0f, true), 0.05f);
    EXPECT_FLOAT_EQ(logic->GetModifiedDodgeRate(3.0f, true), 0.2f);
    EXPECT_FLOAT_EQ(logic->GetModifiedDodgeRate(0.95f, true), 0.9f);
    EXPECT_FLOAT_EQ(logic->GetModifiedDodgeRate(0.5f, true), 0.5f);
    EXPECT_FLOAT_EQ(logic->GetModifiedVampireRate(1, true), 0.0f);
}

TEST_F(BattleRulesTest, TheAttributeNotificationListsItsValuesInItsOwnOrder) {
    std::vector<std::string> keys;
    auto probe = engine::Callback<const TaggedValueMap&>::FromFunction([&keys](const TaggedValueMap& values) {
        keys.clear();
        for (const auto& [key, value] : values) keys.push_back(key);
    });
    EventCenter::Instance()->AddEventListener<TaggedValueMap>(E_EventType::E_Battle_Attributes_Updated, probe);
    auto logic = StartBattle(Rival300(), {0});
    EventCenter::Instance()->RemoveEventListener<TaggedValueMap>(E_EventType::E_Battle_Attributes_Updated, probe);
    EXPECT_EQ(keys, (std::vector<std::string>{"enemyCritRate", "playerCritRate", "enemyCritDmg", "enemyMissRate",
                                              "enemyVampRate", "enemyDmgReduceRate", "playerCritDmg", "playerMissRate",
                                              "playerVampRate", "playerDmgReduceRate", "enemyAttackSpeedModifier",
                                              "playerAttackSpeedModifier"}));
}

// Skill 24 once raised the critical damage, which no battle rule reads: the
// rivals that carry it fought exactly as without it.
TEST_F(BattleRulesTest, TheShippedCriticalSkillChangesTheRivalsCriticalRate) {
    for (int32_t id : {14, 37}) {
        SCOPED_TRACE(id);
        EnemyData& rival = Rival(id);
        ASSERT_TRUE(rival.Skill1Id == 24 || rival.Skill2Id == 24 || rival.Skill3Id == 24);
        EnemyData without = rival;
        for (int32_t* skill : {&without.Skill1Id, &without.Skill2Id, &without.Skill3Id})
            if (*skill == 24) *skill = 0;
        auto plain = StartBattle(without, {0});
        const float base = plain->GetModifiedCritRate(rival.CriticalRate, true);
        auto withSkill = StartBattle(rival, {0});
        EXPECT_FLOAT_EQ(withSkill->GetModifiedCritRate(rival.CriticalRate, true), base + 0.1f);
        EXPECT_EQ(SkillSystem::SkillManager::Instance()->GetSkillDescription(24), "暴击率提高10%");
    }
}

// Fault mended: figures from the tables that are 0, negative, above 1 or not
// numbers never give health, intervals or heals that are not numbers.
TEST_F(BattleRulesTest, TableFaultsKeepTheFiguresFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(EnemyData&)> rival;
    };
    const Case cases[] = {
        {"no stock", [](EnemyData& e) { e.EnemyStockNum_1 = 0; }},
        {"stock not a number", [nan](EnemyData& e) { e.EnemyStockNum_1 = nan; }},
        {"endless stock", [](EnemyData& e) { e.EnemyStockNum_1 = std::numeric_limits<double>::infinity(); }},
        {"speed 0", [](EnemyData& e) { e.EnemyAttackSpeed = 0; }},
        {"negative speed", [](EnemyData& e) { e.EnemyAttackSpeed = -1; }},
        {"speed not a number", [](EnemyData& e) { e.EnemyAttackSpeed = std::nanf(""); }},
        {"capacity not a number", [nan](EnemyData& e) { e.EnemyCapityNum_1 = nan; }},
        {"miss rate not a number", [](EnemyData& e) { e.MissRate = std::nanf(""); }},
        {"rates above 1", [](EnemyData& e) {
             e.VampireRate = 3;
             e.CureReduceRate = 1.5f;
             e.CriticalRate = 2;
             e.DamageReduceRate = 1.5f;
         }},
        {"critical damage not a number", [](EnemyData& e) {
             e.CriticalRate = 1;
             e.CriticalDamage = std::nanf("");
         }},
    };
    store->PlayerBattleData()->CureReduceRate = 2.0f;  // cuts more than all the rival's healing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyData rival = Rival300();
        rival.VampireRate = 0.5f;
        c.rival(rival);
        const size_t firstHeal = log().vampire.size();  // this case's heals start here
        auto logic = StartBattle(rival, {0});
        EXPECT_TRUE(std::isfinite(logic->GetMaxEnemyHealth()) && logic->GetMaxEnemyHealth() > 0);
        const float interval = logic->CalculateThrowInterval(true);
        EXPECT_TRUE(std::isfinite(interval) && interval > 0);
        for (int i = 0; i < 20; ++i) {
            logic->ProcessProjectileHit(1, true, 1, {}, {});
            logic->ProcessProjectileHit(1, false, 1, {}, {});
            logic->UpdateBattle(0.5f);
        }
        for (double h : {logic->GetCurrentEnemyHealth(), logic->GetCurrentPlayerHealth()}) {
            EXPECT_TRUE(std::isfinite(h));
            EXPECT_GE(h, 0);
        }
        EXPECT_LE(logic->GetCurrentEnemyHealth(), logic->GetMaxEnemyHealth());
        for (size_t i = firstHeal; i < log().vampire.size(); ++i) EXPECT_GE(log().vampire[i].value, 0.0f);
    }
    // A side without any speed neither throws nor is sped up by a skill.
    EnemyData still = Rival300();
    still.EnemyAttackSpeed = 0;
    store->SkillData()->clear();
    auto logic = WithRivalSkill(still, Effect(E_EffectType::AttackSpeed, 0.5f));
    EXPECT_TRUE(std::isfinite(logic->enemyAttackSpeedModifier));
    EXPECT_EQ(logic->CalculateThrowInterval(true), BattleLogic::NeverInterval);
    // Health changes that are not numbers are ignored.
    logic->HealSide(true, nan);
    logic->DamageSide(false, nan);
    EXPECT_TRUE(std::isfinite(logic->GetCurrentEnemyHealth()));
    EXPECT_TRUE(std::isfinite(logic->GetCurrentPlayerHealth()));
}

TEST_F(BattleRulesTest, SameSeedSameDraws) {
    EnemyData rival = Rival300();
    rival.MissRate = 0.5f;
    rival.CriticalRate = 0.5f;
    auto play = [&](uint64_t seed) {
        auto logic = StartBattle(rival, {0}, seed);
        std::vector<double> dealt;
        for (int i = 0; i < 40; ++i) {
            dealt.push_back(logic->ProcessProjectileHit(1, i % 2 == 0, 1, {}, {}));
            logic->UpdateBattle(0.25f);
        }
        return dealt;
    };
    EXPECT_EQ(play(42), play(42));
    EXPECT_NE(play(42), play(43));
    EXPECT_EQ(BattleLogic(9).GetSeed(), 9u);
}

}  // namespace
}  // namespace battletest
