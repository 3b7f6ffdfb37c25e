/*
 * Boots the whole game inside the benchmark process and takes it down again. OpenGame clears the
 * engine and the singletons, sets the paths, registers the components and starts a renderer, then
 * drives the startup itself with fixed 1/60 s steps until the tab bar counts five ready pages.
 * Waits are counted in frames, not in wall time. The game's state sits in singletons, so
 * StartEndlessBattle works on whatever OpenGame left open, and CloseGame clears the same state
 * before it deletes the folder.
 */
#include "BenchGame.h"

#include "engine/assets/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/company/ProductLogic.h"
#include "game/company/SellLogic.h"
#include "game/company/TimeManager.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/E_UILayer.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/framework/ABMgr.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/SingletonRegistry.h"
#include "game/panels/GamePanelComponents.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/MainScreen.h"

namespace benchgame {

namespace {
// The flag turns true only when the await resumes, which can take several steps of the engine, so
// the caller has to keep stepping while it polls.
engine::Routine OpenArchives(bool* done) {
    co_await ABMgr::Instance()->Initialize();
    *done = true;
}
}  // namespace

BottomResource* OpenGame(const std::filesystem::path& data, bool window) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    std::filesystem::create_directories(data);
    // Mode and paths are set after the reset and before any manager is asked for, so the new
    // managers start with this run's folder.
    engine::Application::SetHeadless(!window);
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGamePanelComponents();
    // These sizes count for the headless renderer only; StartWindow takes no options.
    engine::RendererOptions options;
    options.width = 1080;
    options.height = 1920;
    if (window) {
        // The player's window: its default size, on the display there is.
        if (!engine::Renderer::StartWindow()) return nullptr;
    } else if (!engine::Renderer::StartHeadless(options)) {
        return nullptr;
    }
    bool archives = false;
    engine::StartRoutine(MonoMgr::Instance(), OpenArchives(&archives));
    // At most 120 steps, two seconds of game time, and fewer once the archives report done.
    for (int i = 0; i < 120 && !archives; ++i) engine::Engine::Step(kDt);
    SaveLoadDatas::Instance()->InitializeData();
    OpenMainScreen(engine::GameObject::Create("GameManager"));
    BottomResource* tabs = nullptr;
    for (int i = 0; i < 240; ++i) {
        engine::Engine::Step(kDt);
        // Looked up afresh on every step, since the tab bar may appear some frames after
        // OpenMainScreen and its pages fill in later still.
        auto found = engine::FindObjectsOfType<BottomResource>(true);
        tabs = found.empty() ? nullptr : found.front();
        if (tabs && tabs->InitializedPanelCount() == 5) break;
    }
    // The loop also ends by running out of its 240 steps, so the condition is tested again here.
    if (!tabs || tabs->InitializedPanelCount() != 5) return nullptr;
    // The pages carry their simulation themselves; a second one would run
    // every line twice.
    engine::GameObject* production = tabs->PageTransform("Product_Middle")->gameObject();
    if (!production->GetComponent<ProductLogic>()) production->AddComponent<ProductLogic>();
    engine::GameObject* sales = tabs->PageTransform("Sell_Middle")->gameObject();
    if (!sales->GetComponent<SellLogic>()) sales->AddComponent<SellLogic>();
    if (auto* clock = TimeManager::Instance()) clock->SuspendAutosaveForBenchmark(!window);
    for (int i = 0; i < 60; ++i) engine::Engine::Step(kDt);
    return tabs;
}

std::filesystem::path DataDir(const char* name) { return std::filesystem::temp_directory_path() / name; }

void CloseGame(const std::filesystem::path& data) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    std::filesystem::remove_all(data);
}

EnemyBattlePanel* StartEndlessBattle(const std::function<void(int)>& play) {
    // The player's attack speed is written into the live store, so a game must be open. The rival
    // is a copy of its row, and the changes to it stay out of the loaded table.
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    store->PlayerBattleData()->AttackSpeed = 3.2f;
    EnemyData rival = store->EnemyData()->at(10);  // three garment lines
    rival.EnemyAttackSpeed = 3.2f;
    rival.BattleTime = 100000;
    rival.EnemyStockNum_1 = rival.EnemyStockNum_2 = rival.EnemyStockNum_3 = 1e15;
    rival.EnemyCapityNum_1 = rival.EnemyCapityNum_2 = rival.EnemyCapityNum_3 = 0.001;
    rival.Skill1Id = rival.Skill2Id = rival.Skill3Id = 0;
    EnemyBattlePanel* battle = nullptr;
    // The panel may arrive in a later frame: the callback fills `battle` while the loop below
    // plays up to 30 single frames.
    UIMgr::Instance()->ShowPanel<EnemyBattlePanel>(E_UILayer::UpperTop, [&battle](EnemyBattlePanel* p) { battle = p; });
    for (int i = 0; i < 30 && !battle; ++i) play(1);
    if (!battle) return nullptr;
    EnemyBattlePanel::SeedNextBattle(42);
    battle->PreInitialize(rival, {0, 1, 2});
    battle->StartBattle();
    play(240);
    return battle;
}

}  // namespace benchgame
