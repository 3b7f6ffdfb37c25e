#include "sdk/platform/LocalPlatformSdk.h"

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "sdk/common/SdkError.h"
#include "support/TestSupport.h"

namespace {

using sdk::platform::AccountTaskPtr;
using sdk::platform::LocalPlatformSdk;

class LocalPlatformSdkTest : public testsupport::EngineTest {
protected:
    std::unique_ptr<LocalPlatformSdk> Make(const std::string& name = "小林") {
        sdk::platform::LocalPlatformOptions options;
        options.dataFolder = dataDir_.path();
        options.displayName = name;
        auto made = std::make_unique<LocalPlatformSdk>(options);
        made->Init({"cclocal0standin001", "token", true}, {});
        return made;
    }
    // Steps frames until the task is done (it never is within the call).
    void Await(const AccountTaskPtr& task) {
        EXPECT_FALSE(task->IsDone()) << "account answers come on a later frame";
        for (int i = 0; i < 5 && !task->IsDone(); ++i) Frames(1);
        ASSERT_TRUE(task->IsDone());
    }
};

TEST_F(LocalPlatformSdkTest, LoginMakesTheLocalAccountThatLaterLaunchesFindUntilLogout) {
    auto platform = Make("小林");
    AccountTaskPtr none = platform->GetCurrentAccount();
    Await(none);
    EXPECT_FALSE(none->failed);
    EXPECT_FALSE(none->account);

    AccountTaskPtr login = platform->LoginWithScopes({"public_profile"});
    Await(login);
    ASSERT_TRUE(login->account);
    EXPECT_EQ(login->account->name, "小林");
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile));

    platform.reset();
    auto relaunched = Make("别的名字");
    AccountTaskPtr cached = relaunched->GetCurrentAccount();
    Await(cached);
    ASSERT_TRUE(cached->account) << "the account file outlives the process";
    EXPECT_EQ(cached->account->name, "小林");
    EXPECT_EQ(cached->account->unionId, login->account->unionId);

    relaunched->Logout();
    AccountTaskPtr after = relaunched->GetCurrentAccount();
    Await(after);
    EXPECT_FALSE(after->account);
}

TEST_F(LocalPlatformSdkTest, ScriptedLoginOutcomesAndFailingRequests) {
    auto platform = Make();
    platform->SetLoginOutcome(LocalPlatformSdk::LoginOutcome::Cancel);
    AccountTaskPtr cancelled = platform->LoginWithScopes({"public_profile"});
    Await(cancelled);
    EXPECT_TRUE(cancelled->cancelled);
    EXPECT_FALSE(cancelled->account);
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile));

    platform->SetLoginOutcome(LocalPlatformSdk::LoginOutcome::Succeed);
    Await(platform->LoginWithScopes({"public_profile"}));
    platform->SetAccountRequestsFail(true);
    AccountTaskPtr failed = platform->GetCurrentAccount();
    Await(failed);
    EXPECT_TRUE(failed->failed);
    EXPECT_FALSE(failed->error.empty());
}

TEST_F(LocalPlatformSdkTest, ComplianceAnswersTheSetCodeOnItsOwnThreadUnlessTheCheckEnded) {
    auto platform = Make();
    std::mutex m;
    std::vector<int> codes;
    std::thread::id answeredOn;
    platform->RegisterComplianceCallback([&](int code, const std::string&) {
        std::lock_guard lock(m);
        codes.push_back(code);
        answeredOn = std::this_thread::get_id();
    });
    platform->SetComplianceCode(1100);
    platform->StartCompliance("local-1");
    platform->WaitIdle();
    {
        std::lock_guard lock(m);
        ASSERT_EQ(codes, std::vector<int>{1100});
        EXPECT_NE(answeredOn, std::this_thread::get_id());
    }
    EXPECT_EQ(platform->LastComplianceUser(), "local-1");

    // An ended check never answers; a later one does.
    platform->SetComplianceCode(500);
    platform->ExitCompliance();
    platform->HoldComplianceAnswers(true);
    platform->StartCompliance("local-2");
    platform->WaitIdle();
    platform->ExitCompliance();
    platform->HoldComplianceAnswers(false);
    platform->WaitIdle();
    platform->StartCompliance("local-2");
    platform->WaitIdle();
    std::lock_guard lock(m);
    EXPECT_EQ(codes, (std::vector<int>{1100, 500}));
    EXPECT_EQ(platform->ComplianceChecksStarted(), 3);
}

// Answers of submissions, recorded as they come.
struct Recorder : sdk::platform::SubmitScoresCallback {
    std::vector<sdk::platform::SubmitScoreResult> items;
    int failures = 0;
    int failureCode = 0;
    void OnSuccess(const sdk::platform::SubmitScoresResponse& r) override { items = r.items; }
    void OnFailure(int code, const std::string&) override {
        ++failures;
        failureCode = code;
    }
};

