// Whole launches on the real scenes and the manual clock: the boot screen,
// login, loading, the main scene's entry with and without the story, and
// the offline earnings between launches.
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiTestDriver.h"
#include "game/company/CompanyStore.h"
#include "game/company/GuideManager.h"
#include "game/company/SystemUnlockManager.h"
#include "game/data/runtime/AdData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/RealTimeStamp.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/services/AdManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/LoadingManager.h"
#include "game/startup/StartupScenes.h"
#include "game/panels/menus/OfflineReward.h"
#include "game/panels/menus/StoryPanel.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"
#include "support/TestSupport.h"

namespace {

using startuptest::StartupTest;

bool Shown(const char* path) {
    engine::GameObject* go = engine::UiTestDriver::FindByPath(path);
    return go && go->activeInHierarchy();
}

class StartupFlowTest : public StartupTest {
protected:
    // What a player has reached after a while: the guide done and a line running.
    void PlayerPastTheGuide() {
        SaveLoadDatas* store = CompanyStore();
        ASSERT_TRUE(store);
        store->GuideTaskData()->isGuideCompleted = true;
        store->ProductData()->front().unLockState = true;
        ASSERT_TRUE(store->SaveAllData());
    }
    // A first launch on the network clock, played past the guide, then quit.
    void FirstLaunchPastTheGuide(startuptest::NetworkClock& net) {
        ASSERT_TRUE(net.Ready());
        UseSites({net.Url("/date")});
        NewProcess();
        LaunchToMainScreen();
        PlayerPastTheGuide();
        QuitAndRelaunch();
    }
    int64_t LastExit() const { return std::stoll(engine::Preferences::GetString(GameManager::LAST_EXIT_TIME_KEY, "0")); }
    int64_t AdStamp() const { return std::stoll(engine::Preferences::GetString(AdManager::LAST_RESET_TIME_KEY, "0")); }
    // The real time as the steady clock has measured it since `moment` was real.
    struct RealClock {
        int64_t moment;
        int64_t steadyAtMoment;
        int64_t Now(const engine::ManualMonotonicClock& steady) const {
            return moment + (steady.Millis() - steadyAtMoment) / 1000;
        }
    };
    RealClock RealTimeFrom(int64_t moment) const { return {moment, steady_.Millis()}; }
    // Time passes between two launches, on the device and the steady clock.
    void Later(int64_t seconds) {
        clock_.AdvanceSeconds(static_cast<double>(seconds));
        steady_.AdvanceSeconds(static_cast<double>(seconds));
    }
    double SavedGold() const {
        const std::string save = testsupport::ReadFile(dataDir_ / "gameSave.json");
        const auto at = save.find("\"goldNum\":");
        return at == std::string::npos ? -1 : std::stod(save.substr(at + 10));
    }
};

TEST_F(StartupFlowTest, FirstLaunchLogsInPlaysTheStoryAndOnlyThenOpensTheMainScreen) {
    // No local account: the login button.
    Boot();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), startup::BOOT_SCENE);
    EXPECT_TRUE(Shown("BootScreen/LoginPanel/LoginBtn"));
    EXPECT_FALSE(Shown("BootScreen/LoginPanel/UserTip"));
    EXPECT_FALSE(Shown("BootScreen/LoadingPanel"));
    engine::UiTestDriver driver;
    ASSERT_TRUE(driver.Click("BootScreen/LoginPanel/LoginBtn"));
    PumpPlatform();
    ASSERT_TRUE(StepUntil([this] { return popups_.storyShows == 1; }, 20)) << "the story never came";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), startup::MAIN_SCENE);
    EXPECT_FALSE(engine::FindObjectOfType<LoadingManager>(true)) << "the boot screen went with its scene";
    Frames(60 * 10);  // the player reads
    EXPECT_FALSE(MainScreenOpen());
    EXPECT_TRUE(GameManager::Instance()->IsGuideSystemReady()) << "the game manager starts beside the story";
    EXPECT_FALSE(UIMgr::Instance()->HasRecord("BottomResource"));
    popups_.FinishStory();
    ASSERT_TRUE(StepUntil([this] { return MainScreenOpen(); }, 2));
    EXPECT_TRUE(UIMgr::Instance()->HasRecord("BkGroundImg"));
    EXPECT_TRUE(UIMgr::Instance()->HasRecord("TopResource"));
    EXPECT_TRUE(UIMgr::Instance()->HasRecord("BottomResource"));
    // The game manager made the guide and unlock managers once and linked them.
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<GuideManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<SystemUnlockManager>(true).size(), 1u);
    EXPECT_TRUE(MainScreenLinks::Get().systemUnlocks);
    EXPECT_TRUE(MainScreenLinks::Get().leaderboard);
    ASSERT_TRUE(MainScreenLinks::Get().researchLogic);
    EXPECT_NE(MainScreenLinks::Get().researchLogic(), nullptr);
    EXPECT_EQ(MainScreenLinks::Get().researchLogic(), GameManager::Instance()->researchLogic.Get())
        << "the research screens use the game manager's research logic";
    ASSERT_TRUE(MainScreenLinks::Get().hasCheckedCompliance);
    EXPECT_TRUE(MainScreenLinks::Get().hasCheckedCompliance());

    // The story is seen: a later launch opens the main screen without it.
    QuitAndRelaunch();
    LaunchToMainScreen(false);
    EXPECT_EQ(popups_.storyShows, 0);
}

