/*
 * Brings up the company game's systems once the saved data is ready, then works out what the
 * player earned while away. SingletonAwake starts ReadinessRoutine, which attaches the logic
 * components, fills the main screen's links and starts GuideRoutine; that one readies the guide
 * and unlock managers and leads to the offline check. The check makes its offer by the device
 * clock, and ValidateWithNetworkTime then keeps, replaces or voids it while claiming is held back.
 * The stored exit time ties one launch to the next: Update renews it, and pausing and quitting
 * record it.
 */
#include "game/startup/GameManager.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Preferences.h"
#include "game/company/CompanyStore.h"
#include "game/company/FiniteMoney.h"
#include "game/company/GuideManager.h"
#include "game/company/HrPolicyLogic.h"
#include "game/company/ResearchLogic.h"
#include "game/company/SystemUnlockManager.h"
#include "game/company/TimeManager.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/ABMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameSettings.h"
#include "game/framework/RealTimeStamp.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/menus/TaskPanel.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"
#include "game/services/GameSDKManager.h"
#include "game/startup/StartupPopups.h"
#include "game/services/TapTapLeaderboard.h"

using textformat::Fmt;

namespace {

SaveLoadDatas* ReadyStore() {
    SaveLoadDatas* store = CompanyStore();
    return store && store->IsInitialized() ? store : nullptr;
}

// UTC date and time of Unix seconds, for the log.
std::string UtcText(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return std::to_string(seconds);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

GameManager::~GameManager() = default;

// ---- start-up ---------------------------------------------------------------

void GameManager::SingletonAwake() {
    engine::Log::Info("[GameManager] TapTapLeaderboard 使用 SingletonAutoMono 自动管理实例");
    if (AdManager::Instance()) engine::Log::Info("[GameManager] AdManager实例已创建");
    engine::StartRoutine(this, ReadinessRoutine());
}

engine::Routine GameManager::ReadinessRoutine() {
    // Adds up the nominal waits, not measured time, so with slow frames the real limit may lie
    // somewhat later than DATA_WAIT_LIMIT.
    float waited = 0;
    while (!ReadyStore()) {
        if (waited >= DATA_WAIT_LIMIT) {
            // A black screen for ever would tell the player nothing: the main
            // screen opens on what there is.
            engine::Log::Error(Fmt("[GameManager] 数据在{0:F0}秒内未完成加载，跳过系统初始化", DATA_WAIT_LIMIT));
            // With tracking off, Update leaves the stored exit time alone. The guide flag is
            // raised by hand because GuideRoutine, which normally raises it, isn't started on this
            // path.
            trackingExitTime_ = false;
            isGuideSystemReady = true;
            co_return;
        }
        co_await engine::WaitSeconds(0.1f);
        waited += 0.1f;
    }
    AttachSystems();
    engine::StartRoutine(this, GuideRoutine());
    if (HrPolicyLogic* hr = hrPolicyLogic.Get()) hr->RestoreActivePolicies();
}

void GameManager::AttachSystems() {
    researchLogic = engine::Ref<ResearchLogic>(gameObject()->AddComponent<ResearchLogic>());
    if (ResearchLogic* r = researchLogic.Get()) r->SetEnabled(true);
    hrPolicyLogic = engine::Ref<HrPolicyLogic>(gameObject()->AddComponent<HrPolicyLogic>());
    if (HrPolicyLogic* h = hrPolicyLogic.Get()) h->SetEnabled(true);
    TapTapLeaderboard* board = TapTapLeaderboard::Instance();
    engine::Log::Info(std::string("[GameManager] ✅ TapTapLeaderboard实例状态: ") + (board ? "已存在" : "不存在"));
    LinkMainScreen();
}

// The links to singletons look their target up at each call, so one that is missing at that moment
// gives false or does nothing. They stay in place until OnDestroy empties them; the systemUnlocks
// links are filled later, by GuideRoutine.
void GameManager::LinkMainScreen() {
    auto& links = MainScreenLinks::Get();
    links.hasCheckedCompliance = [] {
        GameSDKManager* front = GameSDKManager::Instance();
        return front && front->HasCheckedCompliance();
    };
    links.leaderboard.isInitialized = [] {
        TapTapLeaderboard* board = TapTapLeaderboard::Instance();
        return board && board->IsInitialized();
    };
    links.leaderboard.submitPlayerProgress = [] {
        if (TapTapLeaderboard* board = TapTapLeaderboard::Instance()) board->SubmitPlayerProgress();
    };
    links.researchLogic = [logic = researchLogic] { return logic.Get(); };
    links.tasks.checkAllTaskCompletion = [] { TaskPanel::CheckAllTaskCompletion(); };
    links.tasks.hasClaimableRewards = [] { return TaskPanel::HasClaimableRewards(); };
    links.leaderboard.openLeaderboard = [] {
        if (TapTapLeaderboard* board = TapTapLeaderboard::Instance()) board->OpenLeaderboard();
    };
}

engine::Routine GameManager::GuideRoutine() {
    float waited = 0;
    while (!ReadyStore() && waited < DATA_WAIT_LIMIT) {
        co_await engine::WaitSeconds(0.1f);
        waited += 0.1f;
    }
    if (!engine::FindObjectOfType<GuideManager>()) {
        engine::GameObject::Create("GuideManager")->AddComponent<GuideManager>();
        co_await engine::WaitSeconds(0.2f);
    }
    float counter = 0;  // single precision: passes 5 after 51 waits
    // Three ways out: the guide manager is gone, it is initialised, or the wait passes 5 and the
    // data event is sent as a last nudge. The rest of the routine runs in each case, so an
    // uninitialised guide doesn't block the unlock links or the offline check.
    for (;;) {
        GuideManager* guide = engine::FindObjectOfType<GuideManager>(true);
        if (!guide || guide->IsInitialized()) break;
        if (counter > 5) {
            // The guide manager initialises when it hears the data arrive.
            EventCenter::Instance()->EventTrigger(E_EventType::E_AllData_Updated);
            co_await engine::WaitSeconds(0.5f);
            break;
        }
        co_await engine::WaitSeconds(0.1f);
        counter += 0.1f;
    }
    if (!engine::FindObjectOfType<SystemUnlockManager>(true))
        engine::GameObject::Create("SystemUnlockManager")->AddComponent<SystemUnlockManager>();
    auto& unlocks = MainScreenLinks::Get().systemUnlocks;
    // With no manager every system counts as unlocked, so its absence locks nothing on the main
    // screen.
    unlocks.isSystemUnlocked = [](const std::string& key) {
        SystemUnlockManager* m = SystemUnlockManager::Instance();
        return !m || m->IsSystemUnlocked(key);
    };
    unlocks.showSystemUnlockTips = [](const std::string& key) {
        if (SystemUnlockManager* m = SystemUnlockManager::Instance()) m->ShowSystemUnlockTips(key);
    };
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Runs before the flag goes up: once this routine sets isGuideSystemReady, the exit time has
    // been dealt with and an offer, if due, has been asked for.
    CheckOfflineRewardWithGuideCondition();
    isGuideSystemReady = true;
}

void GameManager::ShowStoryPanel() {
    if (auto& show = StartupPopups::Get().showStoryPanel) show();
}

// ---- offline earnings -------------------------------------------------------

void GameManager::CheckOfflineRewardWithGuideCondition() {
    // Earnings are offered once the guide is completed or its task id is above 3: id 3 is refused,
    // id 4 passes. The refusing branches fall through to the exit time below and leave
    // offlineChecked_ unset.
    SaveLoadDatas* store = CompanyStore();
    GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
    if (!guide) {
        engine::Log::Info("[GameManager] 引导数据不存在，跳过离线收益检查");
    } else if (guide->isGuideCompleted || guide->currentTaskId > 3) {
        CheckOfflineReward();
        return;
    } else {
        engine::Log::Info(
            Fmt("[GameManager] 引导条件不满足 - 当前任务ID: {0}, 需要 > 3 或引导已完成", guide->currentTaskId));
    }
    // No earnings this launch; from now on the time played is not away time.
    StoreExitTime(RealTimeStamp::Instance()->NowFrom(LAST_EXIT_TIME_KEY));
    trackingExitTime_ = true;
}

void GameManager::CheckOfflineReward() {
    if (offlineChecked_) return;  // once per launch
    offlineChecked_ = true;
    StartOfflineCheck();
    trackingExitTime_ = true;
}

void GameManager::StartOfflineCheck() {
    // Read before StoreExitTime below replaces it; in the other order the time away would come out
    // as about zero.
    const int64_t lastExit = RealTimeStamp::Read(LAST_EXIT_TIME_KEY);
    const int64_t now = engine::DeviceClock::UtcSeconds();
    // The time up to now is handled by this launch: whatever happens next
    // (a crash included), it is never offered again. A clock behind the
    // stored exit time leaves that one standing, and the time played goes
    // on from it.
    StoreExitTime(RealTimeStamp::Instance()->NowFrom(LAST_EXIT_TIME_KEY));
    if (lastExit == 0) {
        engine::Log::Info("[GameManager] 没有退出时间记录，跳过离线收益检查");
        return;
    }
    const int64_t diff = now - lastExit;
    if (diff < 0 && static_cast<double>(-diff) <= maxTimeDiffAllowed) {
        // The exit time may come from the network clock, which the device
        // clock is allowed to differ from by this much: no time away, and no
        // tampering either.
        engine::Log::Info(Fmt("[GameManager] 离线时间不足，跳过离线收益 - 实际时间: {0}秒, 最小要求: {1}秒", 0,
                              minOfflineTime));
        return;
    }
    // The clock is further behind than the allowance: the notice is shown and no network check
    // follows. If the allowance were 300, a difference of -200 would end above as no time away,
    // and -400 would arrive here.
    if (diff < 0) {
        engine::Log::Warning("[GameManager] 检测到时间作弊，显示作弊提示");
        ShowCheatDetectedPanel();
        return;
    }
    const float t = CalculateSafeOfflineTime(static_cast<double>(diff));
    if (t < minOfflineTime) {
        engine::Log::Info(Fmt("[GameManager] 离线时间不足，跳过离线收益 - 实际时间: {0}秒, 最小要求: {1}秒", t,
                              minOfflineTime));
        return;
    }
    const double gold = CalculateOfflineGoldReward(t);
    const float research = CalculateOfflineResearchReward(t);
    awaitingNetworkCheck_ = true;
    // With no reward there is no panel yet, but the network check below still runs and may show
    // one.
    if (gold > 0 || research > 0) {
        ShowOfflineRewardPanel(gold, research, t, false);
        // The claim waits for the network clock's answer.
        if (auto& claimable = StartupPopups::Get().setOfflineRewardClaimable) claimable(false);
    }
    // Both times are passed on as values, because the stored exit time was already overwritten
    // above.
    engine::StartRoutine(this, ValidateWithNetworkTime(lastExit, now));
}

float GameManager::CalculateSafeOfflineTime(double seconds) const {
    if (!(seconds > 0)) return 0;  // negative or NaN
    // The modifier scales the cap, not the time itself: a maximum of 7200 with a modifier of 1.5
    // gives 10800, so 20000 seconds away count as 10800 and 3000 stay 3000.
    double cap = static_cast<double>(maxOfflineTime) * records::Modifier(ModifierType::OfflineTimeAdd);
    if (!(cap > 0)) return 0;
    // An infinite cap becomes the largest float, so the result stays finite and the narrowing cast
    // in range.
    if (!std::isfinite(cap)) cap = std::numeric_limits<float>::max();
    return static_cast<float>(std::min(seconds, cap));
}

std::pair<double, float> GameManager::CalculateOfflineRewards(float seconds) const {
    return {CalculateOfflineGoldReward(seconds), CalculateOfflineResearchReward(seconds)};
}

double GameManager::CalculateOfflineGoldReward(float seconds) const {
    if (!(seconds > 0)) return 0;
    const double gold = static_cast<double>(seconds) * GetTheoreticalMaxMoneySpeed() *
                        static_cast<double>(goldCoefficient) *
                        static_cast<double>(records::Modifier(ModifierType::OfflineGoldAdd));
    return KeepFinite(gold, "[GameManager] offline gold");
}

float GameManager::CalculateOfflineResearchReward(float seconds) const {
    if (!(seconds > 0)) return 0;
    SaveLoadDatas* store = CompanyStore();
    ResearchData* research = store ? store->ResearchData() : nullptr;
    if (!research || !research->isResearchSystemActivated) return 0;
    // The research speed counts as points per five seconds: a speed of 10 over 100 seconds gives
    // 10 / 5 × 100 = 200 before coefficient and modifier.
    const float points = researchCoefficient * (research->CurrentResearchSpeed() / 5.0f * seconds) *
                         records::Modifier(ModifierType::OfflineResearchAdd);
    return KeepFiniteFloat(points, "[GameManager] offline research points");
}

double GameManager::GetTheoreticalMaxMoneySpeed() const {
    SaveLoadDatas* store = CompanyStore();
    if (!store) return 0;
    std::vector<ProductData>* products = store->ProductData();
    std::vector<SellLineData>* sellLines = store->SellLineData();
    PeopleData* people = store->PeopleData();
    if (!products || !sellLines || !people) return 0;
    // Taken from the first product and applied to all of them. The 1.0 for an empty list doesn't
    // affect the result, since the sum then stays 0.
    const double multiplier = products->empty() ? 1.0 : products->front().productionSpeedMultiplier;
    double sum = 0;
    for (const ProductData& product : *products) {
        if (!product.unLockState) continue;
        const SellLineData* line = nullptr;
        for (const SellLineData& s : *sellLines)
            if (s.id == product.id) {
                line = &s;
                break;
            }
        if (!line) continue;
        // Two products per production line; a product outside the six
        // lines has no workers of its own.
        const int32_t department = (product.id - 1) / 2 + 1;
        const int32_t staff = product.id >= 1 && department <= 6 ? people->GetProductPeople(department) : 0;
        const double capacity = static_cast<double>(product.capacityStart) *
                                std::pow(static_cast<double>(product.upgradeBuff), product.upgradeLevel);
        // Capacity compounds per upgrade level and the staff factor per worker; dividing by 5
        // gives a rate per second. With capacity 10, a staff buff of 1.1, two workers, a price of
        // 100 and the other factors at 1, the speed is 1.21 × 10 / 5 × 100 = 242.
        const double speed = multiplier * product.ProductionSpeedBuff() * line->TheoreticalPrice() *
                             (std::pow(static_cast<double>(product.productPeopleBuff), staff) * capacity / 5.0);
        // Drops negative and NaN results, so one such product doesn't spoil the sum; an infinite
        // one passes and is left to KeepFinite.
        if (speed > 0) sum += speed;
    }
    return KeepFinite(sum, "[GameManager] theoretical money speed");
}

engine::Routine GameManager::ValidateWithNetworkTime(int64_t lastExitTime, int64_t currentTime) {
    int64_t network = 0;
    // The callback writes to a local of this routine, whose frame stays alive while it awaits
    // GetNetworkTime. That routine calls it once before finishing, with 0 when no site gave a
    // usable time.
    std::function<void(int64_t)> receive = [&network](int64_t value) { network = value; };
    co_await GetNetworkTime(receive);
    if (network <= 0) {
        // Every site failed: the device-clock offer stands.
        SettleOffer();
        co_return;
    }
    engine::Preferences::SetString(LAST_NETWORK_TIME_KEY, std::to_string(network));
    engine::Preferences::Save();
    // From now on the exit time follows the network clock, not the device's.
    // What this launch stored from the device clock until now gives way to
    // it; the exit time this launch found stays the floor, unless the
    // network shows it to lie ahead too.
    RealTimeStamp::Instance()->NoteNetworkTime(network);
    RealTimeStamp::Instance()->Correct(LAST_EXIT_TIME_KEY, RealTimeStamp::Instance()->Now(), lastExitTime);
    sinceExitTimeWritten_ = 0;
    // Checked after the exit time is corrected, which must happen either way, and before the panel
    // calls below, since those would bring a closed offer back.
    if (OfferDismissed()) {
        SettleOffer();
        co_return;
    }
    // currentTime was taken before the requests and network after them, so the seconds the
    // requests took are part of this difference.
    const int64_t apart = std::llabs(currentTime - network);
    if (static_cast<double>(apart) > maxTimeDiffAllowed) {
        engine::Log::Warning(Fmt("[GameManager] 设备时间与网络时间相差{0}秒，本次无法获得离线收益", apart));
        UpdateUIForCheat();
        SettleOffer();
        co_return;
    }
    // Measured again, now up to the network's time. An exit time ahead of it gives a negative
    // span, which CalculateSafeOfflineTime turns into 0.
    const float t = CalculateSafeOfflineTime(static_cast<double>(network - lastExitTime));
    if (t >= minOfflineTime) {
        auto [gold, research] = CalculateOfflineRewards(t);
        if (gold > 0 || research > 0) UpdateOfflineRewardUI(gold, research, t);
    }
    SettleOffer();
}

engine::Routine GameManager::GetNetworkTime(std::function<void(int64_t)> callback) {
    const std::vector<std::string> sites = GameSettings::Instance()->GetStringList(NETWORK_SITES_SETTING);
    // Sites are tried one at a time in the listed order, and the first readable Date header wins.
    // A site without the header is passed over with no log line.
    for (const std::string& site : sites) {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(site, NETWORK_TIMEOUT);
        if (!request) {
            engine::Log::Warning("[GameManager] 服务器 " + site + " 请求失败: no request");
            continue;
        }
        co_await request;
        if (!request->Succeeded()) {
            engine::Log::Warning("[GameManager] 服务器 " + site + " 请求失败: " + request->Error());
            continue;
        }
        const std::optional<std::string> date = request->Header("Date");
        if (!date) continue;
        const std::optional<int64_t> seconds = engine::ParseHttpDate(*date);
        if (!seconds) {
            engine::Log::Warning("[GameManager] 解析 " + site + " 时间失败: not an HTTP date: " + *date);
            continue;
        }
        engine::Log::Info(Fmt("[GameManager] 成功从 {0} 获取网络时间: {1}", site, *seconds));
        if (callback) callback(*seconds);
        co_return;
    }
    engine::Log::Warning("[GameManager] 所有网络时间服务器都失败");
    if (callback) callback(0);
}

// Each way out of ValidateWithNetworkTime calls this, or the claim would stay blocked. With no
// panel shown, only the waiting flag is cleared.
void GameManager::SettleOffer() {
    awaitingNetworkCheck_ = false;
    if (!offerShown_) return;
    if (auto& claimable = StartupPopups::Get().setOfflineRewardClaimable) claimable(true);
}

bool GameManager::OfferDismissed() const {
    if (!offerShown_) return false;
    auto& dismissed = StartupPopups::Get().isOfflineRewardDismissed;
    return dismissed && dismissed();
}

void GameManager::ShowOfflineRewardPanel(double gold, float research, float seconds, bool cheatDetected) {
    offerShown_ = true;
    if (auto& show = StartupPopups::Get().showOfflineReward) show(gold, research, seconds, cheatDetected);
}

void GameManager::UpdateOfflineRewardUI(double gold, float research, float seconds) {
    ShowOfflineRewardPanel(gold, research, seconds, false);
}

void GameManager::ShowCheatDetectedPanel() { ShowOfflineRewardPanel(0, 0, 0, true); }

void GameManager::UpdateUIForCheat() { ShowOfflineRewardPanel(0, 0, 0, true); }

engine::Routine GameManager::InitializeAdSystem() {
    engine::Log::Info("[GameManager] 绮裳纪元构建中...");
    AdManager* ads = AdManager::Instance();
    while (!ads) {
        co_await engine::WaitSeconds(0.1f);
        ads = AdManager::Instance();
    }
    // The raw pointer isn't used across the waits: held is tested before each use, and the loop
    // ends if the manager is gone.
    engine::Ref<AdManager> held(ads);
    while (held && !held->IsSDKInitialized()) co_await engine::WaitSeconds(0.1f);
    engine::Log::Info("[GameManager] 广告系统初始化完成");
}

// ---- exit time --------------------------------------------------------------

int64_t GameManager::StoreExitTime(int64_t seconds) {
    // Each write through here restarts Update's count, whichever caller made it, so the next
    // periodic write comes a full interval later.
    sinceExitTimeWritten_ = 0;
    return RealTimeStamp::Instance()->Store(LAST_EXIT_TIME_KEY, seconds);
}

void GameManager::RecordExitTime() {
    const int64_t now = StoreExitTime(RealTimeStamp::Instance()->NowFrom(LAST_EXIT_TIME_KEY));
    engine::Log::Info(Fmt("[GameManager] 记录退出时间: {0} (时间戳: {1})", UtcText(now), now));
    const std::string stored = engine::Preferences::HasKey(LAST_EXIT_TIME_KEY)
                                   ? engine::Preferences::GetString(LAST_EXIT_TIME_KEY)
                                   : std::string("未找到");
    engine::Log::Info("[GameManager] 验证存储结果: " + stored);
}

void GameManager::Update() {
    // Renewed with the autosave's rhythm: a kill loses at most that much.
    if (!trackingExitTime_) return;
    sinceExitTimeWritten_ += engine::Time::DeltaTime();
    if (sinceExitTimeWritten_ >= TimeManager::SaveInterval)
        StoreExitTime(RealTimeStamp::Instance()->NowFrom(LAST_EXIT_TIME_KEY));
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    engine::Log::Info("[GameManager] 检测到游戏暂停，记录退出时间");
    RecordExitTime();
}

void GameManager::OnApplicationQuit() {
    // The exit time and the save come before the teardown below, while archives and event
    // listeners are still in place.
    RecordExitTime();
    if (SaveLoadDatas* store = CompanyStore()) store->SaveAllData();
    // The exit time went to the background writer: it is on disk before the
    // game goes.
    engine::Preferences::WaitForWrites();
    if (ABMgr* archives = ABMgr::Instance()) archives->ClearAB();
    EventCenter::Instance()->Clear();
    engine::Resources::UnloadUnusedAssets();
}

void GameManager::OnDestroy() {
    // Undoes LinkMainScreen and the unlock links set by GuideRoutine. What remains are empty
    // functions, so a caller has to test a link before calling it.
    auto& links = MainScreenLinks::Get();
    links.systemUnlocks = {};
    links.tasks = {};
    links.leaderboard = {};
    links.hasCheckedCompliance = {};
    links.researchLogic = {};
}
