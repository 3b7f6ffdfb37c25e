#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <vector>

#include "game/framework/BasePanel.h"

namespace engine {
class Button;
}

// Small steps the menu panels share: each skips a control the template
// does not have.
namespace menuwidgets {

template <class T>
void Show(const engine::Ref<T>& control, bool on) {
    if (T* c = control.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            c->SetActive(on);
        else
            c->gameObject()->SetActive(on);
    }
}

inline void SetText(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (engine::TextGraphic* t = label.Get()) t->SetText(text);
}

// The panel's registered control of that name and kind, or null without
// the error log of GetControl (for controls a template may leave out).
template <class T>
T* Optional(const BasePanel& panel, const std::string& name) {
    const std::vector<std::string> names = panel.ControlNames();
    if (!std::binary_search(names.begin(), names.end(), name)) return nullptr;
    return panel.GetControl<T>(name);
}

// Usable: interactable and white; unusable: not interactable, greyed.
void SetUsable(const engine::Ref<engine::Button>& button, bool usable);

}  // namespace menuwidgets
