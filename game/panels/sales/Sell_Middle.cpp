/*
 * Draws the sales page from the saved data and passes its clicks on to the sales logic or to other
 * panels. Awake collects the controls, adds the logic and requests the prefabs; while the page is
 * enabled, game events lead to UpdateUI, which rereads the store and redraws everything, ending
 * with the promotion area. The logic calls back through the display methods to move the truck and
 * report earnings. Earnings add up until a pop-up may fly, and each pop-up returns to a shared
 * pool when its animation ends. The introduction of the promotion area runs beside this and
 * controls whether that area shows.
 */
#include "game/panels/sales/Sell_Middle.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/GuideManager.h"
#include "game/company/SellLogic.h"
#include "game/company/SystemUnlockManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/ChildSearch.h"
#include "game/panels/common/CarShakeEffect.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/ScrollViewAdapter.h"
#include "game/panels/common/TextTips.h"
#include "game/panels/production/GuideBoxMotion.h"
#include "game/panels/production/LiveManager.h"
#include "game/panels/production/PageLabels.h"
#include "game/panels/production/PageNumbers.h"
#include "game/panels/sales/HelpSellPanel.h"
#include "game/panels/sales/SaleSetting.h"
#include "game/panels/sales/StockUpgradePanel.h"

namespace {

// A store that exists but is not initialized yet counts as no store, so callers need a single null
// check before reading data.
SaveLoadDatas* Store() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store && store->IsInitialized() ? store : nullptr;
}

// Null for a missing object and also for one whose transform is not a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// Acts only on a real change, so repeated redraws with the same state do not switch the object
// again.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (engine::TextGraphic* t = label.Get()) t->SetText(text);
}


}  // namespace

// Fills the page's references by field name. The result tells whether the value fitted the field;
// a name not listed here goes to BasePanel.
bool Sell_Middle::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "scrollViewAdapter") return SetRef(scrollViewAdapter, v);
    if (name == "openSaleState") return SetRef(openSaleState, v);
    if (name == "durationState") return SetRef(durationState, v);
    if (name == "intervalState") return SetRef(intervalState, v);
    if (name == "openPlaneTmp1") return SetRef(openPlaneTmp1, v);
    if (name == "openPlaneTmp2") return SetRef(openPlaneTmp2, v);
    if (name == "durationTmp") return SetRef(durationTmp, v);
    if (name == "intervalTmp1") return SetRef(intervalTmp1, v);
    if (name == "intervalTmp2") return SetRef(intervalTmp2, v);
    if (name == "resultTmp1") return SetRef(resultTmp1, v);
    if (name == "resultTmp2") return SetRef(resultTmp2, v);
    if (name == "resultTmp3") return SetRef(resultTmp3, v);
    if (name == "carImage") return SetRef(carImage, v);
    if (name == "transportCarNumText") return SetRef(transportCarNumText, v);
    if (name == "productStockTmp") return SetRef(productStockTmp, v);
    if (name == "sellStockTmp") return SetRef(sellStockTmp, v);
    if (name == "salesUnlock") return SetRef(salesUnlock, v);
    if (name == "salesLock") return SetRef(salesLock, v);
    if (name == "salesLockTmp") return SetRef(salesLockTmp, v);
    // The comma assigns first and then yields the type check as the result. Null is accepted too
    // and means that no prefab is set; Awake skips the load when the name is empty.
    if (name == "makeMoneyAnimatePrefab") return makeMoneyAnimatePrefabName = v.AsString(), v.IsString() || v.IsNull();
    if (name == "moneyPos") return SetRef(moneyPos, v);
    if (name == "guideTaskPrefab") return guideTaskPrefabName = v.AsString(), v.IsString() || v.IsNull();
    if (name == "guideObject") return SetRef(guideObject, v);
    if (name == "salesPlane4") return SetRef(salesPlane4, v);
    return BasePanel::SetField(name, v);
}

// ---- creation --------------------------------------------------------------

