#include "engine/ui/LookWatch.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

struct Entry {
    Component* component;
    LookWatch::Watcher* watcher;  // null once it has gone
};

struct State {
    std::vector<Entry> entries;
    bool stale = true;
    bool running = false;
    bool gaps = false;
    uint64_t tree = 0, groups = 0;
    uint64_t visits = 0;
};

State& S() {
    // Never freed: components may outlive any static destructor order.
    static State* s = new State;
    return *s;
}

void EnsureHook() {
    static const bool hooked = [] {
        Engine::AddHook(FramePhase::Looks, [] { LookWatch::Run(); });
        return true;
    }();
    (void)hooked;
}

}  // namespace

void LookWatch::Compact() {
    State& s = S();
    if (!s.gaps || s.running) return;
    size_t out = 0;
    for (Entry& e : s.entries)
        if (e.watcher) {
            e.watcher->index_ = out;
            s.entries[out++] = e;
        }
    s.entries.resize(out);
    s.gaps = false;
}

LookWatch::Watcher::Watcher(Component* self) {
    EnsureHook();
    State& s = S();
    index_ = s.entries.size();
    s.entries.push_back({self, this});
    s.stale = true;
}

LookWatch::Watcher::~Watcher() {
    State& s = S();
    if (index_ < s.entries.size() && s.entries[index_].watcher == this) {
        s.entries[index_].watcher = nullptr;
        s.gaps = true;
    }
}

void LookWatch::Watcher::Looked() {
    tree_ = GameObject::HitTreeVersion();
    groups_ = CanvasGroup::InteractionVersion();
}

void LookWatch::Watcher::LookOutOfDate() {
    tree_ = 0;
    LookWatch::Stale();
}

void LookWatch::Stale() { S().stale = true; }

uint64_t LookWatch::Visits() { return S().visits; }

void LookWatch::Run() {
    State& s = S();
    Compact();
    const uint64_t tree = GameObject::HitTreeVersion(), groups = CanvasGroup::InteractionVersion();
    if (s.running || (!s.stale && tree == s.tree && groups == s.groups)) return;
    s.stale = false;
    s.tree = tree;
    s.groups = groups;
    s.running = true;
    // Watchers made during the pass wait for the next one (they mark it).
    const size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = s.entries[i];
        if (!e.watcher || !e.component->IsActiveAndEnabled()) continue;
        // One switched on after this frame's starts looks at the next pass,
        // after its Start, as the late update it stands for would.
        if (!e.component->HasStarted()) {
            s.stale = true;
            continue;
        }
        if (e.watcher->tree_ == tree && e.watcher->groups_ == groups) continue;
        ++s.visits;
        e.watcher->LookAgain();
    }
    s.running = false;
    Compact();
}

}  // namespace engine
