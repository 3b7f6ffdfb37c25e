/*
 * Fills the task slots of MainScreenLinks that are still empty, then shows the three main-screen
 * panels and puts the touch effects on the host object.
 */
#include "game/panels/main/MainScreen.h"

#include "engine/core/GameObject.h"
#include "game/framework/UIMgr.h"
#include "game/panels/common/TouchEffectManager.h"
#include "game/panels/main/BkGroundImg.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/TopResource.h"
#include "game/panels/menus/TaskPanel.h"

void OpenMainScreen(engine::GameObject* effectsHost) {
    // The task badges ask the task rules (unless something stands in for them).
    auto& tasks = MainScreenLinks::Get().tasks;
    // Filled before the panels are shown, so a badge refreshed while they open can already ask.
    if (!tasks.checkAllTaskCompletion) tasks.checkAllTaskCompletion = [] { TaskPanel::CheckAllTaskCompletion(); };
    if (!tasks.hasClaimableRewards) tasks.hasClaimableRewards = [] { return TaskPanel::HasClaimableRewards(); };
    auto* ui = UIMgr::Instance();
    ui->ShowPanel<BkGroundImg>(E_UILayer::Ground);
    ui->ShowPanel<TopResource>(E_UILayer::UpperTop);
    ui->ShowPanel<BottomResource>(E_UILayer::Bottom);
    // The component test keeps a repeated call from adding a second manager.
    if (effectsHost && !effectsHost->GetComponent<TouchEffectManager>()) effectsHost->AddComponent<TouchEffectManager>();
}
