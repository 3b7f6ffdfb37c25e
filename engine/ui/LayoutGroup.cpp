/*
 * Supplies what layout groups share: a list of enabled controllers, the children that take part,
 * and the arithmetic that places a child along an axis. Enabling and disabling go through
 * RegisterLayoutController, which updates the list and marks the layout. Sizes come from the
 * virtual Calculate, and placement writes go through RectTransform's DriveValue after the child's
 * anchors are moved to the group's left or top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace engine {

std::vector<Component*>& LayoutGroup::Controllers() {
    // One list for the whole program, created on first use.
    static std::vector<Component*> list;
    return list;
}

void RegisterLayoutController(Component* c, bool enabled) {
    auto& list = LayoutGroup::Controllers();
    // Removing first keeps a controller in the list at most once; enabling it again moves it to
    // the end.
    std::erase(list, c);
    if (enabled) list.push_back(c);
    MarkLayoutOf(c);
}


void LayoutGroup::Awake() { EnsureRectTransform(gameObject()); }
void LayoutGroup::OnEnable() { RegisterLayoutController(this, true); }
void LayoutGroup::OnDisable() { RegisterLayoutController(this, false); }

void LayoutGroup::SetPadding(Padding p) {
    padding_ = p;
    MarkLayoutOf(this);
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    MarkLayoutOf(this);
}

RectTransform* LayoutGroup::rectTransform() const {
    return gameObject() ? ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
}

LayoutSizes LayoutGroup::LayoutInput(int axis) const { return Calculate(axis); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    GameObject* go = gameObject();
    // Follows slot order, which becomes the order of the result. Slots can hold objects that are
    // no longer alive, so that is checked before the rest.
    for (size_t i = 0; i < go->childSlotCount(); ++i) {
        GameObject* child = go->childSlot(i);
        if (!child->IsAlive() || !child->activeSelf()) continue;
        auto* rt = ComponentCast<RectTransform>(child->transform());
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorX(childAlignment_) : AnchorYFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    // Width 200 with padding 10 and 10 and content of 100 leaves 80; an alignment of 0.5 then
    // starts at 10 + 40 = 50. Content that is too big makes this negative, so centred content
    // overflows both ends.
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

namespace {
// Hangs the child from the group's left edge (x) or top edge (y); true when
// the anchors had to move (every value must then be written again).
bool HangFromEdge(RectTransform* child, int axis) {
    float edge = axis == 0 ? 0.0f : 1.0f;
    Vec2 aMin = child->anchorMin(), aMax = child->anchorMax();
    float& mn = axis == 0 ? aMin.x : aMin.y;
    float& mx = axis == 0 ? aMax.x : aMax.y;
    if (mn == edge && mx == edge) return false;
    mn = mx = edge;
    child->SetAnchorMin(aMin);
    child->SetAnchorMax(aMax);
    return true;
}
}  // namespace

void LayoutGroup::SetChildSizeAlongAxis(RectTransform* child, int axis, float size, bool force) {
    if (!child) return;
    // Declared before the first write and in scope to the end, so it spans the anchor writes too.
    QuietLayoutWrites quiet;
    if (HangFromEdge(child, axis)) force = true;
    // DriveValue's index is 0 or 1 for the position and 2 or 3 for the size, by axis.
    child->DriveValue(2 + axis, size, force);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool force) {
    if (!child) return;
    QuietLayoutWrites quiet;
    if (HangFromEdge(child, axis)) force = true;
    // A negative size means keep the child's own. With both anchors on one edge, sizeDelta is the
    // size itself.
    float s = size >= 0 ? size : (axis == 0 ? child->sizeDelta().x : child->sizeDelta().y);
    if (size >= 0) child->DriveValue(2 + axis, size, force);
    Vec2 pivot = child->pivot();
    // pos runs from the left edge or down from the top, while anchored y grows upwards, hence the
    // signs. For pos 10, size 40 and pivot 0.5, x is 30 and y is -30.
    float p = axis == 0 ? pos + s * pivot.x : -pos - s * (1 - pivot.y);
    child->DriveValue(axis, p, force);
}

bool LayoutGroup::SetField(const std::string& name, const FieldValue& v) {
    if (name == "padding") {
        Padding p;
        if (v.kind == FieldValue::Kind::Array && v.items.size() == 4) {
            p = {v.items[0].AsFloat(), v.items[1].AsFloat(), v.items[2].AsFloat(), v.items[3].AsFloat()};
        } else if (v.kind == FieldValue::Kind::Object) {
            auto get = [&](const char* k) {
                const FieldValue* f = v.Find(k);
                return f ? f->AsFloat() : 0.0f;
            };
            // Keys left out count as 0, so the object replaces the whole padding rather than
            // merging with it.
            p = {get("left"), get("right"), get("top"), get("bottom")};
        } else {
            return false;
        }
        SetPadding(p);
        return true;
    }
    if (name == "childAlignment") return ReadEnum(v, kTextAnchorNames, childAlignment_);
    return Behaviour::SetField(name, v);
}

}  // namespace engine
