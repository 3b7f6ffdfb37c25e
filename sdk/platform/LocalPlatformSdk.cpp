#include "sdk/platform/LocalPlatformSdk.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "sdk/common/SdkError.h"

namespace sdk::platform {
namespace {

std::string SystemUserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "玩家";
}

// Stable for a name, so logging in again as the same player keeps the same
// leaderboard entry.
std::string UnionIdFor(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("local-{:016x}", h);
}

std::string MessageOf(int code) {
    switch (code) {
        case 500: return "";
        case 1000: return "玩家退出了认证";
        case 1001: return "玩家选择切换账号";
        case 1030: return "当前时段无法进行游戏";
        case 1050: return "今日游戏时长已用完";
        case 1100: return "当前账号的年龄段无法进行游戏";
        case 1200: return "网络错误或客户端无效";
        case 9002: return "实名认证已关闭";
        default: return "未知结果";
    }
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    engine::ReadResult read = engine::FileStorage::ReadAll(path);
    if (!read.Ok()) return nlohmann::json::object();
    nlohmann::json j = nlohmann::json::parse(read.data, nullptr, false);
    return j.is_discarded() || !j.is_object() ? nlohmann::json::object() : j;
}

}  // namespace

LocalPlatformSdk::LocalPlatformSdk(LocalPlatformOptions options)
    : options_(std::move(options)), complianceCode_(options_.complianceCode) {}

LocalPlatformSdk::~LocalPlatformSdk() = default;

void LocalPlatformSdk::ThrowIfFailing(const char* call) const {
    std::lock_guard lock(mutex_);
    if (failingCall_ == call) throw SdkError(fmt::format("{} 调用失败（本地模拟）", call));
}

void LocalPlatformSdk::SetFailingCall(std::string call) {
    std::lock_guard lock(mutex_);
    failingCall_ = std::move(call);
}

void LocalPlatformSdk::SetSubmitFailure(int code, std::string message) {
    submitFailureCode_ = code;
    submitFailureMessage_ = std::move(message);
}

void LocalPlatformSdk::Init(const CoreOptions& core, const std::vector<ComplianceOptions>&) {
    ThrowIfFailing("Init");
    if (core.clientId.empty()) throw SdkError("clientId 为空");
    initialized_ = true;
}

std::filesystem::path LocalPlatformSdk::AccountPath() const { return options_.dataFolder / kAccountFile; }
std::filesystem::path LocalPlatformSdk::BoardPath() const { return options_.dataFolder / kLeaderboardFile; }

