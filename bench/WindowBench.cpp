// The game in a real window, as a player runs it: the share of a core an
// idle game takes on the production page, the frame time (95th percentile)
// on each page and dialog, the memory held at the main screen. Frames run
// in real time at 60 a second, the way the program runs them. A display is
// needed: run under xvfb-run -a -s "-screen 0 1280x2000x24" (without one the
// cases report that they were skipped). Targets: idle CPU at most 10 % of a
// core, frame time p95 at most 8 ms, RSS at most 150 MB. Run with
// --benchmark_repetitions=5 for min / median / max.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "BenchGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toggle.h"
#include "game/framework/SingletonRegistry.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/menus/SettingPanel.h"
#include "game/panels/menus/ShopPanel.h"
#include "game/panels/menus/TaskPanel.h"
#include "game/panels/production/MaterialGearChoosePanel.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool NoDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return false;
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x2000x24\"");
    return true;
}

std::filesystem::path DataDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("cc-windowbench-" + name + "-" + std::to_string(::getpid()));
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Frames in real time for `seconds`, paced to 60 a second; the time each
// frame took (ms), the wait for the next one left out.
std::vector<double> Play(double seconds) {
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    std::vector<double> took;
    const auto start = Clock::now();
    auto last = start, next = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto t0 = Clock::now();
        const double dt = std::min(0.25, std::chrono::duration<double>(t0 - last).count());
        last = t0;
        engine::Engine::Step(static_cast<float>(dt > 0 ? dt : 1.0 / 60.0));
        took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        next += frame;
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
    return took;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void Close(const std::filesystem::path& data) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

double EnvSeconds(const char* name, double fallback) {
    const char* v = std::getenv(name);
    const double s = v ? std::atof(v) : 0.0;
    return s > 0 ? s : fallback;
}

void BM_Window_IdleCpuOnTheProductionPage(benchmark::State& state) {
    if (NoDisplay(state)) return;
    engine::LogCapture quiet;
    const auto data = DataDir("idle");
    BottomResource* tabs = benchgame::OpenGame(data, true);
    if (!tabs) {
        state.SkipWithError("the main screen did not open in a window");
        return;
    }
    tabs->Tab(1)->SetIsOn(true);
    Play(2.0);  // settled: pictures drawn at their size, text rendered
    const double seconds = EnvSeconds("CC_BENCH_IDLE_SECONDS", 30.0);
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        Play(seconds);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = (CpuSeconds() - cpu0) / wall * 100.0;
    }
    state.SetLabel("video driver " + engine::Renderer::VideoDriver());
    Close(data);
}

// Each page (the tab's number) and each dialog, by name.
struct Screen {
    const char* name;
    std::function<void(BottomResource*)> open;
};
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"Production", [](BottomResource* t) { t->Tab(1)->SetIsOn(true); }},
        {"Sales", [](BottomResource* t) { t->Tab(2)->SetIsOn(true); }},
        {"Home", [](BottomResource* t) { t->Tab(3)->SetIsOn(true); }},
        {"Staff", [](BottomResource* t) { t->Tab(4)->SetIsOn(true); }},
        {"Fashion", [](BottomResource* t) { t->Tab(5)->SetIsOn(true); }},
        {"Task", [](BottomResource*) { UIMgr::Instance()->ShowPanel<TaskPanel>(E_UILayer::UpMostTop); }},
        {"Shop", [](BottomResource*) { UIMgr::Instance()->ShowPanel<ShopPanel>(E_UILayer::UpMostTop); }},
        {"Setting", [](BottomResource*) { UIMgr::Instance()->ShowPanel<SettingPanel>(E_UILayer::UpMostTop); }},
        {"MaterialGear",
         [](BottomResource*) { UIMgr::Instance()->ShowPanel<MaterialGearChoosePanel>(E_UILayer::UpMostTop); }},
    };
    return screens;
}

void BM_Window_FrameTimeP95(benchmark::State& state) {
    if (NoDisplay(state)) return;
    const Screen& screen = Screens()[static_cast<size_t>(state.range(0))];
    state.SetLabel(screen.name);
    engine::LogCapture quiet;
    const auto data = DataDir(screen.name);
    BottomResource* tabs = benchgame::OpenGame(data, true);
    if (!tabs) {
        state.SkipWithError("the main screen did not open in a window");
        return;
    }
    screen.open(tabs);
    Play(1.5);  // opened and settled
    const double seconds = EnvSeconds("CC_BENCH_FRAME_SECONDS", 4.0);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::vector<double> took = Play(seconds);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        state.counters["p95_ms"] = Percentile(took, 0.95);
        state.counters["median_ms"] = Percentile(took, 0.5);
        state.counters["max_ms"] = Percentile(took, 1.0);
    }
    Close(data);
}

long RssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The memory of a process that opened the main screen in a window and
// nothing else: this one when asked to write it (CC_BENCH_RSS_FILE), else a
// fresh copy of the benchmark program running just that.
void BM_Window_RssAtTheMainScreen(benchmark::State& state) {
    if (NoDisplay(state)) return;
    if (const char* out = std::getenv("CC_BENCH_RSS_FILE")) {
        engine::LogCapture quiet;
        const auto data = DataDir("rss");
        BottomResource* tabs = benchgame::OpenGame(data, true);
        if (tabs) Play(2.0);
        const long kb = tabs ? RssKb() : -1;
        std::ofstream(out) << kb << "\n";
        for (auto _ : state) state.SetIterationTime(1e-3);
        state.counters["rss_mb"] = static_cast<double>(kb) / 1024.0;
        Close(data);
        return;
    }
    for (auto _ : state) {
        const std::filesystem::path file = DataDir("rss-result");
        std::string self = "/proc/self/exe";
        std::vector<std::string> args = {self, "--benchmark_filter=^BM_Window_RssAtTheMainScreen/",
                                         "--benchmark_repetitions=1"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) envs.emplace_back(*e);
        envs.push_back("CC_BENCH_RSS_FILE=" + file.string());
        std::vector<char*> envp;
        for (auto& e : envs) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const auto t0 = Clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        long kb = -1;
        std::ifstream(file) >> kb;
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (kb <= 0) {
            state.SkipWithError("the measuring process reported nothing");
            return;
        }
        state.counters["rss_mb"] = static_cast<double>(kb) / 1024.0;
    }
}

}  // namespace

BENCHMARK(BM_Window_IdleCpuOnTheProductionPage)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->ComputeStatistics("min", Fastest)
    ->ComputeStatistics("max", Slowest);
BENCHMARK(BM_Window_FrameTimeP95)
    ->DenseRange(0, 8)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->ComputeStatistics("min", Fastest)
    ->ComputeStatistics("max", Slowest);
BENCHMARK(BM_Window_RssAtTheMainScreen)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest)
    ->ComputeStatistics("max", Slowest);
