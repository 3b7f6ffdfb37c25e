// Research: points growing to the limit, the three draw tiers charged at
// their rising costs, the growth timer kept single, and the research ad
// boost across a relaunch.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "game/company/WallClockCompanyTest.h"
#include "game/company/ResearchLogic.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/TimerMgr.h"

namespace companytest {
namespace {

// Creating the ResearchLogic component is what starts research up: it resumes a growth timer or a
// boost found in the record. The fixture therefore makes it only at the first call of Research(),
// and each test chooses when that is, after setting the records, moving the clock or registering
// its listeners.
class ResearchLogicTest : public WallClockCompanyTest {
protected:
    ResearchLogic* Research() {
        if (!research_) research_ = engine::GameObject::Create("GameManager")->AddComponent<ResearchLogic>();
        return research_;
    }
    ResearchData& Record() { return *store_->ResearchData(); }
    // The component belongs to the run that ended. Dropping the pointer makes the next Research()
    // create one for the new run.
    void OnRelaunch() override { research_ = nullptr; }
    ResearchLogic* research_ = nullptr;
    EventLog events_;
};

// A draw costs start + add * (draws so far + 1), but no more than the final cost. Gold, for
// example, gives 150 and 200, then 220 because 250 is over the ceiling.
TEST_F(ResearchLogicTest, EachTiersDrawsCostMoreUpToItsCeilingAndNeverTakePointsBelowZero) {
    NewGame();
    ResearchData& r = Record();
    // Small numbers in place of the table's, so that each tier reaches its ceiling within a few
    // draws.
    r.silverStartResearch = 10, r.silverAddResearch = 5, r.silverFinalResearch = 30;
    r.goldStartResearch = 100, r.goldAddResearch = 50, r.goldFinalResearch = 220;
    r.diamondStartResearch = 0, r.diamondAddResearch = 1000, r.diamondFinalResearch = 2500;
    struct Case {
        ResearchType tier;
        std::vector<int32_t> costs;
        // The counter this tier must raise, as a pointer to member, so one loop serves all three.
        int32_t ResearchData::*count;
    };
    const Case cases[] = {
        {ResearchType::Silver, {15, 20, 25, 30, 30}, &ResearchData::silverResearchNum},
        {ResearchType::Gold, {150, 200, 220, 220}, &ResearchData::goldResearchNum},
        {ResearchType::Diamond, {1000, 2000, 2500}, &ResearchData::diamondResearchNum},
    };
    events_.Listen({E_EventType::E_ResearchData_Updated});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        for (size_t i = 0; i < c.costs.size(); ++i) {
            // Filled up before each draw, so the points left show exactly what was taken.
            r.researchPoint = 10000;
            EXPECT_EQ(Research()->GetCurrentResearchCost(c.tier), c.costs[i]);
            // The record shows the same price the draw takes.
            EXPECT_EQ(r.GetCurrentResearchCost(c.tier), static_cast<float>(c.costs[i]));
            Research()->PerformResearch(c.tier);
            EXPECT_EQ(r.researchPoint, 10000.0f - static_cast<float>(c.costs[i]));
            EXPECT_EQ(r.*c.count, static_cast<int32_t>(i + 1));
        }
    }
    // One event for each of the 5 + 4 + 3 draws.
    EXPECT_EQ(events_.Count(E_EventType::E_ResearchData_Updated), 12u);
    // A draw dearer than the points leaves 0; an unknown tier costs and counts nothing.
    r.researchPoint = 3;
    // Silver costs 30 by now and only 3 points are left: the draw still goes through and the
    // points stop at 0.
    Research()->PerformResearch(ResearchType::Silver);
    EXPECT_EQ(r.researchPoint, 0.0f);
    r.researchPoint = 40;
    const auto unknown = static_cast<ResearchType>(7);
    EXPECT_EQ(Research()->GetCurrentResearchCost(unknown), 0);
    Research()->PerformResearch(unknown);
    EXPECT_EQ(r.researchPoint, 40.0f);
    // The 12 draws of the loop and the dear silver one; the unknown tier added nothing.
    EXPECT_EQ(r.silverResearchNum + r.goldResearchNum + r.diamondResearchNum, 13);
}

TEST_F(ResearchLogicTest, PointsGrowOnceResearchIsActivatedAndStopExactlyAtTheLimit) {
    NewGame();
    ResearchData& r = Record();
    r.researchPoint = 0;
    const float speed = r.CurrentResearchSpeed();
    const float limit = static_cast<float>(r.CurrentResearchLimit());
    ASSERT_GT(speed, 0.0f);
    Research();
    Play(3);
    EXPECT_EQ(r.researchPoint, 0.0f);  // not activated yet
    EXPECT_FALSE(Research()->IsResearchSystemActivated());

    Research()->ActivateResearchSystem();
    EXPECT_EQ(SavedJson()["ResearchSave"]["isResearchSystemActivated"], true);
    // The panel shown a second time: still one timer.
    const int32_t timer = Research()->ResearchTimerId();
    Research()->ActivateResearchSystem();
    EXPECT_EQ(Research()->ResearchTimerId(), timer);
    // The speed is in points per game day, so five seconds of growth add the speed once.
    Run(5.0, 0.1f);  // one game day
    EXPECT_NEAR(r.researchPoint, speed, speed * 1e-4);

    // A tenth of a day's growth is missing, which is half a second's worth. The run of one second
    // would go past the limit if the growth were not cut off there.
    r.researchPoint = limit - speed / 10;
    events_.Listen({E_EventType::E_ResearchData_Updated});
    Run(1.0, 0.1f);
    EXPECT_EQ(r.researchPoint, limit);
    EXPECT_EQ(events_.Count(E_EventType::E_ResearchData_Updated), 1u);
    Run(3.0, 0.1f);
    EXPECT_EQ(r.researchPoint, limit);
    EXPECT_EQ(events_.Count(E_EventType::E_ResearchData_Updated), 1u);  // no growth, no event

    // A relaunch restarts the growth of an activated research by itself.
    Relaunch();
    // Emptied before the component exists, so what is measured is only the growth after start-up.
    // Nobody calls ActivateResearchSystem here: the saved flag has to be enough.
    Record().researchPoint = 0;
    Research();
    Run(5.0, 0.1f);
    EXPECT_NEAR(Record().researchPoint, speed, speed * 1e-4);
}

// Unlike a second activation, which keeps the running timer, StartResearchTimer always replaces it
// with a new one. The old one must go, or the points would grow twice as fast.
TEST_F(ResearchLogicTest, StoppingTheGrowthTimerRemovesItFromTheTimerManager) {
    NewGame();
    Research()->ActivateResearchSystem();
    const int32_t first = Research()->ResearchTimerId();
    Research()->StartResearchTimer();
    const int32_t second = Research()->ResearchTimerId();
    EXPECT_NE(first, second);
    // The timer manager gets a few updates to let go of the stopped timer before it is asked.
    Run(0.3, 0.1f);
    EXPECT_FALSE(TimerMgr::Instance()->IsTimerValid(first));
    Research()->StopResearchTimer();
    EXPECT_EQ(Research()->ResearchTimerId(), -1);
    Run(0.3, 0.1f);
    EXPECT_FALSE(TimerMgr::Instance()->IsTimerValid(second));
    const float points = Record().researchPoint;
    Run(3.0, 0.1f);
    EXPECT_EQ(Record().researchPoint, points);
}

TEST_F(ResearchLogicTest, TheAdBoostRaisesTheSpeedSurvivesARelaunchAndEnds) {
    NewGame();
    const float plain = Record().CurrentResearchSpeed();
    const float strength = store_->AdData()->researchAdEffect();
    // With a strength of 1 the boosted and the plain speed would be equal and the checks below
    // would show nothing.
    ASSERT_GT(strength, 1.0f);
    events_.Listen({E_EventType::E_ResearchAdBoost_Start, E_EventType::E_ResearchAdBoost_End});
    std::vector<double> remaining;
    // The event carries the seconds left as a double in first place; std::get throws if the type
    // differs.
    events_.ListenWith<TaggedValueList>(E_EventType::E_ResearchAdBoost_TimeUpdate, [&](const TaggedValueList& v) {
        remaining.push_back(std::get<double>(v.at(0)));
    });
    Research()->ApplyAdBoost(99.0f, 2.0f);  // two minutes; the strength is the ad record's
    EXPECT_FLOAT_EQ(Record().CurrentResearchSpeed(), plain * strength);
    EXPECT_EQ(Record().adBoostDuration, 120.0f);
    EXPECT_EQ(SavedJson()["ResearchSave"]["isAdBoostActive"], true);
    Play(10);
    ASSERT_FALSE(remaining.empty());
    EXPECT_NEAR(remaining.back(), 110, 1.5);
    EXPECT_NEAR(Research()->GetRemainingBoostTime(), 110, 1.5);

    // A new boost replaces the running one, with its own full length.
    Research()->ApplyAdBoost(1.0f, 2.0f);
    // Replacing a boost ends the old one first, so listeners see an End between the two Starts.
    // The time left is 120 seconds and not the sum of both.
    EXPECT_EQ(events_.Only({E_EventType::E_ResearchAdBoost_Start, E_EventType::E_ResearchAdBoost_End}),
              (std::vector<std::string>{"E_ResearchAdBoost_Start", "E_ResearchAdBoost_End",
                                        "E_ResearchAdBoost_Start"}));
    EXPECT_NEAR(Research()->GetRemainingBoostTime(), 120, 0.5);

    // Closed for a minute, it runs on.
    Relaunch();
    device_.AdvanceSeconds(60);
    // Registered before the component is created, so that a Start sent while resuming would be
    // caught. The list of names further down allows only the End.
    events_.Clear();
    events_.Listen({E_EventType::E_ResearchAdBoost_Start, E_EventType::E_ResearchAdBoost_End});
    Research();
    EXPECT_TRUE(Record().isAdBoostActive);
    EXPECT_FLOAT_EQ(Record().CurrentResearchSpeed(), plain * strength);
    EXPECT_NEAR(Research()->GetRemainingBoostTime(), 60, 1.5);
    // Two seconds more than the 60 left of the boost.
    Play(62);
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_ResearchAdBoost_End"}));
    EXPECT_FALSE(Record().isAdBoostActive);
    EXPECT_FLOAT_EQ(Record().CurrentResearchSpeed(), plain);
    EXPECT_EQ(Research()->GetRemainingBoostTime(), 0.0f);
    EXPECT_EQ(SavedJson()["ResearchSave"]["isAdBoostActive"], false);
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 0);
}

TEST_F(ResearchLogicTest, ABoostThatRanOutWhileClosedEndsAtStartUp) {
    NewGame();
    Research()->ApplyAdBoost(1.0f, 1.0f);
    Relaunch();
    device_.AdvanceSeconds(3600);
    // The End is sent while the component starts up, so the listener has to be in place before
    // Research() is called.
    events_.Listen({E_EventType::E_ResearchAdBoost_End});
    Research();
    EXPECT_EQ(events_.Count(E_EventType::E_ResearchAdBoost_End), 1u);
    EXPECT_FALSE(Record().isAdBoostActive);
    EXPECT_EQ(Research()->AdBoostTimerId(), -1);
    EXPECT_EQ(SavedJson()["ResearchSave"]["isAdBoostActive"], false);
}

}  // namespace
}  // namespace companytest
