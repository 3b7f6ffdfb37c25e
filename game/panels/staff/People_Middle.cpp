/*
 * Draws the staff page (headcounts, daily wages, limits, the policy in force, the training button
 * and three job cards) and turns taps into calls on PeopleLogic and TrainLogic. Awake adds both
 * logic components to the page's own object, collects the named controls into maps and wires the
 * buttons. After that, UpdateUI is the common redraw: showing, enabling and the subscribed events
 * lead to it, and it reads headcounts and limits afresh from the store. The training button is the
 * exception: its look follows currentTrainBtnState, which the training events set directly and
 * each UpdateUI reconciles with TrainLogic's data. The page also introduces guide task 100 and
 * opens the HR and training popups.
 */
#include "game/panels/staff/People_Middle.h"

#include <algorithm>
#include <functional>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/PeopleLogic.h"
#include "game/company/SystemUnlockManager.h"
#include "game/company/TrainLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/LongPressButton.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/ScrollViewAdapter.h"
#include "game/panels/production/GuideBoxMotion.h"
#include "game/panels/production/LiveManager.h"
#include "game/panels/production/PageNumbers.h"
#include "game/panels/production/PanelRefLists.h"
#include "game/panels/staff/PeopleMgrPage.h"
#include "game/panels/staff/TrainPlane.h"
#include "game/panels/staff/StaffUi.h"

using textformat::Fmt;

namespace {

using staffui::Store;
using staffui::SetShown;

// The suffix means "per day"; the wage labels on this page go through here, so they share one
// number format.
std::string PerDay(double wage) { return pagenumbers::Amount(wage) + "/天"; }

// Serves the log line in CheckAndSyncTrainingState. The return after the switch gives a value
// outside the three enumerators a name too.
const char* StateName(People_Middle::TrainBtnState s) {
    switch (s) {
        case People_Middle::TrainBtnState::Ready: return "Ready";
        case People_Middle::TrainBtnState::Training: return "Training";
        case People_Middle::TrainBtnState::Complete: return "Complete";
    }
    return "Ready";
}

// The key finds a card's entry in SystemUnlockManager; the fallback is the lock text shown when
// that entry is missing or its description is empty.
struct JobFeature {
    const char* key;
    const char* fallback;
};
// The order must match jobUnlock, jobLock and the HR popup's tabs: 0 welfare and dismissal, 1
// expansion, 2 policy. The levels 30, 1 and 15 are display text only: UpdateJobUnlockStatus asks
// the manager whether a card is open, so changing a level there does not change these strings.
constexpr JobFeature kJobs[3] = {{"WelfareAndFire", "睡衣产线达到30级后解锁"},
                                 {"CompanyExpansion", "睡衣产线达到1级后解锁"},
                                 {"CompanyPolicy", "睡衣产线达到15级后解锁"}};

}  // namespace

// Binds a template field to its member by exact name and returns whether the value was accepted.
// Names not known here go on to BasePanel, so a new field needs its own line above that call.
bool People_Middle::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "productMgrs") return panelfields::SetRefList(productMgrs, v);
    if (name == "ProductManager") return SetRef(ProductManager, v);
    if (name == "trainBtn") return SetRef(trainBtn, v);
    if (name == "trainSlider") return SetRef(trainSlider, v);
    if (name == "trainBtnText") return SetRef(trainBtnText, v);
    if (name == "scrollViewAdapter") return SetRef(scrollViewAdapter, v);
    if (name == "DesignTipTmp") return SetRef(DesignTipTmp, v);
    if (name == "WelfareNumTmp") return SetRef(WelfareNumTmp, v);
    if (name == "PeopleLimitTmp") return SetRef(PeopleLimitTmp, v);
    if (name == "NowPolicyTmp") return SetRef(NowPolicyTmp, v);
    if (name == "TrainProgressTime") return SetRef(TrainProgressTime, v);
    if (name == "TotalWageTmp") return SetRef(TotalWageTmp, v);
    if (name == "peopleBuySell") return SetRef(peopleBuySell, v);
    // The comma operator stores the name first and then returns the type check, so a null value is
    // accepted as well as a string. An empty name makes Awake skip the load.
    if (name == "guideTaskPrefab") return guideTaskPrefabName = v.AsString(), v.IsString() || v.IsNull();
    if (name == "guideObject") return SetRef(guideObject, v);
    // Template names count from 1 and the arrays from 0: jobPlane1Unlock fills jobUnlock[0] and
    // jobPlane3LockTmp fills jobLockTmp[2].
    for (int k = 0; k < 3; ++k) {
        const std::string plane = "jobPlane" + std::to_string(k + 1);
        if (name == plane + "Unlock") return SetRef(jobUnlock[k], v);
        if (name == plane + "Lock") return SetRef(jobLock[k], v);
        if (name == plane + "LockTmp") return SetRef(jobLockTmp[k], v);
    }
    return BasePanel::SetField(name, v);
}

