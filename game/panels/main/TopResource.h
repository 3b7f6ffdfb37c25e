#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class RectTransform;
class TextGraphic;
}  // namespace engine

// The strip at the top of the main screen: the game calendar (years, days),
// gold, diamonds and staff against the staff limit, with two "add" buttons
// that open the ad shop. Gold, diamonds and staff change on
// E_BaseResource_Updated; the calendar every updateInterval seconds. Panels
// that need the whole screen move it away (E_HideTopResource) and back
// (E_ShowTopResource).
class TopResource : public BasePanel {
public:
    float updateInterval = 0.5f;

    void ShowMe() override {}
    void HideMe() override {}
    void RefreshAll();
    void RefreshCalendar();

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ClickBtn(const std::string& btnName) override;

private:
    void HideBar();
    void ShowBar();

    engine::Ref<engine::TextGraphic> timeText1, timeText2, moneyText, diamondText, peopleText;
    engine::Ref<engine::Button> moneyAddBtn, diamondAddBtn;
    float timeSinceLastUpdate = 0;
    engine::Vec3 originalPosition{};
    engine::Ref<engine::RectTransform> rectTransform;
    bool listening_ = false;
};
