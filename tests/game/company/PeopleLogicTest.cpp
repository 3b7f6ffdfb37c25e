// Staff and wages: the department wages, the wage bill, moving staff, and
// the wages paid on every game day of the real game clock, with and without
// a welfare plan.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "game/company/CompanyTest.h"
#include "game/company/HrPolicyLogic.h"
#include "game/company/PeopleLogic.h"
#include "game/company/TimeManager.h"

namespace companytest {
namespace {

// Writes staffing figures straight into the shared people record, runs the wage and staffing logic
// on them, and compares wages, head counts, gold and events with values worked out by hand. The
// first Staff() call attaches the logic, which already fills in the totals, so most tests prepare
// the record before it. Later direct edits show in the totals after a recalculation such as
// UpdatePeopleData. Where time matters, the tests run the game clock, which charges the bill to
// the gold.
class PeopleLogicTest : public CompanyTest {
protected:
    // Attaches the component on first use and returns the same one afterwards, so the moment of
    // the first call decides which record values the initial totals are computed from.
    PeopleLogic* Staff() {
        if (!staff_) staff_ = engine::GameObject::Create("People_Middle")->AddComponent<PeopleLogic>();
        return staff_;
    }
    PeopleData& People() { return *store_->PeopleData(); }
    PeopleLogic* staff_ = nullptr;
    EventLog events_;
};

TEST_F(PeopleLogicTest, ADepartmentsWageGrowsByItsFactorPerEmployeeAndWithARunningWelfarePlan) {
    NewGame();
    PeopleData& p = People();
    p.Sell_PeopleCost = 20;
    struct Case {
        int32_t staff;
        double factor;
        float welfare;
        bool plan;
        double wage;
    };
    // The wage is factor^(staff - 1) × unit cost × staff, times (1 + welfare) while a plan runs.
    // Three staff at 1.1 and 20 cost 1.21 × 20 × 3 = 72.6, and 87.12 with a welfare value of 0.2.
    // The sum 1.0f + 0.2f is formed in single precision before widening, because its rounding
    // differs from that of 1.2 as a double. A negative head count earns 0.
    const Case cases[] = {
        {0, 1.1, 0, false, 0},
        {1, 1.1, 0, false, 20},               // the first employee costs the unit cost
        {3, 1.0, 0, false, 60},               // a factor of 1 is linear
        {3, 1.1, 0, false, 1.1 * 1.1 * 20 * 3},
        {3, 1.1, 0.2f, false, 1.1 * 1.1 * 20 * 3},  // no plan: the welfare value does nothing
        {3, 1.1, 0.2f, true, 1.1 * 1.1 * 20 * 3 * static_cast<double>(1.0f + 0.2f)},
        {-2, 1.1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.staff) + " staff, plan " + (c.plan ? "on" : "off"));
        p.Sell_People = c.staff;
        p.Sell_WageFactor = c.factor;
        p.CurrentWelfareValue = c.welfare;
        p.IsWelfarePlanActive = c.plan;
        EXPECT_DOUBLE_EQ(Staff()->CalculateSellWage(), c.wage);
    }
}

TEST_F(PeopleLogicTest, TheWageBillCountsIdleEmployeesFlatAndUntrainedPlacesNotAtAll) {
    NewGame();
    PeopleData& p = People();
    // Only untrained places.
    p.Train_People = p.Total_PeopleLimit;
    Staff();
    EXPECT_EQ(p.Total_People, 0);
    EXPECT_EQ(p.Total_PeopleCost, 0.0);
    // Five trained, all idle.
    p.Train_People = p.Total_PeopleLimit - 5;
    // The record was edited behind the logic's back, so the totals have to be recalculated before
    // they are read.
    Staff()->UpdatePeopleData();
    EXPECT_EQ(p.Free_People, 5);
    EXPECT_DOUBLE_EQ(p.Total_PeopleCost, p.Free_PeopleCost * 5);
    // Two of them at work in production department 6 and one in design.
    p.Product_6_People = 2;
    p.Design_People = 1;
    Staff()->UpdatePeopleData();
    EXPECT_EQ(p.Work_People, 3);
    EXPECT_EQ(p.Free_People, 2);
    // Two people in production bring the factor in once (factor^1 × cost × 2), while a single
    // designer costs just the unit cost. The two idle ones are charged flat, without a factor.
    EXPECT_DOUBLE_EQ(p.Total_PeopleCost, p.Product_WageFactor * p.Product_PeopleCost * 2 + p.Design_PeopleCost +
                                             p.Free_PeopleCost * 2);
}

TEST_F(PeopleLogicTest, MovingStaffKeepsCountsWithinTheirLimitsAndRaisesWhatThePageExpects) {
    NewGame();
    PeopleData& p = People();
    p.Train_People = p.Total_PeopleLimit - 2;  // two employees
    p.Sell_PeopleLimit = 1;
    Staff();
    events_.Listen({E_EventType::E_PeopleData_Updated});
    struct Case {
        const char* name;
        bool add;
        const char* kind;
        int32_t index;
        int32_t sell, product2, free;
        size_t events;  // E_PeopleData_Updated raised by the call
    };
    // The rows run in order on one record, so each starts from the counts the row before left: two
    // idle employees at first, then one in sales, then one in production 2 and none idle. Moving a
    // row changes what the later ones should expect. Only an addition with nobody idle raises no
    // event; a full, empty or unknown department still raises one.
    const Case cases[] = {
        {"one into sales", true, "Sell", 0, 1, 0, 1, 1},
        {"sales at its limit: nothing, but raised", true, "Sell", 0, 1, 0, 1, 1},
        {"one into production 2", true, "Product", 2, 1, 1, 0, 1},
        {"no idle employee: nothing, not raised", true, "Product", 3, 1, 1, 0, 0},
        {"department 7 never reaches the record", false, "Product", 7, 1, 1, 0, 1},
        {"department 0 either", false, "Product", 0, 1, 1, 0, 1},
        {"an unknown kind", false, "Cleaning", 1, 1, 1, 0, 1},
        {"one out of production 2", false, "Product", 2, 1, 0, 1, 1},
        {"an empty department: nothing, but raised", false, "Product", 2, 1, 0, 1, 1},
        {"department 7 with an idle employee", true, "Product", 7, 1, 0, 1, 1},
        {"department -1", true, "Product", -1, 1, 0, 1, 1},
        {"one out of sales", false, "Sell", 0, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events_.Clear();
        if (c.add)
            Staff()->AddPeople(c.kind, c.index);
        else
            Staff()->ReducePeople(c.kind, c.index);
        EXPECT_EQ(p.Sell_People, c.sell);
        EXPECT_EQ(p.Product_2_People, c.product2);
        EXPECT_EQ(p.Free_People, c.free);
        EXPECT_EQ(events_.Count(E_EventType::E_PeopleData_Updated), c.events);
    }
    // Departments outside 1 to 6 earn 0 instead of reading some other department's figures.
    for (int32_t d : {0, 7, -3, 1000}) EXPECT_EQ(Staff()->CalculateProductWage(d), 0.0);
    // Staff moves are left to the autosave.
    EXPECT_FALSE(SaveExists());
}

TEST_F(PeopleLogicTest, WagesArePaidOnEveryGameDayAndAWelfarePlanRaisesThemWhileItRuns) {
    NewGame();
    PeopleData& p = People();
    // Four employees: two in production 1, one in sales and one left idle, so the bill mixes
    // departments that welfare raises with one idle wage that it leaves alone.
    p.Train_People = p.Total_PeopleLimit - 4;
    p.Product_1_People = 2;
    p.Sell_People = 1;
    p.WelfareIntervalTime = 3;  // a plan of 15 seconds
    store_->BaseResource()->goldNum = 1e6;
    Staff();
    // Read right after attaching, as the rate to which the bill has to return once the plan is
    // over.
    const double plain = p.Total_PeopleCost;
    ASSERT_GT(plain, 0.0);
    TimeManager::Instance();

    // Days fire at game seconds 1, 5, 10: three payments.
    Run(10.5, 0.25f);
    EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum, 1e6 - 3 * plain);
    EXPECT_DOUBLE_EQ(SavedJson()["BaseResourceSave"]["goldNum"].get<double>(), 1e6 - 3 * plain);

    // A welfare plan of 0.5: every department's wage (not the idle ones') × 1.5.
    auto* hr = engine::GameObject::Create("PeopleMgrPage")->AddComponent<HrPolicyLogic>();
    hr->SetWelfareValue(0.5f);
    hr->StartWelfarePlan();
    const double welfare = p.Total_PeopleCost;
    EXPECT_DOUBLE_EQ(welfare, (Staff()->CalculateProductWage(1) + Staff()->CalculateSellWage()) +
                                  p.Free_PeopleCost * p.Free_People);
    // With one person in sales the wage factor has no effect (factor^0 = 1), which leaves the unit
    // cost × (1 + 0.5).
    EXPECT_DOUBLE_EQ(Staff()->CalculateSellWage(), p.Sell_PeopleCost * 1.5);
    double gold = store_->BaseResource()->goldNum;
    Run(5.0, 0.25f);  // the day at 15
    EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum, gold - welfare);
    // The plan ends at 25.5; the day at 30 is paid at the plain rate.
    Run(12.0, 0.25f);
    // The clock now stands at 27.5 s, so the plan started at 10.5 s has run its 15 s. The days at
    // 20 and 25 were paid on the way, which is why the gold is read afresh before the next payment
    // is measured.
    ASSERT_FALSE(p.IsWelfarePlanActive);
    EXPECT_DOUBLE_EQ(p.Total_PeopleCost, plain);
    gold = store_->BaseResource()->goldNum;
    Run(5.0, 0.25f);
    EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum, gold - plain);
}

