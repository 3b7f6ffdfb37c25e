/*
 * Lists a chapter's enemies, shows the chosen enemy's figures beside the player's line-up, and
 * starts the fight. A choice goes through SetCurrentEnemy, which reloads the saved line-up when
 * the enemy changes and then redraws everything from currentEnemy and selectedProductLines. Events
 * for a picked formation, a defeated enemy or changed money come back into the same update
 * methods. A challenge press checks the rules, opens the versus intro, checks again when the intro
 * arrives, and lets the intro open the battle. Awake has to run first, because it fills the slots
 * and references the other methods draw on.
 */
#include "game/panels/battle/EnemyConfirmPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/BattleDataHelper.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/battle/SkillManager.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/runtime/ProductData.h"
#include "game/data/runtime/RebuildData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameSettings.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/battle/BattleFormationPanel.h"
#include "game/panels/battle/BattleWidgets.h"
#include "game/panels/battle/ChallengeFee.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/HelpBattellePanel.h"
#include "game/panels/battle/PkPanel.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/framework/util/FormatNumData.h"

namespace {

// Gives null both when there is no store and when the store is not initialized yet, so callers
// need one check before they read or save records.
SaveLoadDatas* Store() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store && store->IsInitialized() ? store : nullptr;
}

std::string Num(double v) { return FormatNumData::Instance()->FormatNumber(v); }

// Accepts an optional sign followed by digits and nothing else. out is written only on success, so
// a caller's value survives a failed parse.
bool ParseInt(const std::string& s, int32_t& out) {
    if (s.empty()) return false;
    // A lone sign is refused: for "-" the digits would start at 1, which equals the size.
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) return false;
    // std::stoll alone would skip leading blanks and stop at the first non-digit, so "12a" would
    // pass as 12; this scan refuses it.
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    // stoll throws when the digits exceed 64 bits, and the catch turns that into false. Smaller
    // values can still miss the 32-bit range: 3000000000 parses but fails the check below.
    try {
        const long long v = std::stoll(s);
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
    } catch (...) {
        return false;
    }
    return true;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text of blanks only has no first character to keep, so it becomes empty instead of reaching
    // substr with npos.
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    // Both positions are inclusive, hence the plus one: for " 35 " b is 1 and e is 2, which gives
    // a length of 2.
    return s.substr(b, e - b + 1);
}

// Empty text means there is no skill to show: an id of 0 or less, no manager, or an id without
// data. UpdateEnemyDisplay hides the row on that result.
std::string SkillText(int32_t id) {
    auto* skills = SkillSystem::SkillManager::Instance();
    const SkillData* data = id > 0 && skills ? skills->GetSkillData(id) : nullptr;
    if (!data) return "";
    return "【<b>" + data->name + "</b>】:" + skills->GetSkillDescription(id);
}

}  // namespace

// Takes the lists this panel draws with and hands other names to the base. Garment prefabs arrive
// as names only and are loaded in Awake, so names set after Awake have no effect on the loaded
// list.
bool EnemyConfirmPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "fashionClothPrefabs") return battleui::ReadNames(fashionClothPrefabNames, v);
    if (name == "clothTypeSprites") return panelfields::SetSprites(clothTypeSprites, v);
    if (name == "enemyLabelSprites") return panelfields::SetSprites(enemyLabelSprites, v);
    if (name == "enemyAvatarAtlas") {
        // The kind is checked before the clear, so a value of the wrong kind leaves the existing
        // atlas as it was.
        if (v.kind != engine::FieldValue::Kind::Object) return false;
        enemyAvatarAtlas.clear();
        // Keys must match the names AvatarSpriteFor builds. Entries that are not strings are
        // skipped without failing the whole field.
        for (const auto& entry : v.fields)
            if (entry.second.IsString()) enemyAvatarAtlas[entry.first] = engine::Sprite(entry.second.str);
        return true;
    }
    return BasePanel::SetField(name, v);
}

