/*
 * Passes a button's usable state to ButtonUtils, or does nothing when the reference is empty.
 */
#include "game/panels/menus/MenuWidgets.h"

#include "engine/ui/Button.h"
#include "game/panels/common/ButtonUtils.h"

namespace menuwidgets {

void SetUsable(const engine::Ref<engine::Button>& button, bool usable) {
    if (engine::Button* b = button.Get()) ButtonUtils::UpdateButtonState(b, usable);
}

}  // namespace menuwidgets
