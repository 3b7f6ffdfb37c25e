#pragma once
// Rewarded ads and ad cards. The manager initialises the ad service, keeps
// the rewarded-video placement loaded, plays a video on request and hands
// the reward to the caller on the main loop. PlayAdWithCheck spends an ad
// card when the player holds one, refuses at the daily limit, and otherwise
// plays a video and counts it. The daily count returns to 0 once a
// configured period has passed since the last reset.
//
// A request may bring a check of whether its reward can still do anything
// (the thing it pays for may have ended while the video played). It is
// asked before a card is spent and again when the video's reward arrives,
// before the view is counted: when it says no, nothing is spent or counted
// and onFailed runs.
//
// Every request ends in exactly one of its two callbacks: onSuccess when the
// card was spent or the video rewarded, onFailed when it was refused (limit,
// a video already showing, the service not ready), closed early, failed to
// play, or dropped after the application came back. A caller that keeps a
// button disabled until it hears back is never left waiting.
//
// The service raises its events on a thread of its own; each is handed to
// the main loop in the order it came and handled there. The reward action
// runs one frame after its event, inside a guard.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "game/framework/SingletonAutoMono.h"

namespace sdk::ads {
class RewardedAdSdk;
class LocalAdSdk;
struct AdEvent;
}  // namespace sdk::ads
namespace sdk {
class MainLoopQueue;
}

class AdManager : public SingletonAutoMono<AdManager> {
public:
    using Action = std::function<void()>;
    using Check = std::function<bool()>;

    static constexpr const char* LAST_RESET_TIME_KEY = "AdLastResetTime";
    // The local stand-in's identifiers, for when neither settings file has a
    // usable one.
    static constexpr const char* BUILT_IN_APP_ID = "a6000000000001";
    static constexpr const char* BUILT_IN_APP_KEY = "a5ca1ab1e0ddba11c0ffee0000000d35c";
    static constexpr const char* BUILT_IN_PLACEMENT_ID = "b1a2b3c4d5e6f7";
    static constexpr float MAINTAIN_INTERVAL = 30;
    // The daily check's repetition and the wait after a resume.
    static constexpr float RESET_CHECK_INTERVAL = 60;
    static constexpr float RESUME_CHECK_DELAY = 0.5f;
    // A period of 0 minutes or less.
    static constexpr int64_t DEFAULT_RESET_SECONDS = 300;

    void PlayAdWithCheck(Action onSuccess, Action onFailed, bool skipAdLimitCheck = false,
                         Check rewardStillUseful = {});
    void PlayAdWithRewardTips(Action onSuccess, Action onFailed, bool skipAdLimitCheck, const std::string& rewardAmount,
                              const std::string& rewardType, Check rewardStillUseful = {});
    // A video only: no card, no limit, no count. `onFailed` runs when it is
    // refused, closed early or fails.
    void ShowRewardedAd(Action onComplete, Action onFailed = {});

    void CheckAndResetAdCountIfNeeded();
    void ForceResetAdCount();
    float GetTimeUntilReset();

    engine::Routine WaitForSDKInitialization();
    bool IsSDKInitialized() const { return _isSDKInitialized; }
    bool IsShowingAd() const { return _isShowingAd; }
    bool IsAdLoading() const { return _isAdLoading; }

    sdk::ads::RewardedAdSdk& Sdk();
    // The local stand-in the game runs on.
    sdk::ads::LocalAdSdk* LocalSdk() { return sdk_.get(); }

    // ---- steps, public for the routines and the service's events ----
    engine::Routine InitializeAdSDKEarly();
    void InitializeRealAdSDK();
    engine::Routine InitializeSDKDelayed();
    void RegisterCallbacks();
    void LoadAdIfNeeded();
    void StartAdMaintainer();
    // `onRefused` runs when the video does not end in a reward.
    void ShowRealRewardedAd(Action onReward, Action onRefused = {});
    void ExecuteOnMainThread(Action action);
    void ShowRewardGetTips(const std::string& amount, const std::string& type);
    void ShowAdLimitTips(int limit);
    // Nothing starts these two.
    engine::Routine LoadNextAdAfterShow();
    engine::Routine RetryLoadAdAfterDelay(float delay);

    // The service's events, on the main loop.
    void onReward(const sdk::ads::AdEvent& e);
    void onAdLoad(const sdk::ads::AdEvent& e);
    void onAdLoadFail(const sdk::ads::AdEvent& e);
    void onAdVideoStartEvent(const sdk::ads::AdEvent& e);
    void onAdVideoEndEvent(const sdk::ads::AdEvent& e);
    void onAdVideoPlayFail(const sdk::ads::AdEvent& e);
    void onAdClick(const sdk::ads::AdEvent& e);
    void onAdVideoClosedEvent(const sdk::ads::AdEvent& e);

    // Out of line, so that callers need not see the stand-in's definition.
    AdManager();
    ~AdManager() override;

protected:
    void SingletonAwake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine AdMaintainer();
    engine::Routine ResetCheckLoop();
    engine::Routine RunNextFrame(Action action);
    engine::Routine CheckAdStateAfterResume();
    int64_t ResetPeriodSeconds() const;
    // Whether an event belongs to the video now showing.
    bool IsCurrentShow(const sdk::ads::AdEvent& e, const char* eventName) const;
    // Drops the pending video and tells its caller it failed.
    void AbandonPendingVideo();

    std::string mPlacementId_rewardvideo_all;
    std::string appId_;
    std::string appKey_;
    Action _onRewardCallback;
    Action _onRefusedCallback;
    bool _isShowingAd = false;
    bool _isSDKInitialized = false;
    bool _isInitializing = false;
    bool _isAdLoading = false;
    uint64_t _showingId = 0;
    engine::RoutineHandle _adMaintainerRoutine;
    engine::RoutineHandle _resetCheckRoutine;

    class Listener;
    std::shared_ptr<sdk::MainLoopQueue> events_;
    std::shared_ptr<Listener> listener_;
    std::unique_ptr<sdk::ads::LocalAdSdk> sdk_;
};
