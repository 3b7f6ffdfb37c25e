// One whole save and one whole load of a late-game state, as the player
// feels them: the autosave writes every 2 seconds on the main thread, and
// loading blocks the boot screen.
//
// The state: the shipped tables with the buff table grown to 300 rows, all 12
// production and sell lines unlocked and levelled, every buff drawn, every
// design unlocked, every rival beaten, every task claimed, every gift code
// redeemed, astronomic material stocks. Targets on the development machine:
// a save (copy-back, serialising, atomic write with fsync) at most 2 ms, a
// load (21 tables, the save, migration, composition, the buff registry) at
// most 10 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "LateGameState.h"
#include "engine/core/Log.h"
#include "game/data/store/SaveLoadDatas.h"

namespace {

constexpr int kBuffRows = 300;

const lategame::Folders& TheFolders() {
    static lategame::Folders folders(1, kBuffRows);
    return folders;
}

void Reboot() { lategame::Reboot(TheFolders()); }
SaveLoadDatas* LateGame() { return lategame::LateGame(TheFolders()); }

void BM_SaveWholeGame(benchmark::State& state) {
    engine::LogCapture quiet;
    SaveLoadDatas* store = LateGame();
    for (auto _ : state) {
        if (!store->SaveAllData()) state.SkipWithError("the save could not be written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(
        TheFolders().data / "gameSave.json"));
    Reboot();
}
BENCHMARK(BM_SaveWholeGame)->Unit(benchmark::kMillisecond);

void BM_LoadWholeGame(benchmark::State& state) {
    engine::LogCapture quiet;
    LateGame();
    for (auto _ : state) {
        state.PauseTiming();
        Reboot();
        quiet.Clear();
        state.ResumeTiming();
        SaveLoadDatas* store = SaveLoadDatas::Instance();
        store->InitializeData();
        benchmark::DoNotOptimize(store->BuffData());
    }
    Reboot();
}
BENCHMARK(BM_LoadWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
