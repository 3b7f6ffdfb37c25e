/*
 * Runs a main-screen page of buttons, lock images, progress texts and two bobbing hints. ShowMe
 * finds the controls the first time, refreshes every display and then subscribes to the data
 * events; from there each event calls the same update methods again, so a display is always
 * rebuilt from the stored records rather than adjusted. HideMe and OnDestroy drop the
 * subscriptions. Answers about unlocks, tasks and the leaderboard come through MainScreenLinks,
 * whose slots may be empty, so they are tested before they are called. Button handlers play the
 * click sound, check any lock and open a panel.
 */
#include "game/panels/main/Main_Middle.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/GameSettings.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/research/ResearchPanel.h"
#include "game/panels/menus/RebuildPanel.h"
#include "game/panels/menus/SettingPanel.h"
#include "game/panels/menus/ShopPanel.h"
#include "game/panels/menus/TaskPanel.h"

namespace {
// The duration is for one direction: a hint takes 0.5 s up and 0.5 s back down.
constexpr float kHintRise = 10, kHintBobSeconds = 0.5f;

// Can be null, so the readers below go through a null test before they use a record.
SaveLoadDatas* Store() { return SaveLoadDatas::Instance(); }

// An empty unlock slot counts as not locked, so the buttons work without an unlock manager.
bool SystemLocked(const std::string& key) {
    auto& unlocks = MainScreenLinks::Get().systemUnlocks;
    return unlocks && !unlocks.isSystemUnlocked(key);
}

void ShowLockTips(const std::string& key) {
    if (auto& show = MainScreenLinks::Get().systemUnlocks.showSystemUnlockTips) show(key);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

// ---- records ---------------------------------------------------------------

::BaseResource* Main_Middle::BaseResource() const { return Store() ? Store()->BaseResource() : nullptr; }
::ResearchData* Main_Middle::ResearchData() const { return Store() ? Store()->ResearchData() : nullptr; }
::PeopleData* Main_Middle::PeopleData() const { return Store() ? Store()->PeopleData() : nullptr; }
// Points at the store's own list, not a copy, and is null when there is no store.
std::vector<::EnemyData>* Main_Middle::EnemyDatas() const { return Store() ? Store()->EnemyData() : nullptr; }

// Cheats are off when the setting has never been stored.
bool Main_Middle::CheatsEnabled() { return GameSettings::Instance()->GetBool(kCheatSetting, false); }

bool Main_Middle::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "researchLock") return SetRef(researchLock, v);
    if (name == "researchUnlock") return SetRef(researchUnlock, v);
    if (name == "battleLock") return SetRef(battleLock, v);
    if (name == "battleUnlock") return SetRef(battleUnlock, v);
    if (name == "rebuildLock") return SetRef(rebuildLock, v);
    if (name == "rebuildUnlock") return SetRef(rebuildUnlock, v);
    if (name == "RebuildProgressTmp") return SetRef(RebuildProgressTmp, v);
    if (name == "researchTip") return SetRef(researchTip, v);
    if (name == "taskTipImg") return SetRef(taskTipImg, v);
    // The comma operator assigns first and then yields IsNumber, so the caller learns whether the
    // value had the right kind.
    if (name == "cheatGoldNum") return cheatGoldNum = v.AsInt(cheatGoldNum), v.IsNumber();
    if (name == "cheatDiamondNum") return cheatDiamondNum = v.AsInt(cheatDiamondNum), v.IsNumber();
    if (name == "cheatResearchPoint") return cheatResearchPoint = v.AsInt(cheatResearchPoint), v.IsNumber();
    if (name == "cheatCohesionNum") return cheatCohesionNum = v.AsInt(cheatCohesionNum), v.IsNumber();
    // Names not matched above are left to the base panel, whose answer is passed on.
    return BasePanel::SetField(name, v);
}

// ---- showing ---------------------------------------------------------------

