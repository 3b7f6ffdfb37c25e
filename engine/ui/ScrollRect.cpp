/*
 * Moves a content rectangle behind a viewport in response to drags, the wheel, scrollbars and its
 * own momentum. UpdateBounds measures both rectangles in the viewport's space, and CalculateOffset
 * turns those bounds into the correction that closes a gap at an end, so the bounds must be fresh
 * before an offset is taken. The input handlers move the content at once, while LateUpdate
 * springs, glides, measures drag speed and reports changes. Scrollbars feed positions in through
 * listeners held while enabled and are written back silently, so the two directions don't loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiObject.h"

namespace engine {
namespace {
// Axis 0 is x, any other is y; this lets the per-axis loops below share one body.
float Get(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void Put(Vec2& v, int a, float f) { (a == 0 ? v.x : v.y) = f; }

// How far a drag past the end moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the overstretch and approaches viewSize without reaching it.
    // With a view of 400, a pull of 100 gives (1 - 1/1.1375) * 400, about 48; a pull of 400 gives
    // about 142.
    if (viewSize <= 0) return 0;
    float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

// A critically damped spring towards target (the classic smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step went past the target from either side; landing exactly on it with zero
    // velocity prevents oscillation.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0;
    }
    return output;
}
}  // namespace

void ScrollRect::Awake() {
    // Only references still empty are looked up by child name, so ones assigned beforehand win.
    EnsureRectTransform(gameObject());
    // The standard scroll view's parts.
    if (!viewport_)
        if (GameObject* v = gameObject()->FindChild("Viewport"))
            viewport_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(v->transform()));
    if (!content_)
        if (GameObject* c = gameObject()->FindChild("Viewport/Content"))
            content_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(c->transform()));
    if (!hBar_)
        if (GameObject* h = gameObject()->FindChild("Scrollbar Horizontal")) hBar_ = Ref<Scrollbar>(h->GetComponent<Scrollbar>());
    if (!vBar_)
        if (GameObject* v = gameObject()->FindChild("Scrollbar Vertical")) vBar_ = Ref<Scrollbar>(v->GetComponent<Scrollbar>());
}

// Falls back to this object's own rect, and gives null only when there is no object or its
// transform is no RectTransform.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject() ? ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
}

// Returns the listener's id, which the caller must keep in hBarListener_ or vBarListener_ to be
// able to remove it later.
int ScrollRect::Listen(Scrollbar* bar, int axis) {
    // The listeners go in OnDisable; until then a destroyed scroll view
    // (dead, not yet freed) must not move.
    Ref<ScrollRect> self(this);
    return bar->onValueChanged.AddListener([self, axis](float v) {
        if (ScrollRect* s = self.Get()) s->SetNormalizedPositionOnAxis(v, axis);
    });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    // The old bar has to let go before hBar_ is replaced, since the id means something only to the
    // bar that issued it. While this view is inactive nothing is attached; OnEnable does it then.
    if (Scrollbar* old = hBar_.Get()) old->onValueChanged.RemoveListener(hBarListener_);
    hBar_ = Ref<Scrollbar>(s);
    hBarListener_ = 0;
    if (s && IsActiveAndEnabled()) hBarListener_ = Listen(s, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = vBar_.Get()) old->onValueChanged.RemoveListener(vBarListener_);
    vBar_ = Ref<Scrollbar>(s);
    vBarListener_ = 0;
    if (s && IsActiveAndEnabled()) vBarListener_ = Listen(s, 1);
}

void ScrollRect::OnEnable() {
    if (Scrollbar* h = hBar_.Get()) hBarListener_ = Listen(h, 0);
    if (Scrollbar* v = vBar_.Get()) vBarListener_ = Listen(v, 1);
}

void ScrollRect::OnDisable() {
    if (Scrollbar* h = hBar_.Get()) h->onValueChanged.RemoveListener(hBarListener_);
    if (Scrollbar* v = vBar_.Get()) v->onValueChanged.RemoveListener(vBarListener_);
    hBarListener_ = vBarListener_ = 0;
    // Ending the drag and the glide here means the view is at rest when it is enabled again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::Start() {
    LayoutRebuilder::UpdateIfChanged();
    UpdateBounds();
    UpdateScrollbars(CalculateOffset({}));
    // Recording the starting state as already seen keeps the first LateUpdate from reporting a
    // change when nothing has moved since.
    UpdatePrevData();
}

// Const, with mutable bounds, so that the position getters can refresh them before reading.
// Without a viewport the previous bounds stay as they were.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    // Content corners in the viewport's space.
    Affine2 inv;
    view->LocalToWorld().Invert(inv);
    Affine2 m = inv * content->LocalToWorld();
    Rect cr = content->rect();
    Vec2 pts[4] = {m.Apply({cr.x, cr.y}), m.Apply({cr.x, cr.yMax()}), m.Apply({cr.xMax(), cr.yMax()}),
                   m.Apply({cr.xMax(), cr.y})};
    // Content may be rotated or scaled against the viewport, so the box is grown around all four
    // transformed corners.
    Bounds b{pts[0], pts[0]};
    for (Vec2 p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 size = b.size(), centre = b.center(), pivot = content->pivot();
    Vec2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (Get(excess, a) > 0) {
            // Shifts the centre so that the edge the pivot sits on stays put. With a view 400
            // high, content 300 high and pivot y 1, the excess is 100: the centre drops by 50, the
            // height becomes 400, and the top edge is where it was.
            Put(centre, a, Get(centre, a) - Get(excess, a) * (Get(pivot, a) - 0.5f));
            Put(size, a, Get(viewBounds_.size(), a));
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the extra move that would bring the content, once shifted by delta, back to covering the
// view; zero means no gap. With a view of 0..400 and content of 0..1000, a delta of +30 leaves a
// gap of 30 on the left, so offset.x is -30. Content widened by UpdateBounds is never smaller than
// the view, so it can't leave gaps at both ends. Gaps up to 0.001 are ignored as rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vec2 cur = content->anchoredPosition();
    // An axis that is switched off keeps its current coordinate whatever the caller computed.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p != cur) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Content that fits has no hidden length to divide by, so the answer is just one end or the
    // other. Otherwise it is the part hidden on the left over the whole hidden length: content at
    // -150..850 in a view of 0..400 gives 150 / 600 = 0.25.
    if (cs <= vs + 0.0001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs + 0.0001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

// Inverts the getters: it finds where the content's lower edge must lie and shifts the anchored
// position by the difference. With 600 hidden and the view starting at 0, v = 0.25 puts that edge
// at -150. v isn't clamped, so values outside 0..1 go past an end, and LateUpdate then brings the
// content back unless movement is unrestricted.
void ScrollRect::SetNormalizedPositionOnAxis(float v, int a) {
    RectTransform* content = content_.Get();
    if (!content || std::isnan(v)) return;
    // A pending layout change could still resize the content, and hidden would then be computed
    // from the old size.
    LayoutRebuilder::UpdateIfChanged();
    UpdateBounds();
    float hidden = Get(contentBounds_.size(), a) - Get(viewBounds_.size(), a);
    float contentMin = Get(viewBounds_.min, a) - v * hidden;
    Vec2 ap = content->anchoredPosition();
    float target = Get(ap, a) + contentMin - Get(contentBounds_.min, a);
    if (std::fabs(Get(ap, a) - target) > 0.01f) {
        Put(ap, a, target);
        content->SetAnchoredPosition(ap);
        // A leftover glide would carry the content away from the position just asked for.
        Put(velocity_, a, 0);
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    if (Scrollbar* h = hBar_.Get()) {
        float cs = contentBounds_.size().x;
        // Overstretch shortens the handle: a view of 400 over content of 1000 gives 0.4, but only
        // 0.3 when pulled 100 past an end.
        h->SetSize(cs > 0 ? std::clamp((viewBounds_.size().x - std::fabs(offset.x)) / cs, 0.0f, 1.0f) : 1.0f);
        // A notifying set would come back through Listen's callback, move the content and cancel
        // its velocity.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = vBar_.Get()) {
        float cs = contentBounds_.size().y;
        v->SetSize(cs > 0 ? std::clamp((viewBounds_.size().y - std::fabs(offset.y)) / cs, 0.0f, 1.0f) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vec2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // Pressing on a gliding view stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // The point is taken in the viewport's space because the content's own space moves along with
    // the drag.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position, pointerStartLocal_)) return;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !IsActiveAndEnabled() || !content_) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position, local)) return;
    UpdateBounds();
    // Always measured from the start of the drag, not from the last event, so rounding doesn't add
    // up and the content meets the pointer again after an overstretch.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position = position + offset;
    // At this point the position sits exactly at the end; elastic views get part of the excess
    // back. Dragged 100 past the end of a 400 view, the offset is -100, RubberDelta gives about
    // -48, and subtracting it leaves the content 48 beyond the end.
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // The velocity is left alone, since LateUpdate uses it for the glide after release.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* content = content_.Get();
    if (!IsActiveAndEnabled() || !content || dragging_) return;
    Vec2 turn = e.scrollDelta;
    // A one-way view takes whichever wheel axis turned more; the ordinary
    // wheel's "down" means further along (down a list, right along a row).
    float along = std::fabs(turn.x) > std::fabs(turn.y) ? turn.x : -turn.y;
    // Content moves against the direction of travel along x and with it along y, as y points up: a
    // wheel turn of -1 in a vertical view gives move.y = +1, lifting the content to reveal what
    // lies below.
    Vec2 move{};
    if (horizontal_ && vertical_)
        move = {-turn.x, -turn.y};
    else if (horizontal_)
        move = {-along, 0};
    else if (vertical_)
        move = {0, along};
    else
        return;
    LayoutRebuilder::UpdateIfChanged();
    UpdateBounds();
    const Vec2 start = content->anchoredPosition();
    Vec2 position = start + move * (kWheelStep * scrollSensitivity_);
    // The wheel stops at the ends (no give to spring back from).
    if (movementType_ != MovementType::Unrestricted) position = position + CalculateOffset(position - start);
    velocity_ = {};
    SetContentAnchoredPosition(position);
    // The event is used up only if the content really moved; otherwise it stays free for another
    // handler.
    if (content->anchoredPosition() != start) e.Use();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    LayoutRebuilder::UpdateIfChanged();
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 position = content->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                // Each axis is handled by itself, so one can spring back while the other still
                // glides.
                if (movementType_ == MovementType::Elastic && Get(offset, a) != 0) {
                    float speed = Get(velocity_, a);
                    float cur = Get(content->anchoredPosition(), a);
                    Put(position, a, SmoothDamp(cur, cur + Get(offset, a), speed, elasticity_, dt));
                    // Speeds under one unit per second count as rest; otherwise the decay would go
                    // on almost endlessly.
                    if (std::fabs(speed) < 1) speed = 0;
                    Put(velocity_, a, speed);
                } else if (inertia_) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a speed of 1000 is 135 after one second however many frames that
                    // took.
                    float v = Get(velocity_, a) * std::pow(decelerationRate_, dt);
                    if (std::fabs(v) < 1) v = 0;
                    Put(velocity_, a, v);
                    Put(position, a, Get(position, a) + v * dt);
                } else {
                    Put(velocity_, a, 0);
                }
            }
            // Corrects the new position before it is applied, so a clamped view never shows the
            // overshoot of a fast glide.
            if (movementType_ == MovementType::Clamped) {
                Vec2 o = CalculateOffset(position - content->anchoredPosition());
                position = position + o;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            Vec2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
            // Blends a tenth-of-a-second memory into the speed, so one uneven frame doesn't decide
            // the glide: at dt 0.02 the new sample weighs 0.2. Holding still before letting go
            // drains the speed.
            float t = std::min(1.0f, dt * 10);
            velocity_ = velocity_ + (newVelocity - velocity_) * t;
        }
    }
    // Resizing the view or the content counts as a change too, since both alter the handle size
    // and the normalised position.
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        content->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

// Returns false when the value has the wrong kind for the name. Names not known here go on to
// Behaviour.
bool ScrollRect::SetField(const std::string& name, const FieldValue& v) {
    static const std::string_view kMovement[] = {"Unrestricted", "Elastic", "Clamped"};
    if (name == "content" || name == "viewport") {
        RectTransform* r = nullptr;
        if (!ReadComponentRef(v, r)) return false;
        (name == "content" ? content_ : viewport_) = Ref<RectTransform>(r);
        return true;
    }
    if (name == "horizontalScrollbar" || name == "verticalScrollbar") {
        Scrollbar* s = nullptr;
        if (!ReadComponentRef(v, s)) return false;
        (name == "horizontalScrollbar" ? hBar_ : vBar_) = Ref<Scrollbar>(s);
        return true;
    }
    bool* flag = name == "horizontal" ? &horizontal_ : name == "vertical" ? &vertical_ : name == "inertia" ? &inertia_ : nullptr;
    if (flag) {
        if (!IsBoolField(v)) return false;
        *flag = v.AsBool();
        return true;
    }
    float* num = name == "elasticity"          ? &elasticity_
                 : name == "decelerationRate"  ? &decelerationRate_
                 : name == "scrollSensitivity" ? &scrollSensitivity_
                                               : nullptr;
    if (num) {
        if (!IsNumberField(v)) return false;
        *num = v.AsFloat();
        return true;
    }
    if (name == "movementType") return ReadEnum(v, kMovement, movementType_);
    return Behaviour::SetField(name, v);
}

}  // namespace engine
