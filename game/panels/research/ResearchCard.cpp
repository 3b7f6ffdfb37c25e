/*
 * Fills a card from a bonus and animates it. Whether Initialize receives a callback decides the
 * card's form: with one the select button shows, without one the draw count does. A drop ends by
 * starting the shake. A flip hides the face while the card is edge-on, runs its completion
 * callback behind the back, then shows the face again, so a caller can refill the card unseen by
 * calling Initialize from that callback. Each animation keeps its own tween handle, and all three
 * are killed when the card is destroyed.
 */
#include "game/panels/research/ResearchCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/buff/BuffData.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/research/ResearchShared.h"

namespace PanelScripts {

namespace {
using researchshared::Show;
}  // namespace

bool ResearchCard::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "CardTitleTmp") return SetRef(CardTitleTmp, v);
    if (name == "CardDescribeTmp") return SetRef(CardDescribeTmp, v);
    if (name == "CardTimes") return SetRef(CardTimes, v);
    if (name == "selectButton") return SetRef(selectButton, v);
    if (name == "buffImg") return SetRef(buffImg, v);
    if (name == "BkNumImg") return SetRef(BkNumImg, v);
    if (name == "cardBack") return SetRef(cardBack, v);
    std::string* atlas = name == "buffAtlas1"   ? &buffAtlas1
                         : name == "buffAtlas2" ? &buffAtlas2
                         : name == "buffAtlas3" ? &buffAtlas3
                         : name == "buffAtlas4" ? &buffAtlas4
                                                : nullptr;
    // The comma stores the value first, then returns whether its kind was accepted. Null is
    // accepted as well as a string.
    if (atlas) return *atlas = v.AsString(), v.IsString() || v.IsNull();
    float* tuning = name == "dropDuration"    ? &dropDuration
                    : name == "dropHeight"    ? &dropHeight
                    : name == "shakeAmount"   ? &shakeAmount
                    : name == "shakeDuration" ? &shakeDuration
                    : name == "flipDuration"  ? &flipDuration
                                              : nullptr;
    // Stored and reported the same way, but only a number is accepted here.
    if (tuning) return *tuning = v.AsFloat(*tuning), v.IsNumber();
    return engine::Behaviour::SetField(name, v);
}

void ResearchCard::Awake() {
    if (engine::Button* b = selectButton.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &ResearchCard::OnSelectClicked));
    if (engine::GameObject* back = cardBack.Get()) back->SetActive(false);
}

void ResearchCard::OnDestroy() { KillTweens(); }

// Works through pointers to the members, so the reset clears the handles themselves and not copies
// of them. A finished tween is only let go.
void ResearchCard::KillTweens() {
    for (engine::TweenPtr* t : {&dropTween_, &shakeTween_, &flipTween_}) {
        if (*t && (*t)->IsActive()) (*t)->Kill();
        t->reset();
    }
}

engine::Button* ResearchCard::SelectButton() const { return selectButton.Get(); }

// Both ends of each range belong to it: 30 is still in the first atlas and 31 opens the second.
// For 0 or 121 the empty result makes Initialize leave the picture alone.
std::string ResearchCard::AtlasFor(int32_t pictureId) const {
    if (pictureId >= 1 && pictureId <= 30) return buffAtlas1;
    if (pictureId >= 31 && pictureId <= 60) return buffAtlas2;
    if (pictureId >= 61 && pictureId <= 90) return buffAtlas3;
    if (pictureId >= 91 && pictureId <= 120) return buffAtlas4;
    return {};
}

// Can be called again on a card already in use, as a re-roll does; text, count, button and
// callback are then all replaced.
void ResearchCard::Initialize(const BuffData& buff, std::function<void()> callback) {
    buffId_ = buff.id;
    if (auto* t = CardTitleTmp.Get()) t->SetText(buff.buffName);
    if (auto* t = CardDescribeTmp.Get()) t->SetText(buff.FullDescription());
    // Read before the callback is moved into onSelect below; after the move the parameter no
    // longer tells which form was asked for.
    const bool display = !callback;
    SetCountShown(display);
    if (display)
        if (auto* t = CardTimes.Get()) t->SetText(textformat::Fmt("{0}/{1}", buff.buffGetTimes, buff.buffGetTimesLimit));
    if (engine::Image* img = buffImg.Get(); img && buff.pictureId > 0) {
        const std::string atlas = AtlasFor(buff.pictureId);
        const std::string sprite = std::to_string(buff.pictureId);
        if (!atlas.empty()) {
            engine::Sprite s = engine::SpriteAtlas::GetSprite(atlas, sprite);
            // The source is noted only together with a sprite that was found, so after a failed
            // lookup both the old picture and its old source stay.
            if (s) {
                img->SetSprite(std::move(s));
                pictureSource_ = atlas + "/" + sprite;
            }
        }
    }
    onSelect = std::move(callback);
    isSelectable = static_cast<bool>(onSelect);
    if (engine::Button* b = selectButton.Get()) {
        ButtonUtils::UpdateButtonState(b, isSelectable);
        // A card of the list cannot be picked: its count stands where the button would.
        b->gameObject()->SetActive(isSelectable);
    }
}

