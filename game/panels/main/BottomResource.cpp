/*
 * Drives a row of five tabs and the pages behind them. Start wires the toggles, begins loading the
 * pages one by one and subscribes to the events that feed the badges and lock states. All pages
 * stay active: a tab change moves one to the origin and the rest to OFF_SCREEN_DISTANCE, then
 * tells certain pages that they are in view. currentActivePanel names the page last moved in and
 * is what a tap on a locked tab falls back to. Badges share ShowTipWithBob and HideTip, which keep
 * each badge's resting place and tween in animatedTipStates until OnDestroy.
 */
#include "game/panels/main/BottomResource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/fashion/Fashion_Middle.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/main/Main_Middle.h"
#include "game/panels/production/Product_Middle.h"
#include "game/panels/sales/Sell_Middle.h"
#include "game/panels/staff/People_Middle.h"

namespace {
// Both tables share one index: entry i belongs to tab i + 1, and to entry i of the image and label
// arrays. toggleToSystemMap holds the same pairs, so a change of order or name has to be made in
// all of them.
constexpr const char* kTabNames[5] = {"BottomChoice1", "BottomChoice2", "BottomChoice3", "BottomChoice4",
                                      "BottomChoice5"};
constexpr const char* kPageKeys[5] = {"Product_Middle", "Sell_Middle", "Main_Middle", "People_Middle",
                                      "Fashion_Middle"};
// The time is for one direction; with the yoyo loop a full rise and fall takes 1.6 seconds.
constexpr float kBadgeRise = 15, kBadgeBobSeconds = 0.8f;

// Accepts fewer items than there are slots and leaves the remaining slots as they were. When an
// item in the middle fails, the slots before it are already set.
template <size_t N>
bool SetRefArray(std::array<engine::Ref<engine::GameObject>, N>& slots, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array || v.items.size() > N) return false;
    for (size_t i = 0; i < v.items.size(); ++i)
        if (!panelfields::SetRef(slots[i], v.items[i])) return false;
    return true;
}
template <size_t N>
bool SetRefArray(std::array<engine::Ref<engine::TextGraphic>, N>& slots, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array || v.items.size() > N) return false;
    for (size_t i = 0; i < v.items.size(); ++i)
        if (!panelfields::SetRef(slots[i], v.items[i])) return false;
    return true;
}

// Turns " Battle " into "Battle"; a string of nothing but blanks becomes empty.
std::string Trimmed(const std::string& s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->SetAlpha(a);
}

// Whether a system is unlocked; without the unlock manager every system is.
bool Unlocked(const std::string& key, bool logAnswer) {
    auto& unlocks = MainScreenLinks::Get().systemUnlocks;
    if (!unlocks) {
        // Taps ask for the log line; the refresh of all tabs does not, as it runs on every
        // resource update and would flood the log.
        if (logAnswer)
            engine::Log::Warning("[BottomResource] SystemUnlockManager.Instance为null，系统 " + key + " 默认解锁");
        return true;
    }
    const bool unlocked = unlocks.isSystemUnlocked(key);
    if (logAnswer) engine::Log::Infof("[BottomResource] 系统 {} 解锁状态: {}", key, unlocked ? "True" : "False");
    return unlocked;
}
}  // namespace

const std::map<std::string, std::string> BottomResource::toggleToSystemMap = {
    {"BottomChoice1", "Product_Middle"}, {"BottomChoice2", "Sell_Middle"}, {"BottomChoice3", "Main_Middle"},
    {"BottomChoice4", "People_Middle"},  {"BottomChoice5", "Fashion_Middle"},
};

// An unknown name gives an empty string, which ToggleValueChange takes as a sign to do nothing.
std::string BottomResource::PageKeyOf(const std::string& toggleName) {
    auto it = toggleToSystemMap.find(toggleName);
    return it == toggleToSystemMap.end() ? std::string() : it->second;
}

// The reverse of PageKeyOf. An unknown or empty key leads to the first tab, so there is a tab to
// return to even when no page has been moved in yet.
std::string BottomResource::TabNameOf(const std::string& pageKey) {
    for (int i = 0; i < 5; ++i)
        if (pageKey == kPageKeys[i]) return kTabNames[i];
    return "BottomChoice1";
}

