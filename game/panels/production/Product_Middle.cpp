/*
 * Shows the production page from the saved game data and passes its clicks on to the production
 * logic component that it adds to its own object. Awake looks the controls up once by composed
 * names such as Production_2_1_Name and keeps them in maps, and later refreshes build the same
 * names to reach them. Data events end in one full redraw, while progress events touch a single
 * slot. Listening starts on enable and stops on disable or destroy, and teardown also ends timers
 * and running tweens.
 */
#include "game/panels/production/Product_Middle.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/GuideManager.h"
#include "game/company/ProductLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/TimerMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/ChildSearch.h"
#include "game/panels/production/PanelRefLists.h"
#include "game/panels/common/ScrollViewAdapter.h"
#include "game/panels/production/LiveManager.h"
#include "game/panels/production/PageLabels.h"
#include "game/panels/production/PageNumbers.h"

namespace {

// Null until the store exists and has finished initialising, so the accessors built on it return
// null in that state and their callers test for it.
SaveLoadDatas* Store() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store && store->IsInitialized() ? store : nullptr;
}

// Empty pieces are kept, so the result has one part more than there are separators:
// "Production_2_1_Make" gives four parts, and an empty string gives one empty part. Callers can
// therefore rely on fixed positions.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Accepts plain digits only, so a sign or a space fails. The limit of nine characters keeps the
// largest value at 999999999, which fits a 32-bit int without overflow.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Written only on success, so the caller's variable keeps its earlier value when parsing
    // fails.
    out = v;
    return true;
}

}  // namespace

// ---- records ---------------------------------------------------------------

std::vector<ProductData>* Product_Middle::ProductData() const { return Store() ? Store()->ProductData() : nullptr; }
PeopleData* Product_Middle::PeopleData() const { return Store() ? Store()->PeopleData() : nullptr; }
// The list belongs to the store; the page only borrows the pointer and fetches it afresh for each
// use instead of keeping it.
std::vector<Materials>* Product_Middle::MaterialList() const { return Store() ? Store()->Materials() : nullptr; }

GuideManager* Product_Middle::Guide() const {
    // The game manager makes the guide during start-up; the page never does.
    return FindLiveManager(guide_);
}

// Matches a scene field by name and returns whether the value was accepted. Names not listed here
// go on to the base panel, so a new field needs its own line before the last return.
bool Product_Middle::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    using panelfields::SetRefList;
    if (name == "productLines") return SetRefList(productLines, v);
    if (name == "productionMakePanels") return SetRefList(productionMakePanels, v);
    if (name == "productionUnlockPanels") return SetRefList(productionUnlockPanels, v);
    if (name == "materialPanels") return SetRefList(materialPanels, v);
    if (name == "materialItems") return SetRef(materialItems, v);
    // The comma operator runs the assignment first and then makes IsNumber the returned result.
    if (name == "materialItemsBaseHeight") return materialItemsBaseHeight = v.AsFloat(materialItemsBaseHeight), v.IsNumber();
    if (name == "materialSprites") return panelfields::SetSprites(materialSprites, v);
    if (name == "productAdBoostBtn") return SetRef(productAdBoostBtn, v);
    if (name == "adLastTimeText") return SetRef(adLastTimeText, v);
    if (name == "boostTmp") return SetRef(boostTmp, v);
    if (name == "scrollViewAdapter") return SetRef(scrollViewAdapter, v);
    if (name == "factoryImages") return SetRefList(factoryImages, v);
    // Null counts as a valid value as well as a string, so a scene may leave the guide box
    // template unset. Awake starts no load when the name is empty.
    if (name == "guideTaskPrefab") return guideTaskPrefabName = v.AsString(), v.IsString() || v.IsNull();
    if (name == "guideObject") return SetRef(guideObject, v);
    return BasePanel::SetField(name, v);
}

// ---- creation --------------------------------------------------------------

