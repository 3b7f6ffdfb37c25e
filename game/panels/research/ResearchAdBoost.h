#pragma once
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine
class ResearchLogic;

namespace PanelScripts {

// The research boost offer: how much faster research points grow and for
// how long; confirming spends an ad card or plays a rewarded video, then
// starts the boost on the game manager's research logic. It closes itself by
// deactivating. A boost already running is not sold again, and a second
// confirmation while the video plays does nothing: one boost, one ad.
class ResearchAdBoost : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;
    void InitUI();
    void OnConfirmClick();
    void OnCloseClick();
    void ApplyAdBoostEffect();
    bool IsRequestPending() const { return requestPending_; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Start() override;

private:
    ::ResearchLogic* Logic() const;
    bool BoostRunning() const;

    engine::Ref<engine::TextGraphic> researchAdDescribe, researchAdLastTime;
    engine::Ref<engine::Button> confirmBtn, closeBtn;
    engine::Ref<engine::GameObject> adIconImg, adCardIconImg;
    bool listenersReady_ = false;
    bool requestPending_ = false;
};

}  // namespace PanelScripts

using PanelScripts::ResearchAdBoost;
