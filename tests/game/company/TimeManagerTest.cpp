// The game clock: game time from scaled frame time, the daily event, the
// gold floor, the autosave, cohesion and the welfare countdown.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/company/Accumulator.h"
#include "game/company/CompanyTest.h"
#include "engine/storage/BackgroundWriter.h"
#include "game/company/TimeManager.h"
#include "game/data/save/GameSaveData.h"
#include "game/framework/EventCenter.h"
#include "game/framework/JsonMgr.h"

namespace companytest {
namespace {

// Drives the game clock with frames of chosen length and compares its time, the save records, the
// written file and the events heard. Frame time adds up to whole game seconds, five of which make
// a day, and the daily event, gold floor, cohesion and autosave all hang on those frames. The
// clock takes its starting state from the save, so tests that need a certain start fill the
// records first and call TimeManager::Instance() afterwards.
class TimeManagerTest : public CompanyTest {
protected:
    // Game seconds at which the daily event was heard.
    std::vector<int32_t> dailyAt_;
    // An entry is the time read inside the handler, so the lists also show that the clock moves on
    // before the event is raised. OnDailyUpdate is static; the table test subscribes anew after
    // each Restart() and still expects one entry per event.
    void CountDays() {
        TimeManager::OnDailyUpdate.Add(engine::Callback<>::FromFunction(
            [this] { dailyAt_.push_back(TimeManager::Instance()->GetLocalGameTime()); }));
    }
    EventLog events_;
};

// 0.6 + 0.6 = 1.2 gives one second and keeps 0.2, which the 0.8 then completes to the second one.
// The frame of 3.5 gives three more, so the clock shows 5 and keeps 0.5.
TEST_F(TimeManagerTest, GameTimeCountsWholeSecondsOfScaledFrameTimeAndKeepsTheFraction) {
    NewGame();
    TimeManager* clock = TimeManager::Instance();
    Frames(1, 0.6f);
    EXPECT_EQ(clock->GetLocalGameTime(), 0);
    Frames(1, 0.6f);
    EXPECT_EQ(clock->GetLocalGameTime(), 1);
    Frames(1, 0.8f);  // 0.2 kept + 0.8
    EXPECT_EQ(clock->GetLocalGameTime(), 2);
    Frames(1, 3.5f);  // several seconds in one frame
    EXPECT_EQ(clock->GetLocalGameTime(), 5);
}

TEST_F(TimeManagerTest, TheDailyEventFiresOnTheFirstCheckOfEveryLaunchAndThenAtEachDayBoundary) {
    struct Case {
        int32_t savedTime;
        std::vector<int32_t> expected;  // game seconds of the events in the first 16 s
    };
    // A day is 5 game seconds. From 0 the first whole second brings the launch event at 1, then
    // days begin at 5, 10 and 15. From 1003 the launch event comes at 1004, still in day 200, and
    // day 201 begins at 1005.
    const Case cases[] = {
        {0, {1, 5, 10, 15}},
        {1003, {1004, 1005, 1010, 1015}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedTime);
        Restart();
        dailyAt_.clear();
        // The saved time has to be in place before the clock is created, because it counts on from
        // there.
        NewGame()->BaseResource()->timeNum = c.savedTime;
        CountDays();
        TimeManager::Instance();
        // Frames of 0.25 s are exact in binary and shorter than a second, so no boundary is jumped
        // over. The two runs make 16 s, one more than the last expected event needs.
        Run(12.0 + 0.5, 0.25f);
        Run(3.5, 0.25f);
        EXPECT_EQ(dailyAt_, c.expected);
    }
}

TEST_F(TimeManagerTest, ManyDaysInOneFrameRaiseOneDailyEvent) {
    NewGame();
    CountDays();
    TimeManager::Instance();
    Frames(1, 1.0f);
    // 24 / 5 is day 4, so four boundaries fall into this frame and still give a single event. A
    // daily handler can't count on one call for each day that passed.
    Frames(1, 23.0f);  // day 0 → day 4
    EXPECT_EQ(dailyAt_, (std::vector<int32_t>{1, 24}));
}

TEST_F(TimeManagerTest, TheCalendarSplitsTheDayIndexIntoYearsAndDays) {
    struct Case {
        int32_t time, dayIndex, years, days;
    };
    // The day index is the time divided by 5, rounded down, and a year has 365 days: 1830 / 5 =
    // 366, which is year 1, day 1. Years and days both count from 0.
    const Case cases[] = {{0, 0, 0, 0}, {4, 0, 0, 0}, {5, 1, 0, 1}, {1003, 200, 0, 200},
                          {1825, 365, 1, 0}, {1830, 366, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Restart();
        NewGame()->BaseResource()->timeNum = c.time;
        TimeManager* clock = TimeManager::Instance();
        EXPECT_EQ(clock->GetCurrentGameDays(), c.dayIndex);
        EXPECT_EQ(clock->GetFormattedTimeComponents(), std::make_pair(c.years, c.days));
    }
}

TEST_F(TimeManagerTest, GoldBelowTheFloorIsLiftedSavedAndAnnouncedWhenTheClockStarts) {
    NewGame()->BaseResource()->goldNum = 150;
    // Listening must begin before the clock is created, as the lift and its event happen during
    // creation, with no frame run.
    events_.Listen({E_EventType::E_BaseResource_Updated});
    TimeManager::Instance();
    EXPECT_EQ(store_->BaseResource()->goldNum, 200.0);
    EXPECT_EQ(SavedJson()["BaseResourceSave"]["goldNum"], 200.0);
    EXPECT_EQ(events_.Count(E_EventType::E_BaseResource_Updated), 1u);
}

TEST_F(TimeManagerTest, AWagePaymentBelowTheFloorIsLiftedInTheSameFrame) {
    NewGame()->BaseResource()->goldNum = 1000;
    TimeManager::Instance();
    // No payment can leave -1, so an announcement that never came cannot pass for a correct one.
    double goldAfterWages = -1;
    // Plays the part of a wage payment that leaves 50. The floor has to be applied after the daily
    // handlers: applied before them it would see 1000, and the 50 would last beyond this frame.
    TimeManager::OnDailyUpdate.Add(engine::Callback<>::FromFunction([this] { store_->BaseResource()->goldNum = 50; }));
    EventCenter::Instance()->AddEventListener(
        E_EventType::E_BaseResource_Updated,
        engine::Callback<>::FromFunction([&] { goldAfterWages = store_->BaseResource()->goldNum; }));
    Frames(1, 1.0f);
    EXPECT_EQ(goldAfterWages, 200.0);
    EXPECT_EQ(store_->BaseResource()->goldNum, 200.0);
}

// The second frame brings the count to 3 s, over the 2 s needed, and it goes back to 0 and not to
// 1. With the excess kept, the third frame would reach 2.5 s and write a timeNum of 4, but the
// file still holds 3. The fourth frame reaches 3 s again and writes 6.
TEST_F(TimeManagerTest, TheAutosaveWritesTheClockEveryTwoSecondsAndDropsTheExcess) {
    NewGame();
    TimeManager::Instance();
    Frames(1, 1.5f);
    EXPECT_FALSE(SaveExists());
    Frames(1, 1.5f);  // 3 s: saved, the excess second dropped
    EXPECT_EQ(SavedJson()["BaseResourceSave"]["timeNum"], 3);
    Frames(1, 1.5f);  // 1.5 s since the save
    EXPECT_EQ(SavedJson()["BaseResourceSave"]["timeNum"], 3);
    Frames(1, 1.5f);
    EXPECT_EQ(SavedJson()["BaseResourceSave"]["timeNum"], 6);
}

TEST_F(TimeManagerTest, CohesionGrowsDailyUpToItsLimitAndIsSavedAndAnnounced) {
    struct Case {
        float cohesion, base;
        int32_t limit;
        float expected;
        bool announced;
    };
    // 98.5 + 3 would be 101.5 and is cut to the limit of 100, while 10 + 3 stays below it. With a
    // speed of 0 even the event must be left out.
    const Case cases[] = {
        {98.5f, 3.0f, 100, 100.0f, true},
        {10.0f, 3.0f, 100, 13.0f, true},
        {10.0f, 0.0f, 100, 10.0f, false},  // no speed: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cohesion + c.base);
        Restart();
        // The log belongs to the fixture and outlives Restart(), so the counts of the row before
        // have to go.
        events_.Clear();
        PeopleData& people = *NewGame()->PeopleData();
        people.CohesionNum = c.cohesion;
        people.BaseCohesionSpeed = c.base;
        people.CohesionNumLimit = c.limit;
        // The 7 just marks the first slot of the payload, whose order is welfare value, speed,
        // cohesion, limit.
        people.CurrentWelfareValue = 7;
        std::array<float, 4> heard{};
        events_.ListenWith<std::array<float, 4>>(E_EventType::E_Welfare_Updated,
                                                 [&](const std::array<float, 4>& v) { heard = v; });
        TimeManager::Instance();
        // One second is enough for the first daily event and too short for the 2 s autosave, so
        // the value found in the file was written by the cohesion step.
        Frames(1, 1.0f);
        EXPECT_EQ(people.CohesionNum, c.expected);
        EXPECT_EQ(events_.Count(E_EventType::E_Welfare_Updated), c.announced ? 1u : 0u);
        if (c.announced) {
            EXPECT_EQ(heard, (std::array<float, 4>{7.0f, c.base, c.expected, static_cast<float>(c.limit)}));
            EXPECT_EQ(SavedJson()["PeopleSave"]["CohesionNum"], c.expected);
        }
    }
}

// A game day serialises the whole save once: when a later handler of the day
// (the wage payment) saves anyway, the clock's cohesion step rides on that
// save; when none does, the cohesion step still saves.
TEST_F(TimeManagerTest, AGameDayWritesTheWholeSaveOnceWithTheDaysCohesion) {
    for (const bool laterHandlerSaves : {true, false}) {
        SCOPED_TRACE(laterHandlerSaves ? "a later handler saves" : "no other handler saves");
        Restart();
        PeopleData& people = *NewGame()->PeopleData();
        people.CohesionNum = 10.0f;
        people.BaseCohesionSpeed = 3.0f;
        people.CohesionNumLimit = 100;
        // The clock is created before the extra handler is added, so its cohesion step comes first
        // and the handler's save must already hold 10 + 3 = 13.
        TimeManager::Instance();
        if (laterHandlerSaves)
            TimeManager::OnDailyUpdate.Add(engine::Callback<>::FromFunction([this] { store_->SafeSaveAllData(); }));
        const auto path = JsonMgr::DataFilePath(GameSaveData::kFileName);
        // The write number is taken after the set-up, so the difference covers the frame below
        // alone. That frame of 1 s stays under the autosave interval, which would otherwise add a
        // write of its own.
        const uint64_t before = engine::BackgroundWriter::NextNumberFor(path);
        Frames(1, 1.0f);
        EXPECT_EQ(people.CohesionNum, 13.0f);
        EXPECT_EQ(engine::BackgroundWriter::NextNumberFor(path) - before, 1u) << "one whole save for the day";
        EXPECT_EQ(SavedJson()["PeopleSave"]["CohesionNum"], 13.0f);
    }
}

TEST_F(TimeManagerTest, AWelfarePlanCountsDownSavesAtEachTenSecondMarkAndCompletes) {
    NewGame();
    TimeManager* clock = TimeManager::Instance();
    std::vector<std::array<float, 2>> plan;
    std::vector<double> savedRemaining;  // the file's value at each staff announcement
    events_.ListenWith<std::array<float, 2>>(E_EventType::E_WelfarePlan_Updated,
                                             [&](const std::array<float, 2>& v) { plan.push_back(v); });
    // Reading the file inside the handler shows that the save is done before the staff event goes
    // out.
    EventCenter::Instance()->AddEventListener(
        E_EventType::E_PeopleData_Updated, engine::Callback<>::FromFunction([&] {
            savedRemaining.push_back(SavedJson()["PeopleSave"]["WelfareRemainingTime"].get<double>());
        }));

    // Starting saves the plan and announces it once as {1, seconds left}. It raises no staff
    // event, which is why four saved values are expected later and not five.
    clock->StartWelfarePlan(25.0f);
    EXPECT_TRUE(store_->PeopleData()->IsWelfarePlanActive);
    EXPECT_EQ(SavedJson()["PeopleSave"]["WelfareRemainingTime"], 25.0);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0], (std::array<float, 2>{1.0f, 25.0f}));