void Product_Middle::Awake() {
    BasePanel::Awake();
    // The maps have to be filled before anything below writes to a label or button by key, because
    // a key that is not registered is skipped without a message.
    RegisterControls();
    // The logic sits on the page's own object, and the Ref kept here is tested before each use
    // because it can come back empty.
    productLogic = engine::Ref<::ProductLogic>(gameObject()->AddComponent<::ProductLogic>());
    if (!guideTaskPrefabName.empty())
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", guideTaskPrefabName,
            [self = engine::Ref<Product_Middle>(this)](std::shared_ptr<engine::TemplateAsset> prefab) {
                // The load may finish after the page is gone. The callback holds a Ref instead of
                // a bare pointer and drops the template when the page can no longer be reached.
                if (Product_Middle* me = self.Get()) me->guideTaskPrefab = std::move(prefab);
            },
            true);
    UpdateMaterialGearDisplay();
    InitAdButton();
    // The resting sizes are taken before any bounce can run. Both the bounce and its stop return
    // to these values, so reading them later could record a half-shrunk picture as normal.
    for (int i = 0; i < kProductCount; ++i)
        if (engine::Transform* t = factoryImages[static_cast<size_t>(i)].Get())
            originalScales[static_cast<size_t>(i)] = t->localScale();
    // Starting one cooldown in the past lets a bounce through even at time zero: 0 - (-0.1) is
    // 0.1, which is not below the 0.1 limit.
    lastAnimationTime.fill(-ANIMATION_COOLDOWN);
    // Every later tween that names no ease of its own is linear.
    engine::Tweens::SetDefaultEase(engine::Ease::Linear);
    engine::Tweens::SetDefaultAutoKill(true);
    RestoreAdBoostState();
}

// Returns null both when no child has the name and when the child lacks the wanted component, so
// callers register only what was really found.
template <class T>
T* Product_Middle::FindControl(const std::string& name) const {
    engine::GameObject* go = childsearch::FindChildrenFirst(gameObject(), name);
    return go ? go->GetComponent<T>() : nullptr;
}

// Fills the control maps once, since searching the object tree by name on every refresh would be
// far slower. A control that the template lacks simply gets no entry, and the setters then do
// nothing for it.
void Product_Middle::RegisterControls() {
    auto text = [this](const std::string& name) {
        if (auto* t = FindControl<engine::TextGraphic>(name)) textComponents[name] = engine::Ref<engine::TextGraphic>(t);
    };
    auto button = [this](const std::string& name) {
        if (auto* b = FindControl<engine::Button>(name)) buttonComponents[name] = engine::Ref<engine::Button>(b);
    };
    for (int n = 1; n <= kMaterialCount; ++n) {
        // The number replaces {0}, so material 3 registers Material_3_Name, Material_3_Num and
        // Material_3_Price.
        for (const char* f : {"Material_{0}_Name", "Material_{0}_Num", "Material_{0}_Price"}) text(textformat::Fmt(f, n));
        button(textformat::Fmt("Material_{0}_BuyBtn", n));
    }
    currentMaterialGearTmp = engine::Ref<engine::TextGraphic>(FindControl<engine::TextGraphic>("CurrentMaterialGearTmp"));
    // The gear label is reachable both through its member and by key, and both refer to the same
    // object.
    if (currentMaterialGearTmp) textComponents["CurrentMaterialGearTmp"] = currentMaterialGearTmp;
    changeMaterialGearBtn = engine::Ref<engine::Button>(FindControl<engine::Button>("ChangeMaterialGearBtn"));
    if (auto* b = changeMaterialGearBtn.Get()) {
        buttonComponents["ChangeMaterialGearBtn"] = changeMaterialGearBtn;
        // This button has its own listener because ClickBtn has no branch for its name.
        b->onClick.AddListener(engine::Callback<>::Make(this, &Product_Middle::OnChangeMaterialGearClick));
    }
    for (int line = 1; line <= kLineCount; ++line) {
        text(textformat::Fmt("Production_{0}_NameText", line));
        for (int slot = 1; slot <= 2; ++slot) {
            const std::string base = textformat::Fmt("Production_{0}_{1}", line, slot);
            for (const char* suffix :
                 {"_Name", "_NumText", "_SpeedText", "_PeopleNumText", "_MoneySpeed", "_StatusText", "_UnlockText",
                  "_UnlockTitle"})
                text(base + suffix);
            // The spelling of this suffix is part of the key. UpdateActiveProductionUI,
            // UpdateButtonStates and ClickBtn use the same spelling, so changing it in one place
            // alone breaks the lookup or the click.
            button(base + "_UpgrdeBtn");
            if (auto* s = FindControl<engine::Slider>(base + "_Slider"))
                sliderComponents[base + "_Slider"] = engine::Ref<engine::Slider>(s);
            // Names such as Material1Num repeat under every slot, so the search starts at the
            // slot's own cost object. The stored key adds the slot to stay unique, for example
            // Production_2_1_CostMaterial1Num.
            if (engine::GameObject* cost = childsearch::FindChildrenFirst(gameObject(), base + "_CostText")) {
                for (int k = 1; k <= 2; ++k) {
                    for (const char* part : {"Num", "Name"})
                        if (auto* go = childsearch::FindChildrenFirst(cost, textformat::Fmt("Material{0}{1}", k, part)))
                            if (auto* t = go->GetComponent<engine::TextGraphic>())
                                textComponents[textformat::Fmt("{0}_CostMaterial{1}{2}", base, k, part)] =
                                    engine::Ref<engine::TextGraphic>(t);
                    if (auto* go = childsearch::FindChildrenFirst(cost, textformat::Fmt("Material{0}Img", k)))
                        if (auto* img = go->GetComponent<engine::Image>())
                            imageComponents[textformat::Fmt("{0}_CostMaterial{1}Img", base, k)] =
                                engine::Ref<engine::Image>(img);
                }
            }
        }
    }
    text("Production_moneyTotalSpeedMax");
    button("Production1ManualBtn");
}

