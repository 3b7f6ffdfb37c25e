/*
 * Runs the staff popup with its tabs for dismissal and welfare, company areas and policies. Awake
 * creates the HrPolicyLogic component, loads the templates, and builds tiles and cards from the
 * store's records. Afterwards taps are passed to that logic or to a dialog, and the events heard
 * between OnEnable and OnDisable redraw the labels. Tiles, cards and selectedPolicy hold raw
 * pointers into the store's vectors, so those vectors must not reallocate while the page lives.
 * The policy cooldown is read from HrPolicyLogic and not kept here.
 */
#include "game/panels/staff/PeopleMgrPage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/company/HrPolicyLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/FormatNumData.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/GreyedLook.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/production/PageNumbers.h"
#include "game/panels/production/PanelRefLists.h"
#include "game/panels/staff/CohesionLimitUpgradePanel.h"
#include "game/panels/staff/CompanyArea.h"
#include "game/panels/staff/PolicyCard.h"
#include "game/panels/staff/PolicyUpgradePanel.h"
#include "game/panels/staff/WelfareConfirmPanel.h"
#include "game/panels/staff/StaffUi.h"

using textformat::Fmt;

namespace {

using staffui::Store;
using staffui::People;
using staffui::Money;
using staffui::SetShown;
using staffui::SetLabel;

void Notice(const std::string& text) { TipsPanel::ShowTips("提示", text, E_UILayer::UpMostTop); }

// The dismissal price as the player reads it on the button and in the
// refusal. The number display cuts the decimals of amounts from 100 on, so
// a price of 150.5 read "150" while 150 gold was refused: below 1000 the
// price keeps up to two decimals, rounded up at the second, so the figure
// shown is never less than the one checked. Larger prices keep the
// display's short form.
std::string DismissPriceText(double price) {
    // Infinity and NaN have no cents to round, so they leave here together with the large prices.
    // The limit is exact: 999.5 is still rounded below, 1000 is not.
    if (!std::isfinite(price) || std::fabs(price) >= 1000) return pagenumbers::Amount(price);
    // A price of 150.5 is 15050 cents and is passed on as 150.5. A price of 150.123 is 15012.3
    // cents, goes up to 15013 and is passed on as 150.13, so a player who owns the amount shown
    // can pay.
    double cents = price * 100;
    // A price such as 150.1 is 15010.000000000002 cents in binary: not a
    // fraction of a cent to round up.
    const double whole = std::round(cents);
    cents = std::fabs(cents - whole) < 1e-6 ? whole : std::ceil(cents);
    return FormatNumData::Instance()->FormatSmartDecimal(cents / 100, 2);
}

}  // namespace

float PeopleMgrPage::SnapWelfare(float value) {
    // Counts steps of five percent and multiplies back: 0.13 is about 2.6 steps, rounds to 3 and
    // gives 0.15. In the default rounding mode an exact half goes to the even step.
    const float steps = std::nearbyint(value / 0.05f);
    return steps * 0.05f;
}

bool PeopleMgrPage::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    using panelfields::SetRefList;
    // Toggles and pages share one index: 0 for staff, 1 for company areas, 2 for policies.
    // ShowPage relies on this, so both groups must keep the same order.
    if (name == "hrToggle") return SetRef(tabToggles[0], v);
    if (name == "peopleLimitToggle") return SetRef(tabToggles[1], v);
    if (name == "companyPolicyToggle") return SetRef(tabToggles[2], v);
    if (name == "hrPage") return SetRef(pages[0], v);
    if (name == "peopleLimitPage") return SetRef(pages[1], v);
    if (name == "policyMgrPage") return SetRef(pages[2], v);
    if (name == "dismissDescribe") return SetRef(dismissDescribe, v);
    if (name == "dismissTips") return SetRef(dismissTips, v);
    if (name == "dismissBtn") return SetRef(dismissBtn, v);
    if (name == "dismissBtnText") return SetRef(dismissBtnText, v);
    if (name == "welfareSlider") return SetRef(welfareSlider, v);
    if (name == "welfareNumText") return SetRef(welfareNumText, v);
    if (name == "cohesionSpeedText") return SetRef(cohesionSpeedText, v);
    if (name == "cohesionNumText") return SetRef(cohesionNumText, v);
    if (name == "changeWelfareBtn") return SetRef(changeWelfareBtn, v);
    if (name == "welfareBtnTmpText") return SetRef(welfareBtnTmpText, v);
    if (name == "welfarePlaneTips") return SetRef(welfarePlaneTips, v);
    if (name == "cohesionSpeedDescribe") return SetRef(cohesionSpeedDescribe, v);
    if (name == "welfareSliderObj") return SetRef(welfareSliderObj, v);
    if (name == "totalPeopleLimitDescribe") return SetRef(totalPeopleLimitDescribe, v);
    // The field names count from 1 and the array from 0: departmentDescribe1 lands in entry 0.
    for (int k = 1; k <= 4; ++k)
        if (name == "departmentDescribe" + std::to_string(k)) return SetRef(departmentDescribe[k - 1], v);
    if (name == "companyDescribe") return SetRef(companyDescribe, v);
    if (name == "buyBtn") return SetRef(buyBtn, v);
    if (name == "buyBtnText") return SetRef(buyBtnText, v);
    if (name == "companyObjects") return SetRefList(companyObjects, v);
    // The comma stores the name first and then reports whether the value was a string or null. The
    // template itself is loaded in Awake, so the name has to be set before that.
    if (name == "companyAreaPrefab") return companyAreaPrefabName = v.AsString(), v.IsString() || v.IsNull();
    if (name == "companyContentTransforms") return SetRefList(companyContentTransforms, v);
    if (name == "policyCardPrefab") return policyCardPrefabName = v.AsString(), v.IsString() || v.IsNull();
    if (name == "policyContent") return SetRef(policyContent, v);
    if (name == "policyTipsText") return SetRef(policyTipsText, v);
    if (name == "currentPolicyTitle") return SetRef(currentPolicyTitle, v);
    if (name == "currentPolicyDescribe") return SetRef(currentPolicyDescribe, v);
    if (name == "currentPolicyLastTime") return SetRef(currentPolicyLastTime, v);
    if (name == "publishBtn") return SetRef(publishBtn, v);
    if (name == "publishStateTmp") return SetRef(publishStateTmp, v);
    if (name == "returnBtn") return SetRef(returnBtn, v);
    if (name == "currentPolicyImage") return SetRef(currentPolicyImage, v);
    if (name == "policySprites") return staffui::SetNames(policySprites, v);
    if (name == "upgradeBtn") return SetRef(upgradeBtn, v);
    if (name == "upgradeTmp") return SetRef(upgradeTmp, v);
    if (name == "lvTmp") return SetRef(lvTmp, v);
    if (name == "mostLevelTmp") return SetRef(mostLevelTmp, v);
    if (name == "companyTypeButtons") return SetRefList(companyTypeButtons, v);
    if (name == "unlockAreas") return SetRefList(unlockAreas, v);
    if (name == "unlockTmpTexts") return SetRefList(unlockTmpTexts, v);
    if (name == "selectedCompanyImgs") return SetRefList(selectedCompanyImgs, v);
    if (name == "limitBtn") return SetRef(limitBtn, v);
    if (name == "GoldImg") return SetRef(GoldImg, v);
    if (name == "DiamondImg") return SetRef(DiamondImg, v);
    if (name == "BuildCardImg") return SetRef(BuildCardImg, v);
    if (name == "BuildCard") return SetRef(BuildCard, v);
    if (name == "TotalBuildCardNum") return SetRef(TotalBuildCardNum, v);
    return BasePanel::SetField(name, v);
}

