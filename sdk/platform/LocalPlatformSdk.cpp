#include "sdk/platform/LocalPlatformSdk.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/FileAside.h"
#include "engine/storage/FileStorage.h"
#include "engine/storage/JsonDepth.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "sdk/common/SdkError.h"
#include "sdk/common/SecretText.h"
#include "sdk/platform/DisplayName.h"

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

// The stand-in's files follow the rules of the game's own: only a regular
// file of bounded size is read, nesting is limited, and a file that breaks
// a rule is damaged. One the system failed to read (an I/O error) is not
// damaged: it is left alone, and nothing is written over it.
enum class FileState { Missing, Ok, Damaged, ReadFailed };
struct JsonFile {
    FileState state = FileState::Missing;
    nlohmann::json root = nlohmann::json::object();
    std::string why;
};

constexpr std::size_t kMaxDepth = 128;

JsonFile ReadJsonFile(const std::filesystem::path& path) {
    JsonFile file;
    engine::ReadResult read = engine::FileStorage::ReadAll(path);
    if (read.status == engine::ReadStatus::Missing) return file;
    file.why = read.error;
    if (read.status == engine::ReadStatus::ReadFailed) {
        file.state = FileState::ReadFailed;
        return file;
    }
    file.state = FileState::Damaged;
    if (!read.Ok()) return file;
    if (engine::JsonNestsDeeperThan(read.data, kMaxDepth)) {
        file.why = fmt::format("nests deeper than {} levels", kMaxDepth);
        return file;
    }
    nlohmann::json j = nlohmann::json::parse(read.data, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        file.why = "not a JSON object";
        return file;
    }
    file.state = FileState::Ok;
    file.root = std::move(j);
    return file;
}

// Renames a damaged file aside (kept for whoever wants to look) with a log
// line; false when it could not be moved, and must then not be written over.
bool KeepDamaged(const std::filesystem::path& path, const std::string& why) {
    const engine::AsideResult kept = engine::SetFileAside(path, "damaged");
    if (kept.ok) {
        engine::Log::Warningf("[LocalPlatformSdk] {} 已损坏（{}），已另存为 {}", path.filename().string(), why,
                              kept.keptAs.filename().string());
        return true;
    }
    engine::Log::Errorf("[LocalPlatformSdk] {} 已损坏（{}），也无法另存（{}）", path.filename().string(), why, kept.error);
    return false;
}

