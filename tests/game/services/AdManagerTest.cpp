#include "game/services/AdManager.h"

#include <functional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/EventCenter.h"
#include "game/framework/FrameworkComponents.h"
#include "game/panels/GamePanelComponents.h"
#include "game/panels/common/TipsPanel.h"
#include "game/support/GameTest.h"
#include "sdk/ads/LocalAdSdk.h"

namespace {

using Outcome = sdk::ads::LocalAdSdk::ShowOutcome;
// In seconds; the manual clock's constructor takes milliseconds, hence the factor of 1000 in
// SetUp, while SetSeconds takes this unit directly.
constexpr int64_t kNow = 1'700'000'000;

// The real data store and tables, the shipped ui archive for the notices,
// the ad stand-in with videos of no length.
class AdManagerTest : public testsupport::GameTest {
protected:
    // The order matters: settings and clock are in place before the store and the manager start,
    // so the first reset stamp is exactly kNow. The ad data is then set to no cards and 0 of 3
    // views, and the last assertion makes sure a video is loaded, so a test can show one at once.
    void SetUp() override {
        GameTest::SetUp();
        WriteUserSettings(R"({ "networkTimeSites": [], "standIn": { "adVideoSeconds": 0 } })");
        clock = std::make_unique<engine::ManualDeviceClock>(kNow * 1000);
        engine::RegisterEngineComponents();
        RegisterFrameworkComponents();
        RegisterGamePanelComponents();
        ASSERT_TRUE(archivetest::BootArchives());
        SaveLoadDatas::Instance()->InitializeData();
        ad = SaveLoadDatas::Instance()->AdData();
        ASSERT_NE(ad, nullptr);
        ad->adCardNum = 0;
        ad->adTodayGetNum = 0;
        ad->adDailyLimit = 3;
        ads = AdManager::Instance();
        ASSERT_TRUE(archivetest::StepUntil([&] { return ads->IsSDKInitialized(); }));
        Settle();
        ASSERT_TRUE(Stand().IsReady(Placement()));
    }
    // The clock goes last, so whatever the base teardown runs still reads the manual time.
    void TearDown() override {
        GameTest::TearDown();
        clock.reset();
    }
    sdk::ads::LocalAdSdk& Stand() { return *ads->LocalSdk(); }
    static std::string Placement() { return "b1a2b3c4d5e6f7"; }
    // Lets the worker deliver and the main loop run what follows, twice over
    // (a show's end, then the reload it starts).
    void Settle() {
        for (int i = 0; i < 2; ++i) {
            Frames(1);
            Stand().WaitIdle();
            Frames(2);
        }
    }
    // The action holds a reference to the counter, so the counter must outlive the request; tests
    // call Settle while it is still in scope.
    AdManager::Action Count(int& n) {
        return [&n] { ++n; };
    }

