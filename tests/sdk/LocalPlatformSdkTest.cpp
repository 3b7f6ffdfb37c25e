/*
 * Checks the local platform service: accounts, the compliance check, score submissions and the
 * leaderboard page. Account and score answers arrive when later frames are stepped, while
 * compliance answers come on a thread of the service. The services of one test share a data
 * folder, so destroying one and making another plays a relaunch in which only the files carry
 * state over. The later tests damage those files, make their reads or renames fail or hold their
 * writes back, and check what the player keeps and what the log says.
 */
#include "sdk/platform/LocalPlatformSdk.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileOps.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "sdk/common/SdkError.h"
#include "sdk/platform/DisplayName.h"
#include "support/HeldWrites.h"
#include "support/TestSupport.h"

namespace {

using sdk::platform::AccountTaskPtr;
using sdk::platform::LocalPlatformSdk;

class LocalPlatformSdkTest : public testsupport::EngineTest {
protected:
    // The name is used for a new account; one already in the folder keeps its own. That is why
    // relaunches below pass a different name and still expect the first one.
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
        // The task has to come straight from the call: a frame stepped in between could finish it
        // and fail this check.
        EXPECT_FALSE(task->IsDone()) << "account answers come on a later frame";
        for (int i = 0; i < 5 && !task->IsDone(); ++i) Frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests
        // assert the account themselves before they use it.
        ASSERT_TRUE(task->IsDone());
    }
};

TEST_F(LocalPlatformSdkTest, LoginMakesTheLocalAccountThatLaterLaunchesFindUntilLogout) {
    auto platform = Make("小林");
    AccountTaskPtr none = platform->GetCurrentAccount();
    Await(none);
    // Nobody logged in is an ordinary answer: done, not failed, and with no account. A file that
    // cannot be read gives failed instead, as a test further down shows.
    EXPECT_FALSE(none->failed);
    EXPECT_FALSE(none->account);

    AccountTaskPtr login = platform->LoginWithScopes({"public_profile"});
    Await(login);
    ASSERT_TRUE(login->account);
    EXPECT_EQ(login->account->name, "小林");
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile));

    // Ends the first launch, so the next service can know the account only from the file.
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
    // An account exists by now, so the failure can come only from this switch and not from a
    // missing login.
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
        // The lock ends with this block. Held longer, it would block the callback of the later
        // check and WaitIdle with it.
        std::lock_guard lock(m);
        ASSERT_EQ(codes, std::vector<int>{1100});
        EXPECT_NE(answeredOn, std::this_thread::get_id());
    }
    EXPECT_EQ(platform->LastComplianceUser(), "local-1");

    // An ended check never answers; a later one does.
    platform->SetComplianceCode(500);
    platform->ExitCompliance();
    // Holding the answer back makes sure that ExitCompliance comes before it; otherwise the worker
    // might answer local-2 first and the test would depend on timing.
    platform->HoldComplianceAnswers(true);
    platform->StartCompliance("local-2");
    platform->WaitIdle();
    platform->ExitCompliance();
    // Lets the held answer go. Its check has ended, so it has to be dropped and must not add a
    // code.
    platform->HoldComplianceAnswers(false);
    platform->WaitIdle();
    platform->StartCompliance("local-2");
    platform->WaitIdle();
    std::lock_guard lock(m);
    // Three checks started and two answered: 1100 for local-1, nothing for the ended one, 500 for
    // the repeat.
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
    // A submission without an account is still answered, through OnFailure once a frame has
    // passed, and doesn't throw.
    platform->SubmitScores({{"main", 2003}}, anonymous);
    Frames(1);
    EXPECT_EQ(anonymous->failureCode, 40001) << "nobody logged in";

    Await(platform->LoginWithScopes({"public_profile"}));
    struct Step {
        int64_t score;
        bool newBest;
        int64_t kept;
    };
    // 2003 is the first score and so the best; 1005 is lower and leaves 2003 in place; 3001
    // replaces it. The expected entry count stays at one, since a player's row is updated and not
    // added to.
    for (const Step& step : {Step{2003, true, 2003}, Step{1005, false, 2003}, Step{3001, true, 3001}}) {
        auto rec = std::make_shared<Recorder>();
        platform->SubmitScores({{"main", step.score}, {"side", step.score}}, rec);
        EXPECT_TRUE(rec->items.empty()) << "the answer comes on a later frame";
        Frames(1);
        // One answer covers both boards, in the order they were submitted.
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
    // 9999 would beat 3001, so the unchanged score below shows that a refused submission writes
    // nothing.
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

// Characters (UTF-8 code points) of a text.
size_t CodePoints(const std::string& text) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are passed over, so the three bytes of "龙"
    // count once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Times(const std::string& piece, size_t n) {
    std::string out;
    // std::string(n, c) repeats a single byte, which isn't enough for a character of several bytes
    // such as "龙".
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}