void Sell_Middle::Awake() {
    BasePanel::Awake();
    RegisterControls();
    // The logic has to exist before InitTransportUI and RestorePromotionStates are called on it
    // further down.
    sellLogic = engine::Ref<::SellLogic>(gameObject()->AddComponent<::SellLogic>());
    if (carImage && transportCarNumText) {
        engine::GameObject* car = carImage->gameObject();
        // Reuses a shake effect already on the truck, so the object does not end up with two of
        // them moving the same image.
        CarShakeEffect* shake = car->GetComponent<CarShakeEffect>();
        carShake_ = engine::Ref<CarShakeEffect>(shake ? shake : car->AddComponent<CarShakeEffect>());
        sellLogic->InitTransportUI(this);
    }
    // The prefabs come from the ui archive, at once when it is open (it is by
    // the time the tab bar loads the pages); the pool fills when it arrives.
    engine::Ref<Sell_Middle> self(this);
    if (!makeMoneyAnimatePrefabName.empty())
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", makeMoneyAnimatePrefabName,
            [self](std::shared_ptr<engine::TemplateAsset> prefab) {
                // The load may finish after the page is gone, so the callback goes through the Ref
                // rather than a raw this. A null prefab leaves the pool empty, and
                // PlayMoneyAnimation then does nothing.
                Sell_Middle* me = self.Get();
                if (!me || !prefab) return;
                me->makeMoneyAnimatePrefab = std::move(prefab);
                me->FillMoneyPool();
            },
            true);
    if (!guideTaskPrefabName.empty())
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", guideTaskPrefabName,
            [self](std::shared_ptr<engine::TemplateAsset> prefab) {
                if (Sell_Middle* me = self.Get()) me->guideTaskPrefab = std::move(prefab);
            },
            true);
    // Runs even when the truck image or its text is missing, and comes after InitTransportUI so
    // that the logic already has its display if there is one.
    sellLogic->RestorePromotionStates();
}

// Searches the page once and keeps what it finds under the object's name. A missing object, or one
// without the expected component, gets no entry; the lookups then return null and the setters skip
// it.
void Sell_Middle::RegisterControls() {
    auto find = [this](const std::string& name) { return childsearch::FindDepthFirst(gameObject(), name); };
    for (const char* name :
         {"SellPlane_1_UpgradeBtn", "SellPlane_2_UpgradeBtn", "SellPlane_3_UpgradeBtn", "SalesPlane_1_OpenPlane",
          "SalesPlane_1_ChangePlane", "HelpBtn"})
        if (engine::GameObject* go = find(name))
            if (auto* b = go->GetComponent<engine::Button>()) buttonComponents[name] = engine::Ref<engine::Button>(b);
    for (const char* name : {"SellPlane_1_OrderSpeed", "SellPlane_2_SellSpeed", "SellPlane_3_ProductStockLimit",
                             "SellPlane_3_SellStockLimit", "TransportLevelTmp", "SellLevelTmp", "CurrentStockNum"})
        if (engine::GameObject* go = find(name))
            if (auto* t = go->GetComponent<engine::TextGraphic>()) textComponents[name] = engine::Ref<engine::TextGraphic>(t);
    // These go through the map, so they have to follow the loop that fills it.
    changePlaneBtn = engine::Ref<engine::Button>(ButtonOf("SalesPlane_1_ChangePlane"));
    openPlaneBtn = engine::Ref<engine::Button>(ButtonOf("SalesPlane_1_OpenPlane"));
    helpBtn = engine::Ref<engine::Button>(ButtonOf("HelpBtn"));
}

// Uses find rather than the map's index operator, which would insert an empty entry for an unknown
// key and cannot be called from a const method. Null means either an unknown key or a control that
// is gone.
engine::TextGraphic* Sell_Middle::TextOf(const std::string& key) const {
    auto it = textComponents.find(key);
    return it == textComponents.end() ? nullptr : it->second.Get();
}

engine::Button* Sell_Middle::ButtonOf(const std::string& key) const {
    auto it = buttonComponents.find(key);
    return it == buttonComponents.end() ? nullptr : it->second.Get();
}

