#pragma once
// The store platform's services as the game uses them: the player's account
// (log in, current account, log out), the age-compliance check, and
// leaderboards. An implementation may answer on threads of its own where
// noted; the game hands such answers to its main loop itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace sdk::platform {

struct Account {
    std::string unionId;  // stable per player and game
    std::string name;     // display name, chosen by the player: untrusted text
};

// An account request: done on a later frame of the main loop. `failed` with
// `error` when it could not be answered; otherwise `account` is the account,
// or none (nobody logged in, or the player cancelled the login).
class AccountTask : public engine::AsyncOperation {
public:
    bool failed = false;
    bool cancelled = false;
    std::string error;
    std::optional<Account> account;
    // Something the player should know about an account that was given all
    // the same (it lasts only for this run, for example).
    std::string warning;
};
using AccountTaskPtr = std::shared_ptr<AccountTask>;

struct CoreOptions {
    std::string clientId;
    std::string clientToken;
    bool enableLog = false;
};

struct ComplianceOptions {
    bool showSwitchAccount = false;
    bool useAgeRange = false;
};

// The compliance answer: a result code and a message.
using ComplianceCallback = std::function<void(int code, const std::string& message)>;

struct ScoreItem {
    std::string leaderboardId;
    int64_t score = 0;
};

struct SubmitScoreResult {
    std::string leaderboardId;
    int64_t rawScore = 0;
    bool newBest = false;
    std::string displayText;
};

struct SubmitScoresResponse {
    std::vector<SubmitScoreResult> items;
};

// Results of leaderboard operations that are not a submission (opening a page).
class LeaderboardCallback {
public:
    virtual ~LeaderboardCallback() = default;
    virtual void OnLeaderboardResult(int code, const std::string& message) = 0;
};

class SubmitScoresCallback {
public:
    virtual ~SubmitScoresCallback() = default;
    virtual void OnSuccess(const SubmitScoresResponse& response) = 0;
    virtual void OnFailure(int code, const std::string& message) = 0;
};

class PlatformSdk {
public:
    virtual ~PlatformSdk() = default;

    // Calls that cannot be made throw sdk::SdkError.
    virtual void Init(const CoreOptions& core, const std::vector<ComplianceOptions>& compliance) = 0;
    virtual bool IsInitialized() const = 0;

    virtual AccountTaskPtr GetCurrentAccount() = 0;
    virtual AccountTaskPtr LoginWithScopes(const std::vector<std::string>& scopes) = 0;
    virtual void Logout() = 0;

    // The handler of every check's answer; it is called on a thread of the
    // service, not on the main loop.
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
    virtual void StartCompliance(const std::string& userIdentifier) = 0;
    // Ends the running check: its answer, if not given yet, never comes.
    virtual void ExitCompliance() = 0;

    // Leaderboard answers arrive on the main loop on a later frame.
    virtual void RegisterLeaderboardCallback(std::shared_ptr<LeaderboardCallback> callback) = 0;
    virtual void UnregisterLeaderboardCallback(const std::shared_ptr<LeaderboardCallback>& callback) = 0;
    virtual void SubmitScores(const std::vector<ScoreItem>& scores, std::shared_ptr<SubmitScoresCallback> callback) = 0;
    virtual void OpenUserLeaderboard(const std::string& leaderboardId, const std::string& collection) = 0;
};

}  // namespace sdk::platform
