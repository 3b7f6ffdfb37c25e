/*
 * Tints a graphic to show whether a control is disabled, pressed, hovered or at rest. Pointer
 * events set flags, currentState ranks them into one state, and ApplyTransition sends the matching
 * colour to the target graphic. Changes to fields or the target only mark the look as stale
 * instead of tinting at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace engine {

void Selectable::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* Selectable::rectTransform() const {
    return gameObject() ? ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // Drops a press in progress, so the control doesn't come back looking pressed when it is made
    // interactable again.
    if (!v) pointerDown_ = false;
    CanvasGroup::InteractionChanged();
    ApplyTransition();
}

// Both this control's own flag and the canvas groups' verdict on its object must allow it.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::targetGraphic() const {
    // targetSet_ tells a target deliberately set to null, which means no tint, from one never set,
    // which falls back to the graphic on this object.
    if (targetSet_) return targetGraphic_.Get();
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = Ref<Graphic>(g);
    targetSet_ = true;
    LookStale();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic()); }

// The order is the priority: disabled hides everything else. Pressed needs the pointer down and
// inside, so sliding off a held button shows it as normal and sliding back shows it pressed again.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTransition() {
    // Comes before the early returns, so it happens even when there is nothing to tint.
    Looked();
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c;
    switch (currentState()) {
        case State::Disabled: c = colors_.disabledColor; break;
        case State::Pressed: c = colors_.pressedColor; break;
        case State::Highlighted: c = colors_.highlightedColor; break;
        case State::Selected: c = colors_.selectedColor; break;
        default: c = colors_.normalColor; break;
    }
    float m = colors_.colorMultiplier;
    // The multiplier scales alpha as well: 0.5 halves the opacity along with the brightness.
    g->SetRendererColor({c.r * m, c.g * m, c.b * m, c.a * m});
}

// Whatever changed while it was off is caught up at the next look.
void Selectable::OnEnable() { LookWatch::Stale(); }

void Selectable::OnDisable() {
    // Clears the pointer flags so that a hover or press from before doesn't show when the control
    // is enabled again.
    pointerDown_ = pointerInside_ = false;
    selected_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    pointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability isn't checked here, unlike on press, so a control disabled while held still
    // forgets the press.
    if (e.button != 0) return;
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Hover is tracked even while disabled, so the highlight is right as soon as the control
    // becomes interactable under a resting pointer.
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnSelect(BaseEventData&) { selected_ = true; }
void Selectable::OnDeselect(BaseEventData&) { selected_ = false; }

// Returns false for a value of the wrong kind; names not handled here go on to Behaviour.
bool Selectable::SetField(const std::string& name, const FieldValue& v) {
    static const std::string_view kTransitions[] = {"None", "ColorTint"};
    if (name == "interactable") {
        if (!IsBoolField(v)) return false;
        interactable_ = v.AsBool();
        CanvasGroup::InteractionChanged();
        LookStale();
        return true;
    }
    if (name == "targetGraphic") {
        Graphic* g = nullptr;
        if (!ReadComponentRef(v, g)) return false;
        SetTargetGraphic(g);
        return true;
    }
    if (name == "transition") {
        LookStale();
        return ReadEnum(v, kTransitions, transition_);
    }
    if (name == "colors") {
        if (v.kind != FieldValue::Kind::Object) return false;
        LookStale();
        // Entries are stored one by one, so an unknown key or a wrong kind ends with false while
        // the colours read before it remain. Colours not mentioned keep their values.
        for (auto& [key, val] : v.fields) {
            Color* slot = key == "normalColor"        ? &colors_.normalColor
                          : key == "highlightedColor" ? &colors_.highlightedColor
                          : key == "pressedColor"     ? &colors_.pressedColor
                          : key == "selectedColor"    ? &colors_.selectedColor
                          : key == "disabledColor"    ? &colors_.disabledColor
                                                      : nullptr;
            if (slot) {
                if (!IsColorField(val)) return false;
                *slot = val.AsColor(*slot);
            } else if (key == "colorMultiplier" && IsNumberField(val)) {
                colors_.colorMultiplier = val.AsFloat();
            } else {
                return false;
            }
        }
        return true;
    }
    return Behaviour::SetField(name, v);
}

}  // namespace engine
