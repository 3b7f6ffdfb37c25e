#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch. A tap flips it; in an exclusive group, turning one on
// turns the others off first (their off events come before its on event),
// and tapping the one that is on changes nothing and reports nothing. The
// check mark graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state and reports a change to the listeners.
    void SetIsOn(bool on) { Set(on, true); }
    // Sets the state without telling the listeners (the group still keeps
    // its rule, silently).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);
    // The check mark.
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;

    // Selectable's fields and "isOn", "group", "graphic" (references).
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    bool registered_ = false;
};

}  // namespace engine
