// The boot screen's staged loading: captions in order, the bar on time, one
// loading per boot screen, and an archive start-up that fails.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestDriver.h"
#include "game/startup/LoadingManager.h"
#include "game/startup/StartupScenes.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"

namespace fs = std::filesystem;

namespace {

using startuptest::StartupTest;

class BootLoadingTest : public StartupTest {
protected:
    // Searched for on each call, so a test gets the gate of the boot scene that is loaded now and
    // not one from an earlier scene.
    LoadingManager* Gate() const { return engine::FindObjectOfType<LoadingManager>(true); }
    // Gives an empty string while there is no gate or it has no caption text, so callers can poll
    // it across a scene change.
    std::string Caption() const {
        LoadingManager* gate = Gate();
        return gate && gate->progressText ? gate->progressText->text() : "";
    }
    // Boots, presses the login button and lets the platform answer. A failed ASSERT leaves just
    // this helper, so the calling test still runs on.
    void Login() {
        Boot();
        engine::UiTestDriver driver;
        auto r = driver.Click("BootScreen/LoginPanel/LoginBtn");
        ASSERT_TRUE(r) << r.message();
        PumpPlatform();
    }
    // A package folder like the shipped one, without its main archive.
    fs::path PackageWithoutMainArchive() {
        // Links each entry of the shipped folder except "Android" instead of copying, so the main
        // archive is the one thing the loading misses.
        fs::path root = dataDir_ / "package";
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(CC_STREAMING_DIR))
            if (e.path().filename() != "Android") fs::create_symlink(e.path(), root / e.path().filename());
        return root;
    }
};

TEST_F(BootLoadingTest, StagesRunInOrderOnceAndTheBarFillsDuringTheDoneCaptionBeforeTheSceneSwitches) {
    Boot();
    LoadingManager* gate = Gate();
    ASSERT_TRUE(gate);
    // The login gate's own hook still hears the release.
    int released = 0;
    gate->onLoadingReleased = [&released] { ++released; };
    // Records a caption when it differs from the last one, so the list shows the order of stages
    // and would also reveal a stage that ran twice.
    std::vector<std::string> captions;
    float barAtSwitch = -1, barAtDone = -1;
    engine::UiTestDriver driver;
    ASSERT_TRUE(driver.Click("BootScreen/LoginPanel/LoginBtn"));
    PumpPlatform();
    ASSERT_TRUE(gate->isLoginCompleted);
    EXPECT_TRUE(gate->loadingPanel->activeInHierarchy());
    gate->StartLoadingProcess();  // a second pass of the check
    // The scene name is tested before the gate is touched: once the main scene is active the boot
    // screen's objects can no longer be relied on. Because of that order, barAtSwitch keeps the
    // value from the last step before the switch.
    ASSERT_TRUE(StepUntil([&] {
        if (engine::SceneManager::ActiveSceneName() == startup::MAIN_SCENE) return true;
        const std::string now = Caption();
        if (!now.empty() && (captions.empty() || captions.back() != now)) {
            captions.push_back(now);
            if (now == "加载完成") barAtDone = gate->progressBar->value();
        }
        barAtSwitch = gate->progressBar->value();
        return false;
    }, 10));
    EXPECT_EQ(captions, (std::vector<std::string>{"正在初始化绮裳纪元...", "时装设计中...", "绮裳纪元构建中...", "加载完成"}));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(log_->Count(engine::LogLevel::Info, "[LoadingManager] 广告系统预初始化完成"), 1u) << "one loading";
    // The stages took less than the bar's four seconds; the bar fills
    // during "加载完成" and is full on the last frame before the switch.
    EXPECT_GT(barAtDone, 0.0f);
    // The upper bound proves the bar still had a visible way to go when the last caption appeared,
    // so the scene waits for the bar and not just for the stages.
    EXPECT_LT(barAtDone, 0.9f);
    EXPECT_EQ(barAtSwitch, 1.0f);
}