void EnemyConfirmPanel::Awake() {
    BasePanel::Awake();
    // One entry is pushed per name, in order, because UpdateLineDisplay uses the product index
    // directly as the index into this list.
    for (const std::string& n : fashionClothPrefabNames) fashionClothPrefabs.push_back(battleui::LoadTemplate(n));
    enemyLogic = engine::Ref<EnemyInfoLogic>(engine::FindObjectOfType<EnemyInfoLogic>(true));
    dataHelper = BattleDataHelper::Instance();

    engine::GameObject* root = gameObject();
    auto text = [root](const std::string& path) {
        return engine::Ref<engine::TextGraphic>(battleui::ChildComponent<engine::TextGraphic>(root, path));
    };
    const std::string info = "EnemyInfo/";
    currentEnemyName = text(info + "CurrentEnemyName");
    enemyTotalPowerTmp = text(info + "EnemyTotalPowerTmp");
    EnemyHpDescribe = text(info + "EnemyHpDescribe");
    EnemySpeeedDescribe = text(info + "EnemySpeeedDescribe");
    battleTimeText = text(info + "BattleTimeText");
    chapterProgressText = text(info + "ChapterProgressText");
    // Child names count from 1 and the arrays from 0, so k = 2 binds EnemyClothPower3,
    // EnemyClothImage3 and EnemySkill3.
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        EnemyClothPower[k] = text(info + "EnemyClothPower" + n);
        EnemyClothImage[k] = engine::Ref<engine::Image>(
            battleui::ChildComponent<engine::Image>(root, info + "EnemyClothImage" + n));
        EnemySkill[k] = text(info + "EnemySkill" + n);
    }
    // The layout decides how many enemy slots exist. The search ends at the first missing number,
    // so Enemy1, Enemy2 and Enemy4 would give two slots.
    for (int i = 1;; ++i) {
        engine::GameObject* e = root->FindChild("EnemyList/Enemy" + std::to_string(i));
        if (!e) break;
        EnemySlot slot;
        slot.button = engine::Ref<engine::Button>(e->GetComponent<engine::Button>());
        slot.image = engine::Ref<engine::Image>(battleui::ChildComponent<engine::Image>(e, "EnemyImg"));
        slot.label = engine::Ref<engine::Image>(battleui::ChildComponent<engine::Image>(e, "EnemyLaber"));
        slot.name = engine::Ref<engine::TextGraphic>(battleui::ChildComponent<engine::TextGraphic>(e, "EnemyNameTmp"));
        // i is captured by value, so each button keeps its own number; i - 1 is the slot's index
        // in both enemyObjects and enemies.
        if (slot.button) slot.button->onClick.AddListener([this, i] { OnEnemyClick(i - 1); });
        enemyObjects.push_back(slot);
    }
    const std::string lineup = "LineUp/";
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject* l = root->FindChild(lineup + "LineBtn" + std::to_string(i));
        LineSlot slot;
        if (l) {
            slot.button = engine::Ref<engine::Button>(l->GetComponent<engine::Button>());
            slot.lineImage = engine::Ref<engine::GameObject>(l->FindChild("LineImage"));
            slot.clothImage = engine::Ref<engine::Image>(battleui::ChildComponent<engine::Image>(l, "PlayerClothImage"));
            slot.dps = engine::Ref<engine::TextGraphic>(battleui::ChildComponent<engine::TextGraphic>(l, "LineDpsText"));
            slot.lockImg = engine::Ref<engine::GameObject>(l->FindChild("LockLineImg"));
            slot.unlockImg = engine::Ref<engine::GameObject>(l->FindChild("UnlockLineImg"));
            if (slot.button) slot.button->onClick.AddListener([this, i] { OnLineClick(i - 1); });
        }
        // Pushed even when the child was not found, so that lines[k] still stands for line k + 1.
        // The empty references in such a slot are tested before they are used.
        lines.push_back(slot);
    }
    playerTotalPowerTmp = text(lineup + "PlayerTotalPowerTmp");
    playerHpText = text(lineup + "PlayerHpText");
    PlayerSpeedText = text(lineup + "PlayerSpeedText");
    challengeBtn = engine::Ref<engine::Button>(battleui::ChildComponent<engine::Button>(root, "Bottom/ChallengeBtn"));
    callengeGoldNumTmp = text("Bottom/ChallengeBtn/CallengeGoldNumTmp");
    ChallengeTipTmp = text("Bottom/ChallengeTipTmp");
    challengeDescribeText = text("Bottom/ChallengeDescribeText");
    if (challengeBtn) challengeBtn->onClick.AddListener(engine::Callback<>::Make(this, &EnemyConfirmPanel::OnChallengeClick));

    cheatGroup = engine::Ref<engine::GameObject>(root->FindChild("CheatGroup"));
    cheatInputField = engine::Ref<engine::InputField>(battleui::ChildComponent<engine::InputField>(root, "CheatGroup/CheatInputField"));
    cheatConfirmBtn = engine::Ref<engine::Button>(battleui::ChildComponent<engine::Button>(root, "CheatGroup/CheatConfirmBtn"));
    cheatDisableBtn = engine::Ref<engine::Button>(battleui::ChildComponent<engine::Button>(root, "CheatGroup/CheatDisableBtn"));
    cheatStatusText = text("CheatGroup/CheatStatusText");
    if (cheatConfirmBtn) cheatConfirmBtn->onClick.AddListener(engine::Callback<>::Make(this, &EnemyConfirmPanel::OnCheatConfirm));
    if (cheatDisableBtn) cheatDisableBtn->onClick.AddListener(engine::Callback<>::Make(this, &EnemyConfirmPanel::OnCheatDisable));

    // These registrations hold this panel's pointer, so each one needs its matching removal in
    // OnDestroy. A listener added here must be added there as well.
    auto* ec = EventCenter::Instance();
    ec->AddEventListener(E_EventType::E_BattleFormation_Selected, this, &EnemyConfirmPanel::OnFormationSelected);
    ec->AddEventListener(E_EventType::E_Enemy_Defeated, this, &EnemyConfirmPanel::OnEnemyDefeated);
    // The victory itself is saved after the killing hit's event: the saved
    // record's own event refreshes the panel too, so it never shows stale data.
    ec->AddEventListener(E_EventType::E_EnemyData_Updated, this, &EnemyConfirmPanel::OnEnemyDefeated);
    ec->AddEventListener(E_EventType::E_BaseResource_Updated, this, &EnemyConfirmPanel::UpdateChallengeButton);
    // Set last, so OnDestroy removes event listeners only if the registrations above were reached.
    listening = true;
}

