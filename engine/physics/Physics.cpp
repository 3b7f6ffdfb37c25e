/*
 * Answers ray and overlap queries by brute force: each query gathers the live colliders from the
 * World's object trees through SceneColliders, then tests them one at a time with exact geometry.
 * Rays go through Intersect, overlaps through the separating-axis and closest-point helpers.
 * Collider boxes are treated as world-aligned; rotation enters just with the box given to
 * OverlapBox. The tests rely on half extents and radii that WorldHalfExtents and WorldRadius make
 * non-negative, and on ray directions that the Ray constructor brings to unit length. No state is
 * kept between queries.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vec3 Unit(int i) { return i == 0 ? Vec3{1, 0, 0} : (i == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}); }

// A layer outside 0..31 matches no mask, which also keeps the shift defined. The mask is shifted
// as unsigned, so kAllLayers (-1) has its bit set for all 32 layers, including 31.
bool OnLayers(const Collider& c, int layerMask) {
    return c.layer() >= 0 && c.layer() < 32 && (static_cast<uint32_t>(layerMask) >> c.layer() & 1u) != 0;
}

// A box's own axes in world space: the columns of the rotation about z, then x, then y.
struct Orientation {
    Vec3 axis[3];
};

// Turns the three unit vectors and stores the results as the box's axes. With z = 90 and the rest
// 0, axis[0] becomes (0, 1, 0) up to rounding.
Orientation FromEuler(Vec3 euler) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    float cx = std::cos(euler.x * kDeg), sx = std::sin(euler.x * kDeg);
    float cy = std::cos(euler.y * kDeg), sy = std::sin(euler.y * kDeg);
    float cz = std::cos(euler.z * kDeg), sz = std::sin(euler.z * kDeg);
    auto turn = [&](Vec3 v) {
        // Here z and x are the whole vector after the turn about that axis, not components;
        // swapping the steps would change the meaning of the angles.
        Vec3 z{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
        Vec3 x{z.x, z.y * cx - z.z * sx, z.y * sx + z.z * cx};
        return Vec3{x.x * cy + x.z * sy, x.y, -x.x * sy + x.z * cy};
    };
    return {{turn(Unit(0)), turn(Unit(1)), turn(Unit(2))}};
}

// The point of an oriented box nearest to `p`.
Vec3 ClosestOnBox(Vec3 p, Vec3 center, Vec3 half, const Orientation& o) {
    Vec3 d = p - center, q = center;
    for (int i = 0; i < 3; ++i) {
        float h = Axis(half, i);
        // Projects the offset on each axis and limits it to the box, so a point inside comes back
        // as itself. With half extents of 1 around the origin and no rotation, (3, 0.5, 0) gives
        // (1, 0.5, 0). std::clamp needs -h <= h, so half extents must not be negative.
        q = q + o.axis[i] * std::clamp(Dot(d, o.axis[i]), -h, h);
    }
    return q;
}

bool SphereTouchesBox(Vec3 sc, float r, Vec3 center, Vec3 half, const Orientation& o) {
    Vec3 d = sc - ClosestOnBox(sc, center, half, o);
    return Dot(d, d) <= r * r;
}

// Separating axes between a world-aligned box `a` and an oriented box `b`;
// touching counts as overlapping.
bool BoxesOverlap(Vec3 ca, Vec3 ha, Vec3 cb, Vec3 hb, const Orientation& o) {
    // R[i][j] is the world component i of b's axis j, so it converts between the two frames.
    float R[3][3], AbsR[3][3];
    // When edges are nearly parallel their cross product is close to zero and rounding could
    // report a false gap; the small addition tips such cases towards overlapping.
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Axis(o.axis[j], i);
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    Vec3 tv = cb - ca;
    float t[3] = {tv.x, tv.y, tv.z};
    float a[3] = {ha.x, ha.y, ha.z}, b[3] = {hb.x, hb.y, hb.z};
    // First the three world axes, which are a's face normals: the boxes are apart if the centre
    // distance exceeds both reaches.
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    // Then b's three face normals, with the centre offset projected on each.
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + b[j]) return false;
    }
    // Last the nine cross products of an axis of a with one of b, which catch boxes separated edge
    // to edge. A box has no reach along a cross product with its own axis, so two terms per box
    // are enough.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Zero angles give the plain x, y, z axes, letting OverlapSphere use the oriented-box test for
// unrotated colliders.
const Orientation kWorldAxes = FromEuler({});

// Distance along the ray to where it enters the collider; a ray that starts
// inside a collider does not hit it.
bool Intersect(const Ray& ray, const Collider& c, RaycastHit& hit) {
    Vec3 center = c.WorldCenter();
    if (auto* box = ComponentCast<BoxCollider>(&c)) {
        Vec3 half = box->WorldHalfExtents();
        // Slab test: the ray is inside the box between the latest entry and the earliest exit over
        // the three axes. From (0, 0, -5) along +z against half extents of 1 at the origin, z
        // gives 4 and 6, so the hit is at 4 with normal (0, 0, -1).
        float enter = -Physics::kInfinity, leave = Physics::kInfinity;
        int enterAxis = 0;
        for (int i = 0; i < 3; ++i) {
            float o = Axis(ray.origin, i) - Axis(center, i), d = Axis(ray.direction, i), h = Axis(half, i);
            // A ray parallel to a slab never crosses its faces: it misses if it starts outside,
            // otherwise this axis sets no limit. This also avoids dividing by zero.
            if (std::fabs(d) < 1e-12f) {
                if (std::fabs(o) > h) return false;
                continue;
            }
            float t0 = (-h - o) / d, t1 = (h - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) enter = t0, enterAxis = i;
            leave = std::min(leave, t1);
        }
        // A negative entry means the box is behind or around the origin; an entry of exactly 0, on
        // the face and heading in, still counts.
        if (enter > leave || enter < 0) return false;
        hit.distance = enter;
        hit.normal = Unit(enterAxis) * (Axis(ray.direction, enterAxis) > 0 ? -1.0f : 1.0f);
    } else if (auto* sphere = ComponentCast<SphereCollider>(&c)) {
        float r = sphere->WorldRadius();
        Vec3 oc = ray.origin - center;
        // The quadratic for a unit direction, with its leading coefficient of 1 left out. Starting
        // 5 in front of a sphere of radius 1: b = -5, k = 24, disc = 1, so t = 4.
        float b = Dot(oc, ray.direction), k = Dot(oc, oc) - r * r;
        float disc = b * b - k;
        // k < 0 means the origin lies inside the sphere; disc < 0 means the line passes it by.
        if (k < 0 || disc < 0) return false;
        float t = -b - std::sqrt(disc);
        if (t < 0) return false;
        hit.distance = t;
        hit.normal = r > 0 ? (ray.GetPoint(t) - center) * (1.0f / r) : Vec3{};
    } else {
        return false;
    }
    hit.point = ray.GetPoint(hit.distance);
    hit.collider = const_cast<Collider*>(&c);
    return true;
}

}  // namespace

Vec3 Collider::WorldCenter() const {
    return transform()->TransformPoint(center_);
}

Vec3 BoxCollider::WorldHalfExtents() const {
    Vec3 s = transform()->lossyScale();
    // Absolute values keep mirrored scales usable: size 2 at scale -3 gives a half extent of 3.
    return {std::fabs(size_.x * s.x) / 2, std::fabs(size_.y * s.y) / 2, std::fabs(size_.z * s.z) / 2};
}

float SphereCollider::WorldRadius() const {
    Vec3 s = transform()->lossyScale();
    return std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Ray::Ray(Vec3 o, Vec3 d) : origin(o), direction(d) {
    // Brought to its largest component first: a very long or very short
    // direction keeps its way instead of its length overflowing to infinity
    // or underflowing to 0. One that is 0 or not finite stays as given, and
    // the queries take it as no ray at all.
    const float largest = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    // Written as a negated comparison so that NaN is turned away together with 0.
    if (!(largest > 0) || !std::isfinite(largest)) return;
    const Vec3 scaled{d.x / largest, d.y / largest, d.z / largest};
    direction = scaled * (1.0f / scaled.Length());
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

std::vector<Collider*> Physics::SceneColliders(int layerMask) {
    std::vector<Collider*> out;
    for (GameObject* root : World::Get().Roots())
        for (Collider* c : root->GetComponentsInChildren<Collider>(false))
            if (c->IsActiveAndEnabled() && OnLayers(*c, layerMask)) out.push_back(c);
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    // A direction of no length, or a NaN or infinity anywhere in the ray, is
    // no ray: the slab and sphere tests would skip such an axis and report
    // hits along the others.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || ray.direction == Vec3{}) return hits;
    for (Collider* c : SceneColliders(layerMask)) {
        RaycastHit hit;
        // A negative or NaN maxDistance lets nothing through, since hit distances are never below
        // 0.
        if (Intersect(ray, *c, hit) && hit.distance <= maxDistance) hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Takes the front of the sorted list, so it costs as much as RaycastAll. On a miss `hit` keeps its
// former contents.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Vec3 rotationEuler, int layerMask) {
    Orientation o = FromEuler(rotationEuler);
    std::vector<Collider*> out;
    for (Collider* c : SceneColliders(layerMask)) {
        bool touches = false;
        if (auto* box = ComponentCast<BoxCollider>(c))
            touches = BoxesOverlap(box->WorldCenter(), box->WorldHalfExtents(), center, halfExtents, o);
        else if (auto* sphere = ComponentCast<SphereCollider>(c))
            touches = SphereTouchesBox(sphere->WorldCenter(), sphere->WorldRadius(), center, halfExtents, o);
        if (touches) out.push_back(c);
    }
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    for (Collider* c : SceneColliders(layerMask)) {
        bool touches = false;
        if (auto* box = ComponentCast<BoxCollider>(c)) {
            touches = SphereTouchesBox(center, radius, box->WorldCenter(), box->WorldHalfExtents(), kWorldAxes);
        } else if (auto* sphere = ComponentCast<SphereCollider>(c)) {
            Vec3 d = sphere->WorldCenter() - center;
            // Compared as squares to avoid a root; centres 5 apart with radii 2 and 3 touch, as 25
            // <= 25.
            float r = radius + sphere->WorldRadius();
            touches = Dot(d, d) <= r * r;
        }
        if (touches) out.push_back(c);
    }
    return out;
}

}  // namespace engine
