/*
 * Keeps a table of listeners per event kind and, on an event, calls the matching ones in the order
 * they were added.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(e));
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Copy the matching entries first: a listener may add entries.
    std::vector<const UiEvent<PointerEventData&>*> matching;
    for (const Entry& entry : triggers)
        if (entry.eventID == type) matching.push_back(&entry.callback);
    if (matching.empty()) return;
    std::vector<UiEvent<PointerEventData&>> copies;
    copies.reserve(matching.size());
    for (auto* m : matching) copies.push_back(*m);
    // A listener may destroy this trigger, so the loop checks the reference before each call and
    // touches only the local copies.
    Ref<EventTrigger> self(this);
    for (auto& c : copies) {
        if (!self) return;
        c.Invoke(e);
    }
}

}  // namespace engine