// ---- creation --------------------------------------------------------------

void People_Middle::Awake() {
    BasePanel::Awake();
    // The order matters: the logic components must exist and hold data, and the control maps must
    // be filled, before InitializeUI draws from them.
    InitializeLogics();
    InitializeComponents();
    if (!guideTaskPrefabName.empty()) {
        // The load may finish after the page is gone, so the callback keeps a Ref and tests it
        // instead of using this.
        engine::Ref<People_Middle> self(this);
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", guideTaskPrefabName,
            [self](std::shared_ptr<engine::TemplateAsset> prefab) {
                if (People_Middle* me = self.Get()) me->guideTaskPrefab = std::move(prefab);
            },
            true);
    }
    InitializeUI();
}

// Each call adds new components, so this belongs in Awake alone. InitializeData runs straight
// after each AddComponent, before anything on the page can read from the logic.
void People_Middle::InitializeLogics() {
    peopleLogic = engine::Ref<::PeopleLogic>(gameObject()->AddComponent<::PeopleLogic>());
    peopleLogic->InitializeData();
    trainLogic = engine::Ref<::TrainLogic>(gameObject()->AddComponent<::TrainLogic>());
    trainLogic->InitializeData();
}

// Builds the lists of expected control names, keeps the ones the template really has, and then
// attaches the actions. A control missing from the template is left out of the maps, and the
// SetText and SetButtonShown helpers later pass over it.
void People_Middle::InitializeComponents() {
    std::vector<std::string> texts = {"PeopleNum", "PeopleIdleTrainNum", "PeopleWage", "TransportPeopleMgr",
                                      "SellPeopleMgr", "DesignPeopleMgr", "FreePeopleMgr", "TransportPeopleWage",
                                      "SellPeopleWage", "DesignPeopleWage", "FreePeopleWage", "WelfareNumTmp",
                                      "PeopleLimitTmp", "NowPolicyTmp", "TotalWageTmp"};
    std::vector<std::string> buttonNames = {"TransportAddBtn", "TransportReduceBtn", "SellAddBtn",
                                            "SellReduceBtn",   "DesignAddBtn",       "DesignReduceBtn",
                                            "JobPlane_1_Btn",  "JobPlane_2_Btn",     "JobPlane_3_Btn"};
    for (int k = 1; k <= 6; ++k) {
        texts.push_back(Fmt("ProductName{0}", k));
        texts.push_back(Fmt("ProductPeopleMgr{0}", k));
        texts.push_back(Fmt("ProductPeopleWage{0}", k));
        buttonNames.push_back(Fmt("PeopleAddBtn{0}", k));
        buttonNames.push_back(Fmt("PeopleReduceBtn{0}", k));
    }
    const std::vector<std::string> names = ControlNames();
    // binary_search needs sorted input, so this relies on ControlNames returning its names in
    // ascending order; unsorted names would make existing controls look absent.
    auto has = [&names](const std::string& n) { return std::binary_search(names.begin(), names.end(), n); };
    for (const std::string& n : texts)
        if (has(n))
            if (auto* t = GetControl<engine::TextGraphic>(n)) textComponents[n] = engine::Ref<engine::TextGraphic>(t);
    for (const std::string& n : buttonNames)
        if (has(n))
            if (auto* b = GetControl<engine::Button>(n)) buttons[n] = engine::Ref<engine::Button>(b);

    // Product rows are numbered 1 to 6, and that number is passed on to PeopleLogic. k is captured
    // by value, so PeopleAddBtn3 keeps calling AddStaff("Product", 3) after the loop ends.
    for (int k = 1; k <= 6; ++k) {
        SetupLongPressButton(Fmt("PeopleAddBtn{0}", k), [this, k] { AddStaff("Product", k); });
        SetupLongPressButton(Fmt("PeopleReduceBtn{0}", k), [this, k] { ReduceStaff("Product", k); });
    }
    // These departments have a single row each, so the index is just 0 and the kind alone selects
    // them.
    for (const char* kind : {"Transport", "Sell", "Design"}) {
        const std::string k = kind;
        SetupLongPressButton(k + "AddBtn", [this, k] { AddStaff(k, 0); });
        SetupLongPressButton(k + "ReduceBtn", [this, k] { ReduceStaff(k, 0); });
    }
    SetupJobButtons();
    // The training button keeps the framework's click (and its sound).
    if (engine::Button* b = trainBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &People_Middle::OnTrainBtnClick));
}

