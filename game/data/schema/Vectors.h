#pragma once
// Float vectors of the authoring schema (keys "x", "y", "z", "w"); no table
// column uses them and they have no type identifier.
#include <string>

#include "game/data/schema/JsonNode.h"

namespace cfg {

class Tables;

struct vector2 {
    float X = 0, Y = 0;
    vector2() = default;
    explicit vector2(const JsonNode& node);
    static vector2 Deserializevector2(const JsonNode& node) { return vector2(node); }
    void ResolveRef(const Tables&) {}
    std::string ToString() const;
};

struct vector3 {
    float X = 0, Y = 0, Z = 0;
    vector3() = default;
    explicit vector3(const JsonNode& node);
    static vector3 Deserializevector3(const JsonNode& node) { return vector3(node); }
    void ResolveRef(const Tables&) {}
    std::string ToString() const;
};

struct vector4 {
    float X = 0, Y = 0, Z = 0, W = 0;
    vector4() = default;
    explicit vector4(const JsonNode& node);
    static vector4 Deserializevector4(const JsonNode& node) { return vector4(node); }
    void ResolveRef(const Tables&) {}
    std::string ToString() const;
};

}  // namespace cfg
