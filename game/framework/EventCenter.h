#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Callback.h"
#include "game/framework/BaseManager.h"
#include "game/framework/CallbackList.h"
#include "game/framework/E_EventType.h"
#include "game/framework/EventPayload.h"

// Listener records, one per event that has ever had a listener.
class EventInfoBase {
public:
    explicit EventInfoBase(EventPayloadKind kind) : kind(kind) {}
    virtual ~EventInfoBase() = default;
    // Listeners whose owner is alive.
    virtual size_t ListenerCount() const = 0;
    const EventPayloadKind kind;
};

// EventInfo<> is the record of an event without payload; EventInfo<T> of one
// whose payload is a T, handed to every listener of a raise as the same object.
template <class... T>
class EventInfo : public EventInfoBase {
    static_assert(sizeof...(T) <= 1);

public:
    using Listener = engine::Callback<const T&...>;
    explicit EventInfo(const Listener& action) : EventInfoBase(KindOf()) { actions.Add(action); }
    size_t ListenerCount() const override { return actions.Count(); }
    CallbackList<const T&...> actions;

    static constexpr EventPayloadKind KindOf() {
        if constexpr (sizeof...(T) == 0)
            return EventPayloadKind::None;
        else
            return (EventPayloadKindOf<T>, ...);
    }
};

// The game's notification bus. Listeners are an owner + method, heard in the
// order they were added; a raise calls the listeners registered when it began.
//
// Every event has one payload kind (E_EventType.h). Listeners with a payload
// take it by const reference:
//     EventCenter::Instance()->AddEventListener(E_EventType::E_Materials_Status_Changed, this, &Panel::OnShort);
//     void Panel::OnShort(const bool& isShort);
// An add, remove or raise with another payload kind than the event's is
// logged as an error and has no effect.
class EventCenter : public BaseManager<EventCenter> {
public:
    void AddEventListener(E_EventType eventName, const engine::Callback<>& func);
    template <class T>
    void AddEventListener(E_EventType eventName, const engine::Callback<const T&>& func);

    void RemoveEventListener(E_EventType eventName, const engine::Callback<>& func);
    template <class T>
    void RemoveEventListener(E_EventType eventName, const engine::Callback<const T&>& func);

    // Owner + method shorthands for the forms above.
    template <class Owner, class R>
    void AddEventListener(E_EventType eventName, Owner* owner, R (Owner::*method)()) {
        AddEventListener(eventName, engine::Callback<>::Make(owner, method));
    }
    template <class Owner, class R, class P>
    void AddEventListener(E_EventType eventName, Owner* owner, R (Owner::*method)(P)) {
        using T = std::remove_cvref_t<P>;
        AddEventListener<T>(eventName, engine::Callback<const T&>::Make(owner, method));
    }
    template <class Owner, class R>
    void RemoveEventListener(E_EventType eventName, Owner* owner, R (Owner::*method)()) {
        RemoveEventListener(eventName, engine::Callback<>::Make(owner, method));
    }
    template <class Owner, class R, class P>
    void RemoveEventListener(E_EventType eventName, Owner* owner, R (Owner::*method)(P)) {
        using T = std::remove_cvref_t<P>;
        RemoveEventListener<T>(eventName, engine::Callback<const T&>::Make(owner, method));
    }

    void EventTrigger(E_EventType eventName);
    template <class T>
    void EventTrigger(E_EventType eventName, const T& info);

    // Removes every record, and with them every listener.
    void Clear();
    // Removes the record of one event.
    void Claer(E_EventType eventName);

    // Whether the event has a record (it has had a listener since the last clear).
    bool HasRecord(E_EventType eventName) const { return eventDic.count(eventName) != 0; }
    // Live listeners of the event.
    size_t ListenerCount(E_EventType eventName) const;

private:
    friend class BaseManager<EventCenter>;
    EventCenter() = default;

    // False (with an error line) when `kind` is not the event's payload kind.
    static bool CheckKind(E_EventType eventName, EventPayloadKind kind, std::string_view operation);
    template <class... T>
    EventInfo<T...>* Record(E_EventType eventName, std::string_view operation);
    template <class... T>
    void Add(E_EventType eventName, const engine::Callback<const T&...>& func);
    template <class... T>
    void Remove(E_EventType eventName, const engine::Callback<const T&...>& func);

    std::map<E_EventType, std::unique_ptr<EventInfoBase>> eventDic;
};

template <class... T>
EventInfo<T...>* EventCenter::Record(E_EventType eventName, std::string_view operation) {
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) return nullptr;
    auto* info = dynamic_cast<EventInfo<T...>*>(it->second.get());
    if (!info) {
        engine::Log::Errorf("[EventCenter] {} {}: the event's record holds payload {}, not {}", operation,
                            ToString(eventName), ToString(it->second->kind), ToString(EventInfo<T...>::KindOf()));
    }
    return info;
}

template <class... T>
void EventCenter::Add(E_EventType eventName, const engine::Callback<const T&...>& func) {
    if (!CheckKind(eventName, EventInfo<T...>::KindOf(), "AddEventListener")) return;
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) {
        eventDic.emplace(eventName, std::make_unique<EventInfo<T...>>(func));
        return;
    }
    if (auto* info = Record<T...>(eventName, "AddEventListener")) info->actions.Add(func);
}

template <class... T>
void EventCenter::Remove(E_EventType eventName, const engine::Callback<const T&...>& func) {
    if (!CheckKind(eventName, EventInfo<T...>::KindOf(), "RemoveEventListener")) return;
    if (!eventDic.count(eventName)) return;
    if (auto* info = Record<T...>(eventName, "RemoveEventListener")) info->actions.Remove(func);
}

template <class T>
void EventCenter::AddEventListener(E_EventType eventName, const engine::Callback<const T&>& func) {
    Add<T>(eventName, func);
}

template <class T>
void EventCenter::RemoveEventListener(E_EventType eventName, const engine::Callback<const T&>& func) {
    Remove<T>(eventName, func);
}

template <class T>
void EventCenter::EventTrigger(E_EventType eventName, const T& info) {
    if (!CheckKind(eventName, EventPayloadKindOf<T>, "EventTrigger")) return;
    if (!eventDic.count(eventName)) return;
    auto* record = Record<T>(eventName, "EventTrigger");
    if (!record) return;
    // Read once: listeners added or removed (or a Clear) during the raise
    // count from the next one; a listener whose owner died meanwhile is skipped.
    const auto snapshot = record->actions.Snapshot();
    for (const auto& listener : snapshot)
        if (listener.OwnerAlive()) listener(info);
}
