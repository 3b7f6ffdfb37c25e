#pragma once
// The ad shop: rewards that cost one rewarded ad each (gold, diamonds,
// research points, and ad cards, which later stand in for an ad), and the
// automatic material purchase, bought with ad cards and switched on and off
// here. The shop panel carries this component.
//
// Watching an ad for ad cards counts towards the daily limit and starts a
// 10-second real-time cool-down. A resource reward spends an ad card when
// the player holds one, and otherwise goes through the ad manager's video
// with its limit check and reward notice.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

class ShopLogic : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static constexpr int32_t WATCH_AD_COOLDOWN_MS = 10000;

    // Key of the cool-down's real-time timer; −1 while none runs.
    int32_t watchAdCooldownTimerId = -1;

    // ---- ad cards ----
    void OnWatchAd();
    bool IsWatchAdOnCooldown();
    float GetWatchAdCooldownRemainingTime();
    // A video that counts towards the daily limit; at the limit only the notice.
    void ForceWatchAdForReward(Action onComplete);

    // ---- resource rewards ----
    void OnGetDiamond();
    void OnGetGold();
    void OnGetResearchPoint();
    float GetFinalAdDiamondNum();
    double GetFinalAdGoldNum();
    float GetFinalAdResearchPoint();
    float GetAdDiamondNum();
    double GetAdGoldNum();
    float GetAdResearchPoint();
    // Spends one ad card, then runs onComplete; nothing without a card.
    void UseAdCard(Action onComplete);
    void WatchAdForReward(Action onComplete, const std::string& rewardAmount, const std::string& rewardType);
    void WatchAdForReward(Action onComplete) { WatchAdForReward(std::move(onComplete), "", ""); }

    // ---- the automatic material purchase ----
    // Charges the ad cards only when the player does not own it yet; an owned
    // purchase is only switched on.
    void OnAutoMaterialBuy();
    void EnableAutoMaterial();
    void ToggleAutoMaterial();

protected:
    void OnDestroy() override;

private:
    enum class Reward { Diamond, Gold, ResearchPoint };
    void GetReward(Reward kind);
    // After an ad watched for cards: one or two cards, then the cool-down.
    void OnWatchAdRewarded();
    void OnWatchAdCooldownEnd();
};
