/*
 * Times a press from pointer down and lets Update fire the repeats. OnPointerDown sets the first
 * due time, Update moves it on after each onLongPress, and EndHold chooses between click and end
 * of hold by the time passed.
 */
#include "game/panels/common/LongPressButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace {
float Now() { return static_cast<float>(engine::Time::TotalTime()); }
}  // namespace

void LongPressButton::Awake() { button = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>()); }

bool LongPressButton::Usable() const {
    engine::Button* b = button.Get();
    return b && b->interactable();
}

void LongPressButton::OnPointerDown(engine::PointerEventData&) {
    if (!Usable()) return;
    holdStartTime = Now();
    isHolding = true;
    repeated_ = false;
    nextLongPressTime = holdStartTime + holdThreshold;
}

void LongPressButton::Update() {
    if (!isHolding || !Usable()) return;
    const float now = Now();
    if (now < nextLongPressTime) return;
    // Exact equality works because OnPointerDown stored this same sum; with a positive
    // holdInterval the due time is later after the first repeat, so the start event fires once per
    // hold.
    if (nextLongPressTime == holdStartTime + holdThreshold) onLongPressStart.Invoke();
    repeated_ = true;
    // A handler may destroy this component, so its members are touched again only if it still
    // exists.
    engine::Ref<LongPressButton> alive(this);
    onLongPress.Invoke();
    if (!alive) return;
    // Counted from now, so a late frame delays the following repeats instead of bunching them.
    nextLongPressTime = now + holdInterval;
}

void LongPressButton::EndHold() {
    if (!isHolding) return;
    // Cleared before the events, so a pointer leaving after the release does not end the hold
    // twice.
    isHolding = false;
    if (Now() < holdStartTime + holdThreshold)
        onClick.Invoke();
    else
        onLongPressEnd.Invoke();
}

void LongPressButton::OnPointerUp(engine::PointerEventData&) { EndHold(); }
void LongPressButton::OnPointerExit(engine::PointerEventData&) { EndHold(); }

void LongPressButton::OnDisable() {
    // Hidden mid-press: no click for a press that never ended, and no more
    // repeats; a hold that repeated is told it ended.
    if (!isHolding) return;
    isHolding = false;
    if (repeated_) onLongPressEnd.Invoke();
}

bool LongPressButton::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "holdThreshold") return holdThreshold = v.AsFloat(holdThreshold), v.IsNumber();
    if (name == "holdInterval") return holdInterval = v.AsFloat(holdInterval), v.IsNumber();
    return engine::Behaviour::SetField(name, v);
}