TEST_F(LocalPlatformSdkTest, SubmissionsKeepEachPlayersBestPerBoardAndSayWhatIsNew) {
    auto platform = Make("小林");
    auto anonymous = std::make_shared<Recorder>();
    platform->SubmitScores({{"main", 2003}}, anonymous);
    Frames(1);
    EXPECT_EQ(anonymous->failureCode, 40001) << "nobody logged in";

    Await(platform->LoginWithScopes({"public_profile"}));
    struct Step {
        int64_t score;
        bool newBest;
        int64_t kept;
    };
    for (const Step& step : {Step{2003, true, 2003}, Step{1005, false, 2003}, Step{3001, true, 3001}}) {
        auto rec = std::make_shared<Recorder>();
        platform->SubmitScores({{"main", step.score}, {"side", step.score}}, rec);
        EXPECT_TRUE(rec->items.empty()) << "the answer comes on a later frame";
        Frames(1);
        ASSERT_EQ(rec->items.size(), 2u);
        EXPECT_EQ(rec->items[0].leaderboardId, "main");
        EXPECT_EQ(rec->items[1].leaderboardId, "side");
        EXPECT_EQ(rec->items[0].rawScore, step.score);
        EXPECT_EQ(rec->items[0].newBest, step.newBest) << step.score;
        auto board = platform->ReadBoard("main");
        ASSERT_EQ(board.size(), 1u);
        EXPECT_EQ(board[0].score, step.kept);
    }
    platform->SetSubmitFailure(40007, "too often");
    auto refused = std::make_shared<Recorder>();
    platform->SubmitScores({{"main", 9999}}, refused);
    Frames(1);
    EXPECT_EQ(refused->failureCode, 40007);
    EXPECT_EQ(platform->ReadBoard("main")[0].score, 3001);
}

TEST_F(LocalPlatformSdkTest, TheBoardPageListsBestFirstShowsNamesAsTypedAndCloses) {
    ASSERT_TRUE(engine::Renderer::StartHeadless());
    // Two players of this machine on the board.
    testsupport::WriteFile(dataDir_ / LocalPlatformSdk::kLeaderboardFile, R"({"boards": {"main": [
        {"unionId": "local-a", "name": "<color=red>阿红</color>", "score": 1005},
        {"unionId": "local-b", "name": "小蓝", "score": 4002}]}})");
    auto platform = Make("小蓝");
    Await(platform->LoginWithScopes({"public_profile"}));
    struct Answer : sdk::platform::LeaderboardCallback {
        std::vector<int> codes;
        void OnLeaderboardResult(int code, const std::string&) override { codes.push_back(code); }
    };
    auto answer = std::make_shared<Answer>();
    platform->RegisterLeaderboardCallback(answer);
    platform->OpenUserLeaderboard("main", "public");
    ASSERT_TRUE(platform->IsLeaderboardPageOpen());
    Frames(2);
    EXPECT_EQ(answer->codes, std::vector<int>{0});

    auto text = [&](const std::string& path) {
        engine::GameObject* go = platform->LeaderboardPage().Find(path);
        return go ? go->GetComponent<engine::Text>()->text() : std::string("<none>");
    };
    EXPECT_EQ(text("Card/List/Row1/Name"), "小蓝");
    EXPECT_EQ(text("Card/List/Row1/Score"), "4002");
    EXPECT_EQ(text("Card/List/Row2/Name"), "<color=red>阿红</color>");
    EXPECT_FALSE(platform->LeaderboardPage().Find("Card/Empty")->activeSelf());
    // CC_SCREENSHOT_DIR=<folder> keeps a picture of the page to look at.
    if (const char* dir = std::getenv("CC_SCREENSHOT_DIR")) {
        EXPECT_TRUE(engine::Renderer::SaveScreenshot(std::filesystem::path(dir) / "leaderboard-page.png"));
    }

    engine::UiTestDriver driver;
    auto closed = driver.Click("LeaderboardPageCanvas/LeaderboardPage/Card/CloseBtn");
    ASSERT_TRUE(closed) << closed.message();
    Frames(1);
    EXPECT_FALSE(platform->IsLeaderboardPageOpen());
}

TEST_F(LocalPlatformSdkTest, CallsThatCannotBeMadeThrow) {
    auto platform = Make();
    for (const char* call : {"RegisterLeaderboardCallback", "SubmitScores", "OpenUserLeaderboard"}) {
        platform->SetFailingCall(call);
        EXPECT_THROW(
            {
                if (std::string(call) == "RegisterLeaderboardCallback") platform->RegisterLeaderboardCallback(nullptr);
                else if (std::string(call) == "SubmitScores") platform->SubmitScores({}, nullptr);
                else platform->OpenUserLeaderboard("main", "public");
            },
            sdk::SdkError)
            << call;
    }
    EXPECT_EQ(platform->LeaderboardCallbacksRegistered(), 0);
}

}  // namespace
