#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class TextGraphic;
}  // namespace engine
class HrPolicyLogic;

// The welfare confirmation: the player picks the welfare level (a share of
// the wages paid on top, in steps of 5%) and confirms, which sets it and
// starts a welfare plan of WelfareIntervalTime game days. A first plan shows
// the predicted share; a change shows the current and the predicted share
// and cohesion speed side by side.
class WelfareConfirmPanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;
    void SetWelfareValue(float expectedWelfare);

    float NewWelfareValue() const { return newWelfareValue; }
    bool IsFirstActivation() const { return isFirstActivation; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;

private:
    void OnConfirm();
    void OnClose();
    void OnSliderStep(float value);
    void Refresh();

    engine::Ref<engine::Button> confirmBtn, cancelBtn, closeBtn;
    engine::Ref<engine::TextGraphic> welfareValueText;
    engine::Ref<engine::GameObject> firstConfirmObj, changeAndConfirmObj;
    engine::Ref<engine::Slider> welfareChangeSlider;
    engine::Ref<engine::TextGraphic> currentWelfareValueTmp, currentCohesionValueTmp, predictWelfareValueTmp,
        predictCohesionValueTmp, welfareChangeDescribeText;
    float welfareValue = 0;
    float newWelfareValue = 0;
    engine::Ref<::HrPolicyLogic> hrPolicyLogic;
    bool isFirstActivation = true;
};