void Sell_Middle::SetText(const std::string& key, const std::string& value) {
    if (engine::TextGraphic* t = TextOf(key)) t->SetText(value);
}

void Sell_Middle::SetButtonText(const std::string& key, const std::string& value) {
    if (engine::Button* b = ButtonOf(key)) pagelabels::SetFirstLabel(b->gameObject(), value);
}

void Sell_Middle::UpdateButtonState(const std::string& key, bool interactable) {
    ButtonUtils::UpdateButtonState(ButtonOf(key), interactable);
}

// ---- events ----------------------------------------------------------------

void Sell_Middle::OnEnable() {
    // Events raised while the page was disabled went unheard, so the redraw after subscribing
    // catches up with them.
    AddListeners();
    UpdateUI();
}

void Sell_Middle::OnDisable() { RemoveListeners(); }

void Sell_Middle::AddListeners() {
    // The flag keeps the subscriptions to one set however often this is called; a second set would
    // run UpdateUI twice per event.
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    ec->AddEventListener(E::E_BaseResource_Updated, this, &Sell_Middle::OnBaseResourceUpdated);
    ec->AddEventListener(E::E_SellLine_Updated, this, &Sell_Middle::OnSellLineUpdated);
    ec->AddEventListener(E::E_Production_Unlocked, this, &Sell_Middle::UpdateUI);
    ec->AddEventListener(E::E_Production_Completed, this, &Sell_Middle::UpdateUI);
    ec->AddEventListener(E::E_SystemUnlock_Updated, this, &Sell_Middle::UpdateUI);
}

void Sell_Middle::RemoveListeners() {
    // Called from both OnDisable and OnDestroy; the flag turns the second call into a no-op. The
    // list below has to mirror AddListeners, or a handler would stay registered for a page that is
    // gone.
    if (!listening_) return;
    listening_ = false;
    auto* ec = EventCenter::Instance();
    // The event center may already be gone when the game shuts down.
    if (!ec) return;
    using E = E_EventType;
    ec->RemoveEventListener(E::E_BaseResource_Updated, this, &Sell_Middle::OnBaseResourceUpdated);
    ec->RemoveEventListener(E::E_SellLine_Updated, this, &Sell_Middle::OnSellLineUpdated);
    ec->RemoveEventListener(E::E_Production_Unlocked, this, &Sell_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_Production_Completed, this, &Sell_Middle::UpdateUI);
    ec->RemoveEventListener(E::E_SystemUnlock_Updated, this, &Sell_Middle::UpdateUI);
}

void Sell_Middle::OnDestroy() {
    RemoveListeners();
    for (auto& ref : moneyAnimatePool)
        if (engine::GameObject* popup = ref.Get()) {
            // Tweens are stopped before the object is destroyed, so none of them goes on driving a
            // dead transform. The coin turns in a tween of its own with its own target, so it
            // needs its own call.
            engine::Tweens::KillTarget(popup->transform());
            if (engine::GameObject* coin = guidebox::Child(popup, "GoldImg")) engine::Tweens::KillTarget(coin->transform());
            engine::Destroy(popup);
        }
    moneyAnimatePool.clear();
    // Covers tweens on the page's direct children; deeper objects are not reached by this loop.
    for (engine::GameObject* child : gameObject()->children()) engine::Tweens::KillTarget(child->transform());
    if (engine::Button* b = helpBtn.Get()) b->onClick.RemoveAllListeners();
}

// ---- showing ---------------------------------------------------------------

void Sell_Middle::ShowMe() { UpdateUI(); }

// Stops the guide button's pulsing if an introduction box is open. The page object itself is not
// deactivated here.
void Sell_Middle::HideMe() {
    if (engine::GameObject* box = GuideBox()) guidebox::StopBreathing(guidebox::Child(box, "GuideBtn"));
}

// The introduction waits for this call instead of starting in ShowMe, so its box slides in on a
// page that is already in view.
void Sell_Middle::OnPanelReallyShown() { CheckAndShowSellSpecialTask(); }

