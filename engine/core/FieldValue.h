#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Component;

// A value for a component field, as a template gives it: null, bool, number,
// string, list, record, or a reference to another object of the same template
// (already resolved to the object, or to one of its components).
struct FieldEntry;

struct FieldValue {
    enum class Kind { Null, Bool, Number, String, Array, Object, ObjectRef, ComponentRef };
    Kind kind = Kind::Null;
    bool b = false;
    double number = 0;
    std::string str;
    std::vector<FieldValue> items;
    std::vector<FieldEntry> fields;  // in file order
    GameObject* object = nullptr;
    Component* component = nullptr;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    // Numbers beyond the target's range are held at its ends (a damaged
    // template must not make an undefined conversion).
    float AsFloat(float fallback = 0) const {
        if (kind != Kind::Number || std::isnan(number)) return fallback;
        constexpr double kMax = std::numeric_limits<float>::max();
        return static_cast<float>(std::clamp(number, -kMax, kMax));
    }
    int AsInt(int fallback = 0) const {
        if (kind != Kind::Number || std::isnan(number)) return fallback;
        return static_cast<int>(std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                           static_cast<double>(std::numeric_limits<int>::max())));
    }
    bool AsBool(bool fallback = false) const {
        return kind == Kind::Bool ? b : (kind == Kind::Number ? number != 0 : fallback);
    }
    const std::string& AsString() const { return str; }
    const FieldValue* Find(const std::string& key) const;
    // [x, y] or {"x":..,"y":..}
    Vec2 AsVec2(Vec2 fallback = {}) const;
    Vec3 AsVec3(Vec3 fallback = {}) const;
    // [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
    Color AsColor(Color fallback = Color::White()) const;
};

// One named field of a record value; shaped like a pair so that structured
// bindings and .first / .second both read naturally.
struct FieldEntry {
    std::string first;
    FieldValue second;
};

}  // namespace engine