TEST_F(StartupFlowTest, TwoHoursAwayWithTheClocksAgreeingPayTheOfferOnceAfterTheNetworkCheck) {
    startuptest::NetworkClock net;
    FirstLaunchPastTheGuide(net);
    const int64_t exit = LastExit();
    EXPECT_EQ(exit, clock_.Millis() / 1000) << "written when the game quit";

    clock_.AdvanceSeconds(7200);
    net.SetSeconds(clock_.Millis() / 1000 + 5);  // about when the check will ask
    LaunchToMainScreen();
    ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
    ASSERT_EQ(popups_.offline.size(), 2u) << "the device offer, then the network's";
    EXPECT_FALSE(popups_.offline[1].cheat);
    EXPECT_FLOAT_EQ(popups_.offline[1].seconds, 7205.0f) << "counted from the network clock";
    EXPECT_DOUBLE_EQ(popups_.offline[1].gold, GameManager::Instance()->CalculateOfflineGoldReward(7205));
    EXPECT_GT(popups_.offline[1].gold, 0);
    EXPECT_EQ(popups_.claimableHistory.front(), false);

    const double before = CompanyStore()->BaseResource()->goldNum;
    ASSERT_TRUE(popups_.Claim());
    EXPECT_FALSE(popups_.Claim()) << "once";
    EXPECT_DOUBLE_EQ(CompanyStore()->BaseResource()->goldNum, before + popups_.offline[1].gold);

    // A quick relaunch finds nothing to pay.
    QuitAndRelaunch();
    LaunchToMainScreen();
    ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
    EXPECT_TRUE(popups_.offline.empty());
}

TEST_F(StartupFlowTest, AClockMovedAgainstTheNetworkPaysNothing) {
    startuptest::NetworkClock net;
    FirstLaunchPastTheGuide(net);

    struct Case {
        const char* name;
        int64_t deviceShift;
    };
    for (const Case c : {Case{"moved back", -3600}, Case{"two hours ahead of the network", 7200}}) {
        SCOPED_TRACE(c.name);
        net.SetSeconds(clock_.Millis() / 1000 + 5);
        clock_.AdvanceSeconds(static_cast<double>(c.deviceShift));
        LaunchToMainScreen();
        ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
        ASSERT_FALSE(popups_.offline.empty());
        EXPECT_TRUE(popups_.offline.back().cheat) << "the tampering form";
        EXPECT_FALSE(popups_.Claim()) << "nothing paid";
        // Back to the true time for the next case.
        clock_.AdvanceSeconds(static_cast<double>(-c.deviceShift));
        QuitAndRelaunch();
    }
}

TEST_F(StartupFlowTest, AKillDuringPlayCountsFromTheLastAutosave) {
    LaunchToMainScreen();
    PlayerPastTheGuide();
    QuitAndRelaunch();
    LaunchToMainScreen();
    const int64_t started = clock_.Millis() / 1000;
    Frames(60 * 60);  // a minute of play, then the process is killed
    const int64_t killedAt = clock_.Millis() / 1000;
    KillAndRelaunch();
    EXPECT_GE(LastExit(), killedAt - 2) << "renewed with the autosave";
    EXPECT_GT(LastExit(), started + 50);

    clock_.AdvanceSeconds(7200);
    LaunchToMainScreen();
    ASSERT_EQ(popups_.offline.size(), 1u);
    const float away = popups_.offline[0].seconds;
    EXPECT_LE(away, 7200 + 2 + 10) << "the minute played is not paid again";
    EXPECT_GE(away, 7200);
}

