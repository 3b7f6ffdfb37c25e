#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

// The delivery truck's jiggle while a trip runs: a vertical swing around the
// height the picture had when the effect was added, and a slight sideways
// wobble on top of wherever the trip has moved it.
class CarShakeEffect : public engine::Behaviour {
public:
    float shakeFrequency = 15;
    float shakeAmplitudeY = 1;
    float shakeAmplitudeX = 0.2f;

    void StartShake();
    void StopShake();
    void UpdateBasePosition(engine::Vec2 position);
    bool IsShaking() const { return isShaking; }
    float BaseY() const { return baseY; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec2 originalPosition{};
    float baseY = 0;
    bool isShaking = false;
    float shakeTime = 0;
};
