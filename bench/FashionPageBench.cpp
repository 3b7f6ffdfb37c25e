// The fashion page as the player sees it while the design carousel scrolls
// from garment to garment (the arrows, one after the other, every garment
// open): one headless frame, and one frame with the software paint of
// 1080 × 1920. Targets: 0.2 ms headless, 4 ms with the paint.
#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "BenchGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toggle.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/main/BottomResource.h"

namespace {

using benchgame::kDt;

// The fashion tab on screen with every production line open.
FashionDesign* OpenFashionPage(const std::filesystem::path& data) {
    BottomResource* tabs = benchgame::OpenGame(data);
    if (!tabs) return nullptr;
    SaveLoadDatas& store = *SaveLoadDatas::Instance();
    store.GuideTaskData()->currentTaskId = 6;  // the design system is open
    for (ProductData& line : *store.ProductData()) line.unLockState = true;
    store.PeopleData()->Total_PeopleLimit = 30 + store.PeopleData()->Train_People;
    store.PeopleData()->Total_People = 30;
    store.BaseResource()->diamondNum = 500;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Unlocked);
    tabs->Tab(5)->SetIsOn(true);
    for (int i = 0; i < 30; ++i) engine::Engine::Step(kDt);
    auto found = engine::FindObjectsOfType<FashionDesign>(false);
    return found.empty() ? nullptr : found.front();
}

// Keeps the carousel moving: a new garment as soon as the last scroll ended,
// to the right and back again.
struct Carousel {
    FashionDesign* page;
    int direction = 1;
    int moves = 0;
    void Keep() {
        if (page->IsSmoothScrolling()) return;
        ++moves;
        if (page->currentFashionId >= FashionDesign::kFashionCount) direction = -1;
        if (page->currentFashionId <= 1) direction = 1;
        page->OnButtonClick(direction > 0 ? "DesignRightChoose" : "DesignLeftChoose");
    }
};

void BM_FashionPageScrollingHeadless(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-fashion-page");
    FashionDesign* page = OpenFashionPage(data);
    if (!page) {
        state.SkipWithError("the fashion page did not open");
        return;
    }
    Carousel carousel{page};
    for (auto _ : state) {
        carousel.Keep();
        engine::Engine::Step(kDt);
    }
    state.counters["garments_moved"] = carousel.moves;
    benchgame::CloseGame(data);
}

void BM_FashionPageScrollingStepAndPaint1080x1920(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-fashion-paint");
    FashionDesign* page = OpenFashionPage(data);
    if (!page) {
        state.SkipWithError("the fashion page did not open");
        return;
    }
    Carousel carousel{page};
    engine::OffscreenTarget off(1080, 1920, engine::Renderer::Fonts());
    // Every garment's pictures drawn at their size once, and their text.
    for (int i = 0; i < 12 * 24; ++i) {
        carousel.Keep();
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());
    }
    for (auto _ : state) {
        carousel.Keep();
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());
    }
    state.counters["garments_moved"] = carousel.moves;
    state.counters["screens_written"] = static_cast<double>(off.target().PixelsWritten()) / (1080.0 * 1920.0);
    benchgame::CloseGame(data);
}

}  // namespace

BENCHMARK(BM_FashionPageScrollingHeadless)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FashionPageScrollingStepAndPaint1080x1920)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
