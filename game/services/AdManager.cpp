/*
 * Plays rewarded videos for the rest of the game and keeps the daily view count. A request is
 * settled by an ad card, refused, or turned into a video, of which one can be showing at a time;
 * _isShowingAd, _showingId and the two stored callbacks describe it. SDK events arrive through
 * Listener, wait in a queue and are handled in Update, and the resulting callback runs a frame
 * later. Start-up is a chain of routines that must finish before a video can be shown. A
 * maintenance loop keeps a video loaded, and another loop resets the count.
 */
#include "game/services/AdManager.h"

#include <exception>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/E_EventType.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameSettings.h"
#include "game/framework/RealTimeStamp.h"
#include "game/framework/PlayerNotice.h"
#include "game/framework/util/TextFormat.h"
#include "sdk/common/SecretText.h"
#include "sdk/ads/LocalAdSdk.h"
#include "sdk/common/MainLoopQueue.h"

using textformat::Fmt;

// Receives the service's events on its thread and hands each, in order, to
// the manager's main-loop queue; nothing else happens on that thread.
class AdManager::Listener : public sdk::ads::RewardedVideoListener {
public:
    // The queue is held weakly, so an event that arrives after the manager has released it is
    // simply dropped.
    Listener(AdManager* owner, std::weak_ptr<sdk::MainLoopQueue> queue) : owner_(owner), queue_(std::move(queue)) {}

    void onReward(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onReward); }
    void onAdLoad(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onAdLoad); }
    void onAdLoadFail(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onAdLoadFail); }
    void onAdVideoStart(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onAdVideoStartEvent); }
    void onAdVideoEnd(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onAdVideoEndEvent); }
    void onAdVideoPlayFail(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onAdVideoPlayFail); }
    void onAdClick(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onAdClick); }
    void onAdVideoClosed(const sdk::ads::AdEvent& e) override { Pass(e, &AdManager::onAdVideoClosedEvent); }

private:
    // The event is copied into the job, because the SDK's reference cannot be relied on once this
    // callback has returned and the job runs later.
    void Pass(const sdk::ads::AdEvent& e, void (AdManager::*handler)(const sdk::ads::AdEvent&)) {
        // Only the manager drains its queue, so the owner is alive whenever a job runs.
        if (auto q = queue_.lock()) q->Post([owner = owner_, handler, e] { (owner->*handler)(e); });
    }
    AdManager* owner_;
    std::weak_ptr<sdk::MainLoopQueue> queue_;
};

namespace {

::AdData* Record() {
    // Null while the store does not exist, so callers test the result before use.
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store ? store->AdData() : nullptr;
}

void SaveAd() {
    if (SaveLoadDatas* store = SaveLoadDatas::Instance()) store->SaveAdData();
}

// Tells open panels to redraw what depends on ad data; TrainPlane, for one, updates its card
// picture. Callers save first and raise this afterwards.
void RaiseAdUpdated() { EventCenter::Instance()->EventTrigger(E_EventType::E_AdData_Updated); }

int64_t ReadStamp() { return RealTimeStamp::Read(AdManager::LAST_RESET_TIME_KEY); }

// Never earlier than the stamp already stored.
void WriteStamp(int64_t seconds) { RealTimeStamp::Instance()->Store(AdManager::LAST_RESET_TIME_KEY, seconds); }

// Callers may leave out a callback, and calling an empty std::function would throw.
void Run(const AdManager::Action& action) {
    if (action) action();
}

}  // namespace

AdManager::AdManager() = default;

AdManager::~AdManager() {
    // The listener is detached before the SDK is released, so that no event is delivered while it
    // is being torn down.
    if (sdk_) sdk_->SetListener(nullptr);
    sdk_.reset();
}

