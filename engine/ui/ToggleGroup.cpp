/*
 * Holds toggles in joining order and enforces the one-on rule by calling their setters.
 * Toggle::Set in turn calls NotifyToggleOn and AnyTogglesOn, so the two classes re-enter each
 * other, and a toggle must hold its new state before it notifies the group. Until Start has run, a
 * group can have none or several on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    for (auto& r : toggles_)
        if (r.Raw() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also drops references that no longer resolve, so dead toggles leave the list here.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.Raw() == t || !r; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // toggles() returns a new vector, so listeners that add or remove members do not change the
    // one being walked.
    for (Toggle* t : toggles()) {
        if (t == on || !t->IsAlive()) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Lifts the rule for the loop; otherwise Toggle::Set would turn the last one back on.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    auto all = toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetIsOn(true);
    }
    auto on = ActiveToggles();
    if (on.size() > 1) {
        // The earliest to join stays on: with A and C on, C goes off, which Toggle::Set accepts
        // because A is still on.
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

void ToggleGroup::Start() {
    started_ = true;
    EnsureValidState();
}

bool ToggleGroup::SetField(const std::string& name, const FieldValue& v) {
    if (name == "allowSwitchOff") {
        if (!IsBoolField(v)) return false;
        allowSwitchOff_ = v.AsBool();
        return true;
    }
    return Behaviour::SetField(name, v);
}

}  // namespace engine
