/*
 * Spends stock cards on stock-limit levels and keeps the dialog's labels and buttons in step with
 * the saved data. A tap reaches one of two upgrade handlers, which checks the price, changes the
 * records in SaveLoadDatas, saves, and raises events. UpdateUI listens to those events, so the
 * handlers do not redraw anything themselves. Start wires the buttons once, while OnEnable and
 * OnDisable attach and detach the event listeners as a pair. The first product and the first sell
 * line stand for all the others, in the figures shown as well as in the prices charged.
 */
#include "game/panels/sales/StockUpgradePanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TextTips.h"
#include "game/panels/production/PageNumbers.h"

namespace {
constexpr const char* kShortOfCards = "库存卡不足";

// A label that was not bound is skipped, so one empty reference does not stop the rest of the
// redraw.
void SetLabel(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (engine::TextGraphic* t = label.Get()) t->SetText(text);
}
}  // namespace

// Binds a widget to the member of the same name. The strings must match the names in the panel's
// data exactly, and a name not found here is passed on to BasePanel.
bool StockUpgradePanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "stockCardNumTmp") return SetRef(stockCardNumTmp, v);
    if (name == "productStockNum1") return SetRef(productStockNum1, v);
    if (name == "productStockNum2") return SetRef(productStockNum2, v);
    if (name == "productStockNum") return SetRef(productStockNum, v);
    if (name == "stockUpgradeConfirmBtn1") return SetRef(stockUpgradeConfirmBtn1, v);
    if (name == "sellStockNum1") return SetRef(sellStockNum1, v);
    if (name == "sellStockNum2") return SetRef(sellStockNum2, v);
    if (name == "sellStockNum") return SetRef(sellStockNum, v);
    if (name == "stockUpgradeConfirmBtn2") return SetRef(stockUpgradeConfirmBtn2, v);
    if (name == "closeBtn") return SetRef(closeBtn, v);
    return BasePanel::SetField(name, v);
}

void StockUpgradePanel::Start() {
    // The flag keeps a repeated Start from adding the listeners again. With two listeners on a
    // button, one tap would buy and charge two levels.
    if (!listenersAttached_) {
        listenersAttached_ = true;
        if (auto* b = stockUpgradeConfirmBtn1.Get())
            b->onClick.AddListener(engine::Callback<>::Make(this, &StockUpgradePanel::OnProductStockUpgradeClick));
        if (auto* b = stockUpgradeConfirmBtn2.Get())
            b->onClick.AddListener(engine::Callback<>::Make(this, &StockUpgradePanel::OnSellStockUpgradeClick));
        if (auto* b = closeBtn.Get())
            b->onClick.AddListener(engine::Callback<>::Make(this, &StockUpgradePanel::OnCloseButtonClick));
    }
    UpdateUI();
}

