/*
 * Lines children up in a row or a column. On the axis they line up on, their sizes add up; on the
 * other axis the largest one decides. GetChildSizes gives the minimum, preferred and flexible size
 * of a child to both Calculate and SetLayout, so the size asked for and the space handed out rest
 * on the same numbers. SetLayout shares out the actual size from those totals.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Clamp that prefers the lower bound when the bounds cross.
float ClampLow(float v, float lo, float hi) {
    // The lower bound is tested first, so the bounds may cross, which std::clamp doesn't allow: 70
    // between 80 and 60 gives 80.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    MarkLayoutOf(this);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    // In both flag arrays index 0 is width and index 1 is height, matching the axis numbers.
    forceExpand_[0] = v;
    MarkLayoutOf(this);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    forceExpand_[1] = v;
    MarkLayoutOf(this);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    control_[0] = v;
    MarkLayoutOf(this);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    control_[1] = v;
    MarkLayoutOf(this);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size isn't controlled counts with its own size as both minimum and preferred,
    // so it neither shrinks nor grows.
    if (!control_[axis]) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        ResolvedSizes s = LayoutUtility::GetSizes(child, axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    // Forced expansion gives each child a share of at least 1; a child that already asks for 3
    // keeps 3.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Calculate(int axis) const {
    float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    // A column (vertical_ true) is crossed on axis 0, a row on axis 1.
    bool across = vertical_ != (axis == 1);  // the axis the children are not lined up on
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    auto children = RectChildren();
    for (RectTransform* c : children) {
        float mn, pr, fl;
        GetChildSizes(c, axis, mn, pr, fl);
        // With padding 10 in total, spacing 5 and children of 40 and 60, the size across is 60 +
        // 10 = 70, and along the line it is 10 + 45 + 65 - 5 = 115.
        if (across) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pr + pad, totalPref);
            totalFlex = std::max(fl, totalFlex);
        } else {
            totalMin += mn + spacing_;
            totalPref += pr + spacing_;
            totalFlex += fl;
        }
    }
    // Takes off the spacing added after the last child; with no children none was added.
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPref -= spacing_;
    }
    // Keeps preferred from falling below minimum, so the range SetLayout interpolates over is
    // never negative.
    totalPref = std::max(totalMin, totalPref);
    return {totalMin, totalPref, totalFlex};
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis, bool force) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool across = vertical_ != (axis == 1);
    float align = AlignmentOnAxis(axis);
    bool control = control_[axis];
    auto children = RectChildren();
    if (across) {
        float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* c : children) {
            float mn, pr, fl;
            GetChildSizes(c, axis, mn, pr, fl);
            // A flexible child fills the inner space, others stop at their preferred size, and
            // none goes below its minimum. With inner space 180 and a child of minimum 30 and
            // preferred 80, the slot is 180 if flexible, else 80.
            float required = ClampLow(inner, mn, fl > 0 ? size : pr);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required, force);
            } else {
                // An uncontrolled child is only moved within its slot: 80 wide in a slot of 180,
                // centred at 0.5, it starts 50 further on.
                float own = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
                SetChildAlongAxis(c, axis, start + (required - own) * align, -1, force);
            }
        }
        return;
    }
    LayoutSizes total = Calculate(axis);
    float pos = axis == 0 ? padding().left : padding().top;
    float flexMultiplier = 0;
    // Space beyond the preferred total either shifts the whole line by the alignment, when no
    // child is flexible, or is shared by flexible weight: a surplus of 100 over weights 1 and 3
    // gives 25 and 75.
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = GetStartOffset(axis, total.preferred - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (total.flexible > 0)
            flexMultiplier = surplus / total.flexible;
    }
    float lerp = 0;
    // Between minimum and preferred, all children grow by the same fraction: totals of 100 and 200
    // in a size of 150 give 0.5, so a child of 20 to 60 gets 40. Equal totals would divide by zero
    // and are skipped. Below the minimum the fraction is 0, and the line runs past the rect.
    if (total.min != total.preferred) lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* c : children) {
        float mn, pr, fl;
        GetChildSizes(c, axis, mn, pr, fl);
        float childSize = mn + (pr - mn) * lerp + fl * flexMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize, force);
        } else {
            float own = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
            SetChildAlongAxis(c, axis, pos + (childSize - own) * align, -1, force);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep to the
        // same slots.
        pos += childSize + spacing_;
    }
}

bool HorizontalOrVerticalLayoutGroup::SetField(const std::string& name, const FieldValue& v) {
    if (name == "spacing") {
        if (!IsNumberField(v)) return false;
        SetSpacing(v.AsFloat());
        return true;
    }
    bool* flag = name == "childForceExpandWidth"    ? &forceExpand_[0]
                 : name == "childForceExpandHeight" ? &forceExpand_[1]
                 : name == "childControlWidth"      ? &control_[0]
                 : name == "childControlHeight"     ? &control_[1]
                                                    : nullptr;
    // Null means the name is none of the four flags, and the base class gets to try it.
    if (flag) {
        if (!IsBoolField(v)) return false;
        *flag = v.AsBool();
        return true;
    }
    return LayoutGroup::SetField(name, v);
}

}  // namespace engine
