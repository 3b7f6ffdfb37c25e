// A save the system cannot read now (an I/O error, a refused permission) is
// not a damaged save: it stays where it is, nothing is written over it, and
// the boot screen offers retry and exit; a retry once the disk reads again
// loads it.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/company/CompanyStore.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/startup/StartupScenes.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"
#include "support/TestSupport.h"
#include "support/RefusedReads.h"

namespace {

namespace fs = std::filesystem;
using startuptest::StartupTest;

class SaveReadFailureTest : public StartupTest {};

// Each case boots while the disk fails its way and tells how many reads it failed.
struct FailingDisk {
    const char* name;
    const char* caption;  // what the tip says is wrong
    std::function<int(const std::function<void()>&)> whileFailing;
};

TEST_F(SaveReadFailureTest, ASaveThatCannotBeReadNowIsKeptAndLoadedOnARetry) {
    const FailingDisk cases[] = {
        {"an I/O error", "存档暂时无法读取（磁盘读取错误）",
         [](const std::function<void()>& boot) {
             testsupport::FailingReads eio("gameSave.json");
             boot();
             return eio.Failures();
         }},
        {"no permission", "存档暂时无法读取（没有读取权限）",
         [](const std::function<void()>& boot) {
             testsupport::RefusedReads eacces("gameSave.json");
             boot();
             return eacces.Refusals();
         }},
    };
    LaunchToMainScreen();
    CompanyStore()->BaseResource()->goldNum = 123456;
    ASSERT_TRUE(CompanyStore()->SaveAllData());
    const fs::path save = dataDir_ / "gameSave.json";
    for (const FailingDisk& c : cases) {
        SCOPED_TRACE(c.name);
        QuitAndRelaunch();
        const std::string before = testsupport::ReadFile(save);
        ASSERT_NE(before.find("123456"), std::string::npos);

        testsupport::UiTestDriver ui;
        const int failures = c.whileFailing([&] {
            Boot();  // a returning player: the check and the loading follow at once
            ASSERT_TRUE(StepUntil([] { return testsupport::UiTestDriver::IsShown("BootScreen/LoadErrorTip"); }, 20))
                << "no error tip";
            Frames(60 * 10);
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), startup::BOOT_SCENE) << "no new game starts";
            EXPECT_NE(testsupport::UiTestDriver::Text("BootScreen/LoadErrorTip/Frame/Content/Text").find(c.caption),
                      std::string::npos);
            EXPECT_TRUE(ui.CanClick("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
            EXPECT_TRUE(ui.CanClick("BootScreen/LoadErrorTip/Frame/Content/ExitBtn")) << ui.last();
            const std::string picture = std::string("save-read-error") + (&c == cases ? "" : "-permission") + ".png";
            ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(dataDir_ / picture));
            if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
                fs::copy_file(dataDir_ / picture, fs::path(keep) / picture, fs::copy_options::overwrite_existing);
            fs::remove(dataDir_ / picture);
            // Still failing: a retry shows the tip again.
            ASSERT_TRUE(ui.Click("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
            ASSERT_TRUE(StepUntil([] { return testsupport::UiTestDriver::IsShown("BootScreen/LoadErrorTip"); }, 5));
        });
        EXPECT_GT(failures, 0);
        EXPECT_EQ(testsupport::ReadFile(save), before) << "nothing written over it";
        for (const auto& entry : fs::directory_iterator(dataDir_.path()))
            EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
                << "set aside as if damaged: " << entry.path();

        // The disk reads again: a retry loads the player's game.
        ASSERT_TRUE(ui.Click("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
        ASSERT_TRUE(StepUntil([this] { return MainScreenOpen(); }, 20));
        EXPECT_EQ(CompanyStore()->BaseResource()->goldNum, 123456);
    }
}

}  // namespace
