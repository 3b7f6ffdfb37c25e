// One simulated game day of a busy company, as the main loop runs it: 5
// seconds of game time at 60 frames a second (300 engine steps) with the
// game clock, all 12 production lines unlocked and producing, the automatic
// material purchase checking and the truck shuttling goods to the shops,
// which sell every second.
//
// Targets on the development machine: the 300 steps at most 0.5 ms with the
// autosaves left out (10,000 times faster than real time), and at most 3 ms
// with the day's two autosaves written and flushed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchFolders.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/company/ISellDisplay.h"
#include "game/company/ProductLogic.h"
#include "game/company/SellLogic.h"
#include "game/company/TimeManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/SingletonRegistry.h"

namespace {

constexpr int kStepsPerDay = 300;
constexpr float kFrame = 1.0f / 60.0f;

using benchgame::SilentSalesPage;
using DataFolder = benchgame::TempFolder;

// A fresh process with a company in full swing.
TimeManager* BusyCompany(const DataFolder& folder) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::SetPersistentDataPath(folder.path);
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::Application::SetHeadless(true);

    SaveLoadDatas* store = SaveLoadDatas::Instance();
    store->InitializeData();
    store->GuideTaskData()->isGuideCompleted = true;
    store->GuideTaskData()->currentTaskId = 11;
    store->BaseResource()->goldNum = 1e12;
    store->AdData()->hasAutoMaterial = true;
    store->AdData()->autoMaterialEnabled = true;
    for (Materials& m : *store->Materials()) m.SetActualNum(1e30);
    for (ProductData& line : *store->ProductData()) {
        line.unLockState = true;
        line.upgradeLevel = 40;
        line.CalculateCapacity(store->PeopleData());
    }
    for (SellLineData& line : *store->SellLineData()) {
        line.isUnlocked = true;
        line.transportLevel = line.sellLevel = 60;  // the shops keep up with the factory
    }

    TimeManager* clock = TimeManager::Instance();
    engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
    engine::GameObject* page = engine::GameObject::Create("Sell_Middle");
    SilentSalesPage* display = page->AddComponent<SilentSalesPage>();
    SellLogic* sales = page->AddComponent<SellLogic>();
    sales->InitTransportUI(display);
    sales->RestorePromotionStates();
    // Settle into the steady state: lines running, the truck on its rounds.
    for (int i = 0; i < 2 * kStepsPerDay; ++i) engine::Engine::Step(kFrame);
    return clock;
}

void RunDays(benchmark::State& state, bool withAutosaves) {
    engine::LogCapture quiet;
    DataFolder folder("simbench");
    TimeManager* clock = BusyCompany(folder);
    clock->SuspendAutosaveForBenchmark(!withAutosaves);
    for (auto _ : state) {
        for (int i = 0; i < kStepsPerDay; ++i) engine::Engine::Step(kFrame);
    }
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kStepsPerDay * kFrame, benchmark::Counter::kIsRate);
    state.counters["gold"] = SaveLoadDatas::Instance()->BaseResource()->goldNum;
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
}

void BM_SimulatedGameDay(benchmark::State& state) { RunDays(state, false); }
BENCHMARK(BM_SimulatedGameDay)->Unit(benchmark::kMillisecond);

void BM_SimulatedGameDayWithAutosaves(benchmark::State& state) { RunDays(state, true); }
BENCHMARK(BM_SimulatedGameDayWithAutosaves)->Unit(benchmark::kMillisecond);

}  // namespace