// ---- registries ------------------------------------------------------------

engine::TextGraphic* Product_Middle::TextOf(const std::string& key) const {
    // Null covers two cases: the key was never registered, or the control behind its Ref no longer
    // exists. Using find also keeps a lookup from inserting an empty entry.
    auto it = textComponents.find(key);
    return it == textComponents.end() ? nullptr : it->second.Get();
}

engine::Button* Product_Middle::ButtonOf(const std::string& key) const {
    auto it = buttonComponents.find(key);
    return it == buttonComponents.end() ? nullptr : it->second.Get();
}

engine::Slider* Product_Middle::SliderOf(const std::string& key) const {
    auto it = sliderComponents.find(key);
    return it == sliderComponents.end() ? nullptr : it->second.Get();
}

// A missing label is skipped silently, so callers can write optional texts without checking the
// template first.
void Product_Middle::SetText(const std::string& key, const std::string& value) {
    if (engine::TextGraphic* t = TextOf(key)) t->SetText(value);
}

void Product_Middle::ShowText(const std::string& key, bool shown) {
    if (engine::TextGraphic* t = TextOf(key)) t->gameObject()->SetActive(shown);
}

// The label inside a button is not registered under a key of its own; it is reached through the
// button's object.
void Product_Middle::SetButtonText(const std::string& key, const std::string& value) {
    if (engine::Button* b = ButtonOf(key)) pagelabels::SetFirstLabel(b->gameObject(), value);
}

void Product_Middle::UpdateButtonState(const std::string& key, bool interactable) {
    ButtonUtils::UpdateButtonState(ButtonOf(key), interactable);
}

// Sets the bar without raising its change event, so a progress update is not taken for input by
// the player.
void Product_Middle::SetSlider(const std::string& key, float value) {
    if (engine::Slider* s = SliderOf(key)) s->SetValueWithoutNotify(value);
}

// Turns a panel name into an array position. ProductLine3 gives productLines[2], and
// Production_2_1_Make gives index 2 * 2 + 1 - 3 = 2 in the make panels. A name that does not fit
// the pattern changes nothing.
void Product_Middle::SetActivePanel(const std::string& panelName, bool active) {
    // Switching only on a real difference avoids a needless new layout of the page at each
    // refresh.
    auto set = [active](engine::GameObject* go) {
        if (go && go->activeSelf() != active) go->SetActive(active);
    };
    if (panelName.rfind("ProductLine", 0) == 0) {
        int n = 0;
        // The prefix ProductLine is 11 characters long, so the rest must be the line number alone.
        if (ParseInt(panelName.substr(11), n) && n >= 1 && n <= kLineCount) set(productLines[static_cast<size_t>(n - 1)].Get());
        return;
    }
    const bool make = panelName.find("_Make") != std::string::npos;
    const bool unlock = panelName.find("_Unlock") != std::string::npos;
    if (!make && !unlock) return;
    const std::vector<std::string> parts = Split(panelName, '_');
    int line = 0, slot = 0;
    // The size test comes first because the other two conditions read parts[1] and parts[2].
    if (parts.size() < 3 || !ParseInt(parts[1], line) || !ParseInt(parts[2], slot)) return;
    const int index = ProductIndex(line, slot);
    if (index < 0 || index >= kProductCount) return;
    set((make ? productionMakePanels : productionUnlockPanels)[static_cast<size_t>(index)].Get());
}

// ---- events ----------------------------------------------------------------

void Product_Middle::OnEnable() { AddListeners(); }
// Disabling drops the event subscriptions only; timers and tweens are ended in OnDestroy.
void Product_Middle::OnDisable() { RemoveListeners(); }

