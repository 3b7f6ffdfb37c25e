#include "game/framework/SingletonRegistry.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {
struct Registry {
    std::mutex lock;
    std::vector<std::function<void()>> resetters;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void SingletonRegistry::Add(std::function<void()> resetter) {
    std::lock_guard<std::mutex> g(R().lock);
    R().resetters.push_back(std::move(resetter));
}

void SingletonRegistry::ResetAll() {
    // A reset may destroy a manager whose destructor touches other managers,
    // which may register again: take the list first, then run it.
    for (;;) {
        std::vector<std::function<void()>> list;
        {
            std::lock_guard<std::mutex> g(R().lock);
            list.swap(R().resetters);
        }
        if (list.empty()) return;
        for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
    }
}
