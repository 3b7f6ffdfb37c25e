#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldValue.h"

// Template fields of the staff panels that list pictures by name (the
// policy and area pictures): a list of strings, an entry that is not a
// string reads as no picture.
namespace stafffields {

inline bool SetNames(std::vector<std::string>& names, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array) return false;
    names.clear();
    for (const auto& item : v.items) names.push_back(item.IsString() ? item.AsString() : std::string());
    return true;
}

}  // namespace stafffields
