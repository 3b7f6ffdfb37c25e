/*
 * Drives the login gate from a hand-built boot screen through login, greeting and compliance check
 * to the release of the loading. A click starts an account request, the platform's worker answers
 * it, and the main loop handles that answer on a later frame, so tests alternate between stepping
 * frames and waiting for the worker. The account file and the settings live in the data folder and
 * outlast a relaunch, which is why tests with several rounds log out between them. The gate
 * reports a release through a hook that raises a counter in the fixture.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/framework/SingletonRegistry.h"
#include "game/services/GameSDKManager.h"
#include "game/startup/LoadingManager.h"
#include "game/support/GameTest.h"
#include "sdk/platform/LocalPlatformSdk.h"

namespace {

using sdk::platform::LocalPlatformSdk;

// The boot screen's login panel built as a scene would hold it, with the
// gate's component on it; buttons are pressed through the event system.
class LoginGateTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The display name carries markup so the greeting can be checked for escaping, and code
        // 500 lets the check pass unless a test sets another.
        WriteUserSettings(R"({ "networkTimeSites": [],
            "standIn": { "displayName": "<b>小林</b>", "complianceCode": 500, "adVideoSeconds": 0 } })");
        ASSERT_TRUE(engine::Renderer::StartHeadless());
    }

    // A new launch on the same data folder.
    void Relaunch() {
        // The engine goes down before the singletons are reset, and paths and headless mode are
        // set again for the new launch. The gate pointer still refers to the old scene until
        // Boot() runs.
        engine::Engine::Shutdown();
        SingletonRegistry::ResetAll();
        engine::Application::SetPersistentDataPath(dataDir_.path());
        engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
        engine::Application::SetHeadless(true);
    }

    // Makes the boot screen; its gate starts on the first frame.
    void Boot() {
        engine::GameObject* canvas = engine::UiFactory::CreateCanvas("Canvas");
        engine::UiFactory::CreateEventSystem();
        engine::GameObject* panel = engine::UiFactory::CreateStretched(canvas, "LoginPanel");
        engine::GameObject* login = engine::UiFactory::CreateButton(panel, "LoginBtn", "TapTap 登录");
        engine::GameObject* tip = engine::UiFactory::CreateImage(panel, "UserTip", {800, 120});
        engine::GameObject* tipText = engine::UiFactory::CreateRichText(tip, "Text", "", {800, 120});
        engine::GameObject* age = engine::UiFactory::CreateStretched(panel, "AgeTip");
        engine::GameObject* sw = engine::UiFactory::CreateButton(age, "SwitchBtn", "切换账号");
        engine::GameObject* error = engine::UiFactory::CreateStretched(panel, "ErrorTip");
        engine::GameObject* retry = engine::UiFactory::CreateButton(error, "RetryBtn", "重试");
        engine::GameObject* exit = engine::UiFactory::CreateButton(error, "ExitBtn", "退出");
        // Both buttons are created without a position, so exit is moved 200 down. Otherwise one
        // would cover the other and take its clicks.
        dynamic_cast<engine::RectTransform*>(exit->transform())->SetAnchoredPosition({0, -200});
        tip->SetActive(false);
        age->SetActive(false);
        error->SetActive(false);

        // The fields can be filled after the component is added because the gate first uses them
        // when it starts, in the frames stepped at the end.
        gate = engine::GameObject::Create("Boot")->AddComponent<LoadingManager>();
        gate->loginPanel = panel;
        gate->loginButton = login;
        gate->userTip = tip;
        gate->userTipText = tipText->GetComponent<engine::RichText>();
        gate->ageRangeRestrictTip = age;
        gate->networkOrClientError = error;
        gate->ageRestrictSwitchAccountButton = sw->GetComponent<engine::Button>();
        gate->retryButton = retry->GetComponent<engine::Button>();
        gate->exitButton = exit->GetComponent<engine::Button>();
        // Counts releases for the whole test. Boot() does not reset it, so a test with several
        // rounds has to do so itself.
        gate->onLoadingReleased = [this] { ++loadingStarts; };
        Frames(3);
    }

    LocalPlatformSdk& Platform() { return *GameSDKManager::Instance()->LocalSdk(); }
    // Lets the stand-in's worker answer, then the main loop handle it.
    void Answer() {
        // The order matters: frames first, so the account requests get through and the check
        // reaches the worker; then the wait for its answer; then two more frames in which the main
        // loop handles it.
        Frames(6);  // each account request answers a frame later
        Platform().WaitIdle();
        Frames(2);
    }
    // Clicks and lets the answers arrive. A failed ASSERT returns from this helper alone, and the
    // test goes on to its own checks.
    void Click(const char* path) {
        auto r = driver.Click(path);
        ASSERT_TRUE(r) << r.message();
        Answer();
    }
    // An object that is not found counts as not shown, and so does one whose parent is hidden.
    static bool Shown(const char* path) {
        engine::GameObject* go = engine::UiTestDriver::FindByPath(path);
        return go && go->activeInHierarchy();
    }
    std::string Greeting() const { return gate->userTipText->text(); }

    LoadingManager* gate = nullptr;
    int loadingStarts = 0;
    engine::UiTestDriver driver;
};

TEST_F(LoginGateTest, WithoutAnAccountTheLoginButtonShowsAndLoginLeadsThroughTheCheck) {
    Boot();
    Answer();
    EXPECT_TRUE(Shown("Canvas/LoginPanel/LoginBtn"));
    EXPECT_FALSE(Shown("Canvas/LoginPanel/UserTip"));
    EXPECT_EQ(Platform().ComplianceChecksStarted(), 0) << "no check before the player logs in";

    Click("Canvas/LoginPanel/LoginBtn");
    EXPECT_FALSE(Shown("Canvas/LoginPanel/LoginBtn"));
    EXPECT_TRUE(Shown("Canvas/LoginPanel/UserTip"));
    // The platform's display name shows as typed, not as markup.
    EXPECT_EQ(Greeting(), "&lt;b&gt;小林&lt;/b&gt; 欢迎回来");
    EXPECT_EQ(engine::RichTextParser::StripTags(Greeting()), "<b>小林</b> 欢迎回来");
    EXPECT_EQ(Platform().ComplianceChecksStarted(), 1);
    EXPECT_TRUE(GameSDKManager::Instance()->HasCheckedCompliance());
    EXPECT_TRUE(gate->isLoginCompleted);
    EXPECT_EQ(loadingStarts, 1);
}

// The greeting shows a name as a name: no line breaks, tabs or terminal
// escapes, and no longer than a name, however long the chosen one is.
TEST_F(LoginGateTest, TheGreetingShowsTheNameWithoutControlCharactersAndNoLongerThanAName) {
    // Repeats a piece of text rather than one char, since "龙" takes three bytes in UTF-8. The 32
    // that remain of 40 are therefore 96 bytes, which shows that the limit counts characters.
    auto times = [](const std::string& piece, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += piece;
        return out;
    };
    struct Case {
        const char* name;
        std::string displayName;  // as the settings file writes it
        std::string greeting;
    };
    const Case cases[] = {
        {"controls", R"(<i>小\n林</i>\t\r\u001b[1m\u0000\u007f)", "&lt;i&gt;小林&lt;/i&gt;[1m 欢迎回来"},
        {"forty characters", times("龙", 40), times("龙", 32) + " 欢迎回来"},
        {"a megabyte", std::string(1u << 20, 'x'), std::string(32, 'x') + " 欢迎回来"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        WriteUserSettings(R"({ "networkTimeSites": [], "standIn": { "displayName": ")" + c.displayName +
                          R"(", "complianceCode": 500, "adVideoSeconds": 0 } })");
        Boot();
        Answer();
        Click("Canvas/LoginPanel/LoginBtn");
        ASSERT_TRUE(Shown("Canvas/LoginPanel/UserTip"));
        EXPECT_EQ(Greeting(), c.greeting);
        // The account would otherwise survive the relaunch, and the next round would greet it
        // without showing the login button.
        Platform().Logout();
    }
}

TEST_F(LoginGateTest, EachComplianceCodeLeavesItsScreen) {
    struct Case {
        int code;
        bool loginButton, greeting, ageTip, errorTip, released;
    };
    // Each row gives the code and the state it must leave. Only 500 releases the loading. 1100 and
    // 1200 keep the greeting and add a tip, and 1030 keeps the greeting alone and goes no further.
    const std::vector<Case> cases = {
        {500, false, true, false, false, true},
        {1100, false, true, true, false, false},
        {1200, false, true, false, true, false},
        // These log the account out: back to the login button, not a greeting of nobody.
        {1000, true, false, false, false, false},
        {1001, true, false, false, false, false},
        {9002, true, false, false, false, false},
        {1030, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Relaunch();
        // The fixture lives through the whole loop, so a release from the 500 round would still be
        // counted in the next.
        loadingStarts = 0;
        Boot();
        // Replaces the code from the settings. It has to be set before the click, because the
        // login leads straight into the check.
        Platform().SetComplianceCode(c.code);
        Answer();
        Click("Canvas/LoginPanel/LoginBtn");
        EXPECT_EQ(Shown("Canvas/LoginPanel/LoginBtn"), c.loginButton);
        EXPECT_EQ(Shown("Canvas/LoginPanel/UserTip"), c.greeting);
        EXPECT_EQ(Shown("Canvas/LoginPanel/AgeTip"), c.ageTip);
        EXPECT_EQ(Shown("Canvas/LoginPanel/ErrorTip"), c.errorTip);
        EXPECT_EQ(gate->isLoginCompleted, c.released);
        EXPECT_EQ(loadingStarts, c.released ? 1 : 0);
        EXPECT_EQ(GameSDKManager::Instance()->HasCheckedCompliance(), c.released);
        // These three codes also delete the stored account, so the next launch cannot greet it.
        // The others leave the file in place.
        const bool loggedOut = c.code == 1000 || c.code == 1001 || c.code == 9002;
        EXPECT_EQ(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile), !loggedOut);
        Platform().Logout();
    }
}

TEST_F(LoginGateTest, AgeRestrictionThenSwitchingAccountReturnsToLoginAndANewPassReleasesLoading) {
    Boot();
    Platform().SetComplianceCode(1100);
    Click("Canvas/LoginPanel/LoginBtn");
    ASSERT_TRUE(Shown("Canvas/LoginPanel/AgeTip"));

    Click("Canvas/LoginPanel/AgeTip/SwitchBtn");
    EXPECT_FALSE(Shown("Canvas/LoginPanel/AgeTip"));
    EXPECT_TRUE(Shown("Canvas/LoginPanel/LoginBtn"));
    // With the file gone, the next press is a fresh login and not a second check of the restricted
    // account.
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile));

    Platform().SetComplianceCode(500);
    Click("Canvas/LoginPanel/LoginBtn");
    // One check for the restricted account and one for the new login; switching accounts starts
    // none of its own.
    EXPECT_EQ(Platform().ComplianceChecksStarted(), 2);
    EXPECT_TRUE(gate->isLoginCompleted);
    EXPECT_EQ(loadingStarts, 1);
}

TEST_F(LoginGateTest, NetworkErrorThenRetryChecksTheReportedAccountOrLogsOut) {
    Boot();
    Platform().SetComplianceCode(1200);
    Click("Canvas/LoginPanel/LoginBtn");
    ASSERT_TRUE(Shown("Canvas/LoginPanel/ErrorTip"));
    // Kept to prove that the retry checks the same account again without another login.
    const std::string user = Platform().LastComplianceUser();

    Platform().SetComplianceCode(500);
    Click("Canvas/LoginPanel/ErrorTip/RetryBtn");
    EXPECT_FALSE(Shown("Canvas/LoginPanel/ErrorTip"));
    EXPECT_EQ(Platform().ComplianceChecksStarted(), 2);
    EXPECT_EQ(Platform().LastComplianceUser(), user);
    EXPECT_EQ(loadingStarts, 1);

    // Retry once more after the account vanished: logged out, login button.
    GameSDKManager::ComplianceCallback(1200, "");
    ASSERT_TRUE(Shown("Canvas/LoginPanel/ErrorTip"));
    // Logs out behind the error tip's back. The retry then finds no account to check, so the count
    // stays at 2 and the login button returns.
    Platform().Logout();
    Click("Canvas/LoginPanel/ErrorTip/RetryBtn");
    EXPECT_EQ(Platform().ComplianceChecksStarted(), 2);
    EXPECT_TRUE(Shown("Canvas/LoginPanel/LoginBtn"));
    EXPECT_FALSE(Shown("Canvas/LoginPanel/UserTip"));

    // Called directly on the test's thread, the callback puts the tip up without a frame in
    // between, so the exit button can be clicked at once.
    GameSDKManager::ComplianceCallback(1200, "");
    Click("Canvas/LoginPanel/ErrorTip/ExitBtn");
    EXPECT_TRUE(engine::Engine::HasQuit());
}

TEST_F(LoginGateTest, ACachedAccountIsGreetedAndCheckedAtOnceAndACancelledLoginChangesNothing) {
    // Written before the boot so the gate finds an account when it starts. Greeting, check and
    // release then follow without a click.
    testsupport::WriteFile(dataDir_ / LocalPlatformSdk::kAccountFile, R"({"unionId": "local-7", "name": "老王"})");
    Boot();
    Answer();
    EXPECT_EQ(Greeting(), "老王 欢迎回来");
    EXPECT_EQ(Platform().LastComplianceUser(), "local-7");
    EXPECT_EQ(loadingStarts, 1);

    Relaunch();
    // Removes the cached account before the boot; with it the gate would go straight to the check
    // and there would be no login to cancel.
    Platform().Logout();
    Boot();
    Platform().SetLoginOutcome(LocalPlatformSdk::LoginOutcome::Cancel);
    Click("Canvas/LoginPanel/LoginBtn");
    EXPECT_TRUE(Shown("Canvas/LoginPanel/LoginBtn"));
    EXPECT_EQ(Platform().ComplianceChecksStarted(), 0);
}

TEST_F(LoginGateTest, TheAnswerFromTheSdkThreadIsHandledOnTheMainLoopOnly) {
    Boot();
    Answer();
    std::thread::id ranOn;
    // Registered after the boot screen's, so it runs second.
    GameSDKManager::Instance()->RegisterLoginCompleteCallback(
        engine::Callback<>::FromFunction([&] { ranOn = std::this_thread::get_id(); }));
    // Keeps the worker from answering, so that the answer and its handling can be observed as two
    // separate steps.
    Platform().HoldComplianceAnswers(true);
    auto r = driver.Click("Canvas/LoginPanel/LoginBtn");
    ASSERT_TRUE(r) << r.message();
    Frames(6);  // the login answers and the check starts
    ASSERT_EQ(Platform().ComplianceChecksStarted(), 1);
    {
        engine::LogCapture log;
        Platform().HoldComplianceAnswers(false);
        // The worker has finished but no frame has run since, so the flags still have to be unset
        // and the log must not show the callback.
        Platform().WaitIdle();  // the worker has answered
        EXPECT_FALSE(GameSDKManager::Instance()->HasCheckedCompliance());
        EXPECT_FALSE(gate->isLoginCompleted);
        EXPECT_FALSE(log.Contains("收到合规认证回调")) << "nothing handled on the worker";
    }
    // A single frame is enough for the main loop to pick up the waiting answer.
    Frames(1);
    EXPECT_TRUE(GameSDKManager::Instance()->HasCheckedCompliance());
    EXPECT_TRUE(gate->isLoginCompleted);
    // The test's own thread runs the frames, so an equal id means the callback ran on the main
    // loop and not on the worker.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(LoginGateTest, SwitchingAccountDropsAnAnswerNotYetHandledAndASecondInitOnlyLogs) {
    Boot();
    Platform().HoldComplianceAnswers(true);
    auto r = driver.Click("Canvas/LoginPanel/LoginBtn");
    ASSERT_TRUE(r) << r.message();
    Frames(6);
    ASSERT_EQ(Platform().ComplianceChecksStarted(), 1);
    Platform().HoldComplianceAnswers(false);
    Platform().WaitIdle();  // answered, waiting for the main loop
    // Called before the next frame, while the passing answer is still waiting. If the switch did
    // not drop it, the two frames below would release the loading for an account the player has
    // just left.
    gate->OnSwitchAccount();
    Frames(2);
    EXPECT_FALSE(GameSDKManager::Instance()->HasCheckedCompliance());
    EXPECT_EQ(loadingStarts, 0);
    EXPECT_TRUE(Shown("Canvas/LoginPanel/LoginBtn"));

    // Starts after the boot has initialised the SDK, so the single line it may hold comes from the
    // second call.
    engine::LogCapture log;
    GameSDKManager::Instance()->InitSDK();
    EXPECT_TRUE(log.Contains("[GameSDKManager] TapTap SDK已经初始化过了"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LoginGateTest, TheBootScreenLeavesNoListenerBehind) {
    Boot();
    // The frame after the destroy lets the removal finish before the next answer arrives. A
    // callback left registered would then reach a gate that is gone.
    engine::Destroy(gate->gameObject());
    Frames(1);
    // A pass after the boot screen is gone only sets the flag.
    GameSDKManager::ComplianceCallback(500, "");
    EXPECT_TRUE(GameSDKManager::Instance()->HasCheckedCompliance());
    // The counter belongs to the fixture and outlives the gate, so a release through a leftover
    // listener would show up here.
    EXPECT_EQ(loadingStarts, 0);
}

}  // namespace
