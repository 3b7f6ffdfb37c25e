/*
 * Lets the player put production lines into formation slots and hands the result on. selectedLines
 * is the state the rest is drawn from: its index is the slot, its value the line, and -1 marks an
 * empty slot. Awake loads the garment templates and gets the data helper, so it must run before
 * Initialize, which clears the old state, builds the list and puts the last formation back. Clicks
 * on items change selectedLines and the slot's card, then refresh the total power. Confirming
 * sends it to the callback or, without one, as an event.
 */
#include "game/panels/battle/BattleFormationPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/BattleDataHelper.h"
#include "game/data/runtime/EnemyData.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/BattleWidgets.h"
#include "game/panels/battle/EnemyConfirmPanel.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/common/UIWaveAnimation.h"

namespace {

// Gives "3,-1,5" for the log lines; -1 is an empty slot.
std::string Joined(const std::vector<int32_t>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + std::to_string(list[i]);
    return out;
}

// Items sit in a grid of three columns inside the list's content.
constexpr int kColumns = 3;
constexpr float kCellWidth = 320, kCellHeight = 380, kTopGap = 20;

}  // namespace

bool BattleFormationPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "formationScroll") return SetRef(formationScroll, v);
    if (name == "contentTransform") return SetRef(contentTransform, v);
    if (name == "battleNumText") return SetRef(battleNumText, v);
    if (name == "fashionClothPrefabs") return battleui::ReadNames(fashionClothPrefabNames, v);
    if (name == "battleLinePositions") return battleui::ReadRefs(battleLinePositions, v);
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "closeBtn") return SetRef(closeBtn, v);
    if (name == "typeBtn") return SetRef(typeBtn, v);
    if (name == "powerBtn") return SetRef(powerBtn, v);
    if (name == "typeConfirmImg") return SetRef(typeConfirmImg, v);
    if (name == "powerConfirmImg") return SetRef(powerConfirmImg, v);
    if (name == "waveAnimation") return SetRef(waveAnimation, v);
    if (name == "lockImages") return battleui::ReadRefs(lockImages, v);
    if (name == "unlockImages") return battleui::ReadRefs(unlockImages, v);
    return BasePanel::SetField(name, v);
}

void BattleFormationPanel::Awake() {
    BasePanel::Awake();
    // The list keeps the order of the names even if a load gives nothing, because MakeGarment
    // finds a template by cloth type minus one.
    for (const std::string& n : fashionClothPrefabNames) fashionClothPrefabs.push_back(battleui::LoadTemplate(n));
    // These four buttons answer only through the panel's own handlers, without a click sound.
    auto own = [](const engine::Ref<engine::Button>& b, engine::Callback<> cb) {
        if (!b) return;
        // Follows BasePanel::Awake, so listeners put on these buttons there are removed as well.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(cb);
    };
    own(confirmBtn, engine::Callback<>::Make(this, &BattleFormationPanel::OnConfirmClick));
    own(closeBtn, engine::Callback<>::Make(this, &BattleFormationPanel::OnCloseClick));
    own(typeBtn, engine::Callback<>::Make(this, &BattleFormationPanel::OnTypeSortClick));
    own(powerBtn, engine::Callback<>::Make(this, &BattleFormationPanel::OnPowerSortClick));
    // A stored value other than the two orders leaves the lines in line order.
    currentSortMode = static_cast<SortMode>(engine::Preferences::GetInt(SORT_MODE_KEY, 0));
    UpdateSortMarkers();
    dataHelper = BattleDataHelper::Instance();
}

void BattleFormationPanel::OnDestroy() {
    ClearItems();
    for (auto& g : battleLineItems)
        if (g) engine::Destroy(g.Get());
    battleLineItems.clear();
    onFormationConfirmedCallback = nullptr;
}

void BattleFormationPanel::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void BattleFormationPanel::HideMe() {
    // The opener's handler belongs to this opening only.
    onFormationConfirmedCallback = nullptr;
    gameObject()->SetActive(false);
}