// The button handlers hold a bare pointer to this panel, so they are dropped here before the panel
// goes away.
void EnemyConfirmPanel::OnDestroy() {
    for (auto& e : enemyObjects)
        if (e.button) e.button->onClick.RemoveAllListeners();
    for (auto& l : lines)
        if (l.button) l.button->onClick.RemoveAllListeners();
    for (auto* b : {challengeBtn.Get(), cheatConfirmBtn.Get(), cheatDisableBtn.Get()})
        if (b) b->onClick.RemoveAllListeners();
    if (!listening) return;
    if (EventCenter* ec = EventCenter::Instance()) {
        ec->RemoveEventListener(E_EventType::E_BattleFormation_Selected, this, &EnemyConfirmPanel::OnFormationSelected);
        ec->RemoveEventListener(E_EventType::E_Enemy_Defeated, this, &EnemyConfirmPanel::OnEnemyDefeated);
        ec->RemoveEventListener(E_EventType::E_EnemyData_Updated, this, &EnemyConfirmPanel::OnEnemyDefeated);
        ec->RemoveEventListener(E_EventType::E_BaseResource_Updated, this, &EnemyConfirmPanel::UpdateChallengeButton);
    }
}

EnemyInfoLogic* EnemyConfirmPanel::Logic() const {
    return enemyLogic.Get();
}

// ---- showing ----

void EnemyConfirmPanel::Initialize(const std::vector<EnemyData*>& enemyList, int32_t chapterId) {
    // An empty list is ignored and the previous enemies stay. This also makes the call to front()
    // below valid.
    if (enemyList.empty()) return;
    enemies = enemyList;
    currentChapterId = chapterId;
    // Cleared before the selection, since the redraw it triggers reads this flag to choose between
    // normal and cheat rules.
    isCheatModeActive = false;
    // When the whole chapter is beaten there is no undefeated enemy, and the first of the list is
    // selected instead.
    EnemyData* first = Logic() ? Logic()->GetFirstUndefeatedEnemyInChapter(chapterId) : nullptr;
    SetCurrentEnemy(first ? first : enemies.front(), false);
}

void EnemyConfirmPanel::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (cheatInputField) {
        if (auto* placeholder = dynamic_cast<engine::TextGraphic*>(cheatInputField->placeholder()))
            placeholder->SetText("格式：3-5 或 敌人ID");
    }
    battleui::SetText(cheatStatusText, "");
    UpdateCheatControls();
    // Before Initialize has supplied a chapter and its enemies there is nothing to select or draw.
    // On later shows the selection moves to the first undefeated enemy, which may have changed
    // while the panel was hidden; if none is left, the current one is redrawn.
    if (currentChapterId != 0 && !enemies.empty()) {
        if (EnemyData* first = Logic() ? Logic()->GetFirstUndefeatedEnemyInChapter(currentChapterId) : nullptr)
            SetCurrentEnemy(first, false);
        else
            RefreshAll();
    }
    ShowBattleHelpOnce();
}

void EnemyConfirmPanel::HideMe() {
    // The line-up is stored before the panel is switched off. The object is only deactivated here,
    // and its event listeners stay registered until OnDestroy.
    SaveLastFormation();
    gameObject()->SetActive(false);
}

void EnemyConfirmPanel::ClickBtn(const std::string& btnName) {
    if (btnName == "EnemyConfirmReturnBtn") {
        UIMgr::Instance()->HidePanel<EnemyConfirmPanel>();
    } else if (btnName == "HelpBtn") {
        // The panel base plays the click once.
        UIMgr::Instance()->ShowPanel<HelpBattellePanel>(E_UILayer::UpMostTop);
    }
}

// Shows the help once per save. Without a battle record there is nowhere to note it, so the help
// then opens on each show.
void EnemyConfirmPanel::ShowBattleHelpOnce() {
    SaveLoadDatas* store = Store();
    PlayerBattleData* battle = store ? store->PlayerBattleData() : nullptr;
    if (battle && battle->hasShownBattleHelp) return;
    UIMgr::Instance()->ShowPanel<HelpBattellePanel>(E_UILayer::UpMostTop);
    if (battle) {
        battle->hasShownBattleHelp = true;
        store->SavePlayerBattleData();
    }
}

// ---- selection and line-up ----

void EnemyConfirmPanel::SetCurrentEnemy(EnemyData* enemy, bool forceReloadFormation) {
    // A null enemy keeps the present selection and skips the redraw.
    if (!enemy) return;
    // Compared by id and not by address, so another object for the same enemy does not count as a
    // change and the lines already picked are kept.
    const bool changed = !currentEnemy || currentEnemy->id != enemy->id;
    // Must be assigned before LoadLastFormation, which gets the number of lines from currentEnemy
    // through LineCount.
    currentEnemy = enemy;
    if (changed || forceReloadFormation) {
        selectedProductLines.clear();
        LoadLastFormation();
    }
    RefreshAll();
}

void EnemyConfirmPanel::RefreshAll() {
    UpdateEnemyDisplay();
    UpdateLineDisplay();
    UpdateChallengeButton();
    UpdateCheatControls();
}

// Until an enemy is selected, three lines are assumed, the same number Awake creates slots for.
int32_t EnemyConfirmPanel::LineCount() const { return currentEnemy ? currentEnemy->PlayerLineNum : 3; }

// Returns a copy, so LoadLastFormation can replace the stored list without disturbing the one it
// has read. One formation is shared by all enemies.
std::vector<int32_t> EnemyConfirmPanel::GetLastGlobalFormation() {
    SaveLoadDatas* store = Store();
    const PlayerBattleData* battle = store ? store->PlayerBattleData() : nullptr;
    return battle ? battle->LastFormation : std::vector<int32_t>{};
}