void AdManager::SingletonAwake() {
    GameSettings* settings = GameSettings::Instance();
    // An empty identifier would keep the ads from ever starting: it falls
    // back like any unusable setting.
    mPlacementId_rewardvideo_all = settings->GetNonEmptyString("ads.rewardVideoPlacementId", BUILT_IN_PLACEMENT_ID);
    appId_ = settings->GetNonEmptyString("ads.appId", BUILT_IN_APP_ID);
    appKey_ = settings->GetNonEmptyString("ads.appKey", BUILT_IN_APP_KEY);
    sdk::ads::LocalAdOptions options;
    options.videoSeconds = static_cast<float>(settings->GetNumber("standIn.adVideoSeconds", 5, 0, 600));
    // The SDK, the queue and the listener must exist before the routines below start, since those
    // use all three.
    sdk_ = std::make_unique<sdk::ads::LocalAdSdk>(options);
    events_ = std::make_shared<sdk::MainLoopQueue>();
    listener_ = std::make_shared<Listener>(this, events_);

    // Checked once directly, because ResetCheckLoop waits a full interval before its first check.
    // A period that ran out while the game was closed is thus noticed at start.
    CheckAndResetAdCountIfNeeded();
    _resetCheckRoutine = engine::StartRoutine(this, ResetCheckLoop());
    engine::StartRoutine(this, InitializeAdSDKEarly());
}

void AdManager::Update() {
    // The service's events are handled here, in the manager's update, in
    // the order they came; the reward action an event brings waits one more
    // frame (RunNextFrame).
    if (events_) events_->Drain();
}

void AdManager::OnDestroy() {
    // Both routines loop forever, so they have to be stopped here.
    _resetCheckRoutine.Stop();
    _adMaintainerRoutine.Stop();
    if (sdk_) sdk_->SetListener(nullptr);
}

sdk::ads::RewardedAdSdk& AdManager::Sdk() { return *sdk_; }

// ---- initialisation and loading ----

engine::Routine AdManager::InitializeAdSDKEarly() {
    // Starting this again while the set-up is running, or after it is done, does nothing.
    if (_isSDKInitialized || _isInitializing) co_return;
    _isInitializing = true;
    co_await engine::NextFrame();
    engine::Log::Info("[AdManager] 开始早期初始化广告SDK...");
    InitializeRealAdSDK();
}

void AdManager::InitializeRealAdSDK() {
    try {
        sdk_->SetDebugLog(true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdManager] 开启广告SDK日志失败: ") + e.what());
    }
    // The debug log is optional: if switching it on fails, the failure is logged and the set-up
    // carries on.
    engine::StartRoutine(this, InitializeSDKDelayed());
}

engine::Routine AdManager::InitializeSDKDelayed() {
    co_await engine::WaitSeconds(0.5f);
    try {
        sdk_->Init(appId_, appKey_);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdManager] 广告SDK初始化失败: ") + e.what());
    }
    RegisterCallbacks();
    // The service reports nothing here: the call having returned counts.
    _isSDKInitialized = true;
    _isInitializing = false;
    // Started last, since its first action is to ask for a video, which needs the SDK call made
    // and the listener registered to hear the result.
    StartAdMaintainer();
}

void AdManager::RegisterCallbacks() {
    try {
        sdk_->SetListener(listener_);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdManager] 注册广告回调失败: ") + e.what());
    }
}

engine::Routine AdManager::WaitForSDKInitialization() {
    engine::Log::Info("[AdManager] 等待SDK初始化...");
    // The manager may be destroyed between two frames. Testing the reference on each pass ends the
    // wait instead of reading a dead object.
    engine::Ref<AdManager> self(this);
    while (self && !self->_isSDKInitialized) co_await engine::NextFrame();
    if (self) engine::Log::Info("[AdManager] SDK初始化完成");
}

void AdManager::StartAdMaintainer() {
    // Stops a loop that is already running, so there is one maintainer at a time.
    _adMaintainerRoutine.Stop();
    _adMaintainerRoutine = engine::StartRoutine(this, AdMaintainer());
}

