#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// Snaps a horizontal scroll view to its ends once it is within half an item
// of them, and holds content narrower than the view at the left end.
class ScrollLimiter : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    float leftPadding = 0;
    int itemCount = 6;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;
    // One frame's snapping (also what Update does).
    void Limit();

protected:
    void Update() override { Limit(); }
};
