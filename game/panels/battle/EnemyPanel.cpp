/*
 * Builds one entry per chapter into the slots given by the layout, from progress read out of
 * EnemyInfoLogic at each build. Awake loads the three entry templates and creates the logic, then
 * the panel registers for the defeat and data events; both events and ShowMe lead to
 * UpdateAllChapters, which drops the old entries and spawns new ones. The entries thus carry no
 * progress of their own, and the lists of sliders and texts just mirror the last build. A click on
 * the current entry goes through OnChapterClick, which hands the chapter's enemies to
 * EnemyConfirmPanel.
 */
#include "game/panels/battle/EnemyPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/data/runtime/EnemyData.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/battle/BattleWidgets.h"
#include "game/panels/battle/EnemyConfirmPanel.h"

bool EnemyPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    // The three prefab fields arrive as names and are read once, in Awake; a name set after that
    // no longer changes the templates.
    if (name == "chapterCurrentPrefab") return chapterCurrentName = v.AsString(), true;
    if (name == "chapterPassedPrefab") return chapterPassedName = v.AsString(), true;
    if (name == "chapterUnlockPrefab") return chapterUnlockName = v.AsString(), true;
    if (name == "chapterImages") return panelfields::SetSprites(chapterImages, v);
    if (name == "chaptersContainer") return panelfields::SetRef(chaptersContainer, v);
    if (name == "chapterObjects") return battleui::ReadRefs(chapterObjects, v);
    return BasePanel::SetField(name, v);
}

void EnemyPanel::Awake() {
    BasePanel::Awake();
    chapterCurrentPrefab = battleui::LoadTemplate(chapterCurrentName);
    chapterPassedPrefab = battleui::LoadTemplate(chapterPassedName);
    chapterUnlockPrefab = battleui::LoadTemplate(chapterUnlockName);
    // The logic sits on the panel's own object and has to exist before InitializeUI, which asks it
    // for the number of chapters.
    enemyLogic = engine::Ref<EnemyInfoLogic>(gameObject()->AddComponent<EnemyInfoLogic>());
    InitializeUI();
    EventCenter::Instance()->AddEventListener(E_EventType::E_Enemy_Defeated, this, &EnemyPanel::UpdateAllChapters);
}

// Checks the layout before listening for data updates: without a container, or with fewer slots
// than chapters, it logs an error and returns with listeningToEnemyData still false. No entries
// are built here; that waits for ShowMe or an event.
void EnemyPanel::InitializeUI() {
    const int32_t total = enemyLogic ? enemyLogic->GetTotalChapters() : 0;
    if (!chaptersContainer) {
        engine::Log::Error("章节容器未设置！");
        return;
    }
    if (static_cast<int32_t>(chapterObjects.size()) < total) {
        engine::Log::Errorf("章节物体数组未设置或数量不足！需要{}个，当前有{}个", total, chapterObjects.size());
        return;
    }
    ClearInstantiatedChapters();
    // The flag keeps a second call from registering twice and tells OnDestroy whether there is a
    // registration to take back.
    if (!listeningToEnemyData) {
        listeningToEnemyData = true;
        EventCenter::Instance()->AddEventListener(E_EventType::E_EnemyData_Updated, this,
                                                  &EnemyPanel::UpdateAllChapters);
    }
}

void EnemyPanel::OnDestroy() {
    if (EventCenter* ec = EventCenter::Instance()) {
        ec->RemoveEventListener(E_EventType::E_Enemy_Defeated, this, &EnemyPanel::UpdateAllChapters);
        if (listeningToEnemyData)
            ec->RemoveEventListener(E_EventType::E_EnemyData_Updated, this, &EnemyPanel::UpdateAllChapters);
    }
    ClearInstantiatedChapters();
}

// Destroys the entries of the last build and empties the lists that point into them. The sliders
// and texts belong to those entries, so all five lists are emptied together; the slots in
// chapterObjects stay.
void EnemyPanel::ClearInstantiatedChapters() {
    for (auto& entry : instantiatedChapters)
        if (entry) engine::Destroy(entry.Get());
    instantiatedChapters.clear();
    chapterSliders.clear();
    progressTexts.clear();
    chapterNumTexts.clear();
    chapterNameTexts.clear();
}