void ResearchCard::OnSelectClicked() {
    if (!isSelectable || !onSelect) return;
    // The callback may fill this card again or hide it: run a copy.
    auto run = onSelect;
    run();
}

// The back is shown exactly when the face is not. The select button returns only on a card that
// has a callback, so turning a list card does not give it a button.
void ResearchCard::SetFaceShown(bool shown) {
    Show(CardTitleTmp, shown);
    Show(CardDescribeTmp, shown);
    Show(buffImg, shown);
    Show(selectButton, shown && static_cast<bool>(onSelect));
    if (engine::GameObject* back = cardBack.Get()) back->SetActive(!shown);
}

// Kept apart from the face because the count belongs only to cards without a callback, while the
// flip has to hide both.
void ResearchCard::SetCountShown(bool shown) {
    Show(CardTimes, shown);
    Show(BkNumImg, shown);
}

void ResearchCard::PlayDropAnimation(float delay) {
    engine::Transform* t = transform();
    if (dropTween_ && dropTween_->IsActive()) dropTween_->Kill();
    if (shakeTween_ && shakeTween_->IsActive()) shakeTween_->Kill();
    // The place where the card stands now becomes its landing point, so it must be in its resting
    // position when this is called. With the default height, a card resting at y 0 is lifted to
    // 300 and falls back to 0.
    targetPosition = t->localPosition();
    // The lift happens at once, before the delay, so a card waiting for its turn already hangs
    // above its slot.
    t->SetLocalPosition(engine::Vec3{targetPosition.x, targetPosition.y + dropHeight, targetPosition.z});
    engine::Ref<ResearchCard> self(this);
    dropTween_ = engine::TweenLocalMoveY(t, targetPosition.y, dropDuration)
                     ->SetEase(engine::Ease::OutBounce)
                     ->SetDelay(delay)
                     ->OnComplete([self] {
                         if (ResearchCard* me = self.Get()) me->PlayShakeAnimation();
                     });
}

void ResearchCard::PlayShakeAnimation() {
    if (shakeTween_ && shakeTween_->IsActive()) shakeTween_->Kill();
    shakeTween_ = engine::TweenShakePosition(transform(), shakeDuration, shakeAmount, 10, 90, true)
                      ->SetEase(engine::Ease::OutQuad);
}

void ResearchCard::PlayFlipAnimation(std::function<void()> onComplete) {
    engine::Transform* t = transform();
    // No pick is possible during the turn. The last step of the sequence sets the button again
    // from isSelectable.
    if (engine::Button* b = selectButton.Get()) ButtonUtils::UpdateButtonState(b, false);
    if (flipTween_ && flipTween_->IsActive()) flipTween_->Kill(true);
    engine::Ref<ResearchCard> self(this);
    // The default 0.5 seconds give 0.25 for closing and 0.25 for opening.
    const float half = flipDuration / 2;
    auto seq = engine::Tweens::NewSequence();
    seq->Append(engine::TweenScaleX(t, 0.0f, half)->SetEase(engine::Ease::InSine));
    // At zero width the swap from face to back cannot be seen.
    seq->AppendCallback([self] {
        if (ResearchCard* me = self.Get()) {
            me->SetFaceShown(false);
            me->SetCountShown(false);
        }
    });
    seq->Append(engine::TweenScaleX(t, 1.0f, half)->SetEase(engine::Ease::OutSine));
    // The caller's callback runs first because it may refill the card: the lines after it then
    // read the new onSelect and isSelectable. The card is looked up only afterwards, in case the
    // callback destroyed it.
    seq->AppendCallback([self, done = std::move(onComplete)] {
        if (done) done();
        ResearchCard* me = self.Get();
        if (!me) return;
        me->SetFaceShown(true);
        me->SetCountShown(!me->onSelect);
        if (engine::Button* b = me->selectButton.Get()) ButtonUtils::UpdateButtonState(b, me->isSelectable);
    });
    seq->SetTarget(this);
    flipTween_ = seq;
}

}  // namespace PanelScripts
