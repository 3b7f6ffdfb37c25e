// The research card draw as the player sees it: three cards dropping in one
// after the other with their bounce and shake, then turning over, again and
// again, over the research screen on the main screen. One headless frame,
// and one frame stepped and software-drawn at 1080 × 1920.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "BenchStats.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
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

}  // namespace

// Targets: a headless frame at most 0.2 ms; stepped and painted at most 4 ms.
BENCHMARK(BM_ResearchDrawFrameHeadless)->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", Slowest);
BENCHMARK(BM_ResearchDrawStepAndPaint1080x1920)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