// Also the null check for dataHelper on which ShowLineAt relies. With four unlocked lines, 0 to 3
// are valid.
bool BattleFormationPanel::IsValidLine(int32_t line) const {
    return dataHelper && line >= 0 && line < dataHelper->GetUnlockedProductCount();
}

// Starts an opening from scratch, and the order matters: selectedLines is reset before BuildItems,
// which reads it for the selection marks, and the items must exist before SetPreselectedLines can
// mark them. Without an enemy, three lines may be selected.
void BattleFormationPanel::Initialize(EnemyData* enemy) {
    currentEnemy = enemy;
    maxSelectableLines = enemy ? enemy->PlayerLineNum : 3;
    engine::Log::Infof("初始化编队面板，最大可选产线数: {}", maxSelectableLines);
    ClearItems();
    for (auto& pos : battleLinePositions)
        if (pos) {
            // The search for "lock" also matches "unlock", so both marks of a position survive and
            // the old garments go.
            for (engine::GameObject* child : pos->children())
                if (child->name().find("lock") == std::string::npos) engine::Destroy(child);
        }
    battleLineItems.clear();
    selectedLines.assign(static_cast<size_t>(std::max(maxSelectableLines, 0)), -1);
    lineToPositionMap.clear();
    UpdatePositionStates(maxSelectableLines);
    UpdateSortMarkers();
    BuildItems();
    const std::vector<int32_t> saved = EnemyConfirmPanel::GetLastGlobalFormation();
    if (!saved.empty()) {
        engine::Log::Info("从全局编队加载预设: " + Joined(saved));
        SetPreselectedLines(saved);
    }
    RefreshTotalPower();
}

// With a count of 3 and five positions, the first three get the unlock mark and full opacity; the
// other two get the lock mark, half opacity and no interaction.
void BattleFormationPanel::UpdatePositionStates(int32_t count) {
    const int32_t positions = static_cast<int32_t>(battleLinePositions.size());
    for (int32_t i = 0; i < positions; ++i) {
        engine::GameObject* pos = battleLinePositions[static_cast<size_t>(i)].Get();
        if (!pos) continue;
        const bool available = i < std::min(count, positions);
        battleui::Show(PositionMark(i, false), !available);
        battleui::Show(PositionMark(i, true), available);
        if (auto* group = pos->GetComponent<engine::CanvasGroup>()) {
            group->SetInteractable(available);
            group->SetAlpha(available ? 1.0f : 0.5f);
        }
    }
}

engine::GameObject* BattleFormationPanel::PositionMark(int32_t p, bool unlock) const {
    if (p < 0 || p >= static_cast<int32_t>(battleLinePositions.size())) return nullptr;
    engine::GameObject* pos = battleLinePositions[static_cast<size_t>(p)].Get();
    if (!pos) return nullptr;
    for (engine::GameObject* child : pos->children()) {
        const std::string& n = child->name();
        // "unlock" contains "lock", so it is tested first. A name with only "lock" is the locked
        // mark, and a child with neither, such as a garment, is passed over.
        const bool isUnlock = n.find("unlock") != std::string::npos;
        if (isUnlock == unlock && (isUnlock || n.find("lock") != std::string::npos)) return child;
    }
    const auto& fallback = unlock ? unlockImages : lockImages;
    return p < static_cast<int32_t>(fallback.size()) ? fallback[static_cast<size_t>(p)].Get() : nullptr;
}

void BattleFormationPanel::UpdateSortMarkers() {
    battleui::Show(typeConfirmImg, currentSortMode == SortMode::Type);
    battleui::Show(powerConfirmImg, currentSortMode == SortMode::Power);
}

void BattleFormationPanel::ClearItems() {
    for (auto& item : spawnedItems)
        if (item) engine::Destroy(item.Get());
    spawnedItems.clear();
}

