/*
 * Runs the screen after a battle, from Initialize, which picks the win or lose form and fills in
 * rewards and grade, to ReturnToPanel, which opens the next panel. On a win, a click on a reward
 * or a finished ad adds to the balances and saves them first, and only then do copies of the
 * reward items fly to the centre of the canvas and FinishFlight leave. On a loss, Update counts
 * the time until a click may dismiss the form. The paths share the guards isAnimating, rewardsPaid
 * and adPending, which Initialize resets. Initialize has to run before HideMe, which writes back
 * the item layout recorded there.
 */
#include "game/panels/battle/BattleResultPanel.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/BattleDataHelper.h"
#include "game/battle/BattleLogic.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/data/runtime/AdData.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/battle/BattleWidgets.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/EnemyConfirmPanel.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/battle/HelpBattellePanel.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/services/AdManager.h"

namespace {
// The order follows the values of RewardType, because ClickBtn casts the index of the matching
// name straight to that enum.
const char* kItemNames[3] = {"RewardItemDiamond", "RewardItemStockCard", "RewardItemBuildCard"};
}

bool BattleResultPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "successResult") return SetRef(successResult, v);
    if (name == "failResult") return SetRef(failResult, v);
    if (name == "confirmButton") return SetRef(confirmButton, v);
    if (name == "winCloseButton") return SetRef(winCloseButton, v);
    if (name == "backgroundButton") return SetRef(backgroundButton, v);
    if (name == "closeTip") return SetRef(closeTip, v);
    if (name == "RewardItemDiamond") return SetRef(RewardItemDiamond, v);
    if (name == "RewardItemStockCard") return SetRef(RewardItemStockCard, v);
    if (name == "RewardItemBuildCard") return SetRef(RewardItemBuildCard, v);
    if (name == "diamondRewardNum") return SetRef(diamondRewardNum, v);
    if (name == "stockCardRewardNum") return SetRef(stockCardRewardNum, v);
    if (name == "buildCardRewardNum") return SetRef(buildCardRewardNum, v);
    if (name == "AdGetRewardBtn") return SetRef(AdGetRewardBtn, v);
    if (name == "AdCard") return SetRef(AdCard, v);
    if (name == "AdIcon") return SetRef(AdIcon, v);
    if (name == "evaluateWinImg") return SetRef(evaluateWinImg, v);
    if (name == "evaluateWinTmp") return SetRef(evaluateWinTmp, v);
    if (name == "evaluateFailImg") return SetRef(evaluateFailImg, v);
    if (name == "evaluateFailTmp") return SetRef(evaluateFailTmp, v);
    if (name == "evaluationSprites") return panelfields::SetSprites(evaluationSprites, v);
    // The comma expression stores the name and then returns true. Awake turns the name into a
    // template, so the field has to be set before Awake runs.
    if (name == "rewardFlyPrefab") return rewardFlyName = v.AsString(), true;
    return BasePanel::SetField(name, v);
}

void BattleResultPanel::Awake() {
    BasePanel::Awake();
    rewardFlyPrefab = battleui::LoadTemplate(rewardFlyName);
    // The background and the ad button answer through their own handlers
    // only; the help and the items go by name (one click, one action).
    if (backgroundButton) {
        backgroundButton->onClick.RemoveAllListeners();
        backgroundButton->onClick.AddListener(engine::Callback<>::Make(this, &BattleResultPanel::OnBackgroundClick));
    }
    if (AdGetRewardBtn) {
        AdGetRewardBtn->onClick.RemoveAllListeners();
        AdGetRewardBtn->onClick.AddListener(engine::Callback<>::Make(this, &BattleResultPanel::OnAdRewardClick));
    }
}

// Drops the click handlers bound to this panel in Awake, along with whatever else was added to
// those two buttons.
void BattleResultPanel::OnDestroy() {
    if (backgroundButton) backgroundButton->onClick.RemoveAllListeners();
    if (AdGetRewardBtn) AdGetRewardBtn->onClick.RemoveAllListeners();
}

