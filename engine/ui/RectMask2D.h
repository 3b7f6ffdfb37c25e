#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Clips its subtree (itself included) to its rectangle, for drawing and for
// pointer hits. Nested masks intersect. A turned mask clips to the upright
// bounds of its corners.
class RectMask2D : public Behaviour {
public:
    bool ShapesHits() const override { return true; }
    // Its rectangle in screen pixels.
    Rect ClipRect() const;

    // The intersection of every enabled mask at or above an object, in screen
    // pixels; false when no mask applies. `innermost` receives the mask
    // nearest the object.
    static bool ClipOf(const GameObject* go, Rect& clip, RectMask2D** innermost = nullptr);

protected:
    void Awake() override;
};

// Intersection of two rectangles (empty, with zero size, when they miss).
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace engine