// Moves a stepper button from its normal click to a LongPressButton on the same object, reusing
// one that is already there. Does nothing when the template lacks the button.
void People_Middle::SetupLongPressButton(const std::string& name, std::function<void()> action) {
    auto it = buttons.find(name);
    engine::Button* button = it == buttons.end() ? nullptr : it->second.Get();
    if (!button) return;
    LongPressButton* press = button->gameObject()->GetComponent<LongPressButton>();
    if (!press) press = button->gameObject()->AddComponent<LongPressButton>();
    // Without the button's own listeners (the framework's routing among them)
    // a tap steps once through onClick and a hold repeats through onLongPress.
    button->onClick.RemoveAllListeners();
    // A reused LongPressButton may already carry listeners; without clearing them one tap could
    // step more than once.
    press->onClick.RemoveAllListeners();
    press->onLongPress.RemoveAllListeners();
    // Tap and hold share this step, so each repeat of a hold sounds as well. The sound comes
    // before the action and therefore plays even when AddStaff turns the request down.
    auto step = [this, action] {
        GameAudioMgr::Instance()->PlayUpgradeClick();
        MarkSoundPlayed();
        action();
    };
    press->onClick.AddListener(engine::Callback<>::FromFunction(step, this));
    press->onLongPress.AddListener(engine::Callback<>::FromFunction(step, this));
}

void People_Middle::SetupJobButtons() {
    for (int k = 1; k <= 3; ++k) {
        auto it = buttons.find(Fmt("JobPlane_{0}_Btn", k));
        engine::Button* button = it == buttons.end() ? nullptr : it->second.Get();
        if (!button) continue;
        // One listener and no framework routing: one tap opens the popup once.
        button->onClick.RemoveAllListeners();
        // Buttons count from 1 and tabs from 0, so JobPlane_3_Btn opens tab 2, the policies. The
        // tab is captured by value and applied in the callback, once ShowPanel hands over the
        // page.
        const int tab = k - 1;
        button->onClick.AddListener(engine::Callback<>::FromFunction(
            [tab] {
                UIMgr::Instance()->ShowPanel<PeopleMgrPage>(E_UILayer::Top,
                                                            [tab](PeopleMgrPage* page) { page->SetActiveTab(tab); });
            },
            this));
    }
}

void People_Middle::InitializeUI() {
    // Drawn outright, because the check inside UpdateUI acts only on a difference: if the derived
    // state equals the member's starting value, the button text and slider would never get their
    // first drawing.
    UpdateTrainBtnState(DerivedTrainState());
    UpdateUI();
}

// Asks CanAddPeople again on each step, since a hold can go on after the last permitted addition.
// index is the product row from 1 to 6, or 0 for the other departments. There is no redraw here;
// the page redraws when E_PeopleData_Updated arrives.
void People_Middle::AddStaff(const std::string& kind, int index) {
    ::PeopleLogic* logic = peopleLogic.Get();
    if (logic && logic->CanAddPeople(kind)) logic->AddPeople(kind, index);
}