// A name goes where the player sees it (the greeting, the board) and into
// the files: without control characters and no longer than a name.
TEST_F(LocalPlatformSdkTest, ANewAccountsNameIsKeptWithoutControlCharactersAndNoLongerThanAName) {
    const size_t max = sdk::platform::DisplayName::kMaxLength;
    struct Case {
        const char* name;
        std::string chosen;
        std::string want;
    };
    // Only the control characters go: of "\x1b[31m" the ESC is dropped and "[31m" stays as text.
    // The length 11 is needed because of the NUL inside: two Chinese characters of 3 bytes, NUL,
    // DEL, the C1 control in 2 bytes and "!" make 6 + 1 + 1 + 2 + 1. The cut counts characters and
    // not bytes, so max - 1 letters leave room for one whole "龙".
    const Case cases[] = {
        {"newline and tab", "小\n林\t", "小林"},
        {"an escape sequence", "\x1b[31m阿红\x1b[0m", "[31m阿红[0m"},
        {"NUL, DEL and a C1 control", std::string("阿\0明\x7f\xc2\x85!", 11), "阿明!"},
        {"just long enough", Times("龙", max), Times("龙", max)},
        {"too long in Chinese", Times("龙", max + 8), Times("龙", max)},
        {"too long, cut by characters", std::string(max - 1, 'a') + Times("龙", 3), std::string(max - 1, 'a') + "龙"},
        {"a megabyte", std::string(1u << 20, 'x'), std::string(max, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto platform = Make(c.chosen);
        AccountTaskPtr login = platform->LoginWithScopes({"public_profile"});
        Await(login);
        ASSERT_TRUE(login->account);
        EXPECT_EQ(login->account->name, c.want);
        auto rec = std::make_shared<Recorder>();
        platform->SubmitScores({{"main", 10}}, rec);
        Frames(1);
        ASSERT_EQ(rec->failures, 0);
        platform.reset();
        // A later launch reads the same name from the files.
        auto relaunched = Make("别的名字");
        AccountTaskPtr again = relaunched->GetCurrentAccount();
        Await(again);
        ASSERT_TRUE(again->account);
        EXPECT_EQ(again->account->name, c.want);
        // The board file is kept from case to case, so the player's own row is picked by unionId.
        for (const auto& entry : relaunched->ReadBoard("main"))
            if (entry.unionId == login->account->unionId) EXPECT_EQ(entry.name, c.want);
        // The megabyte name would pass this bound by far if it were stored before being cut.
        EXPECT_LT(testsupport::ReadFile(dataDir_ / LocalPlatformSdk::kLeaderboardFile).size(), 10000u);
        // Ends this case's account; the next login then makes a new one with its own name.
        relaunched->Logout();
    }
    // A chosen name of nothing but controls is no name: the system user's is used.
    auto platform = Make("\n\t\r");
    AccountTaskPtr login = platform->LoginWithScopes({"public_profile"});
    Await(login);
    ASSERT_TRUE(login->account);
    // The user name differs between machines, so the test checks only that there is one and that
    // it fits.
    EXPECT_FALSE(login->account->name.empty());
    EXPECT_LE(CodePoints(login->account->name), max);
}

// Names in files the player or another build wrote: shown clean and short,
// and a 2 MB board file still opens.
TEST_F(LocalPlatformSdkTest, NamesReadFromTheFilesAreShownWithoutControlCharactersAndNoLongerThanAName) {
    ASSERT_TRUE(engine::Renderer::StartHeadless());
    const size_t max = sdk::platform::DisplayName::kMaxLength;
    // In the raw string the backslashes reach the JSON parser, which turns the escapes into a
    // newline, an ESC and a NUL inside the name.
    testsupport::WriteFile(dataDir_ / LocalPlatformSdk::kAccountFile,
                           R"({"unionId": "local-me", "name": "我\n\u001b[2J\u0000"})");
    // The scores put the rows in the order 30, 20, 10, 9, unlike the file. The two long names are
    // 1,048,576 bytes and 350,000 characters of 3 bytes, about 2.1 MB together.
    testsupport::WriteFile(dataDir_ / LocalPlatformSdk::kLeaderboardFile,
                           R"({"boards": {"main": [
        {"unionId": "local-me", "name": "我", "score": 9},
        {"unionId": "local-a", "name": ")" + std::string(1u << 20, 'x') + R"(", "score": 30},
        {"unionId": "local-b", "name": ")" + Times("龙", 350'000) + R"(", "score": 20},
        {"unionId": "local-c", "name": "第一行\n第二行\t\u001b[5m\u0000", "score": 10}]}})");
    auto platform = Make();
    AccountTaskPtr current = platform->GetCurrentAccount();
    Await(current);
    ASSERT_TRUE(current->account);
    EXPECT_EQ(current->account->name, "我[2J");

    const std::vector<std::string> want = {std::string(max, 'x'), Times("龙", max), "第一行第二行[5m", "我"};
    auto entries = platform->ReadBoard("main");
    ASSERT_EQ(entries.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(entries[i].name, want[i]) << i;

    platform->OpenUserLeaderboard("main", "public");
    ASSERT_TRUE(platform->IsLeaderboardPageOpen());
    for (size_t i = 0; i < want.size(); ++i) {
        engine::GameObject* name = platform->LeaderboardPage().Find(fmt::format("Card/List/Row{}/Name", i + 1));
        ASSERT_TRUE(name) << i;
        EXPECT_EQ(name->GetComponent<engine::Text>()->text(), want[i]) << i;
    }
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
    // The one registration attempted above threw, so it must not count.
    EXPECT_EQ(platform->LeaderboardCallbacksRegistered(), 0);
}

// ---- the stand-in's files, damaged or unreadable ----

std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& dir, const std::string& stem) {
    std::vector<std::filesystem::path> kept;
    // rfind with position 0 can match only at the start of the name, so this keeps names such as
    // "platform-account.damaged-" followed by anything.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(stem + ".damaged-", 0) == 0) kept.push_back(e.path());
    return kept;
}

TEST_F(LocalPlatformSdkTest, ADamagedBoardFileIsSetAsideWithALogLineAndTheNextScoreStartsAFreshOne) {
    const auto board = dataDir_ / LocalPlatformSdk::kLeaderboardFile;
    // Well-formed JSON, nested 20,000 lists deep. A wrong entry alone would only be skipped, so it
    // is the depth that makes the file count as damaged.
    const std::string deep = R"({"boards": {"main": )" + std::string(20000, '[') + std::string(20000, ']') + "}}";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends. A reader
    // that took either for a plain file would hang here or run out of memory, and not just fail.
    // The last case is a valid board made too large by 73,400,320 bytes of padding.
    const Case cases[] = {
        {"truncated", [&] { testsupport::WriteFile(board, R"({"boards": {"main": [{"unionId": "a", "sco)"); }},
        {"not an object", [&] { testsupport::WriteFile(board, "[1, 2, 3]"); }},
        {"boards not an object", [&] { testsupport::WriteFile(board, R"({"boards": "high"})"); }},
        {"a board not a list", [&] { testsupport::WriteFile(board, R"({"boards": {"main": {"unionId": "a"}}})"); }},
        {"deep nesting", [&] { testsupport::WriteFile(board, deep); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(board.c_str(), 0600), 0); }},
        {"/dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", board); }},
        {"70 MB", [&] {
             testsupport::WriteFile(board, R"({"boards": {"main": []}, "pad": ")" + std::string(70u << 20, 'x') + "\"}");
         }},
    };
    auto platform = Make("小林");
    Await(platform->LoginWithScopes({"public_profile"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies from the round before would spoil the count of one below.
        for (const auto& kept : KeptAside(dataDir_.path(), "platform-leaderboard")) std::filesystem::remove(kept);
        c.make();
        engine::LogCapture log;
        EXPECT_TRUE(platform->ReadBoard("main").empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "platform-leaderboard.json 已损坏"), 1u);
        ASSERT_EQ(KeptAside(dataDir_.path(), "platform-leaderboard").size(), 1u) << "set aside, not overwritten";
        auto rec = std::make_shared<Recorder>();
        platform->SubmitScores({{"main", 70}}, rec);
        Frames(1);
        EXPECT_EQ(rec->failures, 0);
        ASSERT_EQ(platform->ReadBoard("main").size(), 1u) << "a fresh file with the new score";
        EXPECT_EQ(platform->ReadBoard("main")[0].score, 70);
        // mkfifo and create_symlink fail when the path exists, so the fresh board has to go before
        // the next case is made.
        std::filesystem::remove(board);
    }
}

TEST_F(LocalPlatformSdkTest, EntriesOfTheWrongTypeAreSkippedWithALogLineAndKeptInTheFile) {
    const auto board = dataDir_ / LocalPlatformSdk::kLeaderboardFile;
    // Nine entries, of which two can be read, which leaves seven warnings. 400.0 counts since it
    // is a whole number; 1.5e300 and 18446744073709551615 (2^64 - 1) are too large for a signed
    // 64-bit score, and 12.5 has a fraction. The others have a text as score, a number as name, no
    // unionId, or are no object at all.
    testsupport::WriteFile(board, R"({"boards": {"main": [
        {"unionId": "good", "name": "阿明", "score": 500},
        {"unionId": "whole", "name": "阿华", "score": 400.0},
        {"unionId": "huge", "name": "大数", "score": 1.5e300},
        {"unionId": "fraction", "name": "半", "score": 12.5},
        {"unionId": "word", "name": "字", "score": "high"},
        {"unionId": "numbered", "name": 123, "score": 10},
        {"name": "无名", "score": 10},
        {"unionId": "big", "name": "超", "score": 18446744073709551615},
        "not an entry"]}})");
    auto platform = Make("小林");
    engine::LogCapture log;
    auto entries = platform->ReadBoard("main");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].unionId, "good");
    EXPECT_EQ(entries[1].unionId, "whole");
    EXPECT_EQ(entries[1].score, 400);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "条记录无效，已跳过"), 7u);

    // Scores still go in, and the file keeps what it could not read.
    Await(platform->LoginWithScopes({"public_profile"}));
    auto rec = std::make_shared<Recorder>();
    platform->SubmitScores({{"main", 450}}, rec);
    Frames(1);
    ASSERT_EQ(rec->items.size(), 1u);
    // 450 belongs to a new player, so it is a new best and joins 500 and 400 as the third readable
    // row.
    EXPECT_TRUE(rec->items[0].newBest);
    EXPECT_EQ(platform->ReadBoard("main").size(), 3u);
    // Finding a skipped entry's text shows that the rewrite carried it over.
    EXPECT_NE(testsupport::ReadFile(board).find("\"high\""), std::string::npos);
    EXPECT_TRUE(KeptAside(dataDir_.path(), "platform-leaderboard").empty()) << "only entries were wrong";
}