// Fills the labels before activating, so the dialog does not appear with old figures.
void StockUpgradePanel::ShowMe() {
    UpdateUI();
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void StockUpgradePanel::HideMe() { gameObject()->SetActive(false); }

void StockUpgradePanel::OnEnable() {
    // Three events can change what is shown: the sell lines, the cards owned and the products. The
    // flag guards against registering twice, and the UpdateUI after this block catches up on
    // changes made while nobody was listening.
    if (!listening_) {
        listening_ = true;
        auto* ec = EventCenter::Instance();
        ec->AddEventListener(E_EventType::E_SellLine_Updated, this, &StockUpgradePanel::UpdateUI);
        ec->AddEventListener(E_EventType::E_BaseResource_Updated, this, &StockUpgradePanel::UpdateUI);
        ec->AddEventListener(E_EventType::E_Production_Completed, this, &StockUpgradePanel::UpdateUI);
    }
    UpdateUI();
}

void StockUpgradePanel::OnDisable() {
    if (!listening_) return;
    // Cleared before the null check, so a later OnEnable registers afresh even when there was no
    // event centre to unsubscribe from.
    listening_ = false;
    auto* ec = EventCenter::Instance();
    if (!ec) return;
    ec->RemoveEventListener(E_EventType::E_SellLine_Updated, this, &StockUpgradePanel::UpdateUI);
    ec->RemoveEventListener(E_EventType::E_BaseResource_Updated, this, &StockUpgradePanel::UpdateUI);
    ec->RemoveEventListener(E_EventType::E_Production_Completed, this, &StockUpgradePanel::UpdateUI);
}

void StockUpgradePanel::UpdateUI() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    if (!store) return;
    const std::vector<ProductData>* products = store->ProductData();
    const std::vector<SellLineData>* lines = store->SellLineData();
    const BaseResource* money = store->BaseResource();
    // Without data the labels and buttons keep their last state. The empty checks are also needed
    // because front() on an empty vector is undefined.
    if (!products || products->empty() || !lines || lines->empty() || !money) return;
    const ProductData& p0 = products->front();
    const SellLineData& l0 = lines->front();
    SetLabel(stockCardNumTmp, "总库存卡：" + pagenumbers::Count(money->stockCardNum));
    // The second label previews the limit as the present limit times the buff: a limit of 100 with
    // a buff of 1.5 shows 100 and 150.
    const double productLimit = p0.stockNumLimit();
    SetLabel(productStockNum1, pagenumbers::Stock(productLimit));
    SetLabel(productStockNum2, pagenumbers::Stock(productLimit * static_cast<double>(p0.productStockLimitUpgradeBuff)));
    SetLabel(productStockNum, pagenumbers::Count(l0.productStockLimitUpgradeCost));
    const double sellLimit = l0.SellNumLimit();
    SetLabel(sellStockNum1, pagenumbers::Stock(sellLimit));
    SetLabel(sellStockNum2, pagenumbers::Stock(sellLimit * static_cast<double>(l0.sellLimitUpgradeBuff)));
    SetLabel(sellStockNum, pagenumbers::Count(l0.sellLimitUpgradeCost));
    // Having exactly the price is enough. The handlers repeat this test before charging, because
    // the button state is just the picture from the last redraw.
    ButtonUtils::UpdateButtonState(stockUpgradeConfirmBtn1.Get(), money->stockCardNum >= l0.productStockLimitUpgradeCost);
    ButtonUtils::UpdateButtonState(stockUpgradeConfirmBtn2.Get(), money->stockCardNum >= l0.sellLimitUpgradeCost);
}

void StockUpgradePanel::OnProductStockUpgradeClick() {
    GameAudioMgr::Instance()->PlayUpgradeClick();
    MarkSoundPlayed();
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    std::vector<ProductData>* products = store ? store->ProductData() : nullptr;
    const std::vector<SellLineData>* lines = store ? store->SellLineData() : nullptr;
    BaseResource* money = store ? store->BaseResource() : nullptr;
    if (!products || products->empty() || !lines || lines->empty() || !money) return;
    // The price of the product upgrade is kept on the first sell line, not on a product.
    const int32_t cost = lines->front().productStockLimitUpgradeCost;
    if (money->stockCardNum < cost) {
        TextTips::ShowTips(kShortOfCards, 2.0f);
        return;
    }
    // All checks are done by now, so a refusal above leaves both cards and levels untouched. One
    // payment raises every product by one level.
    money->stockCardNum -= cost;
    for (ProductData& p : *products) p.productStockLimitLevel += 1;
    // Saved after both changes, so the cards paid and the levels gained are written together.
    store->SaveAllData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Completed);
}

void StockUpgradePanel::OnSellStockUpgradeClick() {
    GameAudioMgr::Instance()->PlayUpgradeClick();
    MarkSoundPlayed();
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    std::vector<SellLineData>* lines = store ? store->SellLineData() : nullptr;
    BaseResource* money = store ? store->BaseResource() : nullptr;
    if (!lines || lines->empty() || !money) return;
    // Copied before the loop below, which raises this very field on the line; the player pays the
    // old price.
    const int32_t cost = lines->front().sellLimitUpgradeCost;
    if (money->stockCardNum < cost) {
        TextTips::ShowTips(kShortOfCards, 2.0f);
        return;
    }
    money->stockCardNum -= cost;
    for (SellLineData& line : *lines) {
        line.sellLimitLevel += 1;
        // The next price is the present one times its buff, with halves going to the even number:
        // 10 at 1.25 is 12.5 and becomes 12, while 14 at 1.25 is 17.5 and becomes 18. A result of
        // 2147483647 or more is held at that value, since casting a larger double to int32_t is
        // undefined.
        const double next = textformat::RoundHalfEven(static_cast<double>(line.sellLimitUpgradeCost) *
                                                      static_cast<double>(line.sellLimitUpgradeCostBuff));
        // A factor that makes no sense keeps the price rather than wrecking it.
        if (std::isfinite(next) && next >= 0)
            line.sellLimitUpgradeCost = next >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(next);
    }
    store->SaveAllData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EventCenter::Instance()->EventTrigger(E_EventType::E_SellLine_Updated);
}

void StockUpgradePanel::OnCloseButtonClick() { HideMe(); }
