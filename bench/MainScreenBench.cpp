// The main screen as the player sees it: one headless frame with the five
// pages live and the simulation running (game clock, production and sales
// on their pages), and one software-drawn 1080 × 1920 frame of the home
// page with its text already rendered once.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchStats.h"

#include "engine/assets/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Toggle.h"
#include "game/company/ProductLogic.h"
#include "game/company/SellLogic.h"
#include "game/company/TimeManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABMgr.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/SingletonRegistry.h"
#include "game/panels/GamePanelComponents.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/MainScreen.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

engine::Routine OpenArchives(bool* done) {
    co_await ABMgr::Instance()->Initialize();
    *done = true;
}

// A fresh game in a temporary data folder with the main screen open.
BottomResource* OpenGame(const std::filesystem::path& data) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    std::filesystem::create_directories(data);
    engine::Application::SetHeadless(true);
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGamePanelComponents();
    engine::RendererOptions options;
    options.width = 1080;
    options.height = 1920;
    if (!engine::Renderer::StartHeadless(options)) return nullptr;
    bool archives = false;
    engine::StartRoutine(MonoMgr::Instance(), OpenArchives(&archives));
    for (int i = 0; i < 120 && !archives; ++i) engine::Engine::Step(kDt);
    SaveLoadDatas::Instance()->InitializeData();
    OpenMainScreen(engine::GameObject::Create("GameManager"));
    BottomResource* tabs = nullptr;
    for (int i = 0; i < 240; ++i) {
        engine::Engine::Step(kDt);
        auto found = engine::FindObjectsOfType<BottomResource>(true);
        tabs = found.empty() ? nullptr : found.front();
        if (tabs && tabs->InitializedPanelCount() == 5) break;
    }
    if (!tabs || tabs->InitializedPanelCount() != 5) return nullptr;
    // The simulation's components where the pages carry them.
    tabs->PageTransform("Product_Middle")->gameObject()->AddComponent<ProductLogic>();
    tabs->PageTransform("Sell_Middle")->gameObject()->AddComponent<SellLogic>();
    if (auto* clock = TimeManager::Instance()) clock->SuspendAutosaveForBenchmark(true);
    for (int i = 0; i < 60; ++i) engine::Engine::Step(kDt);
    return tabs;
}

std::filesystem::path DataDir(const char* name) { return std::filesystem::temp_directory_path() / name; }

void BM_MainScreenFrameHeadless(benchmark::State& state) {
    const auto data = DataDir("cc-bench-main-screen");
    if (!OpenGame(data)) {
        state.SkipWithError("the main screen did not open");
        return;
    }
    for (auto _ : state) engine::Engine::Step(kDt);
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    std::filesystem::remove_all(data);
}

void BM_HomePageFrameSoftware1080x1920(benchmark::State& state) {
    const auto data = DataDir("cc-bench-home-page");
    BottomResource* tabs = OpenGame(data);
    if (!tabs) {
        state.SkipWithError("the main screen did not open");
        return;
    }
    tabs->Tab(3)->SetIsOn(true);
    for (int i = 0; i < 5; ++i) engine::Engine::Step(kDt);
    engine::OffscreenTarget off(1080, 1920, engine::Renderer::Fonts());
    off.Render(engine::Color::Black());  // pictures drawn at their size once, text rendered once
    for (auto _ : state) off.Render(engine::Color::Black());
    // Pixels written per frame (each overdrawn one again), in screens.
    state.counters["screens_written"] = static_cast<double>(off.target().PixelsWritten()) / (1080.0 * 1920.0);
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_MainScreenFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomePageFrameSoftware1080x1920)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
