#pragma once
#include <array>

#include "game/panels/common/PanelFields.h"

// Template fields holding a fixed number of references to objects of the
// panel's template (one per line, per gear, ...): a list, missing entries
// read as empty.
namespace panelfields {

template <class T, size_t N>
bool SetRefList(std::array<engine::Ref<T>, N>& slots, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array) return false;
    for (size_t i = 0; i < N; ++i) {
        if (i >= v.items.size()) {
            slots[i].Reset();
        } else if (!SetRef(slots[i], v.items[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace panelfields
