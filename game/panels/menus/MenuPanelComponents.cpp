/*
 * Ties the component names used by the templates to their C++ classes, so that the type registry
 * knows the menu panels and the task row by name.
 */
#include "game/panels/menus/MenuPanelComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/panels/menus/AdTestPanel.h"
#include "game/panels/menus/GuidePanel.h"
#include "game/panels/menus/OfflineReward.h"
#include "game/panels/menus/RebuildPanel.h"
#include "game/panels/menus/SettingPanel.h"
#include "game/panels/menus/ShopPanel.h"
#include "game/panels/menus/StoryPanel.h"
#include "game/panels/menus/TaskItem.h"
#include "game/panels/menus/TaskPanel.h"

namespace {
template <class T>
void Add(const char* name) {
    // A name already registered is left as it is, which lets the whole registration run again
    // without registering anything twice.
    if (!engine::TypeRegistry::Has(name)) engine::TypeRegistry::Register<T>(name);
}
}  // namespace

void RegisterMenuPanelComponents() {
    // Each string must equal the name written in the template.
    Add<StoryPanel>("StoryPanel");
    Add<OfflineReward>("OfflineReward");
    Add<TaskPanel>("TaskPanel");
    Add<ShopPanel>("ShopPanel");
    Add<SettingPanel>("SettingPanel");
    Add<RebuildPanel>("RebuildPanel");
    Add<AdTestPanel>("AdTestPanel");
    Add<GuidePanel>("GuidePanel");
    Add<TaskItem>("TaskItem");
}
