#pragma once
// A rewarded-video ad-mediation service as the game uses it: initialise,
// keep a placement loaded, ask whether it is ready, show it, and hear its
// events. Events come on a thread of the service, in the order they happen.
#include <cstdint>
#include <memory>
#include <string>

namespace sdk::ads {

struct AdEvent {
    std::string placementId;
    // The show the event belongs to (0 for loading events).
    uint64_t showId = 0;
    // An error text where the event has one.
    std::string message;
};

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onReward(const AdEvent& e) = 0;
    virtual void onAdLoad(const AdEvent& e) = 0;
    virtual void onAdLoadFail(const AdEvent& e) = 0;
    virtual void onAdVideoStart(const AdEvent& e) = 0;
    virtual void onAdVideoEnd(const AdEvent& e) = 0;
    virtual void onAdVideoPlayFail(const AdEvent& e) = 0;
    virtual void onAdClick(const AdEvent& e) = 0;
    virtual void onAdVideoClosed(const AdEvent& e) = 0;
};

class RewardedAdSdk {
public:
    virtual ~RewardedAdSdk() = default;

    // Calls that cannot be made throw sdk::SdkError.
    virtual void SetDebugLog(bool enabled) = 0;
    virtual void Init(const std::string& appId, const std::string& appKey) = 0;
    // Replaces the listener; once it returns, the old one is never called again.
    virtual void SetListener(std::shared_ptr<RewardedVideoListener> listener) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    // Keeps the placement loaded from now on (again after each show).
    virtual void AddAutoLoad(const std::string& placementId) = 0;
    // Starts showing a ready placement; the show's id, which its events carry.
    virtual uint64_t Show(const std::string& placementId) = 0;
};

}  // namespace sdk::ads
