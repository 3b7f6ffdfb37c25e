/*
 * Answers, for a UI object, how faded it is and whether it may be used or hit, by walking from the
 * object up through its parents on each query; no combined result is stored. The setters act only
 * on a real change and then announce it: a look change for alpha, a hit change for raycasts, and a
 * bump of one global counter for the switches. Code that polls can compare that counter instead of
 * walking again.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {
// Visits the enabled groups that apply to an object, nearest first, until
// one ignores its parents. The visitor returns false to stop.
template <class Fn>
void ForEachGroup(const GameObject* go, Fn&& fn) {
    for (const GameObject* g = go; g; g = g->parent()) {
        // The flag is acted on after the slot loop, so further groups on the same object still
        // count when one of them ignores its parents.
        bool stop = false;
        for (size_t i = 0; i < g->componentSlotCount(); ++i) {
            Component* c = g->componentSlot(i);
            auto* cg = c->IsAlive() ? ComponentCast<CanvasGroup>(c) : nullptr;
            if (!cg || !cg->enabled()) continue;
            if (!fn(cg)) return;
            if (cg->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    // Compared after the clamp: setting 1.5 on a group at 1 changes nothing.
    if (a == alpha_) return;
    alpha_ = a;
    Graphic::LookChangedAt(gameObject());  // the whole subtree fades
}

namespace {
uint64_t g_interaction = 1;
}  // namespace

uint64_t CanvasGroup::InteractionVersion() { return g_interaction; }
void CanvasGroup::InteractionChanged() { ++g_interaction; }

void CanvasGroup::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    InteractionChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == ignoreParentGroups_) return;
    ignoreParentGroups_ = v;
    Graphic::LookChangedAt(gameObject());
    InteractionChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (v == blocksRaycasts_) return;
    blocksRaycasts_ = v;
    GameObject::HitShaperChanged(gameObject());  // what lies under a still pointer may change
    InteractionChanged();
}

// Groups at 0.5 on a panel and 0.5 on its child give the child 0.25; if the child's group ignores
// its parents, 0.5. With no group the result is 1.
float CanvasGroup::AlphaOf(const GameObject* go) {
    float a = 1;
    ForEachGroup(go, [&](CanvasGroup* cg) {
        a *= cg->alpha_;
        return true;
    });
    return a;
}

CanvasGroup* CanvasGroup::BlockingInteraction(const GameObject* go) {
    CanvasGroup* found = nullptr;
    ForEachGroup(go, [&](CanvasGroup* cg) {
        if (!cg->interactable_) found = cg;
        // Returning false at the first find ends the walk, so the nearest blocking group wins.
        return found == nullptr;
    });
    return found;
}

CanvasGroup* CanvasGroup::BlockingRaycasts(const GameObject* go) {
    CanvasGroup* found = nullptr;
    ForEachGroup(go, [&](CanvasGroup* cg) {
        if (!cg->blocksRaycasts_) found = cg;
        return found == nullptr;
    });
    return found;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) { return BlockingInteraction(go) == nullptr; }
bool CanvasGroup::AllowsRaycasts(const GameObject* go) { return BlockingRaycasts(go) == nullptr; }

bool CanvasGroup::SetField(const std::string& name, const FieldValue& v) {
    Graphic::LookChangedAt(gameObject());
    if (name == "alpha") {
        if (!IsNumberField(v)) return false;
        SetAlpha(v.AsFloat());
        return true;
    }
    // The three flags share one type check and one write; the counter rises even when the value
    // stays the same.
    bool* flag = name == "interactable"         ? &interactable_
                 : name == "blocksRaycasts"     ? &blocksRaycasts_
                 : name == "ignoreParentGroups" ? &ignoreParentGroups_
                                                : nullptr;
    if (flag) {
        if (!IsBoolField(v)) return false;
        *flag = v.AsBool();
        InteractionChanged();
        return true;
    }
    return Behaviour::SetField(name, v);
}

}  // namespace engine
