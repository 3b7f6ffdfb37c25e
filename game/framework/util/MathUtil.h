#pragma once
#include "engine/core/Math.h"

// Angles, planar distances and a sector test. The ray and overlap queries of
// a 3D physics scene have no counterpart here: this game has no physics.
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
};
