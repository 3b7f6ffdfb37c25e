#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"

// An ordered multicast list of callbacks (owner + method). Adding appends, so
// a callback added twice runs twice; removing takes away the last entry equal
// to the given callback (a freshly made one for the same owner and method).
// Invoking reads the list once, when the call begins: entries added or
// removed by a callback take effect from the next call. An entry whose owner
// has died is never called, not even when it died during the call.
template <class... Args>
class CallbackList {
public:
    using Entry = engine::Callback<Args...>;

    void Add(const Entry& cb) { items_.push_back(cb); }

    bool Remove(const Entry& cb) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (*it == cb) {
                items_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    void Clear() { items_.clear(); }

    // Entries whose owner is still alive.
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(items_.begin(), items_.end(), [](const Entry& e) { return e.OwnerAlive(); }));
    }
    bool Empty() const { return Count() == 0; }

    // The list as it is now; entries of dead owners are dropped for good.
    std::vector<Entry> Snapshot() {
        std::erase_if(items_, [](const Entry& e) { return !e.OwnerAlive(); });
        return items_;
    }

    // Calls every entry of the snapshot in order. Failures are not caught.
    template <class... A>
    void Invoke(A&&... args) {
        const std::vector<Entry> snapshot = Snapshot();
        for (const Entry& e : snapshot)
            if (e.OwnerAlive()) e(args...);
    }

private:
    std::vector<Entry> items_;
};