// Gives null when the reference is not bound, so code that uses the item's transform tests the
// result first. The default branch covers BuildCard.
engine::GameObject* BattleResultPanel::Item(RewardType type) const {
    switch (type) {
        case RewardType::Diamond: return RewardItemDiamond.Get();
        case RewardType::StockCard: return RewardItemStockCard.Get();
        default: return RewardItemBuildCard.Get();
    }
}

// The one source for both the displayed and the paid amounts, so the two can't differ. Without an
// enemy it is 0, which the rest of the panel treats as no reward.
int32_t BattleResultPanel::Amount(RewardType type) const {
    if (!currentEnemy) return 0;
    switch (type) {
        case RewardType::Diamond: return currentEnemy->RewardDiamond;
        case RewardType::StockCard: return currentEnemy->RewardStockCard;
        default: return currentEnemy->RewardBuildCard;
    }
}

void BattleResultPanel::ShowMe() {}

void BattleResultPanel::HideMe() {
    for (int k = 0; k < 3; ++k)
        if (engine::GameObject* item = Item(static_cast<RewardType>(k))) {
            item->transform()->SetPosition(startPositions[k]);
            item->transform()->SetLocalScale(startScales[k]);
        }
    // After a normal flight FinishFlight has already emptied this list; the loop matters when the
    // panel is hidden while copies still exist.
    for (auto& copy : flyingCopies)
        if (copy) engine::Destroy(copy.Get());
    flyingCopies.clear();
}

// Has to be called for each result, since it clears the state of the one before. The enemy is kept
// as a raw pointer and read again when paying and when leaving, so it must stay alive until then.
// It is stored before SetupRewards runs, because Amount reads it.
void BattleResultPanel::Initialize(bool win, EnemyData* enemy) {
    showTime = 0;
    canClick = false;
    currentEnemy = enemy;
    isWin = win;
    isAnimating = false;
    rewardsPaid = false;
    adPending = false;
    battleui::Show(successResult, win);
    battleui::Show(failResult, !win);
    // The full background takes clicks on the lose form only, so a stray tap on a win can't pass
    // over the reward choice.
    if (backgroundButton) battleui::Show(backgroundButton->gameObject(), !win);
    battleui::Show(closeTip, false);
    for (int k = 0; k < 3; ++k)
        if (engine::GameObject* item = Item(static_cast<RewardType>(k))) {
            // Recorded before the items are shown or hidden for this result, so HideMe can put
            // each one back in the same place and size.
            startPositions[k] = item->transform()->position();
            startScales[k] = item->transform()->localScale();
        }
    PlaceHelpButton(win ? successResult.Get() : failResult.Get());
    SubmitLeaderboard();
    if (win) {
        GameAudioMgr::Instance()->PlayBattleWin();
        SetupRewards();
        SetGrade(true);
    } else {
        GameAudioMgr::Instance()->PlayFail();
        // On a loss the reward items, the ad button and the win close button are each switched off
        // here, whatever an earlier result left showing.
        for (int k = 0; k < 3; ++k) battleui::Show(Item(static_cast<RewardType>(k)), false);
        if (AdGetRewardBtn) battleui::Show(AdGetRewardBtn->gameObject(), false);
        battleui::Show(winCloseButton, false);
        SetGrade(false);
    }
}