std::optional<Account> LocalPlatformSdk::ReadAccount() const {
    nlohmann::json j = ReadJson(AccountPath());
    auto id = j.find("unionId");
    auto name = j.find("name");
    if (id == j.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
    Account account;
    account.unionId = id->get<std::string>();
    account.name = name != j.end() && name->is_string() ? name->get<std::string>() : "";
    return account;
}

void LocalPlatformSdk::Complete(const AccountTaskPtr& task) {
    mainLoop_.Post([task] { task->Complete(); });
}

AccountTaskPtr LocalPlatformSdk::GetCurrentAccount() {
    auto task = std::make_shared<AccountTask>();
    if (accountRequestsFail_) {
        task->failed = true;
        task->error = "账号服务不可用（本地模拟）";
    } else {
        task->account = ReadAccount();
    }
    Complete(task);
    return task;
}

AccountTaskPtr LocalPlatformSdk::LoginWithScopes(const std::vector<std::string>&) {
    auto task = std::make_shared<AccountTask>();
    if (accountRequestsFail_ || loginOutcome_ == LoginOutcome::Fail) {
        task->failed = true;
        task->error = "登录失败（本地模拟）";
    } else if (loginOutcome_ == LoginOutcome::Cancel) {
        task->cancelled = true;
        task->failed = true;
        task->error = "玩家取消了登录";
    } else if (std::optional<Account> existing = ReadAccount()) {
        task->account = existing;
    } else {
        Account account;
        account.name = options_.displayName.empty() ? SystemUserName() : options_.displayName;
        account.unionId = UnionIdFor(account.name);
        nlohmann::json j = {{"unionId", account.unionId}, {"name", account.name}};
        engine::WriteResult written = engine::FileStorage::WriteAtomic(AccountPath(), j.dump(2));
        if (!written) {
            task->failed = true;
            task->error = "账号文件无法写入: " + written.error;
        } else {
            task->account = account;
        }
    }
    Complete(task);
    return task;
}

void LocalPlatformSdk::Logout() {
    std::error_code ec;
    std::filesystem::remove(AccountPath(), ec);
}

void LocalPlatformSdk::RegisterComplianceCallback(ComplianceCallback callback) {
    std::lock_guard lock(mutex_);
    complianceCallback_ = std::move(callback);
}

void LocalPlatformSdk::StartCompliance(const std::string& userIdentifier) {
    uint64_t serial;
    {
        std::lock_guard lock(mutex_);
        serial = ++checkSerial_;
        checkRunning_ = true;
        lastComplianceUser_ = userIdentifier;
    }
    ++checksStarted_;
    const int code = complianceCode_;
    worker_.Post([this, serial, code] { Answer(serial, code); });
}

void LocalPlatformSdk::Answer(uint64_t serial, int code) {
    ComplianceCallback callback;
    {
        std::lock_guard lock(mutex_);
        if (holdAnswers_) {
            heldAnswers_.emplace_back(serial, code);
            return;
        }
        // An ended or replaced check gives no answer.
        if (!checkRunning_ || serial != checkSerial_) return;
        checkRunning_ = false;
        callback = complianceCallback_;
    }
    if (callback) callback(code, MessageOf(code));
}

void LocalPlatformSdk::HoldComplianceAnswers(bool hold) {
    std::vector<std::pair<uint64_t, int>> released;
    {
        std::lock_guard lock(mutex_);
        holdAnswers_ = hold;
        if (!hold) released.swap(heldAnswers_);
    }
    for (const auto& [serial, code] : released) worker_.Post([this, serial = serial, code = code] { Answer(serial, code); });
}

void LocalPlatformSdk::ExitCompliance() {
    std::lock_guard lock(mutex_);
    checkRunning_ = false;
}

std::string LocalPlatformSdk::LastComplianceUser() const {
    std::lock_guard lock(mutex_);
    return lastComplianceUser_;
}

void LocalPlatformSdk::RegisterLeaderboardCallback(std::shared_ptr<LeaderboardCallback> callback) {
    ThrowIfFailing("RegisterLeaderboardCallback");
    std::lock_guard lock(mutex_);
    leaderboardCallbacks_.push_back(std::move(callback));
}

void LocalPlatformSdk::UnregisterLeaderboardCallback(const std::shared_ptr<LeaderboardCallback>& callback) {
    ThrowIfFailing("UnregisterLeaderboardCallback");
    std::lock_guard lock(mutex_);
    std::erase(leaderboardCallbacks_, callback);
}

int LocalPlatformSdk::LeaderboardCallbacksRegistered() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(leaderboardCallbacks_.size());
}

void LocalPlatformSdk::AnswerLeaderboard(int code, const std::string& message) {
    std::vector<std::shared_ptr<LeaderboardCallback>> callbacks;
    {
        std::lock_guard lock(mutex_);
        callbacks = leaderboardCallbacks_;
    }
    mainLoop_.Post([callbacks, code, message] {
        for (const auto& cb : callbacks)
            if (cb) cb->OnLeaderboardResult(code, message);
    });
}

std::vector<BoardEntry> LocalPlatformSdk::ReadBoard(const std::string& leaderboardId) const {
    std::vector<BoardEntry> entries;
    nlohmann::json root = ReadJson(BoardPath());
    auto boards = root.find("boards");
    if (boards == root.end() || !boards->is_object()) return entries;
    auto board = boards->find(leaderboardId);
    if (board == boards->end() || !board->is_array()) return entries;
    for (const auto& e : *board) {
        if (!e.is_object()) continue;
        BoardEntry entry;
        entry.unionId = e.value("unionId", "");
        entry.name = e.value("name", "");
        entry.score = e.value("score", int64_t{0});
        if (!entry.unionId.empty()) entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BoardEntry& a, const BoardEntry& b) { return a.score > b.score; });
    return entries;
}

void LocalPlatformSdk::SubmitScores(const std::vector<ScoreItem>& scores,
                                    std::shared_ptr<SubmitScoresCallback> callback) {
    ThrowIfFailing("SubmitScores");
    ++submitCalls_;
    auto fail = [this, callback](int code, std::string message) {
        mainLoop_.Post([callback, code, message] {
            if (callback) callback->OnFailure(code, message);
        });
    };
    if (submitFailureCode_ != 0) return fail(submitFailureCode_, submitFailureMessage_);
    std::optional<Account> account = ReadAccount();
    if (!account) return fail(40001, "用户未登录");

    nlohmann::json root = ReadJson(BoardPath());
    if (!root.contains("boards") || !root["boards"].is_object()) root["boards"] = nlohmann::json::object();
    nlohmann::json& boards = root["boards"];
    SubmitScoresResponse response;
    for (const ScoreItem& item : scores) {
        nlohmann::json& board = boards[item.leaderboardId];
        if (!board.is_array()) board = nlohmann::json::array();
        nlohmann::json* mine = nullptr;
        for (auto& e : board)
            if (e.is_object() && e.value("unionId", "") == account->unionId) mine = &e;
        const bool newBest = !mine || item.score > mine->value("score", int64_t{0});
        if (!mine) {
            board.push_back({{"unionId", account->unionId}, {"name", account->name}, {"score", item.score}});
        } else {
            (*mine)["name"] = account->name;
            if (newBest) (*mine)["score"] = item.score;
        }
        response.items.push_back({item.leaderboardId, item.score, newBest, fmt::format("{}", item.score)});
    }
    engine::WriteResult written = engine::FileStorage::WriteAtomic(BoardPath(), root.dump(2));
    if (!written) return fail(50001, "排行榜文件无法写入: " + written.error);
    // A page opened a moment before the score arrived shows it now.
    if (page_.IsOpen())
        for (const ScoreItem& item : scores)
            if (item.leaderboardId == pageBoardId_) {
                FillPage(pageBoardId_);
                break;
            }
    mainLoop_.Post([callback, response] {
        if (callback) callback->OnSuccess(response);
    });
}