std::optional<std::string> TextField(const nlohmann::json& e, const char* key) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A score as the file may hold it: a whole number within 64 bits.
std::optional<int64_t> ScoreField(const nlohmann::json& e) {
    auto it = e.find("score");
    if (it == e.end()) return int64_t{0};
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<int64_t>();
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (it->is_number_float()) {
        // Compared as a double first: converting one outside the range is undefined.
        const double d = it->get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

// One entry of a board, or none when a field has the wrong type.
std::optional<BoardEntry> EntryOf(const nlohmann::json& e) {
    if (!e.is_object()) return std::nullopt;
    BoardEntry entry;
    std::optional<std::string> id = TextField(e, "unionId");
    if (!id || id->empty()) return std::nullopt;
    entry.unionId = *id;
    if (e.contains("name")) {
        std::optional<std::string> name = TextField(e, "name");
        if (!name) return std::nullopt;
        // Another player's name, as the file holds it: kept and shown clean.
        entry.name = DisplayName::Clean(*name);
    }
    std::optional<int64_t> score = ScoreField(e);
    if (!score) return std::nullopt;
    entry.score = *score;
    return entry;
}

// Whether the boards have the shape the stand-in writes: an object of
// lists. Anything else is a damaged file, not a damaged entry.
bool BoardsShapeOk(const nlohmann::json& root, std::string& why) {
    auto boards = root.find("boards");
    if (boards == root.end()) return true;
    if (!boards->is_object()) {
        why = "\"boards\" is not an object";
        return false;
    }
    for (auto it = boards->begin(); it != boards->end(); ++it)
        if (!it->is_array()) {
            why = fmt::format("board \"{}\" is not a list", SecretText::Mask(it.key()));
            return false;
        }
    return true;
}

// The name a new account gets. The chosen one, else the system user's
// (which may be anything), else a plain word: never one that cleans to nothing.
std::string NewAccountName(const std::string& chosen) {
    for (const std::string& name : {chosen, SystemUserName()})
        if (std::string clean = DisplayName::Clean(name); !clean.empty()) return clean;
    return "玩家";
}

}  // namespace

LocalPlatformSdk::LocalPlatformSdk(LocalPlatformOptions options)
    : options_(std::move(options)), complianceCode_(options_.complianceCode) {
    // The game keeps its service to the end and the process then exits: the
    // engine's shutdown is the last moment to finish the account file.
    shutdownHook_ = engine::Engine::AddHook(engine::FramePhase::Shutdown, [this] { FinishAccountWrites(); });
}

LocalPlatformSdk::~LocalPlatformSdk() {
    engine::Engine::RemoveHook(shutdownHook_);
    FinishAccountWrites();
}

void LocalPlatformSdk::FinishAccountWrites() {
    // What was handed over reaches the disk, and a logout still waiting for
    // it removes the file after it.
    if (!accountWriter_) return;
    accountWriter_->Wait();
    if (auto r = accountWriter_->TakeResult(); r && !*r)
        engine::Log::Errorf("[LocalPlatformSdk] 账号文件无法写入: {}", r->error);
    RemovePendingAccountFile();
}

void LocalPlatformSdk::RemovePendingAccountFile() {
    std::lock_guard lock(mutex_);
    if (!removalPending_) return;  // none waiting, or a newer login wrote the file again
    removalPending_ = false;
    std::error_code ec;
    std::filesystem::remove(AccountPath(), ec);
}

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

LocalPlatformSdk::AccountRead LocalPlatformSdk::ReadAccountFile() const {
    AccountRead result;
    {
        // Logged out: the file still there only waits for its removal.
        std::lock_guard lock(mutex_);
        if (removalPending_) return result;
    }
    JsonFile file = ReadJsonFile(AccountPath());
    if (file.state == FileState::ReadFailed) {
        engine::Log::Errorf("[LocalPlatformSdk] 账号文件暂时无法读取（{}），保持原样", file.why);
        result.readFailed = true;
        result.error = file.why;
    } else if (file.state == FileState::Damaged) {
        KeepDamaged(AccountPath(), file.why);
    } else if (file.state == FileState::Ok) {
        std::optional<std::string> id = TextField(file.root, "unionId");
        std::optional<std::string> name = TextField(file.root, "name");
        if (!id || id->empty() || (file.root.contains("name") && !name)) {
            KeepDamaged(AccountPath(), "unionId or name missing or of the wrong type");
        } else {
            result.account = Account{*id, DisplayName::Clean(name.value_or(""))};
        }
    }
    if (!result.account) {
        // The account of this run, when its file could not be written or read.
        std::lock_guard lock(mutex_);
        if (sessionAccount_) result.account = sessionAccount_;
    }
    return result;
}

std::optional<Account> LocalPlatformSdk::ReadAccount() const { return ReadAccountFile().account; }

void LocalPlatformSdk::Complete(const AccountTaskPtr& task) {
    mainLoop_.Post([task] { task->Complete(); });
}

AccountTaskPtr LocalPlatformSdk::GetCurrentAccount() {
    auto task = std::make_shared<AccountTask>();
    if (accountRequestsFail_) {
        task->failed = true;
        task->error = "账号服务不可用（本地模拟）";
    } else {
        AccountRead read = ReadAccountFile();
        task->account = read.account;
        if (!read.account && read.readFailed) {
            task->failed = true;
            task->error = "账号文件暂时无法读取: " + read.error;
        }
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
    } else if (AccountRead read = ReadAccountFile(); read.account) {
        task->account = read.account;
    } else {
        Account account;
        account.name = NewAccountName(options_.displayName);
        // The same name gives the same identity, also when the file that
        // holds it cannot be read now.
        account.unionId = UnionIdFor(account.name);
        task->account = account;
        if (read.readFailed) {
            // Written over, the file would lose whatever it holds.
            task->warning = "账号文件暂时无法读取，本次登录仅在本次运行有效";
        } else {
            nlohmann::json j = {{"unionId", account.unionId}, {"name", account.name}};
            if (!accountWriter_) accountWriter_ = std::make_unique<engine::BackgroundWriter>(AccountPath());
            {
                // This run holds the account while its file is on its way,
                // and a logout waiting for an earlier write is superseded.
                std::lock_guard lock(mutex_);
                sessionAccount_ = account;
                removalPending_ = false;
            }
            accountWriter_->Submit(j.dump(2));
            CompleteWhenWritten(task);
            return task;
        }
        std::lock_guard lock(mutex_);
        sessionAccount_ = account;
    }
    Complete(task);
    return task;
}

void LocalPlatformSdk::CompleteWhenWritten(const AccountTaskPtr& task) {
    // Answered on the next frame as every account request is. Writing this
    // small file usually takes less than a frame, so the write is done by
    // then and the answer can say whether it failed; one still running is
    // waited for, as the answer needs its outcome.
    mainLoop_.Post([this, task] {
        if (accountWriter_->Busy()) accountWriter_->Wait();
        if (auto r = accountWriter_->TakeResult(); r && !*r) {
            engine::Log::Errorf("[LocalPlatformSdk] 账号文件无法写入: {}", r->error);
            task->warning = "账号文件无法写入，本次登录仅在本次运行有效";
        }
        task->Complete();
    });
}

void LocalPlatformSdk::RemoveWhenWritten() {
    mainLoop_.Post([this] {
        if (accountWriter_ && accountWriter_->Busy()) {
            RemoveWhenWritten();
            return;
        }
        RemovePendingAccountFile();
    });
}

void LocalPlatformSdk::Logout() {
    std::lock_guard lock(mutex_);
    sessionAccount_.reset();
    if (accountWriter_ && accountWriter_->Busy()) {
        // The write on its way would bring the file back: it goes after it.
        if (!removalPending_) RemoveWhenWritten();
        removalPending_ = true;
        return;
    }
    removalPending_ = false;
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
    JsonFile file = ReadJsonFile(BoardPath());
    std::string why = file.why;
    if (file.state == FileState::Ok && !BoardsShapeOk(file.root, why)) file.state = FileState::Damaged;
    if (file.state == FileState::ReadFailed)
        engine::Log::Errorf("[LocalPlatformSdk] 排行榜文件暂时无法读取（{}）", why);
    if (file.state == FileState::Damaged) KeepDamaged(BoardPath(), why);
    if (file.state != FileState::Ok) return entries;
    auto boards = file.root.find("boards");
    if (boards == file.root.end()) return entries;
    auto board = boards->find(leaderboardId);
    if (board == boards->end()) return entries;
    size_t index = 0;
    for (const auto& e : *board) {
        ++index;
        if (std::optional<BoardEntry> entry = EntryOf(e))
            entries.push_back(*entry);
        else
            engine::Log::Warningf("[LocalPlatformSdk] 排行榜 {} 的第 {} 条记录无效，已跳过", SecretText::Mask(leaderboardId), index);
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

    JsonFile file = ReadJsonFile(BoardPath());
    std::string why = file.why;
    if (file.state == FileState::Ok && !BoardsShapeOk(file.root, why)) file.state = FileState::Damaged;
    if (file.state == FileState::ReadFailed) {
        engine::Log::Errorf("[LocalPlatformSdk] 排行榜文件暂时无法读取（{}），本次成绩未保存", why);
        return fail(50001, "排行榜文件暂时无法读取: " + why);
    }
    if (file.state == FileState::Damaged) {
        if (!KeepDamaged(BoardPath(), why)) return fail(50001, "排行榜文件已损坏，也无法另存: " + why);
        file.root = nlohmann::json::object();
    }
    nlohmann::json& root = file.root;
    if (!root.contains("boards")) root["boards"] = nlohmann::json::object();
    nlohmann::json& boards = root["boards"];
    SubmitScoresResponse response;
    for (const ScoreItem& item : scores) {
        nlohmann::json& board = boards[item.leaderboardId];
        if (!board.is_array()) board = nlohmann::json::array();
        // An entry of the wrong shape stays in the file as it is; the
        // player's own is the last well-formed one.
        nlohmann::json* mine = nullptr;
        int64_t best = 0;
        for (auto& e : board)
            if (std::optional<BoardEntry> entry = EntryOf(e); entry && entry->unionId == account->unionId) {
                mine = &e;
                best = entry->score;
            }
        const bool newBest = !mine || item.score > best;
        if (!mine) {
            board.push_back({{"unionId", account->unionId}, {"name", account->name}, {"score", item.score}});
        } else {
            (*mine)["name"] = account->name;
            if (newBest) (*mine)["score"] = item.score;
        }
        response.items.push_back({item.leaderboardId, item.score, newBest, fmt::format("{}", item.score)});
    }
    engine::WriteResult written = engine::FileStorage::WriteAtomic(
        BoardPath(), root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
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