void Product_Middle::AddListeners() {
    // The flag makes repeated calls harmless. Without it a second call would subscribe every
    // handler again and each event would be handled twice.
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    ec->AddEventListener(E::E_BaseResource_Updated, this, &Product_Middle::UpdateUI);
    ec->AddEventListener(E::E_Materials_Updated, this, &Product_Middle::UpdateUI);
    ec->AddEventListener(E::E_Production_Completed, this, &Product_Middle::UpdateUI);
    // Progress comes with the index of one product, so it goes to a handler for that slot instead
    // of a redraw of the whole page.
    ec->AddEventListener(E::E_Production_Progress_Updated, this, &Product_Middle::UpdateProductionSlider);
    ec->AddEventListener(E::E_PeopleData_Updated, this, &Product_Middle::UpdateUI);
    ec->AddEventListener(E::E_ProductData_Updated, this, &Product_Middle::UpdateUI);
    ec->AddEventListener(E::E_AdBoost_End, this, &Product_Middle::OnAdBoostEnd);
    ec->AddEventListener(E::E_AdBoost_Start, this, &Product_Middle::OnAdBoostStart);
    ec->AddEventListener(E::E_Materials_Status_Changed, this, &Product_Middle::OnMaterialsStatusChanged);
    ec->AddEventListener(E::E_MaterialGear_Selected, this, &Product_Middle::OnMaterialGearSelected);
    ec->AddEventListener(E::E_GuideTaskData_Updated, this, &Product_Middle::UpdateGuideProgressIfNeeded);
}

// Mirrors AddListeners entry by entry, with the same event and the same handler. An event added
// there must be removed here too, or it could still call the page after it is disabled.
void Product_Middle::RemoveListeners() {
    if (!listening_) return;
    // Cleared before the event centre is looked up, so the later call from OnDestroy returns at
    // once even when no centre was found.
    listening_ = false;
    auto* ec = EventCenter::Instance();
    if (!ec) return;
    using E = E_EventType;
    ec->RemoveEventListener(E::E_BaseResource_Updated, this, &Product_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_Materials_Updated, this, &Product_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_Production_Completed, this, &Product_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_Production_Progress_Updated, this, &Product_Middle::UpdateProductionSlider);
    ec->RemoveEventListener(E::E_PeopleData_Updated, this, &Product_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_ProductData_Updated, this, &Product_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_AdBoost_End, this, &Product_Middle::OnAdBoostEnd);
    ec->RemoveEventListener(E::E_AdBoost_Start, this, &Product_Middle::OnAdBoostStart);
    ec->RemoveEventListener(E::E_Materials_Status_Changed, this, &Product_Middle::OnMaterialsStatusChanged);
    ec->RemoveEventListener(E::E_MaterialGear_Selected, this, &Product_Middle::OnMaterialGearSelected);
    ec->RemoveEventListener(E::E_GuideTaskData_Updated, this, &Product_Middle::UpdateGuideProgressIfNeeded);
}

void Product_Middle::OnDestroy() {
    RemoveListeners();
    StopAdCycleTimers();
    // An id of -1 means that no timer is running, and it is put back after stopping so the old id
    // is not used again.
    if (adBoostTimerId != -1) {
        OfflineTimerMgr::Instance()->StopTimer(adBoostTimerId);
        adBoostTimerId = -1;
    }
    StopManualProduction();
    // Runs for all twelve pictures, including those at rest, since stopping an idle one only sets
    // its resting size again.
    for (int i = 0; i < kProductCount; ++i) StopFactoryAnimation(i);
    if (engine::GameObject* btn = productAdBoostBtn.Get())
        if (auto* b = btn->GetComponent<engine::Button>()) ButtonUtils::RemoveShakeEffect(b);
}

// ---- showing ---------------------------------------------------------------

void Product_Middle::ShowMe() {
    if (ScrollViewAdapter* adapter = scrollViewAdapter.Get()) adapter->AdjustScrollViewHeight();
    UpdateUI();
    UpdateMaterialGearDisplay();
    SetProductionButtonState();
    // Runs in addition to the immediate refresh above: a frame later the logic is asked to update
    // the progress of each unlocked product.
    engine::StartRoutine(this, ForceUpdateNextFrame());
    engine::StartRoutine(this, DelayedGuideCheck());
}

engine::Routine Product_Middle::ForceUpdateNextFrame() {
    co_await engine::NextFrame();
    ForceUpdateAllProductionStates();
}

void Product_Middle::UpdateUI() {
    // Lines whose cycles end in one timer pass each ask for a refresh three
    // times (resources, materials, production): a dozen lines ending together
    // made one frame refresh the page thirty-six times. Within a pass the
    // page is refreshed once, when it is over, showing what the last would.
    if (TimerMgr::Passing()) {
        if (refreshAfterPass_) return;
        // The first request in a pass queues the refresh and the rest return early, so 36 requests
        // in one pass lead to one redraw.
        refreshAfterPass_ = true;
        TimerMgr::AfterPass(engine::Callback<>::Make(this, &Product_Middle::RefreshAfterPass));
        return;
    }
    RefreshNow();
}

