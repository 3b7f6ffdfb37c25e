// The game in a real window, as a returning player runs it (PlayerGame: the
// late-game save, the real launch, the game manager, the autosave, all five
// pages alive), at the game's 60 frames a second:
//   - idle CPU (process CPU time over wall time) on every page and dialog,
//     beside a plain SDL2 window showing a still picture measured in the
//     same case (the floor any window costs), and the frame time p95;
//   - the moving screens (a battle in full flight, the research draw, the
//     fashion carousel): CPU and frame time p95;
//   - a long run (CC_BENCH_LONG_SECONDS, 60 s by default; 600 beside a
//     parallel build when measured by hand) counting the frames over 50 ms
//     and over 200 ms, with the memory held before and after and once a
//     minute (its growth an hour after the first two minutes);
//   - the frame in which a game day passes (the clock played fast to the
//     day's edge, then that frame at 60 a second), over CC_BENCH_DAYS days
//     (5) with their min / median / max;
//   - the first open of every dialog: CPU ms from the click to the frame
//     that draws it;
//   - the memory held at the main screen, in a process that did nothing else.
// A display is needed for the window cases: run under
//     SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x2000x24"
//       build-test/bench/clothing-bench --benchmark_filter=BM_Window
// Without one they report that they were skipped; the game day, the first
// opens and the long run then run headless. CC_BENCH_SCREENSHOTS=DIR writes
// the screen each idle and moving case measures into DIR; CC_BENCH_SAVE_TO=DIR
// leaves a copy of the returning player's data folder there, for the
// program itself (clothing-company --data-dir DIR). Each case runs once; run with
// --benchmark_repetitions=N for min / median / max. Frames per measurement:
// CC_BENCH_IDLE_FRAMES (300). Every case writes the machine's load beside
// its figures.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchStats.h"
#include "PlayerGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"
#include "engine/ui/UiTestDriver.h"
#include "game/company/TimeManager.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/E_UILayer.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/research/ResearchCard.h"
#include "game/panels/research/ResearchChoose.h"
#include "game/panels/research/ResearchPanel.h"

extern char** environ;

namespace {

using playergame::Run;
using playergame::Session;

constexpr float kDt = 1.0f / playergame::kFps;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

int IdleFrames() { return EnvInt("CC_BENCH_IDLE_FRAMES", 300); }

bool NoDisplay(benchmark::State& state) {
    if (playergame::HasDisplay()) return false;
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x2000x24\" with SDL_VIDEODRIVER=x11");
    return true;
}

std::string Where() {
    std::string driver = engine::Renderer::VideoDriver();
    if (driver.empty() && std::getenv("SDL_VIDEODRIVER")) driver = std::getenv("SDL_VIDEODRIVER");
    return std::string(playergame::HasDisplay() ? "window " + driver : "headless") + ", load " +
           playergame::LoadAverage();
}

void Report(benchmark::State& state, const Run& run, const char* prefix = "") {
    const std::string p = prefix;
    state.counters[p + "cpu_percent"] = run.CpuPercent();
    state.counters[p + "p95_ms"] = playergame::Percentile(run.frameMs, 0.95);
    state.counters[p + "max_ms"] = playergame::Percentile(run.frameMs, 1.0);
    state.counters[p + "frames"] = run.frames;
    if (run.frames > 0) {
        state.counters[p + "recorded_share"] = static_cast<double>(run.recordedFrames) / run.frames;
        state.counters[p + "painted_share"] = static_cast<double>(run.paintedFrames) / run.frames;
        state.counters[p + "pixels_per_frame"] = static_cast<double>(run.paintedPixels) / run.frames;
    }
}

// With CC_BENCH_SCREENSHOTS=DIR, the screen each case measures, as DIR/NAME.png.
void Screenshot(const std::string& name) {
    if (const char* dir = std::getenv("CC_BENCH_SCREENSHOTS"))
        engine::Renderer::SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
}

