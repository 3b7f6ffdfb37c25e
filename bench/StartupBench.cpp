// Start-up as a returning player feels it: from the start of the process
// (engine and game set up, the boot scene built) through the login gate
// with a cached account, the five loading stages and the scene switch, to
// the main scene's first frame, and on to the open main screen. The clock
// is the manual one, so the game's own fixed waits (the loading delay, the
// ad service's 0.5 s start, the "done" caption) cost only their frames; the
// loading delay and the done caption are set to 0 as well. The platform
// stand-in answers the compliance check on its own thread, in real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/assets/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Preferences.h"
#include "game/company/CompanyStore.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/SingletonRegistry.h"
#include "game/panels/GamePanelComponents.h"
#include "game/startup/GameSDKManager.h"
#include "game/startup/LoadingManager.h"
#include "game/startup/Main.h"
#include "game/startup/StartupScenes.h"
#include "sdk/platform/LocalPlatformSdk.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

bool StartProcess(const std::filesystem::path& data) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::SetHeadless(true);
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::Preferences::ResetForTests();
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGamePanelComponents();
    RegisterStartupScenes();
    engine::RendererOptions options;
    options.width = 1080;
    options.height = 1920;
    if (!engine::Renderer::StartHeadless(options)) return false;
    return engine::SceneManager::LoadScene(startup::BOOT_SCENE);
}

template <class F>
bool StepUntil(F&& done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine::Engine::Step(kDt);
    }
    return done();
}

Main* MainOf() { return engine::FindObjectOfType<Main>(); }

// A player who has logged in and seen the story.
bool PrepareReturningPlayer(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    if (!StartProcess(data)) return false;
    auto login = GameSDKManager::Instance()->Sdk().LoginWithScopes({"public_profile"});
    if (!StepUntil([&] { return login->IsDone(); })) return false;
    engine::Engine::Step(kDt);
    if (!StepUntil([] { return MainOf() && MainOf()->IsMainScreenOpen(); })) return false;
    SaveLoadDatas* store = CompanyStore();
    if (!store || !store->SettingData()) return false;
    store->SettingData()->hasShownStory = true;
    return store->SaveAllData();
}

void BM_StartupToMainScene(benchmark::State& state) {
    engine::LogCapture quiet;
    const auto data = std::filesystem::temp_directory_path() / "cc-bench-startup";
    if (!PrepareReturningPlayer(data)) {
        state.SkipWithError("the first launch did not reach the main screen");
        return;
    }
    double toScene = 0, toScreen = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!StartProcess(data)) {
            state.SkipWithError("the boot scene did not start");
            return;
        }
        if (LoadingManager* gate = engine::FindObjectOfType<LoadingManager>(true)) {
            gate->loadingDelayTime = 0;
            gate->loadingDoneTime = 0;
        }
        // The compliance answer comes from the stand-in's thread.
        if (!StepUntil([] {
                if (auto* local = GameSDKManager::Instance()->LocalSdk()) local->WaitIdle();
                return MainOf() != nullptr;
            })) {
            state.SkipWithError("the main scene never loaded");
            return;
        }
        engine::Engine::Step(kDt);  // the main scene's first frame
        const auto scene = Clock::now();
        if (!StepUntil([] { return MainOf() && MainOf()->IsMainScreenOpen(); })) {
            state.SkipWithError("the main screen never opened");
            return;
        }
        const auto screen = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(scene - start).count();
        toScene += ms;
        toScreen += std::chrono::duration<double, std::milli>(screen - start).count();
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["to_main_scene_ms"] = toScene / static_cast<double>(state.iterations());
    state.counters["to_main_screen_ms"] = toScreen / static_cast<double>(state.iterations());
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartupToMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
