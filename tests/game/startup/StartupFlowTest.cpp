// Whole launches on the real scenes and the manual clock: the boot screen,
// login, loading, the main scene's entry with and without the story, and
// the offline earnings between launches.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiTestDriver.h"
#include "game/company/CompanyStore.h"
#include "game/company/GuideManager.h"
#include "game/company/SystemUnlockManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/MainScreenLinks.h"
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

}  // namespace