void LocalPlatformSdk::OpenUserLeaderboard(const std::string& leaderboardId, const std::string&) {
    ThrowIfFailing("OpenUserLeaderboard");
    if (!ReadAccount()) return AnswerLeaderboard(40001, "用户未登录");
    if (!page_.Open(kPageTemplate, "LeaderboardPageCanvas")) return AnswerLeaderboard(50001, "排行榜页面无法打开");
    pageBoardId_ = leaderboardId;
    if (engine::GameObject* close = page_.Find("Card/CloseBtn"))
        if (auto* button = close->GetComponent<engine::Button>()) button->onClick.AddListener([this] { page_.Close(); });
    FillPage(leaderboardId);
    AnswerLeaderboard(0, "排行榜页面已打开");
}

void LocalPlatformSdk::FillPage(const std::string& leaderboardId) {
    std::vector<BoardEntry> entries = ReadBoard(leaderboardId);
    std::optional<Account> me = ReadAccount();
    if (engine::GameObject* empty = page_.Find("Card/Empty")) empty->SetActive(entries.empty());
    engine::GameObject* list = page_.Find("Card/List");
    if (!list) return;
    for (engine::GameObject* row : list->children()) engine::Destroy(row);  // filled again below
    constexpr int kMaxRows = 10;
    constexpr float kRowHeight = 96;
    // The card ends below the last row (or the "no records" line): no
    // empty sheet under a short board.
    auto* listRect = dynamic_cast<engine::RectTransform*>(list->transform());
    if (engine::GameObject* card = page_.Find("Card"); card && listRect)
        if (auto* cardRect = dynamic_cast<engine::RectTransform*>(card->transform())) {
            const int rows = std::clamp(static_cast<int>(entries.size()), 1, kMaxRows);
            const float height = -listRect->anchoredPosition().y + static_cast<float>(rows) * kRowHeight + 36;
            cardRect->SetSizeDelta({cardRect->sizeDelta().x, height});
        }
    for (int i = 0; i < static_cast<int>(entries.size()) && i < kMaxRows; ++i) {
        const BoardEntry& e = entries[static_cast<size_t>(i)];
        const bool isMe = me && me->unionId == e.unionId;
        engine::GameObject* row = engine::UiFactory::CreateImage(list, fmt::format("Row{}", i + 1), {820, 84});
        auto* rt = dynamic_cast<engine::RectTransform*>(row->transform());
        rt->SetAnchorMin({0.5f, 1});
        rt->SetAnchorMax({0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, -i * kRowHeight});
        row->GetComponent<engine::Image>()->SetColor(isMe ? engine::Color{1.0f, 0.93f, 0.75f, 1}
                                                          : engine::Color{0.97f, 0.95f, 0.92f, 1});
        auto label = [row](const char* name, std::string text, float x, float w, engine::TextAnchor align,
                           engine::Color color) {
            engine::GameObject* go = engine::UiFactory::CreateText(row, name, std::move(text), {w, 84});
            auto* t = go->GetComponent<engine::Text>();
            t->SetFontSize(40);
            t->SetAlignment(align);
            t->SetColor(color);
            t->SetRaycastTarget(false);
            dynamic_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition({x, 0});
        };
        const engine::Color ink{0.24f, 0.2f, 0.18f, 1};
        // The name is the player's own text: a plain label shows it as typed.
        label("Rank", fmt::format("{}", i + 1), -340, 100, engine::TextAnchor::MiddleCenter, ink);
        label("Name", e.name, -20, 500, engine::TextAnchor::MiddleLeft, ink);
        label("Score", fmt::format("{}", e.score), 300, 200, engine::TextAnchor::MiddleRight,
              engine::Color{0.85f, 0.45f, 0.1f, 1});
    }
}

}  // namespace sdk::platform
