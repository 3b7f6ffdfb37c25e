/*
 * Turns the furthest defeated rival into a number, sends it to two platform boards and opens their
 * pages. SubmitPlayerProgress and OpenLeaderboard only start routines, which first await
 * EnsureInitialized; it registers one global callback on first use, and the routines give up when
 * that fails. The flags isInitialized and isInitializing are shared by these routines, so requests
 * made close together wait for the same registration. A request that throws is caught and logged
 * on the spot, while later answers reach the two callback classes, which turn result codes into
 * log text.
 */
#include "game/services/TapTapLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/GameSettings.h"
#include "game/framework/util/TextFormat.h"
#include "game/services/GameSDKManager.h"
#include "sdk/common/SecretText.h"

using textformat::Fmt;

namespace {

constexpr const char* kPrefix = "[TapTapLeaderboard] ";

// Keeps empty pieces, so the count of parts is the number of dashes plus one: "3-12" gives "3" and
// "12", "3-" gives "3" and an empty string, and text without a dash comes back as a single part.
// Callers rely on a count of exactly two to recognise a chapter-position name.
std::vector<std::string> SplitAtDash(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return parts;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal integer with white space around it and a sign allowed.
bool ReadInt(const std::string& text, int32_t& out) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    // from_chars takes a minus sign but no plus, so a plus is skipped by hand. A digit must follow
    // it, or "+-5" would be read as -5.
    if (b < e && text[b] == '+') {
        ++b;
        if (b >= e || text[b] < '0' || text[b] > '9') return false;
    }
    if (b >= e) return false;
    auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, out);
    // Both tests are needed: the first refuses text with no digits or a value beyond 32 bits, the
    // second refuses leftovers, as in "12a", where out has already been set to 12. Use out only
    // when the result is true.
    return ec == std::errc() && end == text.data() + e;
}

// The warning a global result code gives, or none.
const char* GlobalWarning(int code) {
    switch (code) {
        case 40001: return "用户未登录，请先登录TapTap账号";
        case 40002: return "排行榜功能未开启，请在TapTap开发者中心检查排行榜服务状态";
        case 40003: return "排行榜ID不存在或配置错误";
        case 40004: return "网络连接失败，请检查网络状态";
        case 40005: return "排行榜权限不足";
        default: return nullptr;
    }
}

// Knows more codes than GlobalWarning, since 40006, 40007 and 50001 are explained only here; null
// makes OnFailure log the raw code and message instead.
const char* SubmitReason(int code) {
    switch (code) {
        case 40001: return "用户未登录TapTap账号，请先完成登录";
        case 40002: return "排行榜服务未开启，请在TapTap开发者中心检查配置";
        case 40003: return "排行榜ID不存在或配置错误，请检查LEADERBOARD_ID配置";
        case 40004: return "网络连接失败，请检查网络状态后重试";
        case 40005: return "排行榜权限不足，请检查应用权限配置";
        case 40006: return "分数格式错误或超出范围";
        case 40007: return "提交频率过高，请稍后再试";
        case 50001: return "服务器内部错误，请稍后重试";
        default: return nullptr;
    }
}

sdk::platform::PlatformSdk& Platform() { return GameSDKManager::Instance()->Sdk(); }

}  // namespace

void TapTapLeaderboard::SingletonAwake() {
    GameSettings* settings = GameSettings::Instance();
    // A score sent to an empty board name is lost: an empty one falls back
    // like any unusable setting.
    leaderboardId1_ = settings->GetNonEmptyString("tapTap.leaderboardMain", BUILT_IN_LEADERBOARD_MAIN);
    leaderboardId2_ = settings->GetNonEmptyString("tapTap.leaderboardSecond", BUILT_IN_LEADERBOARD_SECOND);
    engine::Log::Info("[TapTapLeaderboard] TapTapLeaderboard 实例已创建");
}