TEST_F(BootLoadingTest, TheBarFollowsTimeAndStaysFull) {
    Boot();
    LoadingManager* gate = Gate();
    gate->loadingDelayTime = 100;  // the stages wait: only the bar moves
    gate->StartLoadingProcess();
    Frames(120);  // two seconds
    // 120 frames are 2 s of the bar's 4 s, hence 0.5. The tolerance of 0.02 allows 0.08 s, about
    // five frames.
    EXPECT_NEAR(gate->progressBar->value(), 0.5f, 0.02f);
    // Brings the total to 300 frames, or 5 s, which is past the end of the bar: the value must
    // stop at exactly 1 and the animation flag must drop.
    Frames(180);
    EXPECT_EQ(gate->progressBar->value(), 1.0f);
    EXPECT_FALSE(gate->isProgressBarAnimating);
}

TEST_F(BootLoadingTest, AFailedArchiveStartUpKeepsTheErrorTipUntilARetrySucceeds) {
    // Must come before the login, because the release after the compliance check starts the
    // loading that needs the archive.
    engine::Application::SetStreamingAssetsPath(PackageWithoutMainArchive());
    Login();
    // Ten seconds is well beyond the four the bar needs, so a loading that ignored the failure
    // would have switched scenes by now.
    Frames(60 * 10);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), startup::BOOT_SCENE) << "no main scene without archives";
    EXPECT_EQ(Caption(), "资源加载失败");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[LoadingManager] 资源加载失败: 主资源包 Android"));
    EXPECT_FALSE(log_->Contains("加载完成"));
    testsupport::UiTestDriver ui;
    EXPECT_TRUE(ui.CanClick("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
    EXPECT_TRUE(ui.CanClick("BootScreen/LoadErrorTip/Frame/Content/ExitBtn")) << ui.last();
    ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(dataDir_ / "load-error.png"));
    // With the variable set, the picture is copied to that folder, which must already exist.
    // Overwriting lets a repeated run replace its earlier picture.
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
        fs::copy_file(dataDir_ / "load-error.png", fs::path(keep) / "load-error.png", fs::copy_options::overwrite_existing);

    // The files are back: a retry loads from the first stage on.
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    ASSERT_TRUE(ui.Click("BootScreen/LoadErrorTip/Frame/Content/RetryBtn")) << ui.last();
    EXPECT_FALSE(testsupport::UiTestDriver::IsShown("BootScreen/LoadErrorTip"));
    // The retry reaches the main scene without a second login, so the completed login outlives the
    // failed loading.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == startup::MAIN_SCENE; }, 10));
}

TEST_F(BootLoadingTest, TheLoadErrorTipsExitQuits) {
    engine::Application::SetStreamingAssetsPath(PackageWithoutMainArchive());
    Login();
    // One second of frames gives the loading time to fail and put up its tip before the exit
    // button is pressed.
    Frames(60);
    testsupport::UiTestDriver ui;
    ASSERT_TRUE(ui.Click("BootScreen/LoadErrorTip/Frame/Content/ExitBtn")) << ui.last();
    // Either state counts, since the quit may be just requested or already under way when the
    // click returns.
    EXPECT_TRUE(engine::Application::IsQuitRequested() || engine::Application::IsQuitting());
}

TEST_F(BootLoadingTest, TheLoadingPanelLooksFinished) {
    Boot();
    LoadingManager* gate = Gate();
    // Holds the stages back for 100 s, so the caption set by hand below is not replaced during the
    // 90 frames before the screenshot.
    gate->loadingDelayTime = 100;
    gate->StartLoadingProcess();
    gate->UpdateLoadingText("时装设计中...");
    // No login happens in this test, so the look after one is set by hand: greeting on, login
    // button off.
    gate->userTip->SetActive(true);
    gate->loginButton->SetActive(false);
    gate->userTipText->SetText("小林 欢迎回来");
    Frames(90);
    ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(dataDir_ / "loading.png"));
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
        fs::copy_file(dataDir_ / "loading.png", fs::path(keep) / "loading.png", fs::copy_options::overwrite_existing);
    // Guards against an empty or broken picture by its size alone; what it shows is not compared.
    EXPECT_GT(fs::file_size(dataDir_ / "loading.png"), 1000u);
}

}  // namespace
