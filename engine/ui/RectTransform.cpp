/*
 * Turns anchors, pivot, size delta, scale and rotation into a rectangle and a map to world space,
 * and keeps both on the object until they go stale. The setters store a value and then go through
 * Touch or Moved, which raise the shared epoch; Touch also marks the layout. Readers such as rect
 * and LocalToWorld call UpdatePlacement first, which works out the stale rect transforms from the
 * top down. A new setter must end in Touch or Moved too, or readers may go on using the old
 * placement.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
// Starts at 1, so it differs from the 0 that a fresh PaintNote holds.
uint64_t g_epoch = 1;
uint64_t g_placements = 0;

// cos / sin with the quarter turns exact, so that a card turned 90° about y
// is really edge-on and a rect turned 90° about z really upright.
float Cos(float deg) {
    float c = std::cos(deg * kDeg);
    // In float the cosine of 90° comes out as a tiny non-zero number; left alone, an edge-on rect
    // would keep a sliver of width and still be invertible.
    return std::fabs(c) < 1e-6f ? 0.0f : c;
}
float Sin(float deg) {
    float s = std::sin(deg * kDeg);
    return std::fabs(s) < 1e-6f ? 0.0f : s;
}

Affine2 LocalMatrix(Vec3 scale, Vec3 euler, Vec2 translation) {
    // Scale, then the flip about y (only the x extent shrinks in the flat UI
    // plane), then the turn about z, then the move: as Transform does it.
    float sx = scale.x * Cos(euler.y);
    float sy = scale.y;
    float cz = Cos(euler.z), sz = Sin(euler.z);
    // The first two pairs are the images of the x and y axes, the last is the move. With euler.y =
    // 180 the cosine is -1, so sx turns negative and the rect is mirrored.
    return {cz * sx, sz * sx, -sz * sy, cz * sy, translation.x, translation.y};
}
}  // namespace

uint64_t RectTransform::Epoch() { return g_epoch; }
void RectTransform::BumpEpoch() {
    ++g_epoch;
    LayoutRebuilder::MarkAll();
}

void RectTransform::Touch() {
    Changed();
    ++g_epoch;
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::Moved() {
    Changed();
    ++g_epoch;
}

void RectTransform::ChildrenChanged() { LayoutRebuilder::MarkLayoutForRebuild(this); }
void RectTransform::ComponentsChanged() { LayoutRebuilder::MarkLayoutForRebuild(this); }
void RectTransform::ParentChanged() {
    // The base class handles the new parent first; only then is the layout marked.
    Transform::ParentChanged();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

uint64_t RectTransform::PlacementComputations() { return g_placements; }

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Touch();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Touch();
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Touch();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    // Moved, not Touch: the position plays no part in RectIn, so the size stays and no layout has
    // to run.
    Moved();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Touch();
}

// With position 10, size delta 100 and pivot 0.5 on an axis, offsetMin is 10 - 50 = -40 and
// offsetMax is 10 + 50 = 60.
Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves the lower-left corner while the upper-right one stays: what the size loses, the pivot
// point makes up for by its share. From offsets -40 and 60 at pivot 0.5, setting -20 gives size 80
// and position 20, so offsetMax is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 off = v - offsetMin();
    sizeDelta_ = sizeDelta_ - off;
    anchoredPosition_ = anchoredPosition_ + Vec2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)};
    Touch();
}
// The mirror case: the size grows by the shift and the position moves by the pivot's share of it,
// which leaves offsetMin where it was.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    sizeDelta_ = sizeDelta_ + off;
    anchoredPosition_ = anchoredPosition_ + Vec2{off.x * pivot_.x, off.y * pivot_.y};
    Touch();
}

// Looks at the direct parent only; a plain transform in between gives null even when a rect
// transform sits higher up.
RectTransform* RectTransform::parentRect() const { return ComponentCast<RectTransform>(parent()); }

Rect RectTransform::RectIn(const Rect& pr) const {
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect RectTransform::rect() const {
    UpdatePlacement();
    return rect_;
}

Vec2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

// Solves RectIn for the size delta: for length 300 in a parent 400 wide with anchors 0 to 0.5, the
// delta becomes 300 - 200 = 100. Without a parent rect the stretch is zero and the delta is the
// size itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = parentRect();
    Rect pr = p ? p->rect() : Rect{};
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

namespace {
Vec2 AnchorReference(const Rect& pr, Vec2 aMin, Vec2 aMax, Vec2 pivot) {
    return {pr.x + pr.width * (aMin.x + (aMax.x - aMin.x) * pivot.x),
            pr.y + pr.height * (aMin.y + (aMax.y - aMin.y) * pivot.y)};
}
}  // namespace

Affine2 RectTransform::LocalToParentIn(const Rect& pr) const {
    Vec2 t = AnchorReference(pr, anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
    return LocalMatrix(localScale_, localEuler_, t);
}

Affine2 RectTransform::LocalToParent() const {
    RectTransform* p = parentRect();
    return LocalToParentIn(p ? p->rect() : Rect{});
}

Vec3 RectTransform::localPosition() const {
    RectTransform* p = parentRect();
    Vec2 ref = AnchorReference(p ? p->rect() : Rect{}, anchorMin_, anchorMax_, pivot_);
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

// Inverse of localPosition: x and y are stored relative to the anchors, so the object still
// follows them when the parent is resized. Only z goes into the base class's field.
void RectTransform::SetLocalPosition(Vec3 lp) {
    RectTransform* p = parentRect();
    Vec2 ref = AnchorReference(p ? p->rect() : Rect{}, anchorMin_, anchorMax_, pivot_);
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    localPosition_.z = lp.z;
    Moved();
}

Affine2 WorldAffineOf(const Transform* t) {
    if (!t) return {};
    if (auto* rt = ComponentCast<const RectTransform>(t)) return rt->LocalToWorld();
    // A plain transform is sampled at its origin and at one unit along x and y; the differences
    // from the origin are the map's axes. World z is dropped.
    Vec3 o = t->TransformPoint({0, 0, 0});
    Vec3 ex = t->TransformPoint({1, 0, 0});
    Vec3 ey = t->TransformPoint({0, 1, 0});
    return {ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y};
}

void RectTransform::UpdatePlacement() const {
    if (!placementStale_) return;
    // The stale ones up to the first that still holds (or the top), then
    // composed from the top, each from the one above: the same steps a walk
    // from the top makes, so the same numbers.
    const RectTransform* chain[64];
    int n = 0;
    std::vector<const RectTransform*> more;  // only for unusually deep trees
    const RectTransform* above = nullptr;
    // Gathers from this object upwards, so chain[0] is this and the highest ones come last. It is
    // stale itself, so the chain holds at least one entry.
    for (const RectTransform* t = this; t; t = t->parentRect()) {
        if (!t->placementStale_) {
            above = t;
            break;
        }
        if (n < 64)
            chain[n++] = t;
        else
            more.push_back(t);
    }
    const RectTransform* top = more.empty() ? chain[n - 1] : more.back();
    Affine2 m;
    // Stays empty under a plain transform or at the top, where the anchors then add no stretch and
    // the size is the size delta alone.
    Rect pr{};
    if (above) {
        m = above->toWorld_;
        pr = above->rect_;
    } else if (const Transform* outside = top->parent()) {
        // Under a plain transform: a rect transform further up (if any)
        // keeps its own placement first, so that its next move reaches here.
        for (const Transform* t = outside; t; t = t->parent())
            if (auto* rt = ComponentCast<const RectTransform>(t)) {
                rt->UpdatePlacement();
                break;
            }
        m = WorldAffineOf(outside);
    }
    auto step = [&](const RectTransform* rt) {
        // The map must be taken before pr is replaced: it needs the parent's rect, while the next
        // line turns pr into this object's own.
        m = m * rt->LocalToParentIn(pr);
        pr = rt->RectIn(pr);
        rt->toWorld_ = m;
        rt->rect_ = pr;
        rt->placementStale_ = false;
        ++g_placements;
    };
    // The overflow list holds the highest ancestors, so it runs first, backwards, and then the
    // array from its end down to this object.
    for (auto it = more.rbegin(); it != more.rend(); ++it) step(*it);
    for (int i = n - 1; i >= 0; --i) step(chain[i]);
}

Affine2 RectTransform::LocalToWorld() const {
    UpdatePlacement();
    return toWorld_;
}

// Goes up through the parents' own TransformPoint instead of the kept map, because the flat map
// carries no z.
Vec3 RectTransform::TransformPoint(Vec3 p) const {
    Affine2 m = LocalToParent();
    Vec2 xy = m.Apply({p.x, p.y});
    Vec3 local{xy.x, xy.y, p.z * localScale_.z + localPosition_.z};
    if (Transform* par = parent()) return par->TransformPoint(local);
    return local;
}

Vec3 RectTransform::InverseTransformPoint(Vec3 w) const {
    Vec3 r = w;
    if (Transform* par = parent()) r = par->InverseTransformPoint(w);
    Affine2 inv;
    LocalToParent().Invert(inv);
    Vec2 xy = inv.Apply({r.x, r.y});
    // A z scale of 0 has no inverse; z becomes 0 instead of a division by zero.
    float z = localScale_.z != 0 ? (r.z - localPosition_.z) / localScale_.z : 0.0f;
    return {xy.x, xy.y, z};
}

// The local position is already in the parent's space, so the parent's map is applied, not this
// object's own.
Vec3 RectTransform::position() const {
    Vec3 lp = localPosition();
    if (Transform* par = parent()) return par->TransformPoint(lp);
    return lp;
}

void RectTransform::SetPosition(Vec3 world) {
    if (Transform* par = parent())
        SetLocalPosition(par->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

void RectTransform::CopyFrom(const Transform& other) {
    if (&other == this) {
        Touch();
        return;
    }
    // From another rect transform the anchors and offsets are taken as they are, so the copy may
    // land elsewhere under a different parent. From a plain transform the local position is
    // converted through SetLocalPosition, which keeps this object's anchors, pivot and size.
    if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        anchoredPosition_ = o->anchoredPosition_;
        sizeDelta_ = o->sizeDelta_;
        Transform::CopyFrom(other);
    } else {
        Transform::CopyFrom(other);
        SetLocalPosition(other.localPosition());
    }
    Touch();
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Rect r = rect();
    Affine2 m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    auto c = WorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = {c[i].x, c[i].y, 0};
}

// For a 100 by 100 rect turned 45° about z the corners reach about 70.7 each way from the centre,
// so the bounds are about 141.4 wide and high.
Rect RectTransform::WorldBounds() const {
    auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::WorldCenter() const {
    Rect r = rect();
    return LocalToWorld().Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

bool RectTransform::DriveValue(int slot, float value, bool force) {
    auto& d = driven_[static_cast<size_t>(slot)];
    // Compares with what the layout wrote last, not with the present value. If it wrote 40 and a
    // tween has since moved the value to 55, another 40 returns false and leaves 55; `force` would
    // write 40 again.
    if (!force && d && *d == value) return false;
    d = value;
    Vec2 ap = anchoredPosition_, sd = sizeDelta_;
    switch (slot) {
        case 0: ap.x = value; break;
        case 1: ap.y = value; break;
        case 2: sd.x = value; break;
        default: sd.y = value; break;
    }
    // Both setters are called, but the one whose value did not change returns at once. A driven
    // position therefore marks no layout, while a driven size does.
    SetAnchoredPosition(ap);
    SetSizeDelta(sd);
    return true;
}

// Coming or going changes the parent's list of laid-out children, and
// everything below takes part in layout again (or no longer).
void RectTransform::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(this);
    if (RectTransform* p = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(p);
}
void RectTransform::OnDisable() {
    if (RectTransform* p = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(p);
}

bool RectTransform::SetField(const std::string& name, const FieldValue& v) {
    // A known name with a value that is not a vector returns false and leaves the field as it was.
    auto vec = [&](auto setter, Vec2 current) {
        if (!IsVecField(v)) return false;
        (this->*setter)(v.AsVec2(current));
        return true;
    };
    if (name == "anchorMin") return vec(&RectTransform::SetAnchorMin, anchorMin_);
    if (name == "anchorMax") return vec(&RectTransform::SetAnchorMax, anchorMax_);
    if (name == "pivot") return vec(&RectTransform::SetPivot, pivot_);
    if (name == "anchoredPosition") return vec(&RectTransform::SetAnchoredPosition, anchoredPosition_);
    if (name == "sizeDelta") return vec(&RectTransform::SetSizeDelta, sizeDelta_);
    if (name == "offsetMin") return vec(&RectTransform::SetOffsetMin, offsetMin());
    if (name == "offsetMax") return vec(&RectTransform::SetOffsetMax, offsetMax());
    if (name == "localScale" || name == "localEulerAngles" || name == "localPosition") {
        if (!IsVecField(v)) return false;
        return Transform::SetField(name, v);
    }
    return Transform::SetField(name, v);
}

}  // namespace engine
