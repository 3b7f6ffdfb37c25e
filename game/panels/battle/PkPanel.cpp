/*
 * Plays the versus intro between the challenge and the battle. Initialize fills in the names,
 * powers and pictures, puts the two info blocks off screen and starts IntroRoutine, which slides
 * them in, lets them bounce back, holds them and slides them out. During the hold
 * PrepareBattlePanel loads the battle panel and keeps it inactive. Finish then either fades over
 * to that panel and starts the battle, or, if it did not arrive in time, runs the completion
 * action passed to Initialize. HideMe clears the state of a run, which the next one relies on.
 */
#include "game/panels/battle/PkPanel.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/BattleDataHelper.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/BattleWidgets.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/framework/util/FormatNumData.h"

bool PkPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "enemyNameText") return SetRef(enemyNameText, v);
    if (name == "enemyTotalPowerTmp") return SetRef(enemyTotalPowerTmp, v);
    if (name == "playerTotalPowerTmp") return SetRef(playerTotalPowerTmp, v);
    if (name == "enemyInfoTrans") return SetRef(enemyInfoTrans, v);
    if (name == "playerInfoTrans") return SetRef(playerInfoTrans, v);
    if (name == "enemyImage_Default") return SetRef(enemyImage_Default, v);
    if (name == "allEnemyImages") return battleui::ReadRefs(allEnemyImages, v);
    if (name == "PkNormalImg") return SetRef(PkNormalImg, v);
    if (name == "PkBossImg") return SetRef(PkBossImg, v);
    if (name == "slideInDuration") return slideInDuration = v.AsFloat(slideInDuration), true;
    if (name == "overshootAmount") return overshootAmount = v.AsFloat(overshootAmount), true;
    if (name == "bounceBackDuration") return bounceBackDuration = v.AsFloat(bounceBackDuration), true;
    if (name == "stayDuration") return stayDuration = v.AsFloat(stayDuration), true;
    if (name == "slideOutDuration") return slideOutDuration = v.AsFloat(slideOutDuration), true;
    return BasePanel::SetField(name, v);
}

void PkPanel::Awake() {
    BasePanel::Awake();
    enemyLogic = engine::Ref<EnemyInfoLogic>(gameObject()->AddComponent<EnemyInfoLogic>());
    // The resting places are taken before Initialize moves the blocks off screen; read later, they
    // would no longer be the layout's positions.
    if (enemyInfoTrans) enemyHome = enemyInfoTrans->anchoredPosition();
    if (playerInfoTrans) playerHome = playerInfoTrans->anchoredPosition();
}

void PkPanel::OnDestroy() {
    KillBlockTweens();
    if (enemyLogic) engine::Destroy(enemyLogic.Get());
    preloadedBattlePanel.Reset();
    onPkAnimationComplete = nullptr;
    currentEnemy = nullptr;
}

// Ends the running block tweens. Each new slide calls this first, so that two tweens never pull
// the same block towards different places.
void PkPanel::KillBlockTweens() {
    for (auto& t : blockTweens)
        if (t) t->Kill();
    blockTweens.clear();
}

void PkPanel::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    GameAudioMgr::Instance()->PlayPK();
}

void PkPanel::HideMe() {
    KillBlockTweens();
    for (auto& img : allEnemyImages) battleui::Show(img, false);
    battleui::Show(enemyImage_Default, false);
    battleui::Show(PkNormalImg, false);
    battleui::Show(PkBossImg, false);
    preloadedBattlePanel.Reset();
    // Initialize does not reset this flag; left set, it would make the next intro skip the wait
    // for its own battle panel.
    battlePanelPreloaded = false;
    // A battle panel that arrives after the hide finds no enemy here, and PrepareBattlePanel's
    // callback leaves it alone.
    currentEnemy = nullptr;
    selectedProductLines.clear();
    onPkAnimationComplete = nullptr;
    gameObject()->SetActive(false);
}

float PkPanel::ScreenWidth() const {
    // The width of the screen in layout units: the panel fills it.
    auto* rt = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
    const float w = rt ? rt->rect().width : 0.0f;
    // Without a RectTransform, or while its width is still 0, 1080 stands in, so the blocks still
    // start away from their resting places.
    return w > 0 ? w : 1080.0f;
}

// Starts a run for one enemy and line-up. The enemy is kept as a plain pointer, so it has to
// outlive the intro. A null enemy leaves the name and power texts as they are and gets the default
// picture.
void PkPanel::Initialize(EnemyData* enemy, const std::vector<int32_t>& productLines, std::function<void()> onComplete) {
    currentEnemy = enemy;
    selectedProductLines = productLines;
    onPkAnimationComplete = std::move(onComplete);
    dataHelper = BattleDataHelper::Instance();
    ShowEnemyImage();
    if (dataHelper && enemy) {
        battleui::SetText(enemyTotalPowerTmp,
                          "敌人总战斗力: " + FormatNumData::Instance()->FormatNumber(dataHelper->CalculateEnemyTotalPower(enemy)));
        SaveLoadDatas* store = SaveLoadDatas::Instance();
        if (const PlayerBattleData* battle = store ? store->PlayerBattleData() : nullptr)
            battleui::SetText(playerTotalPowerTmp,
                              "玩家总战斗力: " + FormatNumData::Instance()->FormatNumber(
                                                    dataHelper->CalculatePlayerTotalPower(selectedProductLines, battle)));
    }
    const float w = ScreenWidth();
    // The enemy's block starts one screen width to the left and the player's one to the right;
    // only x changes, the height stays that of the layout.
    if (enemyInfoTrans) enemyInfoTrans->SetAnchoredPosition({-w, enemyHome.y});
    if (playerInfoTrans) playerInfoTrans->SetAnchoredPosition({w, playerHome.y});
    if (enemy) battleui::SetText(enemyNameText, "敌人：" + enemy->EnemyName);
    // A second call restarts the intro: without the stop, two routines would move the same blocks
    // and both reach Finish.
    intro.Stop();
    intro = engine::StartRoutine(this, IntroRoutine());
}

void PkPanel::ShowEnemyImage() {
    for (auto& img : allEnemyImages) battleui::Show(img, false);
    battleui::Show(enemyImage_Default, false);
    battleui::Show(PkNormalImg, false);
    battleui::Show(PkBossImg, false);
    // The enemy's place in its chapter, counted from 1, decides the picture. An enemy that is not
    // found keeps place 1, and places above 9 are treated as 9.
    int32_t p = 1;
    if (currentEnemy && enemyLogic) {
        const std::vector<EnemyData*> list = enemyLogic->GetEnemiesForChapter(currentEnemy->ChapterId);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->id == currentEnemy->id) p = static_cast<int32_t>(i) + 1;
        p = std::clamp(p, 1, 9);
    }
    const bool boss = p == 3 || p == 6 || p == 9;
    battleui::Show(boss ? PkBossImg : PkNormalImg, true);
    engine::GameObject* picture = nullptr;
    if (boss && currentEnemy) {
        // Three boss pictures per chapter, stored chapter after chapter: place 6 of chapter 2
        // gives 3 * 1 + 2 - 1 = 4. An index outside the list, or an empty item, falls back to the
        // default picture.
        const int32_t index = 3 * (currentEnemy->ChapterId - 1) + p / 3 - 1;
        if (index >= 0 && index < static_cast<int32_t>(allEnemyImages.size()))
            picture = allEnemyImages[static_cast<size_t>(index)].Get();
    }
    if (!picture) picture = enemyImage_Default.Get();
    battleui::Show(picture, true);
    currentEnemyImage = engine::Ref<engine::GameObject>(picture);
}

