/*
 * Flips between on and off and keeps the rule of the toggle's group while doing so. Clicks and the
 * public setters go through Set, which stores the new state, consults the group, then updates the
 * check mark and reports. Membership follows enabling: the toggle joins its group in OnEnable and
 * leaves in OnDisable, with registered_ recording whether it has joined.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    // The standard toggle's parts: Background with Checkmark inside.
    if (!graphic_) {
        if (GameObject* mark = gameObject()->FindChild("Background/Checkmark")) graphic_ = Ref<Graphic>(mark->GetComponent<Graphic>());
        else if (GameObject* m2 = gameObject()->FindChild("Checkmark")) graphic_ = Ref<Graphic>(m2->GetComponent<Graphic>());
    }
    if (!targetGraphic() && !gameObject()->GetComponent<Graphic>())
        if (GameObject* bg = gameObject()->FindChild("Background"))
            if (Graphic* g = bg->GetComponent<Graphic>()) SetTargetGraphic(g);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        registered_ = true;
        // A toggle that comes back on into a running group must not leave two on.
        if (isOn_ && g->started()) g->EnsureValidState();
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get(); g && registered_) g->UnregisterToggle(this);
    registered_ = false;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.Get() == g) return;
    if (ToggleGroup* old = group_.Get(); old && registered_) old->UnregisterToggle(this);
    registered_ = false;
    group_ = Ref<ToggleGroup>(g);
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(this);
        registered_ = true;
        // Joining while on makes the newcomer win: members already on are switched off, with their
        // events.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    bool before = isOn_;
    // Stored before the group is asked, so the others, going off through this same method, find
    // one still on and are not switched back.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Covers switching off the last one on: with allowSwitchOff false and no other member on,
        // the state returns to true, equals before, and no event is sent.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            // The others go off (and say so) before this one reports on.
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

bool Toggle::SetField(const std::string& name, const FieldValue& v) {
    if (name == "isOn") {
        if (!IsBoolField(v)) return false;
        // Bypasses Set, so neither the group nor the listeners hear of it; a group that starts
        // later settles its members in EnsureValidState.
        isOn_ = v.AsBool();
        ShowGraphic();
        return true;
    }
    if (name == "group") {
        ToggleGroup* g = nullptr;
        if (!ReadComponentRef(v, g)) return false;
        SetGroup(g);
        return true;
    }
    if (name == "graphic") {
        Graphic* g = nullptr;
        if (!ReadComponentRef(v, g)) return false;
        SetGraphic(g);
        return true;
    }
    return Selectable::SetField(name, v);
}

}  // namespace engine