TEST_F(PeopleLogicTest, ABillLargerThanTheGoldIsPaidInFullAndTheClockLiftsTheGoldToItsFloor) {
    NewGame();
    PeopleData& p = People();
    // With no untrained places everyone up to the limit is an employee. The sales wage alone takes
    // 1000 gold down to -4000, before the idle wages are counted.
    p.Train_People = 0;
    p.Sell_People = 1;
    p.Sell_PeopleCost = 5000;
    store_->BaseResource()->goldNum = 1000;
    Staff();
    events_.Listen({E_EventType::E_BaseResource_Updated});
    Staff()->DeductDailyWages();
    EXPECT_LT(store_->BaseResource()->goldNum, 0.0);
    EXPECT_EQ(events_.Count(E_EventType::E_BaseResource_Updated), 1u);
    // The payment itself leaves the gold negative; the floor is applied once the clock runs. Half
    // a second ends before the first day at second 1, so no further wages blur the result.
    TimeManager::Instance();
    Run(0.5, 0.25f);
    EXPECT_EQ(store_->BaseResource()->goldNum, TimeManager::MIN_GOLD_AMOUNT);
}

TEST_F(PeopleLogicTest, RunawayWageFactorsNeverMakeTheBillOrTheGoldNaN) {
    NewGame();
    PeopleData& p = People();
    p.Train_People = 0;
    p.Product_3_People = 3;
    // Three staff square the factor, which overflows to infinity, and infinity times a unit cost
    // of 0 would be NaN. Sales gives a plain infinity through its own factor, so both kinds of
    // runaway value enter one bill.
    p.Product_WageFactor = 1e300;  // 1e600: infinite
    p.Product_PeopleCost = 0;      // ∞ × 0
    p.Sell_People = 2;
    p.Sell_WageFactor = std::numeric_limits<double>::infinity();
    p.Sell_PeopleCost = 10;
    Staff();
    EXPECT_TRUE(std::isfinite(p.Total_PeopleCost));
    EXPECT_FALSE(std::isnan(Staff()->CalculateProductWage(3)));
    // Infinite gold less an infinite bill would be NaN, so this holds only while the bill stays
    // finite. The gold itself may remain infinite here.
    store_->BaseResource()->goldNum = std::numeric_limits<double>::infinity();
    Staff()->DeductDailyWages();
    EXPECT_FALSE(std::isnan(store_->BaseResource()->goldNum));
    store_->BaseResource()->goldNum = 500;
    Staff()->DeductDailyWages();
    EXPECT_FALSE(std::isnan(store_->BaseResource()->goldNum));
}

}  // namespace
}  // namespace companytest