void EnemyPanel::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    GameAudioMgr::Instance()->SwitchBGMIfNeeded(GameAudioMgr::BGMType::Battle);
    UpdateAllChapters();
    engine::StartRoutine(this, ScrollToCurrentChapter());
}

void EnemyPanel::HideMe() {
    GameAudioMgr::Instance()->SwitchBGMIfNeeded(GameAudioMgr::BGMType::Common);
    gameObject()->SetActive(false);
}

void EnemyPanel::ClickBtn(const std::string& btnName) {
    if (btnName == "ReturnBtn") UIMgr::Instance()->HidePanel<EnemyPanel>();
}

void EnemyPanel::UpdateAllChapters() {
    if (!enemyLogic) return;
    ClearInstantiatedChapters();
    const int32_t total = enemyLogic->GetTotalChapters();
    for (int32_t k = 1; k <= total; ++k) UpdateChapterState(k);
}

// Fills the slot of chapter k, counted from 1. A k without a slot, or a slot with no object, is
// skipped silently, so there can be fewer entries than chapters.
void EnemyPanel::UpdateChapterState(int32_t k) {
    if (k < 1 || k > static_cast<int32_t>(chapterObjects.size()) || !enemyLogic) return;
    engine::GameObject* slot = chapterObjects[static_cast<size_t>(k - 1)].Get();
    if (!slot) return;
    battleui::DestroyChildren(slot);

    const auto [defeated, count] = enemyLogic->GetChapterProgress(k);
    // Chapter 1 is never locked. A later chapter opens once the one before it has enemies and all
    // of them are defeated: 2 of 3 beaten in chapter 1 keeps chapter 2 locked, 3 of 3 opens it. A
    // chapter without enemies keeps the next one locked.
    bool locked = false;
    if (k != 1) {
        const auto [prevDefeated, prevCount] = enemyLogic->GetChapterProgress(k - 1);
        locked = prevCount == 0 || prevDefeated < prevCount;
    }
    // An unlocked chapter without enemies counts as current, not as passed, so count can be 0 in
    // the branch below.
    const bool current = !locked && (defeated < count || count == 0);
    // Despite its name, chapterUnlockPrefab is the template used for locked chapters.
    const auto& tmpl = locked ? chapterUnlockPrefab : current ? chapterCurrentPrefab : chapterPassedPrefab;
    engine::GameObject* entry = battleui::Spawn(tmpl, slot);
    if (!entry) return;

    if (current) {
        if (auto* button = entry->GetComponentInChildren<engine::Button>(true)) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, k] { OnChapterClick(k); });
        }
        if (auto* slider = entry->GetComponentInChildren<engine::Slider>(true)) {
            // With 4 of 8 beaten the slider stands at 0.5 and the text reads "4/8"; a count of 0
            // gives 0 instead of a division by zero.
            slider->SetValueWithoutNotify(count > 0 ? static_cast<float>(defeated) / static_cast<float>(count) : 0.0f);
            chapterSliders.emplace_back(slider);
        }
        if (auto* progress = battleui::ChildComponent<engine::TextGraphic>(entry, "ProgressTmp")) {
            progress->SetText(textformat::Fmt("{0}/{1}", defeated, count));
            progressTexts.emplace_back(progress);
        }
    }
    instantiatedChapters.emplace_back(entry);
    if (auto* image = battleui::ChildComponent<engine::Image>(entry, "ChapterImage")) {
        // Chapter 3 takes the sprite at index 2. If the list is too short or the sprite is empty,
        // the template's own picture stays.
        if (static_cast<int32_t>(chapterImages.size()) >= k && !chapterImages[static_cast<size_t>(k - 1)].empty())
            image->SetSprite(chapterImages[static_cast<size_t>(k - 1)]);
    }
    if (auto* num = battleui::ChildComponent<engine::TextGraphic>(entry, "ChapterNum")) {
        num->SetText(textformat::Digits(k, 2));
        chapterNumTexts.emplace_back(num);
    }
    if (auto* title = battleui::ChildComponent<engine::TextGraphic>(entry, "ChapterName")) {
        title->SetText(enemyLogic->GetChapterName(k));
        chapterNameTexts.emplace_back(title);
    }
}