    std::unique_ptr<engine::ManualDeviceClock> clock;
    ::AdData* ad = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, EachRequestEndsInOneOfItsCallbacks) {
    // Cards and today are the state before the request; closeEarly ends the video before its
    // reward, and twice sends a second request while the first is showing. The videos column is
    // the number of show requests the row adds, so a show that fails still counts as one.
    struct Case {
        const char* name;
        int cards, today;
        bool skipLimit;
        Outcome outcome;
        bool closeEarly, twice;
        int successes, failures, cardsAfter, todayAfter, videos;
    };
    // The daily limit is 3. A card is used before a video: 2 cards become 1, with no show and no
    // view counted. At 3 of 3 the request fails without a show, but with the limit skipped it
    // plays and the count stays 3. A doubled reward still pays once, taking the count from 1 to 2.
    const std::vector<Case> cases = {
        {"an ad card", 2, 0, false, Outcome::Watch, false, false, 1, 0, 1, 0, 0},
        {"at the daily limit", 0, 3, false, Outcome::Watch, false, false, 0, 1, 0, 3, 0},
        {"a watched video", 0, 1, false, Outcome::Watch, false, false, 1, 0, 0, 2, 1},
        {"limit skipped", 0, 3, true, Outcome::Watch, false, false, 1, 0, 0, 3, 1},
        {"closed early", 0, 1, false, Outcome::Watch, true, false, 0, 1, 0, 1, 1},
        {"fails to play", 0, 1, false, Outcome::PlayFail, false, false, 0, 1, 0, 1, 1},
        {"show request fails", 0, 1, false, Outcome::ShowThrows, false, false, 0, 1, 0, 1, 1},
        {"reward raised twice", 0, 1, false, Outcome::DoubleReward, false, false, 1, 0, 0, 2, 1},
        {"second request while showing", 0, 1, false, Outcome::Watch, false, true, 1, 1, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Stand().IsReady(Placement()));
        ad->adCardNum = c.cards;
        ad->adTodayGetNum = c.today;
        Stand().SetNextShowOutcome(c.outcome);
        const int shownBefore = Stand().ShowRequests();
        int successes = 0, failures = 0;
        ads->PlayAdWithCheck(Count(successes), Count(failures), c.skipLimit);
        if (c.twice) ads->PlayAdWithCheck(Count(successes), Count(failures), c.skipLimit);
        if (c.closeEarly) Stand().CloseVideoEarly();
        // Besides delivering the callbacks, this lets the next video load, which the readiness
        // check at the top of the next row depends on.
        Settle();
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(ad->adCardNum, c.cardsAfter);
        EXPECT_EQ(ad->adTodayGetNum, c.todayAfter);
        EXPECT_EQ(Stand().ShowRequests() - shownBefore, c.videos);
        EXPECT_FALSE(ads->IsShowingAd());
    }
}

TEST_F(AdManagerTest, TheRewardRunsOnTheMainLoopOneFrameAfterItsEvent) {
    std::thread::id ranOn;
    int64_t ranAt = -1;
    // No frame has a negative number, so -1 means the reward has not run yet.
    ads->PlayAdWithCheck([&] {
        ranOn = std::this_thread::get_id();
        ranAt = engine::Time::FrameCount();
    }, {}, false);
    // Holding the events keeps the worker from delivering during the frame in which the video
    // ends. Otherwise the manager might pick the reward up in that same frame, and the frame
    // counts below would depend on thread timing.
    Stand().HoldEvents(true);
    Frames(1);            // the video ends
    Stand().HoldEvents(false);
    Stand().WaitIdle();   // the worker has raised end, reward and closed
    EXPECT_EQ(ranAt, -1) << "nothing runs in the event itself";
    Frames(1);            // the manager takes the reward from its queue
    const int64_t heardAt = engine::Time::FrameCount();
    EXPECT_EQ(ranAt, -1);
    Frames(1);
    EXPECT_EQ(ranAt, heardAt + 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ad->adTodayGetNum, 1);
}

// A reward action that throws is the caller's fault; it must not stop the
// ad manager: the fault is logged, the count kept, and the next ad pays.
TEST_F(AdManagerTest, ARewardThatThrowsIsLoggedAndTheNextAdStillPays) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        const char* logged;
    };
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("boom"); }, "[AdManager] 执行回调时发生异常: boom"},
        {"anything else", [] { throw 7; }, "[AdManager] 执行回调时发生异常: unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Each case watches two videos. Without this reset the second case would start at 2, reach
        // the limit of 3 with its first video and have its second one refused.
        ad->adTodayGetNum = 0;
        ads->PlayAdWithCheck(c.thrower, {}, false);
        Settle();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(ad->adTodayGetNum, 1) << "the video was watched";
        EXPECT_FALSE(ads->IsShowingAd());
        int paid = 0;
        // The thrown reward must not prevent the reload either, or the following request would
        // have no video to show.
        ASSERT_TRUE(Stand().IsReady(Placement()));
        ads->PlayAdWithCheck(Count(paid), {}, false);
        Settle();
        EXPECT_EQ(paid, 1);
    }
}

TEST_F(AdManagerTest, ARewardAfterTheResumeDroppedTheVideoPaysNothing) {
    Stand().SetVideoSeconds(2);
    int successes = 0, failures = 0;
    ads->PlayAdWithCheck(Count(successes), Count(failures), false);
    Frames(2);
    ASSERT_TRUE(ads->IsShowingAd());
    // Pausing and resuming at once stands for a player who leaves during the video and comes back
    // while it is still unfinished.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    Frames(40);  // past the half second after the resume
    EXPECT_FALSE(ads->IsShowingAd());
    EXPECT_EQ(failures, 1) << "the caller hears that its video is gone";
    ASSERT_TRUE(Stand().IsVideoShowing()) << "the video plays on and rewards at its end";
    // Enough frames for the two-second video to finish. Its late reward finds the request already
    // answered with a failure, so neither callback runs again and no view is counted.
    Frames(120);
    Settle();
    EXPECT_FALSE(Stand().IsVideoShowing());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ad->adTodayGetNum, 0);
}

