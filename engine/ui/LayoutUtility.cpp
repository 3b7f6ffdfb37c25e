/*
 * Works out what the layout elements on one object add up to: a single min, preferred and flexible
 * size per axis, and whether the object sits out of layouts. Both answers come from a fresh walk
 * over the component slots, with nothing kept between calls.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ResolvedSizes LayoutUtility::GetSizes(const RectTransform* rt, int axis) {
    ResolvedSizes out;
    if (!rt || !rt->gameObject()) return out;
    float vals[3] = {0, 0, 0};
    int prio[3] = {INT_MIN, INT_MIN, INT_MIN};
    const GameObject* go = rt->gameObject();
    for (size_t i = 0; i < go->componentSlotCount(); ++i) {
        Component* c = go->componentSlot(i);
        if (!c->IsAlive()) continue;
        auto* e = ComponentCast<ILayoutElement>(c);
        if (!e || !c->IsEnabledSelf()) continue;
        LayoutSizes s = e->LayoutInput(axis);
        int p = e->layoutPriority();
        float in[3] = {s.min, s.preferred, s.flexible};
        for (int k = 0; k < 3; ++k) {
            if (in[k] < 0) continue;
            // Each of the three values is contested on its own. A preferred 40 at priority 1 beats
            // 100 at priority 0, while at equal priority 100 wins.
            if (p > prio[k] || (p == prio[k] && in[k] > vals[k])) {
                vals[k] = in[k];
                prio[k] = p;
            }
        }
    }
    out.min = vals[0];
    // The two may come from different components: min 50 with preferred 30 gives 50.
    out.preferred = std::max(vals[0], vals[1]);
    out.flexible = vals[2];
    return out;
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    if (!rt || !rt->gameObject()) return true;
    const GameObject* go = rt->gameObject();
    for (size_t i = 0; i < go->componentSlotCount(); ++i) {
        Component* c = go->componentSlot(i);
        auto* e = c->IsAlive() ? ComponentCast<LayoutElement>(c) : nullptr;
        if (e && e->enabled() && e->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