engine::GameObject* BattleFormationPanel::MakeGarment(int32_t line, engine::GameObject* parent) {
    // Cloth types count from 1 and templates from 0, so type 3 uses template 2. Without a data
    // helper the type is -1 and the check below returns, so the later uses of dataHelper are
    // reached only when it is set.
    const int32_t t = dataHelper ? dataHelper->GetClothTypeByIndex(line) : -1;
    if (t < 1 || t > static_cast<int32_t>(fashionClothPrefabs.size()) || !fashionClothPrefabs[static_cast<size_t>(t - 1)])
        return nullptr;
    engine::GameObject* copy = battleui::Spawn(fashionClothPrefabs[static_cast<size_t>(t - 1)], parent);
    if (!copy) return nullptr;
    copy->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    const bool designed = dataHelper->HasUnlockedFashionDesign(line);
    // -1 is passed when the line has no unlocked design; otherwise the third value of the latest
    // style chooses it.
    battleui::ShowDesign(copy, designed ? std::get<2>(dataHelper->GetLatestFashionStyle(line)) : -1);
    return copy;
}

void BattleFormationPanel::BuildItems() {
    ClearItems();
    const int32_t n = dataHelper ? dataHelper->GetUnlockedProductCount() : 0;
    if (n <= 0) return;
    std::vector<int32_t> order;
    for (int32_t i = 0; i < n; ++i) order.push_back(i);
    // A stored order other than the two known ones leaves the lines in line order.
    {
        // order starts in line order and both sorts are stable, so lines of equal type or equal
        // power keep that order; power runs from strongest to weakest.
        if (currentSortMode == SortMode::Type)
            std::stable_sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
                return dataHelper->GetClothTypeByIndex(a) < dataHelper->GetClothTypeByIndex(b);
            });
        else if (currentSortMode == SortMode::Power)
            std::stable_sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
                return dataHelper->CalculateCombatPower(a) > dataHelper->CalculateCombatPower(b);
            });
    }
    engine::GameObject* content = contentTransform ? contentTransform->gameObject() : nullptr;
    for (int32_t line : order) {
        engine::GameObject* item = MakeGarment(line, content);
        if (!item) continue;
        // Counts items made, not lines visited, so a line without a garment leaves no gap in the
        // grid.
        const int32_t k = static_cast<int32_t>(spawnedItems.size());
        spawnedItems.emplace_back(item);
        // SetItemSelected finds the item by this exact name, so both must change together.
        item->SetName("FashionItem_" + std::to_string(line));
        if (auto* rt = dynamic_cast<engine::RectTransform*>(item->transform())) {
            rt->SetAnchorMin({0.5f, 1});
            rt->SetAnchorMax({0.5f, 1});
            rt->SetPivot({0.5f, 0.5f});
            // Measured from the top centre of the content to the middle of the item. For k = 4 the
            // column is 1 and x is 0; the row is 1 and y is -20 - 190 - 380 = -590.
            rt->SetAnchoredPosition({(static_cast<float>(k % kColumns) - 1) * kCellWidth,
                                     -kTopGap - kCellHeight / 2 - static_cast<float>(k / kColumns) * kCellHeight});
        }
        battleui::SetChildText(item, "NameTmp", dataHelper->GetProductName(line));
        battleui::ShowChild(item, "DpsTmp", true);
        battleui::SetChildText(item, "DpsTmp",
                               "战力：" + FormatNumData::Instance()->FormatNumber(
                                             std::trunc(dataHelper->CalculateCombatPower(line))));
        // Marks are set again from selectedLines, so they survive a sort.
        battleui::ShowChild(item, "SelectedImg",
                            std::find(selectedLines.begin(), selectedLines.end(), line) != selectedLines.end());
        if (auto* b = item->GetComponent<engine::Button>()) {
            b->SetInteractable(true);
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([this, line] { OnItemClick(line); });
        }
    }
    if (auto* rt = contentTransform ? dynamic_cast<engine::RectTransform*>(contentTransform.Get()) : nullptr) {
        // Rounds up to whole rows: seven items give (7 + 2) / 3 = 3 rows and a height of 40 + 3 *
        // 380 = 1180.
        const int32_t rows = (static_cast<int32_t>(spawnedItems.size()) + kColumns - 1) / kColumns;
        rt->SetSizeDelta({rt->sizeDelta().x, kTopGap * 2 + static_cast<float>(rows) * kCellHeight});
    }
    if (!spawnedItems.empty() && waveAnimation) {
        std::vector<engine::GameObject*> items;
        for (auto& r : spawnedItems) items.push_back(r.Get());
        waveAnimation->PlayWaveAnimation(items, -1);
    }
}