// ---- creation --------------------------------------------------------------

void PeopleMgrPage::Awake() {
    BasePanel::Awake();
    // Has to exist before the rest of Awake: the group selection at the end hands it an area, and
    // the area texts and the buy button ask it which one is selected.
    hrPolicyLogic = engine::Ref<::HrPolicyLogic>(gameObject()->AddComponent<::HrPolicyLogic>());
    // The tile and card templates come from the open ui archive at once.
    engine::Ref<PeopleMgrPage> self(this);
    // The callback holds a Ref instead of this, so it does nothing if the page is gone when the
    // template arrives. With an empty name nothing is loaded and no tiles are built.
    if (!companyAreaPrefabName.empty())
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", companyAreaPrefabName,
            [self](std::shared_ptr<engine::TemplateAsset> t) {
                if (PeopleMgrPage* me = self.Get()) me->companyAreaPrefab = std::move(t);
            },
            true);
    if (!policyCardPrefabName.empty())
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", policyCardPrefabName,
            [self](std::shared_ptr<engine::TemplateAsset> t) {
                if (PeopleMgrPage* me = self.Get()) me->policyCardPrefab = std::move(t);
            },
            true);
    // Both builders return early without their template and Awake does not try again, so the two
    // loads above must have delivered by this point.
    InitializeCompanyAreas();
    InitializePolicyCards();
    for (int i = 0; i < 3; ++i)
        if (engine::Button* b = companyTypeButtons[i].Get())
            // The button is also routed by name, which plays its one click.
            b->onClick.AddListener(engine::Callback<>::FromFunction([this, i] { OnCompanyTypeSelected(i); }, this));
    UpdateCompanyTypeButtons();
    // A tab switch reports the toggle that goes off as well as the one that comes on; acting on
    // the latter alone shows the page once.
    for (int i = 0; i < 3; ++i)
        if (engine::Toggle* t = tabToggles[i].Get())
            t->onValueChanged.AddListener(engine::Callback<bool>::FromFunction(
                [this, i](bool on) {
                    if (on) ShowPage(i);
                },
                this));
    SetupWelfareListeners();
    // InitializePolicyCards already tries to select a policy, but OnPolicyCardSelected refuses
    // during a cooldown and the builder may have returned early. This sets the selection in those
    // cases too: the policy in force if there is one, else the first.
    if (std::vector<PolicyData>* policies = Store() ? Store()->PolicyData() : nullptr; policies && !policies->empty()) {
        auto owned = std::find_if(policies->begin(), policies->end(), [](const PolicyData& p) { return p.ownState; });
        selectedPolicy = owned != policies->end() ? &*owned : &policies->front();
        UpdatePolicyUI();
        UpdatePolicyCardSelection();
    }
    // A saved cooldown counts on in the logic; nothing when it already runs.
    HrPolicyLogic::ResumePolicyCooldown();
    // Opens the first group and selects its first tile, which in turn fills the area text and the
    // buy button. It needs the logic and the tiles made above.
    OnCompanyTypeSelected(0);
}

void PeopleMgrPage::SetupWelfareListeners() {
    if (engine::Slider* s = welfareSlider.Get())
        s->onValueChanged.AddListener(engine::Callback<float>::Make(this, &PeopleMgrPage::OnWelfareSliderValueChanged));
    // The welfare and limit buttons are dispatched by name only: a second
    // listener of their own would run each tap twice.
    if (limitBtn)
        engine::Log::Info("Setting up LimitBtn listener");
    else
        engine::Log::Error("LimitBtn is null!");
}

// ---- tabs and showing --------------------------------------------------------

void PeopleMgrPage::SetActiveTab(int index) {
    // Set quietly: only a tap sounds.
    for (int i = 0; i < 3; ++i)
        if (engine::Toggle* t = tabToggles[i].Get()) t->SetIsOnWithoutNotify(i == index);
    // Setting the toggles quietly calls no listener, so the page has to be switched here.
    ShowPage(index);
}

void PeopleMgrPage::ShowPage(int index) {
    for (int i = 0; i < 3; ++i) SetShown(pages[i].Get(), i == index);
    // Opening this tab selects the first tile of the current group again, even if another tile was
    // chosen before.
    if (index == 1) OnCompanyTypeSelected(currentCompanyTypeIndex);
}