void TapTapLeaderboard::OnDestroy() {
    // Only a completed registration is undone: globalCallback_ is the very object handed to
    // RegisterLeaderboardCallback, kept so that it can be named again here.
    if (!isInitialized || !globalCallback_) return;
    try {
        Platform().UnregisterLeaderboardCallback(globalCallback_);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[TapTapLeaderboard] 取消注册排行榜回调时出错: ") + e.what());
    }
}

void TapTapLeaderboard::Initialize() {}

// ---- lazy initialisation ----

engine::Routine TapTapLeaderboard::EnsureInitialized() {
    // The caller must test isInitialized afterwards, because a failed attempt also ends this
    // routine. Failure leaves both flags false, so the next request tries again from the start.
    if (isInitialized) co_return;
    // The first caller runs the set-up itself; later ones poll every 0.1 seconds until it has
    // succeeded or failed.
    if (!isInitializing) {
        engine::Log::Info("[TapTapLeaderboard] 🚀 检测到排行榜功能调用，开始懒加载初始化...");
        co_await SimpleInitialize();
        co_return;
    }
    while (isInitializing && !isInitialized) co_await engine::WaitSeconds(0.1f);
}

engine::Routine TapTapLeaderboard::SimpleInitialize() {
    // Raised before the first wait: a second request arriving during that second must find it set,
    // or it would register another callback.
    isInitializing = true;
    co_await engine::WaitSeconds(1.0f);
    engine::Log::Info("[TapTapLeaderboard] 📋 初始化排行榜系统...");
    engine::Log::Info("[TapTapLeaderboard] 📝 注册排行榜事件回调...");
    try {
        auto callback = std::make_shared<LeaderboardGlobalCallback>();
        Platform().RegisterLeaderboardCallback(callback);
        globalCallback_ = callback;
        isInitialized = true;
        isInitializing = false;
        engine::Log::Info("[TapTapLeaderboard] ✅ 排行榜系统初始化成功！");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[TapTapLeaderboard] ❌ 排行榜系统初始化失败: ") + e.what());
        isInitialized = false;
        isInitializing = false;
    }
}

// ---- the score ----

int TapTapLeaderboard::GetEnemyPositionInChapter(const EnemyData& enemy) {
    // Gives CalculatePlayerProgress its order within a chapter. The position is read as a number,
    // so "1-10" ranks above "1-9", which a text comparison would reverse; a name in another form
    // ranks by the enemy's id.
    std::vector<std::string> parts = SplitAtDash(enemy.EnemyName);
    int32_t position = 0;
    if (parts.size() == 2 && ReadInt(parts[1], position)) return position;
    return enemy.id;
}

// Each fallback returns 1001, the value "1-1" would also give, so a result of 1001 doesn't tell
// whether a rival was beaten.
float TapTapLeaderboard::ConvertEnemyNameToProgress(const std::string& enemyName) {
    if (enemyName.empty()) return 1001;
    std::vector<std::string> parts = SplitAtDash(enemyName);
    if (parts.size() != 2) {
        engine::Log::Warning("[TapTapLeaderboard] 敌人名称格式错误: " + enemyName);
        return 1001;
    }
    int32_t chapter = 0, position = 0;
    if (!ReadInt(parts[0], chapter) || !ReadInt(parts[1], position)) {
        engine::Log::Warning("[TapTapLeaderboard] 无法解析敌人名称: " + enemyName);
        return 1001;
    }
    // Multiplied in 64 bits, because a large chapter would overflow 32 bits. "2-15" gives 2 × 1000
    // + 15 = 2015. The float holds whole numbers exactly up to 16,777,216; above that the score
    // may be rounded.
    return static_cast<float>(static_cast<int64_t>(chapter) * 1000 + position);
}

