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