// Fits the saved formation to the current enemy: entries are product indexes, and -1 marks an
// empty line. With three lines and a saved {0, 7} where product 7 is locked, the cleaned list is
// {0, -1}; that is saved back, and the selection is then padded to {0, -1, -1}.
void EnemyConfirmPanel::LoadLastFormation() {
    const int32_t n = LineCount();
    SaveLoadDatas* store = Store();
    PlayerBattleData* battle = store ? store->PlayerBattleData() : nullptr;
    const std::vector<::ProductData>* products = store ? store->ProductData() : nullptr;
    const std::vector<int32_t> saved = GetLastGlobalFormation();
    std::vector<int32_t> cleaned;
    bool changed = false;
    // Saved entries beyond this enemy's line count are left out. That alone does not set changed,
    // so a longer formation is not cut in the save just by viewing an enemy with fewer lines.
    for (size_t p = 0; p < saved.size() && static_cast<int32_t>(p) < n; ++p) {
        const int32_t entry = saved[p];
        if (entry < 0) {
            // An empty entry is normal and not a correction, so it does not cause a save.
            cleaned.push_back(-1);
        } else if (products && static_cast<size_t>(entry) < products->size() &&
                   (*products)[static_cast<size_t>(entry)].unLockState) {
            cleaned.push_back(entry);
        } else {
            // The slot is kept as empty and not removed, because removing it would move the later
            // products to other lines.
            cleaned.push_back(-1);
            changed = true;
        }
    }
    // Written back only after a correction, which avoids a save each time an enemy is selected.
    if (changed && battle) {
        battle->LastFormation = cleaned;
        store->SavePlayerBattleData();
    }
    selectedProductLines = cleaned;
    while (static_cast<int32_t>(selectedProductLines.size()) < n) selectedProductLines.push_back(-1);
}

// Replaces the stored formation with the current selection, empty lines included. Without a battle
// record the selection lives only in this panel.
void EnemyConfirmPanel::SaveLastFormation() {
    SaveLoadDatas* store = Store();
    PlayerBattleData* battle = store ? store->PlayerBattleData() : nullptr;
    if (!battle) return;
    battle->LastFormation = selectedProductLines;
    store->SavePlayerBattleData();
}

// Reached both from the formation event and from the picker's callback. It sets the selection from
// the list and adds nothing to it, so running twice with one list ends in the same state.
void EnemyConfirmPanel::OnFormationSelected(const std::vector<int32_t>& list) {
    const int32_t n = LineCount();
    // The list is cut to the line count here and padded below: two products for three lines become
    // {a, b, -1}. The max keeps a negative count from turning into a huge size_t.
    selectedProductLines.assign(list.begin(), list.begin() + std::min<size_t>(list.size(), static_cast<size_t>(std::max(n, 0))));
    while (static_cast<int32_t>(selectedProductLines.size()) < n) selectedProductLines.push_back(-1);
    UpdateLineDisplay();
    SaveLastFormation();
    UpdateChallengeButton();
}

// Moves the selection on to the next undefeated enemy. When none is left the selection stays, and
// the last RefreshAll still redraws the defeated marks and the button.
void EnemyConfirmPanel::OnEnemyDefeated() {
    if (currentEnemy && Logic())
        if (EnemyData* first = Logic()->GetFirstUndefeatedEnemyInChapter(currentChapterId)) SetCurrentEnemy(first, false);
    RefreshAll();
}

void EnemyConfirmPanel::OnEnemyClick(int32_t i) {
    // The index comes from the layout, which can hold more buttons than the chapter has enemies.
    // Defeated enemies cannot be selected again.
    if (i < 0 || i >= static_cast<int32_t>(enemies.size()) || enemies[static_cast<size_t>(i)]->IsDefeated) return;
    // Has to come before the switch: SetCurrentEnemy clears the selection and reloads it from the
    // save, so an unsaved line-up would be lost.
    SaveLastFormation();
    isCheatModeActive = false;
    SetCurrentEnemy(enemies[static_cast<size_t>(i)], false);
}

void EnemyConfirmPanel::OnLineClick(int32_t slot) {
    // Slots count from 0, so with two lines only slots 0 and 1 open the picker.
    if (!currentEnemy || slot >= currentEnemy->PlayerLineNum) return;
    ShowFormationPicker(true);
}

// Opens the picker for the current enemy, either with the present lines marked or empty. The enemy
// and line-up are copied into the callback because the picker may arrive after the selection has
// changed.
void EnemyConfirmPanel::ShowFormationPicker(bool preselect) {
    EnemyData* enemy = currentEnemy;
    std::vector<int32_t> lineUp = preselect ? selectedProductLines : std::vector<int32_t>{};
    // The callbacks run later, so they go through this reference and test it instead of using this
    // directly.
    engine::Ref<EnemyConfirmPanel> self(this);
    UIMgr::Instance()->ShowPanel<BattleFormationPanel>(E_UILayer::UpperTop, [enemy, lineUp, self](BattleFormationPanel* picker) {
        if (!picker) return;
        picker->Initialize(enemy);
        bool any = false;
        // A line-up of nothing but -1 holds no choice, so preselection is skipped for it.
        for (int32_t l : lineUp) any = any || l >= 0;
        if (any) picker->SetPreselectedLines(lineUp);
        picker->onFormationConfirmedCallback = [self](const std::vector<int32_t>& chosen) {
            if (EnemyConfirmPanel* opener = self.Get()) opener->OnFormationSelected(chosen);
        };
    });
}