void People_Middle::ReduceStaff(const std::string& kind, int index) {
    if (::PeopleLogic* logic = peopleLogic.Get()) logic->ReducePeople(kind, index);
}

// ---- events ----------------------------------------------------------------

void People_Middle::OnEnable() {
    // Events sent while the page was disabled were not heard, so the redraw after subscribing
    // catches up with whatever changed meanwhile.
    AddListeners();
    UpdateUI();
}

void People_Middle::OnDisable() { RemoveListeners(); }

// OnDisable may already have unsubscribed; listening_ turns the second RemoveListeners into a
// no-op.
void People_Middle::OnDestroy() {
    RemoveListeners();
    if (engine::Button* b = trainBtn.Get()) ButtonUtils::RemoveBreathEffect(b);
}

// listening_ keeps repeated calls from subscribing twice, which would run the handlers twice per
// event. Any event added here needs its counterpart in RemoveListeners.
void People_Middle::AddListeners() {
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    for (E e : {E::E_PeopleData_Updated, E::E_Production_Unlocked, E::E_PolicyData_Updated, E::E_FashionData_Updated,
                E::E_SystemUnlock_Updated})
        ec->AddEventListener(e, this, &People_Middle::UpdateUI);
    ec->AddEventListener(E::E_Training_Started, this, &People_Middle::OnTrainingStarted);
    ec->AddEventListener(E::E_Training_Progress, this, &People_Middle::OnTrainingProgress);
    ec->AddEventListener(E::E_Training_Completed, this, &People_Middle::OnTrainingCompleted);
}

void People_Middle::RemoveListeners() {
    if (!listening_) return;
    // Cleared before the null test, so the page counts as unsubscribed even when there is no
    // EventCenter left to talk to.
    listening_ = false;
    auto* ec = EventCenter::Instance();
    if (!ec) return;
    using E = E_EventType;
    for (E e : {E::E_PeopleData_Updated, E::E_Production_Unlocked, E::E_PolicyData_Updated, E::E_FashionData_Updated,
                E::E_SystemUnlock_Updated})
        ec->RemoveEventListener(e, this, &People_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_Training_Started, this, &People_Middle::OnTrainingStarted);
    ec->RemoveEventListener(E::E_Training_Progress, this, &People_Middle::OnTrainingProgress);
    ec->RemoveEventListener(E::E_Training_Completed, this, &People_Middle::OnTrainingCompleted);
}

// ---- showing ---------------------------------------------------------------

void People_Middle::ShowMe() { UpdateUI(); }

// Resets only the look of a finished training, not TrainLogic's data. When the page is shown
// again, UpdateUI derives Complete from that data, sees that it differs from Ready and brings the
// text, full slider and breathing back.
void People_Middle::HideMe() {
    if (engine::Button* b = trainBtn.Get()) ButtonUtils::RemoveBreathEffect(b);
    if (currentTrainBtnState == TrainBtnState::Complete) UpdateTrainBtnState(TrainBtnState::Ready);
}

void People_Middle::OnPanelReallyShown() {
    CheckAndShowPeopleSpecialTask();
    engine::StartRoutine(this, EnsureLayoutIsCorrect());
}

// Waits one frame before measuring, then rebuilds the nested layouts around the product list.
// ProductManager is read after the wait, and if it is unset nothing is rebuilt.
engine::Routine People_Middle::EnsureLayoutIsCorrect() {
    co_await engine::NextFrame();
    engine::GameObject* start = ProductManager.Get();
    if (!start) co_return;
    // Collects from ProductManager up to the root, innermost first, keeping only objects whose
    // LayoutGroup or ContentSizeFitter gives them a layout to rebuild.
    std::vector<engine::RectTransform*> chain;
    for (engine::Transform* t = start->transform(); t; t = t->parent()) {
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        engine::GameObject* go = t->gameObject();
        if (rt && (go->GetComponent<engine::LayoutGroup>() || go->GetComponent<engine::ContentSizeFitter>()))
            chain.push_back(rt);
    }
    // Walks the chain backwards so that outer containers are rebuilt before inner ones. With list,
    // content and panel collected in that order, the panel goes first and the list last.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*it);
}