void Sell_Middle::UpdateUI() {
    SaveLoadDatas* store = Store();
    if (!store) return;
    std::vector<SellLineData>* lines = store->SellLineData();
    const std::vector<ProductData>* products = store->ProductData();
    const BaseResource* money = store->BaseResource();
    // Everything below reads the first line and the money, so without them the page keeps its
    // previous texts.
    if (!lines || lines->empty() || !money) return;
    const SellLineData& line0 = lines->front();

    const GuideTaskSaveData* guide = store->GuideTaskData();
    // The promotion area stays hidden until the introduction is recorded as shown. Without guide
    // data there is nothing to wait for, so it shows at once.
    SetShown(salesPlane4, !guide || guide->specialTask101Shown);

    SetButtonText("SellPlane_1_UpgradeBtn", pagenumbers::Amount(line0.transportUpgradeCost));
    SetButtonText("SellPlane_2_UpgradeBtn", pagenumbers::Amount(line0.sellUpgradeCost));
    // Having exactly the cost is enough. This greys the button on each redraw, and a change in
    // gold raises the event that brings the redraw.
    UpdateButtonState("SellPlane_1_UpgradeBtn", money->goldNum >= static_cast<double>(line0.transportUpgradeCost));
    UpdateButtonState("SellPlane_2_UpgradeBtn", money->goldNum >= static_cast<double>(line0.sellUpgradeCost));

    // The factor 5 is the length of a game day in seconds, as in the day count of UpdateSalesUI: a
    // speed of 3 reads as 15 per day.
    SetText("SellPlane_1_OrderSpeed", "运输速度：" + pagenumbers::Amount(line0.ActualTransportSpeed() * 5) + "/天/产线");
    SetText("SellPlane_2_SellSpeed", "销售速度：" + pagenumbers::Amount(line0.ActualSellSpeed() * 5) + "/天/产线");
    if (products && !products->empty())
        SetText("SellPlane_3_ProductStockLimit",
                "生产库存：" + pagenumbers::Stock(products->front().stockNumLimit()) + "/产线");
    SetText("SellPlane_3_SellStockLimit", "销售库存：" + pagenumbers::Stock(line0.SellNumLimit()) + "/产线");
    SetText("TransportLevelTmp", textformat::Fmt("等级 {0}", line0.transportLevel));
    SetText("SellLevelTmp", textformat::Fmt("等级 {0}", line0.sellLevel));
    SetText("CurrentStockNum", "当前库存卡：" + pagenumbers::Count(money->stockCardNum));

    double stock = 0, stockLimit = 0, shop = 0, shopLimit = 0;
    if (products)
        for (size_t i = 0; i < products->size(); ++i) {
            // Product i belongs to sell line i. A locked product is left out of all four sums.
            // With three unlocked products and two lines, the factory totals cover three products
            // and the shop totals two.
            const ProductData& p = (*products)[i];
            if (!p.unLockState) continue;
            // A negative stock counts as zero, so it cannot reduce the total of the other
            // products.
            stock += std::max(0.0, p.stockNum);
            stockLimit += p.stockNumLimit();
            if (i < lines->size()) {
                shop += std::max(0.0, (*lines)[i].saleStockNum);
                shopLimit += (*lines)[i].SellNumLimit();
            }
        }
    SetLabel(productStockTmp, pagenumbers::Stock(stock) + "/" + pagenumbers::Stock(stockLimit));
    SetLabel(sellStockTmp, pagenumbers::Stock(shop) + "/" + pagenumbers::Stock(shopLimit));

    SystemUnlockManager* unlocks = FindLiveManager(unlocks_);
    // Without an unlock manager the promotion counts as unlocked. So when unlocked is false the
    // manager is known to exist, which the unchecked call below relies on.
    const bool unlocked = !unlocks || unlocks->IsSalesPromotionUnlocked();
    SetShown(salesUnlock, unlocked);
    SetShown(salesLock, !unlocked);
    if (!unlocked) {
        const SystemUnlockInfo* info = unlocks->GetSystemUnlockInfo("SalesPromotion");
        SetLabel(salesLockTmp, "解锁：" + (info ? info->unlockDescription : std::string()));
    }
    UpdateSalesUI();
}

