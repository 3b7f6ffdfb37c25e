#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {
namespace {
uint64_t g_lastEpoch = 0;
uint64_t g_lastMeasurer = 0;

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

void Run(std::vector<Component*> list, bool force) {
    std::erase_if(list, [](Component* c) { return !c->IsActiveAndEnabled(); });
    std::vector<std::pair<int, Component*>> ordered;
    ordered.reserve(list.size());
    // Outermost first; on one object, a size fitter before a group, so that
    // the group lays its children out in the size the fitter gives it.
    for (Component* c : list)
        ordered.emplace_back(Depth(c->gameObject()) * 2 + (dynamic_cast<ContentSizeFitter*>(c) ? 0 : 1), c);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (int axis = 0; axis < 2; ++axis)
        for (auto& [d, c] : ordered)
            if (c->IsAlive())
                if (auto* ctl = dynamic_cast<ILayoutController*>(c)) ctl->SetLayout(axis, force);
}
}  // namespace

void LayoutRebuilder::UpdateAll() {
    Run(LayoutGroup::Controllers(), false);
    g_lastEpoch = RectTransform::Epoch();
    g_lastMeasurer = TextMeasurer::Generation();
}

void LayoutRebuilder::UpdateIfChanged() {
    if (g_lastEpoch == RectTransform::Epoch() && g_lastMeasurer == TextMeasurer::Generation()) return;
    UpdateAll();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt || !rt->gameObject()) return;
    std::vector<Component*> list;
    for (Component* c : LayoutGroup::Controllers())
        if (Under(c->gameObject(), rt->gameObject())) list.push_back(c);
    Run(std::move(list), true);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* /*rt*/) { RectTransform::BumpEpoch(); }

}  // namespace engine
