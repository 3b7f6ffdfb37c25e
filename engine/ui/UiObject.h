#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Gives the object a rect transform (keeping its placement) when it has a
// plain one; every UI component calls it when it wakes.
inline RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    return go->ReplaceTransform<RectTransform>();
}

// Creates a UI object (with a rect transform) under a parent.
inline GameObject* CreateUiObject(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    EnsureRectTransform(go);
    return go;
}

}  // namespace engine
