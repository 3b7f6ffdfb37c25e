// How a whole load grows with the game's lists: the late-game state with
// every id-joined list table (and so every save list) at 1, 10 and 20 times
// its shipped size. The store joins save records to table rows through an
// index, so the time per byte stays flat: compare "us_per_kb" across the
// three sizes, or the times against the "save_bytes" and "rows" ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchStats.h"
#include "LateGameState.h"
#include "engine/core/Log.h"
#include "game/data/store/SaveLoadDatas.h"

namespace {

void BM_LoadGrownGame(benchmark::State& state) {
    engine::LogCapture quiet;
    const int growth = static_cast<int>(state.range(0));
    lategame::Folders folders(growth, 0);
    SaveLoadDatas* filled = lategame::LateGame(folders);
    const double rows = static_cast<double>(filled->BuffData()->size() + filled->EnemyData()->size() +
                                            filled->TaskData()->size() + filled->FashionDesigns()->size());
    const double bytes = static_cast<double>(std::filesystem::file_size(folders.data / "gameSave.json"));
    for (auto _ : state) {
        state.PauseTiming();
        lategame::Reboot(folders);
        quiet.Clear();
        state.ResumeTiming();
        SaveLoadDatas* store = SaveLoadDatas::Instance();
        store->InitializeData();
        benchmark::DoNotOptimize(store->BuffData());
    }
    state.counters["growth"] = growth;
    state.counters["rows"] = rows;
    state.counters["save_bytes"] = bytes;
    state.counters["us_per_kb"] = benchmark::Counter(bytes / 1024.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
    lategame::Reboot(folders);
}

}  // namespace

BENCHMARK(BM_LoadGrownGame)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