// An unknown key is silently ignored, so a misspelt name shows up as a label that never changes
// and not as an error.
void People_Middle::SetText(const std::string& key, const std::string& value) {
    auto it = textComponents.find(key);
    if (it != textComponents.end())
        if (engine::TextGraphic* t = it->second.Get()) t->SetText(value);
}

void People_Middle::SetInteractable(const std::string& key, bool interactable) {
    auto it = buttons.find(key);
    if (it != buttons.end()) ButtonUtils::UpdateButtonState(it->second.Get(), interactable);
}

void People_Middle::SetButtonShown(const std::string& key, bool shown) {
    auto it = buttons.find(key);
    if (it != buttons.end())
        if (engine::Button* b = it->second.Get()) SetShown(b->gameObject(), shown);
}

void People_Middle::UpdateUI() {
    // These two run before the data check below, so the training button and the product rows are
    // updated even when the rest is skipped. Neither calls UpdateUI back, so there is no
    // recursion.
    CheckAndSyncTrainingState();
    UpdateProductMgrPanels();
    SaveLoadDatas* store = Store();
    PeopleData* people = store ? store->PeopleData() : nullptr;
    const std::vector<Materials>* materials = store ? store->Materials() : nullptr;
    ::PeopleLogic* logic = peopleLogic.Get();
    // A missing store leaves people null too, so past this point store can be used without another
    // test. On an early return the remaining labels and the job cards keep their previous content.
    if (!people || !materials || !logic) {
        engine::Log::Warning("[People_Middle] Data is not ready, skipping UI update.");
        return;
    }
    SetText("PeopleNum", Fmt("总人口：{0}/{1}", people->Total_People, people->Total_PeopleLimit));
    SetText("PeopleIdleTrainNum", Fmt("待培训人口：{0}", people->Train_People));
    SetText("PeopleWage", "总工资：" + PerDay(people->Total_PeopleCost));
    if (engine::TextGraphic* t = TotalWageTmp.Get()) {
        // Summed here from the six product rows, the three departments and the idle staff, while
        // the PeopleWage label shows the stored Total_PeopleCost. Idle staff cost rate times
        // count: 4 people at 50 add 200.
        double sum = 0;
        for (int k = 1; k <= 6; ++k) sum += logic->CalculateProductWage(k);
        sum += logic->CalculateSellWage() + logic->CalculateTransportWage() + logic->CalculateDesignWage() +
               people->Free_PeopleCost * people->Free_People;
        t->SetText(PerDay(sum));
    }
    // The answer is the same for all product rows, so it is asked once; the limit per row is
    // compared inside the loop.
    const bool canAdd = logic->CanAddPeople("Product");
    // Row k takes its name from materials[k - 1], so the list's size bounds the loop as well: with
    // 4 materials, rows 5 and 6 are left untouched. At 20 of 20 staff the add button goes off and
    // the reduce button stays on.
    for (int k = 1; k <= 6 && k <= static_cast<int>(materials->size()); ++k) {
        const int staff = people->GetProductPeople(k);
        SetText(Fmt("ProductName{0}", k), (*materials)[static_cast<size_t>(k - 1)].name);
        SetText(Fmt("ProductPeopleMgr{0}", k), Fmt("{0}/{1}", staff, people->Product_PeopleLimit));
        SetText(Fmt("ProductPeopleWage{0}", k), PerDay(logic->CalculateProductWage(k)));
        SetInteractable(Fmt("PeopleAddBtn{0}", k), staff < people->Product_PeopleLimit && canAdd);
        SetInteractable(Fmt("PeopleReduceBtn{0}", k), staff > 0);
    }
    SetText("TransportPeopleMgr", Fmt("{0}/{1}", people->Transport_People, people->Transport_PeopleLimit));
    SetText("TransportPeopleWage", PerDay(logic->CalculateTransportWage()));
    SetText("SellPeopleMgr", Fmt("{0}/{1}", people->Sell_People, people->Sell_PeopleLimit));
    SetText("SellPeopleWage", PerDay(logic->CalculateSellWage()));
    SetText("DesignPeopleMgr", Fmt("{0}/{1}", people->Design_People, people->Design_PeopleLimit));
    SetText("DesignPeopleWage", PerDay(logic->CalculateDesignWage()));
    SetText("FreePeopleMgr", Fmt("{0}", people->Free_People));
    SetText("FreePeopleWage", PerDay(people->Free_PeopleCost * people->Free_People));

    SetInteractable("TransportAddBtn",
                    people->Transport_People < people->Transport_PeopleLimit && logic->CanAddPeople("Transport"));
    SetInteractable("TransportReduceBtn", people->Transport_People > 0);
    SetInteractable("SellAddBtn", people->Sell_People < people->Sell_PeopleLimit && logic->CanAddPeople("Sell"));
    SetInteractable("SellReduceBtn", people->Sell_People > 0);

    const std::vector<FashionDesignData>* designs = store->FashionDesigns();
    // One design in progress is enough to hide both design buttons, and the tip is shown instead.
    // Their enabled state is then left alone, and the first redraw after the design ends sets it
    // again.
    const bool designing = designs && std::any_of(designs->begin(), designs->end(),
                                                   [](const FashionDesignData& d) { return d.isDesigning; });
    SetButtonShown("DesignAddBtn", !designing);
    SetButtonShown("DesignReduceBtn", !designing);
    if (designing) {
        if (engine::TextGraphic* t = DesignTipTmp.Get()) {
            SetShown(t->gameObject(), true);
            t->SetText("时装设计中");
        }
    } else {
        SetInteractable("DesignAddBtn",
                        people->Design_People < people->Design_PeopleLimit && logic->CanAddPeople("Design"));
        SetInteractable("DesignReduceBtn", people->Design_People > 0);
        if (engine::TextGraphic* t = DesignTipTmp.Get()) SetShown(t->gameObject(), false);
    }

    // The stored value is a fraction, so 0.35 is shown as 35%.
    if (engine::TextGraphic* t = WelfareNumTmp.Get())
        t->SetText(Fmt("当前福利支出：{0:F0}%", people->CurrentWelfareValue * 100));
    if (engine::TextGraphic* t = PeopleLimitTmp.Get()) t->SetText(Fmt("当前总人口上限：{0}", people->Total_PeopleLimit));
    if (engine::TextGraphic* t = NowPolicyTmp.Get()) {
        // Without a policy in force the page says "无", as the HR popup does.
        std::string title = "无";
        // The first policy with ownState set supplies the title; a missing list, or one without
        // such a policy, leaves the default.
        if (const std::vector<PolicyData>* policies = store->PolicyData())
            for (const PolicyData& p : *policies)
                if (p.ownState) {
                    title = p.policyTitle;
                    break;
                }
        t->SetText("当前制度：" + title);
    }
    if (engine::TextGraphic* t = TrainProgressTime.Get()) {
        ::TrainLogic* train = trainLogic.Get();
        // A running training shows its remaining time with two digits per part, so 1 hour, 2
        // minutes and 3 seconds read 01:02:03. A finished one shows a fixed text, and otherwise
        // the label is hidden.
        if (train && train->IsTraining()) {
            const auto [h, m, s] = train->GetRemainingTime();
            t->SetText(Fmt("{0:00}:{1:00}:{2:00}", h, m, s));
            SetShown(t->gameObject(), true);
        } else if (train && train->IsTrainingCompleted()) {
            t->SetText("培训完成");
            SetShown(t->gameObject(), true);
        } else {
            SetShown(t->gameObject(), false);
        }
    }
    UpdateJobUnlockStatus();
}