void PeopleMgrPage::ToggleValueChange(const std::string& /*toggleName*/, bool value) {
    // A tab switch turns one toggle on and another off: one click.
    if (!value) MarkSoundPlayed();
}

void PeopleMgrPage::ShowMe() {
    // InitializeWelfareUI sets the slider's range and the welfare rows. The numbers that follow
    // are pushed in the same form as an E_Welfare_Updated event, which also fills the cohesion
    // count and decides whether the limit button shows.
    UpdateHrUI();
    UpdatePeopleLimitUI();
    InitializeWelfareUI();
    if (PeopleData* p = People()) {
        UpdateWelfareUI({p->CurrentWelfareValue, p->CohesionSpeed(), p->CohesionNum,
                         static_cast<float>(p->CohesionNumLimit)});
        if (p->IsWelfarePlanActive) UpdateWelfarePlanState({1.0f, p->WelfareRemainingTime});
    }
    if (engine::Button* b = limitBtn.Get())
        engine::Log::Info(Fmt("LimitBtn active state: {0}", b->gameObject()->activeSelf() ? "True" : "False"));
    else
        engine::Log::Error("LimitBtn is null in ShowMe!");
}

void PeopleMgrPage::OnEnable() {
    // Events raised while the page was disabled were missed, so the tabs' labels are redrawn right
    // after subscribing. The welfare rows are not redrawn here; ShowMe does that.
    AddListeners();
    UpdateHrUI();
    UpdatePeopleLimitUI();
    // A cooldown may have ended while the popup was hidden (and deaf).
    OnPolicyDataUpdated();
    UpdateCompanyTypeButtons();
}

void PeopleMgrPage::OnDisable() { RemoveListeners(); }

void PeopleMgrPage::AddListeners() {
    // Keeps a second enable from subscribing twice. The list below and the one in RemoveListeners
    // must name the same events and methods, or a listener stays behind after the page is
    // disabled.
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    // The dismissal button and the buy button depend on what the player owns as well as on the
    // people data, so both redraws are tied to both events.
    ec->AddEventListener(E::E_PeopleData_Updated, this, &PeopleMgrPage::UpdateHrUI);
    ec->AddEventListener(E::E_BaseResource_Updated, this, &PeopleMgrPage::UpdateHrUI);
    ec->AddEventListener(E::E_PeopleData_Updated, this, &PeopleMgrPage::UpdatePeopleLimitUI);
    ec->AddEventListener(E::E_BaseResource_Updated, this, &PeopleMgrPage::UpdatePeopleLimitUI);
    ec->AddEventListener(E::E_CompanyPeopleLimits_Updated, this, &PeopleMgrPage::UpdateCompanyAreaSelection);
    ec->AddEventListener(E::E_PolicyData_Updated, this, &PeopleMgrPage::OnPolicyDataUpdated);
    // Whether a company type is open depends on the unlock state of a product line, hence the
    // production event.
    ec->AddEventListener(E::E_Production_Completed, this, &PeopleMgrPage::UpdateCompanyTypeButtons);
    ec->AddEventListener(E::E_Welfare_Updated, this, &PeopleMgrPage::UpdateWelfareUI);
    ec->AddEventListener(E::E_WelfarePlan_Updated, this, &PeopleMgrPage::UpdateWelfarePlanState);
    ec->AddEventListener(E::E_Welfare_Updated, this, &PeopleMgrPage::OnWelfareLevelUpdated);
}

void PeopleMgrPage::RemoveListeners() {
    if (!listening_) return;
    // Cleared even when the event centre is already gone, so that the page can subscribe again
    // later.
    listening_ = false;
    auto* ec = EventCenter::Instance();
    if (!ec) return;
    using E = E_EventType;
    ec->RemoveEventListener(E::E_PeopleData_Updated, this, &PeopleMgrPage::UpdateHrUI);
    ec->RemoveEventListener(E::E_BaseResource_Updated, this, &PeopleMgrPage::UpdateHrUI);
    ec->RemoveEventListener(E::E_PeopleData_Updated, this, &PeopleMgrPage::UpdatePeopleLimitUI);
    ec->RemoveEventListener(E::E_BaseResource_Updated, this, &PeopleMgrPage::UpdatePeopleLimitUI);
    ec->RemoveEventListener(E::E_CompanyPeopleLimits_Updated, this, &PeopleMgrPage::UpdateCompanyAreaSelection);
    ec->RemoveEventListener(E::E_PolicyData_Updated, this, &PeopleMgrPage::OnPolicyDataUpdated);
    ec->RemoveEventListener(E::E_Production_Completed, this, &PeopleMgrPage::UpdateCompanyTypeButtons);
    ec->RemoveEventListener(E::E_Welfare_Updated, this, &PeopleMgrPage::UpdateWelfareUI);
    ec->RemoveEventListener(E::E_WelfarePlan_Updated, this, &PeopleMgrPage::UpdateWelfarePlanState);
    ec->RemoveEventListener(E::E_Welfare_Updated, this, &PeopleMgrPage::OnWelfareLevelUpdated);
}

void PeopleMgrPage::Update() {
    // The countdown label follows the logic's timer, redrawn once a second.
    if (IsPolicyActive()) UpdateCountdownDisplay();
}

// ---- clicks ----------------------------------------------------------------

void PeopleMgrPage::ClickBtn(const std::string& btnName) {
    // Names are compared exactly, and a name that is not listed does nothing here. The company
    // type buttons rely on that: their work is done by the listeners from Awake.
    if (btnName == "ReturnBtn") {
        UIMgr::Instance()->HidePanel<PeopleMgrPage>();
    } else if (btnName == "DismissBtn") {
        TryDismiss();
    } else if (btnName == "LimitBtn") {
        ShowCohesionLimitUpgradePanel();
    } else if (btnName == "PublishBtn") {
        PublishPolicy();
    } else if (btnName == "BuyBtn") {
        if (::HrPolicyLogic* logic = hrPolicyLogic.Get()) logic->TryBuySelectedArea();
    } else if (btnName == "ChangeWelfareBtn") {
        OnChangeWelfareBtnClicked();
    } else if (btnName == "UpgradeBtn") {
        ShowPolicyUpgradePanel();
    }
}