// Fetches and checks the data again instead of taking it from UpdateUI, so it does not depend on
// its caller's checks.
void Sell_Middle::UpdateSalesUI() {
    SaveLoadDatas* store = Store();
    std::vector<SellLineData>* lines = store ? store->SellLineData() : nullptr;
    const BaseResource* money = store ? store->BaseResource() : nullptr;
    if (!lines || lines->empty() || !money) return;
    const SellLineData& line0 = lines->front();
    // One of the three states shows; each is switched only when it changes
    // (every switch re-lays out the page, and this runs every game day).
    const bool interval = !line0.isOnSale && line0.saleIntervalTime > 0;
    // A running promotion wins over a waiting time: on sale shows the duration, not on sale with
    // 30 seconds left to wait shows the interval, and not on sale with 0 left shows the start
    // button.
    SetShown(openSaleState, !line0.isOnSale && !interval);
    SetShown(durationState, line0.isOnSale);
    SetShown(intervalState, interval);
    // The plan cannot be opened for changes from here while a promotion runs.
    if (engine::Button* b = changePlaneBtn.Get()) b->gameObject()->SetActive(!line0.isOnSale);
    std::string format = "促销：{0:F1}折";
    // Stays false during a promotion and during the wait, so the start button is greyed in both,
    // whatever the diamonds.
    bool startUsable = false;
    if (line0.isOnSale) {
        SetLabel(durationTmp, "剩余" + FormatTime(line0.remainingSaleTime));
        format = "促销中：{0:F1}折";
    } else if (interval) {
        SetLabel(intervalTmp1, "下次促销");
        SetLabel(intervalTmp2, FormatTime(line0.saleIntervalTime));
    } else {
        SetLabel(openPlaneTmp1, "开启促销");
        SetLabel(openPlaneTmp2, pagenumbers::Count(line0.salePutInDiamond));
        // Exactly enough will do: 20 diamonds can start a plan that costs 20.
        startUsable = money->diamondNum >= line0.salePutInDiamond;
    }
    // The discount is shown in tenths of the price, so 0.8 reads as 8.0折.
    SetLabel(resultTmp1, textformat::Fmt(format, line0.discountNum * 10));
    const float speed = line0.GetPreviewSpeedBuff(line0.discountNum);
    SetLabel(resultTmp2, textformat::Fmt("运输速度*{0:F1}倍；销售速度*{1:F1}倍", speed, speed));
    const double length = line0.SaleLastTime();
    // The finite test comes before the cast, since NaN or infinity has no integer value. The
    // minutes are derived from whole days: 103 seconds make 20 days, and 20 times 5 over 60 reads
    // as 1.7 min.
    const int64_t days = std::isfinite(length) && length > 0 ? static_cast<int64_t>(std::floor(length / 5)) : 0;
    SetLabel(resultTmp3, textformat::Fmt("预计持续时间：{0}天（约{1:F1}min）", days, static_cast<double>(days) * 5 / 60));
    UpdateButtonState("SalesPlane_1_OpenPlane", startUsable);
}

// Hours, minutes and seconds with the fraction cut off: 3725.9 gives 01:02:05. Hours are not
// wrapped into days, so 90000 gives 25:00:00. Negative or non-finite input gives 00:00:00.
std::string Sell_Middle::FormatTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const int64_t s = static_cast<int64_t>(seconds);
    return textformat::Fmt("{0:D2}:{1:D2}:{2:D2}", s / 3600, (s % 3600) / 60, s % 60);
}

// ---- clicks ----------------------------------------------------------------