void Product_Middle::RefreshAfterPass() {
    // Cleared before the redraw, so a request made while it runs can queue a new refresh instead
    // of being swallowed by the old flag.
    refreshAfterPass_ = false;
    RefreshNow();
}

void Product_Middle::RefreshNow() {
    // Counts redraws that really ran, not requests for them.
    ++refreshes_;
    UpdateMaterialsUI();
    UpdateProductionUI();
    UpdateButtonStates();
    SetProductionButtonState();
    CheckWorkClothLevelForAdUnlock();
}

// ---- lines and slots -------------------------------------------------------

bool Product_Middle::IsFirstFalseUnlock(int productIndex) const {
    const std::vector<::ProductData>* products = ProductData();
    if (!products) return false;
    // The search ends at the first locked product whichever index was asked for. With products 0
    // to 2 unlocked and 3 and 4 locked, only index 3 gives true; when everything is unlocked, no
    // index does.
    for (size_t i = 0; i < products->size(); ++i)
        if (!(*products)[i].unLockState) return static_cast<int>(i) == productIndex;
    return false;
}

void Product_Middle::UpdateProductionUI() {
    const std::vector<::ProductData>* products = ProductData();
    if (!products) return;
    if (ProductLogic* logic = productLogic.Get())
        SetText("Production_moneyTotalSpeedMax",
                "预计产能价值：" + pagenumbers::Amount(logic->GetTotalActualMoneySpeed()) + "/天");
    // Products are read in pairs, so 12 give six lines and an unpaired last one is left out: 5
    // products give two lines. The upper limit keeps the line number within the panels that exist.
    const int lines = std::min(static_cast<int>(products->size()) / 2, kLineCount);
    for (int line = 1; line <= lines; ++line) {
        const ::ProductData& a = (*products)[static_cast<size_t>(2 * line - 2)];
        const ::ProductData& b = (*products)[static_cast<size_t>(2 * line - 1)];
        const bool nextA = !a.unLockState && IsFirstFalseUnlock(2 * line - 2);
        const bool nextB = !b.unLockState && IsFirstFalseUnlock(2 * line - 1);
        // At most one product on the page is next to unlock, so beyond the lines already in use
        // just the line holding that product appears.
        const bool shown = a.unLockState || b.unLockState || nextA || nextB;
        SetActivePanel(textformat::Fmt("ProductLine{0}", line), shown);
        // A hidden line's texts are not brought up to date; they are written again by the first
        // refresh that shows the line.
        if (!shown) continue;
        SetText(textformat::Fmt("Production_{0}_NameText", line), a.type + "生产线");
        for (int slot = 1; slot <= 2; ++slot) {
            const ::ProductData& p = slot == 1 ? a : b;
            const bool next = slot == 1 ? nextA : nextB;
            const std::string make = textformat::Fmt("Production_{0}_{1}_Make", line, slot);
            const std::string unlock = textformat::Fmt("Production_{0}_{1}_Unlock", line, slot);
            // A slot shows its make panel, its unlock panel or neither. A locked product that is
            // not yet next in order has both hidden.
            SetActivePanel(make, p.unLockState);
            SetActivePanel(unlock, !p.unLockState && next);
            if (p.unLockState)
                UpdateActiveProductionUI(line - 1, slot, p);
            else if (next)
                UpdateUnlockUI(line - 1, slot, p);
        }
    }
}