void Main_Middle::ShowMe() {
    GameAudioMgr::Instance()->SwitchBGMIfNeeded(GameAudioMgr::BGMType::Common);
    // Runs once per panel: a second FindControls would add each click handler again, and one press
    // would then run it twice.
    if (!setUp_) {
        FindControls();
        SetupCheatButtons();
        researchHint.tip = researchTip;
        taskHint.tip = taskTipImg;
    }
    UpdateLockStates();
    UpdateCardCounts();
    UpdateBattleProgress();
    UpdateRebuildDisplay();
    // HideMe stops the bob but leaves a hint active, and ShowHint ignores an active hint. Hiding
    // it first lets the update below start the bob again. It also puts a moved hint back at rest
    // before its position is recorded.
    HideHint(researchHint);
    RecordHint(researchHint);
    UpdateResearchTip();
    HideHint(taskHint);
    RecordHint(taskHint);
    UpdateTaskTip();
    // The cheat setting is read for the key routine only at the first show; turning it on later
    // does not start the routine for this panel.
    if (!setUp_) {
        setUp_ = true;
        if (CheatsEnabled()) cheatRoutine_ = engine::StartRoutine(this, CheatKeys());
    }
    AddListeners();
}

// The hints stay active here and only stop moving, so no endless tween runs on while the panel is
// hidden.
void Main_Middle::HideMe() {
    RemoveListeners();
    StopBob(researchHint);
    StopBob(taskHint);
}

// Covers a panel destroyed while still shown; after HideMe the listening_ flag makes this do
// nothing.
void Main_Middle::OnDestroy() { RemoveListeners(); }

// Binds each button name to its member and click handler through one table. A control that is not
// found leaves an empty reference and gets no handler, and the text helpers skip empty references.
// The names must match the objects in the panel's layout.
void Main_Middle::FindControls() {
    struct Entry {
        const char* name;
        engine::Ref<engine::Button>* slot;
        void (Main_Middle::*handler)();
    };
    const Entry buttons[] = {
        {"ResearchBtn", &researchBtn, &Main_Middle::OnResearchBtn},
        {"ShopBtn", &shopBtn, &Main_Middle::OnShopBtn},
        {"BattleBtn", &battleBtn, &Main_Middle::OnBattleBtn},
        {"SettingBtn", &settingBtn, &Main_Middle::OnSettingBtn},
        {"MissonBtn", &missonBtn, &Main_Middle::OnMissonBtn},
        {"RebuildBtn", &rebuildBtn, &Main_Middle::OnRebuildBtn},
        {"LeaderboardBtn", &leaderboardBtn, &Main_Middle::OnLeaderboardBtn},
    };
    for (const Entry& e : buttons) {
        auto* b = GetControl<engine::Button>(e.name);
        *e.slot = engine::Ref<engine::Button>(b);
        if (b) b->onClick.AddListener(engine::Callback<>::Make(this, e.handler));
    }
    researchCardNumTmp = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("ResearchCardNumTmp"));
    adCardNumTmp = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("AdCardNumTmp"));
    battleProgressTmp = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("BattleProgressTmp"));
    rebuildLockTmp = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("RebuildLockTmp"));
}