void Sell_Middle::ClickBtn(const std::string& btnName) {
    auto* ui = UIMgr::Instance();
    if (btnName == "SellPlane_1_UpgradeBtn" || btnName == "SellPlane_2_UpgradeBtn") {
        // The upgrade has a sound of its own, so the click is marked as already sounded. It plays
        // on the press, before the logic decides about the upgrade.
        GameAudioMgr::Instance()->PlayUpgradeClick();
        MarkSoundPlayed();
        if (::SellLogic* logic = sellLogic.Get()) {
            if (btnName == "SellPlane_1_UpgradeBtn")
                logic->UpgradeAllOrderSpeed();
            else
                logic->UpgradeAllSellSpeed();
        }
    } else if (btnName == "SellPlane_3_UpgradeBtn") {
        ui->ShowPanel<StockUpgradePanel>(E_UILayer::Top);
    } else if (btnName == "SalesPlane_1_ChangePlane") {
        ui->ShowPanel<SaleSetting>(E_UILayer::Top);
    } else if (btnName == "SalesPlane_1_OpenPlane") {
        // The page hands over no plan here; the start is left entirely to the logic.
        if (::SellLogic* logic = sellLogic.Get()) logic->StartSale();
    } else if (btnName == "HelpBtn") {
        OnHelpClick();
        // The help plays its own click.
        MarkSoundPlayed();
    }
}

void Sell_Middle::OnHelpClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    UIMgr::Instance()->ShowPanel<HelpSellPanel>(E_UILayer::Top);
}

// ---- the truck -------------------------------------------------------------

float Sell_Middle::GetCarPosX() const {
    // Without an image or a RectTransform the position reads as 0, which a caller cannot tell from
    // a truck really standing at 0.
    engine::RectTransform* rt = carImage ? RectOf(carImage->gameObject()) : nullptr;
    return rt ? rt->anchoredPosition().x : 0.0f;
}

float Sell_Middle::GetCarPosY() const {
    engine::RectTransform* rt = carImage ? RectOf(carImage->gameObject()) : nullptr;
    return rt ? rt->anchoredPosition().y : 0.0f;
}

void Sell_Middle::SetCarPosX(float x) {
    // Keeps the current height, so horizontal travel does not undo a vertical offset.
    if (engine::RectTransform* rt = carImage ? RectOf(carImage->gameObject()) : nullptr)
        rt->SetAnchoredPosition(engine::Vec2{x, rt->anchoredPosition().y});
}

void Sell_Middle::SetCarNumText(const std::string& text) { SetLabel(transportCarNumText, text); }

void Sell_Middle::StartCarShake() {
    if (CarShakeEffect* shake = carShake_.Get()) shake->StartShake();
}

void Sell_Middle::StopCarShake() {
    if (CarShakeEffect* shake = carShake_.Get()) shake->StopShake();
}

void Sell_Middle::UpdateCarShakeBasePosition(float x, float y) {
    if (CarShakeEffect* shake = carShake_.Get()) shake->UpdateBasePosition(engine::Vec2{x, y});
}

void Sell_Middle::ShowTextTips(const std::string& message, float duration) { TextTips::ShowTips(message, duration); }

// ---- money pop-ups ---------------------------------------------------------

engine::GameObject* Sell_Middle::MakeMoneyPopup() {
    // Makes a pop-up that is inactive and not in the pool; the caller either pools it or activates
    // it. Null until the prefab has arrived, or when there is no parent.
    engine::Transform* parent = moneyPos.Get();
    if (!makeMoneyAnimatePrefab || !parent) return nullptr;
    engine::GameObject* popup = makeMoneyAnimatePrefab->Instantiate(parent->gameObject());
    if (popup) popup->SetActive(false);
    return popup;
}

// Runs once the prefab has loaded. Pop-ups that could not be made are left out, so the pool holds
// no empty entries from here.
void Sell_Middle::FillMoneyPool() {
    for (int i = 0; i < MONEY_POOL_SIZE; ++i)
        if (engine::GameObject* popup = MakeMoneyPopup()) moneyAnimatePool.emplace_back(popup);
}