void Product_Middle::UpdateActiveProductionUI(int lineIndex, int slot, const ::ProductData& product) {
    ProductLogic* logic = productLogic.Get();
    const int line = lineIndex + 1;
    // Product ids start at 1 while the logic counts from 0, so id 5 is asked for as index 4.
    const int p = product.id - 1;
    const std::string base = textformat::Fmt("Production_{0}_{1}", line, slot);
    const double limit = product.stockNumLimit();
    const bool full = product.stockNum >= limit;
    // With no logic component this is false, so a slot that is not full then reads as short of
    // materials.
    const bool enough = logic && logic->HasSufficientMaterials(p);
    SetText(base + "_Name", product.clothName);
    SetText(base + "_NumText", "库存:" + pagenumbers::Stock(product.stockNum) + "/" + pagenumbers::Stock(limit));

    const GuideTaskSaveData* guide = Store() ? Store()->GuideTaskData() : nullptr;
    // While guide task 2 is current and the guide is unfinished, the very first slot shows the
    // manual label in place of its capacity, and keeps it visible even when stock is full or
    // materials are short.
    const bool handMade = line == 1 && slot == 1 && guide && guide->currentTaskId == 2 && !guide->isGuideCompleted;
    if (handMade) {
        SetText(base + "_SpeedText", "手动生产");
        ShowText(base + "_SpeedText", true);
    } else {
        SetText(base + "_SpeedText", "产能:" + pagenumbers::Amount(logic ? logic->GetActualCapacity(p) : 0) + "/天");
        // The capacity is hidden when the slot is full or short, because the status text then
        // tells why nothing is produced.
        ShowText(base + "_SpeedText", !full && enough);
    }
    // Full stock takes precedence over missing materials when both hold, the same order that
    // UpdateProductionSlider uses, so the two paths do not overwrite each other with different
    // messages.
    SetText(base + "_StatusText", full ? "库存已满" : (enough ? "" : "原料不足"));
    if (const ::PeopleData* people = PeopleData())
        SetText(base + "_PeopleNumText", textformat::Fmt("人员：{0}人", people->GetProductPeople(line)));
    SetButtonText(base + "_UpgrdeBtn",
                  textformat::Fmt("等级{0}\n{1}", product.upgradeLevel, pagenumbers::Amount(product.upgradeCost())));
    UpdateCostImages(line, slot, product);
    SetText(base + "_MoneySpeed", "产钱：" + pagenumbers::Amount(logic ? logic->GetActualMoneySpeed(p) : 0) + "/天");
}

void Product_Middle::UpdateUnlockUI(int lineIndex, int slot, const ::ProductData& product) {
    const std::string base = textformat::Fmt("Production_{0}_{1}", lineIndex + 1, slot);
    SetText(base + "_UnlockTitle", "新产线：" + product.clothName);
    // The first product has no predecessor whose level could be named, so it gets a fixed text.
    if (product.id == 1) {
        SetText(base + "_UnlockText", "开始游戏即可解锁");
        return;
    }
    const std::vector<::ProductData>* products = ProductData();
    // Position of the preceding product: id 5 sits at index 4, so the one before it is at 5 - 2 =
    // 3. The unlock text names that product and the level it must reach.
    const int before = product.id - 2;
    if (!products || before < 0 || before >= static_cast<int>(products->size())) return;
    SetText(base + "_UnlockText", textformat::Fmt("{0}产线等级达到{1}", (*products)[static_cast<size_t>(before)].clothName,
                                                  product.unlockCondition));
}

void Product_Middle::UpdateCostImages(int line, int slot, const ::ProductData& product) {
    // Without any pictures the cost area is left just as it stands, neither filled nor hidden.
    if (materialSprites.empty()) return;
    const std::string base = textformat::Fmt("Production_{0}_{1}_CostMaterial", line, slot);
    auto image = [this](const std::string& key) -> engine::Image* {
        auto it = imageComponents.find(key);
        return it == imageComponents.end() ? nullptr : it->second.Get();
    };
    const std::vector<Materials>* materials = MaterialList();
    // The id list and the amount list are read side by side, so the shorter one decides, with two
    // places at most. Three ids with one amount fill one place and the other is hidden.
    const size_t n = std::min<size_t>({product.costMaterialId.size(), product.costMaterialNum.size(), 2});
    // Each part is shown or hidden once, as it ends up: a refresh that
    // changes nothing switches nothing (every switch re-lays out the page).
    for (size_t i = 0; i < 2; ++i) {
        const int k = static_cast<int>(i) + 1;
        const std::string num = textformat::Fmt("{0}{1}Num", base, k);
        const std::string name = textformat::Fmt("{0}{1}Name", base, k);
        engine::Image* img = image(textformat::Fmt("{0}{1}Img", base, k));
        const engine::Sprite* sprite = nullptr;
        int m = 0;
        if (i < n) {
            m = product.costMaterialId[i];
            // Material ids start at 1, so id 3 uses picture 2 and id 0 fails the lower bound. A
            // picture with an empty name counts as absent, which hides the whole entry.
            if (m - 1 >= 0 && m - 1 < static_cast<int>(materialSprites.size()) &&
                !materialSprites[static_cast<size_t>(m - 1)].name().empty())
                sprite = &materialSprites[static_cast<size_t>(m - 1)];
        }
        // The name beside the picture, where the template has a place for it.
        const bool named = sprite && materials && static_cast<size_t>(m - 1) < materials->size();
        if (sprite) SetText(num, textformat::DefaultText(product.costMaterialNum[i]));
        ShowText(num, sprite != nullptr);
        // The name is read only when a picture was found, which already proves that the id is at
        // least 1, so the index cannot wrap around below zero.
        if (named) SetText(name, (*materials)[static_cast<size_t>(m - 1)].name);
        ShowText(name, named);
        // Comes after the texts on purpose, so the amount and name are still updated in a template
        // that has no picture here.
        if (!img) continue;
        if (sprite) {
            img->SetSprite(*sprite);
            // The size is taken from the picture just assigned, so this has to follow SetSprite.
            img->SetNativeSize();
        }
        if (img->gameObject()->activeSelf() != (sprite != nullptr)) img->gameObject()->SetActive(sprite != nullptr);
    }
}

