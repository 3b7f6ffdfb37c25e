/*
 * Logs a warning naming the caller first, then the wanted panel.
 */
#include "game/panels/main/PanelsToCome.h"

#include "engine/core/Log.h"

void PanelNotBuiltYet(std::string_view caller, std::string_view panelClass) {
    engine::Log::Warningf("[{}] {} 尚未制作，暂时无法打开", caller, panelClass);
}
