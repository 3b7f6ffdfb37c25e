/*
 * Runs both public searches through one recursive Find, whose flag picks the order.
 */
#include "game/panels/common/ChildSearch.h"

#include "engine/core/GameObject.h"

namespace childsearch {

namespace {

// If child A holds an X and the root has a later child X, depth-first returns the one inside A,
// children-first the root's own child. A null root gives null.
engine::GameObject* Find(engine::GameObject* root, std::string_view name, bool childrenFirst) {
    if (!root) return nullptr;
    if (!childrenFirst && root->name() == name) return root;
    const auto children = root->children();
    if (childrenFirst)
        for (engine::GameObject* child : children)
            if (child->name() == name) return child;
    for (engine::GameObject* child : children)
        if (engine::GameObject* found = Find(child, name, childrenFirst)) return found;
    return nullptr;
}

}  // namespace

engine::GameObject* FindDepthFirst(engine::GameObject* root, std::string_view name) {
    return Find(root, name, false);
}

engine::GameObject* FindChildrenFirst(engine::GameObject* root, std::string_view name) {
    return Find(root, name, true);
}

}  // namespace childsearch
