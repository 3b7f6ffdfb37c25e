#pragma once
#include "engine/ui/EventData.h"

namespace engine {

// Components receive pointer and selection events by implementing these.
// The event system sends each to the object it concerns; press, click and
// drag events go to the nearest object at or above the hit that handles them.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The mouse wheel over the object. A handler that takes the turn calls
// e.Use(); one that cannot move (a list at its end, a row that scrolls the
// other way) leaves it to the next handler above.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};

// Sending events to objects.
namespace ExecuteEvents {
// Calls `fn` on every live, active and enabled component of `go` that
// implements H. Returns whether there was one.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < go->componentSlotCount(); ++i) {
        Component* c = go->componentSlot(i);
        if (c->IsAlive() && ComponentCast<H>(c) && c->IsActiveAndEnabled()) targets.emplace_back(c);
    }
    bool any = false;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        fn(ComponentCast<H>(c));
        any = true;
    }
    return any;
}
// The nearest object at or above `go` with an active component implementing H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent()) {
        if (!g->IsAlive()) return nullptr;
        for (size_t i = 0; i < g->componentSlotCount(); ++i) {
            Component* c = g->componentSlot(i);
            if (c->IsAlive() && ComponentCast<H>(c) && c->IsActiveAndEnabled()) return g;
        }
    }
    return nullptr;
}
// Sends the event to the nearest handler at or above `go`; returns that object.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}
}  // namespace ExecuteEvents

}  // namespace engine