// Enables each purchase and upgrade button according to the gold at hand. Without a store or
// resource record the buttons keep their present state.
void Product_Middle::UpdateButtonStates() {
    SaveLoadDatas* store = Store();
    if (!store || !store->BaseResource()) return;
    const double gold = store->BaseResource()->goldNum;
    if (const std::vector<Materials>* materials = MaterialList())
        for (size_t i = 0; i < materials->size() && i < kMaterialCount; ++i) {
            const Materials& m = (*materials)[i];
            // The price of a whole batch: each material stores its own gear index, and a gear
            // value of 100 at a unit price of 5 needs 500 gold. Exactly 500 is enough.
            const double cost = GetGearValueByIndex(m.numLaber) * static_cast<double>(m.price());
            UpdateButtonState(textformat::Fmt("Material_{0}_BuyBtn", static_cast<int>(i) + 1), gold >= cost);
        }
    if (const std::vector<::ProductData>* products = ProductData())
        for (size_t i = 0; i < products->size() && i < kProductCount; ++i) {
            const int index = static_cast<int>(i);
            UpdateButtonState(textformat::Fmt("Production_{0}_{1}_UpgrdeBtn", LineOf(index), SlotOf(index)),
                              gold >= (*products)[i].upgradeCost());
        }
}

void Product_Middle::UpdateProductionSlider(const TaggedValueList& parameters) {
    // The payload is positional: product index, progress, short of materials, stock full. A
    // different count, a different type at any place or an index out of range makes the event be
    // ignored.
    if (parameters.size() != 4) return;
    const int32_t* index = std::get_if<int32_t>(&parameters[0]);
    const float* progress = std::get_if<float>(&parameters[1]);
    const bool* isShort = std::get_if<bool>(&parameters[2]);
    const bool* isFull = std::get_if<bool>(&parameters[3]);
    if (!index || !progress || !isShort || !isFull || *index < 0 || *index >= kProductCount) return;
    const std::string base = textformat::Fmt("Production_{0}_{1}", LineOf(*index), SlotOf(*index));
    // Progress is held between 0 and 1, so 1.4 fills the bar. Values that are not finite become 0
    // first, because clamping would let a NaN through to the slider.
    SetSlider(base + "_Slider", std::isfinite(*progress) ? std::clamp(*progress, 0.0f, 1.0f) : 0.0f);
    if (!TextOf(base + "_StatusText")) return;
    if (*isFull) {
        SetText(base + "_StatusText", "库存已满");
        ShowText(base + "_SpeedText", false);
    } else if (*isShort) {
        SetText(base + "_StatusText", "原料不足");
        ShowText(base + "_SpeedText", false);
    } else {
        SetText(base + "_StatusText", "");
        // Only the visibility changes here; the capacity text itself is written by the full
        // refresh.
        ShowText(base + "_SpeedText", true);
    }
}

void Product_Middle::ForceUpdateAllProductionStates() {
    ProductLogic* logic = productLogic.Get();
    const std::vector<::ProductData>* products = ProductData();
    if (!logic || !products) return;
    // Locked products are skipped here, whereas UpdateAllProductionProgress asks the logic about
    // every product in the list.
    for (size_t i = 0; i < products->size(); ++i)
        if ((*products)[i].unLockState) logic->UpdateProductionProgress(static_cast<int32_t>(i));
}

void Product_Middle::UpdateAllProductionProgress() {
    ProductLogic* logic = productLogic.Get();
    const std::vector<::ProductData>* products = ProductData();
    if (!logic || !products) return;
    for (size_t i = 0; i < products->size(); ++i) logic->UpdateProductionProgress(static_cast<int32_t>(i));
}

// ---- clicks ----------------------------------------------------------------