bool BottomResource::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "chooseBkImgs") return SetRefArray(chooseBkImgs, v);
    if (name == "normalLabels") return SetRefArray(normalLabels, v);
    if (name == "selectedLabels") return SetRefArray(selectedLabels, v);
    if (name == "materialsTip") return SetRef(materialsTip, v);
    if (name == "DesignFinishTip") return SetRef(DesignFinishTip, v);
    if (name == "SellUnlockTip") return SetRef(SellUnlockTip, v);
    if (name == "ResearchUnlockTip") return SetRef(ResearchUnlockTip, v);
    if (name == "BattleUnlockTip") return SetRef(BattleUnlockTip, v);
    if (name == "PeopleUnlockTip") return SetRef(PeopleUnlockTip, v);
    if (name == "DesignUnlockTip") return SetRef(DesignUnlockTip, v);
    if (name == "TaskFinishTip") return SetRef(TaskFinishTip, v);
    return BasePanel::SetField(name, v);
}

// Null for a page that has not been placed yet.
engine::RectTransform* BottomResource::PageTransform(const std::string& key) const {
    auto it = panelTransforms.find(key);
    return it == panelTransforms.end() ? nullptr : it->second.Get();
}

// Numbers run from 1 to 5, while the tables start at 0: Tab(4) looks up "People_Middle". Null when
// the number is out of range or Start found no such toggle.
engine::Toggle* BottomResource::Tab(int number) const {
    if (number < 1 || number > 5) return nullptr;
    auto it = systemToggles.find(kPageKeys[number - 1]);
    return it == systemToggles.end() ? nullptr : it->second.Get();
}

engine::GameObject* BottomResource::UnlockTip(const std::string& systemKey) const {
    for (const auto& [key, tip] : systemUnlockTips)
        if (key == systemKey) return tip.Get();
    return nullptr;
}