bool EnemyConfirmPanel::IsFirstUndefeated(const EnemyData* enemy) const {
    if (!enemy || !Logic()) return false;
    // The enemy's own chapter is used, not currentChapterId, so the answer does not depend on
    // which chapter the panel is showing.
    const EnemyData* first = Logic()->GetFirstUndefeatedEnemyInChapter(enemy->ChapterId);
    return first && first->id == enemy->id;
}

std::string EnemyConfirmPanel::AvatarSpriteFor(int32_t i) const {
    // Every third of the first nine slots has its own picture per chapter: in chapter 4, index 2
    // gives T4-1, index 5 gives T4-2 and index 8 gives T4-3. Other slots share one common picture.
    if (i == 2 || i == 5 || i == 8) return textformat::Fmt("T{0}-{1}", currentChapterId, i / 3 + 1);
    return "T通用敌人";
}

// ---- displays ----

void EnemyConfirmPanel::UpdateEnemyDisplay() {
    // Bounded by both lists, since the number of slots comes from the layout and the number of
    // enemies from the chapter.
    for (size_t i = 0; i < enemyObjects.size() && i < enemies.size(); ++i) {
        const EnemySlot& slot = enemyObjects[i];
        const EnemyData* e = enemies[i];
        if (slot.button) slot.button->SetInteractable(!e->IsDefeated);
        if (slot.image) {
            auto it = enemyAvatarAtlas.find(AvatarSpriteFor(static_cast<int32_t>(i)));
            // A name missing from the atlas leaves the slot's present picture in place.
            if (it != enemyAvatarAtlas.end()) slot.image->SetSprite(it->second);
        }
        if (slot.label && enemyLabelSprites.size() >= 3) {
            // Sprite order is defeated, selected, waiting. Defeated is tested first, so a beaten
            // enemy keeps that label even while it is selected.
            const size_t which = e->IsDefeated ? 0 : (currentEnemy && currentEnemy->id == e->id) ? 1 : 2;
            slot.label->SetSprite(enemyLabelSprites[which]);
        }
        battleui::SetText(slot.name, "敌人" + e->EnemyName);
    }
    // Slots without an enemy are hidden. The next loop shows the used ones again, which matters
    // when an earlier chapter had fewer enemies.
    for (size_t i = enemies.size(); i < enemyObjects.size(); ++i) battleui::Show(enemyObjects[i].button, false);
    for (size_t i = 0; i < enemyObjects.size() && i < enemies.size(); ++i) battleui::Show(enemyObjects[i].button, true);
    const EnemyData* e = currentEnemy;
    if (!e) return;
    battleui::SetText(currentEnemyName, "敌人" + e->EnemyName);
    if (dataHelper) {
        battleui::SetText(enemyTotalPowerTmp, "总战斗力: " + Num(dataHelper->CalculateEnemyTotalPower(e)));
        battleui::SetText(EnemyHpDescribe, "总血量: " + Num(dataHelper->CalculateEnemyTotalHealth(e)));
    }
    battleui::SetText(EnemySpeeedDescribe, textformat::Fmt("攻速: {0}", e->EnemyAttackSpeed));
    battleui::SetText(battleTimeText, textformat::Fmt("限时战斗：{0}秒", e->BattleTime));
    if (Logic()) {
        const auto progress = Logic()->GetChapterProgress(e->ChapterId);
        battleui::SetText(chapterProgressText, textformat::Fmt("当前进度：{0}/{1}",
                                                               Logic()->GetEnemyPositionInChapter(e->id), progress.second));
    }
    // All garment rows are hidden first, because the previous enemy may have used more rows than
    // this one.
    for (int k = 0; k < 3; ++k) {
        battleui::Show(EnemyClothPower[k], false);
        battleui::Show(EnemyClothImage[k], false);
    }
    // Types count from 1, and 0 or less means none. Product names and sprites count from 0, so
    // type 3 uses index 2 in both.
    const int32_t types[3] = {e->EnemyClothType_1, e->EnemyClothType_2, e->EnemyClothType_3};
    // A garment's power is price times capacity: a price of 20 and a capacity of 5 give 100.
    const double power[3] = {e->EnemyPriceNum_1 * e->EnemyCapityNum_1, e->EnemyPriceNum_2 * e->EnemyCapityNum_2,
                             e->EnemyPriceNum_3 * e->EnemyCapityNum_3};
    // The cap at 3 keeps the index inside these arrays whatever count the enemy record holds.
    for (int k = 0; k < std::min(e->EnemyTypeNum, 3); ++k) {
        if (types[k] <= 0) continue;
        battleui::Show(EnemyClothPower[k], true);
        const std::string name = dataHelper ? dataHelper->GetProductName(types[k] - 1) : std::string();
        battleui::SetText(EnemyClothPower[k], name + "战力：" + Num(power[k]));
        // Each garment by its own picture, as the battle shows it, not the
        // picture the row was laid out with.
        if (engine::Image* icon = EnemyClothImage[k].Get(); icon && types[k] <= static_cast<int32_t>(clothTypeSprites.size()))
            icon->SetSprite(clothTypeSprites[static_cast<size_t>(types[k] - 1)]);
        battleui::Show(EnemyClothImage[k], true);
    }
    const int32_t skills[3] = {e->Skill1Id, e->Skill2Id, e->Skill3Id};
    for (int k = 0; k < 3; ++k) {
        const std::string t = SkillText(skills[k]);
        battleui::SetText(EnemySkill[k], t);
        battleui::Show(EnemySkill[k], !t.empty());
    }
}