void Product_Middle::ClickBtn(const std::string& btnName) {
    // Clicks are routed by button name, and the line, slot or material number is read out of that
    // name, so renaming a button in the scene changes what it does.
    if (btnName.find("UpgrdeBtn") != std::string::npos) {
        const std::vector<std::string> parts = Split(btnName, '_');
        int line = 0, slot = 0;
        if (parts.size() < 3 || !ParseInt(parts[1], line) || !ParseInt(parts[2], slot)) return;
        const int index = ProductIndex(line, slot);
        // The bounce and the sound answer the click itself; they come before the upgrade and do
        // not depend on its outcome.
        PlayFactoryBounceAnimation(index);
        GameAudioMgr::Instance()->PlayUpgradeClick();
        MarkSoundPlayed();
        if (ProductLogic* logic = productLogic.Get()) logic->UpgradeProduction(index);
        return;
    }
    const std::string buy = "_BuyBtn";
    // Both the prefix and the ending must match. The length test comes before the subtraction,
    // which is unsigned and would wrap around for a name shorter than the ending.
    if (btnName.rfind("Material_", 0) == 0 && btnName.size() > buy.size() &&
        btnName.compare(btnName.size() - buy.size(), buy.size(), buy) == 0) {
        const std::vector<std::string> parts = Split(btnName, '_');
        int n = 0;
        if (parts.size() < 2 || !ParseInt(parts[1], n)) return;
        // The name counts materials from 1 and the logic from 0, so Material_3_BuyBtn buys index
        // 2.
        if (ProductLogic* logic = productLogic.Get()) logic->BuyMaterial(n - 1);
        UpdateUI();
        return;
    }
    if (btnName == "Production1ManualBtn") HandleManualProduction();
}

// ---- factory bounce --------------------------------------------------------

void Product_Middle::PlayFactoryBounceAnimation(int factoryIndex) {
    if (factoryIndex < 0 || factoryIndex >= kProductCount) return;
    const size_t i = static_cast<size_t>(factoryIndex);
    engine::Transform* picture = factoryImages[i].Get();
    if (!picture) return;
    const float now = static_cast<float>(engine::Time::TotalTime());
    // A click within the cooldown is dropped without moving the stored time. After a bounce at
    // 5.00 s a click at 5.06 s is ignored, yet one at 5.12 s plays, so fast clicking cannot hold
    // the animation back for good.
    if (now - lastAnimationTime[i] < ANIMATION_COOLDOWN) return;
    lastAnimationTime[i] = now;
    // A bounce lasts longer than the cooldown, so an earlier one may still be running. Left alive,
    // both would write the same scale in every frame.
    if (factoryAnimationTweeners[i]) factoryAnimationTweeners[i]->Kill();
    const engine::Vec3 r = originalScales[i];
    // The killed bounce may have stopped at any size, so the new one begins from the resting size.
    picture->SetLocalScale(r);
    // Each step is a multiple of the resting size and not of the current one, so repeated bounces
    // cannot make the picture drift larger or smaller.
    auto scaled = [r](float f) { return engine::Vec3{r.x * f, r.y * f, r.z * f}; };
    auto seq = engine::Tweens::NewSequence();
    // Five steps shrink, overshoot, dip, overshoot slightly and settle, taking 0.08 + 0.12 + 0.08
    // + 0.06 + 0.04 = 0.38 s. The last step aims at the exact resting size, so no rounding is left
    // over.
    seq->Append(engine::TweenScale(picture, scaled(0.6f), 0.08f)->SetEase(engine::Ease::OutQuad))
        ->Append(engine::TweenScale(picture, scaled(1.1f), 0.12f)->SetEase(engine::Ease::OutBack, 1.8f))
        ->Append(engine::TweenScale(picture, scaled(0.85f), 0.08f)->SetEase(engine::Ease::InOutQuad))
        ->Append(engine::TweenScale(picture, scaled(1.05f), 0.06f)->SetEase(engine::Ease::OutQuad))
        ->Append(engine::TweenScale(picture, r, 0.04f)->SetEase(engine::Ease::InOutQuad))
        ->SetTarget(picture)
        ->SetAutoKill(true)
        ->OnComplete([self = engine::Ref<Product_Middle>(this), i] {
            // Lets go of the finished sequence so that a later bounce or stop finds nothing to
            // kill. The Ref covers a page that has gone in the meantime.
            if (Product_Middle* me = self.Get()) me->factoryAnimationTweeners[i].reset();
        });
    factoryAnimationTweeners[i] = seq;
}

void Product_Middle::StopFactoryAnimation(int factoryIndex) {
    if (factoryIndex < 0 || factoryIndex >= kProductCount) return;
    const size_t i = static_cast<size_t>(factoryIndex);
    if (factoryAnimationTweeners[i]) {
        factoryAnimationTweeners[i]->Kill();
        factoryAnimationTweeners[i].reset();
    }
    // Killing a bounce leaves the picture at whatever size it had reached, so the resting size is
    // put back by hand.
    if (engine::Transform* picture = factoryImages[i].Get()) picture->SetLocalScale(originalScales[i]);
}