// ---- tab 0: dismissal ------------------------------------------------------

double PeopleMgrPage::DismissPrice() {
    ::HrPolicyLogic* logic = hrPolicyLogic.Get();
    return logic ? logic->CalculateDismissCost() : 0.0;
}

void PeopleMgrPage::UpdateHrUI() {
    PeopleData* p = People();
    BaseResource* money = Money();
    // Without data the texts and the button stay as they were.
    if (!p || !money) return;
    SetLabel(dismissDescribe, Fmt("当前可解雇人员：{0}人", p->Free_People));
    SetLabel(dismissTips, Fmt("处于空闲状态人员才可解雇：需付{0}天赔偿金", p->DismissDayNum));
    // The price shown and checked is the one the dismissal charges.
    const double price = DismissPrice();
    SetLabel(dismissBtnText, "解雇\n" + DismissPriceText(price));
    // Both conditions are needed: 200 gold against a price of 150.5 still leaves the button off
    // when nobody is idle.
    ButtonUtils::UpdateButtonState(dismissBtn.Get(), money->goldNum >= price && p->Free_People > 0);
}

void PeopleMgrPage::TryDismiss() {
    ::HrPolicyLogic* logic = hrPolicyLogic.Get();
    PeopleData* p = People();
    BaseResource* money = Money();
    if (!logic || !p || !money) return;
    // The logic decides and carries out the dismissal; the lines below just explain a refusal.
    // Idle staff is tested first, so a player who lacks both staff and gold is told about the
    // staff, and any other refusal is reported as a lack of gold.
    if (logic->TryDismiss()) return;
    if (p->Free_People <= 0)
        Notice("没有可解雇的空闲人员");
    else
        Notice("金币不足，需要" + DismissPriceText(DismissPrice()) + "金币");
}

// ---- tab 0: welfare --------------------------------------------------------

void PeopleMgrPage::ShowWelfareSlider(bool shown) {
    // Shows or hides the slider and closes the gap it leaves in its card. The visibility is
    // switched first, so it takes effect even when the layout step is given up below.
    engine::GameObject* sliderObj = welfareSliderObj.Get();
    SetShown(sliderObj, shown);
    // The cast gives null for an object whose transform is not a RectTransform; such objects are
    // left out of the layout.
    auto rectOf = [](engine::GameObject* go) {
        return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    };
    engine::RectTransform* slider = rectOf(sliderObj);
    engine::RectTransform* card = rectOf(sliderObj ? sliderObj->parent() : nullptr);
    if (!slider || !card) return;
    // The resting places are recorded on the first pass, before anything has moved. Every later
    // pass starts from these figures and not from the present ones, so hiding twice in a row does
    // not shift the rows twice. Children added to the card afterwards are not in the list and are
    // not moved.
    if (welfareCardRest_.empty()) {
        welfareCardRest_.push_back({engine::Ref<engine::RectTransform>(card), card->anchoredPosition(), card->sizeDelta()});
        for (engine::GameObject* child : card->gameObject()->children())
            if (engine::RectTransform* r = rectOf(child); r && r != slider)
                welfareCardRest_.push_back({engine::Ref<engine::RectTransform>(r), r->anchoredPosition(), r->sizeDelta()});
    }
    // Rows are placed from the card's middle: the card loses the slider's
    // height at its bottom, the rows above keep their place on screen and
    // those below move up by that height.
    const float gap = shown ? 0.0f : slider->sizeDelta().y;
    const float sliderY = slider->anchoredPosition().y;
    // Take a slider 80 high that is hidden. The card becomes 80 shorter and its middle rises by
    // 40; rows above the slider get -40 and so stay where they were on screen, while rows below
    // get +40 and rise by 80 in total. When the slider is shown the gap is 0 and everything
    // returns to its resting place.
    for (const RestPlace& rest : welfareCardRest_) {
        engine::RectTransform* r = rest.rect.Get();
        // A row destroyed since the recording is passed over.
        if (!r) continue;
        if (r == card) {
            r->SetSizeDelta({rest.size.x, rest.size.y - gap});
            r->SetAnchoredPosition({rest.position.x, rest.position.y + gap / 2});
        } else {
            r->SetAnchoredPosition({rest.position.x, rest.position.y + (rest.position.y > sliderY ? -gap / 2 : gap / 2)});
        }
    }
}

void PeopleMgrPage::InitializeWelfareUI() {
    PeopleData* p = People();
    if (!p) return;
    const float w = p->CurrentWelfareValue;
    const bool plan = p->IsWelfarePlanActive;
    // A welfare value above zero or a running plan counts as a choice already made. Then the speed
    // is called current and the slider is hidden; otherwise it is called expected and the slider
    // invites a choice.
    const bool set = w > 0 || plan;
    SetLabel(cohesionSpeedDescribe, set ? "当前凝聚力速度：" : "预计凝聚力速度：");
    ShowWelfareSlider(!set);
    if (engine::Slider* s = welfareSlider.Get()) {
        // The slider works in fractions, the label in percent: 0.15 reads 15%.
        s->SetMinValue(0);
        s->SetMaxValue(p->WelfareMax);
        if (!set) {
            // Set quietly, since a notification would run OnWelfareSliderValueChanged; the two
            // labels it would write are set directly below.
            s->SetValueWithoutNotify(0);
            SetLabel(cohesionSpeedText, "0.00");
            SetLabel(welfareNumText, "0%");
        } else {
            SetLabel(cohesionSpeedText, Fmt("{0:F2}", p->CohesionSpeed()));
            SetLabel(welfareNumText, Fmt("{0:F0}%", w * 100));
        }
    }
    // Adds the button's caption and state and the tip line, which depend on whether a plan is
    // running.
    UpdateWelfarePlanState({plan ? 1.0f : 0.0f, p->WelfareRemainingTime});
}

