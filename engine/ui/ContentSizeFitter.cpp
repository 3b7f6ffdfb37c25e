/*
 * Drives the size of a rect, one axis at a time, from the minimum or preferred size that
 * LayoutUtility reports. Enabling registers the fitter as a layout controller and disabling takes
 * it out; the fit setters mark the layout, and SetLayout does the work.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
// True only when a live, enabled layout group on the direct parent controls this axis; groups
// further up do not count.
bool ParentSetsSize(const RectTransform* rt, int axis) {
    const GameObject* parent = rt->gameObject() ? rt->gameObject()->parent() : nullptr;
    if (!parent) return false;
    for (size_t i = 0; i < parent->componentSlotCount(); ++i) {
        Component* c = parent->componentSlot(i);
        if (!c->IsAlive()) continue;
        if (auto* g = ComponentCast<LayoutGroup>(c); g && g->IsActiveAndEnabled() && g->ControlsChildSize(axis))
            return true;
    }
    return false;
}
}  // namespace

void ContentSizeFitter::Awake() { EnsureRectTransform(gameObject()); }
void ContentSizeFitter::OnEnable() { RegisterLayoutController(this, true); }
void ContentSizeFitter::OnDisable() { RegisterLayoutController(this, false); }

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    fit_[0] = m;
    MarkLayoutOf(this);
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
    fit_[1] = m;
    MarkLayoutOf(this);
}

void ContentSizeFitter::SetLayout(int axis, bool force) {
    FitMode m = fit_[axis == 0 ? 0 : 1];
    auto* rt = gameObject() ? ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
    if (m == FitMode::Unconstrained || !rt) return;
    ResolvedSizes s = LayoutUtility::GetSizes(rt, axis);
    float size = m == FitMode::MinSize ? s.min : s.preferred;
    RectTransform* parent = rt->parentRect();
    Rect pr = parent ? parent->rect() : Rect{};
    // The anchors already give the rect a share of the parent's size, so only the rest is written:
    // in a parent 400 wide with anchors at 0.25 and 0.75 the share is 200, and a wanted 300 is
    // written as 100.
    float stretch = axis == 0 ? pr.width * (rt->anchorMax().x - rt->anchorMin().x)
                              : pr.height * (rt->anchorMax().y - rt->anchorMin().y);
    // A parent group that reads this size back must lay out again (the
    // write marks it); one that sets the size itself does not read it.
    std::optional<QuietLayoutWrites> quiet;
    // The optional keeps the guard alive until the method ends, so it covers the write below.
    if (ParentSetsSize(rt, axis)) quiet.emplace();
    rt->DriveValue(2 + axis, size - stretch, force);
}

bool ContentSizeFitter::SetField(const std::string& name, const FieldValue& v) {
    static const std::string_view kModes[] = {"Unconstrained", "MinSize", "PreferredSize"};
    if (name == "horizontalFit") return ReadEnum(v, kModes, fit_[0]);
    if (name == "verticalFit") return ReadEnum(v, kModes, fit_[1]);
    return Behaviour::SetField(name, v);
}

}  // namespace engine
