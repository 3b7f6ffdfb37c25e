#pragma once
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine
class FashionDesignData;
class FashionLogic;

// The offer to shorten the running fashion design by a fixed number of
// minutes for a rewarded ad (or an ad card). It spends the ad or the card
// only when there is a design left to speed up, and saves the shortened
// design at once, so the time bought is kept even if the game is left
// before the next autosave. It closes itself by deactivating. While it is
// shown, its remaining time follows the design's countdown.
class DesignAdBoost : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;

    void UpdateUI();
    void OnConfirmClick();
    void OnCloseClick() { HideMe(); }
    void ApplyAdBoostEffect();
    bool IsRequestPending() const { return requestPending_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The running design that is not finished yet, or null.
    FashionDesignData* DesignToSpeedUp(::FashionLogic** logic) const;

    engine::Ref<engine::Button> confirmBtn, closeBtn;
    engine::Ref<engine::TextGraphic> remainTimeText, adSpeedUpText;
    engine::Ref<engine::GameObject> adIconImg, adCardIconImg;
    bool requestPending_ = false;
};
