// One whole battle, headless: the shipped chapter-1 final rival (1-5, damage
// ×1.2 and a heal every 6 s) given a third skill (限时折扣, a damage cut after
// each hit taken, with its countdown and cooldown), against the line-up that
// beats chapter 1 (礼服 25 and 睡衣 20), stepped at 60 frames a second until
// the end. For comparison, the shipped rival 3-5, which has three skills of
// its own. Target: at most 1 ms per battle.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "BenchFolders.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/BattleSimulator.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/SingletonRegistry.h"

namespace {

// A fresh game on the shipped tables, in a data folder of the bench's own.
SaveLoadDatas* FreshGame() {
    static benchgame::TempFolder folder("battlebench");
    const std::filesystem::path& data = folder.path;
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::Application::SetHeadless(true);
    engine::LogCapture quiet;
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    store->InitializeData();
    const int32_t levels[] = {10, 20, 25, 20};
    for (size_t i = 0; i < 4; ++i) {
        ProductData& p = (*store->ProductData())[i];
        p.unLockState = true;
        p.upgradeLevel = levels[i];
        p.CalculateCapacity(store->PeopleData());
    }
    return store;
}

const EnemyData& ShippedRival(SaveLoadDatas* store, int32_t id) {
    for (const EnemyData& e : *store->EnemyData())
        if (e.id == id) return e;
    return store->EnemyData()->front();
}

void RunBattles(benchmark::State& state, const EnemyData& rival) {
    uint64_t seed = 1;
    int64_t frames = 0, wins = 0;
    for (auto _ : state) {
        BattleSimulator sim(rival, {2, 3}, seed++);
        const BattleSimulator::Result r = sim.Run();
        frames += r.frames;
        wins += r.playerWon ? 1 : 0;
        benchmark::DoNotOptimize(r);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}

void BM_Battle_Chapter1FinalWithThreeSkills(benchmark::State& state) {
    SaveLoadDatas* store = FreshGame();
    EnemyData rival = ShippedRival(store, 5);
    rival.Skill3Id = 17;
    RunBattles(state, rival);
}
BENCHMARK(BM_Battle_Chapter1FinalWithThreeSkills)->Unit(benchmark::kMicrosecond);

void BM_Battle_Chapter3Final(benchmark::State& state) {
    SaveLoadDatas* store = FreshGame();
    RunBattles(state, ShippedRival(store, 15));
}
BENCHMARK(BM_Battle_Chapter3Final)->Unit(benchmark::kMicrosecond);

}  // namespace