float TapTapLeaderboard::CalculatePlayerProgress() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    std::vector<EnemyData>* rivals = store ? store->EnemyData() : nullptr;
    if (!rivals || rivals->empty()) return 1001;
    std::vector<const EnemyData*> defeated;
    for (const EnemyData& rival : *rivals)
        if (rival.IsDefeated) defeated.push_back(&rival);
    if (defeated.empty()) return 1001;
    std::vector<std::pair<const EnemyData*, int>> keyed;
    keyed.reserve(defeated.size());
    for (const EnemyData* rival : defeated) keyed.emplace_back(rival, GetEnemyPositionInChapter(*rival));
    // Chapter decides first, then position, so the furthest rival ends up last: with chapter 1
    // position 9 and chapter 2 position 3 beaten, the latter is at the back, and its name "2-3"
    // scores 2003. On a tie the stable sort keeps the stored order, so the later entry wins.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->ChapterId != b.first->ChapterId) return a.first->ChapterId < b.first->ChapterId;
        return a.second < b.second;
    });
    return ConvertEnemyNameToProgress(keyed.back().first->EnemyName);
}

// ---- submitting and opening ----

void TapTapLeaderboard::SubmitPlayerProgress() {
    engine::Log::Info("[TapTapLeaderboard] 🚀 开始提交玩家进度到排行榜...");
    engine::StartRoutine(this, SubmitRoutine());
}

engine::Routine TapTapLeaderboard::SubmitRoutine() {
    co_await EnsureInitialized();
    if (!isInitialized) {
        engine::Log::Warning("[TapTapLeaderboard] ⚠️ 排行榜系统初始化失败，无法提交分数");
        co_return;
    }
    engine::Log::Info("[TapTapLeaderboard] ✅ 排行榜系统已初始化，开始计算玩家进度...");
    const float progress = CalculatePlayerProgress();
    const int64_t score = static_cast<int64_t>(progress);
    engine::Log::Info(Fmt("[TapTapLeaderboard] 📊 计算完成 - 玩家进度: {0}, 转换后分数: {1}", progress, score));
    std::vector<sdk::platform::ScoreItem> items;
    items.push_back({leaderboardId1_, score});
    items.push_back({leaderboardId2_, score});
    engine::Log::Info(Fmt("[TapTapLeaderboard] 📤 准备向 {0} 个排行榜提交分数:", static_cast<int>(items.size())));
    try {
        // Returning without a throw means only that the request went out; the outcome arrives in
        // the callback. It gets the first board's id to tell the two boards apart in the response.
        Platform().SubmitScores(items, std::make_shared<LeaderboardSubmitCallback>(leaderboardId1_));
        engine::Log::Info("[TapTapLeaderboard] ✅ 分数提交请求已发送，等待服务器响应...");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[TapTapLeaderboard] ❌ 提交分数时发生异常: ") + e.what());
        engine::Log::Error(std::string("[TapTapLeaderboard] 🔍 异常堆栈: ") + engine::DemangledName(typeid(e)) +
                           " in TapTapLeaderboard::SubmitRoutine");
        engine::Log::Error("[TapTapLeaderboard] 💡 请检查网络连接和TapTap SDK配置");
    }
}

void TapTapLeaderboard::OpenLeaderboard() { OpenLeaderboard(leaderboardId1_); }

void TapTapLeaderboard::OpenSecondLeaderboard() { OpenLeaderboard(leaderboardId2_); }

void TapTapLeaderboard::OpenLeaderboard(const std::string& leaderboardId) {
    engine::Log::Info("[TapTapLeaderboard] 🎯 尝试打开排行榜页面: " + SecretText::Mask(leaderboardId));
    engine::StartRoutine(this, OpenRoutine(leaderboardId));
}