TEST_F(StartupFlowTest, WithTheRealPanelsTheStoryComesFirstAndTheOfferIsClaimedOnceAfterTheNetworkCheck) {
    startuptest::NetworkClock net;
    ASSERT_TRUE(net.Ready());
    realPanels_ = true;
    UseSites({net.Url("/date")});
    NewProcess();
    LoginToTheStory();
    testsupport::UiTestDriver ui;
    Frames(60);
    EXPECT_FALSE(MainScreenOpen());
    ui.PressKeys({engine::KeyCode::Escape});
    ASSERT_TRUE(StepUntil([this] { return MainScreenOpen(); }, 5));
    ASSERT_TRUE(CompanyStore()->SettingData()->hasShownStory);
    PlayerPastTheGuide();

    QuitAndRelaunch();
    clock_.AdvanceSeconds(7200);
    net.SetSeconds(clock_.Millis() / 1000 + 600);  // the network clock counts ten minutes more away
    net.Hold(true);
    LaunchToMainScreen(false);
    // The device-clock offer shows at once, but it cannot be claimed before
    // the network has answered: a claim now would pay the unchecked offer.
    const std::string claim = "OfflineReward/Frame/Content/GetRewardBtn";
    const double before = CompanyStore()->BaseResource()->goldNum;
    ASSERT_TRUE(StepUntil([&ui] { return ui.IsShown("OfflineReward/Frame/Content/GetRewardBtn"); }, 5));
    EXPECT_FALSE(GameManager::Instance()->IsOfflineRewardSettled());
    EXPECT_FALSE(ui.Click(claim));
    ui.Frames(2);
    EXPECT_EQ(CompanyStore()->BaseResource()->goldNum, before);
    net.Hold(false);
    ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
    ui.Frames(2);
    ASSERT_TRUE(ui.CanClick(claim)) << ui.last();
    const double offer = GameManager::Instance()->CalculateOfflineGoldReward(7800);
    ASSERT_TRUE(ui.Click(claim)) << ui.last();
    ui.Frames(2);
    EXPECT_DOUBLE_EQ(CompanyStore()->BaseResource()->goldNum, before + offer);
    EXPECT_FALSE(ui.CanClick(claim)) << "the popup is gone";
    EXPECT_NEAR(SavedGold(), before + offer, 1e-6 * offer);
}

// The exit time never moves backwards: a launch (and its autosaves) with the
// device clock set back keeps the exit time already stored, so putting the
// clock right pays nothing for the stretch it was back.
TEST_F(StartupFlowTest, ALaunchWithTheClockSetBackPaysNothingOnceTheClockIsPutRight) {
    struct Case {
        const char* name;
        int64_t deviceSeconds;  // what the device clock reads during the second launch (0: 1970)
    };
    LaunchToMainScreen();
    PlayerPastTheGuide();
    QuitAndRelaunch();
    const int64_t honestStart = clock_.Millis() / 1000;
    for (const Case c : {Case{"twelve hours back", honestStart - 43200}, Case{"1970", 0}}) {
        SCOPED_TRACE(c.name);
        const int64_t trueNow = clock_.Millis() / 1000;
        const int64_t exitBefore = LastExit();
        clock_.SetSeconds(c.deviceSeconds);
        LaunchToMainScreen();
        ASSERT_FALSE(popups_.offline.empty());
        EXPECT_TRUE(popups_.offline.back().cheat) << "the tampering form";
        EXPECT_FALSE(popups_.Claim());
        Frames(60 * 30);  // half a minute of play: autosaves on the wrong clock
        QuitAndRelaunch();
        EXPECT_GE(LastExit(), exitBefore + 25)
            << "neither the launch, the autosaves nor the quit moved it back; it went on with the time played";
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "LastExitTime"));

        // The clock put right, about a minute after the honest exit.
        clock_.SetSeconds(trueNow + 60);
        LaunchToMainScreen();
        EXPECT_TRUE(popups_.offline.empty()) << "offered " << (popups_.offline.empty() ? 0 : popups_.offline[0].seconds)
                                             << " s for time the clock was set back";
        QuitAndRelaunch();
    }
}