engine::Routine AdManager::AdMaintainer() {
    engine::Log::Info(Fmt("[AdManager] 后台广告维护已启动，每隔 {0} 秒检查一次。", MAINTAIN_INTERVAL));
    while (true) {
        // Checks first and waits afterwards, so the first load begins as soon as the loop starts.
        // This loop is also what tries again after a failed load.
        LoadAdIfNeeded();
        co_await engine::WaitSeconds(MAINTAIN_INTERVAL);
    }
}

// Asks for a video unless one is loading, showing or ready, so it can be called freely from
// several places. _isAdLoading blocks further requests until onAdLoad, onAdLoadFail or an
// exception clears it.
void AdManager::LoadAdIfNeeded() {
    if (_isAdLoading || _isShowingAd || !sdk_) return;
    try {
        if (sdk_->IsReady(mPlacementId_rewardvideo_all)) return;
        _isAdLoading = true;
        engine::Log::Info("[AdManager] 广告未就绪，开始发起新一轮加载...");
        sdk_->AddAutoLoad(mPlacementId_rewardvideo_all);
    } catch (const std::exception& e) {
        _isAdLoading = false;
        engine::Log::Error(std::string("[AdManager] 加载广告异常: ") + e.what());
    }
}

engine::Routine AdManager::LoadNextAdAfterShow() {
    co_await engine::WaitSeconds(5);
    LoadAdIfNeeded();
}

engine::Routine AdManager::RetryLoadAdAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    engine::Log::Info("[AdManager] 开始自动重试加载广告...");
    LoadAdIfNeeded();
}

// ---- requests ----

void AdManager::PlayAdWithCheck(Action onSuccess, Action onFailed, bool skipAdLimitCheck, Check rewardStillUseful) {
    PlayAdWithRewardTips(std::move(onSuccess), std::move(onFailed), skipAdLimitCheck, "", "",
                         std::move(rewardStillUseful));
}

// Settles a request in a fixed order: ad data, usefulness of the reward, card, daily limit, video.
// A refusal on the way runs onFailed before this method returns, and a card runs onSuccess just as
// directly, so callers must set their own state before calling.
void AdManager::PlayAdWithRewardTips(Action onSuccess, Action onFailed, bool skipAdLimitCheck,
                                     const std::string& rewardAmount, const std::string& rewardType,
                                     Check rewardStillUseful) {
    engine::Log::Info("[AdManager_Test] >> 请求播放广告 (PlayAdWithRewardTips)");
    ::AdData* ad = Record();
    if (!ad) {
        engine::Log::Error("[AdManager] 广告数据尚未加载，无法播放广告。");
        Run(onFailed);
        return;
    }
    // The notice about the reward needs both an amount and a type.
    const bool withTips = !rewardAmount.empty() && !rewardType.empty();
    // Asked before anything is spent, so a card is not used up on a reward that no longer applies.
    if (rewardStillUseful && !rewardStillUseful()) {
        Run(onFailed);
        return;
    }
    if (ad->adCardNum > 0) {
        // A card replaces the video: it neither looks at the daily limit nor adds to the count.
        // The reduced number is saved before the reward runs, so the card is already gone if the
        // reward asks for another ad.
        ad->adCardNum -= 1;
        SaveAd();
        RaiseAdUpdated();
        Run(onSuccess);
        if (withTips) ShowRewardGetTips(rewardAmount, rewardType);
        return;
    }
    // With a limit of 10, a count of 9 still passes and becomes 10 once rewarded; the next request
    // is refused. Callers that skip the check are not counted either.
    if (!skipAdLimitCheck && ad->adTodayGetNum >= ad->adDailyLimit) {
        ShowAdLimitTips(ad->adDailyLimit);
        Run(onFailed);
        return;
    }
    // Everything is captured by copy, as the video outlives this call. onFailed is needed twice:
    // here for a reward that has lost its use, and below for a video that fails. onReward drops
    // the stored refusal first, so it cannot run for both.
    Action reward = [this, onSuccess, onFailed, rewardStillUseful, skipAdLimitCheck, rewardAmount, rewardType,
                     withTips] {
        // What the video was for may have ended while it played: then the
        // view is not counted and the caller hears it failed.
        if (rewardStillUseful && !rewardStillUseful()) {
            engine::Log::Info("[AdManager] 奖励已无可用之处，本次观看不计入次数。");
            Run(onFailed);
            return;
        }
        if (!skipAdLimitCheck) {
            // The count goes up when the reward is paid, not when the video starts, so a video
            // closed early costs no view. The record is fetched again because time has passed
            // since the request.
            if (::AdData* record = Record()) {
                record->adTodayGetNum += 1;
                SaveAd();
                RaiseAdUpdated();
            }
        }
        Run(onSuccess);
        if (withTips) ShowRewardGetTips(rewardAmount, rewardType);
    };
    ShowRealRewardedAd(std::move(reward), std::move(onFailed));
}

