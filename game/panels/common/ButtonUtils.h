#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// Stateless helpers for buttons: interactable state, cost buttons, and two
// endless eye-catchers — a breathing scale pulse and a shake wiggle — that
// play on unscaled time. Each button has at most one pulse (id "ButtonBreath"
// + the button's instance id) and one wiggle (id "ButtonShake" + its rect
// transform's instance id); both die with the button.
class ButtonUtils {
public:
    static constexpr const char* BreathTweenID = "ButtonBreath";
    static constexpr const char* ShakeTweenID = "ButtonShake";

    static void UpdateButtonState(engine::Button* button, bool interactable);
    // Writes costText with {0} = the required amount (number display) into
    // the button's first label and makes it usable exactly when
    // currentAmount ≥ requiredAmount.
    static void UpdateCostButton(engine::Button* button, float currentAmount, float requiredAmount,
                                 const std::string& costText);

    static void AddBreathEffect(engine::Button* button, float minScale, float maxScale, float duration,
                                engine::Ease ease);
    static void RemoveBreathEffect(engine::Button* button);
    static void UpdateBreathEffect(engine::Button* button, float minScale, float maxScale, float duration,
                                   engine::Ease ease);

    static void AddShakeEffect(engine::Button* button, float shakeStrength, float shakeDuration, float waitTime);
    static void RemoveShakeEffect(engine::Button* button);
    static void UpdateShakeEffect(engine::Button* button, float shakeStrength, float shakeDuration, float waitTime);
    // One wiggle cycle: ±strength twice, then `waitTime` of rest; at its end
    // the next identical cycle starts, for as long as the transform lives.
    static engine::SequencePtr CreateShakeSequence(engine::RectTransform* rectTransform, engine::Vec3 resting,
                                                   float strength, float duration, float waitTime);

    static std::string BreathId(const engine::Button* button);
    static std::string ShakeId(const engine::RectTransform* rectTransform);
};