// Hides the rows of products the player has not unlocked. When the product list is missing, all
// the rows that exist are hidden.
void People_Middle::UpdateProductMgrPanels() {
    SaveLoadDatas* store = Store();
    const std::vector<ProductData>* products = store ? store->ProductData() : nullptr;
    for (int k = 1; k <= 6; ++k) {
        engine::GameObject* row = productMgrs[static_cast<size_t>(k - 1)].Get();
        if (!row) continue;
        bool unlocked = false;
        // Each row stands for two neighbouring products, and either one being unlocked shows it:
        // row 1 looks at entries 0 and 1, row 3 at 4 and 5. An index past the end counts as
        // locked.
        for (size_t i : {static_cast<size_t>(2 * k - 2), static_cast<size_t>(2 * k - 1)})
            if (products && i < products->size() && (*products)[i].unLockState) unlocked = true;
        SetShown(row, unlocked);
    }
}

void People_Middle::UpdateJobUnlockStatus() {
    SystemUnlockManager* unlocks = FindLiveManager(unlocks_);
    for (int k = 0; k < 3; ++k) {
        // Open is the default, so without an unlock manager all three cards are usable.
        bool unlocked = true;
        if (unlocks) {
            if (k == 0) unlocked = unlocks->IsWelfareAndFireUnlocked();
            if (k == 1) unlocked = unlocks->IsCompanyExpansionUnlocked();
            if (k == 2) unlocked = unlocks->IsCompanyPolicyUnlocked();
        }
        SetShown(jobUnlock[k].Get(), unlocked);
        SetShown(jobLock[k].Get(), !unlocked);
        if (unlocked) continue;
        // Reached only for a locked card. The manager's own description wins, and the text in
        // kJobs fills in when there is none.
        const SystemUnlockInfo* info = unlocks ? unlocks->GetSystemUnlockInfo(kJobs[k].key) : nullptr;
        const std::string text = info && !info->unlockDescription.empty() ? info->unlockDescription : kJobs[k].fallback;
        if (engine::TextGraphic* t = jobLockTmp[k].Get()) t->SetText(text);
    }
}

