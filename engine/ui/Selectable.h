#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LookWatch.h"

namespace engine {

class Image;

// Base of the controls a player presses (buttons, toggles, sliders, input
// fields, drop-downs): the interactable switch, which also honours the canvas
// groups above, and the colour tint of a target graphic by state (normal,
// highlighted under the pointer, pressed, disabled).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public LookWatch::Watcher {
public:
    Selectable() : LookWatch::Watcher(this) {}
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    // A control answers the pointer, and whether it may follows the groups above it.
    bool ShapesHits() const override { return true; }
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color selectedColor{1, 1, 1, 1};
        Color disabledColor{0.5f, 0.5f, 0.5f, 1};
        float colorMultiplier = 1;
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Its own switch, and no canvas group above stops interaction.
    bool IsInteractable() const;

    // The graphic tinted by state; its own graphic unless one is set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    // The target graphic as an image (or null).
    Image* image() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) {
        transition_ = t;
        LookStale();
    }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) {
        colors_ = c;
        LookStale();
    }
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    // "interactable", "targetGraphic" (a reference), "transition" ("None" /
    // "ColorTint"), "colors" ({"normalColor", "highlightedColor",
    // "pressedColor", "selectedColor", "disabledColor", "colorMultiplier"}).
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The groups above or the tree moved: the tint is applied again.
    void LookAgain() override { ApplyTransition(); }
    // Applies the tint of the current state now.
    void ApplyTransition();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool targetSet_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    // The tint is applied again at the next look.
    void LookStale() { LookOutOfDate(); }
};

// Reads a reference field to a component of type T: a component reference
// of that type, or an object reference holding one. Null clears it.
template <class T>
bool ReadComponentRef(const FieldValue& v, T*& out);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
bool ReadComponentRef(const FieldValue& v, T*& out) {
    if (v.kind == FieldValue::Kind::Null) {
        out = nullptr;
        return true;
    }
    if (v.kind == FieldValue::Kind::ComponentRef) {
        out = dynamic_cast<T*>(v.component);
        if (!out && v.component && v.component->gameObject()) out = v.component->gameObject()->GetComponent<T>();
        return out != nullptr;
    }
    if (v.kind == FieldValue::Kind::ObjectRef) {
        if (!v.object) return false;
        if constexpr (std::is_base_of_v<Transform, T>) {
            out = dynamic_cast<T*>(v.object->transform());
        } else {
            out = v.object->GetComponent<T>();
        }
        return out != nullptr;
    }
    return false;
}
}  // namespace engine
