#pragma once
#include "engine/ui/LayoutTypes.h"

namespace engine {

class RectTransform;

// Resolved sizes of an element along an axis: every value present,
// preferred at least min.
struct ResolvedSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// What layouts ask of the layout elements on an object.
class LayoutUtility {
public:
    // Combines every enabled ILayoutElement on the object: per value, the
    // highest priority with an opinion wins, ties take the larger value.
    static ResolvedSizes GetSizes(const RectTransform* rt, int axis);
    static float GetMinSize(const RectTransform* rt, int axis) { return GetSizes(rt, axis).min; }
    static float GetPreferredSize(const RectTransform* rt, int axis) { return GetSizes(rt, axis).preferred; }
    static float GetFlexibleSize(const RectTransform* rt, int axis) { return GetSizes(rt, axis).flexible; }
    // A layout element on the object asks to be left out of layouts.
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine
