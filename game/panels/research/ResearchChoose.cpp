/*
 * Deals random bonuses into the slots, lets the player re-roll them and settles the draw with the
 * picked one. Initialize clears the last deal and creates the cards, each holding a callback that
 * leads to OnCardPicked; its flight ends in FinishPick, which acquires the bonus, closes the open
 * draw and hides the panel. RefreshBuff pays the diamond bonus, then turns the card and refills
 * it. currentBuffs must match the cards on show, since a pick is resolved through it by id.
 * picking_ refuses input during the flight, and deal_ lets a late flip see that its deal is over.
 */
#include "game/panels/research/ResearchChoose.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/company/ResearchLogic.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/GreyedLook.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/research/ResearchShared.h"
#include "game/panels/research/ResearchCard.h"

namespace PanelScripts {

bool ResearchChoose::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "cardParents" || name == "refreshButtons") {
        if (v.kind != engine::FieldValue::Kind::Array) return false;
        // The array must have exactly kSlots entries to be accepted, yet those that fit are bound
        // anyway: two entries fill slots 0 and 1 and still return false.
        bool ok = v.items.size() == kSlots;
        // SetRef stands before the && so that a failure in one slot does not stop the later slots
        // from being bound.
        for (size_t i = 0; i < kSlots && i < v.items.size(); ++i)
            ok = (name == "cardParents" ? SetRef(cardParents[i], v.items[i]) : SetRef(refreshButtons[i], v.items[i])) &&
                 ok;
        return ok;
    }
    if (name == "canvasGroup") return SetRef(canvasGroup, v);
    std::string* prefab = name == "researchCard1Prefab"   ? &researchCard1Prefab
                          : name == "researchCard2Prefab" ? &researchCard2Prefab
                          : name == "researchCard3Prefab" ? &researchCard3Prefab
                                                          : nullptr;
    if (prefab) return *prefab = v.AsString(), v.IsString() || v.IsNull();
    float* time = name == "cardEnlargeTime" ? &cardEnlargeTime
                  : name == "cardViewTime"  ? &cardViewTime
                  : name == "cardShrinkTime" ? &cardShrinkTime
                                             : nullptr;
    if (time) return *time = v.AsFloat(*time), v.IsNumber();
    return BasePanel::SetField(name, v);
}

void ResearchChoose::Awake() {
    BasePanel::Awake();
    // The closing fade and the switching of taps both work through this group, so one is added
    // where the panel has none.
    if (!canvasGroup) {
        auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
        canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    }
    currentBuffs.assign(kSlots, nullptr);
    refreshUsed.assign(kSlots, false);
    // The three looks are read once; a missing one leaves its cards out.
    const std::string* names[3] = {&researchCard1Prefab, &researchCard2Prefab, &researchCard3Prefab};
    // Templates arrive through a callback. One that has not arrived when a card is created counts
    // as missing: CreateBuffCard logs it and the slot gets no card.
    for (size_t i = 0; i < 3; ++i) {
        if (names[i]->empty()) continue;
        engine::Ref<ResearchChoose> self(this);
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", *names[i],
            [self, i](std::shared_ptr<engine::TemplateAsset> t) {
                if (ResearchChoose* me = self.Get()) me->cardTemplates_[i] = std::move(t);
            },
            true);
    }
    if (!listenersReady_) {
        listenersReady_ = true;
        for (size_t i = 0; i < kSlots; ++i)
            if (engine::Button* b = refreshButtons[i].Get()) {
                // Copied into the listener, so each button keeps its own slot number after the
                // loop has moved on.
                const int slot = static_cast<int>(i);
                engine::Ref<ResearchChoose> self(this);
                b->onClick.AddListener([self, slot] {
                    if (ResearchChoose* me = self.Get()) me->RefreshBuff(slot);
                });
            }
    }
}

::ResearchLogic* ResearchChoose::Logic() const { return researchshared::Logic(); }