void BattleFormationPanel::SetItemSelected(int32_t line, bool on) {
    for (auto& item : spawnedItems)
        if (item && item->name() == "FashionItem_" + std::to_string(line)) battleui::ShowChild(item.Get(), "SelectedImg", on);
}

void BattleFormationPanel::OnItemClick(int32_t line) {
    auto at = std::find(selectedLines.begin(), selectedLines.end(), line);
    if (at != selectedLines.end()) {
        const int32_t p = static_cast<int32_t>(at - selectedLines.begin());
        engine::Log::Infof("取消选择产线: {}，原位置: {}", line, p);
        SetItemSelected(line, false);
        *at = -1;
        ClearPosition(p);
    } else {
        // Taking a line out leaves a hole and does not move the others. After {2, 5, 7} loses 5 it
        // is {2, -1, 7}, and the next line chosen lands in slot 1.
        auto empty = std::find(selectedLines.begin(), selectedLines.end(), -1);
        if (empty == selectedLines.end()) {
            TipsPanel::ShowTips("", "最多只能选择" + std::to_string(maxSelectableLines) + "条产线!\n点击可以取消当前选择");
            return;
        }
        const int32_t p = static_cast<int32_t>(empty - selectedLines.begin());
        engine::Log::Infof("选择产线: {}，位置: {}", line, p);
        SetItemSelected(line, true);
        *empty = line;
        ShowLineAt(line, p);
    }
    RefreshTotalPower();
}

// Empties the card only; selectedLines is left to the callers.
void BattleFormationPanel::ClearPosition(int32_t p) {
    if (p < 0 || p >= static_cast<int32_t>(battleLinePositions.size())) return;
    engine::GameObject* pos = battleLinePositions[static_cast<size_t>(p)].Get();
    if (!pos) return;
    for (engine::GameObject* child : pos->children()) {
        if (child->name().find("lock") != std::string::npos) continue;
        // The reference goes before the object is destroyed, so battleLineItems does not keep
        // garments taken off a card.
        std::erase_if(battleLineItems, [child](const engine::Ref<engine::GameObject>& r) { return r.Get() == child; });
        engine::Destroy(child);
    }
    // Free again: its hint shows on the card.
    battleui::Show(PositionMark(p, true), p < std::min(maxSelectableLines, static_cast<int32_t>(battleLinePositions.size())));
}

void BattleFormationPanel::ShowLineAt(int32_t line, int32_t p) {
    if (p < 0 || p >= static_cast<int32_t>(battleLinePositions.size())) {
        engine::Log::Errorf("位置索引无效: {}", p);
        return;
    }
    if (!IsValidLine(line)) {
        engine::Log::Errorf("产线ID无效: {}", line);
        return;
    }
    // Without this a slot already in use would hold two garments. It also brings back the unlock
    // hint of a selectable slot, which stays visible if no garment can be made below.
    ClearPosition(p);
    const int32_t t = dataHelper->GetClothTypeByIndex(line);
    if (t - 1 < 0 || t - 1 >= static_cast<int32_t>(fashionClothPrefabs.size())) {
        engine::Log::Errorf("预制体索引无效: {}", t - 1);
        return;
    }
    engine::GameObject* copy = MakeGarment(line, battleLinePositions[static_cast<size_t>(p)].Get());
    if (!copy) return;
    // The name must not contain "lock", or ClearPosition would keep the garment as a mark; a plain
    // number meets that.
    copy->SetName(std::to_string(line));
    battleLineItems.emplace_back(copy);
    battleui::ShowAsPicture(copy);
    battleui::ShowChild(copy, "SelectedImg", false);
    // The garment sits on the position's own card: its sheet, larger than
    // the card, would hide it, and the free position's hint goes under it.
    battleui::ShowChild(copy, "ItemBk", false);
    battleui::Show(PositionMark(p, true), false);
}