engine::Routine PkPanel::IntroRoutine() {
    auto slide = [this](float enemyX, float playerX, float duration, engine::Ease ease) {
        KillBlockTweens();
        if (enemyInfoTrans)
            blockTweens.push_back(engine::TweenAnchorPosX(enemyInfoTrans.Get(), enemyX, duration)->SetEase(ease));
        if (playerInfoTrans)
            blockTweens.push_back(engine::TweenAnchorPosX(playerInfoTrans.Get(), playerX, duration)->SetEase(ease));
    };
    // Both blocks first run past their resting places towards the middle: with an overshoot of 50
    // and resting places at x 0, the enemy's goes to 50 and the player's to -50.
    slide(enemyHome.x + overshootAmount, playerHome.x - overshootAmount, slideInDuration, engine::Ease::OutQuad);
    co_await engine::WaitSeconds(slideInDuration);
    slide(enemyHome.x, playerHome.x, bounceBackDuration, engine::Ease::OutBounce);
    // The load is asked for as the bounce starts, so that loading time is hidden behind the
    // animation. The loop below waits for it at most two seconds.
    PrepareBattlePanel();
    const double askedAt = engine::Time::TotalTime();
    while (!battlePanelPreloaded && engine::Time::TotalTime() - askedAt < 2.0) co_await engine::NextFrame();
    // This wait begins after the one for the load, so a load of half a second keeps the blocks in
    // view half a second longer.
    co_await engine::WaitSeconds(bounceBackDuration + stayDuration);
    const float w = ScreenWidth();
    // Each block leaves on the side opposite to the one it came from, so the two cross on their
    // way out.
    slide(w, -w, slideOutDuration, engine::Ease::InQuad);
    co_await engine::WaitSeconds(slideOutDuration);
    Finish();
}

void PkPanel::PrepareBattlePanel() {
    engine::Ref<PkPanel> self(this);
    UIMgr::Instance()->ShowPanel<EnemyBattlePanel>(E_UILayer::UpperTop, [self](EnemyBattlePanel* battle) {
        // A first load can arrive after the intro has ended and gone: the
        // completion action has taken over then.
        PkPanel* pk = self.Get();
        if (!pk || !battle || !pk->currentEnemy) return;
        // The battle panel is set up while it is active and then switched off until Finish. One
        // that arrives after the two seconds but before Finish still counts as preloaded.
        battle->PreInitialize(*pk->currentEnemy, pk->selectedProductLines);
        battle->gameObject()->SetActive(false);
        pk->preloadedBattlePanel = engine::Ref<EnemyBattlePanel>(battle);
        pk->battlePanelPreloaded = true;
    });
}

void PkPanel::Finish() {
    if (battlePanelPreloaded && preloadedBattlePanel) {
        // A local reference, because hiding this panel resets preloadedBattlePanel while the
        // callbacks below still need the battle.
        engine::Ref<EnemyBattlePanel> battle = preloadedBattlePanel;
        battle->gameObject()->SetActive(true);
        auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
        // The battle starts when the fade ends, and also when the fade is cut short.
        auto started = std::make_shared<bool>(false);
        auto begin = [battle, started] {
            // Completion, kill and the backup routine can each get here. The flag is set before
            // HidePanel, so a kill caused by the hiding itself does not start the battle twice.
            if (*started) return;
            *started = true;
            UIMgr::Instance()->HidePanel<PkPanel>(true);
            if (EnemyBattlePanel* b = battle.Get()) b->StartBattle();
        };
        engine::TweenFade(group, 0.0f, 0.3f)->OnComplete(begin)->OnKill(begin);
        // A fade that dies with its target (the intro destroyed early) runs
        // no callback: the battle still starts once the fade's time is up.
        engine::StartRoutine(battle.Get(), [](engine::Ref<EnemyBattlePanel> b, std::shared_ptr<bool> s,
                                               std::function<void()> go) -> engine::Routine {
            // Slightly longer than the fade of 0.3 seconds, so the normal end of the fade comes
            // first. The routine runs on the battle panel and so outlives the intro.
            co_await engine::WaitSeconds(0.35f);
            if (!*s && b) go();
        }(battle, started, begin));
        return;
    }
    battlePanelPreloaded = false;
    // Runs from a copy, since HideMe clears the member and the action may itself lead to this
    // panel being hidden.
    std::function<void()> complete = onPkAnimationComplete;
    if (complete) complete();
    UIMgr::Instance()->HidePanel<PkPanel>(true);
}
