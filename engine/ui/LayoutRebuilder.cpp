#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {
namespace {

struct State {
    std::vector<Ref<RectTransform>> marked;
    bool all = true;  // nothing has been laid out yet
    uint64_t measurer = 0;
    size_t lastPass = 0;
    int running = 0;
    int quiet = 0;
    // Scratch lists kept between passes so a pass allocates nothing.
    std::vector<Ref<RectTransform>> taken;
    std::vector<const GameObject*> roots;
    std::vector<Component*> chosen;
    std::vector<std::pair<int, Component*>> ordered;
};
State& S() {
    static State s;
    return s;
}

int Depth(const GameObject* g) {
    int d = 0;
    for (; g; g = g->parent()) ++d;
    return d;
}

bool Under(const GameObject* g, const GameObject* root) {
    for (; g; g = g->parent())
        if (g == root) return true;
    return false;
}

// A parent that lays out its children asks them for their sizes.
bool LaysOutChildren(const GameObject* g) {
    for (size_t i = 0; i < g->componentSlotCount(); ++i) {
        Component* c = g->componentSlot(i);
        if (!c->IsAlive()) continue;
        if (auto* group = ComponentCast<LayoutGroup>(c); group && group->enabled()) return true;
    }
    return false;
}

const GameObject* LayoutRootOf(const GameObject* g) {
    while (g->parent() && g->parent()->IsAlive() && LaysOutChildren(g->parent())) g = g->parent();
    return g;
}

void Run(std::vector<Component*>& list, bool force) {
    auto& s = S();
    std::erase_if(list, [](Component* c) { return !c->IsActiveAndEnabled(); });
    std::vector<std::pair<int, Component*>> own;
    auto& ordered = s.running ? own : s.ordered;  // a forced rebuild from inside a pass
    ordered.clear();
    // Outermost first; on one object, a size fitter before a group, so that
    // the group lays its children out in the size the fitter gives it.
    for (Component* c : list)
        ordered.emplace_back(Depth(c->gameObject()) * 2 + (ComponentCast<ContentSizeFitter>(c) ? 0 : 1), c);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    s.lastPass = ordered.size();
    ++s.running;
    for (int axis = 0; axis < 2; ++axis)
        for (auto& [d, c] : ordered)
            if (c->IsAlive())
                if (auto* ctl = ComponentCast<ILayoutController>(c)) ctl->SetLayout(axis, force);
    --s.running;
}

void TakeMarks() {
    auto& s = S();
    s.taken.clear();
    std::swap(s.taken, s.marked);
    for (auto& r : s.taken)
        if (RectTransform* rt = r.Raw(); rt && r.IsAlive()) rt->SetLayoutQueued(false);
}

void RunEverything() {
    auto& s = S();
    s.all = false;
    s.measurer = TextMeasurer::Generation();
    TakeMarks();
    s.chosen = LayoutGroup::Controllers();
    Run(s.chosen, false);
}

// One round over the rects marked so far; true when it ran anything.
bool RunMarked() {
    auto& s = S();
    if (s.all || s.measurer != TextMeasurer::Generation()) {
        RunEverything();
        return true;
    }
    if (s.marked.empty()) return false;
    TakeMarks();
    auto& roots = s.roots;
    roots.clear();
    for (auto& r : s.taken) {
        RectTransform* rt = r.Get();
        if (!rt || !rt->gameObject()) continue;
        roots.push_back(LayoutRootOf(rt->gameObject()));
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    auto& chosen = s.chosen;
    chosen.clear();
    for (Component* c : LayoutGroup::Controllers()) {
        if (!c->IsActiveAndEnabled()) continue;
        for (const GameObject* g = c->gameObject(); g; g = g->parent())
            if (std::binary_search(roots.begin(), roots.end(), g)) {
                chosen.push_back(c);
                break;
            }
    }
    s.lastPass = 0;
    if (chosen.empty()) return false;
    Run(chosen, false);
    return true;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    auto& s = S();
    if (!rt || rt->layoutQueued() || s.quiet || !rt->IsAlive()) return;
    rt->SetLayoutQueued(true);
    s.marked.emplace_back(rt);
}

void LayoutRebuilder::MarkAll() { S().all = true; }

void LayoutRebuilder::UpdateAll() {
    auto& s = S();
    if (s.running) return;
    RunEverything();
}

void LayoutRebuilder::Update() {
    auto& s = S();
    if (s.running) return;  // a controller asking for layout in the middle of one
    s.lastPass = 0;
    size_t total = 0;
    // A size fitter inside a group changes a size its parent has already
    // used: a second round lays the parent out again. Rounds stop once
    // nothing more is marked; what is left waits for the next pass.
    for (int round = 0; round < 4; ++round) {
        if (!RunMarked()) break;
        total += s.lastPass;
    }
    s.lastPass = total;
}

void LayoutRebuilder::UpdateIfChanged() { Update(); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt || !rt->gameObject()) return;
    std::vector<Component*> list;
    for (Component* c : LayoutGroup::Controllers())
        if (Under(c->gameObject(), rt->gameObject())) list.push_back(c);
    Run(list, true);
}

void MarkLayoutOf(const Component* c) {
    if (c && c->gameObject())
        if (auto* rt = ComponentCast<RectTransform>(c->gameObject()->transform()))
            LayoutRebuilder::MarkLayoutForRebuild(rt);
}

QuietLayoutWrites::QuietLayoutWrites() { ++S().quiet; }
QuietLayoutWrites::~QuietLayoutWrites() { --S().quiet; }

size_t LayoutRebuilder::MarkedCount() { return S().marked.size(); }
size_t LayoutRebuilder::LastPassControllers() { return S().lastPass; }

}  // namespace engine