// Safe to call on every ShowMe: the flag keeps a panel shown twice in a row from being subscribed
// twice. Each pair added here needs its twin in RemoveListeners, or the event centre would go on
// calling a hidden or destroyed panel.
void Main_Middle::AddListeners() {
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    ec->AddEventListener(E::E_BaseResource_Updated, this, &Main_Middle::UpdateLockStates);
    ec->AddEventListener(E::E_ResearchData_Updated, this, &Main_Middle::UpdateCardCounts);
    ec->AddEventListener(E::E_ResearchData_Updated, this, &Main_Middle::UpdateResearchTip);
    ec->AddEventListener(E::E_AdData_Updated, this, &Main_Middle::UpdateCardCounts);
    ec->AddEventListener(E::E_EnemyData_Updated, this, &Main_Middle::UpdateBattleProgress);
    // Enemy data drives this display too, because the rebuild feature opens when a certain enemy
    // is defeated.
    ec->AddEventListener(E::E_EnemyData_Updated, this, &Main_Middle::UpdateRebuildDisplay);
    ec->AddEventListener(E::E_RebuildData_Updated, this, &Main_Middle::UpdateRebuildDisplay);
    ec->AddEventListener(E::E_Rebuild_Completed, this, &Main_Middle::UpdateRebuildDisplay);
    ec->AddEventListener(E::E_TaskData_Updated, this, &Main_Middle::UpdateTaskTip);
    ec->AddEventListener(E::E_BaseResource_Updated, this, &Main_Middle::OnBaseResourceTasks);
    ec->AddEventListener(E::E_EnemyData_Updated, this, &Main_Middle::OnEnemyDataTasks);
}

void Main_Middle::RemoveListeners() {
    if (!listening_) return;
    listening_ = false;
    auto* ec = EventCenter::Instance();
    using E = E_EventType;
    ec->RemoveEventListener(E::E_BaseResource_Updated, this, &Main_Middle::UpdateLockStates);
    ec->RemoveEventListener(E::E_ResearchData_Updated, this, &Main_Middle::UpdateCardCounts);
    ec->RemoveEventListener(E::E_ResearchData_Updated, this, &Main_Middle::UpdateResearchTip);
    ec->RemoveEventListener(E::E_AdData_Updated, this, &Main_Middle::UpdateCardCounts);
    ec->RemoveEventListener(E::E_EnemyData_Updated, this, &Main_Middle::UpdateBattleProgress);
    ec->RemoveEventListener(E::E_EnemyData_Updated, this, &Main_Middle::UpdateRebuildDisplay);
    ec->RemoveEventListener(E::E_RebuildData_Updated, this, &Main_Middle::UpdateRebuildDisplay);
    ec->RemoveEventListener(E::E_Rebuild_Completed, this, &Main_Middle::UpdateRebuildDisplay);
    ec->RemoveEventListener(E::E_TaskData_Updated, this, &Main_Middle::UpdateTaskTip);
    ec->RemoveEventListener(E::E_BaseResource_Updated, this, &Main_Middle::OnBaseResourceTasks);
    ec->RemoveEventListener(E::E_EnemyData_Updated, this, &Main_Middle::OnEnemyDataTasks);
}

// ---- displays --------------------------------------------------------------

void Main_Middle::UpdateLockStates() {
    // Without an unlock manager the lock images keep whatever state they already have.
    if (!MainScreenLinks::Get().systemUnlocks) return;
    const bool research = !SystemLocked("Research"), battle = !SystemLocked("Battle");
    SetActive(researchLock, !research);
    SetActive(researchUnlock, research);
    SetActive(battleLock, !battle);
    SetActive(battleUnlock, battle);
}

// Adds up the acquired buffs of the three draw types: 4 silver, 2 gold and 1 diamond show as 7.
// Either count falls back to 0 when its source is missing. Both research and ad events lead here,
// and both labels are rewritten each time.
void Main_Middle::UpdateCardCounts() {
    int32_t draws = 0;
    auto* buffs = BuffSystem::Instance();
    if (buffs)
        for (BuffType t : {BuffType::Silver, BuffType::Gold, BuffType::Diamond}) draws += buffs->GetBuffTypeAcquiredCount(t);
    SetText(researchCardNumTmp, textformat::Fmt("已获得：{0}", draws));
    int32_t cards = 0;
    if (Store() && Store()->AdData()) cards = Store()->AdData()->adCardNum;
    SetText(adCardNumTmp, textformat::Fmt("广告卡：{0}", cards));
}

