#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

// Stretches a scroll view's height by the screen's aspect ratio against the
// reference portrait 1080 × 1920, so taller phones show more rows.
class ScrollViewAdapter : public engine::Behaviour {
public:
    float baseWidth = 1080;
    float baseHeight = 1920;

    void AdjustScrollViewHeight();
    float originalHeight() const { return originalHeight_; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    // The rect's size is watched: a change (while active) adapts again.
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> scrollRectTransform;
    float originalHeight_ = 0;
    engine::Vec2 lastSize_{};
    engine::Vec2 lastScreen_{};
};
