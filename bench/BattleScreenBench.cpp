// One frame of the battle screen in full flight: 24 garments in the air (12
// from each side's three lines) and the popups of their landings, the rules
// stepped, the bars and numbers refreshed. Headless, and stepped then drawn
// in software at 1080 × 1920. Targets: at most 0.2 ms headless, at most 4 ms
// step + paint. And the battle as the player's window paints it, headless
// (BM_BattleFrameWindowPaint), to count what the windowed case spends.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchGame.h"
#include "BenchStats.h"
#include "PlayerGame.h"

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"
#include "engine/ui/Screen.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/runtime/ProductData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/EnemyBattlePanel.h"

namespace {

using benchgame::kDt;

// The endless battle (see benchgame::StartEndlessBattle) against three lines
// of the player at the same pace.
EnemyBattlePanel* BattleInFlight(const std::filesystem::path& data) {
    if (!benchgame::OpenGame(data)) return nullptr;
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    for (size_t i = 0; i < 3; ++i) {
        ProductData& p = (*store->ProductData())[i];
        p.unLockState = true;
        p.upgradeLevel = 20;
        p.CalculateCapacity(store->PeopleData());
    }
    return benchgame::StartEndlessBattle([](int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::Step(kDt);
    });
}

void Report(benchmark::State& state, const EnemyBattlePanel* battle) {
    state.counters["in_flight"] = static_cast<double>(battle->ActiveProjectiles().size());
    state.counters["popups"] = static_cast<double>(battle->ActiveDamageNumbers().size());
}

void BM_BattleFrameHeadless(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-battle-frame");
    EnemyBattlePanel* battle = BattleInFlight(data);
    if (!battle) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (auto _ : state) engine::Engine::Step(kDt);
    Report(state, battle);
    benchgame::CloseGame(data);
}

void BM_BattleFrameSoftware1080x1920(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-battle-paint");
    EnemyBattlePanel* battle = BattleInFlight(data);
    if (!battle) {
        state.SkipWithError("the battle did not start");
        return;
    }
    engine::OffscreenTarget off(1080, 1920, engine::Renderer::Fonts());
    off.Render(engine::Color::Black());  // pictures drawn at their sizes once
    for (auto _ : state) {
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());
    }
    Report(state, battle);
    benchgame::CloseGame(data);
}

// One measured frame, on its own for counting: valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='*WindowFrame*' counts these alone.
[[gnu::noinline]] void WindowFrame(engine::WindowPresenter& presenter, const engine::Letterbox& box) {
    engine::Engine::Step(kDt);
    presenter.Paint(box.width, box.height, box, engine::Color::Black());
}

// The returning player's game (the late-game save, all five pages alive)
// with the endless battle, each frame stepped and then painted the way the
// window paints it (only what changed, into the presenter's own pixels) at
// the window's size, with no display: the windowed battle's own work without
// the hand-over to the display, steady enough to count instructions of.
void BM_BattleFrameWindowPaint(benchmark::State& state) {
    playergame::Session game;
    if (!playergame::OpenHeadlessAtHome(game)) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    EnemyBattlePanel* battle = benchgame::StartEndlessBattle([](int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::Step(kDt);
    });
    if (!battle || battle->ActiveProjectiles().empty()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    engine::WindowPresenter presenter(engine::Renderer::Fonts());
    const engine::Letterbox box{0, 0, engine::Screen::width(), engine::Screen::height()};
    auto frame = [&] {
        engine::Engine::Step(kDt);
        presenter.Paint(box.width, box.height, box, engine::Color::Black());
    };
    for (int i = 0; i < 12 * 24; ++i) frame();  // every picture drawn at its size once, every text rendered
    uint64_t pixels = 0;
    int64_t frames = 0, regions = 0;
    for (auto _ : state) {
        WindowFrame(presenter, box);
        pixels += presenter.LastStats().pixels;
        regions += static_cast<int64_t>(presenter.LastStats().regions);
        ++frames;
    }
    Report(state, battle);
    const double f = frames ? static_cast<double>(frames) : 1.0;
    state.counters["window_share_painted"] = static_cast<double>(pixels) / f / (box.width * box.height);
    state.counters["regions"] = static_cast<double>(regions) / f;
}

}  // namespace

BENCHMARK(BM_BattleFrameWindowPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameSoftware1080x1920)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