// Builds "chapter-position" for the next enemy to fight. The position is the 1-based place within
// the chapter by ascending id, not the id itself. With ids 11, 12 and 13 in chapter 1 and the
// first two defeated, the result is "1-3". No enemies at all gives "1-1".
std::string Main_Middle::BattleProgressText(const std::vector<::EnemyData>* enemies) {
    const std::string prefix = "进度：";
    if (!enemies || enemies->empty()) return prefix + "1-1";
    int chapterCount = 0;
    // The highest chapter number serves as the count, so numbers missing in between are still
    // visited by the loop below.
    for (const auto& e : *enemies) chapterCount = std::max(chapterCount, e.ChapterId);
    auto chapter = [&](int id) {
        std::vector<const ::EnemyData*> list;
        for (const auto& e : *enemies)
            if (e.ChapterId == id) list.push_back(&e);
        // Sorts pointers into the caller's list, which must not change during this call. The
        // stable sort keeps stored order for equal ids, so every call of this lambda gives the
        // same positions.
        std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
        return list;
    };
    auto completed = [&](int id) {
        auto list = chapter(id);
        // The empty test matters because all_of is true for an empty range; without it a chapter
        // with no enemies would count as completed.
        return !list.empty() && std::all_of(list.begin(), list.end(), [](auto* e) { return e->IsDefeated; });
    };
    auto firstOpen = [&](int id) -> const ::EnemyData* {
        for (auto* e : chapter(id))
            if (!e->IsDefeated) return e;
        return nullptr;
    };
    int active = 0;
    for (int c = 1; c <= chapterCount; ++c)
        if (!completed(c)) {
            active = c;
            break;
        }
    // Every chapter is completed, so the last one is taken, and at least chapter 1.
    if (active == 0) active = chapterCount < 2 ? 1 : chapterCount;
    const ::EnemyData* next = firstOpen(active);
    // The active chapter can have no open enemy when it has no enemies at all. With chapters 1 and
    // 3 only, and chapter 1 completed, active is 2; this step moves to 3 and finds its first open
    // enemy.
    if (!next && active < chapterCount) next = firstOpen(++active);
    // Nothing is left to fight, so the last position is shown: with chapter 2 as the last and five
    // enemies in it, "2-5".
    if (!next) {
        auto list = chapter(active);
        if (list.empty()) return prefix + "1-1";
        return prefix + textformat::Fmt("{0}-{1}", active, static_cast<int>(list.size()));
    }
    auto list = chapter(next->ChapterId);
    // Finds the enemy by address, which works because both lists point into the same vector.
    const int position = static_cast<int>(std::find(list.begin(), list.end(), next) - list.begin()) + 1;
    return prefix + textformat::Fmt("{0}-{1}", next->ChapterId, position);
}

void Main_Middle::UpdateBattleProgress() { SetText(battleProgressTmp, BattleProgressText(EnemyDatas())); }

// True once the enemy named by reward row 1 is defeated. The name is written as soon as the row is
// found, whether or not the feature is open; without rebuild data or that row it stays untouched,
// so the caller's default survives. An enemy that is not in the list counts as undefeated.
bool Main_Middle::IsRebuildOpen(std::string* enemyName) const {
    auto* rebuild = Store() ? Store()->RebuildData() : nullptr;
    if (!rebuild) return false;
    const RebuildRewardConfig* row = nullptr;
    for (const auto& r : rebuild->AllRewardConfigs)
        if (r.id == 1) {
            row = &r;
            break;
        }
    if (!row) return false;
    if (enemyName) *enemyName = row->rebuildEnemyName;
    if (auto* enemies = EnemyDatas())
        for (const auto& e : *enemies)
            if (e.EnemyName == row->rebuildEnemyName) return e.IsDefeated;
    return false;
}

