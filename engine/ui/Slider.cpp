/*
 * Keeps a number inside a range and shows it through the anchors or fill amount of its parts.
 * Presses and drags become a fraction along the track in UpdateDrag, then pass through
 * SetNormalizedValue to Set, which clamps, stores, redraws and reports. The range setters go
 * through Set too, while SetField writes the members directly and leaves clamping and drawing to
 * Awake and OnEnable. offset_ carries the grip point from a press to the drags that follow it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }
}  // namespace

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamp(value_);
    // The standard slider's parts.
    if (!fill_) fill_ = Ref<RectTransform>(RectOf(gameObject()->FindChild("Fill Area/Fill")));
    // A part already set, for instance by SetField, is kept; one that isn't found stays null.
    if (!handle_) handle_ = Ref<RectTransform>(RectOf(gameObject()->FindChild("Handle Slide Area/Handle")));
    if (!targetGraphic() && handle_)
        if (Graphic* g = handle_->gameObject()->GetComponent<Graphic>()) SetTargetGraphic(g);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Clamped again without an event, as SetField may have written the members since Awake.
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // std::clamp would let a NaN through, so it becomes the minimum first. The bounds are sorted
    // because minValue may be above maxValue.
    if (std::isnan(v)) v = min_;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

// Rounds here as well, since SetField can store 2.6 with wholeNumbers on before any clamp has run;
// it then reads as 3.
float Slider::value() const { return wholeNumbers_ ? std::nearbyint(value_) : value_; }

void Slider::Set(float v, bool notify) {
    float nv = Clamp(v);
    // Nothing is drawn or reported for an unchanged value, so a listener that sets the same value
    // again doesn't loop.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet the parts must move: at 5, going from 0..10
    // to 0..20 takes the fraction from 0.5 to 0.25.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A range running downwards works: 2.5 in 10..0 gives
    // -7.5 / -10 = 0.75.
    if (min_ == max_) return 0;
    return std::clamp((value() - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* r) {
    fill_ = Ref<RectTransform>(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fill_.Get()) {
        Image* img = fill->gameObject()->GetComponent<Image>();
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else {
            // The fill stretches by anchors: at 0.25 it spans 0 to 0.25 of its parent, or 0.75 to
            // 1 when reversed. The other axis stays fully stretched.
            Vec2 mn{0, 0}, mx{1, 1};
            if (reversed())
                (a == 0 ? mn.x : mn.y) = 1 - n;
            else
                (a == 0 ? mx.x : mx.y) = n;
            fill->SetAnchorMin(mn);
            fill->SetAnchorMax(mx);
        }
    }
    if (RectTransform* handle = handle_.Get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float pos = reversed() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = pos;
        (a == 0 ? mx.x : mx.y) = pos;
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActiveAndEnabled() && IsInteractable() && e.button == 0;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The parent of the handle or fill is the track, because their anchors are fractions of it.
    RectTransform* click = handle_ ? handle_->parentRect() : (fill_ ? fill_->parentRect() : nullptr);
    if (!click) click = rectTransform();
    if (!click) return;
    Rect r = click->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(click, e.position, local)) return;
    // With a track from -100, 200 wide, a pointer at local 50 gives 150 / 200 = 0.75, or a value
    // fraction of 0.25 when reversed.
    float along = (a == 0 ? local.x - r.x - offset_.x : local.y - r.y - offset_.y) / size;
    float v = std::clamp(along, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Cleared on each press, so that a grip left from an earlier press doesn't shift this one.
    offset_ = {};
    RectTransform* h = handle_.Get();
    if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.pressPosition)) {
        // Pressing the handle itself keeps the value; the drag moves it from there.
        Vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.pressPosition, local)) {
            Rect hr = h->rect();
            // Distance from the handle's centre to the press. UpdateDrag subtracts it, so a handle
            // gripped 4 units off centre doesn't jump by 4 when the drag starts.
            offset_ = {local.x - (hr.x + hr.width * 0.5f), local.y - (hr.y + hr.height * 0.5f)};
        }
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

bool Slider::SetField(const std::string& name, const FieldValue& v) {
    static const std::string_view kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    if (name == "minValue" || name == "maxValue" || name == "value") {
        if (!IsNumberField(v)) return false;
        // Clamping here would spoil a value of 50 that arrives before a maxValue of 100: the
        // default range would cut it to 1.
        float f = v.AsFloat();
        // Fields may come in any order: the value is clamped when the slider wakes.
        if (name == "minValue") min_ = f;
        else if (name == "maxValue") max_ = f;
        else value_ = f;
        return true;
    }
    if (name == "wholeNumbers") {
        if (!IsBoolField(v)) return false;
        wholeNumbers_ = v.AsBool();
        return true;
    }
    if (name == "direction") return ReadEnum(v, kDirections, direction_);
    if (name == "fillRect" || name == "handleRect") {
        RectTransform* r = nullptr;
        if (!ReadComponentRef(v, r)) return false;
        (name == "fillRect" ? fill_ : handle_) = Ref<RectTransform>(r);
        return true;
    }
    return Selectable::SetField(name, v);
}

}  // namespace engine
