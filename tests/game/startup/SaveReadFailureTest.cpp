// A save the system cannot read now (an I/O error) is not a damaged save:
// it stays where it is, nothing is written over it, and the boot screen
// offers retry and exit; a retry once the disk reads again loads it.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/company/CompanyStore.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/startup/StartupScenes.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using startuptest::StartupTest;

class SaveReadFailureTest : public StartupTest {};

TEST_F(SaveReadFailureTest, ASaveThatCannotBeReadNowIsKeptAndLoadedOnARetry) {
    LaunchToMainScreen();
    CompanyStore()->BaseResource()->goldNum = 123456;
    ASSERT_TRUE(CompanyStore()->SaveAllData());
    QuitAndRelaunch();
    const fs::path save = dataDir_ / "gameSave.json";
    const std::string before = testsupport::ReadFile(save);
    ASSERT_NE(before.find("123456"), std::string::npos);

    testsupport::UiTestDriver ui;
    {
        testsupport::FailingReads eio("gameSave.json");
        Boot();  // a returning player: the check and the loading follow at once
        ASSERT_TRUE(StepUntil([] { return testsupport::UiTestDriver::IsShown("BootScreen/LoadErrorTip"); }, 20))
            << "no error tip";
        EXPECT_GT(eio.Failures(), 0);
        Frames(60 * 10);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), startup::BOOT_SCENE) << "no new game starts";
        EXPECT_NE(testsupport::UiTestDriver::Text("BootScreen/LoadErrorTip/Frame/Content/Text").find("存档暂时无法读取"),
                  std::string::npos);
        EXPECT_TRUE(ui.CanClick("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
        EXPECT_TRUE(ui.CanClick("BootScreen/LoadErrorTip/Frame/Content/ExitBtn")) << ui.last();
        ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(dataDir_ / "save-read-error.png"));
        if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
            fs::copy_file(dataDir_ / "save-read-error.png", fs::path(keep) / "save-read-error.png",
                          fs::copy_options::overwrite_existing);
        // Still failing: a retry shows the tip again.
        ASSERT_TRUE(ui.Click("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
        ASSERT_TRUE(StepUntil([] { return testsupport::UiTestDriver::IsShown("BootScreen/LoadErrorTip"); }, 5));
    }
    EXPECT_EQ(testsupport::ReadFile(save), before) << "nothing written over it";
    for (const auto& entry : fs::directory_iterator(dataDir_.path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
            << "set aside as if damaged: " << entry.path();

    // The disk reads again: a retry loads the player's game.
    ASSERT_TRUE(ui.Click("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
    ASSERT_TRUE(StepUntil([this] { return MainScreenOpen(); }, 20));
    EXPECT_EQ(CompanyStore()->BaseResource()->goldNum, 123456);
}

}  // namespace