// Brings back what a pick switched off, namely the other slots and the refresh buttons, and
// forgets the bonuses and used re-rolls. It does not remove cards; ClearSlot does that.
void ResearchChoose::ResetSlots() {
    for (size_t i = 0; i < kSlots; ++i) {
        if (engine::Transform* p = cardParents[i].Get()) p->gameObject()->SetActive(true);
        if (engine::Button* b = refreshButtons[i].Get()) {
            b->gameObject()->SetActive(true);
            ButtonUtils::UpdateButtonState(b, true);
        }
    }
    currentBuffs.assign(kSlots, nullptr);
    refreshUsed.assign(kSlots, false);
}

// Must come before Initialize, not after it: the reset empties currentBuffs, and a pick from cards
// already dealt would then find no bonus to acquire.
void ResearchChoose::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        // The last pick may have left the group faded to 0 and letting taps through.
        g->SetAlpha(1);
        g->SetBlocksRaycasts(true);
    }
    ResetSlots();
}

void ResearchChoose::HideMe() {
    // Stops a flight still under way, so that its last step does not settle a pick on a hidden
    // panel.
    if (pickTween_ && pickTween_->IsActive()) pickTween_->Kill();
    picking_ = false;
    gameObject()->SetActive(false);
}

void ResearchChoose::ClearSlot(size_t slot) {
    if (engine::Transform* p = cardParents[slot].Get())
        for (engine::GameObject* child : p->gameObject()->children()) engine::Destroy(child);
}

// The card is looked up among the slot's children each time and not remembered, so there is no
// pointer to keep in step. A slot number out of range, an unbound slot and a slot without a card
// all give null.
ResearchCard* ResearchChoose::CardIn(size_t slot) const {
    engine::Transform* p = slot < kSlots ? cardParents[slot].Get() : nullptr;
    if (!p) return nullptr;
    for (engine::GameObject* child : p->gameObject()->children())
        if (auto* card = child->GetComponent<ResearchCard>()) return card;
    return nullptr;
}

// Type 1 uses the second template, type 2 the third, and every other value the first. The result
// is null while that template is not loaded.
std::shared_ptr<engine::TemplateAsset> ResearchChoose::CardTemplate(int buffType) const {
    const size_t i = buffType == 1 ? 1 : buffType == 2 ? 2 : 0;
    return cardTemplates_[i];
}

// May hide the panel again before it returns, when the deal cannot be shown; a caller cannot count
// on it being open afterwards.
void ResearchChoose::Initialize(ResearchType type) {
    // Raised first, so that flips still running from the previous deal no longer match and leave
    // the new cards alone.
    ++deal_;
    currentType = type;
    if (pickTween_ && pickTween_->IsActive()) pickTween_->Kill();
    picking_ = false;
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->SetAlpha(1);
        g->SetBlocksRaycasts(true);
    }
    ResetSlots();
    for (size_t i = 0; i < kSlots; ++i) ClearSlot(i);
    BuffSystem* buffs = BuffSystem::Instance();
    for (size_t i = 0; i < kSlots; ++i) {
        BuffData* buff = buffs ? buffs->GetRandomBuff(currentType) : nullptr;
        // A slot without a bonus stays empty while the others are still dealt.
        if (!buff) continue;
        currentBuffs[i] = buff;
        CreateBuffCard(i, buff);
    }
    // A deal the player cannot pick from must not keep what was paid.
    bool anyCard = false;
    // Counts cards, not bonuses: a bonus whose template is missing stands in currentBuffs but
    // gives the player nothing to tap. One card is enough to keep the deal.
    for (size_t i = 0; i < kSlots; ++i) anyCard = anyCard || CardIn(i) != nullptr;
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (!anyCard)
        GiveBack("[ResearchChoose] 没有可以显示的研究卡");
    else if (!canvas || !canvas->rootCanvas())
        GiveBack("[ResearchChoose] 找不到根画布，无法显示研究卡");
}

void ResearchChoose::GiveBack(const std::string& why) {
    engine::Log::Warning(why);
    // The refund is left to the research logic, which keeps the note of the open draw; the panel
    // does not need to know the price.
    if (::ResearchLogic* logic = Logic()) logic->RefundOpenDraw();
    TipsPanel::ShowTips("研究失败", "研究卡无法显示，已返还研究点");
    UIMgr::Instance()->HidePanel<ResearchChoose>();
}

// Carries the id of the bonus the card showed when the callback was made. A re-roll must therefore
// give the card a new callback along with its new content.
std::function<void()> ResearchChoose::SelectCallback(size_t slot, int32_t buffId) {
    engine::Ref<ResearchChoose> self(this);
    return [self, slot, buffId] {
        if (ResearchChoose* me = self.Get()) me->OnCardPicked(slot, buffId);
    };
}

// The function is taken by value so that it lives in the coroutine's own frame across the wait; a
// reference to the caller's temporary would dangle by then.
engine::Routine ResearchChoose::AtEndOfFrame(std::function<void()> fn) {
    co_await engine::EndOfFrame();
    if (fn) fn();
}

void ResearchChoose::CreateBuffCard(size_t slot, BuffData* buff) {
    ClearSlot(slot);
    engine::Transform* parent = cardParents[slot].Get();
    if (!parent || !buff) return;
    auto prefab = CardTemplate(static_cast<int>(buff->buffType));
    if (!prefab) {
        engine::Log::Errorf("卡片预制体未在Inspector中设置: {}", static_cast<int>(buff->buffType));
        return;
    }
    engine::GameObject* go = prefab->Instantiate(parent->gameObject());
    if (!go) return;
    // Set before the drop is scheduled, because PlayDropAnimation takes the card's current
    // position as its landing point.
    go->transform()->SetLocalPosition(engine::Vec3{0, 0, 0});
    go->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
    ResearchCard* card = go->GetComponent<ResearchCard>();
    if (!card) return;
    card->Initialize(*buff, SelectCallback(slot, buff->id));
    engine::Ref<ResearchCard> cardRef(card);
    // Slots 0, 1 and 2 start after 0, 0.2 and 0.4 seconds. With the default drop time of 0.5 the
    // last card lands about 0.9 seconds after the first one started.
    const float delay = static_cast<float>(slot) * 0.2f;
    engine::StartRoutine(this, AtEndOfFrame([cardRef, delay] {
                             if (ResearchCard* c = cardRef.Get()) c->PlayDropAnimation(delay);
                         }));
}

// Pays diamonds for a re-roll according to the refresh bonuses already owned. Without such a bonus
// nothing is noted, saved or announced.
void ResearchChoose::ApplyRefreshDiamondBonus() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    std::vector<::BuffData>* rows = store ? store->BuffData() : nullptr;
    ::BaseResource* resource = store ? store->BaseResource() : nullptr;
    if (!rows || !resource) return;
    bool any = false;
    int64_t total = 0;
    for (const ::BuffData& b : *rows) {
        if (b.buffEffect != BuffEffect::BuffRefreshGetDiamond || b.buffGetTimes <= 0) continue;
        any = true;
        const float product = b.buffEffectValue * static_cast<float>(b.buffGetTimes);
        // Rounded down for each bonus before adding up: 1.5 drawn three times gives 4, and 0.5
        // drawn once gives 0, so together they pay 4 and not 5.
        const int64_t part = static_cast<int64_t>(std::floor(product));
        engine::Log::Infof("[ResearchChoose] BuffRefreshGetDiamond - ID:{}, 效果值:{}, 获得次数:{}, 贡献钻石:{}", b.id,
                           b.buffEffectValue, b.buffGetTimes, part);
        total += part;
    }
    if (!any) return;
    // Noted with the open draw before it is paid: a draw given back after a
    // quit or a crash takes it back with the points.
    if (::ResearchLogic* logic = Logic()) logic->NoteReRollPaid(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    resource->diamondNum += static_cast<decltype(resource->diamondNum)>(total);
    store->SaveBaseResource();
    // Sent after the balance has changed, so that listeners reading it find the new amount.
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    engine::Log::Infof("[ResearchChoose] 刷新buff获得总钻石数量: {}", total);
}

