/*
 * Simulates rewarded videos across two threads: loads finish on worker_, while Show, Tick and the
 * overlay's buttons drive the current show on the main loop. Both sides report through Raise,
 * which holds an event back or passes it to Deliver, and Deliver queues the listener call on the
 * worker. Init must come before AddAutoLoad and Show. A show uses up its placement's load, and
 * ReloadIfAuto requests the next one once the show is over. Placements, held events and the
 * listener each have a mutex of their own.
 */
#include "sdk/ads/LocalAdSdk.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/common/SdkError.h"

namespace sdk::ads {

LocalAdSdk::LocalAdSdk(LocalAdOptions options) : options_(options) {
    // The ticker gets unscaled time, so the countdown keeps its pace when game time is slowed or
    // paused.
    mainLoop_.SetTicker([this](float dt) { Tick(dt); });
}

// Member order matters as well: worker_ is declared last and so destroyed first, while the
// mutexes, placements and listener that its jobs use still exist.
LocalAdSdk::~LocalAdSdk() {
    // Nothing more reaches a listener once the service is gone.
    SetListener(nullptr);
}

void LocalAdSdk::Init(const std::string& appId, const std::string& appKey) {
    if (appId.empty() || appKey.empty()) throw SdkError("应用标识或密钥为空");
    initialized_ = true;
}

void LocalAdSdk::SetListener(std::shared_ptr<RewardedVideoListener> listener) {
    // Deliver holds this mutex during a callback, so the call waits for a running callback to
    // return. For the same reason a listener must not call SetListener from inside a callback: it
    // would deadlock.
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

void LocalAdSdk::Raise(Event kind, AdEvent e) {
    {
        std::lock_guard lock(holdMutex_);
        if (holdEvents_) {
            // A held event is not on the worker's queue yet, so WaitIdle does not wait for it.
            heldEvents_.emplace_back(kind, std::move(e));
            return;
        }
    }
    Deliver(kind, std::move(e));
}

void LocalAdSdk::HoldEvents(bool hold) {
    std::vector<std::pair<Event, AdEvent>> released;
    {
        std::lock_guard lock(holdMutex_);
        holdEvents_ = hold;
        // The swap empties the list under the lock, so a second release cannot deliver the same
        // events again.
        if (!hold) released.swap(heldEvents_);
    }
    for (auto& [kind, e] : released) Deliver(kind, std::move(e));
}

void LocalAdSdk::Deliver(Event kind, AdEvent e) {
    worker_.Post([this, kind, e = std::move(e)] {
        std::lock_guard lock(listenerMutex_);
        // The listener is read at delivery, not when the event was raised: an event still queued
        // when the listener is replaced goes to the new one, or is dropped if there is none.
        RewardedVideoListener* l = listener_.get();
        if (!l) return;
        switch (kind) {
            case Event::Reward: l->onReward(e); break;
            case Event::Load: l->onAdLoad(e); break;
            case Event::LoadFail: l->onAdLoadFail(e); break;
            case Event::Start: l->onAdVideoStart(e); break;
            case Event::End: l->onAdVideoEnd(e); break;
            case Event::PlayFail: l->onAdVideoPlayFail(e); break;
            case Event::Click: l->onAdClick(e); break;
            case Event::Closed: l->onAdVideoClosed(e); break;
        }
    });
}

bool LocalAdSdk::IsReady(const std::string& placementId) {
    std::lock_guard lock(mutex_);
    // A lookup with find, so that asking about an unknown placement does not create an entry for
    // it.
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second.ready;
}

void LocalAdSdk::AddAutoLoad(const std::string& placementId) {
    if (!initialized_) throw SdkError("广告服务尚未初始化");
    {
        std::lock_guard lock(mutex_);
        Placement& p = placements_[placementId];
        p.autoLoad = true;
        // A repeated call starts no second load. Setting loading under the same lock keeps two
        // callers from both starting one.
        if (p.ready || p.loading) return;
        p.loading = true;
    }
    StartLoad(placementId);
}

void LocalAdSdk::StartLoad(const std::string& placementId) {
    ++loadsStarted_;
    worker_.Post([this, placementId] {
        bool fail = false;
        int left = failLoads_.load();
        // Takes one from the failures still to come, without losing a count that FailNextLoads
        // sets meanwhile. With 2 set, the first load finds 2 and leaves 1, the second finds 1 and
        // leaves 0, and both fail; the third finds 0 and succeeds.
        while (left > 0 && !failLoads_.compare_exchange_weak(left, left - 1)) {
        }
        fail = left > 0;
        {
            // The new state is stored, and the lock released, before the event is raised, so a
            // listener that calls IsReady from its callback sees the result and does not block. A
            // failed load is not retried here; another AddAutoLoad call starts a new one.
            std::lock_guard lock(mutex_);
            Placement& p = placements_[placementId];
            p.loading = false;
            p.ready = !fail;
        }
        AdEvent e;
        e.placementId = placementId;
        if (fail) e.message = "没有可用的广告（本地模拟）";
        Raise(fail ? Event::LoadFail : Event::Load, std::move(e));
    });
}

void LocalAdSdk::ReloadIfAuto(const std::string& placementId) {
    {
        std::lock_guard lock(mutex_);
        Placement& p = placements_[placementId];
        // A load may already be under way or done, for example when AddAutoLoad was called during
        // the video.
        if (!p.autoLoad || p.ready || p.loading) return;
        p.loading = true;
    }
    StartLoad(placementId);
}

uint64_t LocalAdSdk::Show(const std::string& placementId) {
    ++showRequests_;
    const ShowOutcome outcome = nextOutcome_;
    // The scripted outcome is used up before the checks below, so a show that throws consumes it
    // too.
    nextOutcome_ = ShowOutcome::Watch;
    if (!initialized_) throw SdkError("广告服务尚未初始化");
    if (outcome == ShowOutcome::ShowThrows) throw SdkError("播放请求失败（本地模拟）");
    if (showingId_ != 0) throw SdkError("已有广告正在播放");
    {
        std::lock_guard lock(mutex_);
        Placement& p = placements_[placementId];
        if (!p.ready) throw SdkError("广告未就绪");
        // The load is spent from here on, even if the video then fails to play.
        p.ready = false;
    }
    const uint64_t id = nextShowId_++;
    AdEvent e;
    e.placementId = placementId;
    e.showId = id;
    // showingId_ stays 0 on this path, so no countdown runs and no closed event follows.
    if (outcome == ShowOutcome::PlayFail) {
        e.message = "视频无法播放（本地模拟）";
        Raise(Event::PlayFail, e);
        ReloadIfAuto(placementId);
        return id;
    }
    if (!video_.Open(kVideoTemplate, "AdVideoCanvas")) throw SdkError("广告画面无法显示");
    showingId_ = id;
    showingPlacement_ = placementId;
    doubleReward_ = outcome == ShowOutcome::DoubleReward;
    remaining_ = std::max(0.0f, options_.videoSeconds);
    if (engine::GameObject* close = video_.Find("CloseBtn"))
        if (auto* b = close->GetComponent<engine::Button>()) b->onClick.AddListener([this] { CloseVideoEarly(); });
    if (engine::GameObject* more = video_.Find("LearnMoreBtn"))
        if (auto* b = more->GetComponent<engine::Button>()) b->onClick.AddListener([this] { ClickAd(); });
    UpdateCountdown();
    Raise(Event::Start, e);
    return id;
}

void LocalAdSdk::UpdateCountdown() {
    // Rounded up: 4.2 seconds left read as 5 and 0.1 as 1, so a running countdown does not show 0
    // early.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (engine::GameObject* go = video_.Find("Countdown/Label"))
        if (auto* t = go->GetComponent<engine::Text>()) t->SetText(fmt::format("{} 秒后获得奖励", seconds));
    if (engine::GameObject* go = video_.Find("Screen/Seconds"))
        if (auto* t = go->GetComponent<engine::Text>()) t->SetText(fmt::format("{}", seconds));
}

void LocalAdSdk::Tick(float dt) {
    if (showingId_ == 0) return;
    if (!video_.IsOpen()) {
        // The overlay went with the scene or the world: the player saw no end.
        EndVideo(false);
        return;
    }
    remaining_ -= dt;
    if (remaining_ <= 0) {
        EndVideo(true);
        return;
    }
    UpdateCountdown();
}

void LocalAdSdk::CloseVideoEarly() {
    if (showingId_ == 0) return;
    EndVideo(false);
}

void LocalAdSdk::ClickAd() {
    if (showingId_ == 0) return;
    AdEvent e;
    e.placementId = showingPlacement_;
    e.showId = showingId_;
    Raise(Event::Click, e);
}

void LocalAdSdk::EndVideo(bool watchedToEnd) {
    AdEvent e;
    e.placementId = showingPlacement_;
    e.showId = showingId_;
    // Copied because showingPlacement_ is cleared below, while the reload at the end still needs
    // the name.
    const std::string placementId = showingPlacement_;
    // Cleared first, so a late button press or tick finds no show and cannot end it twice.
    showingId_ = 0;
    showingPlacement_.clear();
    video_.Close();
    if (watchedToEnd) {
        Raise(Event::End, e);
        Raise(Event::Reward, e);
        // Both rewards carry the same showId, by which a listener can recognise the repeat.
        if (doubleReward_) Raise(Event::Reward, e);
    }
    Raise(Event::Closed, e);
    // Comes after the closed event, so the next load's event follows those of this show. A video
    // closed early raises only the closed event before it.
    ReloadIfAuto(placementId);
}

}  // namespace sdk::ads