void BottomResource::Start() {
    screenSize = engine::Vec2{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    for (int n = 1; n <= 5; ++n) {
        const std::string name = textformat::Fmt("BottomChoice{0}", n);
        auto* toggle = GetControl<engine::Toggle>(name);
        // A missing toggle gets no entry, so later lookups return null and skip that tab.
        if (!toggle) continue;
        const int index = n - 1;
        toggleBkImages[name] = chooseBkImgs[static_cast<size_t>(index)];
        systemToggles[kPageKeys[index]] = engine::Ref<engine::Toggle>(toggle);
        // The listener ignores the value it is given and reads the toggle's own state, so
        // ApplyTabVisual can equally be called by hand.
        toggle->onValueChanged.AddListener(
            engine::Callback<bool>::FromFunction([this, index](bool) { ApplyTabVisual(index); }, this));
        // The first tab is selected silently, because there is no page to move yet; the loop below
        // then paints all five tabs, which the missing notification would have left undone.
        toggle->SetIsOnWithoutNotify(n == 1);
    }
    for (int i = 0; i < 5; ++i) ApplyTabVisual(i);

    engine::StartRoutine(this, LoadPanels());

    // Built before the listeners are added, since CheckNewUnlocks walks this list. "Research" and
    // "Battle" have no tab of their own; their badges are cleared by a visit to Main_Middle.
    systemUnlockTips = {{"Sell_Middle", SellUnlockTip},
                        {"Research", ResearchUnlockTip},
                        {"Battle", BattleUnlockTip},
                        {"People_Middle", PeopleUnlockTip},
                        {"Fashion_Middle", DesignUnlockTip}};
    if (auto* store = SaveLoadDatas::Instance()) guideTaskData = store->GuideTaskData();
    for (auto& [key, tip] : systemUnlockTips)
        if (tip) tip->SetActive(false);
    for (auto* tip : {materialsTip.Get(), DesignFinishTip.Get(), TaskFinishTip.Get()})
        if (tip) tip->SetActive(false);

    // Each listener added here has its counterpart in OnDestroy; a new one must be added in both
    // places.
    auto* ec = EventCenter::Instance();
    ec->AddEventListener(E_EventType::E_Materials_Status_Changed, this, &BottomResource::OnMaterialsStatusChanged);
    ec->AddEventListener(E_EventType::E_AdData_Updated, this, &BottomResource::UpdateMaterialsTip);
    ec->AddEventListener(E_EventType::E_SystemUnlock_Updated, this, &BottomResource::UpdateTabLockStates);
    ec->AddEventListener(E_EventType::E_BaseResource_Updated, this, &BottomResource::UpdateTabLockStates);
    ec->AddEventListener(E_EventType::E_GuideTaskData_Updated, this, &BottomResource::CheckNewUnlocks);
    ec->AddEventListener(E_EventType::E_FashionDesign_FinishTipShow, this, &BottomResource::OnDesignFinishShow);
    ec->AddEventListener(E_EventType::E_FashionDesign_FinishTipHide, this, &BottomResource::OnDesignFinishHide);
    ec->AddEventListener(E_EventType::E_TaskData_Updated, this, &BottomResource::UpdateTaskTip);
    listening_ = true;

    // Events sent before the subscription were missed, so the tabs and the task badge are brought
    // up to date once by hand.
    UpdateTabLockStates();
    UpdateTaskTip();
}

void BottomResource::ApplyTabVisual(int index) {
    const auto it = systemToggles.find(kPageKeys[index]);
    // A tab without a toggle counts as off and shows its normal label.
    const bool on = it != systemToggles.end() && it->second && it->second->isOn();
    if (auto* bk = chooseBkImgs[static_cast<size_t>(index)].Get()) bk->SetActive(on);
    if (auto* l = selectedLabels[static_cast<size_t>(index)].Get()) l->gameObject()->SetActive(on);
    if (auto* l = normalLabels[static_cast<size_t>(index)].Get()) l->gameObject()->SetActive(!on);
}

// ---- pages ---------------------------------------------------------------

template <class T>
void BottomResource::RequestPage(const std::string& key) {
    // The page may arrive after this bar is gone, so the callback holds a weak way back and checks
    // it rather than using a raw this.
    engine::Ref<BottomResource> self(this);
    UIMgr::Instance()->ShowPanel<T>(E_UILayer::Middle, [self, key](T* page) {
        BottomResource* me = self.Get();
        if (!me || !page) return;
        me->PlacePage(key, dynamic_cast<engine::RectTransform*>(page->transform()));
    });
}

engine::Routine BottomResource::LoadPanels() {
    RequestPage<Product_Middle>("Product_Middle");
    // The waits spread the cost of creating the pages: the requests go out at roughly 0, 0.2, 0.3,
    // 0.4 and 0.5 seconds. The page shown first is asked for first.
    co_await engine::WaitSeconds(0.2f);
    RequestPage<Sell_Middle>("Sell_Middle");
    co_await engine::WaitSeconds(0.1f);
    RequestPage<Main_Middle>("Main_Middle");
    co_await engine::WaitSeconds(0.1f);
    RequestPage<People_Middle>("People_Middle");
    co_await engine::WaitSeconds(0.1f);
    RequestPage<Fashion_Middle>("Fashion_Middle");
}

// Runs once for each page as it arrives. The product page goes straight to the origin and the
// others are parked, so the screen is usable before the last page is there.
void BottomResource::PlacePage(const std::string& key, engine::RectTransform* rt) {
    if (!rt) return;
    panelTransforms[key] = engine::Ref<engine::RectTransform>(rt);
    rt->gameObject()->SetActive(true);
    rt->SetAnchoredPosition(key == "Product_Middle" ? engine::Vec2{0, 0} : engine::Vec2{OFF_SCREEN_DISTANCE, 0});
    Park(rt, key != "Product_Middle");
    activePanels.insert(key);
    ++initializedPanelCount;
    // The count has to match the number of pages requested in LoadPanels, otherwise the initial
    // placement does not run.
    if (initializedPanelCount == TOTAL_PANELS) InitialPlacement();
}

void BottomResource::InitialPlacement() {
    isInitializing = true;
    // Goes through MoveOnScreen although the page already lies at the origin, because that is what
    // records currentActivePanel.
    if (PageTransform("Product_Middle")) {
        MoveOnScreen("Product_Middle");
    }
    isInitializing = false;
}

void BottomResource::MoveOnScreen(const std::string& key) {
    // The move covers all placed pages, not just the old and the new one, so exactly the page
    // named by key ends up at the origin whatever the state before.
    for (auto& [k, rt] : panelTransforms)
        if (rt) {
            rt->SetAnchoredPosition(k == key ? engine::Vec2{0, 0} : engine::Vec2{OFF_SCREEN_DISTANCE, 0});
            Park(rt.Get(), k != key);
        }
    currentActivePanel = key;
}

void BottomResource::Park(engine::RectTransform* rt, bool parked) {
    // A parked page keeps running beside the screen; masked to its own
    // area there, it leaves the drawing nothing to walk. On screen the mask
    // is off, so the page draws exactly as it is laid out.
    engine::GameObject* page = rt->gameObject();
    auto* mask = page->GetComponent<engine::RectMask2D>();
    // The mask is created the first time a page is parked and is afterwards only switched on and
    // off; a page that was not parked before needs none.
    if (!mask) {
        if (!parked) return;
        mask = page->AddComponent<engine::RectMask2D>();
    }
    if (mask->enabled() != parked) mask->SetEnabled(parked);
}

void BottomResource::ToggleValueChange(const std::string& toggleName, bool isOn) {
    // A change of tab reports both the toggle going off and the one going on; only the latter
    // moves pages.
    if (!isOn) return;
    const std::string key = PageKeyOf(toggleName);
    if (key.empty()) return;
    auto& unlocks = MainScreenLinks::Get().systemUnlocks;
    if (!Unlocked(key, true)) {
        if (unlocks.showSystemUnlockTips)
            unlocks.showSystemUnlockTips(key);
        else
            engine::Log::Warning("[BottomResource] SystemUnlockManager.Instance为null，无法显示解锁提示");
        // The tapped toggle is already on, but no page has moved, so currentActivePanel still
        // names the page in view. A tap on a locked fifth tab while Sell_Middle is shown yields
        // "BottomChoice2", which is selected again. If the tapped tab is itself the one to return
        // to, there is nothing to restore.
        const std::string previous = TabNameOf(currentActivePanel);
        if (previous == toggleName) return;
        // Put off by a frame because this code runs inside the toggle's own change notification,
        // where changing the selection again would nest one change in another.
        engine::StartRoutine(this, RestoreTabNextFrame(previous));
        return;
    }
    // The badges go before the page is looked up, so a tap clears them even if the page has not
    // loaded yet.
    HideUnlockTip(key);
    if (key == "Main_Middle") {
        HideUnlockTip("Battle");
        HideUnlockTip("Research");
        // Only hidden for now: the next task update shows it again if rewards can still be
        // claimed.
        HideTip(TaskFinishTip.Get());
    }
    engine::RectTransform* page = PageTransform(key);
    if (!page) return;
    // The move comes before the call to the page, so that the page's own work finds it on screen
    // and currentActivePanel up to date.
    MoveOnScreen(key);
    GameAudioMgr::Instance()->PlayNormalClick();
    CallReallyShown(key, page->gameObject());
}

// The name is taken by value because the coroutine goes on after the caller has returned; a
// reference to the caller's local string would dangle by then.
engine::Routine BottomResource::RestoreTabNextFrame(std::string tabName) {
    co_await engine::NextFrame();
    auto it = systemToggles.find(PageKeyOf(tabName));
    // Uses the notifying setter, unlike Start, so that the listeners repaint the tabs.
    if (it != systemToggles.end() && it->second) it->second->SetIsOn(true);
}

void BottomResource::CallReallyShown(const std::string& key, engine::GameObject* page) {
    auto reallyShown = [&](auto* component, const char* name) {
        if (!component) {
            engine::Log::Warningf("[BottomResource] 未找到{}组件", name);
            return false;
        }
        engine::Log::Infof("[BottomResource] {}界面移动到屏幕中心，调用OnPanelReallyShown", name);
        component->OnPanelReallyShown();
        return true;
    };
    // Pages without a branch here, Product_Middle and Main_Middle, are moved in without being
    // told.
    if (key == "Sell_Middle") {
        reallyShown(page->GetComponent<Sell_Middle>(), "Sell_Middle");
    } else if (key == "People_Middle") {
        reallyShown(page->GetComponent<People_Middle>(), "People_Middle");
    } else if (key == "Fashion_Middle") {
        // The hook runs page code that could destroy the page, so the reference is checked before
        // the component is used again. The hook also sends the event that clears the finish badge;
        // after it, a waiting design, reported as anything but -1, makes the page jump to that
        // garment.
        engine::Ref<engine::GameObject> alive(page);
        auto* fashion = page->GetComponent<Fashion_Middle>();
        if (!reallyShown(fashion, "Fashion_Middle") || !alive) return;
        const int fashionId = fashion->CompletedDesignFashionId();
        if (fashionId != -1) {
            engine::Log::Infof("[BottomResource] 检测到完成的设计，自动跳转到时装ID: {}", fashionId);
            fashion->ShowCompletedDesign(fashionId);
        }
    }
}

// ---- lock states and badges ------------------------------------------------

void BottomResource::UpdateTabLockStates() {
    if (!MainScreenLinks::Get().systemUnlocks) {
        engine::Log::Warning("[BottomResource] SystemUnlockManager.Instance为null，跳过解锁状态更新");
        return;
    }
    // Selecting another tab runs listeners, which might destroy this bar; the loop condition
    // checks that before each round.
    engine::Ref<BottomResource> alive(this);
    for (int i = 0; i < 5 && alive; ++i) {
        engine::Toggle* toggle = Tab(i + 1);
        if (!toggle) continue;
        const bool unlocked = Unlocked(kPageKeys[i], false);
        // A locked tab still accepts taps, since the tap is what brings up the unlock hint in
        // ToggleValueChange. Being locked is shown by half opacity alone.
        toggle->SetInteractable(true);
        // A selected tab that turns out to be locked hands the selection to the first tab. The
        // first tab is left out, as it would only select itself.
        if (!unlocked && toggle->isOn() && i != 0)
            if (engine::Toggle* first = Tab(1)) first->SetIsOn(true);
        const float a = unlocked ? 1.0f : 0.5f;
        if (engine::GameObject* bk = toggle->gameObject()->FindChild("Background"))
            SetAlpha(bk->GetComponent<engine::Image>(), a);
        SetAlpha(normalLabels[static_cast<size_t>(i)].Get(), a);
        SetAlpha(selectedLabels[static_cast<size_t>(i)].Get(), a);
    }
}

void BottomResource::OnMaterialsStatusChanged(const bool& isShort) {
    // Remembered because an ad data update carries no shortage value, yet has to decide about the
    // badge again.
    currentMaterialShortage = isShort;
    UpdateMaterialsTip();
}

void BottomResource::UpdateMaterialsTip() {
    bool autoOn = false;
    if (auto* store = SaveLoadDatas::Instance())
        if (auto* ad = store->AdData()) autoOn = ad->hasAutoMaterial && ad->autoMaterialEnabled;
    // The badge needs a shortage that nothing is refilling. Missing store or ad data counts as no
    // automatic refill, so a shortage is then shown.
    if (currentMaterialShortage && !autoOn)
        ShowTipWithBob(materialsTip.Get());
    else
        HideTip(materialsTip.Get());
}

void BottomResource::OnDesignFinishShow() { ShowTipWithBob(DesignFinishTip.Get()); }
void BottomResource::OnDesignFinishHide() { HideTip(DesignFinishTip.Get()); }

void BottomResource::UpdateTaskTip() {
    auto& tasks = MainScreenLinks::Get().tasks;
    if (tasks.hasClaimableRewards && tasks.hasClaimableRewards())
        ShowTipWithBob(TaskFinishTip.Get());
    else
        HideTip(TaskFinishTip.Get());
}

// Compares whole trimmed entries, so a key that is merely part of another does not match. In
// "Sell_Middle, Battle" the first piece ends at position 11 and the second starts at 12 as "
// Battle", trimmed to "Battle". The last piece has no comma and ends at the list's size, which
// pushes start past it and ends the loop.
bool BottomResource::IsListed(const std::string& list, const std::string& key) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (Trimmed(list.substr(start, comma - start)) == key) return true;
        start = comma + 1;
    }
    return false;
}

