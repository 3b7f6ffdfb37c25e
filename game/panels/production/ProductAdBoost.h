#pragma once
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine
class ProductLogic;

namespace PanelScripts {

// The production boost offer: how much faster every line runs and for how
// long; confirming plays a rewarded ad (or spends an ad card) and starts
// the boost through E_AdBoost_Start. It closes itself by deactivating.
// While an ad it asked for is under way a second confirmation is ignored,
// so one boost costs one ad or one card.
class ProductAdBoost : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;

    void InitData(engine::GameObject* adButton, engine::TextGraphic* buttonLastTimeText, ::ProductLogic* logic);
    void UpdateUI();
    void OnConfirmClick();
    void OnCloseClick();
    void StartAdBoostEffect();
    bool IsRequestPending() const { return requestPending_; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;

private:
    void InitButtons();

    engine::Ref<engine::TextGraphic> productAdDescribe;
    engine::Ref<engine::TextGraphic> productAdLastTime;
    engine::Ref<engine::GameObject> adCardIconImg;
    engine::Ref<engine::GameObject> adIconImg;
    engine::Ref<engine::Button> confirmBtn, closeBtn;
    engine::Ref<engine::GameObject> productAdBoostBtn;
    engine::Ref<engine::TextGraphic> btnLastTimeText;
    engine::Ref<::ProductLogic> productLogic;
    bool buttonsReady_ = false;
    bool requestPending_ = false;
};

}  // namespace PanelScripts

using PanelScripts::ProductAdBoost;
