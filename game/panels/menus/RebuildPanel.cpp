/*
 * Draws the two tabs of the rebuild screen from the stored rebuild data and RebuildManager, and
 * passes the player's clicks on to that manager. SetField fills the template references; ShowMe
 * finds the remaining controls, wires the buttons once, subscribes to the events and opens on the
 * rebuild tab. The rebuild and purchase handlers redraw nothing themselves: the new numbers arrive
 * through the EventCenter events, which call the same update methods as a change of tab. A bonus
 * is known by its shop type, 1 to 4, and its widgets sit at index type - 1.
 */
#include "game/panels/menus/RebuildPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/company/RebuildManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/FormatNumData.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/menus/MenuWidgets.h"

using menuwidgets::SetText;
using menuwidgets::Show;

namespace {
void Click() { GameAudioMgr::Instance()->PlayNormalClick(); }

::RebuildData* Rebuild() {
    // Null while there is no store, so each caller tests the result before it reads a field.
    auto* store = SaveLoadDatas::Instance();
    return store ? store->RebuildData() : nullptr;
}

// A bonus with no entry, or with 0 stored, counts as level 1. With ShopProgress holding {2: 3},
// type 2 gives 3 and type 1 gives 1.
int32_t LevelOf(const ::RebuildData& r, int type) {
    auto it = r.ShopProgress.find(type);
    return it == r.ShopProgress.end() || it->second == 0 ? 1 : it->second;
}

// Compares type and level on each row, so the table may be in any order. Null means that the level
// does not exist; the callers ask for level + 1 to learn whether a bonus can still rise. The
// result points into AllShopConfigs and must not be kept across a change of that table.
const RebuildShopConfig* Row(const ::RebuildData& r, int type, int level) {
    for (const auto& row : r.AllShopConfigs)
        if (row.rebuildShopType == type && row.rebuildShopLevel == level) return &row;
    return nullptr;
}

void ShowTip(const std::string& title, const std::string& text) { TipsPanel::ShowTips(title, text, E_UILayer::UpperTop); }
}  // namespace

// Names are compared whole, so goldNumTmp (the gold after a reset) and goldNum1Tmp (the gold
// bonus) do not clash. A name not known here goes on to BasePanel.
bool RebuildPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "rebuildSystemPart") return SetRef(rebuildSystemPart, v);
    if (name == "rebuildShopPart") return SetRef(rebuildShopPart, v);
    if (name == "canRebuild") return SetRef(canRebuild, v);
    if (name == "noRebuild") return SetRef(noRebuild, v);
    if (name == "rebuildBtn") return SetRef(rebuildBtn, v);
    if (name == "getRebuildCardNumTmp") return SetRef(getRebuildCardNumTmp, v);
    if (name == "getRebuildConditionTmp") return SetRef(getRebuildConditionTmp, v);
    if (name == "goldNumTmp") return SetRef(goldNumTmp, v);
    if (name == "rebuildCardNumTmp1") return SetRef(rebuildCardNumTmp1, v);
    if (name == "rebuildCardNumTmp2") return SetRef(rebuildCardNumTmp2, v);
    // These three lists share one order, and index i stands for shop type i + 1. The handlers in
    // AttachListeners follow it too; reordering one list alone would put the price of one bonus
    // beside the value of another.
    static const char* const kPrefixes[kBonusTypes] = {"goldNum", "researchSpeedNum", "researchLimitNum", "battlePowerNum"};
    static const char* const kButtons[kBonusTypes] = {"goldBuffButton", "researchSpeedBuffButton",
                                                      "researchLimitBuffButton", "battlePowerBuffButton"};
    static const char* const kCosts[kBonusTypes] = {"goldRebuildCardTmp", "researchSpeedRebuildCardTmp",
                                                    "researchLimitRebuildCardTmp", "battlePowerRebuildCardTmp"};
    for (int i = 0; i < kBonusTypes; ++i) {
        const std::string prefix = kPrefixes[i];
        // The gold pair is written "goldNum1Tmp"; the others "...Num1Tmp" alike.
        if (name == prefix + "1Tmp") return SetRef(bonuses[i].current, v);
        // For i = 1, "researchSpeedNum2Tmp" ends up in bonuses[1].next, the value that shop type 2
        // would have one level higher.
        if (name == prefix + "2Tmp") return SetRef(bonuses[i].next, v);
        if (name == kCosts[i]) return SetRef(bonuses[i].cost, v);
        if (name == kButtons[i]) return SetRef(bonuses[i].button, v);
    }
    return BasePanel::SetField(name, v);
}