// Goes straight to the video, with no card, daily limit or counting.
void AdManager::ShowRewardedAd(Action onComplete, Action onFailed) {
    ShowRealRewardedAd(std::move(onComplete), std::move(onFailed));
}

// The checks come before any state is stored, so a second request during a video is refused
// without overwriting the callbacks of the first.
void AdManager::ShowRealRewardedAd(Action onReward, Action onRefused) {
    if (!onReward) {
        engine::Log::Error("[AdManager] 广告回调为空，无法播放。");
        Run(onRefused);
        return;
    }
    if (_isShowingAd) {
        engine::Log::Warning("[AdManager_Test] 广告正在显示中，防止重复点击。");
        Run(onRefused);
        return;
    }
    if (!_isSDKInitialized || !sdk_) {
        engine::Log::Error("[AdManager_Test] SDK尚未初始化完成，无法播放广告。");
        Run(onRefused);
        return;
    }
    // Stays false if the query throws, so an error is treated like a video that is not loaded.
    bool ready = false;
    try {
        ready = sdk_->IsReady(mPlacementId_rewardvideo_all);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdManager] 查询广告状态异常: ") + e.what());
    }
    engine::Log::Info(Fmt("[AdManager_Test] >> 检查广告可用性: isReady = {0}", ready));
    if (!ready) {
        engine::Log::Warning("[AdManager_Test] >> 广告未就绪，后台维护协程将自动处理加载。");
        Run(onRefused);
        return;
    }
    _onRewardCallback = std::move(onReward);
    _onRefusedCallback = std::move(onRefused);
    // The callbacks and the flag are in place before Show. Events of this video wait in the queue
    // until it is drained, so _showingId is set before a handler compares it.
    _isShowingAd = true;
    engine::Log::Info("[AdManager_Test] >> 调用SDK播放广告...");
    try {
        _showingId = sdk_->Show(mPlacementId_rewardvideo_all);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdManager] 播放广告异常: ") + e.what());
        // Undoes the state first and runs the refusal last, from a local copy, because the
        // callback may ask for another ad at once. The member is set to null explicitly: a
        // moved-from std::function is not guaranteed to be empty.
        _isShowingAd = false;
        _onRewardCallback = nullptr;
        Action refused = std::move(_onRefusedCallback);
        _onRefusedCallback = nullptr;
        Run(refused);
    }
}

void AdManager::ExecuteOnMainThread(Action action) {
    if (!action) return;
    // The action is moved into the routine, which keeps it alive until the next frame.
    engine::StartRoutine(this, RunNextFrame(std::move(action)));
}

engine::Routine AdManager::RunNextFrame(Action action) {
    co_await engine::NextFrame();
    // An exception from game code ends here and is logged, so it does not escape into the routine
    // system.
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdManager] 执行回调时发生异常: ") + e.what());
    } catch (...) {
        engine::Log::Error("[AdManager] 执行回调时发生异常: unknown");
    }
}

