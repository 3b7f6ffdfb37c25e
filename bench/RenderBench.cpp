// One frame of a busy screen drawn with the software renderer: layout of
// every group, then 300 widgets and 150 labels. With the text cache warm the
// labels are only copied; without, every label is rasterised again each
// frame (the cost of a screen whose numbers all change at once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchStats.h"
#include "BusyScreen.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"

namespace {

void Frame(benchmark::State& state, int width, int height, bool cachedText) {
    busyscreen::Build(width, height);
    engine::OffscreenTarget off(width, height, engine::Renderer::Fonts());
    off.Render(engine::Color::Black());  // warm: pictures decoded, first layout done
    const uint64_t missesBefore = off.target().texts().Misses();
    for (auto _ : state) {
        if (!cachedText) off.target().texts().Clear();
        off.Render(engine::Color::Black());
        benchmark::DoNotOptimize(off.PixelAt(width / 2, height / 2));
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["labels"] = busyscreen::kLabels;
    state.counters["texts_drawn_anew"] = benchmark::Counter(
        static_cast<double>(off.target().texts().Misses() - missesBefore), benchmark::Counter::kAvgIterations);
    state.counters["widgets"] = busyscreen::kWidgets;
    busyscreen::TearDown();
}

void BM_RenderFrame1080x1920_CachedText(benchmark::State& s) { Frame(s, 1080, 1920, true); }
void BM_RenderFrame1080x1920_UncachedText(benchmark::State& s) { Frame(s, 1080, 1920, false); }
void BM_RenderFrame720x1280_CachedText(benchmark::State& s) { Frame(s, 720, 1280, true); }

}  // namespace


BENCHMARK(BM_RenderFrame1080x1920_CachedText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RenderFrame1080x1920_UncachedText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RenderFrame720x1280_CachedText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