void BattleResultPanel::PlaceHelpButton(engine::GameObject* card) {
    // The help belongs to the card on show: in its top right corner, not
    // floating over what lies under the result.
    engine::GameObject* help = gameObject()->FindChild("HelpBattleBtn");
    auto* button = help ? dynamic_cast<engine::RectTransform*>(help->transform()) : nullptr;
    auto* frame = card ? dynamic_cast<engine::RectTransform*>(card->transform()) : nullptr;
    // Without the button, the card or a RectTransform on either, the button stays where it is.
    if (!button || !frame) return;
    // Half the button plus a gap of 20, taking both anchored positions as centres. A 100 by 80
    // button gives an inset of 70 by 60; on a 600 by 400 card at (0, 0) its centre lands at (230,
    // 140), and its right edge at 280 is 20 short of the card's edge at 300.
    const engine::Vec2 inset{button->sizeDelta().x / 2 + 20, button->sizeDelta().y / 2 + 20};
    button->SetAnchoredPosition(frame->anchoredPosition() + engine::Vec2{frame->sizeDelta().x / 2 - inset.x,
                                                                         frame->sizeDelta().y / 2 - inset.y});
}

void BattleResultPanel::SubmitLeaderboard() {
    MainScreenLinks& links = MainScreenLinks::Get();
    if (!links.leaderboard) {
        engine::Log::Warning("[BattleResultPanel] TapTapLeaderboard实例不存在，无法提交排行榜数据");
        return;
    }
    // The compliance check is tested for being set before it is called. A check that is not set
    // counts the same as one that answers no: nothing is submitted, and the panel carries on with
    // only a warning.
    if (!links.hasCheckedCompliance || !links.hasCheckedCompliance()) {
        engine::Log::Warning("[BattleResultPanel] 合规认证尚未完成，跳过排行榜数据提交");
        return;
    }
    engine::Log::Info("[BattleResultPanel] 📊 战斗结果显示时提交排行榜数据");
    links.leaderboard.submitPlayerProgress();
}

// Shows what can be taken and derives the other controls from it. With 50 diamonds, 0 stock cards
// and 1 build card, the first and third items appear, any becomes true, the ad button is on and
// the win close button is off.
void BattleResultPanel::SetupRewards() {
    engine::Ref<engine::TextGraphic> labels[3] = {diamondRewardNum, stockCardRewardNum, buildCardRewardNum};
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        const int32_t amount = Amount(static_cast<RewardType>(k));
        battleui::Show(Item(static_cast<RewardType>(k)), amount > 0);
        // The label is written only for a positive amount, as the item is hidden otherwise.
        if (amount > 0) battleui::SetText(labels[k], std::to_string(amount));
        any = any || amount > 0;
    }
    if (AdGetRewardBtn) battleui::Show(AdGetRewardBtn->gameObject(), any);
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const AdData* ad = store ? store->AdData() : nullptr;
    // A player holding at least one ad card sees the card mark on the ad button, others the ad
    // icon. If there is no store or ad record, the icon is used. This decides the picture only;
    // OnAdRewardClick leaves the playing to AdManager.
    const bool card = ad && ad->adCardNum > 0;
    battleui::Show(AdCard, any && card);
    battleui::Show(AdIcon, any && !card);
    battleui::Show(confirmButton, true);
    // A victory with nothing to take still has a way out, and asks for no choice.
    battleui::Show(winCloseButton, !any);
    if (successResult) battleui::ShowChild(successResult.Get(), "RewardHint", any);
}

