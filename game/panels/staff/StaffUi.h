#pragma once
// Small pieces the staff panels share: the data store once it has loaded,
// showing and hiding by reference, writing a label, and template fields
// that list pictures by name.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/store/SaveLoadDatas.h"

namespace staffui {

inline SaveLoadDatas* Store() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store && store->IsInitialized() ? store : nullptr;
}
inline PeopleData* People() { return Store() ? Store()->PeopleData() : nullptr; }
inline BaseResource* Money() { return Store() ? Store()->BaseResource() : nullptr; }

// Writes the active flag only when it changes.
inline void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
// An object, or the object of a component.
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        SetShown(ref.Get(), shown);
    else if (T* c = ref.Get())
        SetShown(c->gameObject(), shown);
}

inline void SetLabel(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (engine::TextGraphic* t = label.Get()) t->SetText(text);
}

// A list of picture names: an entry that is not a string reads as no picture.
inline bool SetNames(std::vector<std::string>& names, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array) return false;
    names.clear();
    for (const auto& item : v.items) names.push_back(item.IsString() ? item.AsString() : std::string());
    return true;
}

}  // namespace staffui
