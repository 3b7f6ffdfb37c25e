#pragma once
#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

#include <vector>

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

// A list of pictures: names, or {"name": ..., "size": [w, h]}; null entries
// stay empty. Anything else refuses the field.
inline bool SetSprites(std::vector<engine::Sprite>& out, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array) return false;
    out.clear();
    for (const engine::FieldValue& item : v.items) {
        if (item.IsNull()) {
            out.emplace_back();
        } else if (item.IsString()) {
            out.emplace_back(item.str);
        } else if (const engine::FieldValue* name = item.Find("name"); name && name->IsString()) {
            const engine::FieldValue* size = item.Find("size");
            out.emplace_back(name->str, size ? size->AsVec2() : engine::Vec2{});
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace panelfields