// ---- the training button ---------------------------------------------------

People_Middle::TrainBtnState People_Middle::DerivedTrainState() {
    ::TrainLogic* train = trainLogic.Get();
    const TrainData* t = train ? train->GetTrainData() : nullptr;
    if (!t) return TrainBtnState::Ready;
    // Tested before IsTraining, so a record with both flags set counts as complete. Without any
    // record the state is Ready.
    if (t->IsTrainingCompleted) return TrainBtnState::Complete;
    if (t->IsTraining) return TrainBtnState::Training;
    return TrainBtnState::Ready;
}

// Catches changes whose event the page did not hear, such as a training that finished while it was
// disabled. Equal states return early, so a running training's slider is not moved here;
// OnTrainingProgress does that by calling UpdateTrainBtnState itself.
void People_Middle::CheckAndSyncTrainingState() {
    const TrainBtnState derived = DerivedTrainState();
    if (derived == currentTrainBtnState) return;
    engine::Log::Info(Fmt("[People_Middle] 培训状态不一致，更新UI - 当前: {0}, 期望: {1}", StateName(currentTrainBtnState),
                          StateName(derived)));
    UpdateTrainBtnState(derived);
}

// Records the state and redraws text, slider and breathing together, so the three cannot disagree.
// It changes only the page, never the training data.
void People_Middle::UpdateTrainBtnState(TrainBtnState state) {
    currentTrainBtnState = state;
    if (engine::TextGraphic* t = trainBtnText.Get()) t->SetText(trainBtnStateText[state]);
    if (engine::Slider* s = trainSlider.Get()) {
        // Ready leaves the slider at 0, Complete fills it to 1, and Training takes the logic's
        // current progress.
        float value = 0;
        if (state == TrainBtnState::Complete) value = 1;
        if (state == TrainBtnState::Training && trainLogic) value = trainLogic->GetTrainingProgress();
        s->SetValue(value);
    }
    if (engine::Button* b = trainBtn.Get()) {
        if (state == TrainBtnState::Complete)
            ButtonUtils::AddBreathEffect(b, 1.0f, 1.1f, 1.0f, engine::Ease::InOutSine);
        else
            ButtonUtils::RemoveBreathEffect(b);
    }
}