void Main_Middle::UpdateRebuildDisplay() {
    std::string name = "未知敌人";
    const bool open = IsRebuildOpen(&name);
    SetActive(rebuildLock, !open);
    SetActive(rebuildUnlock, open);
    if (open) {
        if (RebuildProgressTmp) {
            RebuildProgressTmp->gameObject()->SetActive(true);
            // Store() needs no test here: IsRebuildOpen returns true only after it has found the
            // store and its rebuild data.
            const auto* rebuild = Store()->RebuildData();
            RebuildProgressTmp->SetText(textformat::Fmt("重建卡: {0}", rebuild ? rebuild->rebuildCardNum : 0));
        }
    } else {
        SetText(rebuildLockTmp, "重建：击败敌人" + name);
    }
}

// The hint shows when the points cover at least one of the three research costs. With 120 points
// and costs of 100, 300 and 900 the first is enough. Unlike the button, the hint needs an unlock
// manager to be present: with an empty slot it stays hidden.
void Main_Middle::UpdateResearchTip() {
    bool affordable = false;
    if (::ResearchData* r = ResearchData())
        for (ResearchType t : {ResearchType::Silver, ResearchType::Gold, ResearchType::Diamond})
            affordable = affordable || r->researchPoint >= r->GetCurrentResearchCost(t);
    const bool show = MainScreenLinks::Get().systemUnlocks && !SystemLocked("Research") && affordable;
    if (show)
        ShowHint(researchHint);
    else
        HideHint(researchHint);
}

void Main_Middle::UpdateTaskTip() {
    auto& tasks = MainScreenLinks::Get().tasks;
    // The completion check runs before the question about rewards, so the answer reflects the
    // check just made.
    if (tasks.checkAllTaskCompletion) tasks.checkAllTaskCompletion();
    if (tasks.hasClaimableRewards && tasks.hasClaimableRewards())
        ShowHint(taskHint);
    else
        HideHint(taskHint);
}

void Main_Middle::OnBaseResourceTasks() { UpdateTaskTip(); }

void Main_Middle::OnEnemyDataTasks() {
    UpdateTaskTip();
    auto& board = MainScreenLinks::Get().leaderboard;
    // Progress is sent only to a leaderboard that reports itself initialized. The bool test of
    // board already proves that submitPlayerProgress is filled.
    if (board && board.isInitialized && board.isInitialized()) board.submitPlayerProgress();
}

// ---- hints -----------------------------------------------------------------

void Main_Middle::RecordHint(Hint& h) {
    // Recorded only once: a position read in the middle of a bob would become the new rest point
    // and the hint would creep away from its place.
    if (h.recorded || !h.tip) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(h.tip->transform())) {
        h.rest = rt->anchoredPosition();
        h.recorded = true;
    }
}

void Main_Middle::ShowHint(Hint& h) {
    engine::GameObject* tip = h.tip.Get();
    // Update events can arrive often; an already visible hint is left alone so its bob does not
    // jump back to the start.
    if (!tip || tip->activeSelf()) return;
    tip->SetActive(true);
    // A hint without a recorded rest position is still shown, only without movement.
    if ((h.tweener && h.tweener->IsActive()) || !h.recorded) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(tip->transform());
    if (!rt) return;
    rt->SetAnchoredPosition(h.rest);
    engine::Ref<engine::RectTransform> target(rt);
    const engine::Vec2 rest = h.rest;
    // Swings between the rest height and 10 above it without end, so from y 40 it goes to 50 and
    // back until StopBob kills the tween.
    h.tweener = engine::TweenAnchorPosY(rt, rest.y + kHintRise, kHintBobSeconds)
                    ->SetEase(engine::Ease::InOutQuad)
                    ->SetLoops(-1, engine::LoopType::Yoyo)
                    ->OnKill([target, rest] {
                        // Holds a weak target and a copied position instead of the Hint, so a kill
                        // after the object is gone finds no target and does nothing.
                        if (engine::RectTransform* live = target.Get()) live->SetAnchoredPosition(rest);
                    });
}

// Sets the rest position directly as well, which covers a hint that has no running tween whose
// kill callback would do it.
void Main_Middle::StopBob(Hint& h) {
    if (h.tweener && h.tweener->IsActive()) h.tweener->Kill();
    if (h.recorded && h.tip)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(h.tip->transform())) rt->SetAnchoredPosition(h.rest);
}