// The floor, then the game: the same frames, one after the other.
void ReportBesideStillPicture(benchmark::State& state, int frames) {
    const Run still = playergame::StillPicture(frames);
    playergame::PlayFrames(30);  // the game's window shown again
    const Run game = playergame::PlayFrames(frames);
    state.SetIterationTime(game.wallSeconds);
    Report(state, game);
    state.counters["still_picture_cpu_percent"] = still.CpuPercent();
    state.counters["times_still_picture"] = still.CpuPercent() > 0 ? game.CpuPercent() / still.CpuPercent() : 0.0;
}

// ---- every page and dialog at rest ----------------------------------------------

struct Screen {
    std::string name;
    int page;
    const playergame::Dialog* dialog;
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = [] {
        std::vector<Screen> s = {{"Production", 1, nullptr},
                                 {"Sales", 2, nullptr},
                                 {"Home", 3, nullptr},
                                 {"Staff", 4, nullptr},
                                 {"Fashion", 5, nullptr}};
        for (const auto& d : playergame::Dialogs()) s.push_back({d.name, d.page, &d});
        return s;
    }();
    return screens;
}

void IdleCpu(benchmark::State& state, const Screen& screen) {
    if (NoDisplay(state)) return;
    std::string error;
    Session* game = playergame::SharedSession(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    game->ShowPage(screen.page);
    playergame::PlayFrames(30);
    if (screen.dialog) {
        screen.dialog->open();
        playergame::PlayFrames(30);
        if (!screen.dialog->shown()) {
            state.SkipWithError((screen.name + " did not open").c_str());
            return;
        }
    }
    playergame::PlayFrames(60);  // opened and settled
    Screenshot(screen.name);
    for (auto _ : state) ReportBesideStillPicture(state, IdleFrames());
    if (screen.dialog) {
        screen.dialog->close();
        playergame::PlayFrames(30);
    }
    state.SetLabel(screen.name + ", " + Where());
}

// ---- the moving screens -----------------------------------------------------------

// The endless battle of the headless cases, in the player's window.
bool StartBattle(benchmark::State& state) {
    EnemyBattlePanel* battle = benchgame::StartEndlessBattle([](int frames) { playergame::PlayFrames(frames); });
    if (!battle) return false;
    state.counters["in_flight"] = static_cast<double>(battle->ActiveProjectiles().size());
    return !battle->ActiveProjectiles().empty();
}

// Keeps the research cards moving: a fresh deal every 90 frames (the drops
// take 72), every card turning over from frame 75 of each deal.
struct ResearchDraw {
    engine::Ref<ResearchChoose> choose;
    bool Open() {
        // Every buff of the late game is drawn to its limit, which leaves a
        // deal without cards: here the draws are to be had again.
        for (BuffData& b : *SaveLoadDatas::Instance()->BuffData()) b.buffGetTimes = 0;
        EventCenter::Instance()->EventTrigger(E_EventType::E_BuffData_Updated);
        UIMgr::Instance()->ShowPanel<ResearchPanel>(E_UILayer::Top);
        UIMgr::Instance()->ShowPanel<ResearchChoose>(E_UILayer::Top,
                                                     [this](ResearchChoose* c) { choose = engine::Ref(c); });
        for (int i = 0; i < 60 && !choose; ++i) playergame::PlayFrames(1);
        if (!choose) return false;
        choose->Initialize(ResearchType::Silver);
        for (size_t s = 0; s < ResearchChoose::kSlots; ++s)
            if (!choose->CardIn(s)) return false;
        return choose->gameObject()->activeInHierarchy();
    }
    void Next(int frame) {
        ResearchChoose* c = choose.Get();
        if (!c) return;
        if (frame % 90 == 0) c->Initialize(ResearchType::Silver);
        if (frame % 90 == 75)
            for (size_t s = 0; s < ResearchChoose::kSlots; ++s)
                if (ResearchCard* card = c->CardIn(s)) card->PlayFlipAnimation({});
    }
};

// Keeps the design carousel moving: the next garment as soon as the last
// scroll ended, to the right and back again.
struct Carousel {
    FashionDesign* page = nullptr;
    int direction = 1;
    void Next(int) {
        if (!page || page->IsSmoothScrolling()) return;
        if (page->currentFashionId >= FashionDesign::kFashionCount) direction = -1;
        if (page->currentFashionId <= 1) direction = 1;
        page->OnButtonClick(direction > 0 ? "DesignRightChoose" : "DesignLeftChoose");
    }
};

const char* const kMoving[] = {"Battle", "ResearchDraw", "FashionCarousel"};

void MovingScreen(benchmark::State& state, int which) {
    if (NoDisplay(state)) return;
    const char* const* names = kMoving;
    playergame::DropSharedSession();
    Session game;
    if (!game.Open()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    ResearchDraw draw;
    Carousel carousel;
    std::function<void(int)> keep;
    bool ready = false;
    if (which == 0) {
        game.ShowPage(3);
        ready = StartBattle(state);
    } else if (which == 1) {
        game.ShowPage(3);
        ready = draw.Open();
        keep = [&draw](int f) { draw.Next(f); };
    } else {
        game.ShowPage(5);
        playergame::PlayFrames(30);
        auto found = engine::FindObjectsOfType<FashionDesign>(false);
        carousel.page = found.empty() ? nullptr : found.front();
        ready = carousel.page != nullptr;
        keep = [&carousel](int f) { carousel.Next(f); };
    }
    if (!ready) {
        state.SkipWithError((std::string(names[which]) + " did not start").c_str());
        return;
    }
    playergame::PlayFrames(12 * 24, keep);  // every picture drawn at its size once, every text rendered
    Screenshot(names[which]);
    // What share of the window the frames painted (the last frame's, read
    // before each next one).
    uint64_t painted = 0;
    int64_t paintedFrames = 0;
    auto counted = [&keep, &painted, &paintedFrames](int f) {
        if (const engine::WindowPresenter* p = engine::Renderer::Presenter()) {
            painted += p->LastStats().pixels;
            ++paintedFrames;
        }
        if (keep) keep(f);
    };
    for (auto _ : state) {
        const Run still = playergame::StillPicture(IdleFrames());
        playergame::PlayFrames(30, keep);
        painted = 0;
        paintedFrames = 0;
        const Run run = playergame::PlayFrames(IdleFrames(), counted);
        if (SDL_Surface* shown = paintedFrames ? engine::Renderer::Presenter()->Pixels() : nullptr)
            state.counters["window_share_painted"] = static_cast<double>(painted) / static_cast<double>(paintedFrames) /
                                                     (static_cast<double>(shown->w) * shown->h);
        state.SetIterationTime(run.wallSeconds);
        Report(state, run);
        state.counters["median_ms"] = playergame::Percentile(run.frameMs, 0.5);
        state.counters["still_picture_cpu_percent"] = still.CpuPercent();
    }
    state.SetLabel(std::string(names[which]) + ", " + Where());
}

// ---- a long run -----------------------------------------------------------------

// The player going from page to page every five seconds for
// CC_BENCH_LONG_SECONDS seconds.
void BM_Window_LongRun(benchmark::State& state) {
    playergame::DropSharedSession();
    Session game;
    if (!game.Open(playergame::HasDisplay())) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    const int frames = EnvInt("CC_BENCH_LONG_SECONDS", 60) * 60;
    const std::string loadBefore = playergame::LoadAverage();
    for (auto _ : state) {
        const long rss0 = playergame::RssKb();
        // The resident size once a minute: the curve after the first two
        // minutes (the text cache and the pictures warming) should be flat.
        std::vector<long> perMinute;
        const Run run = playergame::PlayFrames(frames, [&game, &perMinute](int f) {
            if (f % 300 == 0) game.ShowPage(1 + (f / 300) % 5);
            if (f % 3600 == 0) perMinute.push_back(playergame::RssKb());
        });
        const long rss1 = playergame::RssKb();
        std::string curve;
        for (long kb : perMinute) curve += (curve.empty() ? "" : " ") + std::to_string(kb / 1024);
        std::fprintf(stderr, "rss a minute (MB): %s %ld\n", curve.c_str(), rss1 / 1024);
        if (perMinute.size() > 3) {
            const double warmHours = (static_cast<double>(frames) - 2 * 3600) / 60.0 / 3600.0;
            state.counters["rss_after_warmup_mb_per_hour"] =
                static_cast<double>(rss1 - perMinute[2]) / 1024.0 / warmHours;
        }
        state.SetIterationTime(run.wallSeconds);
        Report(state, run);
        int over50 = 0, over200 = 0;
        for (double ms : run.frameMs) {
            over50 += ms > 50.0;
            over200 += ms > 200.0;
        }
        state.counters["over_50ms"] = over50;
        state.counters["over_200ms"] = over200;
        state.counters["rss_start_mb"] = static_cast<double>(rss0) / 1024.0;
        state.counters["rss_growth_mb"] = static_cast<double>(rss1 - rss0) / 1024.0;
    }
    state.SetLabel(Where() + " (before: " + loadBefore + ")");
}

// ---- the frame of a game day --------------------------------------------------

// The day index as the game counts it (single precision, whole seconds).
int32_t DayOf(int32_t gameSeconds) {
    return static_cast<int32_t>(static_cast<float>(gameSeconds) / TimeManager::DayToSecond);
}

// Main-thread time of the frame in which a game day passes, for `days`
// days: the clock played in quarter-second frames up to the last second
// of a day, then frames at 60 a second until the day turns.
void BM_Window_GameDay(benchmark::State& state) {
    std::string error;
    Session* game = playergame::SharedSession(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    game->ShowPage(3);
    playergame::PlayFrames(30);
    TimeManager* clock = TimeManager::Instance();
    if (!clock) {
        state.SkipWithError("no game clock");
        return;
    }
    const int days = EnvInt("CC_BENCH_DAYS", 5);
    std::vector<double> dayCpu, dayWall, otherCpu;
    for (auto _ : state) {
        for (int d = 0; d < days; ++d) {
            const int32_t day = clock->GetCurrentGameDays();
            // Fast to the last second of the day (a day may be long: the
            // calendar is counted in single precision).
            for (int i = 0; i < 200000 && DayOf(clock->GetLocalGameTime() + 1) == day; ++i)
                engine::Engine::Step(0.25f);
            playergame::PlayFrames(3);
            for (int i = 0; i < 120; ++i) {
                const double cpu0 = playergame::ThreadCpuSeconds();
                const Run one = playergame::PlayFrames(1);
                const double cpu = (playergame::ThreadCpuSeconds() - cpu0) * 1000.0;
                if (clock->GetCurrentGameDays() != day) {
                    dayCpu.push_back(cpu);
                    dayWall.push_back(one.frameMs.empty() ? 0.0 : one.frameMs.front());
                    break;
                }
                otherCpu.push_back(cpu);
            }
        }
        state.SetIterationTime(1e-3);
    }
    if (dayCpu.empty()) {
        state.SkipWithError("no day passed");
        return;
    }
    state.counters["day_frame_cpu_ms_min"] = playergame::Percentile(dayCpu, 0.0);
    state.counters["day_frame_cpu_ms_median"] = playergame::Percentile(dayCpu, 0.5);
    state.counters["day_frame_cpu_ms_max"] = playergame::Percentile(dayCpu, 1.0);
    state.counters["day_frame_wall_ms_median"] = playergame::Percentile(dayWall, 0.5);
    state.counters["other_frame_cpu_ms_median"] = playergame::Percentile(otherCpu, 0.5);
    state.counters["days"] = static_cast<double>(dayCpu.size());
    state.SetLabel(Where());
}

// ---- first opens ----------------------------------------------------------------

// Every dialog's first open in a fresh launch: this thread's CPU time from
// the click (or the call its button makes) to the end of the frame that
// draws it.
void BM_Window_FirstOpenOfEachDialog(benchmark::State& state) {
    for (auto _ : state) {
        playergame::DropSharedSession();
        Session game;
        if (!game.Open(playergame::HasDisplay())) {
            state.SkipWithError(game.error().c_str());
            return;
        }
        std::vector<double> all;
        int byClick = 0;
        for (const playergame::Dialog& d : playergame::Dialogs()) {
            game.ShowPage(d.page);
            playergame::PlayFrames(30);
            engine::UiTestDriver clicks(kDt);
            const double cpu0 = playergame::ThreadCpuSeconds();
            bool clicked = false;
            if (d.button) {
                std::string path;
                for (int i = 0; i < 7 && path.empty(); ++i)
                    if (engine::Transform* layer = UIMgr::Instance()->GetLayerFather(static_cast<E_UILayer>(i)))
                        if (engine::UiTestDriver::FindByPath(layer->gameObject()->Path() + "/" + d.button))
                            path = layer->gameObject()->Path() + "/" + d.button;
                clicked = !path.empty() && clicks.Click(path);
            }
            if (clicked) ++byClick;
            else d.open();
            int frames = 0;
            while (!d.shown() && frames < 120) {
                playergame::PlayFrames(1);
                ++frames;
            }
            playergame::PlayFrames(1);  // the frame that draws it
            const double ms = (playergame::ThreadCpuSeconds() - cpu0) * 1000.0;
            if (!d.shown()) {
                state.SkipWithError((std::string(d.name) + " did not open").c_str());
                return;
            }
            state.counters[std::string(d.name) + "_ms"] = ms;
            all.push_back(ms);
            d.close();
            playergame::PlayFrames(30);
        }
        double total = 0;
        for (double ms : all) total += ms;
        state.SetIterationTime(total / 1000.0);
        state.counters["opened_by_click"] = byClick;
        state.counters["slowest_ms"] = playergame::Percentile(all, 1.0);
        state.counters["median_ms"] = playergame::Percentile(all, 0.5);
        state.SetLabel(Where());
    }
}

// ---- memory at the main screen -------------------------------------------------

// The memory of a process that opened the returning player's main screen in
// a window and nothing else: this one when asked to write it
// (CC_BENCH_RSS_FILE), else a fresh copy of the benchmark program running
// just that.
void BM_Window_RssAtTheMainScreen(benchmark::State& state) {
    if (NoDisplay(state)) return;
    if (const char* out = std::getenv("CC_BENCH_RSS_FILE")) {
            Session game;
        const bool open = game.Open();
        if (open) playergame::PlayFrames(120);
        const long kb = open ? playergame::RssKb() : -1;
        std::ofstream(out) << kb << "\n";
        for (auto _ : state) state.SetIterationTime(1e-3);
        state.counters["rss_mb"] = static_cast<double>(kb) / 1024.0;
        return;
    }
    for (auto _ : state) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("cc-windowbench-rss-" + std::to_string(::getpid()));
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
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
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
    state.SetLabel(Where());
}

}  // namespace

#define CC_WINDOW_SETUP(unit)                      \
    Iterations(1)                                  \
        ->UseManualTime()                          \
        ->Unit(unit)                               \
        ->ComputeStatistics("min", Fastest)        \
        ->ComputeStatistics("max", Slowest)

#define CC_WINDOW_CASE(name, unit) BENCHMARK(name)->CC_WINDOW_SETUP(unit)

// One case a screen, named after it: BM_Window_IdleCpu/Production, …
[[maybe_unused]] const bool kScreensRegistered = [] {
    for (const Screen& screen : Screens())
        benchmark::RegisterBenchmark(("BM_Window_IdleCpu/" + screen.name).c_str(),
                                     [&screen](benchmark::State& s) { IdleCpu(s, screen); })
            ->CC_WINDOW_SETUP(benchmark::kSecond);
    for (int i = 0; i < 3; ++i)
        benchmark::RegisterBenchmark((std::string("BM_Window_MovingScreen/") + kMoving[i]).c_str(),
                                     [i](benchmark::State& s) { MovingScreen(s, i); })
            ->CC_WINDOW_SETUP(benchmark::kSecond);
    return true;
}();
CC_WINDOW_CASE(BM_Window_GameDay, benchmark::kMillisecond);
CC_WINDOW_CASE(BM_Window_FirstOpenOfEachDialog, benchmark::kMillisecond);
CC_WINDOW_CASE(BM_Window_LongRun, benchmark::kSecond);
CC_WINDOW_CASE(BM_Window_RssAtTheMainScreen, benchmark::kMillisecond);