void ResearchChoose::RefreshBuff(int index) {
    // The negative check comes before the cast, which would turn -1 into a huge slot number.
    // During a pick's flight re-rolls are refused.
    if (index < 0 || static_cast<size_t>(index) >= kSlots || picking_) return;
    const size_t i = static_cast<size_t>(index);
    if (refreshUsed[i]) return;
    ApplyRefreshDiamondBonus();
    BuffSystem* buffs = BuffSystem::Instance();
    if (ResearchCard* card = CardIn(i)) {
        engine::Ref<ResearchChoose> self(this);
        engine::Ref<ResearchCard> cardRef(card);
        // The deal number is copied now and compared when the flip ends; a new deal in between
        // makes the two differ.
        const uint64_t deal = deal_;
        engine::StartRoutine(this, AtEndOfFrame([self, cardRef, i, deal] {
                                 ResearchCard* c = cardRef.Get();
                                 if (!c) return;
                                 c->PlayFlipAnimation([self, cardRef, i, deal] {
                                     ResearchChoose* me = self.Get();
                                     ResearchCard* c2 = cardRef.Get();
                                     if (!me || !c2 || me->deal_ != deal) return;
                                     // Looked up again because this runs only when the flip ends,
                                     // well after the tap.
                                     BuffSystem* reg = BuffSystem::Instance();
                                     BuffData* next = reg ? reg->GetRandomBuff(me->currentType) : nullptr;
                                     // With no new bonus the card keeps its old content and
                                     // callback, and the slot's entry stays as it was, so it can
                                     // still be picked.
                                     if (!next) return;
                                     // Changed together with the card below: FinishPick searches
                                     // this list for the id the card's callback carries.
                                     me->currentBuffs[i] = next;
                                     c2->Initialize(*next, me->SelectCallback(i, next->id));
                                 });
                             }));
    } else if (BuffData* next = buffs ? buffs->GetRandomBuff(currentType) : nullptr) {
        // A slot that has no card cannot flip, so a new card is created and drops in.
        currentBuffs[i] = next;
        CreateBuffCard(i, next);
    }
    // Marked at the tap and not at the end of the flip, so further taps during the turn do not
    // start another paid re-roll.
    refreshUsed[i] = true;
    if (engine::Button* b = refreshButtons[i].Get()) ButtonUtils::UpdateButtonState(b, false);
    // The modifier is a factor whose part above 1 is the chance: 1.25 gives the slot its re-roll
    // back one time in four, and 1 gives no chance at all. Each re-roll tries again, so a slot can
    // be freed several times.
    const float x = buffs ? buffs->GetModifiedValue(ModifierType::BuffGetRefreshChance) - 1.0f : 0.0f;
    if (x > 0 && engine::Random::Value() < x) {
        refreshUsed[i] = false;
        if (engine::Button* b = refreshButtons[i].Get()) ButtonUtils::UpdateButtonState(b, true);
    }
}