// The bob is stopped before the object is switched off, so the next ShowHint finds no active tween
// and starts a new one from rest.
void Main_Middle::HideHint(Hint& h) {
    engine::GameObject* tip = h.tip.Get();
    if (!tip || !tip->activeSelf()) return;
    StopBob(h);
    tip->SetActive(false);
}

// ---- buttons ---------------------------------------------------------------

void Main_Middle::OnResearchBtn() {
    GameAudioMgr::Instance()->PlayNormalClick();
    // The sound has already played, so a locked button still answers the press before the lock
    // notice.
    if (SystemLocked("Research")) return ShowLockTips("Research");
    UIMgr::Instance()->ShowPanel<ResearchPanel>(E_UILayer::Top);
}

void Main_Middle::OnShopBtn() {
    GameAudioMgr::Instance()->PlayNormalClick();
    UIMgr::Instance()->ShowPanel<ShopPanel>(E_UILayer::UpperTop);
}

void Main_Middle::OnBattleBtn() {
    GameAudioMgr::Instance()->PlayNormalClick();
    if (SystemLocked("Battle")) return ShowLockTips("Battle");
    UIMgr::Instance()->ShowPanel<EnemyPanel>(E_UILayer::UpperTop);
}

void Main_Middle::OnSettingBtn() {
    GameAudioMgr::Instance()->PlayNormalClick();
    UIMgr::Instance()->ShowPanel<SettingPanel>(E_UILayer::UpMostTop);
}

void Main_Middle::OnMissonBtn() {
    GameAudioMgr::Instance()->PlayNormalClick();
    UIMgr::Instance()->ShowPanel<TaskPanel>(E_UILayer::UpperTop);
}

void Main_Middle::OnRebuildBtn() {
    GameAudioMgr::Instance()->PlayNormalClick();
    auto* rebuild = Store() ? Store()->RebuildData() : nullptr;
    if (!rebuild) return;
    // IsRebuildOpen also returns false when row 1 is missing. Testing for the row here keeps the
    // notice below from appearing with an empty enemy name.
    const bool hasRow = std::any_of(rebuild->AllRewardConfigs.begin(), rebuild->AllRewardConfigs.end(),
                                    [](const RebuildRewardConfig& r) { return r.id == 1; });
    if (!hasRow) return;
    std::string name;
    if (IsRebuildOpen(&name)) return UIMgr::Instance()->ShowPanel<RebuildPanel>(E_UILayer::UpperTop);
    const std::string text = "击败敌人 " + name + " 后解锁重建功能";
    // The text is captured by copy, so the callback does not depend on this function's locals
    // whenever it runs.
    UIMgr::Instance()->ShowPanel<TipsPanel>(E_UILayer::UpMostTop,
                                            [text](TipsPanel* tips) { tips->Initialize("", text); });
}

void Main_Middle::OnLeaderboardBtn() {
    GameAudioMgr::Instance()->PlayNormalClick();
    auto& board = MainScreenLinks::Get().leaderboard;
    if (!board) {
        engine::Log::Warning("[Main_Middle] TapTapLeaderboard实例不存在");
        return;
    }
    auto& compliance = MainScreenLinks::Get().hasCheckedCompliance;
    // An empty slot is treated like a failed check: nothing is submitted or opened until
    // compliance is confirmed.
    if (!compliance || !compliance()) {
        engine::Log::Error("[Main_Middle] ❌ 合规认证尚未完成，无法使用排行榜功能");
        return;
    }
    engine::Log::Info("[Main_Middle] 📊 排行榜系统已就绪，开始提交分数和打开排行榜");
    // The score is submitted before the board is opened, so the request to show it follows the
    // player's latest progress.
    board.submitPlayerProgress();
    if (board.openLeaderboard) board.openLeaderboard();
}
