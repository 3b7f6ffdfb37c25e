#pragma once
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Conversions between screen pixels (origin bottom left) and a rect's local
// space. Under a root canvas world space is screen space, so no camera is
// involved.
class RectTransformUtility {
public:
    // False when the rect is squashed flat (scale 0, turned 90° about y).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint, Vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint);
    static Vec2 WorldToScreenPoint(Vec3 world) { return {world.x, world.y}; }
};

}  // namespace engine
