#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class EventSystem;

// What every UI event handler receives.
struct BaseEventData {
    BaseEventData() {}
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
};

// The pointer (mouse or touch, one pointer) as the event system sees it.
// Positions are screen pixels, origin bottom left.
struct PointerEventData : BaseEventData {
    PointerEventData() {}
    Vec2 position;
    // Movement since the previous frame.
    Vec2 delta;
    // The mouse wheel's turn this frame, in notches (y above 0: away from
    // the player).
    Vec2 scrollDelta;
    // Where the current press began.
    Vec2 pressPosition;
    int button = 0;
    int clickCount = 0;
    double clickTime = -1;
    // The press has moved past the drag threshold.
    bool dragging = false;
    // The press may still end in a click (no drag took it over).
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    // The object under the pointer (topmost raycast hit), the object the
    // press went to, the raw hit at press time, and the drag handler.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