// Grades a win by the player's remaining health and a loss by the enemy's. Both are read from the
// battle panel's logic, so that panel must still hold the final health values when Initialize is
// called. A shownGrade of 0 means that no grade could be worked out.
void BattleResultPanel::SetGrade(bool win) {
    shownGrade = 0;
    engine::Image* image = win ? evaluateWinImg.Get() : evaluateFailImg.Get();
    engine::TextGraphic* label = win ? evaluateWinTmp.Get() : evaluateFailTmp.Get();
    BattleLogic* logic = nullptr;
    // The callback fills a local variable by reference, so the test below depends on GetPanel
    // having run it before returning.
    UIMgr::Instance()->GetPanel<EnemyBattlePanel>([&logic](EnemyBattlePanel* p) {
        if (p) logic = p->GetBattleLogic();
    });
    if (!logic) {
        engine::Log::Error(win ? "未找到BattleLogic组件，无法设置胜利评价" : "未找到BattleLogic组件，无法设置失败评价");
        return;
    }
    int32_t grade;
    if (win) {
        const double pct = BattleDataHelper::CalculateHealthPercentage(logic->GetCurrentPlayerHealth(), logic->GetMaxPlayerHealth());
        grade = BattleDataHelper::GetWinEvaluationLevel(pct);
        engine::Log::Info(textformat::Fmt("[胜利评价] 玩家剩余血量: {0:F1}%, 评价等级: {1}", pct, grade));
    } else {
        const double pct = BattleDataHelper::CalculateHealthPercentage(logic->GetCurrentEnemyHealth(), logic->GetMaxEnemyHealth());
        grade = BattleDataHelper::GetFailEvaluationLevel(pct);
        engine::Log::Info(textformat::Fmt("[失败评价] 敌人剩余血量: {0:F1}%, 评价等级: {1}", pct, grade));
    }
    shownGrade = grade;
    if (image) {
        // Hidden first, so a grade with no usable sprite leaves no picture from an earlier result
        // on show.
        battleui::Show(image->gameObject(), false);
        // Grades count from 1 and the sprites from 0: with four sprites, grade 1 takes index 0,
        // grade 4 takes index 3, and 0 or 5 shows none.
        if (grade >= 1 && grade <= static_cast<int32_t>(evaluationSprites.size()) &&
            !evaluationSprites[static_cast<size_t>(grade - 1)].empty()) {
            image->SetSprite(evaluationSprites[static_cast<size_t>(grade - 1)]);
            battleui::Show(image->gameObject(), true);
        }
    }
    // The text does not depend on the sprite, so the grade can still be read when the picture
    // stays hidden.
    battleui::SetText(label, win ? BattleDataHelper::GetWinEvaluationText(grade) : BattleDataHelper::GetFailEvaluationText(grade));
}

// ---- paying ----

bool BattleResultPanel::PayOne(RewardType type) {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    ::BaseResource* money = store ? store->BaseResource() : nullptr;
    // Leaves before anything is changed: rewardsPaid stays false and neither a save nor an event
    // follows.
    if (!money) {
        engine::Log::Error("无法更新玩家资源：基础资源数据为空");
        return false;
    }
    const int32_t amount = Amount(type);
    switch (type) {
        case RewardType::Diamond:
            money->diamondNum += amount;
            engine::Log::Info(textformat::Fmt("增加钻石: {0}, 当前钻石: {1}", amount, money->diamondNum));
            break;
        case RewardType::StockCard:
            money->stockCardNum += amount;
            engine::Log::Info(textformat::Fmt("增加仓库卡: {0}, 当前仓库卡: {1}", amount, money->stockCardNum));
            break;
        case RewardType::BuildCard:
            money->buildCardNum += amount;
            engine::Log::Info(textformat::Fmt("增加建筑卡: {0}, 当前建筑卡: {1}", amount, money->buildCardNum));
            break;
    }
    // Comes after the addition, because it saves the balances as they stand and announces them.
    AfterPayment();
    return true;
}

bool BattleResultPanel::PayAll(bool /*fromAd*/) {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    ::BaseResource* money = store ? store->BaseResource() : nullptr;
    if (!money) {
        engine::Log::Error("无法更新玩家资源：基础资源数据为空");
        return false;
    }
    // Each positive amount is added before the single AfterPayment call, so one round of saving
    // and events covers them all.
    if (const int32_t d = Amount(RewardType::Diamond); d > 0) {
        money->diamondNum += d;
        engine::Log::Info(textformat::Fmt("[广告奖励] 增加钻石: {0}, 当前钻石: {1}", d, money->diamondNum));
    }
    if (const int32_t s = Amount(RewardType::StockCard); s > 0) {
        money->stockCardNum += s;
        engine::Log::Info(textformat::Fmt("[广告奖励] 增加仓库卡: {0}, 当前仓库卡: {1}", s, money->stockCardNum));
    }
    if (const int32_t b = Amount(RewardType::BuildCard); b > 0) {
        money->buildCardNum += b;
        engine::Log::Info(textformat::Fmt("[广告奖励] 增加建筑卡: {0}, 当前建筑卡: {1}", b, money->buildCardNum));
    }
    AfterPayment();
    return true;
}

