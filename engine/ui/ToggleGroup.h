#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

// Keeps its toggles exclusive: at most one on, and (unless switching off
// is allowed) exactly one once the group has started.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off, with or without telling their listeners.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Registered toggles, in the order they joined.
    std::vector<Toggle*> toggles() const;
    // Puts the group in a valid state: one toggle on when switching off is
    // not allowed (the first when none is), never more than one.
    void EnsureValidState();
    bool started() const { return started_; }

    // "allowSwitchOff".
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Start() override;

private:
    bool allowSwitchOff_ = false;
    bool started_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
