/*
 * Checks the figures that design records and the battle record derive from buffs, policies and the
 * clock. Buff rows are loaded into the registry and granted with DrawAll, after which the records
 * are asked for their values. Design figures are worked out when they are read, so a policy added
 * later shows at once. A battle record is built after the draws instead, and the tests construct a
 * new one for each state they check. The design run itself is tested on bare records without the
 * registry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/runtime/RecordTest.h"

namespace {

using recordtest::BuffRow;

// Adds two helpers to the record fixture: one that grants the whole table and one that supplies
// the base battle row.
class DesignAndBattleRecordsTest : public recordtest::RecordTest {
protected:
    // Grants each row of the current table once. Calls add up, so a second call brings every count
    // to 2.
    void DrawAll() {
        for (BuffData& b : *store_.buffs) BuffSystem::Instance()->AcquireBuff(&b);
    }
    // The base figures for the battle test. The 9 for HpRateBonus is a marker: no expected value
    // contains it, so the health factor must come from the modifier alone. If loading fails, a
    // default row is returned and the test goes on with a recorded failure instead of reading past
    // the end.
    PlayerBattleConfig BattleRow() {
        WriteTable("tbplayerbattle", R"([{"id":1,"baseAttackSpeed":1,"baseCriticalRate":0.1,
            "baseCriticalDamage":0.5,"baseMissRate":0.05,"baseVampireRate":0,"baseDamageReduceRate":0.01,
            "baseCureReduceRate":0.02,"HpRateBonus":9}])");
        auto rows = LoadTable<PlayerBattleConfig>("tbplayerbattle");
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? PlayerBattleConfig{} : rows[0];
    }
};

TEST_F(DesignAndBattleRecordsTest, DesignTimePriceAndChanceReadTheirGarmentsModifiers) {
    // One draw each gives garment 1 a time factor of 0.8, a price factor of 1.1 and a chance of
    // 1.2, and garment 5 a time factor of 0.5.
    UseBuffs({{.id = 1, .effect = 30, .value = -0.2f},
              {.id = 2, .effect = 34, .value = -0.5f},
              {.id = 3, .effect = 6, .value = 0.1f},
              {.id = 4, .effect = 66, .value = 0.2f}});
    StartRegistry();
    DrawAll();
    WriteTable("tbfashiondesign", R"([
        {"id":1,"FashionId":1,"baseClothPrice":20,"originalDesignTime":100},
        {"id":2,"FashionId":13,"baseClothPrice":20,"originalDesignTime":100},
        {"id":3,"FashionId":5,"baseClothPrice":20,"originalDesignTime":100}])");
    std::vector<FashionDesignData> designs;
    for (const FashionDesignConfig& row : LoadTable<FashionDesignConfig>("tbfashiondesign"))
        designs.push_back(recordtest::ComposeDesign(row));
    ASSERT_EQ(designs.size(), 3u);
    struct Case {
        const char* name;
        size_t design;
        int policy;  // 0 none, 1 owned, 2 owned and counting down
        float time;
        float price;
        float chance;
    };
    // Garment 1 takes 100 × 0.8 = 80 and costs 20 × 1.1 = 22. Garment 5 has no price or chance
    // row, so those modifiers read 0 and so do its figures. Policy 2 takes a quarter off the
    // buffed time, 80 × 0.75 = 60, whether or not it is still counting down.
    const std::vector<Case> cases = {
        {"garment 1", 0, 0, 80, 22, 1.2f},
        {"outside 1..12: garment 1's time, no price, no chance", 1, 0, 80, 0, 0},
        {"garment 5 has its own time factor", 2, 0, 50, 0, 0},
        {"policy 2 owned shortens the time", 0, 1, 60, 22, 1.2f},
        {"policy 2 still counting down shortens it as well", 0, 2, 60, 22, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first so that a policy from an earlier case cannot shorten this one's time.
        store_.policies.reset();
        if (c.policy) OwnPolicy(2, 0.25f, c.policy == 2);
        const FashionDesignData& d = designs[c.design];
        EXPECT_FLOAT_EQ(d.baseDesignTime(), c.time);
        EXPECT_FLOAT_EQ(d.clothPrice(), c.price);
        EXPECT_FLOAT_EQ(d.chanceAddBuff(), c.chance);
    }
}

TEST_F(DesignAndBattleRecordsTest, DesignRunProgressStakeAndWhyARunCannotStart) {
    struct Progress {
        bool designing;
        bool completed;
        double total;
        double remain;
        float expected;
    };
    // Progress is the elapsed share, (100 - 25) / 100 = 0.75, held between 0 and 1: a remainder of
    // -5 gives 1 and one of 150 gives 0. A total of 0 counts as finished, which avoids the
    // division. A run that is not under way reads 0 whatever its times say.
    const std::vector<Progress> progress = {
        {false, false, 100, 25, 0}, {true, false, 100, 25, 0.75f}, {true, false, 100, -5, 1},
        {true, true, 100, 25, 1},   {true, false, 0, 25, 1},       {true, false, 100, 150, 0},
    };
    for (const Progress& p : progress) {
        FashionDesignData d;
        d.isDesigning = p.designing;
        d.isCompleted = p.completed;
        d.designTotalDuration = p.total;
        d.designRemainTime = p.remain;
        EXPECT_FLOAT_EQ(d.GetProgress(), p.expected) << p.total << " " << p.remain;
    }

    struct Reason {
        int headcount;
        int diamonds;
        bool designing;
        const char* expected;
    };
    // The first row fails on all three grounds and reports the headcount, so the checks run in the
    // order headcount, diamonds, run in progress. The last row meets both limits exactly and may
    // start.
    const std::vector<Reason> reasons = {
        {5, 10, true, "总人口需到达10"},
        {10, 10, true, "钻石不足(需要50)"},
        {10, 60, true, "正在设计中"},
        {10, 50, false, ""},
    };
    for (const Reason& r : reasons) {
        FashionDesignData d;
        d.unlockPeopleNum = 10;
        d.designDiamondNum = 50;
        d.isDesigning = r.designing;
        EXPECT_EQ(d.GetStartDesignFailReason(r.headcount, r.diamonds), r.expected);
        // The two methods have to agree: a run can start exactly when there is no reason against
        // it.
        EXPECT_EQ(d.CanStartDesign(r.headcount, r.diamonds), std::string(r.expected).empty());
    }

    FashionDesignData d;
    d.designDiamondNum = 180;
    // The stake is held between 0 and 200: 180 + 50 stops at 200, and below 30 - 50 stops at 0.
    d.AdjustDiamondNum(50);
    EXPECT_EQ(d.designDiamondNum, 200);
    d.designDiamondNum = 30;
    d.AdjustDiamondNum(-50);
    EXPECT_EQ(d.designDiamondNum, 0);

    // The device clock counts milliseconds and the record stores seconds, so the last three digits
    // drop out of the start stamp.
    engine::ManualDeviceClock clock(1'700'000'123'000);
    d.StartDesign(100);
    EXPECT_EQ(d.designStartTimeStamp, 1'700'000'123);
    EXPECT_DOUBLE_EQ(d.designRemainTime, 100);
    d.AdjustDiamondNum(20);  // a run in progress keeps its stake
    EXPECT_EQ(d.designDiamondNum, 0);
    EXPECT_FALSE(d.CanClaimResult());
    // The result becomes claimable through this call, not through starting the run.
    d.CompleteDesign();
    EXPECT_TRUE(d.CanClaimResult());
    d.CleanupDesign();
    EXPECT_FALSE(d.isDesigning);
    EXPECT_EQ(d.designStartTimeStamp, 0);
}

TEST_F(DesignAndBattleRecordsTest, BattleFiguresAddTheBattleBuffsAndTheHealthFactorIsNeverBelowOne) {
    const PlayerBattleConfig row = BattleRow();
    struct Case {
        const char* name;
        std::vector<BuffRow> health;
        float expected;
    };
    // A modifier at or below zero is replaced by 1, which covers both the missing row and the sum
    // of -0.5. A positive one is used as it stands, so the additive 0.3 stays 0.3, and one
    // multiplicative draw gives 1 + 0.5 = 1.5.
    const std::vector<Case> cases = {
        {"no health row: the modifier reads 0", {}, 1},
        {"a multiplicative row, drawn once", {{.id = 1, .effect = 106, .value = 0.5f}}, 1.5f},
        {"an additive row below zero", {{.id = 1, .effect = 106, .value = -0.5f, .valueType = 2}}, 1},
        {"an additive row above zero", {{.id = 1, .effect = 106, .value = 0.3f, .valueType = 2}}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseBuffs(c.health);
        StartRegistry();
        DrawAll();
        // The record is constructed after the load and the draws, because it takes its figures
        // from the registry as it is built.
        EXPECT_FLOAT_EQ(PlayerBattleData(row).HpRateBonus, c.expected);
    }

    std::vector<BuffRow> rows = {{.id = 1, .effect = 107, .value = 0.05f, .valueType = 2},
                                 {.id = 2, .effect = 108, .value = 0.1f, .valueType = 2},
                                 {.id = 3, .effect = 109, .value = 0.02f, .valueType = 2},
                                 {.id = 4, .effect = 110, .value = 0.03f, .valueType = 2},
                                 {.id = 5, .effect = 111, .value = 0.04f, .valueType = 2}};
    for (int piece = 0; piece < 3; ++piece) {
        rows.push_back({.id = 10 + piece, .effect = 112 + piece, .value = 0.25f, .valueType = 2});
        rows.push_back({.id = 20 + piece, .effect = 115 + piece, .value = 0.1f, .valueType = 2});
    }
    UseBuffs(rows);
    StartRegistry();
    DrawAll();
    // One draw of each piece: both sets complete once.
    PlayerBattleData once(row);
    // The rates add the modifier to the base row: a miss rate of 0.05 + 0.05, a critical rate of
    // 0.1 + 0.1, a damage reduction of 0.01 + 0.02. One full set lifts attack speed from 1 to 1.25
    // and multiplies critical damage, 0.5 × 1.1 = 0.55.
    EXPECT_FLOAT_EQ(once.MissRate, 0.1f);
    EXPECT_FLOAT_EQ(once.CriticalRate, 0.2f);
    EXPECT_FLOAT_EQ(once.DamageReduceRate, 0.03f);
    EXPECT_FLOAT_EQ(once.CureReduceRate, 0.05f);
    EXPECT_FLOAT_EQ(once.VampireRate, 0.04f);
    EXPECT_FLOAT_EQ(once.AttackSpeed, 1.25f);
    EXPECT_FLOAT_EQ(once.CriticalDamage, 0.55f);
    EXPECT_TRUE(once.LastFormation.empty());
    // The second draw completes both sets twice. Critical damage compounds to 0.5 × 1.1 × 1.1 =
    // 0.605, while attack speed grows by another 0.25 to 1.5.
    DrawAll();
    PlayerBattleData twice(row);
    EXPECT_FLOAT_EQ(twice.CriticalDamage, 0.5f * 1.21f);
    EXPECT_FLOAT_EQ(twice.AttackSpeed, 1.5f);
}

}  // namespace