void ResearchChoose::OnCardPicked(size_t slot, int32_t buffId) {
    if (picking_) return;
    ResearchCard* picked = CardIn(slot);
    if (!picked) return;
    // Set before anything else changes; from here a second pick and all re-rolls return early.
    picking_ = true;
    for (size_t i = 0; i < kSlots; ++i) {
        // The whole slot is switched off, not just its card, which is why ResetSlots has to switch
        // the slots on again.
        if (i != slot)
            if (engine::Transform* p = cardParents[i].Get()) p->gameObject()->SetActive(false);
        if (engine::Button* b = refreshButtons[i].Get()) b->gameObject()->SetActive(false);
        if (ResearchCard* c = CardIn(i))
            if (engine::Button* s = c->SelectButton()) {
                ButtonUtils::UpdateButtonState(s, false);
                // The chosen card is shown large as the one taken: its button
                // keeps its colours instead of looking refused.
                if (i == slot) GreyedLook::KeepColours(s->gameObject());
            }
    }
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // The centre is taken from the root canvas, so a canvas nested around the panel does not shift
    // the target.
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    auto* canvasRect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    if (!canvasRect) {
        // Nowhere to fly to: the pick still counts.
        FinishPick(buffId);
        return;
    }
    const engine::Rect r = canvasRect->rect();
    // The rectangle is in the canvas's own coordinates: x -960 with width 1920 has its middle at
    // 0. TransformPoint converts that point for the move.
    const engine::Vec3 target = canvasRect->TransformPoint(engine::Vec3{r.x + r.width / 2, r.y + r.height / 2, 0});
    // Both are moved to the end of their siblings, since each order ranks only children of the
    // same parent.
    picked->gameObject()->SetAsLastSibling();
    if (engine::Transform* p = cardParents[slot].Get()) p->gameObject()->SetAsLastSibling();
    engine::Transform* t = picked->transform();
    // Both scale steps start from this value: a card at 1 grows to 1.5 and then shrinks to 0.5,
    // not to half of the enlarged size.
    const engine::Vec3 scale = t->localScale();
    engine::Ref<ResearchChoose> self(this);
    auto seq = engine::Tweens::NewSequence();
    // Move and growth run together, then comes the pause, then shrink and fade together. The
    // default times add up to 0.5 + 0.3 + 0.4 = 1.2 seconds before the pick is settled.
    seq->Append(engine::TweenMove(t, target, cardEnlargeTime)->SetEase(engine::Ease::OutQuad));
    seq->Join(engine::TweenScale(t, scale * 1.5f, cardEnlargeTime)->SetEase(engine::Ease::OutQuad));
    seq->AppendInterval(cardViewTime);
    // From here the dialog is closing: a tap on the screen beneath it is the
    // player's next move, not something to swallow.
    seq->AppendCallback([self] {
        if (ResearchChoose* me = self.Get())
            if (engine::CanvasGroup* g = me->canvasGroup.Get()) g->SetBlocksRaycasts(false);
    });
    seq->Append(engine::TweenScale(t, scale * 0.5f, cardShrinkTime)->SetEase(engine::Ease::InBack));
    if (engine::CanvasGroup* g = canvasGroup.Get())
        seq->Join(engine::TweenFade(g, 0.0f, cardShrinkTime)->SetEase(engine::Ease::InQuad));
    seq->AppendCallback([self, buffId] {
        if (ResearchChoose* me = self.Get()) me->FinishPick(buffId);
    });
    // Kept so that HideMe or a new deal can stop the flight before it settles the pick.
    pickTween_ = seq;
}

void ResearchChoose::FinishPick(int32_t buffId) {
    // Let go before the panel is hidden: HideMe, if reached from HidePanel, then finds no tween to
    // kill while that tween's last callback is still running.
    pickTween_.reset();
    picking_ = false;
    BuffSystem* buffs = BuffSystem::Instance();
    const BuffData* chosen = nullptr;
    // An id that is no longer in the list leaves chosen null, and nothing is acquired.
    for (BuffData* b : currentBuffs)
        if (b && b->id == buffId) chosen = b;
    // The pick settles the draw: saved with it first (AcquireBuff saves the
    // whole state), then the note of the open draw goes.
    if (buffs && chosen) buffs->AcquireBuff(chosen);
    if (::ResearchLogic* logic = Logic()) logic->CloseOpenDraw();
    // Sent after the bonus has been acquired, so that listeners see it included.
    EventCenter::Instance()->EventTrigger(E_EventType::E_BuffData_Updated);
    UIMgr::Instance()->HidePanel<ResearchChoose>();
}

}  // namespace PanelScripts