TEST_F(LocalPlatformSdkTest, ABoardFileThatCannotBeReadNowIsNeitherSetAsideNorWrittenOver) {
    auto platform = Make("小林");
    Await(platform->LoginWithScopes({"public_profile"}));
    auto first = std::make_shared<Recorder>();
    platform->SubmitScores({{"main", 100}}, first);
    Frames(1);
    const auto board = dataDir_ / LocalPlatformSdk::kLeaderboardFile;
    // Kept to compare the bytes afterwards: 200 would be a new best, so a service that took the
    // failed read for an empty board would have written it over the 100.
    const std::string before = testsupport::ReadFile(board);
    {
        // The failing reads end with this block, since ReadBoard below has to get at the file
        // again.
        testsupport::FailingReads eio(LocalPlatformSdk::kLeaderboardFile);
        engine::LogCapture log;
        auto rec = std::make_shared<Recorder>();
        platform->SubmitScores({{"main", 200}}, rec);
        Frames(1);
        EXPECT_EQ(rec->failureCode, 50001);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "排行榜文件暂时无法读取"));
    }
    EXPECT_EQ(testsupport::ReadFile(board), before);
    EXPECT_TRUE(KeptAside(dataDir_.path(), "platform-leaderboard").empty());
    EXPECT_EQ(platform->ReadBoard("main")[0].score, 100);
}

