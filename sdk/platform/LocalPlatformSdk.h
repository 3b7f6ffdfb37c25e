#pragma once
// The platform services on a desktop, where there is no store platform: a
// local account, a compliance check that answers a chosen code, and
// leaderboards kept in a file. A player can use it (the login button makes
// the account) and tests can script every answer.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/common/MainLoopQueue.h"
#include "sdk/common/Overlay.h"
#include "engine/storage/BackgroundWriter.h"
#include "sdk/common/WorkerThread.h"
#include "sdk/platform/PlatformSdk.h"

namespace sdk::platform {

struct LocalPlatformOptions {
    // Where the account and the leaderboards are kept.
    std::filesystem::path dataFolder;
    // The name a new account gets; empty: the system user's name.
    std::string displayName;
    // The answer of every compliance check (500 passes).
    int complianceCode = 500;
};

struct BoardEntry {
    std::string unionId;
    std::string name;
    int64_t score = 0;
};

class LocalPlatformSdk : public PlatformSdk {
public:
    static constexpr const char* kAccountFile = "platform-account.json";
    static constexpr const char* kLeaderboardFile = "platform-leaderboard.json";
    static constexpr const char* kPageTemplate = "SDK/LeaderboardPage";

    explicit LocalPlatformSdk(LocalPlatformOptions options);
    ~LocalPlatformSdk() override;

    void Init(const CoreOptions& core, const std::vector<ComplianceOptions>& compliance) override;
    bool IsInitialized() const override { return initialized_; }

    // Read from the account file; a damaged one is set aside (no account),
    // one that cannot be read now fails the request and stays as it is.
    AccountTaskPtr GetCurrentAccount() override;
    // Makes the account file (or keeps the one there) and answers with it.
    // The file is written behind the main loop; the answer, on the next
    // frame, says how the write went. When the file cannot be written, or cannot be read now
    // (and so must not be written over), the account holds for this run and
    // the answer carries a warning for the player.
    AccountTaskPtr LoginWithScopes(const std::vector<std::string>& scopes) override;
    // Removes the account file (after a write of it still on its way).
    void Logout() override;

    void RegisterComplianceCallback(ComplianceCallback callback) override;
    // The answer comes on the service's worker thread.
    void StartCompliance(const std::string& userIdentifier) override;
    void ExitCompliance() override;

    void RegisterLeaderboardCallback(std::shared_ptr<LeaderboardCallback> callback) override;
    void UnregisterLeaderboardCallback(const std::shared_ptr<LeaderboardCallback>& callback) override;
    // Keeps each account's best score per board; a player who is not logged
    // in gets the failure 40001.
    void SubmitScores(const std::vector<ScoreItem>& scores, std::shared_ptr<SubmitScoresCallback> callback) override;
    // Shows the board's page (best first) over the game; while it is open it
    // follows the board, as a server's page would on its next look.
    void OpenUserLeaderboard(const std::string& leaderboardId, const std::string& collection) override;

    // ---- scripting ----
    enum class LoginOutcome { Succeed, Cancel, Fail };
    void SetLoginOutcome(LoginOutcome outcome) { loginOutcome_ = outcome; }
    // Every account request fails while set (login included).
    void SetAccountRequestsFail(bool fail) { accountRequestsFail_ = fail; }
    void SetComplianceCode(int code) { complianceCode_ = code; }
    // Makes the named call throw: "Init", "RegisterLeaderboardCallback",
    // "UnregisterLeaderboardCallback", "SubmitScores", "OpenUserLeaderboard";
    // empty: none.
    void SetFailingCall(std::string call);
    // While held, check answers wait on the worker instead of being given;
    // releasing gives them in order (an answer to an ended check is still dropped).
    void HoldComplianceAnswers(bool hold);
    // Submissions answer this failure (code 0: they succeed).
    void SetSubmitFailure(int code, std::string message);

    // ---- what it was asked ----
    int ComplianceChecksStarted() const { return checksStarted_; }
    int ComplianceCode() const { return complianceCode_; }
    std::string LastComplianceUser() const;
    int LeaderboardCallbacksRegistered() const;
    int SubmitCalls() const { return submitCalls_; }
    std::vector<BoardEntry> ReadBoard(const std::string& leaderboardId) const;

    // Blocks until the worker has delivered every answer asked for so far.
    void WaitIdle() { worker_.WaitIdle(); }

    bool IsLeaderboardPageOpen() const { return page_.IsOpen(); }
    const Overlay& LeaderboardPage() const { return page_; }
    void CloseLeaderboardPage() { page_.Close(); }

private:
    void ThrowIfFailing(const char* call) const;
    std::filesystem::path AccountPath() const;
    std::filesystem::path BoardPath() const;
    struct AccountRead {
        std::optional<Account> account;
        bool readFailed = false;  // the file is there but could not be read now
        std::string error;
    };
    // The account file's account (a damaged file is set aside), or this
    // run's account when the file could not be written or read.
    AccountRead ReadAccountFile() const;
    std::optional<Account> ReadAccount() const;
    void Complete(const AccountTaskPtr& task);
    void AnswerLeaderboard(int code, const std::string& message);
    void FillPage(const std::string& leaderboardId);
    void Answer(uint64_t serial, int code);
    // Answers the login on the next frame with how the account file's
    // write went.
    void CompleteWhenWritten(const AccountTaskPtr& task);
    // Removes the account file once no write of it is on its way, unless a
    // newer login wrote it again meanwhile.
    void RemoveWhenWritten();
    // Waits for the account file's writes (and a logout waiting for them):
    // when the engine shuts down, the process is about to end.
    void FinishAccountWrites();
    // Removes the account file a logout left waiting for a write, if any.
    void RemovePendingAccountFile();

    LocalPlatformOptions options_;
    std::atomic<bool> initialized_{false};
    LoginOutcome loginOutcome_ = LoginOutcome::Succeed;
    bool accountRequestsFail_ = false;
    std::atomic<int> complianceCode_;
    std::atomic<int> checksStarted_{0};
    std::atomic<int> submitCalls_{0};
    int submitFailureCode_ = 0;
    std::string submitFailureMessage_;
    std::string failingCall_;

    mutable std::mutex mutex_;
    ComplianceCallback complianceCallback_;
    uint64_t checkSerial_ = 0;  // the running check; ended checks are below it
    bool checkRunning_ = false;
    std::string lastComplianceUser_;
    bool holdAnswers_ = false;
    std::vector<std::pair<uint64_t, int>> heldAnswers_;  // check serial, code
    std::vector<std::shared_ptr<LeaderboardCallback>> leaderboardCallbacks_;
    std::optional<Account> sessionAccount_;
    // A logout whose file removal waits for a write still on its way.
    bool removalPending_ = false;
    // Writes the account file off the main thread (made at the first write);
    // the last account handed over is the one that stays.
    std::unique_ptr<engine::BackgroundWriter> accountWriter_;
    int shutdownHook_ = 0;

    Overlay page_;
    std::string pageBoardId_;  // the board the open page shows
    // Drained as each frame starts, before input and updates.
    MainLoopQueue mainLoop_{engine::FramePhase::Platform};
    // Last: it joins first, while everything it may touch still exists.
    WorkerThread worker_;
};

}  // namespace sdk::platform
