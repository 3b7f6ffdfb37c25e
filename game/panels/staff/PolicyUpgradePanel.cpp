/*
 * Shows a policy's present and next level with the cohesion price, and passes a confirmed upgrade
 * to HrPolicyLogic. Initialize sets the policy and the level on offer, then UpdateUI derives the
 * price and the button state from them. UpgradePolicy spends that stored price and refreshes the
 * display, so UpdateUI has to run before a confirmation.
 */
#include "game/panels/staff/PolicyUpgradePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/HrPolicyLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/staff/StaffUi.h"

using textformat::Fmt;

namespace {

using staffui::People;
using staffui::SetLabel;

}  // namespace

bool PolicyUpgradePanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "currentPolicyDescribe") return SetRef(currentPolicyDescribe, v);
    if (name == "currentCohesionNum") return SetRef(currentCohesionNum, v);
    if (name == "currentPolicyTmp") return SetRef(currentPolicyTmp, v);
    if (name == "predictPolicyTmp") return SetRef(predictPolicyTmp, v);
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "cohesionNumText") return SetRef(cohesionNumText, v);
    if (name == "cancelBtn") return SetRef(cancelBtn, v);
    if (name == "policyLevel") return SetRef(policyLevel, v);
    return BasePanel::SetField(name, v);
}

// A policy at level 2 offers level 3. A null policy gives 0, and UpdateUI then returns before
// touching the labels.
void PolicyUpgradePanel::Initialize(PolicyData* policy) {
    currentPolicy = policy;
    nextLevel = policy ? policy->currentLevel + 1 : 0;
    UpdateUI();
}

void PolicyUpgradePanel::UpdateUI() {
    const PeopleData* p = People();
    if (!currentPolicy || !p) return;
    SetLabel(currentPolicyDescribe, "制度：" + currentPolicy->policyTitle);
    SetLabel(policyLevel, Fmt("等级{0}", currentPolicy->currentLevel));
    SetLabel(currentCohesionNum, Fmt("{0:F1}/{1}", p->CohesionNum, p->CohesionNumLimit));
    SetLabel(currentPolicyTmp, currentPolicy->GetFormattedDescription());
    // At the top level there is no next level to describe or price, so this branch returns before
    // nextLevel is used.
    if (currentPolicy->IsMaxLevel()) {
        SetLabel(predictPolicyTmp, "已达到最高等级");
        ButtonUtils::UpdateButtonState(confirmBtn.Get(), false);
        SetLabel(cohesionNumText, "0");
        return;
    }
    SetLabel(predictPolicyTmp, currentPolicy->GetFormattedDescriptionForLevel(nextLevel));
    // The price is kept in a field because UpgradePolicy hands this same number to the logic,
    // which ties the amount requested to the one displayed.
    requiredCohesion = currentPolicy->GetUpgradeCostForLevel(nextLevel);
    SetLabel(cohesionNumText, Fmt("{0}", requiredCohesion));
    // The comparison uses the exact cohesion, not the label rounded to one decimal: 49.96 reads as
    // 50.0 but still doesn't meet a price of 50.
    ButtonUtils::UpdateButtonState(confirmBtn.Get(), p->CohesionNum >= static_cast<float>(requiredCohesion));
}

void PolicyUpgradePanel::ClickBtn(const std::string& btnName) {
    if (btnName == "ConfirmBtn") {
        GameAudioMgr::Instance()->PlayUpgradeClick();
        MarkSoundPlayed();
        UpgradePolicy();
    } else if (btnName == "CancelBtn" || btnName == "CloseBtn") {
        UIMgr::Instance()->HidePanel<PolicyUpgradePanel>();
    }
}

void PolicyUpgradePanel::UpgradePolicy() {
    ::HrPolicyLogic* logic = engine::FindObjectOfType<::HrPolicyLogic>();
    if (!logic || !currentPolicy) return;
    if (logic->UpgradePolicy(currentPolicy, requiredCohesion)) {
        // Read again from the policy before UpdateUI runs, since the preview and the price both
        // depend on it: once the policy stands at level 3, the dialog offers level 4. When the
        // logic refuses, nextLevel stays and UpdateUI redraws the same offer.
        nextLevel = currentPolicy->currentLevel + 1;
        if (currentPolicy->IsMaxLevel()) {
            ButtonUtils::UpdateButtonState(confirmBtn.Get(), false);
            SetLabel(predictPolicyTmp, "已达到最高等级");
            SetLabel(policyLevel, Fmt("等级{0}", currentPolicy->currentLevel));
            return;
        }
    }
    UpdateUI();
}