void BattleFormationPanel::SetPreselectedLines(const std::vector<int32_t>& list) {
    engine::Log::Info("设置预选产线: " + (list.empty() ? std::string("null") : Joined(list)));
    if (list.empty()) {
        engine::Log::Info("预选产线为空或null，不做任何操作");
        return;
    }
    for (int32_t p = 0; p < static_cast<int32_t>(battleLinePositions.size()); ++p) ClearPosition(p);
    for (auto& item : spawnedItems) battleui::ShowChild(item.Get(), "SelectedImg", false);
    // Entries beyond the selectable maximum are ignored: with a maximum of 3, a saved list of four
    // fills slots 0 to 2.
    const size_t count = std::min(static_cast<size_t>(std::max(maxSelectableLines, 0)), list.size());
    if (selectedLines.size() < count) selectedLines.resize(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const int32_t L = list[i];
        // The index is kept for each entry: -1 or a line out of range leaves its own slot empty
        // instead of moving later lines forward.
        if (L >= 0 && IsValidLine(L)) {
            selectedLines[i] = L;
            SetItemSelected(L, true);
            ShowLineAt(L, static_cast<int32_t>(i));
        } else {
            selectedLines[i] = -1;
        }
    }
    engine::Log::Info("设置预选产线后的结果: " + Joined(selectedLines));
    RefreshTotalPower();
}

void BattleFormationPanel::RefreshTotalPower() {
    if (!dataHelper) return;
    // The list goes in with its -1 entries, so the sum has to accept empty slots.
    battleui::SetText(battleNumText, "总战斗力：" + FormatNumData::Instance()->FormatNumber(std::trunc(
                                                       dataHelper->CalculateTotalCombatPower(selectedLines))));
}

// A click on the active order does nothing, which spares the rebuild and its wave animation. The
// choice is saved at once and read back in Awake.
void BattleFormationPanel::OnTypeSortClick() {
    if (currentSortMode == SortMode::Type) return;
    currentSortMode = SortMode::Type;
    engine::Preferences::SetInt(SORT_MODE_KEY, 0);
    engine::Preferences::Save();
    UpdateSortMarkers();
    BuildItems();
}

void BattleFormationPanel::OnPowerSortClick() {
    if (currentSortMode == SortMode::Power) return;
    currentSortMode = SortMode::Power;
    engine::Preferences::SetInt(SORT_MODE_KEY, 1);
    engine::Preferences::Save();
    UpdateSortMarkers();
    BuildItems();
}

void BattleFormationPanel::OnConfirmClick() {
    while (static_cast<int32_t>(selectedLines.size()) < maxSelectableLines) selectedLines.push_back(-1);
    const std::string entries = Joined(selectedLines);
    engine::Log::Info("[BattleFormationPanel] 确认编队: " + entries);
    const std::vector<int32_t> chosen = selectedLines;
    // Copied because HideMe empties the member: a callback that hides the panel would otherwise
    // clear the function while it runs.
    OnFormationConfirmedDelegate callback = onFormationConfirmedCallback;
    if (callback) {
        engine::Log::Info("[BattleFormationPanel] 通过回调传递编队: " + entries);
        callback(chosen);
    } else {
        engine::Log::Info("[BattleFormationPanel] 通过事件系统传递编队: " + entries);
        EventCenter::Instance()->EventTrigger(E_EventType::E_BattleFormation_Selected, chosen);
    }
    UIMgr::Instance()->HidePanel<BattleFormationPanel>();
}

// Hides the panel without calling the callback or raising the event, so changes to the selection
// are not sent.
void BattleFormationPanel::OnCloseClick() { UIMgr::Instance()->HidePanel<BattleFormationPanel>(); }
