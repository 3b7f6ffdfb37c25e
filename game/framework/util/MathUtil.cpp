/*
 * Converts angles and answers distance, screen and sector questions from plain coordinates,
 * without keeping state. The planar functions ignore the third axis.
 */
#include "game/framework/util/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float MathUtil::Deg2Rad(float deg) { return deg * (std::numbers::pi_v<float> / 180.0f); }
float MathUtil::Rad2Deg(float rad) { return rad * (180.0f / std::numbers::pi_v<float>); }

float MathUtil::GetObjDistanceXZ(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
// The limit is inclusive: a distance equal to dis passes.
bool MathUtil::CheckObjDistanceXZ(engine::Vec3 a, engine::Vec3 b, float dis) { return GetObjDistanceXZ(a, b) <= dis; }

float MathUtil::GetObjDistanceXY(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
bool MathUtil::CheckObjDistanceXY(engine::Vec3 a, engine::Vec3 b, float dis) { return GetObjDistanceXY(a, b) <= dis; }

bool MathUtil::IsWorldPosOutScreen(engine::Vec3 p, engine::Vec2 size) {
    // A point exactly on the border counts as inside, and z is not consulted.
    return p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y;
}

bool MathUtil::IsInSectorRangeXZ(engine::Vec3 pos, engine::Vec3 forward, engine::Vec3 targetPos, float radius,
                                 float angle) {
    if (GetObjDistanceXZ(pos, targetPos) > radius) return false;
    double fx = forward.x, fz = forward.z;
    double tx = static_cast<double>(targetPos.x) - pos.x, tz = static_cast<double>(targetPos.z) - pos.z;
    double lenProduct = std::sqrt(fx * fx + fz * fz) * std::sqrt(tx * tx + tz * tz);
    double deg = 0;
    // A target at pos, or a zero forward, has no direction; deg stays 0.
    if (lenProduct >= 1e-15) {
        // Dividing by the lengths lets forward have any length. Rounding can push the cosine past
        // 1, where acos would return NaN.
        double c = std::clamp((fx * tx + fz * tz) / lenProduct, -1.0, 1.0);
        deg = std::acos(c) * 180.0 / std::numbers::pi;
    }
    // angle is the full opening: 120 allows 60 degrees to either side of forward.
    return deg <= angle / 2.0;
}
