// From process start to the first panel drawn, as a player waits for it: the
// program is launched (headless, and in a window when a display is there —
// run the benchmark under xvfb-run for that), with a fresh data folder each
// time, and the wait ends when its log says the first panel was drawn.
// Targets: headless 100 ms, windowed 250 ms. Run with
// --benchmark_repetitions=N to get min / median / max.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"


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
#include "game/panels/menus/StoryPanel.h"
#include "game/services/GameSDKManager.h"
#include "game/startup/LoadingManager.h"
#include "game/startup/Main.h"
#include "game/startup/StartupScenes.h"
#include "sdk/platform/LocalPlatformSdk.h"


extern char** environ;

namespace {

// Launches the program and waits for its first-panel line; seconds, or a
// negative value when it never came.
double LaunchToFirstPanel(bool headless) {
    namespace fs = std::filesystem;
    static int run = 0;
    const fs::path data = fs::temp_directory_path() / ("cc-startbench-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(++run));
    fs::remove_all(data);
    const fs::path log = data / "clothing-company.log";
    std::vector<std::string> args = {CC_APP_PATH, "--data-dir", data.string(), "--frames", "600"};
    if (headless) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;

    double seconds = -1;
    const auto deadline = start + std::chrono::seconds(10);
    std::string seen;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(log);
        if (in) {
            seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (seen.find("[App] first panel") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (pid > 0) {
        kill(pid, SIGTERM);  // an orderly quit
        int status = 0;
        waitpid(pid, &status, 0);
    }
    fs::remove_all(data);
    return seconds;
}

void Startup(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x2000x24\"");
        return;
    }
    for (auto _ : state) {
        double s = LaunchToFirstPanel(headless);
        if (s < 0) {
            state.SkipWithError("the program showed no panel");
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_StartToFirstPanel_Headless(benchmark::State& s) { Startup(s, true); }
void BM_StartToFirstPanel_Windowed(benchmark::State& s) { Startup(s, false); }

}  // namespace

BENCHMARK(BM_StartToFirstPanel_Headless)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest)
    ->ComputeStatistics("max", Slowest);
BENCHMARK(BM_StartToFirstPanel_Windowed)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest)
    ->ComputeStatistics("max", Slowest);

// In process, as a returning player feels it: from the start of the process
// (engine and game set up, the boot scene built) through the login gate
// with a cached account, the five loading stages and the scene switch, to
// the main scene's first frame, and on to the open main screen. The clock
// is the manual one, so the game's own fixed waits (the loading delay, the
// ad service's 0.5 s start, the "done" caption) cost only their frames; the
// loading delay and the done caption are set to 0 as well. The platform
// stand-in answers the compliance check on its own thread, in real time.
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
    // The story of the first launch is skipped, as a player may.
    if (!StepUntil([] {
            if (StoryPanel* story = engine::FindObjectOfType<StoryPanel>()) {
                if (SaveLoadDatas* s = CompanyStore(); s && s->SettingData()) s->SettingData()->hasShownStory = true;
                story->gameObject()->SetActive(false);
            }
            return MainOf() && MainOf()->IsMainScreenOpen();
        }))
        return false;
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
