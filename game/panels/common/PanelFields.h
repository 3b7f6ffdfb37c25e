#pragma once
#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Template fields that name another object of the panel's template: a
// component reference, or an object reference (its first T; for a
// GameObject slot, the object itself). Null clears the slot.
namespace panelfields {

template <class T>
bool SetRef(engine::Ref<T>& slot, const engine::FieldValue& value) {
    using Kind = engine::FieldValue::Kind;
    if (value.IsNull()) {
        slot.Reset();
        return true;
    }
    T* found = nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        if (value.kind == Kind::ObjectRef) found = value.object;
        else if (value.kind == Kind::ComponentRef && value.component) found = value.component->gameObject();
    } else {
        if (value.kind == Kind::ComponentRef) found = dynamic_cast<T*>(value.component);
        else if (value.kind == Kind::ObjectRef && value.object) found = value.object->GetComponent<T>();
    }
    if (!found) return false;
    slot = engine::Ref<T>(found);
    return true;
}

}  // namespace panelfields
