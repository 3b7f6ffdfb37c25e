#pragma once
// The garment models of the fashion pages: templates of the "ui" archive
// ("DesignCloth{n}", "FashionBookCard{n}") whose children "ClothImage{k}"
// picture the garment at each design stage, one of them shown at a time.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "game/panels/common/ChildSearch.h"

namespace fashioncloth {

// A template field naming one template per garment (a list of names; null
// or a missing entry leaves the garment without one).
template <size_t N>
bool ReadNames(std::array<std::string, N>& out, const engine::FieldValue& v) {
    if (v.kind != engine::FieldValue::Kind::Array) return false;
    for (size_t i = 0; i < N; ++i) out[i] = i < v.items.size() && v.items[i].IsString() ? v.items[i].str : "";
    return true;
}

// The T of the first object named `name` below `root` (root included), depth first.
template <class T>
T* FindDeep(engine::GameObject* root, std::string_view name) {
    engine::GameObject* go = childsearch::FindDepthFirst(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

// Makes a copy of the template under `parent` and hands it to `made` (at
// once when the template is loaded already, else when it arrives); a
// template that cannot be had is logged and nothing is made.
void MakeModel(const std::string& templateName, engine::GameObject* parent,
               std::function<void(engine::GameObject*)> made);

// Of the children "ClothImage{from}" … "ClothImage{to}", only "ClothImage{shown}" is active.
void ShowOnly(engine::GameObject* model, int shown, int from, int to);

}  // namespace fashioncloth

namespace fashioncloth {

// A copy of a live object of the fashion pages made again from the
// template it was made from, placed like the original under `parent`; null
// when there is no such template.
engine::GameObject* CopyFromTemplate(engine::GameObject* original, const std::string& templateName,
                                     engine::GameObject* parent);

}  // namespace fashioncloth
