/*
 * Ties each float vector's JSON keys to its members in one column list, which both the constructor
 * from a node and ToString hand to the shared column helpers, so reading and printing cannot
 * disagree on the fields.
 */
#include "game/data/schema/Vectors.h"

#include "game/data/schema/BeanColumns.h"

namespace cfg {

std::span<const detail::Column<vector2>> Vector2Columns() {
    // Static because the returned span only points at the array; a local one would be gone once
    // the function returns.
    static const detail::Column<vector2> columns[] = {{"x", &vector2::X}, {"y", &vector2::Y}};
    return columns;
}

std::span<const detail::Column<vector3>> Vector3Columns() {
    static const detail::Column<vector3> columns[] = {{"x", &vector3::X}, {"y", &vector3::Y}, {"z", &vector3::Z}};
    return columns;
}

std::span<const detail::Column<vector4>> Vector4Columns() {
    static const detail::Column<vector4> columns[] = {
        {"x", &vector4::X}, {"y", &vector4::Y}, {"z", &vector4::Z}, {"w", &vector4::W}};
    return columns;
}

// The default member initialisers have already set X and Y to 0 when this body runs.
vector2::vector2(const JsonNode& node) { detail::ReadColumns(*this, node, Vector2Columns()); }
vector3::vector3(const JsonNode& node) { detail::ReadColumns(*this, node, Vector3Columns()); }
vector4::vector4(const JsonNode& node) { detail::ReadColumns(*this, node, Vector4Columns()); }

std::string vector2::ToString() const { return detail::FormatColumns(*this, Vector2Columns()); }
std::string vector3::ToString() const { return detail::FormatColumns(*this, Vector3Columns()); }
std::string vector4::ToString() const { return detail::FormatColumns(*this, Vector4Columns()); }

}  // namespace cfg