void RebuildPanel::ShowMe() {
    returnBtn = engine::Ref<engine::Button>(menuwidgets::Optional<engine::Button>(*this, "ReturnBtn"));
    rebuildSystemToggle = engine::Ref<engine::Toggle>(menuwidgets::Optional<engine::Toggle>(*this, "RebuildSystemToggle"));
    rebuildShopToggle = engine::Ref<engine::Toggle>(menuwidgets::Optional<engine::Toggle>(*this, "RebuildShopToggle"));
    // The flag stays set after the first show, so the template references and the three controls
    // above must be in place by now: a button missing at this moment gets no handler on a later
    // show.
    if (!listenersAttached_) {
        listenersAttached_ = true;
        AttachListeners();
    }
    AddEvents();
    // The redraw is called outright because the toggles may already hold these values, and the
    // first picture must not depend on a change being raised.
    if (engine::Toggle* t = rebuildSystemToggle.Get()) t->SetIsOn(true);
    if (engine::Toggle* t = rebuildShopToggle.Get()) t->SetIsOn(false);
    UpdateToggleVisuals();
}

void RebuildPanel::HideMe() { RemoveEvents(); }

// Covers a panel destroyed while it is still shown, since AddEvents gave `this` to EventCenter.
// After HideMe the call returns at once, listening_ being false.
void RebuildPanel::OnDestroy() { RemoveEvents(); }

void RebuildPanel::AttachListeners() {
    if (engine::Button* b = returnBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &RebuildPanel::OnReturnBtnClick));
    if (engine::Button* b = rebuildBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &RebuildPanel::OnRebuildBtnClick));
    for (auto* toggle : {rebuildSystemToggle.Get(), rebuildShopToggle.Get()})
        if (toggle) toggle->onValueChanged.AddListener(engine::Callback<bool>::Make(this, &RebuildPanel::OnToggleValueChanged));
    // A click callback carries no argument, so each bonus has its own handler that supplies its
    // shop type: index 0 passes 1, index 3 passes 4.
    void (RebuildPanel::*handlers[kBonusTypes])() = {&RebuildPanel::OnGoldBuff, &RebuildPanel::OnResearchSpeedBuff,
                                                      &RebuildPanel::OnResearchLimitBuff, &RebuildPanel::OnBattlePowerBuff};
    for (int i = 0; i < kBonusTypes; ++i)
        if (engine::Button* b = bonuses[i].button.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, handlers[i]));
}

void RebuildPanel::AddEvents() {
    // Two shows without a hide between them would otherwise register each handler twice.
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    ec->AddEventListener(E_EventType::E_Rebuild_Completed, this, &RebuildPanel::UpdateRebuildSystemUI);
    ec->AddEventListener(E_EventType::E_EnemyData_Updated, this, &RebuildPanel::UpdateRebuildSystemUI);
    ec->AddEventListener(E_EventType::E_RebuildData_Updated, this, &RebuildPanel::UpdateRebuildShopUI);
}

void RebuildPanel::RemoveEvents() {
    if (!listening_) return;
    listening_ = false;
    auto* ec = EventCenter::Instance();
    ec->RemoveEventListener(E_EventType::E_Rebuild_Completed, this, &RebuildPanel::UpdateRebuildSystemUI);
    ec->RemoveEventListener(E_EventType::E_EnemyData_Updated, this, &RebuildPanel::UpdateRebuildSystemUI);
    ec->RemoveEventListener(E_EventType::E_RebuildData_Updated, this, &RebuildPanel::UpdateRebuildShopUI);
}

void RebuildPanel::OnReturnBtnClick() {
    Click();
    UIMgr::Instance()->HidePanel<RebuildPanel>();
}

void RebuildPanel::OnToggleValueChanged(bool isOn) {
    // A change of tab can alter both toggles. Ignoring the one that goes off leaves one sound and
    // one redraw.
    if (!isOn) return;
    Click();
    UpdateToggleVisuals();
}

// Reads both toggles afresh; a missing one counts as off, and with both off both parts are hidden.
// Redrawing just the tab in view is enough, because the other is redrawn here when it is turned
// on.
void RebuildPanel::UpdateToggleVisuals() {
    const bool system = rebuildSystemToggle && rebuildSystemToggle->isOn();
    const bool shop = rebuildShopToggle && rebuildShopToggle->isOn();
    Show(rebuildSystemPart, system);
    Show(rebuildShopPart, shop);
    if (system)
        UpdateRebuildSystemUI();
    else if (shop)
        UpdateRebuildShopUI();
}

