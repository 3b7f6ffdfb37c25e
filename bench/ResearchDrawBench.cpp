// The research card draw as the player sees it: three cards dropping in one
// after the other with their bounce and shake, then turning over, again and
// again, over the research screen on the main screen. One headless frame,
// and one frame stepped and software-drawn at 1080 × 1920. And the draw as
// the player's window paints it, headless (BM_ResearchDrawWindowPaint), to
// count what the windowed case spends.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "BenchStats.h"
#include "PlayerGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"
#include "engine/ui/Screen.h"
#include "game/data/buff/BuffData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/research/ResearchCard.h"
#include "game/panels/research/ResearchChoose.h"
#include "game/panels/research/ResearchPanel.h"

namespace {

using benchgame::kDt;

// Keeps the cards moving: a fresh deal every 90 frames (the drops take 72),
// and every card turning over from frame 75 of each deal.
class DrawLoop {
public:
    bool Open() {
        UIMgr::Instance()->ShowPanel<ResearchPanel>(E_UILayer::Top);
        UIMgr::Instance()->ShowPanel<ResearchChoose>(E_UILayer::Top,
                                                     [this](ResearchChoose* c) { choose_ = engine::Ref(c); });
        for (int i = 0; i < 60 && !choose_; ++i) engine::Engine::Step(kDt);
        if (!choose_) return false;
        // A deal with its three cards, or there is nothing to measure.
        choose_->Initialize(ResearchType::Silver);
        for (size_t s = 0; s < ResearchChoose::kSlots; ++s)
            if (!choose_->CardIn(s)) return false;
        return choose_->gameObject()->activeInHierarchy();
    }
    void Next() {
        ResearchChoose* c = choose_.Get();
        if (!c) return;
        if (frame_ % 90 == 0) c->Initialize(ResearchType::Silver);
        if (frame_ % 90 == 75)
            for (size_t s = 0; s < ResearchChoose::kSlots; ++s)
                if (ResearchCard* card = c->CardIn(s)) card->PlayFlipAnimation({});
        ++frame_;
    }

private:
    engine::Ref<ResearchChoose> choose_;
    int frame_ = 0;
};

void BM_ResearchDrawFrameHeadless(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-research-draw");
    DrawLoop loop;
    if (!benchgame::OpenGame(data) || !loop.Open()) {
        state.SkipWithError("the research draw did not open");
        return;
    }
    for (auto _ : state) {
        loop.Next();
        engine::Engine::Step(kDt);
    }
    benchgame::CloseGame(data);
}

void BM_ResearchDrawStepAndPaint1080x1920(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-research-paint");
    DrawLoop loop;
    if (!benchgame::OpenGame(data) || !loop.Open()) {
        state.SkipWithError("the research draw did not open");
        return;
    }
    engine::OffscreenTarget off(1080, 1920, engine::Renderer::Fonts());
    // One whole deal first: every picture drawn at its size once, every text rendered once.
    for (int i = 0; i < 90; ++i) {
        loop.Next();
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());
    }
    for (auto _ : state) {
        loop.Next();
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());
    }
    benchgame::CloseGame(data);
}

// One measured frame, on its own for counting (see BM_BattleFrameWindowPaint).
[[gnu::noinline]] void WindowFrame(engine::WindowPresenter& presenter, const engine::Letterbox& box, DrawLoop& loop) {
    loop.Next();
    engine::Engine::Step(kDt);
    presenter.Paint(box.width, box.height, box, engine::Color::Black());
}

// The returning player's game (the late-game save, all five pages alive)
// with the draw going, each frame stepped and then painted the way the
// window paints it (only what changed, into the presenter's own pixels) at
// the window's size, with no display.
void BM_ResearchDrawWindowPaint(benchmark::State& state) {
    playergame::Session game;
    if (!playergame::OpenHeadlessAtHome(game)) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    // Every buff of the late game is drawn to its limit, which leaves a deal
    // without cards: here the draws are to be had again.
    for (BuffData& b : *SaveLoadDatas::Instance()->BuffData()) b.buffGetTimes = 0;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BuffData_Updated);
    DrawLoop loop;
    if (!loop.Open()) {
        state.SkipWithError("the research draw did not open");
        return;
    }
    engine::WindowPresenter presenter(engine::Renderer::Fonts());
    const engine::Letterbox box{0, 0, engine::Screen::width(), engine::Screen::height()};
    auto frame = [&] {
        loop.Next();
        engine::Engine::Step(kDt);
        presenter.Paint(box.width, box.height, box, engine::Color::Black());
    };
    for (int i = 0; i < 12 * 24; ++i) frame();  // every picture drawn at its size once, every text rendered
    uint64_t pixels = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        WindowFrame(presenter, box, loop);
        pixels += presenter.LastStats().pixels;
        ++frames;
    }
    state.counters["window_share_painted"] =
        frames ? static_cast<double>(pixels) / static_cast<double>(frames) / (box.width * box.height) : 0.0;
}

}  // namespace

BENCHMARK(BM_ResearchDrawWindowPaint)->Unit(benchmark::kMillisecond);
// Targets: a headless frame at most 0.2 ms; stepped and painted at most 4 ms.
BENCHMARK(BM_ResearchDrawFrameHeadless)->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", Slowest);
BENCHMARK(BM_ResearchDrawStepAndPaint1080x1920)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