void BottomResource::CheckNewUnlocks() {
    auto& unlocks = MainScreenLinks::Get().systemUnlocks;
    if (!unlocks || !guideTaskData || !guideTaskData->unlockTipEnabled) return;
    for (auto& [key, tip] : systemUnlockTips) {
        // A system whose badge is missing is passed over without being noted as shown.
        if (!unlocks.isSystemUnlocked(key) || IsListed(guideTaskData->shownUnlockTips, key) || !tip) continue;
        // Noted and saved before the badge appears, so a further run of this check finds the key
        // listed and announces each unlock once. The comma is put only between entries, the form
        // IsListed reads.
        if (guideTaskData->shownUnlockTips.empty())
            guideTaskData->shownUnlockTips = key;
        else
            guideTaskData->shownUnlockTips += "," + key;
        if (auto* store = SaveLoadDatas::Instance()) store->SaveGuideTaskData();
        ShowTipWithBob(tip.Get());
        engine::Log::Info("[BottomResource] 显示系统解锁提示: " + key);
    }
}

void BottomResource::HideUnlockTip(const std::string& key) {
    engine::GameObject* tip = UnlockTip(key);
    if (!tip) return;
    engine::Log::Info("[BottomResource] 隐藏系统解锁提示: " + key);
    HideTip(tip);
}

