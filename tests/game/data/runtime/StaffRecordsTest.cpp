/*
 * Checks training cost and time, research draw prices, research speed and limit, and the life of a
 * policy. Each record is composed from a single JSON row and then changed in place from case to
 * case. Headcount, advertising strength, policies and rebuild bonuses are placed in the fixture's
 * store, and speed buffs come from the registry, which is restarted after draw counts are reset.
 * The expected numbers also fix the rounding, which differs between the records.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/RecordTest.h"

namespace {

class StaffRecordsTest : public recordtest::RecordTest {
protected:
    // Takes the stored records by reference, so that the draws count on the records the registry
    // works with.
    void Draw(int id, int n) {
        for (BuffData& b : *store_.buffs)
            if (b.id == id)
                for (int i = 0; i < n; ++i) BuffSystem::Instance()->AcquireBuff(&b);
    }
    // Takes one JSON object and wraps it in the array a table file holds.
    TrainData Train(const std::string& row) {
        WriteTable("tbtrain", "[" + row + "]");
        auto rows = LoadTable<TrainConfig>("tbtrain");
        // EXPECT is used because gtest's ASSERT cannot be used in a function that returns a value.
        // The check on the next line then keeps an empty table from being indexed.
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? TrainData{} : recordtest::ComposeTrain(rows[0]);
    }
    ResearchData Research(const std::string& row) {
        WriteTable("tbresearch", "[" + row + "]");
        auto rows = LoadTable<ResearchConfig>("tbresearch");
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? ResearchData{} : recordtest::ComposeResearch(rows[0]);
    }
};

// Cost and time are batch × base × growth^batch, rounded to the nearest whole number. Ten normal
// trainees cost 10 × 100 × 1.05^10 = 1628.9, so 1629, and take 10 × 2 × 1.1^10 = 51.87, so 52
// days. The normal cost is also multiplied by 1.02^headcount: 105 × 1.02^10 = 128.
TEST_F(StaffRecordsTest, TrainingCostAndTimeGrowWithTheBatchAndTheSpeedBuffsDivideTheTime) {
    UseBuffs({{.id = 1, .effect = 94, .value = 0.25f}, {.id = 2, .effect = 95, .value = 0.25f}});
    TrainData train = Train(R"({"id":1,"TrainOnceLimit":10,"NormalOnceCost":100,"NormalOnceTime":2,
        "HighOnceCost":10,"HighOnceTime":1,"TotalPeopleTrainBuff":1.02,"SingleTrainNumBuff":1.05,
        "SingleTrainTimeBuff":1.1,"HighSingleTrainNumBuff":1.1,"HighSingleTrainTimeBuff":1.05})");
    // Every start of the game offers normal training first.
    EXPECT_EQ(train.TrainType, 1);
    store_.people = PeopleData{};
    struct Case {
        const char* name;
        int batch;
        int headcount;
        int speedDraws;
        int64_t normalCost;
        int32_t normalDays;
        int64_t highCost;
        int32_t highDays;
    };
    // The speed division comes before rounding: 51.87 / 1.25 = 41.4999 gives 41 days, whereas
    // dividing the rounded 52 would give 41.6 and so 42.
    const std::vector<Case> cases = {
        {"one trainee", 1, 0, 0, 105, 2, 11, 1},
        {"ten trainees grow geometrically", 10, 0, 0, 1629, 52, 259, 16},
        {"the company's size raises the normal cost only", 1, 10, 0, 128, 2, 11, 1},
        {"a speed of 1.25 takes a fifth off", 4, 0, 1, 486, 9, 59, 4},
        {"ten trainees faster", 10, 0, 1, 1629, 41, 259, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*store_.buffs)[0].buffGetTimes = 0;
        (*store_.buffs)[1].buffGetTimes = 0;
        // Recalculates the modifiers from the cleared draw counts, so speed draws do not add up
        // across cases.
        StartRegistry();
        Draw(1, c.speedDraws);
        Draw(2, c.speedDraws);
        store_.people->Total_People = c.headcount;
        train.TrainPeopleNum = c.batch;
        EXPECT_EQ(train.GetNormalTrainCost(), c.normalCost);
        EXPECT_EQ(train.GetNormalTrainTime(), c.normalDays);
        EXPECT_EQ(train.GetHighTrainCost(), c.highCost);
        EXPECT_EQ(train.GetHighTrainTime(), c.highDays);
    }

    // Without a multiplicative speed row the modifiers read 0: the time stays undivided.
    store_.buffs.emplace();
    // The registry has to see the empty list, or the last case's speed modifiers would remain in
    // force.
    StartRegistry();
    train.TrainPeopleNum = 1;
    EXPECT_EQ(train.GetNormalTrainTime(), 2);
    EXPECT_EQ(train.GetHighTrainTime(), 1);
    // A batch whose cost passes the 64-bit range costs the range's end.
    train.TrainPeopleNum = 100000;
    EXPECT_EQ(train.GetNormalTrainCost(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(train.GetHighTrainCost(), std::numeric_limits<int64_t>::max());
}

// The price is start + add × (taken + 1), capped at the final price. Silver starts at 10 + 5 = 15
// and reaches its cap of 30 on the fourth draw. Gold starts at 100, already above its cap of 50,
// so it costs 50 throughout.
TEST_F(StaffRecordsTest, ADrawCostsWhatTheNextDrawIsCharged) {
    ResearchData research = Research(R"({"id":1,
        "silverStartResearch":10,"silverAddResearch":5,"silverFinalResearch":30,
        "goldStartResearch":100,"goldAddResearch":0,"goldFinalResearch":50,
        "diamondStartResearch":7,"diamondAddResearch":3,"diamondFinalResearch":100})");
    const std::vector<float> silver = {15, 20, 25, 30, 30, 30};
    for (int taken = 0; taken < static_cast<int>(silver.size()); ++taken) {
        research.silverResearchNum = taken;
        research.goldResearchNum = taken;
        EXPECT_EQ(research.GetCurrentResearchCost(ResearchType::Silver), silver[static_cast<size_t>(taken)]) << taken;
        EXPECT_EQ(research.GetCurrentResearchCost(ResearchType::Gold), 50) << taken;  // no step: the start, capped
    }
    // No diamond draw has been taken yet, so the price is 7 + 3 × 1 = 10.
    EXPECT_EQ(research.GetCurrentResearchCost(ResearchType::Diamond), 10);
    // A count that would carry the sum past the 32-bit range still reads the ceiling.
    research.silverResearchNum = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(research.GetCurrentResearchCost(ResearchType::Silver), 30);
    // A value outside the enum's three kinds costs the largest float instead of reading as free.
    EXPECT_EQ(research.GetCurrentResearchCost(static_cast<ResearchType>(3)), std::numeric_limits<float>::max());
}

// Speed is the base times the active boost, policy 9 and the rebuild's speed multiplier. The limit
// is the base times policy 10 and the rebuild's limit multiplier. With everything on, speed is 10
// × (2 × 1.5) × 1.5 × 2 = 90, and the limit is 100 × 1.125 × 1.5 = 168.75, so 169. An exact half
// rounds to even, hence 112 for 112.5.
TEST_F(StaffRecordsTest, ResearchSpeedAndLimitTakeTheBoostThePoliciesAndTheRebuild) {
    UseBuffs({{.id = 1, .effect = 79, .value = 0.5f}});
    StartRegistry();
    ResearchData research = Research(R"({"id":1,"baseResearchSpeed":10,"baseResearchLimit":100})");
    store_.ad = AdData{};
    store_.ad->originalResearchAdEffect = 2;
    struct Case {
        const char* name;
        bool boost;
        // The strength buff works on the boost's effect, so without an active boost it changes
        // nothing.
        bool strengthBuff;
        int policy;  // 0 none, 1 owned, 2 owned and counting down
        float rebuildSpeed;
        float rebuildLimit;
        bool rebuildRecord;
        float speed;
        int32_t limit;
    };
    const std::vector<Case> cases = {
        {"base", false, false, 0, 1, 1, false, 10, 100},
        {"ad boost", true, false, 0, 1, 1, false, 20, 100},
        {"ad boost with its strength buff", true, true, 0, 1, 1, false, 30, 100},
        {"the strength buff alone", false, true, 0, 1, 1, false, 10, 100},
        {"policies owned: 112.5 rounds to 112", false, false, 1, 1, 1, true, 15, 112},
        {"policies still counting down count as well", false, false, 2, 1, 1, true, 15, 112},
        {"rebuild bonuses", false, false, 0, 2, 1.5f, true, 20, 150},
        {"everything", true, true, 1, 2, 1.5f, true, 90, 169},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*store_.buffs)[0].buffGetTimes = 0;
        StartRegistry();
        if (c.strengthBuff) Draw(1, 1);
        research.isAdBoostActive = c.boost;
        // Cleared first because OwnPolicy appends, and a policy left from an earlier case would
        // count again.
        store_.policies.reset();
        if (c.policy) {
            OwnPolicy(9, 0.5f, c.policy == 2);
            OwnPolicy(10, 0.125f, c.policy == 2);
        }
        // With no rebuild record the store returns null, and both multipliers then count as 1.
        store_.rebuild.reset();
        if (c.rebuildRecord) {
            store_.rebuild = RebuildData{};
            store_.rebuild->ResearchSpeedMultiplier = c.rebuildSpeed;
            store_.rebuild->ResearchLimitMultiplier = c.rebuildLimit;
        }
        EXPECT_FLOAT_EQ(research.CurrentResearchSpeed(), c.speed);
        EXPECT_EQ(research.CurrentResearchLimit(), c.limit);
    }
}

// In the description {0} is the buff of the level asked for, while {1} stays at the level 2 buff
// of 10 % whatever the level is. The cost to reach level n is cohesionUpgradeNum(n - 1), so level
// 5 costs 40 and level 1 costs nothing.
TEST_F(StaffRecordsTest, PolicyTextsLevelsAndCountdown) {
    WriteTable("tbpolicy", R"([{"id":3,"policyIntervalTime":2,"policyDescribe":"提升{0}，二级{1}",
        "policyBuff1":0.05,"policyBuff2":0.1,"policyBuff3":0.15,"policyBuff4":0.2,"policyBuff5":0.25,
        "cohesionUpgradeNum1":10,"cohesionUpgradeNum2":20,"cohesionUpgradeNum3":30,"cohesionUpgradeNum4":40}])");
    auto rows = LoadTable<PolicyConfig>("tbpolicy");
    ASSERT_EQ(rows.size(), 1u);
    PolicyData policy = recordtest::ComposePolicy(rows[0]);
    EXPECT_EQ(policy.GetCurrentLevel(), 1);
    struct Case {
        int level;
        const char* current;
        int32_t cost;  // to reach this level
    };
    const std::vector<Case> cases = {
        {1, "提升5%，二级10%", 0},  {2, "提升10%，二级10%", 10}, {3, "提升15%，二级10%", 20},
        {4, "提升20%，二级10%", 30}, {5, "提升25%，二级10%", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        policy.currentLevel = c.level;
        EXPECT_EQ(policy.GetFormattedDescription(), c.current);
        EXPECT_EQ(policy.GetUpgradeCostForLevel(c.level), c.cost);
        // Back to level 1, so that the next check shows the text follows the level passed in and
        // not the current one.
        policy.currentLevel = 1;
        EXPECT_EQ(policy.GetFormattedDescriptionForLevel(c.level), c.current);
    }
    // Levels outside 1 to 5 fall back to the text of the current level, here 10 %, and have an
    // upgrade cost of 0.
    policy.currentLevel = 2;
    EXPECT_EQ(policy.GetFormattedDescriptionForLevel(0), "提升10%，二级10%");
    EXPECT_EQ(policy.GetFormattedDescriptionForLevel(6), "提升10%，二级10%");
    EXPECT_EQ(policy.GetUpgradeCostForLevel(6), 0);

    policy.currentLevel = 4;
    EXPECT_FALSE(policy.IsMaxLevel());
    EXPECT_TRUE(policy.Upgrade());
    EXPECT_EQ(policy.currentLevel, 5);
    EXPECT_TRUE(policy.IsMaxLevel());
    // At the top level Upgrade returns false and leaves the level unchanged.
    EXPECT_FALSE(policy.Upgrade());
    EXPECT_EQ(policy.currentLevel, 5);

    // Saving a remaining time of 0 ends ownership, while a positive time sets both ownership and
    // the cooldown flag.
    policy.SaveCooldownState(0);
    EXPECT_FALSE(policy.ownState);
    EXPECT_TRUE(policy.IsTimeUp());
    policy.SaveCooldownState(30);
    EXPECT_TRUE(policy.ownState);
    EXPECT_TRUE(policy.isInCooldown);
    EXPECT_DOUBLE_EQ(policy.GetRemainingTime(), 30);
    EXPECT_FALSE(policy.IsTimeUp());
    // Clearing the cooldown, unlike saving a time of 0, keeps the policy owned.
    policy.ClearCooldownState();
    EXPECT_TRUE(policy.ownState);
    EXPECT_DOUBLE_EQ(policy.GetRemainingTime(), 0);
}

}  // namespace
