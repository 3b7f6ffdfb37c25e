/*
 * Sets a button's clickable state and price label, and runs two looping tweens that are found
 * again by id rather than stored. Adding an effect first kills the tween under the same id, so a
 * repeated call replaces it instead of stacking a second. The pulse is one sequence that loops by
 * itself, while the wiggle is a chain in which each cycle's completion builds the next. The effect
 * calls do nothing for a null button or one whose transform is not a RectTransform.
 */
#include "game/panels/common/ButtonUtils.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/util/FormatNumData.h"
#include "game/framework/util/TextFormat.h"

namespace {
engine::RectTransform* RectOf(engine::Button* button) {
    return button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
}
}  // namespace

std::string ButtonUtils::BreathId(const engine::Button* button) {
    return std::string(BreathTweenID) + std::to_string(button ? button->GetInstanceID() : 0);
}

std::string ButtonUtils::ShakeId(const engine::RectTransform* rectTransform) {
    return std::string(ShakeTweenID) + std::to_string(rectTransform ? rectTransform->GetInstanceID() : 0);
}

void ButtonUtils::UpdateButtonState(engine::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

// A button without labels still gets its interactable state; only the text is skipped.
void ButtonUtils::UpdateCostButton(engine::Button* button, float currentAmount, float requiredAmount,
                                   const std::string& costText) {
    if (!button) return;
    auto labels = button->gameObject()->GetComponentsInChildren<engine::TextGraphic>(true);
    if (!labels.empty())
        labels.front()->SetText(textformat::Fmt(costText, FormatNumData::Instance()->FormatFloatType(requiredAmount)));
    button->SetInteractable(currentAmount >= requiredAmount);
}

// The pulse ends at minScale, where it began, so the endless restart shows no jump. With a
// duration of 1 it grows for 0.5 s and shrinks for 0.5 s.
void ButtonUtils::AddBreathEffect(engine::Button* button, float minScale, float maxScale, float duration,
                                  engine::Ease ease) {
    engine::RectTransform* rt = RectOf(button);
    if (!rt) return;
    engine::Tweens::Kill(BreathId(button));
    rt->SetLocalScale(engine::Vec3{minScale, minScale, minScale});
    auto seq = engine::Tweens::NewSequence();
    seq->Append(engine::TweenScale(rt, maxScale, duration / 2))
        ->Append(engine::TweenScale(rt, minScale, duration / 2))
        ->SetEase(ease)
        ->SetUpdate(true)
        ->SetId(BreathId(button))
        ->SetTarget(rt)
        ->SetLoops(-1, engine::LoopType::Restart);
}

// The scale goes to 1 even if no pulse was running.
void ButtonUtils::RemoveBreathEffect(engine::Button* button) {
    engine::RectTransform* rt = RectOf(button);
    if (!rt) return;
    engine::Tweens::Kill(BreathId(button));
    rt->SetLocalScale(engine::Vec3{1, 1, 1});
}

void ButtonUtils::UpdateBreathEffect(engine::Button* button, float minScale, float maxScale, float duration,
                                     engine::Ease ease) {
    if (button) AddBreathEffect(button, minScale, maxScale, duration, ease);
}

void ButtonUtils::AddShakeEffect(engine::Button* button, float shakeStrength, float shakeDuration, float waitTime) {
    engine::RectTransform* rt = RectOf(button);
    if (!rt) return;
    // Removal comes first because it zeroes the rotation: the angles read next are then the
    // upright rest, not a tilt caught in mid-swing that the new wiggle would keep returning to.
    RemoveShakeEffect(button);
    CreateShakeSequence(rt, rt->localEulerAngles(), shakeStrength, shakeDuration, waitTime);
}

void ButtonUtils::RemoveShakeEffect(engine::Button* button) {
    engine::RectTransform* rt = RectOf(button);
    if (!rt) return;
    engine::Tweens::Kill(ShakeId(rt));
    rt->SetLocalEulerAngles(engine::Vec3{0, 0, 0});
}

void ButtonUtils::UpdateShakeEffect(engine::Button* button, float shakeStrength, float shakeDuration, float waitTime) {
    AddShakeEffect(button, shakeStrength, shakeDuration, waitTime);
}

engine::SequencePtr ButtonUtils::CreateShakeSequence(engine::RectTransform* rt, engine::Vec3 resting, float strength,
                                                     float duration, float waitTime) {
    if (!rt) return nullptr;
    // Six legs of this length make the two swings, so a cycle lasts 3 × duration + waitTime: with
    // 0.2 and 2, 0.6 s of motion and 2 s of rest.
    const float half = duration / 2;
    const engine::Vec3 up{resting.x, resting.y, resting.z + strength};
    const engine::Vec3 down{resting.x, resting.y, resting.z - strength};
    auto seq = engine::Tweens::NewSequence();
    for (int i = 0; i < 2; ++i) {
        seq->Append(engine::TweenLocalRotate(rt, up, half)->SetEase(engine::Ease::OutQuad))
            ->Append(engine::TweenLocalRotate(rt, down, half)->SetEase(engine::Ease::InOutQuad))
            ->Append(engine::TweenLocalRotate(rt, resting, half)->SetEase(engine::Ease::InQuad));
    }
    seq->AppendInterval(waitTime);
    // The callback runs after the rest, when the transform may be gone, so it asks a Ref instead
    // of the raw pointer. The next cycle takes the same id, which lets RemoveShakeEffect find
    // whichever one is playing.
    engine::Ref<engine::RectTransform> target(rt);
    seq->SetUpdate(true)->SetId(ShakeId(rt))->SetTarget(rt)->OnComplete([target, resting, strength, duration, waitTime] {
        // The next cycle, as long as the button lives.
        if (engine::RectTransform* live = target.Get())
            CreateShakeSequence(live, resting, strength, duration, waitTime);
    });
    return seq;
}