// Closes a payment, and the order matters: the flags are set, then both records are saved, then
// the events go out, so a listener that reads the data finds the new state. From here on
// rewardsPaid blocks a second payment.
void BattleResultPanel::AfterPayment() {
    rewardsPaid = true;
    // ReturnToPanel reads this flag when it chooses the next panel, so it has to be set before the
    // panel is left.
    if (currentEnemy) currentEnemy->IsDefeated = true;
    // Used without a null test because PayOne and PayAll get here only after obtaining a resource
    // record from this same store.
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    store->SaveBaseResource();
    store->SaveEnemyData();
    // What shows the currencies (the top bar) shows the amounts just paid.
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EventCenter::Instance()->EventTrigger(E_EventType::E_Enemy_Defeated);
}

// The centre of the UI canvas in world space, with z at 0. It falls back to the world origin if
// there is no canvas or its transform is not a RectTransform.
engine::Vec3 BattleResultPanel::FlyTarget() const {
    engine::Canvas* canvas = UIMgr::Instance()->UiCanvas();
    auto* rt = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    if (rt) {
        const engine::Vec2 c = rt->WorldCenter();
        return {c.x, c.y, 0};
    }
    return {0, 0, 0};
}

// Makes a stand-alone double of a reward item, with its icon, amount text, position and scale. The
// real item never moves, so it can be hidden as soon as the copy exists. The result is null when
// nothing could be spawned, and callers then go on without that copy.
engine::GameObject* BattleResultPanel::FlyCopy(engine::GameObject* item) {
    engine::GameObject* copy = battleui::Spawn(rewardFlyPrefab, gameObject());
    if (!copy) return nullptr;
    if (auto* icon = battleui::ChildComponent<engine::Image>(item, "Icon"))
        if (auto* mine = battleui::ChildComponent<engine::Image>(copy, "Icon")) mine->SetSprite(icon->sprite());
    if (engine::TextGraphic* amount = battleui::FirstLabel(item->FindChild("Amount")))
        battleui::SetChildText(copy, "Amount", amount->text());
    copy->transform()->SetPosition(item->transform()->position());
    copy->transform()->SetLocalScale(item->transform()->localScale());
    copy->SetAsLastSibling();
    // Listed here so that FinishFlight or HideMe can destroy it.
    flyingCopies.emplace_back(copy);
    return copy;
}

void BattleResultPanel::TakeReward(RewardType type) {
    // One reward per result: refused while a flight runs, after a payment, or while an ad is
    // pending.
    if (isAnimating || rewardsPaid || adPending) return;
    isAnimating = true;
    engine::GameObject* item = Item(type);
    if (!item) {
        isAnimating = false;
        return;
    }
    for (int k = 0; k < 3; ++k)
        if (k != static_cast<int>(type)) battleui::Show(Item(static_cast<RewardType>(k)), false);
    battleui::Show(confirmButton, false);
    // Paid and saved before the animation, so closing the game during the flight doesn't cost the
    // player the reward.
    PayOne(type);
    // The copy is taken while the item is still on show; the loop below then hides all three.
    engine::GameObject* copy = FlyCopy(item);
    for (int k = 0; k < 3; ++k) battleui::Show(Item(static_cast<RewardType>(k)), false);
    battleui::Show(confirmButton, false);
    if (AdGetRewardBtn) battleui::Show(AdGetRewardBtn->gameObject(), false);
    engine::Ref<BattleResultPanel> self(this);
    // The flight may finish when the panel no longer exists, so the callback goes through the
    // reference and does nothing if that is empty.
    auto done = [self] {
        if (BattleResultPanel* p = self.Get()) p->FinishFlight();
    };
    // With no copy to animate, the panel is left at once; otherwise isAnimating would stay set and
    // block every button of the win form.
    if (!copy) {
        done();
        return;
    }
    const engine::Vec3 s = copy->transform()->localScale();
    auto seq = engine::Tweens::NewSequence();
    // Move and growth run together for one second, then the copy rests for half a second, so
    // FinishFlight comes after 1.5 seconds. An item at scale 1 ends at scale 2.
    seq->Append(engine::TweenMove(copy->transform(), FlyTarget(), 1.0f)->SetEase(engine::Ease::OutQuad));
    seq->Join(engine::TweenScale(copy->transform(), s * 2.0f, 1.0f)->SetEase(engine::Ease::OutQuad));
    seq->AppendInterval(0.5f);
    seq->OnComplete(done);
}