// When the network clock has shown the device clock wrong, the exit time
// follows the network clock: the next honest launch counts from the real
// moment of the exit, not from the device's, and finds nothing to pay or
// to warn about.
TEST_F(StartupFlowTest, AfterTheNetworkShowedTheDeviceClockWrongTheExitTimeIsTheNetworksTime) {
    startuptest::NetworkClock net;
    FirstLaunchPastTheGuide(net);
    for (const int64_t deviceAhead : {int64_t{-86400}, int64_t{86400}}) {
        SCOPED_TRACE(deviceAhead);
        // Two real days later, on a device clock a day behind or ahead.
        const int64_t realNow = LastExit() + 2 * 86400;
        clock_.SetSeconds(realNow + deviceAhead);
        net.SetSeconds(realNow);
        LaunchToMainScreen();
        ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
        ASSERT_FALSE(popups_.offline.empty());
        EXPECT_TRUE(popups_.offline.back().cheat) << "the clocks are a day apart";
        EXPECT_FALSE(popups_.Claim());
        EXPECT_NEAR(static_cast<double>(LastExit()), static_cast<double>(realNow), 30) << "the network's time";
        Frames(60 * 10);  // the autosaves follow the network clock too
        EXPECT_NEAR(static_cast<double>(LastExit()), static_cast<double>(realNow), 30);
        QuitAndRelaunch();
        EXPECT_NEAR(static_cast<double>(LastExit()), static_cast<double>(realNow), 30);

        // The honest launch, a minute later by both clocks.
        clock_.SetSeconds(realNow + 60);
        net.SetSeconds(realNow + 60);
        LaunchToMainScreen();
        ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
        EXPECT_TRUE(popups_.offline.empty()) << "neither the day nor a tampering notice";
        QuitAndRelaunch();
    }
}

// A session played on a device clock behind the stored exit time moves the
// exit time on with the time played (on the steady clock): the next honest
// launch, a few seconds after the quit, has nothing to pay.
TEST_F(StartupFlowTest, ASessionOnAClockBehindTheExitTimeIsNotPaidAgainAtTheNextHonestLaunch) {
    LaunchToMainScreen();
    PlayerPastTheGuide();
    QuitAndRelaunch();
    const RealClock real = RealTimeFrom(LastExit());
    clock_.SetSeconds(real.moment - 3600);  // an hour behind
    LaunchToMainScreen();
    ASSERT_FALSE(popups_.offline.empty());
    EXPECT_TRUE(popups_.offline.back().cheat);
    // Two and a half minutes of play. The stamps count the time played from
    // when the game's clocks start, a few seconds into the launch.
    Frames(60 * 150);
    EXPECT_GE(LastExit(), real.Now(steady_) - 12) << "the autosaves go on with the time played";
    EXPECT_LE(LastExit(), real.Now(steady_)) << "and never past it";
    QuitAndRelaunch();
    EXPECT_GE(LastExit(), real.Now(steady_) - 10);
    EXPECT_LE(LastExit(), real.Now(steady_));

    clock_.SetSeconds(real.Now(steady_));  // put right
    Later(3);
    LaunchToMainScreen();
    EXPECT_TRUE(popups_.offline.empty()) << "offered " << (popups_.offline.empty() ? 0 : popups_.offline[0].seconds)
                                         << " s for the session played on the clock behind";
}

