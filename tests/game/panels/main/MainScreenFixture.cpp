/*
 * Brings up the game's main screen without a window for the tests, and gives them ways to steer
 * and inspect it. SetUp prepares components, renderer, archives and save data; a test then sets
 * cheats and unlock answers and opens the screen. The unlock and task links are answered from the
 * fixture's own fields, and the remaining helpers look up live objects by name.
 */
#include "game/panels/main/MainScreenFixture.h"

#include "engine/assets/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/GameSettings.h"
#include "game/framework/UIMgr.h"
#include "game/panels/GamePanelComponents.h"
#include "game/panels/main/MainScreen.h"
#include "game/panels/main/MainScreenLinks.h"

namespace mainscreentest {

void MainScreenTest::SetUp() {
    GameTest::SetUp();
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGamePanelComponents();
    engine::RendererOptions options;
    options.width = screenWidth_;
    options.height = screenHeight_;
    ASSERT_TRUE(engine::Renderer::StartHeadless(options));
    ASSERT_TRUE(archivetest::BootArchives());
    {
        // Holds back the log only while the data initializes; the capture ends with this block, so
        // later messages are logged as usual.
        engine::LogCapture quiet;
        SaveLoadDatas::Instance()->InitializeData();
    }
    ASSERT_TRUE(SaveLoadDatas::Instance()->IsInitialized());
}

void MainScreenTest::TearDown() {
    // The installed links capture this fixture, so they are dropped before it goes away.
    MainScreenLinks::Reset();
    GameTest::TearDown();
}

void MainScreenTest::SetCheats(bool on) {
    // With cheats on the text ends in "cheats": true } }. The settings are read again right after,
    // since writing alone changes nothing already loaded.
    WriteUserSettings(std::string(R"({ "networkTimeSites": [], "developer": { "cheats": )") + (on ? "true" : "false") +
                      " } }");
    GameSettings::Instance()->Reload();
}

void MainScreenTest::InstallUnlocks() {
    auto& links = MainScreenLinks::Get();
    // Reads the set at each call, so Lock and Unlock also work after the links are installed.
    links.systemUnlocks.isSystemUnlocked = [this](const std::string& key) { return locked_.count(key) == 0; };
    links.systemUnlocks.showSystemUnlockTips = [this](const std::string& key) { lockNotices_.push_back(key); };
    links.tasks.hasClaimableRewards = [this] { return claimable_; };
    links.tasks.checkAllTaskCompletion = [this] { ++completionPasses_; };
}

void MainScreenTest::OpenScreen() {
    OpenMainScreen();
    openedScreen_ = true;
    // Tabs() is null until the tab bar exists, so it is tested before the page count.
    ASSERT_TRUE(archivetest::StepUntil([this] { return Tabs() && Tabs()->InitializedPanelCount() == 5; },
                                       1.0f / 60.0f, 240))
        << "the five pages never arrived";
    ui.Frames(2);
}

BottomResource* MainScreenTest::Tabs() const {
    auto* go = testsupport::UiTestDriver::Find("BottomResource");
    return go ? go->GetComponent<BottomResource>() : nullptr;
}
TopResource* MainScreenTest::Top() const {
    auto* go = testsupport::UiTestDriver::Find("TopResource");
    return go ? go->GetComponent<TopResource>() : nullptr;
}
Main_Middle* MainScreenTest::Home() const {
    auto* go = testsupport::UiTestDriver::Find("Main_Middle");
    return go ? go->GetComponent<Main_Middle>() : nullptr;
}

// Gives -1 for a missing page, so that it is not mistaken for one at x = 0, on screen.
float MainScreenTest::PageX(const std::string& key) const {
    auto* go = testsupport::UiTestDriver::Find(key);
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->anchoredPosition().x : -1;
}

std::string MainScreenTest::PageOnScreen() const {
    std::string on;
    // Two pages at 0 are joined, as in Sell_Middle+Main_Middle, so an overlap shows up in a
    // comparison; none gives an empty string.
    for (const char* key : {"Product_Middle", "Sell_Middle", "Main_Middle", "People_Middle", "Fashion_Middle"})
        if (PageX(key) == 0) on += on.empty() ? key : std::string("+") + key;
    return on;
}

}  // namespace mainscreentest