// Resets all slots first and then fills those that hold a product, so nothing from the previous
// enemy or line-up remains. Each refresh rebuilds the garment copies.
void EnemyConfirmPanel::UpdateLineDisplay() {
    const int32_t n = LineCount();
    const int32_t slotCount = currentEnemy ? n : 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineSlot& l = lines[i];
        const bool open = static_cast<int32_t>(i) < slotCount;
        if (l.button) l.button->SetInteractable(static_cast<int32_t>(i) < n);
        battleui::Show(l.lockImg, !open);
        battleui::Show(l.unlockImg, open);
        // Removes the garment copies of the previous draw. It runs before the early return below,
        // so a hidden line-up leaves no garment behind.
        battleui::DestroyChildren(l.lineImage.Get(), "(Clone)");
    }
    // Lines are shown only for the enemy that is next to be beaten, or in cheat mode. For a later
    // enemy the slots stay bare, though the total power is still written.
    const bool show = IsFirstUndefeated(currentEnemy) || isCheatModeActive;
    SaveLoadDatas* store = Store();
    const PlayerBattleData* battle = store ? store->PlayerBattleData() : nullptr;
    if (dataHelper)
        battleui::SetText(playerTotalPowerTmp,
                          "总战斗力: " + Num(dataHelper->CalculatePlayerTotalPower(selectedProductLines, battle)));
    for (const LineSlot& l : lines) {
        battleui::Show(l.clothImage, false);
        battleui::Show(l.lineImage, show);
        battleui::Show(l.dps, false);
    }
    if (!show || !dataHelper) {
        battleui::SetText(playerHpText, "");
        battleui::SetText(PlayerSpeedText, "");
        return;
    }
    while (static_cast<int32_t>(selectedProductLines.size()) < n) selectedProductLines.push_back(-1);
    const RebuildData* rebuild = store ? store->RebuildData() : nullptr;
    double health = 0;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(lines.size()); ++i) {
        const int32_t L = selectedProductLines[static_cast<size_t>(i)];
        // An empty line keeps the hidden state set above and adds nothing to the health.
        if (L < 0) continue;
        const LineSlot& l = lines[static_cast<size_t>(i)];
        const double stock = dataHelper->GetProductStock(L);
        const double price = dataHelper->GetProductPrice(L);
        const double capacity = dataHelper->GetProductCapacity(L);
        // Line power is capacity times price times the rebuild multiplier, or 1 without a rebuild
        // record: 10 × 5 × 1.2 gives 60.
        const double linePower = capacity * price * (rebuild ? rebuild->BattlePowerMultiplier : 1.0);
        // The slot shows its garment once, as the copy below, on the slot's
        // own card: the corner icon stays hidden.
        if (engine::GameObject* holder = l.lineImage.Get()) {
            battleui::DestroyChildren(holder, "(Clone)");
            battleui::DestroyChildren(holder, "ClothInstance");
            // A product index beyond the prefab list gets no garment, but its power text and
            // health are still counted below.
            if (L < static_cast<int32_t>(fashionClothPrefabs.size()))
                if (engine::GameObject* copy = battleui::Spawn(fashionClothPrefabs[static_cast<size_t>(L)], holder)) {
                    // The name must keep the "(Clone)" ending, which is what the cleanup at the
                    // top of this method looks for.
                    copy->SetName("ClothInstance(Clone)");
                    copy->transform()->SetLocalScale({0.22f, 0.22f, 0.22f});
                    copy->transform()->SetLocalPosition({0, 0, 0});
                    const bool designed = dataHelper->HasUnlockedFashionDesign(L);
                    // -1 stands for no design when none is unlocked for this product; otherwise
                    // the third part of the latest style is passed on.
                    battleui::ShowDesign(copy, designed ? std::get<2>(dataHelper->GetLatestFashionStyle(L)) : -1);
                    battleui::ShowAsPicture(copy);
                    battleui::ShowChild(copy, "SelectedImg", false);
                    battleui::ShowChild(copy, "NameTmp", false);
                    battleui::ShowChild(copy, "DpsTmp", false);
                    // Its own sheet would cover the slot's card: the garment sits on the card.
                    battleui::ShowChild(copy, "ItemBk", false);
                    // Hidden only once a garment was really created. The first loop shows it again
                    // on the next refresh if the slot is open.
                    battleui::Show(l.unlockImg, false);
                }
        }
        // Health counts stock where power counts capacity: 100 in stock at a price of 5 adds 500,
        // whatever the line's capacity is.
        health += stock * price;
        battleui::Show(l.dps, true);
        battleui::SetText(l.dps, dataHelper->GetProductName(L) + "战力: " + Num(linePower));
    }
    // Products chosen without stock add up to zero, and then health and attack speed are both left
    // blank.
    if (health > 0) {
        battleui::SetText(playerHpText, "总血量:" + Num(health));
        battleui::SetText(PlayerSpeedText, textformat::Fmt("攻速：{0}", battle ? battle->AttackSpeed : 0.0f));
    } else {
        battleui::SetText(playerHpText, "");
        battleui::SetText(PlayerSpeedText, "");
    }
}