// A launch on a device clock a month ahead, with the network clock right:
// once the network has answered, the daily-ad stamp is the network's time,
// so the ads reset a period later as usual instead of a month later.
TEST_F(StartupFlowTest, ALaunchOnAClockAMonthAheadDoesNotLockTheDailyAds) {
    startuptest::NetworkClock net;
    FirstLaunchPastTheGuide(net);
    const RealClock real = RealTimeFrom(LastExit());
    constexpr int64_t kMonth = 30 * 86400;

    Later(3600);
    clock_.SetSeconds(real.Now(steady_) + kMonth);
    net.SetSeconds(real.Now(steady_));
    LaunchToMainScreen();
    ASSERT_TRUE(WaitForNetwork([] { return RealTimeStamp::Instance()->HasNetworkTime(); }));
    ::AdData* ad = CompanyStore()->AdData();
    ASSERT_TRUE(ad);
    const int64_t period = static_cast<int64_t>(ad->adResetTime) * 60;
    ASSERT_GT(period, 0);
    EXPECT_LE(AdStamp(), real.Now(steady_) + RealTimeStamp::NETWORK_TOLERANCE) << "brought back to the network's time";
    EXPECT_GE(AdStamp(), real.Now(steady_) - period);
    // The player watches the day's ads; the minute's check keeps to the network's time.
    ad->adTodayGetNum = ad->adDailyLimit;
    CompanyStore()->SaveAdData();
    Frames(60 * 70);
    EXPECT_EQ(ad->adTodayGetNum, ad->adDailyLimit);
    EXPECT_LE(AdStamp(), real.Now(steady_) + RealTimeStamp::NETWORK_TOLERANCE);
    QuitAndRelaunch();

    // A period and an hour later, on clocks that agree, the count starts again.
    clock_.SetSeconds(real.Now(steady_));
    Later(period + 3600);
    net.SetSeconds(real.Now(steady_));
    LaunchToMainScreen();
    ASSERT_TRUE(CompanyStore()->AdData());
    EXPECT_EQ(CompanyStore()->AdData()->adTodayGetNum, 0) << "the daily ads stay locked";
}

// A device clock that jumps a month ahead for a few seconds of play, after
// the network clock has answered: the exit time stays the network's, and
// the next launch pays the time away instead of showing the tampering
// notice.
TEST_F(StartupFlowTest, AClockThatJumpsAheadInPlayAfterTheNetworkAnsweredStoresTheNetworksTime) {
    startuptest::NetworkClock net;
    FirstLaunchPastTheGuide(net);
    const RealClock real = RealTimeFrom(LastExit());
    constexpr int64_t kMonth = 30 * 86400;

    // A quick relaunch: nothing to offer, but the network clock answers.
    Later(30);
    net.SetSeconds(real.Now(steady_));
    LaunchToMainScreen();
    ASSERT_TRUE(popups_.offline.empty());
    ASSERT_TRUE(WaitForNetwork([] {
        OfflineTimerMgr* timers = OfflineTimerMgr::Instance();
        return timers && timers->IsNetworkTimeValid();
    })) << "the wall-clock timers' network clock answers in every launch";
    clock_.AdvanceSeconds(kMonth);
    Frames(60 * 5);
    clock_.AdvanceSeconds(-kMonth);
    EXPECT_LE(LastExit(), real.Now(steady_) + RealTimeStamp::NETWORK_TOLERANCE) << "the 2 s stamp";
    Frames(60 * 3);
    QuitAndRelaunch();
    EXPECT_LE(LastExit(), real.Now(steady_) + RealTimeStamp::NETWORK_TOLERANCE);
    EXPECT_GE(LastExit(), real.Now(steady_) - 5);

    // Two hours later by both clocks: the time away is paid.
    Later(7200);
    net.SetSeconds(real.Now(steady_));
    LaunchToMainScreen();
    ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
    ASSERT_FALSE(popups_.offline.empty());
    EXPECT_FALSE(popups_.offline.back().cheat) << "the tampering notice";
    EXPECT_NEAR(popups_.offline.back().seconds, 7200.0f, 30.0f);
}

// A data folder that cannot be written: the login press still logs the
// player in for this run, says so on the boot screen, and the game starts.
TEST_F(StartupFlowTest, WhenTheAccountFileCannotBeWrittenTheLoginStillWorksAndThePlayerIsTold) {
    Boot();
    engine::FileOps ops = engine::FileOps::System();
    ops.rename = [](const std::string&, const std::string&) {
        errno = EROFS;
        return -1;
    };
    engine::FileOps::ScopedOverride readOnly(ops);
    engine::UiTestDriver driver;
    ASSERT_TRUE(driver.Click("BootScreen/LoginPanel/LoginBtn"));
    PumpPlatform();
    ASSERT_TRUE(Shown("BootScreen/LoginPanel/AccountNote")) << "the player is told";
    EXPECT_NE(testsupport::UiTestDriver::Text("BootScreen/LoginPanel/AccountNote").find("账号文件无法写入"),
              std::string::npos);
    EXPECT_FALSE(Shown("BootScreen/LoginPanel/LoginBtn"));
    ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(dataDir_ / "account-note.png"));
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(dataDir_ / "account-note.png", std::filesystem::path(keep) / "account-note.png",
                                   std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(StepUntil([this] { return popups_.storyShows == 1; }, 20)) << "the game went on loading";
}

}  // namespace