engine::GameObject* Sell_Middle::GetMoneyAnimateObject() {
    // An entry may refer to an object destroyed in the meantime; such entries are dropped until a
    // live one turns up. The result has left the pool, so no one else can get it before it is
    // returned.
    while (!moneyAnimatePool.empty()) {
        engine::GameObject* popup = moneyAnimatePool.front().Get();
        moneyAnimatePool.pop_front();
        if (popup) return popup;
    }
    // Every pooled one is flying: one more, which joins the pool when it lands.
    return MakeMoneyPopup();
}

void Sell_Middle::ReturnMoneyAnimateObject(engine::GameObject* obj) {
    if (!obj) return;
    // Hidden before it is pooled, which matches the state of fresh pop-ups. Return each taken
    // object once: a second return would pool it twice, and two animations could then share it.
    obj->SetActive(false);
    moneyAnimatePool.emplace_back(obj);
}

void Sell_Middle::PlayMoneyAnimation(float moneyAmount) {
    if (!makeMoneyAnimatePrefab || !moneyPos) return;
    // The test keeps NaN, infinity and losses out of the sum; a single NaN would spoil it from
    // then on.
    if (std::isfinite(moneyAmount) && moneyAmount > 0) accumulatedMoney += moneyAmount;
    const float now = static_cast<float>(engine::Time::TotalTime());
    // No timer shows the remainder; it waits for a later call. After a pop-up at 10.0, an amount
    // of 5 at 10.3 is held back, and 2 more at 10.6 shows +7. Sums below 1 wait as well. The start
    // value of minus the cooldown lets the first pop-up through at time 0.
    if (accumulatedMoney < 1 || now - lastMoneyAnimationTime < MONEY_ANIMATION_COOLDOWN) return;
    lastMoneyAnimationTime = now;
    engine::GameObject* popup = GetMoneyAnimateObject();
    // Leaves before the sum is cleared, so the money is carried over to the next attempt, which
    // the cooldown delays as usual.
    if (!popup) return;
    popup->SetActive(true);
    if (engine::RectTransform* rt = RectOf(popup)) {
        // A reused pop-up still stands where its last flight ended, 110 up and as much as 20 to
        // the side. Without the reset it would climb further with each use.
        rt->SetAnchoredPosition(engine::Vec2{0, 0});
        rt->SetLocalScale(engine::Vec3{1, 1, 1});
    }
    pagelabels::SetChildText(popup, "MakeMoneyTmp", "+" + pagenumbers::Amount(accumulatedMoney));
    // Cleared only after the text has been built from it.
    accumulatedMoney = 0;
    if (engine::GameObject* coin = guidebox::Child(popup, "GoldImg"))
        coin->transform()->SetLocalEulerAngles(engine::Vec3{0, 0, 0});
    AnimateMoney(popup);
}

