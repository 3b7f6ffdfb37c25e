/*
 * Turns the polled mouse state into UI events in the input phase of the frame. Process brings the
 * layout up to date, finds the object under the pointer, then handles wheel, press, release, hover
 * and drag in that order, all through one shared PointerEventData. Handlers may destroy objects or
 * change the selection while they run, so targets are held in Refs and looked up again between
 * steps. Several systems may be enabled, but only the most recently enabled one processes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {
// Enabled systems in the order they were enabled; the last is the current one. When it is
// disabled, the one before it takes over.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}
constexpr double kDoubleClickSeconds = 0.3;
uint64_t g_hitTests = 0;
}  // namespace

uint64_t EventSystem::HitTestCount() { return g_hitTests; }

EventSystem* EventSystem::current() {
    auto& s = Systems();
    return s.empty() ? nullptr : s.back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
    Ref<EventSystem> self(this);
    hook_ = Engine::AddHook(FramePhase::Input, [self] {
        // Each enabled system has its own hook, so the others must stand aside here, or one press
        // would be handled twice.
        if (EventSystem* es = self.Get(); es && es == EventSystem::current()) es->Process();
    });
    // With no earlier position the first frame's delta is zero, and with no kept hit the first
    // look runs a real test.
    havePosition_ = false;
    haveOver_ = false;
}

void EventSystem::OnDisable() {
    Engine::RemoveHook(hook_);
    hook_ = 0;
    std::erase(Systems(), this);
    CancelPress();
    SetSelectedGameObject(nullptr);
}

// Forgets the press silently: no release, click or end of drag is sent from here.
void EventSystem::CancelPress() {
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
    pointer_.pointerDrag.Reset();
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pressed_ = false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) return;
    GameObject* old = selected_.Get();
    // Stored before the events, so handlers see the new selection. An OnDeselect handler may
    // select something else; the check below then skips OnSelect for an object that is no longer
    // selected.
    selected_ = Ref<GameObject>(go);
    BaseEventData e;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler* h) { h->OnDeselect(e); });
    if (go && selected_.Get() == go)
        ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler* h) { h->OnSelect(e); });
}

GameObject* EventSystem::Over(Vec2 pos) {
    // No pointer has ever been reported (a headless run): it is over nothing.
    if (!Input::HasPointer()) return nullptr;
    // These counters stand for changes that can alter the hit under a still pointer; a difference
    // in one of them forces a new test.
    const uint64_t tree = GameObject::HitTreeVersion(), geometry = Transform::HitGeometryVersion(),
                   screen = Screen::version();
    // pointer_.position still holds the last frame's place, since Process writes it after this
    // call.
    const bool moved = !havePosition_ || !(pos == pointer_.position);
    const bool pressedOrReleased = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    // The kept Ref once pointed at an object that is now gone. A kept result of nothing hit does
    // not count as lost.
    const bool lost = lastOver_.Raw() && !lastOver_;
    if (haveOver_ && !moved && !pressedOrReleased && !lost && tree == overTree_ && geometry == overGeometry_ &&
        screen == overScreen_)
        return lastOver_.Get();
    ++g_hitTests;
    GameObject* over = UiRaycaster::TopHit(pos);
    lastOver_ = Ref<GameObject>(over);
    haveOver_ = true;
    overTree_ = tree;
    overGeometry_ = geometry;
    overScreen_ = screen;
    return over;
}

void EventSystem::Process() {
    Canvas::ForceUpdateCanvases();
    PointerEventData& p = pointer_;
    Vec2 pos = Input::MousePosition();
    GameObject* over = Over(pos);
    p.delta = havePosition_ ? pos - p.position : Vec2{};
    p.position = pos;
    havePosition_ = true;
    p.pointerCurrentRaycast = Ref<GameObject>(over);

    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    if (Vec2 wheel = Input::MouseScrollDelta(); wheel.x != 0 || wheel.y != 0) Scroll(over, wheel);
    if (down) Press(over);
    // A press and a release in the same frame both run, press first. Release updates the hover
    // itself, hence the return.
    if (up && pressed_) {
        Release(over);
        return;
    }
    ExitAndEnter(over);
    if (pressed_ && Input::GetMouseButton(0)) Drag();
}

void EventSystem::Press(GameObject* over) {
    PointerEventData& p = pointer_;
    pressed_ = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    // Reset before OnInitializePotentialDrag is sent, so a handler can switch the threshold off
    // for this press.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.used = false;

    // Pressing anywhere but on the selected object (or its handler) deselects it.
    GameObject* selectTarget = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectTarget != selected_.Get()) SetSelectedGameObject(nullptr);

    if (p.pointerEnter.Get() != over) ExitAndEnter(over);

    GameObject* pressTarget = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler* h) { h->OnPointerDown(p); });
    // An object that handles clicks but not presses still becomes the press target, so Release can
    // click it.
    if (!pressTarget) pressTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    double now = Time::UnscaledTotalTime();
    // Counts from press to press on the same target: presses at 1.0, 1.2 and 1.6 seconds give 1, 2
    // and 1.
    if (pressTarget && pressTarget == lastPress_.Get() && now - p.clickTime < kDoubleClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    lastPress_ = Ref<GameObject>(pressTarget);

    p.pointerPress = Ref<GameObject>(pressTarget);
    p.rawPointerPress = Ref<GameObject>(over);
    GameObject* dragTarget = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    p.pointerDrag = Ref<GameObject>(dragTarget);
    if (dragTarget)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            dragTarget, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(p); });
}

void EventSystem::Release(GameObject* over) {
    PointerEventData& p = pointer_;
    if (GameObject* press = p.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(p); });
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again, because an OnPointerUp handler may have destroyed the object.
    GameObject* press = p.pointerPress.Get();
    if (press && press == clickTarget && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(p); });
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(p); });
    // Comes after the handlers, which still need the drag state and the press targets in the
    // event.
    CancelPress();
    ExitAndEnter(over);
}

void EventSystem::Drag() {
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.Get();
    if (!drag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        Vec2 moved = p.position - p.pressPosition;
        // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag; (6, 7) does
        // not.
        if (p.useDragThreshold && moved.Length() < dragThreshold_) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag taken by another object than the pressed one ends the press:
    // it gets its release now and will not be clicked.
    if (GameObject* press = p.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    // Read again, as the handlers called above may have cleared or replaced the drag target.
    if ((drag = p.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(p); });
}

void EventSystem::Scroll(GameObject* over, Vec2 notches) {
    PointerEventData& p = pointer_;
    p.scrollDelta = notches;
    for (GameObject* g = ExecuteEvents::GetEventHandler<IScrollHandler>(over); g;
         g = ExecuteEvents::GetEventHandler<IScrollHandler>(g->parent())) {
        // Cleared for each object, so the turn climbs until a handler uses it. The climb also ends
        // when the object was destroyed by its own handler.
        p.used = false;
        ExecuteEvents::Execute<IScrollHandler>(g, [&](IScrollHandler* h) { h->OnScroll(p); });
        if (p.used || !g->IsAlive()) break;
    }
    p.used = false;
    p.scrollDelta = {};
}

void EventSystem::ExitAndEnter(GameObject* newEnter) {
    PointerEventData& p = pointer_;
    GameObject* oldEnter = p.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // Moved out first, so handlers that touch the hovered list cannot disturb this loop.
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto it = hovered.begin(); it != hovered.end(); ++it)
            if (GameObject* g = it->Get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(p); });
        p.pointerEnter.Reset();
        if (!newEnter) return;
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    // The deepest object both chains share keeps its hover.
    GameObject* common = nullptr;
    // Going from a child B of A to its sibling C exits B and enters C; A gets neither event.
    for (GameObject* a = oldEnter; a && !common; a = a->parent())
        for (GameObject* b = newEnter; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* t = oldEnter; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler* h) { h->OnPointerExit(p); });
        // Compares the stored pointer itself, so the entry is found even if the exit handler
        // destroyed the object.
        std::erase_if(p.hovered, [&](const Ref<GameObject>& r) { return r.Raw() == t; });
    }
    p.pointerEnter = Ref<GameObject>(newEnter);
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler* h) { h->OnPointerEnter(p); });
        p.hovered.emplace_back(t);
    }
}

bool EventSystem::SetField(const std::string& name, const FieldValue& v) {
    if (name == "pixelDragThreshold") {
        if (v.kind != FieldValue::Kind::Number) return false;
        dragThreshold_ = v.AsFloat();
        return true;
    }
    return Behaviour::SetField(name, v);
}

}  // namespace engine