void BottomResource::ShowTipWithBob(engine::GameObject* tip) {
    // A badge already showing is left alone, so repeated updates do not restart its movement.
    if (!tip || tip->activeSelf()) return;
    tip->SetActive(true);
    auto* rt = dynamic_cast<engine::RectTransform*>(tip->transform());
    if (!rt) return;
    AnimatedTipState& state = animatedTipStates[tip];
    // The resting place is read once, the first time the badge is shown; read later, it could be a
    // point halfway through a bob and the badge would drift.
    if (!state.IsPositionRecorded) {
        state.OriginalPosition = rt->anchoredPosition();
        state.IsPositionRecorded = true;
    }
    if (state.Tweener && state.Tweener->IsActive()) return;
    const engine::Vec2 rest = state.OriginalPosition;
    rt->SetAnchoredPosition(rest);
    engine::Ref<engine::RectTransform> target(rt);
    // Bobs between the resting height and 15 above it, for example 40 and 55, until killed.
    state.Tweener = engine::TweenAnchorPosY(rt, rest.y + kBadgeRise, kBadgeBobSeconds)
                        ->SetEase(engine::Ease::InOutQuad)
                        ->SetLoops(-1, engine::LoopType::Yoyo)
                        ->OnKill([target, rest] {
                            // Killing the tween puts the badge back at rest. The target is held by
                            // a checked reference because it may be gone by the time of the kill.
                            if (engine::RectTransform* live = target.Get()) live->SetAnchoredPosition(rest);
                        });
}