void RebuildPanel::ShowMoment(const RebuildRewardConfig& moment) {
    SetText(getRebuildCardNumTmp, std::to_string(moment.rebuildCardReward));
    SetText(goldNumTmp, "金币重置为<color=red>" + FormatNumData::Instance()->FormatNumber(moment.rebuildGoldNum) +
                            "</color>；");
}

void RebuildPanel::UpdateRebuildSystemUI() {
    ::RebuildData* rebuild = Rebuild();
    SetText(rebuildCardNumTmp1, textformat::Fmt("已有重建卡：{0}", rebuild ? rebuild->rebuildCardNum : 0));
    auto* manager = RebuildManager::Instance();
    // An open rebuild takes precedence. Otherwise the same reward and gold texts preview the next
    // moment, with the enemy it waits for, and when there is no next moment they are emptied so
    // that no old figures stay.
    if (const RebuildRewardConfig* available = manager->GetCurrentAvailableRebuildMoment()) {
        Show(canRebuild, true);
        Show(noRebuild, false);
        menuwidgets::SetUsable(rebuildBtn, true);
        ShowMoment(*available);
        return;
    }
    Show(canRebuild, false);
    Show(noRebuild, true);
    menuwidgets::SetUsable(rebuildBtn, false);
    const RebuildRewardConfig* next = manager->GetNextKeyRebuildMoment();
    if (!next) {
        SetText(getRebuildConditionTmp, "已完成所有重建");
        SetText(getRebuildCardNumTmp, "-");
        SetText(goldNumTmp, "");
        return;
    }
    SetText(getRebuildConditionTmp, "敌人: " + next->rebuildEnemyName);
    ShowMoment(*next);
}

void RebuildPanel::OnRebuildBtnClick() {
    Click();
    // The result can be absent or 0, and neither brings up a tip. Redrawing the tab is left to the
    // E_Rebuild_Completed listener.
    const auto cards = RebuildManager::Instance()->ExecuteRebuild();
    if (cards && *cards > 0) ShowTip("重建成功", textformat::Fmt("获得重建卡{0}张", *cards));
}

void RebuildPanel::UpdateRebuildShopUI() {
    ::RebuildData* rebuild = Rebuild();
    SetText(rebuildCardNumTmp2, textformat::Fmt("已有重建卡: {0}", rebuild ? rebuild->rebuildCardNum : 0));
    for (int type = 1; type <= kBonusTypes; ++type) UpdateBuffUI(type);
}

// The price of a step stands on the row of the present level, its effect on the row after. With
// level 2 costing 5 and a level 3 row present, the panel shows the level 2 bonus, the level 3
// bonus and the price 5, and the button is usable from 5 cards up. Without data or a row for the
// present level the widgets keep what they showed.
void RebuildPanel::UpdateBuffUI(int type) {
    ::RebuildData* rebuild = Rebuild();
    if (!rebuild) return;
    Bonus& b = bonuses[static_cast<size_t>(type - 1)];
    const int32_t level = LevelOf(*rebuild, type);
    const RebuildShopConfig* row = Row(*rebuild, type, level);
    if (!row) return;
    SetText(b.current, textformat::Fmt("{0:F1}", row->rebuildBuff));
    const RebuildShopConfig* next = Row(*rebuild, type, level + 1);
    // Either sign marks the top level: a cost of -1, or no row for the next level.
    if (row->rebuildCostNum != -1 && next) {
        Show(b.next, true);
        SetText(b.next, textformat::Fmt("{0:F1}", next->rebuildBuff));
        SetText(b.cost, std::to_string(row->rebuildCostNum));
        menuwidgets::SetUsable(b.button, rebuild->rebuildCardNum >= row->rebuildCostNum);
    } else {
        Show(b.next, false);
        SetText(b.cost, "已最大");
        menuwidgets::SetUsable(b.button, false);
    }
}

void RebuildPanel::OnUpgradeBuffClick(int typeId) {
    Click();
    ::RebuildData* rebuild = Rebuild();
    if (!rebuild) return;
    // Level and row are looked up again at the click rather than remembered from the last redraw,
    // so the test uses the data as it stands now.
    const int32_t level = LevelOf(*rebuild, typeId);
    const RebuildShopConfig* row = Row(*rebuild, typeId, level);
    // Without a next level there is nothing to buy (the button is greyed).
    if (!row || row->rebuildCostNum == -1 || !Row(*rebuild, typeId, level + 1)) return;
    // The manager decides on the purchase and the panel reports just the lack of cards. The new
    // level is drawn by UpdateRebuildShopUI on E_RebuildData_Updated.
    if (RebuildManager::Instance()->BuyRebuildShopLevel(typeId) == RebuildManager::ShopPurchase::NotEnoughCards)
        ShowTip("提示", "重建卡数量不足");
}
