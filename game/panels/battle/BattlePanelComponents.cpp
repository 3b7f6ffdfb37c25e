/*
 * Enters the seven battle panel classes in the engine's type registry, each under its own class
 * name as the string key.
 */
#include "game/panels/battle/BattlePanelComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/panels/battle/BattleFormationPanel.h"
#include "game/panels/battle/BattleResultPanel.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/EnemyConfirmPanel.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/battle/HelpBattellePanel.h"
#include "game/panels/battle/PkPanel.h"

namespace {
template <class T>
void Add(const char* name) {
    // A name already present keeps its earlier entry, so running the registration a second time
    // changes nothing.
    if (!engine::TypeRegistry::Has(name)) engine::TypeRegistry::Register<T>(name);
}
}  // namespace

void RegisterBattlePanelComponents() {
    Add<EnemyPanel>("EnemyPanel");
    Add<EnemyConfirmPanel>("EnemyConfirmPanel");
    Add<BattleFormationPanel>("BattleFormationPanel");
    Add<PkPanel>("PkPanel");
    Add<EnemyBattlePanel>("EnemyBattlePanel");
    Add<BattleResultPanel>("BattleResultPanel");
    Add<HelpBattellePanel>("HelpBattellePanel");
}