void BottomResource::HideTip(engine::GameObject* tip) {
    if (!tip || !tip->activeSelf()) return;
    auto it = animatedTipStates.find(tip);
    // Killing a running tween restores the position through its OnKill; without a running tween
    // the recorded position is set directly. Either way the badge is at rest before it is hidden.
    if (it != animatedTipStates.end() && it->second.Tweener && it->second.Tweener->IsActive()) {
        it->second.Tweener->Kill();
    } else if (it != animatedTipStates.end() && it->second.IsPositionRecorded) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(tip->transform()))
            rt->SetAnchoredPosition(it->second.OriginalPosition);
    }
    tip->SetActive(false);
}

void BottomResource::OnDestroy() {
    // False when Start has not run, in which case there is nothing to unsubscribe.
    if (listening_) {
        auto* ec = EventCenter::Instance();
        ec->RemoveEventListener(E_EventType::E_Materials_Status_Changed, this,
                                &BottomResource::OnMaterialsStatusChanged);
        ec->RemoveEventListener(E_EventType::E_AdData_Updated, this, &BottomResource::UpdateMaterialsTip);
        ec->RemoveEventListener(E_EventType::E_SystemUnlock_Updated, this, &BottomResource::UpdateTabLockStates);
        ec->RemoveEventListener(E_EventType::E_BaseResource_Updated, this, &BottomResource::UpdateTabLockStates);
        ec->RemoveEventListener(E_EventType::E_GuideTaskData_Updated, this, &BottomResource::CheckNewUnlocks);
        ec->RemoveEventListener(E_EventType::E_FashionDesign_FinishTipShow, this, &BottomResource::OnDesignFinishShow);
        ec->RemoveEventListener(E_EventType::E_FashionDesign_FinishTipHide, this, &BottomResource::OnDesignFinishHide);
        ec->RemoveEventListener(E_EventType::E_TaskData_Updated, this, &BottomResource::UpdateTaskTip);
        listening_ = false;
    }
    // These tweens loop without end, so they have to be stopped here, before the map that holds
    // them is cleared.
    for (auto& [tip, state] : animatedTipStates) {
        if (state.Tweener && state.Tweener->IsActive()) state.Tweener->Kill();
    }
    animatedTipStates.clear();
}