// Takes the id by value: the routine's frame keeps its own copy through the waits, while a
// reference could outlive the caller's string.
engine::Routine TapTapLeaderboard::OpenRoutine(std::string leaderboardId) {
    co_await EnsureInitialized();
    if (!isInitialized) {
        engine::Log::Warning("[TapTapLeaderboard] ⚠️ 排行榜系统初始化失败，无法打开排行榜");
        co_return;
    }
    engine::Log::Info("[TapTapLeaderboard] ✅ 排行榜系统已初始化，准备打开排行榜界面...");
    engine::Log::Info("[TapTapLeaderboard] 📋 排行榜ID: " + SecretText::Mask(leaderboardId));
    engine::Log::Info(std::string("[TapTapLeaderboard] 📁 集合名称: ") + COLLECTION);
    try {
        Platform().OpenUserLeaderboard(leaderboardId, COLLECTION);
        engine::Log::Info("[TapTapLeaderboard] ✅ 排行榜页面打开请求已发送");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[TapTapLeaderboard] ❌ 打开排行榜时发生异常: ") + e.what());
        engine::Log::Error(std::string("[TapTapLeaderboard] 🔍 异常堆栈: ") + engine::DemangledName(typeid(e)) +
                           " in TapTapLeaderboard::OpenRoutine");
        engine::Log::Error("[TapTapLeaderboard] 💡 请检查排行榜ID配置和网络连接");
    }
}

// ---- answers ----

void TapTapLeaderboard::LeaderboardGlobalCallback::OnLeaderboardResult(int code, const std::string& message) {
    engine::Log::Info(Fmt("[TapTapLeaderboard] 排行榜全局回调触发 - 错误码: {0}, 消息: {1}", code, message));
    if (code == 0) {
        engine::Log::Info("[TapTapLeaderboard] 排行榜操作成功: " + message);
        return;
    }
    engine::Log::Error(Fmt("[TapTapLeaderboard] 排行榜操作失败 - 错误码: {0}, 消息: {1}", code, message));
    if (const char* warning = GlobalWarning(code))
        engine::Log::Warning(std::string(kPrefix) + warning);
    else
        engine::Log::Error(Fmt("[TapTapLeaderboard] 未知错误: {0} - {1}", code, message));
}

void TapTapLeaderboard::LeaderboardSubmitCallback::OnSuccess(const sdk::platform::SubmitScoresResponse& response) {
    engine::Log::Info("[TapTapLeaderboard] ✅ 分数提交成功！");
    if (response.items.empty()) {
        engine::Log::Warning("[TapTapLeaderboard] ⚠️ 提交成功但响应数据为空");
        return;
    }
    engine::Log::Info(Fmt("[TapTapLeaderboard] 成功提交到 {0} 个排行榜", static_cast<int>(response.items.size())));
    for (const auto& item : response.items) {
        // Only the main id is compared, so any other board in the response is labelled as the
        // second one.
        const std::string label = item.leaderboardId == mainBoardId_ ? "主排行榜" : "副排行榜";
        engine::Log::Info(Fmt("[TapTapLeaderboard] 📊 {0}({1}): 分数={2}, 新纪录={3}", label,
                              SecretText::Mask(item.leaderboardId), item.rawScore, item.newBest));
        if (item.newBest)
            engine::Log::Info(Fmt("[TapTapLeaderboard] 🎉 恭喜！在{0}中创造了新纪录: {1}", label, item.rawScore));
        if (!item.displayText.empty())
            engine::Log::Info("[TapTapLeaderboard] 🎯 " + label + "分数显示格式: " + item.displayText);
    }
}

void TapTapLeaderboard::LeaderboardSubmitCallback::OnFailure(int code, const std::string& message) {
    engine::Log::Error(Fmt("[TapTapLeaderboard] ❌ 分数提交失败: code={0}, message={1}", code, message));
    if (const char* reason = SubmitReason(code))
        engine::Log::Error(std::string("[TapTapLeaderboard] 💡 失败原因: ") + reason);
    else
        engine::Log::Error(Fmt("[TapTapLeaderboard] 💡 失败原因: 未知错误 ({0}), 详细信息: {1}", code, message));
}
