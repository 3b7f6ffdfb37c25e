#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

// A control's event (a button's click, a toggle's change...): listeners run
// in the order they were added. A listener given as a plain function is
// removed by the id AddListener returned; one given as an owner + method
// (engine::Callback) by an equal callback, and it is skipped once its owner
// is dead. Listeners may add or remove listeners while the event runs: the
// change applies from the next invocation, except that a removed listener
// is not called.
template <class... Args>
class UiEvent {
public:
    int AddListener(std::function<void(Args...)> fn) {
        int id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), {}, true}));
        return id;
    }
    void AddListener(const Callback<Args...>& cb) {
        entries_.push_back(std::make_shared<Entry>(Entry{0, {}, cb, true}));
    }
    void RemoveListener(int id) {
        Remove([&](const Entry& e) { return e.id == id && id != 0; });
    }
    void RemoveListener(const Callback<Args...>& cb) {
        Remove([&](const Entry& e) { return e.id == 0 && e.callback == cb; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->live) continue;
            if (e->fn) {
                e->fn(args...);
            } else if (e->callback.OwnerAlive()) {
                e->callback(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> fn;
        Callback<Args...> callback;
        bool live;
    };
    template <class Pred>
    void Remove(Pred&& pred) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (!pred(*e)) return false;
            e->live = false;
            return true;
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