void Sell_Middle::AnimateMoney(engine::GameObject* popup) {
    engine::RectTransform* rt = RectOf(popup);
    if (!rt) {
        // A pop-up that cannot be animated goes straight back, because no completion callback will
        // do it.
        ReturnMoneyAnimateObject(popup);
        return;
    }
    const engine::Vec2 p = rt->anchoredPosition();
    // A random sideways drift, so that pop-ups in quick succession do not follow the same path.
    const float dx = engine::Random::Range(-20.0f, 20.0f);
    engine::GameObject* coin = guidebox::Child(popup, "GoldImg");
    // Ends leftovers of an earlier flight, which would otherwise pull at the same transform as the
    // new tweens.
    engine::Tweens::KillTarget(rt);
    if (coin) engine::Tweens::KillTarget(coin->transform());
    // Added on the first flight and found again on later ones, since the object is reused.
    engine::CanvasGroup* group = popup->GetComponent<engine::CanvasGroup>();
    if (!group) group = popup->AddComponent<engine::CanvasGroup>();
    // The start values for the tweens below: invisible and at 80 percent size, growing with a
    // slight overshoot.
    group->SetAlpha(0);
    rt->SetLocalScale(engine::Vec3{0.8f, 0.8f, 0.8f});
    engine::Ref<Sell_Middle> self(this);
    engine::Ref<engine::GameObject> ref(popup);
    // The steps take 0.2 to appear, 1.1 to rise and 0.2 to fade, together 1.5 seconds, the same as
    // the coin's MONEY_ANIMATE_DURATION. Change one and the other has to follow. The sequence is
    // tied to the rect as its target, which is how KillTarget finds it.
    auto seq = engine::Tweens::NewSequence();
    seq->Append(engine::TweenFade(group, 1, 0.2f))
        ->Join(engine::TweenScale(rt, 1.0f, 0.2f)->SetEase(engine::Ease::OutBack, 1.5f))
        ->Append(engine::TweenAnchorPos(rt, engine::Vec2{p.x + dx, p.y + MONEY_ANIMATE_DISTANCE}, 1.1f)
                     ->SetEase(engine::Ease::OutQuad))
        ->Append(engine::TweenFade(group, 0, 0.2f))
        ->SetTarget(rt)
        ->OnComplete([self, ref] {
            // Either the page or the pop-up may be gone by the time the flight ends, so both are
            // looked up again.
            Sell_Middle* me = self.Get();
            engine::GameObject* go = ref.Get();
            if (me && go) me->ReturnMoneyAnimateObject(go);
        });
    // Runs beside the sequence with one and a half turns. It is not needed for the return to the
    // pool, so a pop-up without a coin still works.
    if (coin)
        engine::TweenRotateYBy(coin->transform(), 540, MONEY_ANIMATE_DURATION)->SetEase(engine::Ease::OutQuad);
}

// ---- special task 101 ------------------------------------------------------

engine::GameObject* Sell_Middle::GuideBox() const {
    // Returns the first child, whatever it is, so the guide's parent object should hold nothing
    // but the box. Null when it is empty.
    engine::Transform* parent = guideObject.Get();
    if (!parent) return nullptr;
    for (engine::GameObject* child : parent->gameObject()->children()) return child;
    return nullptr;
}

void Sell_Middle::CheckAndShowSellSpecialTask() {
    SaveLoadDatas* store = Store();
    const GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
    // The saved flag outlasts the session, while hasShownSpecialTask covers the time until the
    // task is completed: coming back to the page then does not add a second box.
    if (guide && guide->specialTask101Shown) {
        hasShownSpecialTask = true;
        return;
    }
    if (!hasShownSpecialTask) ShowSellSpecialTask();
}

void Sell_Middle::ShowSellSpecialTask() {
    SetShown(salesPlane4, false);
    hasShownSpecialTask = true;
    SaveLoadDatas* store = Store();
    engine::Transform* parent = guideObject.Get();
    // The introduction needs its prefab, a parent and the store for its texts; if one is missing,
    // no box appears.
    if (!guideTaskPrefab || !parent || !store) return;
    const std::vector<GuideTaskConfig>& configs = store->GetAllGuideTaskConfigs();
    // The texts and the reward come from the task configuration with id 101; without that entry
    // nothing is created.
    auto it = std::find_if(configs.begin(), configs.end(), [](const GuideTaskConfig& c) { return c.id == 101; });
    if (it == configs.end()) return;
    engine::GameObject* box = guideTaskPrefab->Instantiate(parent->gameObject());
    if (!box) return;
    engine::Ref<Sell_Middle> self(this);
    // The callback is held by the box and may outlive the page, hence the Ref. It leads to
    // OnSpecialTaskCompleted, which reveals the promotion area.
    guidebox::OfferIntroduction(box, it->taskText, it->description, it->reward, [self] {
        if (Sell_Middle* me = self.Get()) me->OnSpecialTaskCompleted();
    });
    guidebox::SlideIn(box);
}

void Sell_Middle::OnSpecialTaskCompleted() {
    // Has to come before UpdateUI, which sets the promotion area from the saved flag: with the
    // flag still unset, the redraw would hide the area again right after it is shown here.
    if (GuideManager* guide = FindLiveManager(guide_)) guide->CheckAndMarkSpecialTask101();
    SetShown(salesPlane4, true);
    UpdateUI();
}
