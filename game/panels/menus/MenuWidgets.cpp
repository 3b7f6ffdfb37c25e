#include "game/panels/menus/MenuWidgets.h"

#include "engine/ui/Button.h"
#include "game/panels/common/ButtonUtils.h"

namespace menuwidgets {

engine::GameObject* FindDeep(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (engine::GameObject* child : root->children())
        if (engine::GameObject* found = FindDeep(child, name)) return found;
    return nullptr;
}

void SetUsable(const engine::Ref<engine::Button>& button, bool usable) {
    if (engine::Button* b = button.Get()) ButtonUtils::UpdateButtonState(b, usable);
}

}  // namespace menuwidgets
