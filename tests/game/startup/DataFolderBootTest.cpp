// A data folder that is no folder (a file, a link to the null device) can
// hold no save: the boot screen says so at once and loads no game, so
// nothing is played that would be lost; a retry once the folder is there
// goes on as usual.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/GameSettings.h"
#include "game/startup/StartupScenes.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using startuptest::StartupTest;
using Driver = testsupport::UiTestDriver;

const std::string kTip = "BootScreen/LoadErrorTip";
const std::string kTipText = kTip + "/Frame/Content/Text";
const std::string kRetry = kTip + "/Frame/Content/RetryBtn";

class DataFolderBootTest : public StartupTest {};

TEST_F(DataFolderBootTest, ADataFolderThatIsNoFolderIsSaidOnTheBootScreenAndNoGameIsLoaded) {
    testsupport::TempDir elsewhere;
    const fs::path file = elsewhere / "a-file";
    testsupport::WriteFile(file, "not a folder");
    const fs::path link = elsewhere / "a-link";
    fs::create_symlink("/dev/null", link);
    for (const fs::path& folder : {file, link}) {
        SCOPED_TRACE(folder.filename().string());
        NewProcess();
        GameSettings::Instance();  // the test's settings (no network sites) are read from the real folder
        engine::Application::SetPersistentDataPath(folder);
        Boot();
        Frames(2);
        ASSERT_TRUE(Driver::IsShown(kTip)) << "said at once, before the login";
        EXPECT_NE(Driver::Text(kTipText).find("数据文件夹无法使用"), std::string::npos) << Driver::Text(kTipText);
        testsupport::UiTestDriver ui;
        EXPECT_TRUE(ui.CanClick(kRetry)) << ui.last();
        EXPECT_TRUE(ui.CanClick(kTip + "/Frame/Content/ExitBtn")) << ui.last();
        EXPECT_FALSE(ui.CanClick("BootScreen/LoginPanel/LoginBtn")) << "the tip covers the login";
        // Still no folder: a retry says it again.
        ASSERT_TRUE(ui.Click(kRetry)) << ui.last();
        Frames(60 * 10);
        EXPECT_TRUE(Driver::IsShown(kTip));
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), startup::BOOT_SCENE);
        SaveLoadDatas* store = SaveLoadDatas::Instance();
        EXPECT_TRUE(!store || !store->IsInitialized()) << "no game was loaded";

        // The folder is there now: the retry lets the start go on.
        engine::Application::SetPersistentDataPath(dataDir_.path());
        ASSERT_TRUE(ui.Click(kRetry)) << ui.last();
        Frames(2);
        EXPECT_FALSE(Driver::IsShown(kTip));
        ASSERT_TRUE(ui.Click("BootScreen/LoginPanel/LoginBtn")) << ui.last();
        PumpPlatform();
        ASSERT_TRUE(StepUntil([this] {
            if (popups_.story && popups_.story->activeInHierarchy()) popups_.FinishStory();
            return MainScreenOpen();
        })) << "the main screen never opened";
        QuitAndRelaunch();
        fs::remove(dataDir_ / "gameSave.json");
        fs::remove(dataDir_ / "platform-account.json");
    }
    EXPECT_EQ(testsupport::ReadFile(file), "not a folder");
    EXPECT_EQ(fs::read_symlink(link), "/dev/null");
}

}  // namespace