TEST_F(LocalPlatformSdkTest, ADamagedAccountFileIsSetAsideAndTheNextLoginKeepsThePlayersIdentity) {
    auto first = Make("小林");
    AccountTaskPtr login = first->LoginWithScopes({"public_profile"});
    Await(login);
    ASSERT_TRUE(login->account);
    const std::string id = login->account->unionId;
    first.reset();
    const auto file = dataDir_ / LocalPlatformSdk::kAccountFile;
    // Cut off in the middle, well-formed with a number where the id belongs, and not an object.
    for (const char* damage : {"{\"unionId\": \"local-", "{\"unionId\": 7, \"name\": \"小林\"}", "[]"}) {
        SCOPED_TRACE(damage);
        for (const auto& kept : KeptAside(dataDir_.path(), "platform-account")) std::filesystem::remove(kept);
        testsupport::WriteFile(file, damage);
        auto platform = Make("小林");
        engine::LogCapture log;
        AccountTaskPtr current = platform->GetCurrentAccount();
        Await(current);
        EXPECT_FALSE(current->account);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "platform-account.json 已损坏"), 1u);
        ASSERT_EQ(KeptAside(dataDir_.path(), "platform-account").size(), 1u);
        EXPECT_EQ(testsupport::ReadFile(KeptAside(dataDir_.path(), "platform-account")[0]), damage);
        AccountTaskPtr again = platform->LoginWithScopes({"public_profile"});
        Await(again);
        ASSERT_TRUE(again->account);
        // The id matches although the file holding it was damaged, so a login without a usable
        // file arrives at the same id again.
        EXPECT_EQ(again->account->unionId, id) << "one player, one leaderboard entry";
    }
}

