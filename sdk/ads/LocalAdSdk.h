#pragma once
// Rewarded videos on a desktop, where there is no ad network: loading takes
// a moment on the service's worker thread, and showing plays a short
// "video" over the game (a countdown) that ends, rewards and closes; the
// player may close it early and gets nothing. Every event comes from the
// worker thread, as a real service's do. Tests script the outcomes.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/RewardedAdSdk.h"
#include "sdk/common/MainLoopQueue.h"
#include "sdk/common/Overlay.h"
#include "sdk/common/WorkerThread.h"

namespace sdk::ads {

struct LocalAdOptions {
    // Length of the "video" in real seconds (0: it ends on the next frame).
    float videoSeconds = 5;
};

class LocalAdSdk : public RewardedAdSdk {
public:
    static constexpr const char* kVideoTemplate = "SDK/AdVideo";

    explicit LocalAdSdk(LocalAdOptions options);
    ~LocalAdSdk() override;

    void SetDebugLog(bool enabled) override { debugLog_ = enabled; }
    void Init(const std::string& appId, const std::string& appKey) override;
    void SetListener(std::shared_ptr<RewardedVideoListener> listener) override;
    bool IsReady(const std::string& placementId) override;
    void AddAutoLoad(const std::string& placementId) override;
    uint64_t Show(const std::string& placementId) override;

    // ---- scripting ----
    enum class ShowOutcome {
        Watch,         // started, ended, rewarded, closed (or closed early by the player)
        PlayFail,      // the video cannot play: only the failure event
        ShowThrows,    // the show request itself fails
        DoubleReward,  // a faulty network: the reward event comes twice
    };
    // The outcome of the next show only.
    void SetNextShowOutcome(ShowOutcome outcome) { nextOutcome_ = outcome; }
    void SetVideoSeconds(float seconds) { options_.videoSeconds = seconds; }
    // The next `count` loads fail.
    void FailNextLoads(int count) { failLoads_ = count; }
    // While held, events wait instead of being raised; releasing raises
    // them in order.
    void HoldEvents(bool hold);
    // What the overlay's buttons do.
    void CloseVideoEarly();
    void ClickAd();

    // ---- what it was asked ----
    bool IsInitialized() const { return initialized_; }
    bool IsDebugLogOn() const { return debugLog_; }
    bool IsVideoShowing() const { return video_.IsOpen(); }
    const Overlay& Video() const { return video_; }
    int ShowRequests() const { return showRequests_; }
    int LoadsStarted() const { return loadsStarted_; }
    // Blocks until every event raised so far has been delivered.
    void WaitIdle() { worker_.WaitIdle(); }

private:
    struct Placement {
        bool ready = false;
        bool loading = false;
        bool autoLoad = false;
    };
    enum class Event { Reward, Load, LoadFail, Start, End, PlayFail, Click, Closed };
    void Raise(Event kind, AdEvent e);
    void Deliver(Event kind, AdEvent e);
    void StartLoad(const std::string& placementId);
    void ReloadIfAuto(const std::string& placementId);
    void Tick(float dt);
    void EndVideo(bool watchedToEnd);
    void UpdateCountdown();

    LocalAdOptions options_;
    std::atomic<bool> debugLog_{false};
    std::atomic<bool> initialized_{false};
    std::atomic<int> failLoads_{0};
    std::atomic<int> loadsStarted_{0};
    int showRequests_ = 0;
    ShowOutcome nextOutcome_ = ShowOutcome::Watch;

    std::mutex mutex_;  // placements
    std::map<std::string, Placement> placements_;

    std::mutex holdMutex_;
    bool holdEvents_ = false;
    std::vector<std::pair<Event, AdEvent>> heldEvents_;

    std::mutex listenerMutex_;  // held while an event is delivered
    std::shared_ptr<RewardedVideoListener> listener_;

    // The show on screen (main loop only).
    uint64_t nextShowId_ = 1;
    uint64_t showingId_ = 0;
    std::string showingPlacement_;
    bool doubleReward_ = false;
    float remaining_ = 0;
    Overlay video_;

    // Drained as each frame starts, before input and updates.
    MainLoopQueue mainLoop_{engine::FramePhase::Platform};
    WorkerThread worker_;
};

}  // namespace sdk::ads
