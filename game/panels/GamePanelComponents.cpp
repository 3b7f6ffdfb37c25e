#include "game/panels/GamePanelComponents.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/panels/common/TipsPanel.h"

namespace {
template <class T>
void Add(const char* name) {
    if (!engine::TypeRegistry::Has(name)) engine::TypeRegistry::Register<T>(name);
}
}  // namespace

void RegisterGamePanelComponents() {
    Add<TipsPanel>("TipsPanel");
}
