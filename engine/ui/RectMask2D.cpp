/*
 * Finds the screen area that clips an object by walking from it up through its parents and
 * intersecting the bounds of each enabled mask met.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiObject.h"

namespace engine {

Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that only touch count as a miss: x spans 0..10 and 10..20 give x0 = x1 = 10 and
    // zero size.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectMask2D::Awake() { EnsureRectTransform(gameObject()); }

Rect RectMask2D::ClipRect() const {
    auto* rt = gameObject() ? ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
    return rt ? rt->WorldBounds() : Rect{};
}

bool RectMask2D::ClipOf(const GameObject* go, Rect& clip, RectMask2D** innermost) {
    bool any = false;
    if (innermost) *innermost = nullptr;
    for (const GameObject* g = go; g; g = g->parent()) {
        for (size_t i = 0; i < g->componentSlotCount(); ++i) {
            Component* c = g->componentSlot(i);
            auto* m = c->IsAlive() ? ComponentCast<RectMask2D>(c) : nullptr;
            if (!m || !m->enabled()) continue;
            Rect r = m->ClipRect();
            // The first mask sets the clip and later ones can only shrink it, so with no mask the
            // caller's value stays untouched.
            clip = any ? IntersectRects(clip, r) : r;
            if (!any && innermost) *innermost = m;
            any = true;
        }
    }
    return any;
}

}  // namespace engine