void PeopleMgrPage::OnWelfareSliderValueChanged(float v) {
    PeopleData* p = People();
    if (!p) return;
    // Zero or less is shown as no welfare, without touching the slider.
    if (v <= 0) {
        SetLabel(welfareNumText, "0%");
        SetLabel(cohesionSpeedText, "0.00");
        return;
    }
    // The slider moves freely and is pulled to the nearest step: 0.13 becomes 0.15 and reads 15%,
    // and with a CohesionWelfareBuff of 2 the expected speed reads 0.30. The snapped value is
    // written back quietly, otherwise this handler would be called again from inside itself.
    // Nothing is saved here; the labels are a preview.
    const float snapped = SnapWelfare(v);
    if (snapped != v)
        if (engine::Slider* s = welfareSlider.Get()) s->SetValueWithoutNotify(snapped);
    SetLabel(welfareNumText, Fmt("{0:F0}%", snapped * 100));
    SetLabel(cohesionSpeedText, Fmt("{0:F2}", snapped * p->CohesionWelfareBuff));
}

void PeopleMgrPage::UpdateWelfareUI(const std::array<float, 4>& values) {
    // The four values are welfare, cohesion speed, cohesion and its limit. For example 0.15, 0.3,
    // 12.5 and 100 read 15%, 0.30 and 12.50/100. Whoever raises E_Welfare_Updated must keep this
    // order.
    SetLabel(welfareNumText, Fmt("{0:F0}%", values[0] * 100));
    SetLabel(cohesionSpeedText, Fmt("{0:F2}", values[1]));
    SetLabel(cohesionNumText, Fmt("{0:F2}/{1:F0}", values[2], values[3]));
    // Once CohesionLimt4 is reached the upgrade dialog has no further level to sell, so its button
    // goes away.
    if (PeopleData* p = People()) SetShown(limitBtn, p->CohesionNumLimit < p->CohesionLimt4);
}

void PeopleMgrPage::UpdateWelfarePlanState(const std::array<float, 2>& values) {
    PeopleData* p = People();
    if (!p) return;
    // The first value is a flag, the second the seconds left. Written as a negated comparison, so
    // that NaN also counts as no plan.
    const bool noPlan = !(values[0] > 0);
    // Three states follow. A running plan locks the button and shows a countdown; a welfare value
    // without a plan offers to change it, with the slider hidden; neither of the two shows the
    // slider and offers to start a plan.
    const bool slider = noPlan && !(p->CurrentWelfareValue > 0);
    SetLabel(cohesionSpeedDescribe, slider ? "预计凝聚力速度：" : "当前凝聚力速度：");
    ShowWelfareSlider(slider);
    if (slider)
        if (engine::Slider* s = welfareSlider.Get()) s->SetValueWithoutNotify(0);
    ButtonUtils::UpdateButtonState(changeWelfareBtn.Get(), noPlan);
    SetLabel(welfareBtnTmpText, !noPlan ? "福利计划开启中" : (slider ? "开启福利计划" : "更改福利计划"));
    if (noPlan) {
        SetLabel(welfarePlaneTips, Fmt("福利计划每{0}天可更改一次", p->WelfareIntervalTime));
        return;
    }
    // A negative rest counts as zero. The parts are rounded down: 3725.8 seconds give 1 hour, 2
    // minutes and 5 seconds, shown as 01:02:05. Hours are not carried into days.
    const double r = std::max(0.0, static_cast<double>(values[1]));
    const int64_t h = static_cast<int64_t>(std::floor(r / 3600));
    const int64_t m = static_cast<int64_t>(std::floor(std::fmod(r, 3600) / 60));
    const int64_t s = static_cast<int64_t>(std::floor(std::fmod(r, 60)));
    SetLabel(welfarePlaneTips, Fmt("福利计划下次更改：{0:D2}:{1:D2}:{2:D2}", h, m, s));
    // With a plan running the figures are taken from the people data again, so this event also
    // refreshes the welfare labels.
    UpdateWelfareUI({p->CurrentWelfareValue, p->CohesionSpeed(), p->CohesionNum, static_cast<float>(p->CohesionNumLimit)});
}

void PeopleMgrPage::OnChangeWelfareBtnClicked() {
    PeopleData* p = People();
    // A running plan blocks a change here as well, independent of the button state.
    if (!p || p->IsWelfarePlanActive) return;
    engine::Slider* s = welfareSlider.Get();
    // Read at the tap and captured by value, so the dialog gets the figure the player saw, even if
    // its setup runs later. Without a slider it gets 0.
    const float expected = s ? s->value() : 0.0f;
    UIMgr::Instance()->ShowPanel<WelfareConfirmPanel>(
        E_UILayer::Top, [expected](WelfareConfirmPanel* panel) { panel->SetWelfareValue(expected); });
}

void PeopleMgrPage::ShowCohesionLimitUpgradePanel() {
    engine::Log::Info("Showing CohesionLimitUpgradePanel");
    UIMgr::Instance()->ShowPanel<CohesionLimitUpgradePanel>(E_UILayer::Top);
}

// ---- tab 1: company areas --------------------------------------------------

void PeopleMgrPage::InitializeCompanyAreas() {
    for (int k = 0; k < 3; ++k) companyAreas[k].clear();
    SaveLoadDatas* store = Store();
    std::vector<CompanyPeopleLimit>* areas = store ? store->CompanyPeopleLimits() : nullptr;
    if (!areas || !companyAreaPrefab) return;
    // The loop has to go by reference: the tile and its click listener keep the address of this
    // record, and the address of a copy would be dead after each round.
    for (CompanyPeopleLimit& area : *areas) {
        if (area.qualityType < 0 || area.qualityType > 2) {
            // Only three groups exist; such a row has no place to go.
            engine::Log::Warning(
                Fmt("[PeopleMgrPage] 公司区域{0}的品质类型{1}不在0到2之间，已跳过", area.id, area.qualityType));
            continue;
        }
        // The range check above makes this index valid. A group whose content object is not bound
        // gets no tiles.
        engine::Transform* parent = companyContentTransforms[static_cast<size_t>(area.qualityType)].Get();
        if (!parent) continue;
        engine::GameObject* tile = companyAreaPrefab->Instantiate(parent->gameObject());
        if (!tile) continue;
        SetupCompanyArea(tile, &area);
        companyAreas[area.qualityType].emplace_back(tile);
    }
}