TEST_F(LocalPlatformSdkTest, AnAccountFileThatCannotBeReadNowKeepsThePlayerAndIsNotWrittenOver) {
    auto first = Make("小林");
    AccountTaskPtr made = first->LoginWithScopes({"public_profile"});
    Await(made);
    ASSERT_TRUE(made->account);
    first.reset();
    const auto file = dataDir_ / LocalPlatformSdk::kAccountFile;
    const std::string before = testsupport::ReadFile(file);

    auto platform = Make("小林");
    // In force to the end of the test, so the request, the login and the later request all meet
    // the failing file.
    testsupport::FailingReads eio(LocalPlatformSdk::kAccountFile);
    engine::LogCapture log;
    AccountTaskPtr current = platform->GetCurrentAccount();
    Await(current);
    EXPECT_TRUE(current->failed) << "not the same as no account";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "账号文件暂时无法读取"));
    AccountTaskPtr login = platform->LoginWithScopes({"public_profile"});
    Await(login);
    ASSERT_TRUE(login->account);
    EXPECT_FALSE(login->failed);
    EXPECT_EQ(login->account->unionId, made->account->unionId);
    EXPECT_FALSE(login->warning.empty()) << "the player is told it lasts for this run";
    // The file still can't be read, so this account comes from the running service.
    AccountTaskPtr later = platform->GetCurrentAccount();
    Await(later);
    ASSERT_TRUE(later->account) << "logged in for this run";
    // The login didn't replace the file it couldn't read, so a later launch can find the first
    // account again.
    EXPECT_EQ(testsupport::ReadFile(file), before);
    EXPECT_TRUE(KeptAside(dataDir_.path(), "platform-account").empty());
}