// Also runs on each resource event, so the button follows money gained or spent elsewhere while
// the panel exists.
void EnemyConfirmPanel::UpdateChallengeButton() {
    SaveLoadDatas* store = Store();
    const ::BaseResource* money = store ? store->BaseResource() : nullptr;
    const EnemyData* e = currentEnemy;
    const bool first = IsFirstUndefeated(e);
    bool allowed = false;
    if (e) {
        // Cheat mode replaces the order of enemies with a plain diamond check, where an exact
        // balance is enough. Normal mode needs the enemy to be next in its chapter and accepted by
        // CanChallengeEnemy.
        if (isCheatModeActive)
            allowed = money && e->CallengeDiamondNum <= static_cast<double>(money->diamondNum);
        else
            allowed = first && Logic() && Logic()->CanChallengeEnemy(e->id);
    }
    const bool hasLine = std::any_of(selectedProductLines.begin(), selectedProductLines.end(), [](int32_t l) { return l >= 0; });
    // Greyed as a whole when it cannot be used, as every unusable button is.
    ButtonUtils::UpdateButtonState(challengeBtn.Get(), hasLine && allowed);
    battleui::SetText(ChallengeTipTmp, hasLine ? "" : "需要选择至少一条产线");
    if (isCheatModeActive)
        battleui::SetText(challengeDescribeText, allowed ? " " : "钻石不足，无法挑战");
    else
        battleui::SetText(challengeDescribeText, first ? " " : "需要先击败前一个敌人");
    // The price is shown even when the challenge is not allowed.
    if (e) battleui::SetText(callengeGoldNumTmp, Num(e->CallengeDiamondNum));
}

void EnemyConfirmPanel::UpdateCheatControls() {
    // A developer's tool: only with the cheats setting on.
    const bool cheats = GameSettings::Instance()->GetBool("developer.cheats", false);
    battleui::Show(cheatGroup, cheats);
    // Switching the setting off also ends a running cheat mode at the next refresh, so its rules
    // cannot outlast the setting.
    if (!cheats) isCheatModeActive = false;
    if (cheatDisableBtn) battleui::Show(cheatDisableBtn->gameObject(), cheats && isCheatModeActive);
}

// ---- the challenge ----

void EnemyConfirmPanel::OnChallengeClick() {
    // One press, one challenge: while the versus intro of a press is on its
    // way, later presses are dropped (its arrival hides this panel). Their
    // waiting handlers would otherwise take the new intro for an old one.
    if (UIMgr::Instance()->IsLoading(UIMgr::PanelKey<PkPanel>())) return;
    EnemyData* enemy = currentEnemy;
    if (!enemy) return;
    SaveLoadDatas* store = Store();
    ::BaseResource* money = store ? store->BaseResource() : nullptr;
    // The rules are tested again at the press and do not rely on the button's look, which dates
    // from the last refresh.
    if (isCheatModeActive) {
        if (!money || enemy->CallengeDiamondNum > static_cast<double>(money->diamondNum)) return;
    } else if (!Logic() || !Logic()->CanChallengeEnemy(enemy->id)) {
        return;
    }
    // With no line chosen, the press opens an empty picker and no challenge starts.
    if (!std::any_of(selectedProductLines.begin(), selectedProductLines.end(), [](int32_t l) { return l >= 0; })) {
        ShowFormationPicker(false);
        return;
    }
    SaveLastFormation();
    // An intro left from an earlier challenge is hidden before a new one is requested below.
    UIMgr::Instance()->GetPanel<PkPanel>([](PkPanel* old) {
        if (old) UIMgr::Instance()->HidePanel<PkPanel>(true);
    });
    // The challenge is accepted once the versus intro is there, and its fee
    // is paid only as the battle starts: a challenge whose intro never
    // arrives, whose battle never starts, or whose game ends in the intro
    // costs nothing.
    const bool cheat = isCheatModeActive;
    const std::vector<int32_t> lineUp = selectedProductLines;
    engine::Ref<EnemyConfirmPanel> self(this);
    // The line-up and the cheat flag are copies, so later changes in this panel do not reach this
    // challenge. enemy is a bare pointer, so its record has to outlive the intro and the start of
    // the battle.
    UIMgr::Instance()->ShowPanel<PkPanel>(E_UILayer::UpperTop, [enemy, lineUp, cheat, self](PkPanel* pk) {
        if (!pk) return;
        EnemyConfirmPanel* confirm = self.Get();
        // The store is read afresh because the balance may have changed between the press and the
        // intro's arrival.
        SaveLoadDatas* s = Store();
        const ::BaseResource* m = s ? s->BaseResource() : nullptr;
        bool affordable = false;
        if (cheat)
            affordable = m && enemy->CallengeDiamondNum <= static_cast<double>(m->diamondNum);
        else
            affordable = confirm && confirm->Logic() && confirm->Logic()->CanChallengeEnemy(enemy->id);
        // In normal mode a missing panel also counts as refused, since its logic is needed for the
        // check. The intro is hidden and no fee is noted.
        if (!affordable) {
            UIMgr::Instance()->HidePanel<PkPanel>(true);
            return;
        }
        // Noted only after the second check has passed, and before Initialize hands the intro the
        // function that opens the battle.
        ChallengeFee::Instance()->Owe(enemy->id, cheat);
        // This function captures only the enemy and the line-up, not this panel, which is already
        // hidden when the battle opens.
        pk->Initialize(enemy, lineUp, [enemy, lineUp] {
            UIMgr::Instance()->ShowPanel<EnemyBattlePanel>(E_UILayer::UpperTop, [enemy, lineUp](EnemyBattlePanel* battle) {
                if (battle) battle->Initialize(*enemy, lineUp);
            });
        });
        UIMgr::Instance()->HidePanel<EnemyConfirmPanel>();
    });
}

