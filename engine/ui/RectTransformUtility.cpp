/*
 * Maps screen points into a rect's space with the inverse of its world map, then tests them
 * against the rect there, so turned rects are hit exactly.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 p, Vec2& local) {
    if (!rt) return false;
    Affine2 inv;
    if (!rt->LocalToWorld().Invert(inv)) return false;
    local = inv.Apply(p);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vec2 p) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, p, local)) return false;
    Rect r = rt->rect();
    // Points on the edges count as inside.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

}  // namespace engine