void PeopleMgrPage::SetupCompanyArea(engine::GameObject* tile, CompanyPeopleLimit* area) {
    // Uses the component the template brings along and adds one if there is none; the button below
    // is handled the same way.
    CompanyArea* widget = tile->GetComponent<CompanyArea>();
    if (!widget) widget = tile->AddComponent<CompanyArea>();
    widget->Initialize(area);
    engine::Button* button = tile->GetComponent<engine::Button>();
    if (!button) button = tile->AddComponent<engine::Button>();
    // Listeners that came with the template are dropped, so a tap runs the selection once.
    button->onClick.RemoveAllListeners();
    // A tile is made at run time, so nothing routes it by name: its one click is its own.
    button->onClick.AddListener(engine::Callback<>::FromFunction(
        [this, area] {
            GameAudioMgr::Instance()->PlayNormalClick();
            OnCompanyAreaSelected(area);
        },
        this));
}

size_t PeopleMgrPage::TileCount() const {
    size_t n = 0;
    for (const auto& [type, tiles] : companyAreas) n += tiles.size();
    return n;
}

bool PeopleMgrPage::CheckAreaUnlockState(int areaProductLine) {
    SaveLoadDatas* store = Store();
    const std::vector<ProductData>* products = store ? store->ProductData() : nullptr;
    // No product data and an id that matches no product both count as locked.
    if (!products) return false;
    for (const ProductData& p : *products)
        if (p.id == areaProductLine) return p.unLockState;
    return false;
}

void PeopleMgrPage::UpdateCompanyTypeButtons() {
    SaveLoadDatas* store = Store();
    const std::vector<CompanyPeopleLimit>* areas = store ? store->CompanyPeopleLimits() : nullptr;
    if (!areas) return;
    for (int type = 0; type < 3; ++type) {
        // The first area of a type speaks for its whole group: its product line decides the lock
        // and is named in the hint. A type without areas keeps its button as it is.
        auto first = std::find_if(areas->begin(), areas->end(),
                                  [type](const CompanyPeopleLimit& a) { return a.qualityType == type; });
        if (first == areas->end()) continue;
        const bool unlocked = CheckAreaUnlockState(first->areaProductLine);
        // The lock cover and the button's interactable state are set together, so a covered button
        // cannot be used. The hint is written just when the cover shows.
        if (engine::Button* b = companyTypeButtons[type].Get()) b->SetInteractable(unlocked);
        SetShown(unlockAreas[type].Get(), !unlocked);
        if (!unlocked) SetLabel(unlockTmpTexts[type], Fmt("解锁第{0}条生产线", first->areaProductLine));
    }
}

void PeopleMgrPage::OnCompanyTypeSelected(int index) {
    // Remembered so that ShowPage can open the same group again.
    currentCompanyTypeIndex = index;
    for (int i = 0; i < 3; ++i) {
        SetShown(companyObjects[i].Get(), i == index);
        SetShown(selectedCompanyImgs[i].Get(), i == index);
    }
    // Tiles are switched by their group key, in addition to the group objects above.
    for (auto& [type, tiles] : companyAreas)
        for (auto& tile : tiles) SetShown(tile.Get(), type == index);
    // find is used so that looking up a missing group does not create an empty one. If the group
    // has no tiles, the selection in the logic stays as it was.
    auto it = companyAreas.find(index);
    if (it == companyAreas.end() || it->second.empty()) return;
    engine::GameObject* first = it->second.front().Get();
    CompanyArea* widget = first ? first->GetComponent<CompanyArea>() : nullptr;
    if (widget) OnCompanyAreaSelected(widget->Data());
}

void PeopleMgrPage::OnCompanyAreaSelected(CompanyPeopleLimit* area) {
    // The logic must hold the new area first: both redraws below ask it for the selection instead
    // of taking the area from here.
    if (::HrPolicyLogic* logic = hrPolicyLogic.Get()) logic->SelectCompanyArea(area);
    UpdateCompanyAreaSelection();
    UpdatePeopleLimitUI();
}

void PeopleMgrPage::UpdateCompanyAreaSelection() {
    ::HrPolicyLogic* logic = hrPolicyLogic.Get();
    // Tiles are matched by the address of their record, not by id, which works because the tile
    // and the logic were given the same pointer. Without the logic no area counts as selected.
    const CompanyPeopleLimit* selected = logic ? logic->GetSelectedArea() : nullptr;
    for (auto& [type, tiles] : companyAreas)
        for (auto& tile : tiles)
            if (engine::GameObject* go = tile.Get())
                if (CompanyArea* widget = go->GetComponent<CompanyArea>()) {
                    widget->SetSelected(widget->Data() == selected);
                    // Read again here because a purchase changes the record without telling the
                    // tile.
                    widget->UpdateOwnedState();
                }
}

void PeopleMgrPage::UpdatePeopleLimitUI() {
    PeopleData* p = People();
    if (!p) return;
    SetLabel(totalPeopleLimitDescribe, Fmt("当前总人口上限：{0}", p->Total_PeopleLimit));
    SetLabel(departmentDescribe[0], Fmt("生产部门：{0}", p->Product_PeopleLimit));
    SetLabel(departmentDescribe[1], Fmt("运输部门：{0}", p->Transport_PeopleLimit));
    SetLabel(departmentDescribe[2], Fmt("销售部门：{0}", p->Sell_PeopleLimit));
    SetLabel(departmentDescribe[3], Fmt("设计部门：{0}", p->Design_PeopleLimit));
    ::HrPolicyLogic* logic = hrPolicyLogic.Get();
    // The buff text belongs to the selected area. Without the logic the text is cleared, so no old
    // description is left standing.
    SetLabel(companyDescribe, logic ? logic->GetBuffDescription(logic->GetSelectedArea()) : std::string());
    UpdateBuyButton();
}

void PeopleMgrPage::UpdateBuyButton() {
    ::HrPolicyLogic* logic = hrPolicyLogic.Get();
    const CompanyPeopleLimit* area = logic ? logic->GetSelectedArea() : nullptr;
    const BaseResource* money = Money();
    // Nothing selected, an area already owned or no resource data: there is nothing to buy, so the
    // button and the build card count are both hidden.
    if (!area || area->ownState || !money) {
        SetShown(buyBtn, false);
        SetShown(BuildCard.Get(), false);
        return;
    }
    SetShown(buyBtn, true);
    // The buy type picks the currency: 1 is gold, 2 diamonds, 3 build cards. The same numbers
    // choose the icon here and the balance to compare below, so a new type has to be added in both
    // places.
    SetShown(GoldImg.Get(), area->buyType == 1);
    SetShown(DiamondImg.Get(), area->buyType == 2);
    SetShown(BuildCardImg.Get(), area->buyType == 3);
    // Stays false for a buy type that is not handled, so the price is still shown but cannot be
    // paid. For type 2 and a price of 50, the button is on from 50 diamonds upwards.
    bool affordable = false;
    switch (area->buyType) {
        case 3:
            SetLabel(buyBtnText, Fmt("{0}", area->buyNum));
            affordable = money->buildCardNum >= area->buyNum;
            break;
        case 2:
            SetLabel(buyBtnText, Fmt("{0}", area->buyNum));
            affordable = money->diamondNum >= area->buyNum;
            break;
        case 1:
            SetLabel(buyBtnText, pagenumbers::Count(area->buyNum));
            affordable = money->goldNum >= area->buyNum;
            break;
        default: SetLabel(buyBtnText, Fmt("{0}", area->buyNum)); break;
    }
    // The number of cards owned matters for build card prices alone. Its label is written
    // regardless, but shows with this object.
    SetShown(BuildCard.Get(), area->buyType == 3);
    SetLabel(TotalBuildCardNum, Fmt("{0}", money->buildCardNum));
    ButtonUtils::UpdateButtonState(buyBtn.Get(), affordable);
}

// ---- tab 2: policies -------------------------------------------------------

bool PeopleMgrPage::IsPolicyActive() const { return HrPolicyLogic::IsAnyPolicyCoolingDown(); }

void PeopleMgrPage::InitializePolicyCards() {
    SaveLoadDatas* store = Store();
    std::vector<PolicyData>* policies = store ? store->PolicyData() : nullptr;
    engine::Transform* parent = policyContent.Get();
    if (!policies || !policyCardPrefab || !parent) return;
    // By reference, for the same reason as the area tiles: the card and its listener keep the
    // address of the store's own record.
    for (PolicyData& policy : *policies) {
        engine::GameObject* card = policyCardPrefab->Instantiate(parent->gameObject());
        if (!card) continue;
        PolicyCard* widget = card->GetComponent<PolicyCard>();
        if (!widget) widget = card->AddComponent<PolicyCard>();
        widget->Initialize(&policy);
        // A card whose template has no button is still shown; it just cannot be tapped.
        if (engine::Button* b = card->GetComponent<engine::Button>()) {
            PolicyData* p = &policy;
            // A card is made at run time: its one click is its own.
            b->onClick.AddListener(engine::Callback<>::FromFunction(
                [this, p] {
                    // Tested before the sound, so a tap during the cooldown is silent as well as
                    // without effect.
                    if (IsPolicyActive()) return;
                    GameAudioMgr::Instance()->PlayNormalClick();
                    OnPolicyCardSelected(p);
                },
                this));
        }
        policyCards.emplace_back(card);
    }
    // The interval of the first policy is shown for all of them.
    if (!policies->empty())
        SetLabel(policyTipsText, Fmt("每隔{0}天可切换体制", policies->front().policyIntervalTime));
    // Starts with the policy in force, else the first one. An empty list passes null, which
    // OnPolicyCardSelected ignores.
    auto owned = std::find_if(policies->begin(), policies->end(), [](const PolicyData& p) { return p.ownState; });
    OnPolicyCardSelected(owned != policies->end() ? &*owned : (policies->empty() ? nullptr : &policies->front()));
}

void PeopleMgrPage::OnPolicyCardSelected(PolicyData* policy) {
    // The selection is frozen during a cooldown; UpdatePolicyUI then ties it to the policy in
    // force.
    if (IsPolicyActive() || !policy) return;
    selectedPolicy = policy;
    UpdatePolicyCardSelection();
    UpdatePolicyUI();
}

void PeopleMgrPage::OnPolicyDataUpdated() {
    UpdatePolicyUI();
    UpdatePolicyCardSelection();
}

void PeopleMgrPage::UpdatePolicyCardSelection() {
    // While cooling, no card carries the selection mark and none can be tapped. The owned mark is
    // refreshed either way.
    const bool cooling = IsPolicyActive();
    for (auto& ref : policyCards) {
        engine::GameObject* card = ref.Get();
        PolicyCard* widget = card ? card->GetComponent<PolicyCard>() : nullptr;
        if (!widget) continue;
        widget->SetSelected(!cooling && widget->Data() == selectedPolicy);
        widget->UpdateOwnedState();
        if (engine::Button* b = card->GetComponent<engine::Button>()) b->SetInteractable(!cooling);
        // While the switch waits, the other cards grey out; the policy in
        // effect keeps its colours so its badge stays solid and readable.
        const bool inEffect = widget->Data() && widget->Data()->ownState;
        GreyedLook::KeepColours(card, inEffect);
    }
}

void PeopleMgrPage::UpdatePolicyUI() {
    SaveLoadDatas* store = Store();
    std::vector<PolicyData>* policies = store ? store->PolicyData() : nullptr;
    PolicyData* inForce = nullptr;
    // The first policy marked as owned is taken as the one in force.
    if (policies)
        for (PolicyData& p : *policies)
            if (p.ownState) {
                inForce = &p;
                break;
            }
    const bool cooling = IsPolicyActive();
    // During a cooldown the selection is the policy in force.
    if (cooling && inForce) selectedPolicy = inForce;
    SetLabel(currentPolicyTitle, inForce ? inForce->policyTitle : "无");
    // During a cooldown the text describes the policy in force and is empty if there is none.
    // Otherwise it follows the selection, so a player can read a policy before publishing it,
    // while the title above still names the one in force.
    const PolicyData* described = cooling ? inForce : selectedPolicy;
    SetLabel(currentPolicyDescribe, described ? described->GetFormattedDescription() : std::string());
    // Follows the same choice, but falls back to the selection and at last to picture 1, so the
    // image is not asked for without an id.
    UpdateCurrentPolicyImage(cooling && inForce ? inForce->id : (selectedPolicy ? selectedPolicy->id : 1));
    if (publishBtn && publishStateTmp) {
        const bool selectedInForce = selectedPolicy && selectedPolicy->ownState;
        // Publishing needs a selection that is not already in force and no cooldown. The caption
        // tells the first case apart: a policy in force reads as active, any other as ready to
        // publish.
        ButtonUtils::UpdateButtonState(publishBtn.Get(), selectedPolicy && !cooling && !selectedInForce);
        SetLabel(publishStateTmp, selectedInForce ? "生效中" : "发布");
    }
    // The publish button and the countdown take turns: one of them shows, depending on the
    // cooldown.
    SetShown(publishBtn, !cooling);
    SetShown(currentPolicyLastTime, cooling);
    // No remaining time gives -1, so this forces the next call to write the label even if the
    // second has not changed.
    shownCountdownSecond_ = -1;
    UpdateCountdownDisplay();
    UpdatePolicyLevelUI();
}

void PeopleMgrPage::UpdatePolicyLevelUI() {
    const bool cooling = IsPolicyActive();
    // With no selection there is no level to show or raise, so the labels are hidden and the
    // button is switched off.
    if (!selectedPolicy) {
        ButtonUtils::UpdateButtonState(upgradeBtn.Get(), false);
        SetShown(lvTmp, false);
        SetShown(mostLevelTmp.Get(), false);
        SetShown(upgradeTmp, false);
        return;
    }
    // At the top level the upgrade button, its cost and the level text give way to the top-level
    // mark. Below it the button stays visible during a cooldown but is switched off.
    const bool top = selectedPolicy->IsMaxLevel();
    SetShown(lvTmp, !top);
    SetLabel(lvTmp, Fmt("等级{0}", selectedPolicy->currentLevel));
    SetShown(mostLevelTmp.Get(), top);
    SetShown(upgradeBtn, !top);
    ButtonUtils::UpdateButtonState(upgradeBtn.Get(), !top && !cooling);
    SetShown(upgradeTmp, !top);
    // The cohesion the next level costs, as the upgrade dialog asks it.
    SetLabel(upgradeTmp, top ? std::string("升级")
                             : Fmt("升级 {0}", selectedPolicy->GetUpgradeCostForLevel(selectedPolicy->currentLevel + 1)));
}

void PeopleMgrPage::UpdateCurrentPolicyImage(int id) {
    engine::Image* image = currentPolicyImage.Get();
    // Policy ids count from 1, so id 2 uses entry 1 of the list. An id outside the list or an
    // empty name keeps the present picture.
    if (!image || id < 1 || id > static_cast<int>(policySprites.size())) return;
    const std::string& name = policySprites[static_cast<size_t>(id - 1)];
    if (!name.empty()) image->SetSprite(engine::Sprite(name));
}

void PeopleMgrPage::UpdateCountdownDisplay() {
    if (!IsPolicyActive()) return;
    // Held at zero, so the label does not show a negative time if it is drawn just as the cooldown
    // runs out.
    const double t = std::max(0.0, HrPolicyLogic::PolicyCooldownRemaining());
    const int64_t whole = static_cast<int64_t>(std::floor(t));
    // Update comes here every frame, but the text changes once a second; the comparison saves
    // building the same string again.
    if (whole == shownCountdownSecond_) return;
    shownCountdownSecond_ = whole;
    // The whole seconds are split into hours, minutes and seconds: 90061 reads 25:01:01. Hours run
    // past 24, since days are not split off.
    SetLabel(currentPolicyLastTime,
             Fmt("体制可在{0:00}:{1:00}:{2:00}后切换", whole / 3600, (whole % 3600) / 60, whole % 60));
}

void PeopleMgrPage::PublishPolicy() {
    ::HrPolicyLogic* logic = hrPolicyLogic.Get();
    // Repeats the cooldown test, since this is also reached by button name, whatever the button
    // looked like. No redraw follows here, as the event brings it.
    if (!logic || !selectedPolicy || IsPolicyActive()) return;
    // The logic takes the old policy off, puts this one in force, starts the
    // one cooldown timer and raises E_PolicyData_Updated, which redraws the tab.
    logic->PublishPolicy(selectedPolicy);
}

void PeopleMgrPage::ShowPolicyUpgradePanel() {
    if (!selectedPolicy) return;
    // A copy of the pointer is captured, so the dialog opens for the policy selected at the tap,
    // even if the selection moves before the dialog is ready.
    PolicyData* policy = selectedPolicy;
    UIMgr::Instance()->ShowPanel<PolicyUpgradePanel>(E_UILayer::Top,
                                                     [policy](PolicyUpgradePanel* panel) { panel->Initialize(policy); });
}
