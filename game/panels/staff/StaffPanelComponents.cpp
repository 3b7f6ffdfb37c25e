/*
 * Enters the staff panel classes in the engine's type registry under fixed names, through one
 * helper that skips names already taken.
 */
#include "game/panels/staff/StaffPanelComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/panels/staff/CohesionLimitUpgradePanel.h"
#include "game/panels/staff/CompanyArea.h"
#include "game/panels/staff/PeopleMgrPage.h"
#include "game/panels/staff/People_Middle.h"
#include "game/panels/staff/PolicyCard.h"
#include "game/panels/staff/PolicyUpgradePanel.h"
#include "game/panels/staff/TrainPlane.h"
#include "game/panels/staff/WelfareConfirmPanel.h"

namespace {
// The check lets RegisterStaffPanelComponents run more than once: an existing entry stays and
// nothing is registered over it.
template <class T>
void Add(const char* name) {
    if (!engine::TypeRegistry::Has(name)) engine::TypeRegistry::Register<T>(name);
}
}  // namespace

// The strings are the lookup keys, so renaming a class doesn't change the name templates use.
void RegisterStaffPanelComponents() {
    Add<People_Middle>("People_Middle");
    Add<TrainPlane>("TrainPlane");
    Add<PeopleMgrPage>("PeopleMgrPage");
    Add<WelfareConfirmPanel>("WelfareConfirmPanel");
    Add<CohesionLimitUpgradePanel>("CohesionLimitUpgradePanel");
    Add<PolicyUpgradePanel>("PolicyUpgradePanel");
    Add<CompanyArea>("CompanyArea");
    Add<PolicyCard>("PolicyCard");
}