TEST_F(AdManagerTest, TheLimitAndRewardNoticesSayWhatHappened) {
    ad->adTodayGetNum = 3;
    int failures = 0;
    ads->PlayAdWithRewardTips({}, Count(failures), false, "500", "金币");
    ASSERT_TRUE(archivetest::StepUntil([] { return TipsPanel::CurrentInstance() != nullptr; }));
    EXPECT_EQ(TipsPanel::CurrentInstance()->TitleLabel()->text(), "当日广告上限");
    EXPECT_EQ(TipsPanel::CurrentInstance()->DescriptionLabel()->text(), "当日广告观看数量已达上限：3");
    EXPECT_EQ(failures, 1);

    // With the count back under the limit the video plays. The limit notice may still be the
    // current panel, so the wait below looks for the new title and not just for a panel.
    ad->adTodayGetNum = 0;
    ads->PlayAdWithRewardTips({}, {}, false, "500", "金币");
    Settle();
    ASSERT_TRUE(archivetest::StepUntil(
        [] { return TipsPanel::CurrentInstance() && TipsPanel::CurrentInstance()->TitleLabel()->text() == "获得资源"; }));
    EXPECT_EQ(TipsPanel::CurrentInstance()->DescriptionLabel()->text(), "获得 500 金币");
}

TEST_F(AdManagerTest, TheDailyCountResetsByThePeriodAndAClockMovedBackNeverHoldsItLonger) {
    ad->adResetTime = 10;  // minutes
    const int64_t period = 600;
    auto stamp = [] { return engine::Preferences::GetString(AdManager::LAST_RESET_TIME_KEY, "0"); };
    ASSERT_EQ(stamp(), std::to_string(kNow)) << "the first check stamps the first launch";
    struct Step {
        const char* name;
        int64_t clockSeconds;  // from kNow
        int todayBefore, todayAfter;
        int64_t stampAfter;   // from kNow
        float untilReset;
    };
    // Each step starts from the stamp the previous one left. At 599 of 600 seconds one second
    // remains; at 600 the count clears and the stamp moves. With the clock a day back, the stamp
    // lies in the future, so it is pulled to the present and the count of 2 is kept; 600 seconds
    // later it clears as usual.
    const std::vector<Step> steps = {
        {"within the period", 599, 2, 2, 0, 1},
        {"the period has passed", 600, 2, 0, 600, 600},
        {"clock moved back a day", 600 - 86400, 2, 2, 600 - 86400, 600},
        {"one period after that", 1200 - 86400, 2, 0, 1200 - 86400, 600},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        clock->SetSeconds(kNow + s.clockSeconds);
        ad->adTodayGetNum = s.todayBefore;
        ads->CheckAndResetAdCountIfNeeded();
        EXPECT_EQ(ad->adTodayGetNum, s.todayAfter);
        EXPECT_EQ(stamp(), std::to_string(kNow + s.stampAfter));
        EXPECT_EQ(ads->GetTimeUntilReset(), s.untilReset);
        EXPECT_LE(ads->GetTimeUntilReset(), static_cast<float>(period));
    }
    // A stamp in the future, however it got there, never counts for more than a period.
    engine::Preferences::SetString(AdManager::LAST_RESET_TIME_KEY, std::to_string(kNow + 86400));
    EXPECT_EQ(ads->GetTimeUntilReset(), static_cast<float>(period));
}

// A period of 0 falls back to 300 seconds. Frames advance engine time but not the device clock:
// 600 frames of 0.1 s make the minute that triggers one check, while the clock stays at 299
// seconds. One more second makes the next check reset the count.
TEST_F(AdManagerTest, TheCheckRepeatsEveryMinuteAndABadPeriodMeansFiveMinutes) {
    ad->adResetTime = 0;
    ad->adTodayGetNum = 2;
    engine::LogCapture log;
    clock->AdvanceSeconds(299);
    Frames(600, 0.1f);  // one repetition
    EXPECT_EQ(ad->adTodayGetNum, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "adResetTime配置错误：0，使用默认值5分钟"));
    clock->AdvanceSeconds(1);
    Frames(600, 0.1f);
    EXPECT_EQ(ad->adTodayGetNum, 0);
    EXPECT_EQ(ads->GetTimeUntilReset(), 300.0f);

    // No time has passed since the last reset, so this shows that the forced one does not wait for
    // the period.
    ad->adTodayGetNum = 3;
    ads->ForceResetAdCount();
    EXPECT_EQ(ad->adTodayGetNum, 0);
    EXPECT_EQ(engine::Preferences::GetString(AdManager::LAST_RESET_TIME_KEY), std::to_string(kNow + 300));
}

}  // namespace