// The button has two jobs: after a finished training it collects the result, while in Ready and
// Training it opens the training popup.
void People_Middle::OnTrainBtnClick() {
    if (currentTrainBtnState == TrainBtnState::Complete) {
        // The training is closed first and the people data refreshed after it, so the redraw below
        // works from the new figures. That redraw derives the state again, so Ready lasts only if
        // TrainLogic no longer reports a completed training.
        if (::TrainLogic* train = trainLogic.Get()) train->TrainingCompleteButton();
        if (::PeopleLogic* logic = peopleLogic.Get()) logic->UpdatePeopleData();
        UpdateTrainBtnState(TrainBtnState::Ready);
        UpdateUI();
        return;
    }
    UIMgr::Instance()->ShowPanel<TrainPlane>(E_UILayer::Top);
}

void People_Middle::OnTrainingStarted() {
    UpdateTrainBtnState(TrainBtnState::Training);
    UpdateUI();
}

void People_Middle::OnTrainingProgress() {
    ::TrainLogic* train = trainLogic.Get();
    // A progress event that arrives when no training is running is dropped; otherwise it would put
    // a finished button back to its Training look.
    if (!train || !train->IsTraining()) return;
    UpdateTrainBtnState(TrainBtnState::Training);
    UpdateUI();
}

void People_Middle::OnTrainingCompleted() {
    UpdateTrainBtnState(TrainBtnState::Complete);
    UpdateUI();
}

// ---- guide task 100 ---------------------------------------------------------

engine::GameObject* People_Middle::GuideBox() const {
    engine::Transform* parent = guideObject.Get();
    if (!parent) return nullptr;
    // Returns the first child on the first pass; with no children the loop body never runs and
    // null is returned.
    for (engine::GameObject* child : parent->gameObject()->children()) return child;
    return nullptr;
}

void People_Middle::CheckAndShowPeopleSpecialTask() {
    // The member flag is tested first, so later calls end without touching the store. When the
    // saved flag is found set, it is copied into the member for the same reason.
    if (hasShownSpecialTask) return;
    SaveLoadDatas* store = Store();
    GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
    if (guide && guide->specialTask100Shown) {
        hasShownSpecialTask = true;
        return;
    }
    ShowPeopleSpecialTask();
    hasShownSpecialTask = true;
    // guide is non-null only when store is, so the save needs no test of its own. Without guide
    // data only the member flag is set.
    if (guide) {
        guide->specialTask100Shown = true;
        store->SaveGuideTaskData();
    }
}

// Places the introduction box for task 100 under guideObject and hides peopleBuySell while it is
// up. Needs the loaded prefab, the parent, the store and a config with id 100; if one is missing,
// it returns with the page unchanged.
void People_Middle::ShowPeopleSpecialTask() {
    SaveLoadDatas* store = Store();
    engine::Transform* parent = guideObject.Get();
    if (!guideTaskPrefab || !parent || !store) return;
    const std::vector<GuideTaskConfig>& configs = store->GetAllGuideTaskConfigs();
    auto it = std::find_if(configs.begin(), configs.end(), [](const GuideTaskConfig& c) { return c.id == 100; });
    if (it == configs.end()) return;
    // Hidden only after the checks above have passed, so none of those early returns can leave it
    // hidden. From here on each path has to bring it back: the failed Instantiate does so at once,
    // the normal path in the callback.
    SetShown(peopleBuySell.Get(), false);
    engine::GameObject* box = guideTaskPrefab->Instantiate(parent->gameObject());
    if (!box) {
        SetShown(peopleBuySell.Get(), true);
        return;
    }
    // The box may outlive the page, so the callback reaches peopleBuySell through a Ref it tests
    // first.
    engine::Ref<People_Middle> self(this);
    guidebox::OfferIntroduction(box, it->taskText, it->description, it->reward, [self] {
        if (People_Middle* me = self.Get()) SetShown(me->peopleBuySell.Get(), true);
    });
    guidebox::SlideIn(box);
}
