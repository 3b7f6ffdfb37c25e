#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

// Angles, planar distances, a sector test, and ray and overlap queries
// against the engine's collider scene.
class MathUtil {
public:
    static float Deg2Rad(float deg);
    static float Rad2Deg(float rad);
    static float GetObjDistanceXZ(engine::Vec3 src, engine::Vec3 target);
    static bool CheckObjDistanceXZ(engine::Vec3 src, engine::Vec3 target, float dis);
    static float GetObjDistanceXY(engine::Vec3 src, engine::Vec3 target);
    static bool CheckObjDistanceXY(engine::Vec3 src, engine::Vec3 target, float dis);
    // True when the point, as screen pixels of a screen of the given size, lies outside it.
    static bool IsWorldPosOutScreen(engine::Vec3 screenPos, engine::Vec2 screenSize);
    static bool IsInSectorRangeXZ(engine::Vec3 pos, engine::Vec3 forward, engine::Vec3 targetPos, float radius,
                                  float angle);

    // The nearest hit within `maxDistance` on the layers of `layerMask`: the
    // callback receives the hit (T = engine::RaycastHit), the hit object
    // (T = engine::GameObject) or that object's component of type T (null
    // when it has none). False, and no call, when nothing was hit.
    template <class T = engine::RaycastHit, class F>
    static bool RayCast(const engine::Ray& ray, F&& callBack, float maxDistance, int layerMask) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray, hit, maxDistance, layerMask)) return false;
        Deliver<T>(hit, callBack);
        return true;
    }
    // The same for every hit, nearest first.
    template <class T = engine::RaycastHit, class F>
    static bool RayCastAll(const engine::Ray& ray, F&& callBack, float maxDistance, int layerMask) {
        auto hits = engine::Physics::RaycastAll(ray, maxDistance, layerMask);
        for (const auto& hit : hits) Deliver<T>(hit, callBack);
        return !hits.empty();
    }
    // For every collider touching the box (rotation as Euler angles in
    // degrees) or the sphere, in scene order: the callback receives the
    // collider (T = engine::Collider), its object (T = engine::GameObject) or
    // the object's component of type T (null when it has none).
    template <class T, class F>
    static void OverlapBox(engine::Vec3 center, engine::Vec3 rotation, engine::Vec3 halfExtents, int layerMask,
                           F&& callBack) {
        for (auto* c : engine::Physics::OverlapBox(center, halfExtents, rotation, layerMask)) callBack(Pick<T>(c));
    }
    template <class T, class F>
    static void OverlapSphere(engine::Vec3 center, float radius, int layerMask, F&& callBack) {
        for (auto* c : engine::Physics::OverlapSphere(center, radius, layerMask)) callBack(Pick<T>(c));
    }

private:
    template <class T>
    static T* Pick(engine::Collider* c) {
        if constexpr (std::is_same_v<T, engine::Collider>) return c;
        else if constexpr (std::is_same_v<T, engine::GameObject>) return c->gameObject();
        else return c->gameObject()->GetComponent<T>();
    }
    template <class T, class F>
    static void Deliver(const engine::RaycastHit& hit, F& callBack) {
        if constexpr (std::is_same_v<T, engine::RaycastHit>) callBack(hit);
        else callBack(Pick<T>(hit.collider));
    }
};
