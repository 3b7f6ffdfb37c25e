/*
 * Pulls a scroll view's horizontal position to 0 or 1 near the ends, from widths read afresh each
 * frame.
 */
#include "game/panels/common/ScrollLimiter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/panels/common/PanelFields.h"

void ScrollLimiter::Limit() {
    engine::ScrollRect* view = scrollRect.Get();
    engine::RectTransform* c = content.Get();
    if (!view || !c || !view->viewport()) return;
    const float w = c->rect().width, v = view->viewport()->rect().width;
    const float s = w - v - leftPadding;
    if (s <= 0) {
        view->SetHorizontalNormalizedPosition(0);
        return;
    }
    if (itemCount <= 0) return;
    // Half an item's width as a share of the scrollable distance s. Content 1200 wide in a view of
    // 600, with 6 items and no padding, gives 200 / 600 × 0.5 ≈ 0.17, so positions below 0.17 snap
    // to 0 and those above 0.83 to 1.
    const float t = ((w - leftPadding) / static_cast<float>(itemCount)) / s * 0.5f;
    const float pos = view->horizontalNormalizedPosition();
    if (pos < t)
        view->SetHorizontalNormalizedPosition(0);
    else if (pos > 1 - t)
        view->SetHorizontalNormalizedPosition(1);
}

bool ScrollLimiter::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "scrollRect") return panelfields::SetRef(scrollRect, v);
    if (name == "content") return panelfields::SetRef(content, v);
    if (name == "leftPadding") return leftPadding = v.AsFloat(leftPadding), v.IsNumber();
    if (name == "itemCount") return itemCount = v.AsInt(itemCount), v.IsNumber();
    return engine::Behaviour::SetField(name, v);
}