TEST_F(LocalPlatformSdkTest, ANameThatIsNotUtf8OrAFolderThatCannotBeWrittenStillLogsIn) {
    {
        auto platform = Make("\xff\xfe小林\xc3");
        AccountTaskPtr login = platform->LoginWithScopes({"public_profile"});
        Await(login);
        ASSERT_TRUE(login->account);
        EXPECT_TRUE(login->warning.empty());
        // The three stray bytes 0xFF, 0xFE and 0xC3 each become one U+FFFD, written as ef bf bd,
        // and the characters between them stay.
        EXPECT_EQ(login->account->name, "\xef\xbf\xbd\xef\xbf\xbd小林\xef\xbf\xbd") << "invalid bytes replaced";
        EXPECT_TRUE(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile));
        // Removes the account, so the second part starts without one.
        platform->Logout();
    }
    auto platform = Make("小林");
    engine::FileOps ops = engine::FileOps::System();
    // Only rename is replaced; it fails as on a read-only file system, with errno set and -1
    // returned.
    ops.rename = [](const std::string&, const std::string&) {
        errno = EROFS;
        return -1;
    };
    engine::FileOps::ScopedOverride readOnly(ops);
    engine::LogCapture log;
    AccountTaskPtr login = platform->LoginWithScopes({"public_profile"});
    Await(login);
    ASSERT_TRUE(login->account) << "logged in all the same";
    EXPECT_FALSE(login->failed);
    EXPECT_NE(login->warning.find("账号文件无法写入"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "账号文件无法写入"));
    AccountTaskPtr later = platform->GetCurrentAccount();
    Await(later);
    ASSERT_TRUE(later->account);
    // No file was put in place, so the same id here comes from the running service.
    EXPECT_EQ(later->account->unionId, login->account->unionId);
}

