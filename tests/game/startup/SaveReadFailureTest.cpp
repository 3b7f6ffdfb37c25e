// A save the system cannot read now (an I/O error, a refused permission) is
// not a damaged save: it stays where it is, nothing is written over it, and
// the boot screen offers retry and exit; a retry once the disk reads again
// loads it.
#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/storage/FileOps.h"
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
    // A retry once the disk reads again loads the game; otherwise this run
    // has met the failure inside the store, and only a new start reads it.
    bool retryLoads = true;
};

// The boot screen's look at the save reads well; the store's own read, a
// moment later, fails with an I/O error.
int FailingAfterTheFirstLook(const std::function<void()>& boot) {
    int opens = 0, failures = 0;
    engine::FileOps ops;
    const engine::FileOps real = engine::FileOps::System();
    ops.open = [&](const std::string& path, int flags, mode_t mode) {
        if (fs::path(path).filename() == "gameSave.json" && (flags & O_ACCMODE) == O_RDONLY && opens++ > 0) {
            ++failures;
            errno = EIO;
            return -1;
        }
        return real.open(path, flags, mode);
    };
    engine::FileOps::ScopedOverride scope(ops);
    boot();
    return failures;
}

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
        {"an I/O error once the boot screen has looked", "存档暂时无法读取", FailingAfterTheFirstLook, false},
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
            const std::string picture = std::string("save-read-error") + (&c == cases ? "" : "-" + std::to_string(&c - cases)) + ".png";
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

        if (c.retryLoads) {
            // The disk reads again: a retry loads the player's game.
            ASSERT_TRUE(ui.Click("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
        } else {
            // The tip says to start again, and the next start loads the player's game.
            QuitAndRelaunch();
            EXPECT_EQ(testsupport::ReadFile(save), before) << "nor on the way out";
            LaunchToMainScreen();
        }
        ASSERT_TRUE(StepUntil([this] { return MainScreenOpen(); }, 20));
        EXPECT_EQ(CompanyStore()->BaseResource()->goldNum, 123456);
    }
}

}  // namespace
