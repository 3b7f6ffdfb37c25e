/*
 * Moves a RectTransform along two waves while switched on: the height is computed afresh from
 * baseY, read once in Awake, and the sideways part is added to the current x. StartShake lets
 * Update run from time zero; StopShake ends it and restores the height.
 */
#include "game/panels/common/CarShakeEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void CarShakeEffect::Awake() {
    rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    if (auto* rt = rectTransform.Get()) {
        originalPosition = rt->anchoredPosition();
        baseY = originalPosition.y;
    }
}

void CarShakeEffect::StartShake() {
    isShaking = true;
    shakeTime = 0;
}

// Only the height is put back; x stays where the trip has brought it.
void CarShakeEffect::StopShake() {
    isShaking = false;
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(engine::Vec2{rt->anchoredPosition().x, baseY});
}

void CarShakeEffect::UpdateBasePosition(engine::Vec2 position) { originalPosition = engine::Vec2{position.x, baseY}; }

void CarShakeEffect::Update() {
    engine::RectTransform* rt = rectTransform.Get();
    if (!isShaking || !rt) return;
    shakeTime += engine::Time::DeltaTime();
    const float t = shakeTime;
    const engine::Vec2 p = rt->anchoredPosition();
    // At the default frequency of 15 the height swings once in 2π / 15 ≈ 0.42 s, the faster
    // sideways wave once in about 0.28 s.
    rt->SetAnchoredPosition(engine::Vec2{p.x + std::cos(t * shakeFrequency * 1.5f) * shakeAmplitudeX,
                                         baseY + std::sin(t * shakeFrequency) * shakeAmplitudeY});
}

bool CarShakeEffect::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "shakeFrequency") return shakeFrequency = v.AsFloat(shakeFrequency), v.IsNumber();
    if (name == "shakeAmplitudeY") return shakeAmplitudeY = v.AsFloat(shakeAmplitudeY), v.IsNumber();
    if (name == "shakeAmplitudeX") return shakeAmplitudeX = v.AsFloat(shakeAmplitudeX), v.IsNumber();
    return engine::Behaviour::SetField(name, v);
}
