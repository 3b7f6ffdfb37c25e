// The cost of one frame of the busy screen (300 widgets, 150 labels, an event
// system), as the engine runs it: a headless Engine::Step with nothing
// changing and with one label changing every frame, and a windowed-style
// frame (the step, then the software paint of 1080 × 1920) with nothing
// changing and with every label showing a new number every frame.
// Targets: idle step 0.05 ms, one label 0.2 ms; step + paint 4 ms, with all
// labels changing 6 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchStats.h"
#include "BusyScreen.h"
#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void MsCounters(benchmark::State& state) {
    state.counters["layout_controllers_last_frame"] =
        static_cast<double>(engine::LayoutRebuilder::LastPassControllers());
}

void Step(benchmark::State& state, int changingLabels) {
    auto labels = busyscreen::Build(1080, 1920);
    for (int i = 0; i < 3; ++i) engine::Engine::Step(kDt);  // first layout, first starts
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < changingLabels; ++k, ++n)
            labels[static_cast<size_t>(n) % labels.size()]->SetText(busyscreen::LabelText(n));
        engine::Engine::Step(kDt);
    }
    MsCounters(state);
    busyscreen::TearDown();
}

void StepAndPaint(benchmark::State& state, bool allLabelsChange) {
    auto labels = busyscreen::Build(1080, 1920);
    engine::OffscreenTarget off(1080, 1920, engine::Renderer::Fonts());
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());  // pictures decoded, text cache warm
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (allLabelsChange)
            for (size_t i = 0; i < labels.size(); ++i)
                labels[i]->SetText(busyscreen::LabelText(frame * 1000 + static_cast<int>(i)));
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());
        benchmark::DoNotOptimize(off.PixelAt(540, 960));
    }
    MsCounters(state);
    state.counters["labels_changing"] = allLabelsChange ? busyscreen::kLabels : 0;
    busyscreen::TearDown();
}

void BM_BusyStepHeadless_NothingChanges(benchmark::State& s) { Step(s, 0); }
void BM_BusyStepHeadless_OneLabelChanges(benchmark::State& s) { Step(s, 1); }
void BM_BusyStepAndPaint1080x1920_NothingChanges(benchmark::State& s) { StepAndPaint(s, false); }
void BM_BusyStepAndPaint1080x1920_AllLabelsChange(benchmark::State& s) { StepAndPaint(s, true); }

}  // namespace

BENCHMARK(BM_BusyStepHeadless_NothingChanges)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BusyStepHeadless_OneLabelChanges)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BusyStepAndPaint1080x1920_NothingChanges)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BusyStepAndPaint1080x1920_AllLabelsChange)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
