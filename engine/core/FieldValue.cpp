/*
 * Turns template values into vectors and colors, choosing the path by the value's kind and
 * returning the caller's fallback when no shape fits. A list item that is not a number reads as 0.
 */
#include "engine/core/FieldValue.h"

#include <cstdlib>

namespace engine {

// Scans in file order, so the first of two equal keys wins.
const FieldValue* FieldValue::Find(const std::string& key) const {
    for (auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

Vec2 FieldValue::AsVec2(Vec2 fallback) const {
    if (kind == Kind::Array && items.size() >= 2) return {items[0].AsFloat(), items[1].AsFloat()};
    if (kind == Kind::Object) {
        auto* x = Find("x");
        auto* y = Find("y");
        return {x ? x->AsFloat() : fallback.x, y ? y->AsFloat() : fallback.y};
    }
    return fallback;
}

Vec3 FieldValue::AsVec3(Vec3 fallback) const {
    // A two-item list gets z = 0, not the fallback's z.
    if (kind == Kind::Array && items.size() >= 2)
        return {items[0].AsFloat(), items[1].AsFloat(), items.size() > 2 ? items[2].AsFloat() : 0.0f};
    if (kind == Kind::Object) {
        auto* x = Find("x");
        auto* y = Find("y");
        auto* z = Find("z");
        return {x ? x->AsFloat() : fallback.x, y ? y->AsFloat() : fallback.y, z ? z->AsFloat() : fallback.z};
    }
    return fallback;
}

Color FieldValue::AsColor(Color fallback) const {
    if (kind == Kind::Array && items.size() >= 3)
        return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items.size() > 3 ? items[3].AsFloat() : 1.0f};
    if (kind == Kind::String && (str.size() == 7 || str.size() == 9) && str[0] == '#') {
        // Two digits per channel: "#FF8000" gives 1, 128/255 and 0, with alpha 1.
        auto hex = [&](size_t i) { return static_cast<float>(std::strtol(str.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
        return {hex(1), hex(3), hex(5), str.size() == 9 ? hex(7) : 1.0f};
    }
    return fallback;
}

}  // namespace engine
