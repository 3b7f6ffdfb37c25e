/*
 * Holds the payload-free side of the event bus and the upkeep of its records. These listeners pass
 * through the same Add and Remove templates as the others, with an empty type pack.
 */
#include "game/framework/EventCenter.h"

void EventCenter::AddEventListener(E_EventType eventName, const engine::Callback<>& func) { Add<>(eventName, func); }

void EventCenter::RemoveEventListener(E_EventType eventName, const engine::Callback<>& func) {
    Remove<>(eventName, func);
}

void EventCenter::EventTrigger(E_EventType eventName) {
    // Checked before the record lookup, so a raise with the wrong payload is logged even when
    // nobody listens.
    if (!CheckKind(eventName, EventPayloadKind::None, "EventTrigger")) return;
    if (!eventDic.count(eventName)) return;
    auto* record = Record<>(eventName, "EventTrigger");
    if (!record) return;
    const auto snapshot = record->actions.Snapshot();
    for (const auto& listener : snapshot)
        if (listener.OwnerAlive()) listener();
}

void EventCenter::Clear() { eventDic.clear(); }

void EventCenter::Claer(E_EventType eventName) { eventDic.erase(eventName); }

size_t EventCenter::ListenerCount(E_EventType eventName) const {
    auto it = eventDic.find(eventName);
    // 0 can also mean a record whose owners are all gone; HasRecord tells the two apart.
    if (it == eventDic.end()) return 0;
    return it->second->ListenerCount();
}

bool EventCenter::CheckKind(E_EventType eventName, EventPayloadKind kind, std::string_view operation) {
    const EventPayloadKind expected = PayloadKindOf(eventName);
    if (kind == expected) return true;
    engine::Log::Errorf("[EventCenter] {} {}: payload {} does not match the event's payload {}", operation,
                        ToString(eventName), ToString(kind), ToString(expected));
    return false;
}
