/*
 * Lets the player set the welfare level with a slider and confirm it. ShowMe reads the present
 * state from PeopleData and chooses the layout, and SetWelfareValue then prepares the slider.
 * Every slider movement goes through OnSliderStep, which snaps the value, keeps it in
 * newWelfareValue and redraws the labels. Nothing reaches HrPolicyLogic until OnConfirm, so
 * closing the panel drops the choice.
 */
#include "game/panels/staff/WelfareConfirmPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/HrPolicyLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/staff/PeopleMgrPage.h"
#include "game/panels/staff/StaffUi.h"

using textformat::Fmt;

namespace {

using staffui::People;
using staffui::SetLabel;
using staffui::SetShown;

}  // namespace

bool WelfareConfirmPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "cancelBtn") return SetRef(cancelBtn, v);
    if (name == "closeBtn") return SetRef(closeBtn, v);
    if (name == "welfareValueText") return SetRef(welfareValueText, v);
    if (name == "firstConfirmObj") return SetRef(firstConfirmObj, v);
    if (name == "changeAndConfirmObj") return SetRef(changeAndConfirmObj, v);
    if (name == "welfareChangeSlider") return SetRef(welfareChangeSlider, v);
    if (name == "currentWelfareValueTmp") return SetRef(currentWelfareValueTmp, v);
    if (name == "currentCohesionValueTmp") return SetRef(currentCohesionValueTmp, v);
    if (name == "predictWelfareValueTmp") return SetRef(predictWelfareValueTmp, v);
    if (name == "predictCohesionValueTmp") return SetRef(predictCohesionValueTmp, v);
    if (name == "welfareChangeDescribeText") return SetRef(welfareChangeDescribeText, v);
    return BasePanel::SetField(name, v);
}

void WelfareConfirmPanel::Awake() {
    BasePanel::Awake();
    // May find nothing if the logic does not exist yet; OnConfirm then searches again.
    hrPolicyLogic = engine::Ref<::HrPolicyLogic>(engine::FindObjectOfType<::HrPolicyLogic>());
    // Own listeners only (no name dispatch here): one tap, one action; the
    // framework's routing plays the click.
    if (engine::Button* b = confirmBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &WelfareConfirmPanel::OnConfirm));
    for (engine::Button* b : {cancelBtn.Get(), closeBtn.Get()})
        if (b) b->onClick.AddListener(engine::Callback<>::Make(this, &WelfareConfirmPanel::OnClose));
    if (engine::Slider* s = welfareChangeSlider.Get())
        s->onValueChanged.AddListener(engine::Callback<float>::Make(this, &WelfareConfirmPanel::OnSliderStep));
}

// Takes a fresh copy of the current level and resets the pending one. SetWelfareValue has to come
// after this call: in the other order, a first plan's expected level would be put back to 0 here.
void WelfareConfirmPanel::ShowMe() {
    gameObject()->SetActive(true);
    PeopleData* p = People();
    if (!p) return;
    const float w = p->CurrentWelfareValue;
    const bool plan = p->IsWelfarePlanActive;
    // Welfare counts as set if the level is above 0 or a plan is active. A level of 0 under an
    // active plan is therefore a change, not a first activation.
    const bool set = w > 0 || plan;
    SetShown(firstConfirmObj, !set);
    // The change layout needs a level above 0 and no active plan. While a plan is active, neither
    // of the two layouts is shown.
    SetShown(changeAndConfirmObj, w > 0 && !plan);
    welfareValue = w;
    newWelfareValue = set ? w : 0.0f;
    isFirstActivation = !set;
    Refresh();
}

void WelfareConfirmPanel::HideMe() { gameObject()->SetActive(false); }

// Prepares the slider. expectedWelfare is used only for a first activation; otherwise the slider
// starts at the current level and the argument is ignored.
void WelfareConfirmPanel::SetWelfareValue(float expectedWelfare) {
    PeopleData* p = People();
    if (!p) return;
    const float w = p->CurrentWelfareValue;
    isFirstActivation = !p->IsWelfarePlanActive && w <= 0;
    SetLabel(welfareChangeDescribeText, isFirstActivation ? "福利设置：" : "修改福利：");
    if (engine::Slider* s = welfareChangeSlider.Get()) {
        s->SetMinValue(0);
        s->SetMaxValue(p->WelfareMax);
        // Set silently, after the range, so that the listener does not run as well as the direct
        // call below. That call uses the value read back from the slider, so the labels follow
        // what the slider really holds.
        s->SetValueWithoutNotify(isFirstActivation ? expectedWelfare : w);
        OnSliderStep(s->value());
    }
}

void WelfareConfirmPanel::OnSliderStep(float value) {
    const float snapped = PeopleMgrPage::SnapWelfare(value);
    // The handle is moved onto the step without notifying; a normal set would call this method
    // again from within itself. When the value already lies on a step, the slider is left alone.
    if (snapped != value)
        if (engine::Slider* s = welfareChangeSlider.Get()) s->SetValueWithoutNotify(snapped);
    newWelfareValue = snapped;
    Refresh();
}

// Redraws the labels of the layout in use. welfareValue is the level as it was when the panel was
// shown and newWelfareValue is the pending one, so moving the slider changes only the predicted
// side.
void WelfareConfirmPanel::Refresh() {
    PeopleData* p = People();
    if (!p) return;
    if (isFirstActivation) {
        SetLabel(welfareValueText, Fmt("预计福利支出比例：{0:F0}%", newWelfareValue * 100));
        return;
    }
    // Levels are fractions, shown as whole percentages, and cohesion speed is the level times
    // CohesionWelfareBuff. With a buff of 2, going from 0.10 to 0.15 shows 10% and 0.20 against
    // 15% and 0.30.
    SetLabel(currentWelfareValueTmp, Fmt("当前福利支出：{0:F0}%", welfareValue * 100));
    SetLabel(currentCohesionValueTmp, Fmt("当前凝聚力速度：{0:F2}", welfareValue * p->CohesionWelfareBuff));
    SetLabel(predictWelfareValueTmp, Fmt("预计福利支出：{0:F0}%", newWelfareValue * 100));
    SetLabel(predictCohesionValueTmp, Fmt("预计凝聚力速度：{0:F2}", newWelfareValue * p->CohesionWelfareBuff));
}

void WelfareConfirmPanel::OnConfirm() {
    ::HrPolicyLogic* logic = hrPolicyLogic.Get();
    if (!logic) logic = engine::FindObjectOfType<::HrPolicyLogic>();
    if (logic) {
        hrPolicyLogic = engine::Ref<::HrPolicyLogic>(logic);
        // The level is handed over before the plan is started, so the plan begins with the chosen
        // level in place. A level of 0 is passed on like any other.
        logic->SetWelfareValue(newWelfareValue);
        logic->StartWelfarePlan();
        engine::Log::Info(Fmt("福利计划已确认，设置福利值为:{0}，凝聚力速度将开始增长", newWelfareValue));
    } else {
        // Nothing could start the plan: say so instead of closing silently.
        engine::Log::Error("[WelfareConfirmPanel] 找不到人事逻辑，福利计划未开启");
        TipsPanel::ShowTips("提示", "福利计划暂时无法开启，请稍后再试");
    }
    // The panel closes in both cases; after a failure the tip tells the player why nothing
    // changed.
    UIMgr::Instance()->HidePanel<WelfareConfirmPanel>();
}

void WelfareConfirmPanel::OnClose() { UIMgr::Instance()->HidePanel<WelfareConfirmPanel>(); }
