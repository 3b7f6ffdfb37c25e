#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

// Finds an object by name at any depth under a panel's root, inactive ones
// included; the first match wins, so the order of the search matters when a
// name occurs more than once.
namespace childsearch {

// The root itself, then each child's whole subtree in turn (tree order).
engine::GameObject* FindDepthFirst(engine::GameObject* root, std::string_view name);
// Below the root only: all its children first, then, child by child, the
// same search within each.
engine::GameObject* FindChildrenFirst(engine::GameObject* root, std::string_view name);

}  // namespace childsearch
