/*
 * Runs the scene's start-up as one chain of coroutines. Start launches InitializeMainScene, which
 * lets a frame pass and then awaits the story, the game manager and the UI set-up in turn, so a
 * stage begins only after the one before it has finished. The first two stages poll every 0.1
 * seconds; nothing notifies them.
 */
#include "game/startup/Main.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/company/CompanyStore.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/main/MainScreen.h"
#include "game/panels/menus/RebuildPanel.h"
#include "game/panels/menus/SettingPanel.h"
#include "game/panels/menus/ShopPanel.h"
#include "game/panels/menus/TaskPanel.h"
#include "game/panels/research/ResearchPanel.h"
#include "game/startup/GameManager.h"
#include "game/startup/StartupPopups.h"

void Main::Start() { engine::StartRoutine(this, InitializeMainScene()); }

bool Main::CheckIfNeedStory() const {
    SaveLoadDatas* store = CompanyStore();
    const SettingData* settings = store ? store->SettingData() : nullptr;
    return !settings || !settings->hasShownStory;
}

engine::Routine Main::InitializeMainScene() {
    co_await engine::NextFrame();
    if (CheckIfNeedStory()) {
        if (GameManager* manager = GameManager::Instance()) manager->ShowStoryPanel();
        // Awaited even when there is no manager to show the story: with no active panel, the wait
        // ends after its first 0.2 seconds.
        co_await WaitForStoryToEnd();
    }
    co_await WaitForGameManagerReady();
    co_await InitializeGameUI();
}

engine::Routine Main::WaitForStoryToEnd() {
    // Gives the panel time to appear; checked at once, it could count as already finished.
    co_await engine::WaitSeconds(0.2f);
    // A panel still loading is not waited for; it shows once it has loaded.
    auto& active = StartupPopups::Get().isStoryPanelActive;
    while (active && active()) co_await engine::WaitSeconds(0.1f);
}

engine::Routine Main::WaitForGameManagerReady() {
    float waited = 0;
    for (;;) {
        // Looked up again in each round, since the manager may not exist yet.
        GameManager* manager = GameManager::Instance();
        if (manager && manager->IsGuideSystemReady()) co_return;
        // Readiness is tested before the limit, so a manager that gets ready during the last step
        // still counts. 20 seconds are about 200 steps of 0.1.
        if (waited >= GAME_MANAGER_WAIT_LIMIT) {
            engine::Log::Error("[Main] 游戏管理器未能按时就绪，直接打开主界面");
            co_return;
        }
        co_await engine::WaitSeconds(0.1f);
        waited += 0.1f;
    }
}

engine::Routine Main::InitializeGameUI() {
    TaskPanel::CheckAllTaskCompletion();
    GameManager* manager = GameManager::Instance();
    OpenMainScreen(manager ? manager->gameObject() : nullptr);
    // Set before the templates are requested and the last frame is awaited, so IsMainScreenOpen
    // does not depend on either.
    mainScreenOpen_ = true;
    // The dialogs of the main screen's buttons: read while the player looks
    // at the screen, so the click that opens one only builds it.
    UIMgr::Instance()->PrepareTemplates({UIMgr::PanelKey<TaskPanel>(), UIMgr::PanelKey<ShopPanel>(),
                                         UIMgr::PanelKey<SettingPanel>(), UIMgr::PanelKey<ResearchPanel>(),
                                         UIMgr::PanelKey<RebuildPanel>(), UIMgr::PanelKey<EnemyPanel>()});
    co_await engine::NextFrame();
}