// The account file is written behind the main loop: each call returns before
// the disk is touched, the account holds while its file is on its way, and
// of the logins and logouts handed over the last one is what stays.
TEST_F(LocalPlatformSdkTest, TheAccountFileIsWrittenOffTheMainLoopAndTheLastChangeStays) {
    const auto file = dataDir_ / LocalPlatformSdk::kAccountFile;
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // "in" logs in, "out" logs out
        bool stays;                      // whether the account file ends there
    };
    const Case cases[] = {
        {"a login", {"in"}, true},
        {"a login, then a logout", {"in", "out"}, false},
        {"a login, a logout, a login again", {"in", "out", "in"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left an account file, which would undo the check that nothing
        // is on disk.
        std::filesystem::remove(file);
        auto platform = Make("小林");
        std::vector<AccountTaskPtr> logins;
        {
            testsupport::HeldWrites held(LocalPlatformSdk::kAccountFile);
            // A std::string copy makes == compare the text; two const char* would compare
            // addresses.
            for (const std::string step : c.steps) {
                if (step == "out") {
                    platform->Logout();
                    continue;
                }
                logins.push_back(platform->LoginWithScopes({"public_profile"}));
                // Waits until the first write has begun and is held, so the later steps come while
                // it is under way. With "in", "out", "in" the logout and the second login are both
                // handed over while that write is stuck.
                if (logins.size() == 1) ASSERT_TRUE(held.WaitUntilHeld(1));
            }
            EXPECT_FALSE(std::filesystem::exists(file)) << "nothing on disk while the write is held";
            EXPECT_EQ(held.OnTestThread(), 0) << "the main loop never writes the file";
            // What the account request finds is settled when it is made.
            AccountTaskPtr now = platform->GetCurrentAccount();
            if (c.stays)
                EXPECT_TRUE(now->account) << "the account holds while its file is on its way";
            else
                EXPECT_FALSE(now->account) << "logged out while the file was on its way";
        }
        // Frames alone have to finish the logins and the file, since the service stays alive until
        // the reset below.
        for (int i = 0; i < 3; ++i) Frames(1);
        for (const auto& login : logins) {
            ASSERT_TRUE(login->IsDone());
            EXPECT_TRUE(login->warning.empty());
        }
        EXPECT_EQ(std::filesystem::exists(file), c.stays) << "before the service goes";
        platform.reset();
        if (!c.stays) {
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        auto relaunched = Make("别的名字");
        AccountTaskPtr cached = relaunched->GetCurrentAccount();
        Await(cached);
        ASSERT_TRUE(cached->account);
        EXPECT_EQ(cached->account->name, "小林");
    }
}

// The game keeps its platform service to the end and then exits: the engine's
// shutdown finishes the account file.
TEST_F(LocalPlatformSdkTest, TheAccountFileIsOnDiskWhenTheEngineShutsDown) {
    // Lives past the last check, so the file can't owe its being there to the service's
    // destructor.
    auto platform = Make("小林");
    {
        testsupport::HeldWrites held(LocalPlatformSdk::kAccountFile);
        platform->LoginWithScopes({"public_profile"});
        ASSERT_TRUE(held.WaitUntilHeld(1));
        EXPECT_FALSE(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile));
        // Shutdown waits for the write to finish, so the write has to be let go first.
        held.Release();
        engine::Engine::Shutdown();
        EXPECT_TRUE(std::filesystem::exists(dataDir_ / LocalPlatformSdk::kAccountFile));
    }
}

// The board identifiers are the game's settings: a damaged board or row
// names them masked, never whole.
TEST_F(LocalPlatformSdkTest, ADamagedBoardOrRowNeverLogsTheBoardIdentifierWhole) {
    const std::string id = "cclocalboardmain01";
    const auto board = dataDir_ / LocalPlatformSdk::kLeaderboardFile;
    struct Case {
        const char* name;
        std::string file;
        const char* line;  // the log line that names the board
    };
    // The first file is damaged as a whole and the second only in one row. The two are logged with
    // different lines, and both have to mask the identifier.
    const Case cases[] = {
        {"a board not a list", R"({"boards": {")" + id + R"(": {"unionId": "a"}}})", "已损坏"},
        {"a row of the wrong type", R"({"boards": {")" + id + R"(": [{"unionId": 7}]}})", "条记录无效"},
    };
    auto platform = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& kept : KeptAside(dataDir_.path(), "platform-leaderboard")) std::filesystem::remove(kept);
        testsupport::WriteFile(board, c.file);
        engine::LogCapture log;
        platform->ReadBoard(id);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.line));
        // The masked form keeps the first two characters of the identifier and stars the rest.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cc****************")) << "named in the masked form";
        // Searches all captured lines, not just the warning that names the board.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
    }
}

}  // namespace
