/*
 * Maps a value and a size, both 0..1, to the anchors of a handle inside its track, and maps drags
 * of that handle back to a value. UpdateVisuals does the first and OnDrag its inverse, so a change
 * to the layout formula has to be made in both. Values pass through Set, which clamps, redraws and
 * notifies only when the value as seen from outside changes.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::Awake() {
    Selectable::Awake();
    if (!handle_)
        if (GameObject* h = gameObject()->FindChild("Sliding Area/Handle"))
            handle_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(h->transform()));
    // With neither a chosen target nor a graphic on this object, the state tint goes to the
    // handle.
    if (!targetGraphic() && handle_)
        if (Graphic* g = handle_->gameObject()->GetComponent<Graphic>()) SetTargetGraphic(g);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // SetField stores values without moving the handle, so the anchors are brought in line here.
    UpdateVisuals();
}

float Scrollbar::value() const {
    float v = std::clamp(value_, 0.0f, 1.0f);
    // With 5 steps the possible values are 0, 0.25, 0.5, 0.75 and 1: 0.3 * 4 = 1.2 rounds to 1 and
    // gives 0.25. Requiring more than one step also avoids dividing by zero.
    if (steps_ > 1) v = std::nearbyint(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    // Clamping would let NaN through, and it would then reach the handle's anchors.
    if (std::isnan(v)) return;
    float old = value();
    value_ = std::clamp(v, 0.0f, 1.0f);
    float nv = value();
    UpdateVisuals();
    // Compares snapped values, so dragging within one step stays silent.
    if (notify && nv != old) onValueChanged.Invoke(nv);
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(std::isnan(s) ? 0.0f : s, 0.0f, 1.0f);
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
    steps_ = std::max(0, n);
    Set(value_, true);
}
void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Scrollbar::SetHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handle_.Get();
    if (!h) return;
    // The handle's near edge can travel only the part it doesn't cover. Size 0.2 and value 0.5
    // give 0.4, so the handle spans 0.4..0.6; reversed, value 0 gives 0.8..1.
    float movement = value() * (1 - size_);
    Vec2 mn{0, 0}, mx{1, 1};
    float lo = reversed() ? 1 - movement - size_ : movement;
    (axis() == 0 ? mn.x : mn.y) = lo;
    (axis() == 0 ? mx.x : mx.y) = lo + size_;
    h->SetAnchorMin(mn);
    h->SetAnchorMax(mx);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    grabOffset_ = {};
    RectTransform* h = handle_.Get();
    if (!h || !IsInteractable()) return;
    Vec2 local;
    // Uses the press position, as the pointer may have moved before the drag began. Keeping its
    // distance from the handle's centre stops the handle from jumping; a press outside leaves
    // zero, which centres the handle on the pointer.
    if (RectTransformUtility::RectangleContainsScreenPoint(h, e.pressPosition) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.pressPosition, local)) {
        Rect r = h->rect();
        grabOffset_ = {local.x - (r.x + r.width * 0.5f), local.y - (r.y + r.height * 0.5f)};
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    RectTransform* h = handle_.Get();
    if (!h || !IsActiveAndEnabled() || !IsInteractable() || e.button != 0) return;
    RectTransform* track = h->parentRect();
    if (!track) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) return;
    Rect r = track->rect();
    int a = axis();
    float trackSize = a == 0 ? r.width : r.height;
    float room = trackSize * (1 - size_);
    // A handle that fills the track has nowhere to go, and room is the divisor below.
    if (room <= 0) return;
    float centre = (a == 0 ? local.x - r.x - grabOffset_.x : local.y - r.y - grabOffset_.y);
    // On a track of 200 with size 0.2, room is 160 and half the handle is 20, so a centre at 100
    // gives 80 / 160 = 0.5. Results beyond 0..1 are clamped by Set.
    float v = (centre - trackSize * size_ * 0.5f) / room;
    SetValue(reversed() ? 1 - v : v);
}

bool Scrollbar::SetField(const std::string& name, const FieldValue& v) {
    static const std::string_view kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    if (name == "value" || name == "size") {
        if (!IsNumberField(v)) return false;
        (name == "value" ? value_ : size_) = std::clamp(v.AsFloat(), 0.0f, 1.0f);
        return true;
    }
    if (name == "numberOfSteps") {
        if (!IsNumberField(v)) return false;
        steps_ = std::max(0, v.AsInt());
        return true;
    }
    if (name == "direction") return ReadEnum(v, kDirections, direction_);
    if (name == "handleRect") {
        RectTransform* r = nullptr;
        if (!ReadComponentRef(v, r)) return false;
        handle_ = Ref<RectTransform>(r);
        return true;
    }
    return Selectable::SetField(name, v);
}

}  // namespace engine
