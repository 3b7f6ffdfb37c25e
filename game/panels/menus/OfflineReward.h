#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine

// The offline-earnings popup: it offers the gold and research points earned
// while the game was closed, or tells the player that the clock was tampered
// with. The game manager works out the offer and hands it over with
// SetOfflineRewardData, once from the device clock and possibly again after
// the network check (new values, or the tampering notice).
//
// The offer of a launch is paid at most once: the claim, the double through
// an ad and any later SetOfflineRewardData cannot pay it again. While the
// game manager still waits for the network check it may hold the two paying
// buttons (SetWaitingForNetworkCheck), so a device-clock offer is never
// claimed before it is confirmed.
//
// Research points are capped by the research limit that research growth
// itself uses (base limit with its policy and rebuild factors), and a claim
// never takes points away from a pool that already holds more.
class OfflineReward : public BasePanel {
public:
    void SetOfflineRewardData(double goldReward, float researchReward, float timeSeconds, bool cheatDetected);
    // Holds (true) or releases (false) the claim and double buttons.
    void SetWaitingForNetworkCheck(bool waiting);

    void ShowMe() override {}
    void HideMe() override {}

    void OnGetRewardClick();
    void OnAdRewardClick();
    void OnCloseClick();

    double OfflineGoldReward() const { return offlineGoldReward; }
    float OfflineResearchReward() const { return offlineResearchReward; }
    float OfflineTimeSeconds() const { return offlineTimeSeconds; }
    bool IsCheatDetected() const { return isCheatDetected; }
    bool IsRewardPaid() const { return rewardPaid_; }

    // The points a claim of `reward` adds to the pool (never negative).
    static float ClaimableResearch(float pool, float cap, float reward);
    // The pool after a claim of `reward`: at most the cap, never below what it held.
    static float PoolAfterClaim(float pool, float cap, float reward);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateUI();
    void UpdateAdButtonDisplay();
    void UpdatePayButtons();
    // Pays `factor` times the offer, saves, raises the events and hides.
    void Pay(int factor);
    void ClaimDoubleReward();
    float ResearchCap() const;
    void Hide();

    double offlineGoldReward = 0;
    float offlineResearchReward = 0;
    float offlineTimeSeconds = 0;
    bool isCheatDetected = false;

    engine::Ref<engine::TextGraphic> goldNumTmp, researchNumTmp, offlineTimeTmp, researchLimitTmp, cheatTmp;
    engine::Ref<engine::Button> getRewardBtn, offlineAdConfirmBtn, closeBtn;
    engine::Ref<engine::GameObject> noCheat, adIcon, adCardIcon;

    bool rewardPaid_ = false;
    bool adPending_ = false;
    bool waitingForNetwork_ = false;
    bool listening_ = false;
};