// Entries show the progress of the last build, so the active chapter is asked for again at the
// click, and a click for any other chapter is logged and dropped.
void EnemyPanel::OnChapterClick(int32_t k) {
    if (!enemyLogic) return;
    const int32_t active = enemyLogic->GetCurrentActiveChapter();
    if (k != active) {
        engine::Log::Warningf("尝试点击章节 {}，但当前活跃章节是 {}。操作被忽略。", k, active);
        return;
    }
    std::vector<EnemyData*> enemies = enemyLogic->GetEnemiesForChapter(k);
    if (enemies.empty()) {
        engine::Log::Errorf("OnChapterClick - 章节{}没有敌人数据！", k);
        return;
    }
    engine::Log::Infof("OnChapterClick - 章节{}有{}个敌人，准备显示确认面板", k, enemies.size());
    // The callback may run after this method has returned, so it keeps its own copy of the list
    // and of k.
    UIMgr::Instance()->ShowPanel<EnemyConfirmPanel>(E_UILayer::UpperTop, [enemies, k](EnemyConfirmPanel* panel) {
        if (!panel) {
            engine::Log::Error("EnemyConfirmPanel创建失败，返回的panel为null");
            return;
        }
        engine::Log::Infof("开始初始化敌人确认面板，章节ID:{}，敌人数量:{}", k, enemies.size());
        panel->Initialize(enemies, k);
    });
}

engine::Routine EnemyPanel::ScrollToCurrentChapter() {
    co_await engine::NextFrame();
    // Turns the chapter number into a slot index. Without the logic the result is -1, and the
    // check below ends the routine with lastScrollPosition unchanged.
    const int32_t i = enemyLogic ? enemyLogic->GetCurrentActiveChapter() - 1 : -1;
    if (i < 0 || i >= static_cast<int32_t>(chapterObjects.size())) co_return;
    auto* scroll = gameObject()->GetComponentInChildren<engine::ScrollRect>(true);
    engine::GameObject* slotObject = chapterObjects[static_cast<size_t>(i)].Get();
    auto* slot = slotObject ? dynamic_cast<engine::RectTransform*>(slotObject->transform()) : nullptr;
    if (!scroll || !scroll->content() || !scroll->viewport() || !slot) co_return;
    // Brings the layout up to date first, because the sizes and the slot position read below
    // decide the scroll position.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vec2 at = slot->anchoredPosition();
    if (scroll->vertical()) {
        const float contentHeight = scroll->content()->rect().height;
        const float viewportHeight = scroll->viewport()->rect().height;
        // The scrollable distance; 1 is the top and 0 the bottom. With a content height of 3000
        // and a view of 1000, s is 2000, and a slot at y -1310 gives -0.655 + 1 + 0.155 = 0.5.
        const float s = contentHeight - viewportHeight;
        // Content no taller than the view: nothing to scroll, and no division by zero.
        const float position = s > 0 ? std::clamp(at.y / s + 1.0f + 310.0f / s, 0.0f, 1.0f) : 1.0f;
        scroll->SetVerticalNormalizedPosition(position);
        lastScrollPosition = position;
        engine::Log::Infof("章节位置 y: {}, 内容高度: {}, 视口高度: {}, 归一化位置: {}", textformat::DefaultText(at.y),
                           textformat::DefaultText(contentHeight), textformat::DefaultText(viewportHeight),
                           textformat::DefaultText(position));
    } else if (scroll->horizontal()) {
        const float s = scroll->content()->rect().width - scroll->viewport()->rect().width;
        // Here 0 is the left end: a slot at x 500 with 2000 to scroll gives 0.25. Content no wider
        // than the view stays at 0.
        const float position = s > 0 ? std::clamp(at.x / s, 0.0f, 1.0f) : 0.0f;
        scroll->SetHorizontalNormalizedPosition(position);
        lastScrollPosition = position;
    }
}
