// The main screen as the player sees it: one headless frame with the five
// pages live and the simulation running (game clock, production and sales
// on their pages), and one software-drawn 1080 × 1920 frame of the home
// page with its text already rendered once.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchGame.h"
#include "BenchStats.h"

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toggle.h"
#include "game/panels/main/BottomResource.h"

namespace {

using benchgame::CloseGame;
using benchgame::DataDir;
using benchgame::kDt;
using benchgame::OpenGame;

void BM_MainScreenFrameHeadless(benchmark::State& state) {
    const auto data = DataDir("cc-bench-main-screen");
    if (!OpenGame(data)) {
        state.SkipWithError("the main screen did not open");
        return;
    }
    for (auto _ : state) engine::Engine::Step(kDt);
    CloseGame(data);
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
    CloseGame(data);
}

}  // namespace

BENCHMARK(BM_MainScreenFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomePageFrameSoftware1080x1920)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