    // 25 s at 0.25 s a frame make 100 counting frames. The 4 frames left over must announce
    // nothing more.
    Run(26.0, 0.25f);
    // One announcement a frame while counting (100 frames), then the completion.
    ASSERT_EQ(plan.size(), 1u + 100u + 1u);
    // Entry 0 is the start, so entry 50 follows 50 frames: 25 - 50 × 0.25 = 12.5.
    EXPECT_EQ(plan[50], (std::array<float, 2>{1.0f, 12.5f}));
    EXPECT_EQ(plan.back(), (std::array<float, 2>{0.0f, 0.0f}));
    // Saved on entering 20, 10 and 0, and once more at completion.
    ASSERT_EQ(savedRemaining.size(), 4u);
    // A mark is reached by the whole seconds left, so 21.0 is too early and 20.75 is the first to
    // qualify. The autosave just before it, at 4 s, wrote 21.0, so 20.75 has to come from the
    // mark's own save.
    EXPECT_EQ(savedRemaining[0], 20.75);  // frames of 0.25: the first value below 21
    EXPECT_EQ(savedRemaining[1], 10.75);
    EXPECT_EQ(savedRemaining[2], 0.75);
    EXPECT_EQ(savedRemaining[3], 0.0);
    EXPECT_FALSE(clock->IsWelfarePlanActive());
    EXPECT_FALSE(store_->PeopleData()->IsWelfarePlanActive);
    EXPECT_FALSE(SavedJson()["PeopleSave"]["IsWelfarePlanActive"].get<bool>());
}

TEST_F(TimeManagerTest, ARunningWelfarePlanResumesWhenTheClockStartsAndIsKeptOnPause) {
    PeopleData& people = *NewGame()->PeopleData();
    // An active plan is picked up from the save when the clock is created, so both fields must be
    // set before that.
    people.IsWelfarePlanActive = true;
    people.WelfareRemainingTime = 12.0f;
    events_.ListenWith<std::array<float, 2>>(E_EventType::E_WelfarePlan_Updated);
    TimeManager* clock = TimeManager::Instance();
    EXPECT_TRUE(clock->IsWelfarePlanActive());
    EXPECT_EQ(clock->GetWelfareRemainingTime(), 12.0f);
    EXPECT_EQ(events_.Names().size(), 0u);  // resumed silently
    // 12 - 0.5 = 11.5. Half a second is too short for the autosave and 11.5 is not at a ten-second
    // mark, so the value read from the file comes from the pause.
    Frames(1, 0.5f);
    engine::Application::SetPaused(true);
    EXPECT_EQ(SavedJson()["PeopleSave"]["WelfareRemainingTime"], 11.5);
    // The pause state is static and would otherwise carry over into the next test.
    engine::Application::SetPaused(false);
}

// Plain arithmetic needs no running game, hence no fixture. 1.2 hands out 1 and keeps 0.2, then
// 3.1 hands out 3 and keeps 0.1. The rest is a float difference, so it is compared with a
// tolerance.
TEST(AccumulatorTest, HandsOutWholeUnitsAndKeepsTheFraction) {
    Accumulator acc;
    EXPECT_EQ(acc.Accumulate(0.6f), 0);
    EXPECT_EQ(acc.Accumulate(0.6f), 1);
    EXPECT_NEAR(acc.value, 0.2f, 1e-6f);
    EXPECT_EQ(acc.Accumulate(2.9f), 3);
    EXPECT_NEAR(acc.value, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace companytest
