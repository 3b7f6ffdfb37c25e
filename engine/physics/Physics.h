#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The least 3D scene the ray and overlap queries need: box and sphere
// colliders on objects, each on one of 32 layers. Colliders are placed by
// their object's world position and scale and stay aligned with the world
// axes (the engine's transforms only turn flat UI pictures). Objects that
// are inactive in the hierarchy, and switched-off colliders, take no part.
class Collider : public Behaviour {
public:
    // 0..31; a query's layer mask selects layers by bit.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Offset from the object's position, in the object's local units.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }

    Vec3 WorldCenter() const;

protected:
    Vec3 center_{};

private:
    int layer_ = 0;
};

class BoxCollider : public Collider {
public:
    // Full edge lengths in local units, scaled by the object's world scale.
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s) { size_ = s; }
    Vec3 WorldHalfExtents() const;

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    // Scaled by the largest axis of the object's world scale.
    float WorldRadius() const;

private:
    float radius_ = 0.5f;
};

// A half-line from `origin` along `direction` (normalised on construction).
// A direction of no length, or a NaN or infinity in the ray, hits nothing.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vec3 o, Vec3 d);
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    GameObject* gameObject() const;
};

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = 3.4028235e38f;

    // The nearest hit within `maxDistance` on the masked layers.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);
    // Every hit, nearest first; colliders at the same distance in scene order.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers);
    // Colliders touching the box (rotated by Euler angles in degrees, applied
    // about z, then x, then y), in scene order: roots in creation order, each
    // tree from the top down.
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Vec3 rotationEuler = {},
                                             int layerMask = kAllLayers);
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = kAllLayers);

    // The colliders that take part, in scene order.
    static std::vector<Collider*> SceneColliders(int layerMask);
};

}  // namespace engine