// The common end of the single and the ad flight. The list is emptied and isAnimating cleared
// before leaving, so the next result doesn't start with old copies.
void BattleResultPanel::FinishFlight() {
    for (auto& c : flyingCopies)
        if (c) engine::Destroy(c.Get());
    flyingCopies.clear();
    isAnimating = false;
    ReturnToPanel();
}

void BattleResultPanel::OnAdRewardClick() {
    if (isAnimating || rewardsPaid || adPending) return;
    GameAudioMgr::Instance()->PlayNormalClick();
    // Set before the ad is requested: if a callback ran at once, setting it afterwards would undo
    // the callback's reset and leave the rewards locked.
    adPending = true;
    engine::Ref<BattleResultPanel> self(this);
    AdManager::Instance()->PlayAdWithCheck(
        [self] {
            if (BattleResultPanel* p = self.Get()) p->OnAdSuccess();
        },
        [self] {
            // An ad that brings no reward only lifts the lock, so the player can still pick one
            // item or try again.
            if (BattleResultPanel* p = self.Get()) p->adPending = false;
        },
        false);
}

void BattleResultPanel::OnAdSuccess() {
    adPending = false;
    // A watched ad always pays, unless this result has paid already.
    if (rewardsPaid) return;
    // Takes over from adPending as the lock while the copies fly, which keeps WinCloseBtn from
    // leaving early.
    isAnimating = true;
    PayAll(true);
    std::vector<engine::GameObject*> items;
    // Collects just the rewards that have an amount and a bound item, in enum order, which is also
    // the order of take-off.
    for (int k = 0; k < 3; ++k)
        if (Amount(static_cast<RewardType>(k)) > 0)
            if (engine::GameObject* item = Item(static_cast<RewardType>(k))) items.push_back(item);
    engine::Ref<BattleResultPanel> self(this);
    auto done = [self] {
        if (BattleResultPanel* p = self.Get()) p->FinishFlight();
    };
    // Nothing to fly, so the panel is left straight away.
    if (items.empty()) {
        done();
        return;
    }
    battleui::Show(confirmButton, false);
    if (AdGetRewardBtn) battleui::Show(AdGetRewardBtn->gameObject(), false);
    auto seq = engine::Tweens::NewSequence();
    const engine::Vec3 target = FlyTarget();
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* copy = FlyCopy(items[i]);
        // Hidden only after FlyCopy has read its icon, text and place, and hidden even when no
        // copy was made.
        battleui::Show(items[i], false);
        if (!copy) continue;
        const engine::Vec3 s = copy->transform()->localScale();
        // Each copy starts 0.2 seconds after the one before. Three copies start at 0, 0.2 and 0.4,
        // the last lands at 1.4, and the pause below brings FinishFlight to 1.9 seconds.
        const float at = 0.2f * static_cast<float>(i);
        seq->Insert(at, engine::TweenMove(copy->transform(), target, 1.0f)->SetEase(engine::Ease::OutQuad));
        seq->Insert(at, engine::TweenScale(copy->transform(), s * 2.0f, 1.0f)->SetEase(engine::Ease::OutQuad));
    }
    // Added outside the loop, so even if no copy could be made the sequence still has a length and
    // its completion leaves the panel.
    seq->AppendInterval(0.5f);
    seq->OnComplete(done);
}

