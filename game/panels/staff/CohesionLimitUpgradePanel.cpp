/*
 * Sells the next cohesion limit for diamonds and shows the present limit, the next one and the
 * price. No level is stored: GetCurrentLevel works it out from the saved limit, and the next
 * limit, the price and the look of the dialog all follow from that. A confirmed purchase therefore
 * has to read its price before it changes the limit. After it, the store is saved, other views are
 * told by events, and the dialog redraws itself.
 */
#include "game/panels/staff/CohesionLimitUpgradePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/staff/StaffUi.h"

using textformat::Fmt;

namespace {

using staffui::Store;
using staffui::People;
using staffui::SetShown;
using staffui::SetLabel;

}  // namespace

bool CohesionLimitUpgradePanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "currentCohesionLimitNum") return SetRef(currentCohesionLimitNum, v);
    if (name == "predictCohesionLimitNum") return SetRef(predictCohesionLimitNum, v);
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "upgradeTmp") return SetRef(upgradeTmp, v);
    if (name == "diamondNum") return SetRef(diamondNum, v);
    if (name == "diamondImage") return SetRef(diamondImage, v);
    if (name == "mostLimitTmp") return SetRef(mostLimitTmp, v);
    return BasePanel::SetField(name, v);
}

int CohesionLimitUpgradePanel::GetCurrentLevel() {
    const PeopleData* p = People();
    if (!p) return 0;
    // Thresholds are tested from the top down, so they are expected to rise. With 200, 300 and 400
    // as CohesionLimt2 to CohesionLimt4, a limit of 300 fails the first test, passes the second
    // and gives level 2. A limit between two thresholds counts as the lower level.
    if (p->CohesionNumLimit >= p->CohesionLimt4) return 3;
    if (p->CohesionNumLimit >= p->CohesionLimt3) return 2;
    if (p->CohesionNumLimit >= p->CohesionLimt2) return 1;
    return 0;
}

int32_t CohesionLimitUpgradePanel::GetNextLevelLimit() {
    const PeopleData* p = People();
    if (!p) return 0;
    // Level n leads to threshold n + 2, so in the example above level 2 offers 400. At the top the
    // present limit is returned, which makes a further step change nothing.
    switch (GetCurrentLevel()) {
        case 0: return p->CohesionLimt2;
        case 1: return p->CohesionLimt3;
        case 2: return p->CohesionLimt4;
        default: return p->CohesionNumLimit;
    }
}

int32_t CohesionLimitUpgradePanel::GetRequiredDiamond() {
    const PeopleData* p = People();
    if (!p) return 0;
    // Uses the same steps as GetNextLevelLimit; the two switches must stay aligned, or the player
    // pays one level's price for another's limit.
    switch (GetCurrentLevel()) {
        case 0: return p->CohesionLimtDiamond2;
        case 1: return p->CohesionLimtDiamond3;
        case 2: return p->CohesionLimtDiamond4;
        default: return 0;
    }
}

void CohesionLimitUpgradePanel::UpdateUI() {
    const PeopleData* p = People();
    const BaseResource* money = Store() ? Store()->BaseResource() : nullptr;
    if (!p || !money) return;
    SetLabel(currentCohesionLimitNum, Fmt("{0}", p->CohesionNumLimit));
    // At level 3 the price parts give way to the top-level notice and the button goes off. The
    // early return further down matters, because GetRequiredDiamond gives 0 there, which would
    // count as affordable.
    const bool top = GetCurrentLevel() >= 3;
    SetShown(upgradeTmp, !top);
    SetShown(diamondNum, !top);
    if (engine::GameObject* g = diamondImage.Get()) g->SetActive(!top);
    if (engine::GameObject* g = mostLimitTmp.Get()) g->SetActive(top);
    if (top) {
        SetLabel(predictCohesionLimitNum, "最高级");
        ButtonUtils::UpdateButtonState(confirmBtn.Get(), false);
        return;
    }
    const int32_t price = GetRequiredDiamond();
    SetLabel(predictCohesionLimitNum, Fmt("{0}", GetNextLevelLimit()));
    SetLabel(diamondNum, Fmt("{0}", price));
    ButtonUtils::UpdateButtonState(confirmBtn.Get(), price <= money->diamondNum);
}

void CohesionLimitUpgradePanel::ClickBtn(const std::string& btnName) {
    if (btnName == "ConfirmBtn") {
        OnConfirmUpgrade();
    } else if (btnName == "CancelBtn" || btnName == "CloseBtn") {
        UIMgr::Instance()->HidePanel<CohesionLimitUpgradePanel>();
    }
}

void CohesionLimitUpgradePanel::OnConfirmUpgrade() {
    SaveLoadDatas* store = Store();
    PeopleData* p = People();
    BaseResource* money = store ? store->BaseResource() : nullptr;
    // Checked again here, whatever state the button was drawn in.
    if (!p || !money || GetCurrentLevel() >= 3) return;
    // Must be read before the limit rises: afterwards GetRequiredDiamond would answer for the
    // following level.
    const int32_t price = GetRequiredDiamond();
    if (money->diamondNum < price) return;
    money->diamondNum -= price;
    store->SaveBaseResource();
    p->CohesionNumLimit = GetNextLevelLimit();
    store->SavePeopleData();
    auto* ec = EventCenter::Instance();
    ec->EventTrigger(E_EventType::E_BaseResource_Updated);
    // The order is welfare, cohesion speed, cohesion, limit, as PeopleMgrPage::UpdateWelfareUI
    // reads it.
    ec->EventTrigger(E_EventType::E_Welfare_Updated,
                     std::array<float, 4>{p->CurrentWelfareValue, p->CohesionSpeed(), p->CohesionNum,
                                          static_cast<float>(p->CohesionNumLimit)});
    // This class listens to no events, so it has to redraw itself to offer the next level.
    UpdateUI();
}
