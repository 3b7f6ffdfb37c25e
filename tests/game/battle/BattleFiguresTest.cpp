// Battle figures from the company's economy, on the shipped tables of a
// fresh game: line prices (designs before sell lines), health, power and the
// result grades.
#include <gtest/gtest.h>

#include "game/battle/BattleDataHelper.h"
#include "game/battle/BattleTest.h"

namespace battletest {
namespace {

// Reads figures through the shared helper instance while the tests edit the tables in store
// directly, so a changed row must show up in the next call.
class BattleFiguresTest : public BattleTest {
protected:
    BattleDataHelper* helper() { return BattleDataHelper::Instance(); }
    // Relies on the rows lying in id order from 1, so id 1 is element 0. The id must be at least 1
    // and no greater than the number of rows. The result is a reference, so writing to it changes
    // the table itself.
    FashionDesignData& Design(int32_t id) { return (*store->FashionDesigns())[static_cast<size_t>(id - 1)]; }
};

TEST_F(BattleFiguresTest, ShippedLinesOfAFreshGame) {
    struct Case {
        int32_t index;
        int32_t cloth;
        float price;
        double capacity, stock, power, health;
    };
    // Level 0: capacity is the row's start, the price the sell line's, the stock its limit.
    const Case cases[] = {
        {0, 1, 5.0f, 2.0, 400.0, 10.0, 2000.0},
        {1, 2, 15.0f, 3.2, 880.0, 48.0, 13200.0},
        {2, 3, 45.0f, 5.12, 1940.0, 230.4, 87300.0},
    };
    for (const Case& c : cases) {
        // The lines stay set from one pass to the next, and the count of 3 after the loop depends
        // on that.
        SetLine(c.index, 0);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(helper()->GetClothTypeByIndex(c.index), c.cloth);
        EXPECT_FLOAT_EQ(helper()->GetProductPrice(c.index), c.price);
        EXPECT_NEAR(helper()->GetProductCapacity(c.index), c.capacity, 1e-5);
        EXPECT_DOUBLE_EQ(helper()->GetProductStock(c.index), c.stock);
        EXPECT_NEAR(helper()->CalculateCombatPower(c.index), c.power, 1e-4);
        EXPECT_NEAR(helper()->CalculateHealthPoints(c.index), c.health, 1e-6);
    }
    // The three lines set up above, and nothing else.
    EXPECT_EQ(helper()->GetUnlockedProductCount(), 3);
    // Out of range: every lookup falls back.
    for (int32_t bad : {-1, 12, 99}) {
        // A missing garment or style is marked by -1, while the figures fall back to 0 and so add
        // nothing to a total.
        EXPECT_EQ(helper()->GetClothTypeByIndex(bad), -1);
        EXPECT_EQ(helper()->GetProductPrice(bad), 0.0f);
        EXPECT_EQ(helper()->GetProductCapacity(bad), 0.0);
        EXPECT_EQ(helper()->GetProductStock(bad), 0.0);
        EXPECT_EQ(helper()->GetProductName(bad), "");
        EXPECT_EQ(std::get<0>(helper()->GetLatestFashionStyle(bad)), -1);
    }
}

TEST_F(BattleFiguresTest, DesignWithTheHighestIdSetsPriceAndStyle) {
    EXPECT_FALSE(helper()->HasUnlockedFashionDesign(0));
    // Design 2 has the higher id but, here, the lower index: the id decides.
    Design(1).unlockState = true;
    Design(2).unlockState = true;
    Design(1).DesignIndex = 4;
    Design(2).DesignIndex = 1;
    EXPECT_FLOAT_EQ(helper()->GetProductPrice(0), 11.0f);
    const auto [cloth, name, index] = helper()->GetLatestFashionStyle(0);
    EXPECT_EQ(cloth, 1);
    EXPECT_EQ(name, Design(2).clothName);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(helper()->HasUnlockedFashionDesign(0));
    // The list holds the DesignIndex values, 4 and 1, not the ids 1 and 2.
    EXPECT_EQ(helper()->GetUnlockedFashionIds(0), (std::vector<int32_t>{4, 1}));
    // Other garments keep their sell-line price.
    EXPECT_FLOAT_EQ(helper()->GetProductPrice(1), 15.0f);
}

TEST_F(BattleFiguresTest, LineWithNeitherDesignNorSellLineAddsNothing) {
    for (SellLineData& line : *store->SellLineData())
        if (line.id == 2) line.id = 99;
    SetLine(1, 10);
    EXPECT_EQ(helper()->GetProductPrice(1), 0.0f);
    EXPECT_EQ(helper()->CalculateCombatPower(1), 0.0);
    // The line is in the line-up but worth 0, so the total is 0. This differs from an empty
    // line-up, which has a base health of 100.
    EXPECT_EQ(helper()->CalculateTotalHealthPoints({1}), 0.0);
    EXPECT_EQ(helper()->CalculatePlayerTotalPower(std::vector<int32_t>{1}, store->PlayerBattleData()), 0.0);
}

TEST_F(BattleFiguresTest, LineUpTotalsSkipEmptySlots) {
    SetLine(0, 0);
    SetLine(2, 0);
    const PlayerBattleData* battle = store->PlayerBattleData();
    // An empty list gives the base health of 100, but a list made up only of empty slots (-1) is
    // summed and gives 0.
    EXPECT_EQ(helper()->CalculateTotalHealthPoints(std::vector<int32_t>{}), 100.0);
    EXPECT_EQ(helper()->CalculateTotalHealthPoints({-1, -1}), 0.0);
    EXPECT_DOUBLE_EQ(helper()->CalculateTotalHealthPoints({0, -1, 2}), 2000.0 + 87300.0);
    EXPECT_NEAR(helper()->CalculateTotalCombatPower({0, -1, 2}), 10.0 + 230.4, 1e-4);
    EXPECT_EQ(helper()->CalculateTotalCombatPower({}), 0.0);
    // (A × attack speed + B / 20): speed 1 in the shipped battle row.
    EXPECT_NEAR(helper()->CalculatePlayerTotalPower(std::vector<int32_t>{0, -1, 2}, battle),
                240.4 + 89300.0 / 20.0, 1e-4);
    // The base health of 100 does not count towards power, or an empty line-up would have 100 / 20
    // = 5.
    EXPECT_EQ(helper()->CalculatePlayerTotalPower(std::vector<int32_t>{}, battle), 0.0);
    EXPECT_EQ(helper()->CalculatePlayerTotalPower(std::vector<int32_t>{0}, nullptr), 0.0);
    // The health factor counts for health, not for power.
    store->PlayerBattleData()->HpRateBonus = 2.0f;
    EXPECT_DOUBLE_EQ(helper()->CalculateTotalHealthPoints(std::vector<int32_t>{0}), 4000.0);
    // Uses the health without the factor: 2000 / 20 = 100, not 4000 / 20 = 200.
    EXPECT_NEAR(helper()->CalculatePlayerTotalPower(std::vector<int32_t>{0}, battle), 10.0 + 100.0, 1e-4);
    store->PlayerBattleData()->HpRateBonus = 0.0f;  // not above 0: counts as 1
    EXPECT_DOUBLE_EQ(helper()->CalculateTotalHealthPoints(std::vector<int32_t>{0}), 2000.0);
}

TEST_F(BattleFiguresTest, RebuildFactorRaisesThePlayersPower) {
    // Row 0 is filled by hand with round numbers: price 4 × capacity 10 gives a base power of 40,
    // and 4 × stock 100 gives 400 health.
    ProductData& line = (*store->ProductData())[0];
    line.unLockState = true;
    line.capacity = 10.0;
    line.originalStockNumLimit = 100.0f;
    (*store->SellLineData())[0].initialFashionPrice = 4.0f;
    store->RebuildData()->BattlePowerMultiplier = 1.5f;
    // The rebuild factor is included here, 40 × 1.5 = 60, while GetProductPower below gives the
    // bare 40.
    EXPECT_DOUBLE_EQ(helper()->CalculateCombatPower(0), 60.0);
    EXPECT_DOUBLE_EQ(helper()->GetProductPower(0), 40.0);
    // The factor applies once to the whole sum, health part included: (40 + 400 / 20) × 1.5 = 90.
    EXPECT_DOUBLE_EQ(helper()->CalculatePlayerTotalPower(std::vector<int32_t>{0}, store->PlayerBattleData()), 90.0);
}

TEST_F(BattleFiguresTest, RivalFigures) {
    // Shipped rival 1-1: one slot of 4570 × 5, capacity 161, speed 0.9.
    const EnemyData& first = Rival(1);
    EXPECT_DOUBLE_EQ(helper()->CalculateEnemyTotalHealth(&first), 22850.0);
    // 161 × 5 × 0.9 = 724.5 from attack and 22850 / 20 = 1142.5 from health, 1867 together.
    EXPECT_NEAR(helper()->CalculateEnemyTotalPower(&first), 161.0 * 5.0 * 0.9 + 22850.0 / 20.0, 1e-3);

    // The first slot has stock 10, price 2 and capacity 3, with an attack speed of 2. The second
    // slot, filled below, adds 1 × 4 to both health and attack.
    EnemyData rival = PlainRival(10, 2, 3, 2.0f);
    rival.EnemyTypeNum = 5;  // slots beyond the third count nothing
    rival.EnemyStockNum_2 = 1;
    rival.EnemyPriceNum_2 = 4;
    rival.EnemyCapityNum_2 = 1;
    // 10 × 2 + 1 × 4 = 24. The power on the next line is (6 + 4) × 2 + 1.2 = 21.2, so speed
    // multiplies the attack but not the health part.
    EXPECT_DOUBLE_EQ(helper()->CalculateEnemyTotalHealth(&rival), 24.0);
    EXPECT_DOUBLE_EQ(helper()->CalculateEnemyTotalPower(&rival), (6.0 + 4.0) * 2.0 + 24.0 / 20.0);
    rival.EnemyTypeNum = 0;
    // With no slots, or with no rival at all, the result matches the player's empty line-up:
    // health 100 and power 0.
    EXPECT_EQ(helper()->CalculateEnemyTotalHealth(&rival), 100.0);
    EXPECT_EQ(helper()->CalculateEnemyTotalPower(&rival), 0.0);
    EXPECT_EQ(helper()->CalculateEnemyTotalHealth(nullptr), 100.0);
    EXPECT_EQ(helper()->CalculateEnemyTotalPower(nullptr), 0.0);
}

// Needs no fixture, since the functions under test are static and take all their input as
// arguments.
TEST(BattleGradesTest, PercentagesAndGrades) {
    struct Percent {
        double current, max, expected;
    };
    // A maximum of 0 gives 0 instead of a division by zero, and results are held within 0 to 100:
    // 150 of 100 gives 100 and -5 gives 0.
    for (const Percent& p : {Percent{30, 0, 0}, Percent{150, 100, 100}, Percent{-5, 100, 0}, Percent{25, 50, 50}})
        EXPECT_DOUBLE_EQ(BattleDataHelper::CalculateHealthPercentage(p.current, p.max), p.expected);
    struct Grade {
        double percent;
        int32_t win, fail;
    };
    // Strict above 50, inclusive at 20.
    for (const Grade& g : {Grade{80, 1, 3}, Grade{50.01, 1, 3}, Grade{50, 2, 2}, Grade{20, 2, 2}, Grade{19.99, 3, 1},
                           Grade{0, 3, 1}}) {
        EXPECT_EQ(BattleDataHelper::GetWinEvaluationLevel(g.percent), g.win) << g.percent;
        EXPECT_EQ(BattleDataHelper::GetFailEvaluationLevel(g.percent), g.fail) << g.percent;
    }
    // The position in each array is the level. Levels 0 and 4 lie outside the grades 1 to 3 and
    // get the plain word for a win or a loss.
    const char* win[] = {"胜利", "轻松拿捏", "稳操胜券", "险胜一筹", "胜利"};
    const char* fail[] = {"失败", "功败垂成", "再接再厉", "一败涂地", "失败"};
    for (int32_t level = 0; level <= 4; ++level) {
        EXPECT_EQ(BattleDataHelper::GetWinEvaluationText(level), win[level]);
        EXPECT_EQ(BattleDataHelper::GetFailEvaluationText(level), fail[level]);
    }
}

}  // namespace
}  // namespace battletest
