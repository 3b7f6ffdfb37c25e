#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

// Turns the pointer (engine::Input's button 0 and position; mouse and touch
// alike) into UI events, once a frame in the input phase, before any update:
// enter / exit as the pointer moves over objects, down / up / click, and
// begin drag / drag / end drag once a press moves past the drag threshold.
// A drag taken over by another handler (a scroll view around a button)
// cancels the press's click. The mouse wheel goes to the nearest scroll
// handler at or above the object under the pointer, then on up until one
// takes it. It also keeps the selected object (an input
// field with focus). The most recently enabled event system is the current
// one; only it handles the pointer.
class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    // Screen pixels a press must move before it becomes a drag.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (either may be null).
    void SetSelectedGameObject(GameObject* go);

    // Whether the pointer is over a UI object that takes hits.
    bool IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.IsAlive(); }
    const PointerEventData& pointer() const { return pointer_; }

    // One pointer pass (the input-phase hook runs it).
    void Process();

    // For checks: how many times pointer passes have looked again for the
    // object under the pointer (a raycast), over every event system.
    static uint64_t HitTestCount();

    // "pixelDragThreshold".
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(GameObject* over);
    void Release(GameObject* over);
    void Drag();
    void Scroll(GameObject* over, Vec2 notches);
    void ExitAndEnter(GameObject* newEnter);
    void CancelPress();

    // The object under the pointer: raycast again only when the pointer
    // moved, went down or up, or something moved or changed in the tree.
    GameObject* Over(Vec2 pos);

    PointerEventData pointer_;
    Ref<GameObject> selected_;
    Ref<GameObject> lastOver_;
    uint64_t overTree_ = 0, overGeometry_ = 0, overScreen_ = 0;
    bool haveOver_ = false;
    Ref<GameObject> lastPress_;
    float dragThreshold_ = 10;
    int hook_ = 0;
    bool havePosition_ = false;
    bool pressed_ = false;
};

}  // namespace engine