// Ends the current video without a reward: clears both callbacks and the flag, then lets the
// refusal run on the next frame. By then a new request is accepted again.
void AdManager::AbandonPendingVideo() {
    _onRewardCallback = nullptr;
    Action refused = std::move(_onRefusedCallback);
    _onRefusedCallback = nullptr;
    _isShowingAd = false;
    ExecuteOnMainThread(std::move(refused));
}

// Filters out late events. If video 7 is finished and video 8 is playing, an event for 7 carries
// the wrong showId and is ignored, so it can neither pay nor cancel 8.
bool AdManager::IsCurrentShow(const sdk::ads::AdEvent& e, const char* eventName) const {
    if (_isShowingAd && e.showId == _showingId) return true;
    engine::Log::Info(Fmt("[AdManager] 忽略不属于当前广告的回调 ({0})", eventName));
    return false;
}

// ---- the service's events ----

void AdManager::onReward(const sdk::ads::AdEvent& e) {
    engine::Log::Info("[AdManager_Test] << 广告回调：获得奖励 (onReward)");
    // A reward for a video already rewarded, or dropped after a resume, pays nothing.
    if (!IsCurrentShow(e, "onReward")) return;
    // Taking the reward also drops the refusal and clears _isShowingAd, so a request gets one
    // answer. When the close event for the same video follows, it finds nothing showing and
    // cancels nothing.
    Action reward = std::move(_onRewardCallback);
    _onRewardCallback = nullptr;
    _onRefusedCallback = nullptr;
    _isShowingAd = false;
    ExecuteOnMainThread(std::move(reward));
}

void AdManager::onAdLoad(const sdk::ads::AdEvent& e) {
    engine::Log::Info("[AdManager_Test] << 广告回调：加载成功 (onAdLoad) - placementId: " +
                      SecretText::Mask(e.placementId));
    // Only a load for the placement in use ends the waiting state.
    if (e.placementId == mPlacementId_rewardvideo_all) _isAdLoading = false;
}

void AdManager::onAdLoadFail(const sdk::ads::AdEvent& e) {
    // With the flag cleared, the next pass of AdMaintainer can ask again; no retry is started from
    // here.
    _isAdLoading = false;
    engine::Log::Warning("[AdManager_Test] << 广告回调：加载失败 (onAdLoadFail) - " + e.message + "。后台将自动重试。");
}

// Start, end and click change no state. A video is settled by its reward, play-failure or close
// event, or by the check after a resume.
void AdManager::onAdVideoStartEvent(const sdk::ads::AdEvent&) {}
void AdManager::onAdVideoEndEvent(const sdk::ads::AdEvent&) {}
void AdManager::onAdClick(const sdk::ads::AdEvent&) {}

void AdManager::onAdVideoPlayFail(const sdk::ads::AdEvent& e) {
    if (!IsCurrentShow(e, "onAdVideoPlayFail")) return;
    AbandonPendingVideo();
}

void AdManager::onAdVideoClosedEvent(const sdk::ads::AdEvent& e) {
    engine::Log::Info("[AdManager_Test] << 广告回调：视频关闭 (onAdVideoClosedEvent)");
    // The same test as IsCurrentShow but without its log line, since a close that follows a reward
    // is the normal course of events.
    if (_isShowingAd && e.showId == _showingId) {
        if (_onRewardCallback) engine::Log::Warning("[AdManager] 用户提前关闭广告，未获得奖励。");
        AbandonPendingVideo();
    }
    // Run for old videos too: the video just shown may need replacing, and LoadAdIfNeeded does
    // nothing when there is no need.
    LoadAdIfNeeded();
}

void AdManager::OnApplicationPause(bool paused) {
    // Acts on resume only, and only if a video was showing.
    if (paused || !_isShowingAd) return;
    engine::StartRoutine(this, CheckAdStateAfterResume());
}

