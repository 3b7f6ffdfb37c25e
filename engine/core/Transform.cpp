/*
 * Maps points between a transform's local space and the world by walking the parent chain on each
 * call. A change raises the version counters, by which a reader can tell that something moved, and
 * spreads a stale mark down to the children's placements. A separate marking records which
 * transforms hold hit targets, so that changes elsewhere need not raise the hit geometry version.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
uint64_t g_geometry = 1;
uint64_t g_hitGeometry = 1;
uint64_t g_hitMarking = 1;
uint64_t g_hitMarkedTree = 0;  // the tree version the current marking was made for
}  // namespace

uint64_t Transform::GeometryVersion() { return g_geometry; }
uint64_t Transform::HitGeometryVersion() { return g_hitGeometry; }

// A new marking number outdates all earlier marks at once, without visiting any transform. Call
// this before the MarkHoldsHitTarget calls of a new round.
void Transform::BeginHitMarks() {
    ++g_hitMarking;
    g_hitMarkedTree = GameObject::HitTreeVersion();
}

// The ancestors are marked as well, since moving any of them moves the target.
void Transform::MarkHoldsHitTarget() {
    // Stops at the first transform already marked: those above it are too.
    for (Transform* t = this; t && t->hitMark_ != g_hitMarking; t = t->parent()) t->hitMark_ = g_hitMarking;
}

void Transform::Changed() {
    if (GameObject* g = gameObject()) g->PaintChanged();
    PlacementChanged();
    ++version_;
    ++g_geometry;
    // An unmarked transform may be ignored only while the tree is the one the marks were made for;
    // after a tree change each move counts until the next marking.
    if (hitMark_ == g_hitMarking || g_hitMarkedTree != GameObject::HitTreeVersion()) ++g_hitGeometry;
}

void Transform::PlacementChanged() {
    // The walk ends only at a transform that keeps its placement and is already stale. One that
    // keeps none still passes the mark on, as a descendant may keep its own.
    if (keepsPlacement_ && placementStale_) return;
    placementStale_ = true;
    const GameObject* g = gameObject();
    if (!g) return;
    for (size_t i = 0; i < g->childSlotCount(); ++i)
        if (Transform* t = g->childSlot(i)->transform()) t->PlacementChanged();
}

Transform* Transform::parent() const {
    GameObject* g = gameObject();
    return (g && g->parent()) ? g->parent()->transform() : nullptr;
}

// The order is scale, turn about y, turn about z, move, then the parent's mapping. With scale 2, z
// angle 90 and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5,
// 2, 0).
Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 v{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    // About y (a card flip): only the x extent shrinks in the flat UI plane.
    float cy = std::cos(localEuler_.y * kDeg);
    v.x *= cy;
    float cz = std::cos(localEuler_.z * kDeg), sz = std::sin(localEuler_.z * kDeg);
    Vec3 r{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    r = r + localPosition_;
    if (Transform* p2 = parent()) return p2->TransformPoint(r);
    return r;
}

// Undoes TransformPoint in reverse order, beginning with the outermost parent.
Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    Vec3 r = w;
    if (Transform* p = parent()) r = p->InverseTransformPoint(w);
    r = r - localPosition_;
    float cz = std::cos(-localEuler_.z * kDeg), sz = std::sin(-localEuler_.z * kDeg);
    Vec3 v{r.x * cz - r.y * sz, r.x * sz + r.y * cz, r.z};
    float cy = std::cos(localEuler_.y * kDeg);
    // At a y angle of 90 the card is edge-on and the cosine is almost 0; dividing by it would blow
    // x up, so x stays as it is.
    if (std::fabs(cy) > 1e-6f) v.x /= cy;
    // A zero scale flattens the axis, so the original coordinate cannot be recovered; 0 is
    // returned instead of dividing by zero.
    auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z)};
}

// Only the parents' mapping applies, because a transform's own scale and angles act around its
// position.
Vec3 Transform::position() const {
    if (Transform* p = parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

// For an unrotated parent at x 10 with scale 2, world x 14 is stored as local x 2.
void Transform::SetPosition(Vec3 world) {
    if (Transform* p = parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

// Multiplies the scales axis by axis up the chain and takes no account of rotation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) {
        Vec3 ps = p->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

bool Transform::SetField(const std::string& name, const FieldValue& value) {
    if (name == "localPosition") SetLocalPosition(value.AsVec3(localPosition_));
    else if (name == "localScale") SetLocalScale(value.AsVec3(localScale_));
    else if (name == "localEulerAngles") SetLocalEulerAngles(value.AsVec3(localEuler_));
    else return Component::SetField(name, value);
    return true;
}

void Transform::CopyFrom(const Transform& other) {
    // This transform takes the place of `other` on its object: what the
    // children computed above themselves no longer holds.
    if (const GameObject* g = other.gameObject())
        for (size_t i = 0; i < g->childSlotCount(); ++i)
            if (Transform* t = g->childSlot(i)->transform()) t->PlacementChanged();
    localPosition_ = other.localPosition_;
    localScale_ = other.localScale_;
    localEuler_ = other.localEuler_;
    // Changed reaches children through this transform's own object; the loop above covers those
    // under the object of `other`.
    Changed();
}

}  // namespace engine
