#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/FieldValue.h"
#include "engine/core/Math.h"

namespace engine {

// A 2-D affine map, as the UI uses it to go from a rect's local space to
// screen pixels: (x, y) → (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr bool operator==(const Affine2&) const = default;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: first o, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // False (and the identity) when the map squashes the plane to a line,
    // for instance a rect turned 90° about y or scaled to 0.
    bool Invert(Affine2& out) const {
        float det = Determinant();
        float norm = a * a + b * b + c * c + d * d;
        if (!(norm > 0) || std::fabs(det) <= 1e-6f * norm) {
            out = {};
            return false;
        }
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
};

// Where text or a group's children sit inside their rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// 0 (left) .. 1 (right) and 0 (top) .. 1 (bottom) for an anchor.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorYFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Reads an enumeration from a template value: its name (as listed in
// `names`, which must follow the enumeration's order) or its number.
// Returns false for anything else.
template <class E, size_t N>
bool ReadEnum(const FieldValue& v, const std::string_view (&names)[N], E& out) {
    if (v.kind == FieldValue::Kind::Number) {
        int i = v.AsInt(-1);
        if (i < 0 || i >= static_cast<int>(N)) return false;
        out = static_cast<E>(i);
        return true;
    }
    if (v.kind == FieldValue::Kind::String) {
        for (size_t i = 0; i < N; ++i)
            if (names[i] == v.str) {
                out = static_cast<E>(i);
                return true;
            }
    }
    return false;
}
inline const std::string_view kTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};

// Field helpers for template values of the expected kind.
inline bool IsNumberField(const FieldValue& v) { return v.kind == FieldValue::Kind::Number; }
inline bool IsBoolField(const FieldValue& v) {
    return v.kind == FieldValue::Kind::Bool || v.kind == FieldValue::Kind::Number;
}
inline bool IsVecField(const FieldValue& v) {
    return (v.kind == FieldValue::Kind::Array && v.items.size() >= 2) || v.kind == FieldValue::Kind::Object;
}
inline bool IsColorField(const FieldValue& v) {
    return (v.kind == FieldValue::Kind::Array && v.items.size() >= 3) ||
           (v.kind == FieldValue::Kind::String && !v.str.empty() && v.str[0] == '#');
}

}  // namespace engine
