#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}

// Makes the items of a freshly filled list appear one after the other: each
// item waits its turn (i × spacing), then grows from startScale and fades in
// from startAlpha. The whole wave never takes longer than maxTotalDelay to
// start its last item. Destroying the component stops its waves.
class UIWaveAnimation : public engine::Behaviour {
public:
    float itemDelay = 0.05f;
    float animationDuration = 0.3f;
    engine::Ease animationEase = engine::Ease::OutBack;
    float maxTotalDelay = 2.0f;
    bool useScale = true;
    bool useFade = true;
    engine::Vec3 startScale{0, 0, 0};
    engine::Vec3 endScale{1, 1, 1};
    float startAlpha = 0;
    float endAlpha = 1;
    std::vector<engine::SequencePtr> activeSequences;

    // customDelay < 0 takes itemDelay. Missing items keep their place.
    void PlayWaveAnimation(const std::vector<engine::GameObject*>& items, float customDelay = -1);
    void StopAllAnimations();
    void CompleteAllAnimations();
    void SetAnimationSettings(float delay, float duration, engine::Ease ease);
    void SetScaleSettings(bool enabled, engine::Vec3 start, engine::Vec3 end);
    void SetFadeSettings(bool enabled, float start, float end);

    // The spacing a wave of `count` items uses with `customDelay`.
    float SpacingFor(size_t count, float customDelay) const;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void OnDestroy() override { StopAllAnimations(); }
};