engine::Routine AdManager::CheckAdStateAfterResume() {
    // The id is remembered across the wait. If that video ended and another started meanwhile, the
    // ids differ and the new one is left alone. If the same video is still showing, it is given
    // up, so that a missing close event cannot block later requests for good.
    const uint64_t show = _showingId;
    co_await engine::WaitSecondsRealtime(RESUME_CHECK_DELAY);
    if (_isShowingAd && _showingId == show) {
        engine::Log::Warning("[AdManager] 应用恢复后广告仍在显示，放弃本次奖励。");
        AbandonPendingVideo();
    }
}

// ---- notices ----

void AdManager::ShowRewardGetTips(const std::string& amount, const std::string& type) {
    PlayerNotice::Show("获得资源", "获得 " + amount + " " + type);
}

void AdManager::ShowAdLimitTips(int limit) {
    PlayerNotice::Show("当日广告上限", Fmt("当日广告观看数量已达上限：{0}", limit));
}

// ---- daily accounting ----

int64_t AdManager::ResetPeriodSeconds() const {
    ::AdData* ad = Record();
    if (!ad || ad->adResetTime <= 0) return DEFAULT_RESET_SECONDS;
    // adResetTime is in minutes, so 5 gives 300 seconds. It is widened to 64 bits before the
    // multiplication, so a large setting does not overflow. Zero or negative values use the
    // default instead.
    return static_cast<int64_t>(ad->adResetTime) * 60;
}

engine::Routine AdManager::ResetCheckLoop() {
    while (true) {
        co_await engine::WaitSeconds(RESET_CHECK_INTERVAL);
        CheckAndResetAdCountIfNeeded();
    }
}

// Clears the day's count once a full period has passed since the stored stamp. Without ad data
// nothing is touched, not even the stamp, so the check is simply made again at the next interval.
void AdManager::CheckAndResetAdCountIfNeeded() {
    ::AdData* ad = Record();
    if (!ad) return;
    if (ad->adResetTime <= 0)
        engine::Log::Error(Fmt("[AdManager] adResetTime配置错误：{0}，使用默认值5分钟", ad->adResetTime));
    const int64_t period = ResetPeriodSeconds();
    const int64_t stamp = ReadStamp();
    const int64_t now = RealTimeStamp::Instance()->Now();
    // No stamp yet: the period starts now, and the count stays as it is.
    if (stamp <= 0) {
        WriteStamp(now);
        return;
    }
    if (stamp > now) {
        // The clock was moved back: the stamp stays where it is (logged once),
        // or one launch with the clock a day back would reset the count once
        // the clock is put right.
        WriteStamp(now);
        return;
    }
    // With a period of 300 and a stamp of 1000, nothing happens at 1299 and the count is cleared
    // at 1300. The new stamp is the time of the check, not the old stamp plus the period, so
    // several missed periods lead to one reset.
    if (now - stamp < period) return;
    ad->adTodayGetNum = 0;
    WriteStamp(now);
    SaveAd();
    RaiseAdUpdated();
}

// Clears the count without looking at the period and starts a new period from now.
void AdManager::ForceResetAdCount() {
    ::AdData* ad = Record();
    if (!ad) return;
    ad->adTodayGetNum = 0;
    WriteStamp(RealTimeStamp::Instance()->Now());
    SaveAd();
    RaiseAdUpdated();
}

// Seconds until the count may be cleared, from 0 to a full period. With a period of 300 and a
// stamp of 1000, time 1100 gives 200 and time 1500 gives 0.
float AdManager::GetTimeUntilReset() {
    const int64_t period = ResetPeriodSeconds();
    int64_t stamp = ReadStamp();
    const int64_t now = RealTimeStamp::Instance()->Now();
    // A stamp in the future, after the clock was moved back, is treated as now, which gives one
    // full period. Only the local copy changes; the stored stamp stays.
    if (stamp > now) stamp = now;
    int64_t left = stamp + period - now;
    if (left < 0) left = 0;
    if (left > period) left = period;
    return static_cast<float>(left);
}