// ---- the lose form ----

void BattleResultPanel::Update() {
    // The clock runs only while the lose form is visible, and stops for good once clicks are
    // allowed. Initialize starts it again.
    if (!failResult || !failResult->activeInHierarchy() || canClick) return;
    showTime += engine::Time::DeltaTime();
    // Whole frames are added up, so the limit is passed on the first frame at or after one second:
    // with frames of 0.4 seconds that is the third, at 1.2.
    if (showTime < 1.0f) return;
    canClick = true;
    if (engine::GameObject* tip = closeTip.Get(); tip && !tip->activeSelf()) {
        tip->SetActive(true);
        auto* group = tip->GetComponent<engine::CanvasGroup>();
        // The fade needs a CanvasGroup, so one is added if the tip has none. Alpha is set to 0
        // first, or the tip would flash at full strength before fading in over 0.3 seconds.
        if (!group) group = tip->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0);
        engine::TweenFade(group, 1.0f, 0.3f);
    }
}

void BattleResultPanel::OnBackgroundClick() {
    // Clicks in the first second are ignored, so a tap carried over from the battle doesn't
    // dismiss the result unseen.
    if (!failResult || !failResult->activeInHierarchy() || !canClick) return;
    GameAudioMgr::Instance()->PlayNormalClick();
    ReturnToPanel();
}

// Sorts clicks by button name. A name that matches no branch and no entry of kItemNames does
// nothing.
void BattleResultPanel::ClickBtn(const std::string& btnName) {
    if (btnName == "ConfirmBtn") {
        // Bound to the same one-second wait as the background click.
        if (failResult && failResult->activeInHierarchy() && canClick) ReturnToPanel();
    } else if (btnName == "WinCloseBtn") {
        // Waits for a running flight, which leaves by itself, and for a pending ad, whose reward
        // still has to be paid on this panel.
        if (successResult && successResult->activeInHierarchy() && !isAnimating && !adPending) ReturnToPanel();
    } else if (btnName == "HelpBattleBtn") {
        UIMgr::Instance()->ShowPanel<HelpBattellePanel>(E_UILayer::UpMostTop);
    } else {
        for (int k = 0; k < 3; ++k)
            if (btnName == kItemNames[k]) {
                GameAudioMgr::Instance()->PlayCardZoom();
                TakeReward(static_cast<RewardType>(k));
            }
    }
}

void BattleResultPanel::ReturnToPanel() {
    engine::Log::Info("返回到敌人确认面板");
    UIMgr::Instance()->HidePanel<BattleResultPanel>();
    EnemyInfoLogic* logic = engine::FindObjectOfType<EnemyInfoLogic>(true);
    // The enemy's flag decides here, not isWin, so an enemy beaten in an earlier battle passes
    // this test after a loss as well.
    if (currentEnemy && currentEnemy->IsDefeated && logic) {
        const auto [defeated, total] = logic->GetChapterProgress(currentEnemy->ChapterId);
        // With 5 of 5 enemies beaten the chapter list opens; with 4 of 5 the code falls through to
        // the confirmation panel, as it does when there is no enemy or no EnemyInfoLogic.
        if (defeated >= total) {
            engine::Log::Info(textformat::Fmt("章节{0}的所有敌人都已击败，返回章节选择界面", currentEnemy->ChapterId));
            UIMgr::Instance()->ShowPanel<EnemyPanel>(E_UILayer::UpperTop);
            return;
        }
    }
    UIMgr::Instance()->ShowPanel<EnemyConfirmPanel>(E_UILayer::UpperTop);
}