// ---- the developer's jump ----

void EnemyConfirmPanel::SetCheatStatus(const std::string& text, bool success) {
    if (engine::TextGraphic* t = cheatStatusText.Get()) {
        t->SetText(text);
        t->SetColor(success ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    }
    // The earlier timer is stopped first, or it would wipe the new message too soon: with messages
    // at 0 and 2 seconds, the second would vanish at 3 instead of 5.
    cheatStatusRoutine.Stop();
    cheatStatusRoutine = engine::StartRoutine(this, ClearCheatStatusLater());
}

engine::Routine EnemyConfirmPanel::ClearCheatStatusLater() {
    co_await engine::WaitSeconds(3.0f);
    battleui::SetText(cheatStatusText, "");
}

// Understands two inputs: "3-5" is the fifth enemy of chapter 3, and a plain number is an enemy
// id. Nothing about the selection changes until a target has been found, so a wrong input only
// shows a message.
void EnemyConfirmPanel::OnCheatConfirm() {
    if (!GameSettings::Instance()->GetBool("developer.cheats", false)) return;
    if (!cheatInputField || cheatInputField->text().empty()) {
        SetCheatStatus("请输入章节-敌人格式（如：3-5）或直接输入敌人ID", false);
        return;
    }
    EnemyInfoLogic* logic = Logic();
    if (!logic) return;
    // Input of blanks passes the empty test above, becomes empty here, and then fails in ParseInt
    // with the format message.
    const std::string input = Trim(cheatInputField->text());
    EnemyData* target = nullptr;
    int32_t chapter = 0;
    // Any dash selects the chapter form. "-5" therefore has an empty chapter part and is refused
    // as a format error, not looked up as a negative id.
    if (input.find('-') != std::string::npos) {
        const size_t dash = input.find('-');
        int32_t position = 0;
        // A second dash is refused, which covers "3-5-1" as well as "3--5". Both parts are
        // trimmed, so "3 - 5" is accepted.
        if (input.find('-', dash + 1) != std::string::npos || !ParseInt(Trim(input.substr(0, dash)), chapter) ||
            !ParseInt(Trim(input.substr(dash + 1)), position)) {
            SetCheatStatus("输入格式错误！请使用：章节-敌人位置（如：3-5）或直接输入敌人ID", false);
            return;
        }
        const int32_t total = logic->GetTotalChapters();
        if (chapter <= 0 || chapter > total) {
            SetCheatStatus(textformat::Fmt("章节{0}不存在！当前共有{1}个章节", chapter, total), false);
            return;
        }
        const std::vector<EnemyData*> list = logic->GetEnemiesForChapter(chapter);
        if (list.empty()) {
            SetCheatStatus(textformat::Fmt("章节{0}没有敌人数据！", chapter), false);
            return;
        }
        if (position <= 0 || position > static_cast<int32_t>(list.size())) {
            SetCheatStatus(textformat::Fmt("章节{0}第{1}个敌人不存在！该章节共有{2}个敌人", chapter, position,
                                           static_cast<int32_t>(list.size())),
                           false);
            return;
        }
        // Positions count from 1, so 3-5 takes element 4; the range check above keeps the index
        // inside the list.
        target = list[static_cast<size_t>(position - 1)];
    } else {
        int32_t id = 0;
        if (!ParseInt(input, id)) {
            SetCheatStatus("输入格式错误！请输入有效的敌人ID或使用章节-位置格式（如：3-5）", false);
            return;
        }
        target = logic->GetEnemyById(id);
        if (!target) {
            SetCheatStatus(textformat::Fmt("敌人ID {0} 不存在！", id), false);
            return;
        }
        // Taken from the enemy itself, so that the list loaded below belongs to the same chapter
        // as the target.
        chapter = target->ChapterId;
    }
    // The list, the chapter and the flag are set before SetCurrentEnemy, because its redraw reads
    // the list and the flag.
    enemies = logic->GetEnemiesForChapter(chapter);
    currentChapterId = chapter;
    isCheatModeActive = true;
    // The forced reload fetches the saved line-up again even when the target is already the
    // selected enemy.
    SetCurrentEnemy(target, true);
    // Worked out from the list for both inputs, as an id does not tell the position. It stays 1 if
    // the id is not found in the list.
    int32_t position = 1;
    for (size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i]->id == target->id) position = static_cast<int32_t>(i) + 1;
    SetCheatStatus(textformat::Fmt("成功跳转到章节{0}第{1}个敌人：{2}（ID:{3}）", chapter, position, target->EnemyName,
                                   target->id),
                   true);
    cheatInputField->SetText("");
}

void EnemyConfirmPanel::OnCheatDisable() {
    // Cleared before the redraw so that the button is judged by the normal rules again. The enemy
    // and chapter jumped to stay selected.
    isCheatModeActive = false;
    SetCheatStatus("已恢复正常模式", true);
    RefreshAll();
}
