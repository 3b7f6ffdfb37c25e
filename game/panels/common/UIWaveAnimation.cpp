/*
 * Animates a list of items one after another, each scaling and fading in with a growing delay.
 * PlayWaveAnimation stops the previous wave, sets each item to its start state and gives it a
 * sequence of its own, kept in activeSequences until it completes. The settings are read when a
 * wave starts, so changing them affects the next wave and not the running one. StopAllAnimations
 * and CompleteAllAnimations end whatever is still in that list.
 */
#include "game/panels/common/UIWaveAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {
engine::Vec3 Times(engine::Vec3 a, engine::Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

// A negative customDelay selects itemDelay, while 0 is a real value that starts all items
// together. The spacing shrinks when the wave would take too long: 20 items at 0.1 with a limit of
// 1 get 0.05, and the last starts at 0.95.
float UIWaveAnimation::SpacingFor(size_t count, float customDelay) const {
    float spacing = customDelay >= 0 ? customDelay : itemDelay;
    if (count > 0 && spacing * static_cast<float>(count) > maxTotalDelay)
        spacing = maxTotalDelay / static_cast<float>(count);
    return spacing;
}

void UIWaveAnimation::PlayWaveAnimation(const std::vector<engine::GameObject*>& items, float customDelay) {
    if (items.empty()) return;
    StopAllAnimations();
    const float spacing = SpacingFor(items.size(), customDelay);
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* item = items[i];
        // A missing item is skipped but still uses up its place, so the delays of those after it
        // don't change.
        if (!item || !item->IsAlive()) continue;
        engine::Transform* t = item->transform();
        // Start and end scales are factors of the scale the item has now: at 2, an endScale of 0.5
        // leads to 1.
        const engine::Vec3 s = t->localScale();
        if (useScale) t->SetLocalScale(Times(s, startScale));
        engine::CanvasGroup* group = nullptr;
        if (useFade) {
            group = item->GetComponent<engine::CanvasGroup>();
            if (!group) group = item->AddComponent<engine::CanvasGroup>();
            group->SetAlpha(startAlpha);
        }
        const float wait = static_cast<float>(i) * spacing;
        auto seq = engine::Tweens::NewSequence();
        if (wait > 0) seq->AppendInterval(wait);
        const float at = wait;
        if (useScale) seq->Insert(at, engine::TweenScale(t, Times(s, endScale), animationDuration)->SetEase(animationEase));
        if (useFade && group) seq->Insert(at, engine::TweenFade(group, endAlpha, animationDuration));
        seq->SetTarget(this);
        // The callback is stored in the sequence itself, so a strong pointer here would keep the
        // sequence alive in a cycle.
        std::weak_ptr<engine::Sequence> weak = seq;
        engine::Ref<UIWaveAnimation> self(this);
        seq->OnComplete([self, weak] {
            UIWaveAnimation* me = self.Get();
            auto done = weak.lock();
            if (!me || !done) return;
            std::erase(me->activeSequences, done);
        });
        activeSequences.push_back(seq);
    }
}

void UIWaveAnimation::StopAllAnimations() {
    auto running = std::move(activeSequences);
    activeSequences.clear();
    for (auto& s : running)
        if (s && s->IsActive()) s->Kill();
}

void UIWaveAnimation::CompleteAllAnimations() {
    // The list is moved out first, because completing a sequence can run its callback, which
    // erases from activeSequences and would upset a loop over it.
    auto running = std::move(activeSequences);
    activeSequences.clear();
    for (auto& s : running)
        if (s && s->IsActive()) s->Complete();
}

void UIWaveAnimation::SetAnimationSettings(float delay, float duration, engine::Ease ease) {
    itemDelay = delay;
    animationDuration = duration;
    animationEase = ease;
}

void UIWaveAnimation::SetScaleSettings(bool enabled, engine::Vec3 start, engine::Vec3 end) {
    useScale = enabled;
    startScale = start;
    endScale = end;
}

void UIWaveAnimation::SetFadeSettings(bool enabled, float start, float end) {
    useFade = enabled;
    startAlpha = start;
    endAlpha = end;
}

bool UIWaveAnimation::SetField(const std::string& name, const engine::FieldValue& v) {
    // The comma assigns first, with the current value as the fallback, and then reports whether a
    // number was given. The switches and vectors below report success for any value.
    if (name == "itemDelay") return itemDelay = v.AsFloat(itemDelay), v.IsNumber();
    if (name == "animationDuration") return animationDuration = v.AsFloat(animationDuration), v.IsNumber();
    if (name == "maxTotalDelay") return maxTotalDelay = v.AsFloat(maxTotalDelay), v.IsNumber();
    if (name == "useScale") return useScale = v.AsBool(useScale), true;
    if (name == "useFade") return useFade = v.AsBool(useFade), true;
    if (name == "startAlpha") return startAlpha = v.AsFloat(startAlpha), v.IsNumber();
    if (name == "endAlpha") return endAlpha = v.AsFloat(endAlpha), v.IsNumber();
    if (name == "startScale") return startScale = v.AsVec3(startScale), true;
    if (name == "endScale") return endScale = v.AsVec3(endScale), true;
    return engine::Behaviour::SetField(name, v);
}
