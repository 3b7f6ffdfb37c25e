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

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/SingletonRegistry.h"

namespace {

constexpr int kBuffRows = 300;

// A data folder and a package folder of their own, removed at exit.
struct Folders {
    std::filesystem::path root, data, package;
    Folders() {
        root = std::filesystem::temp_directory_path() / ("cc-savebench-" + std::to_string(::getpid()));
        data = root / "data";
        package = root / "package";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(package);
        std::filesystem::copy(std::filesystem::path(CC_STREAMING_DIR) / "Json", package / "Json",
                              std::filesystem::copy_options::recursive);
        // The shipped buff rows again and again under new ids, up to 300.
        const std::filesystem::path buffs = package / "Json" / "tbbuff.json";
        nlohmann::json shipped = nlohmann::json::parse(std::ifstream(buffs));
        nlohmann::json grown = nlohmann::json::array();
        for (int i = 0; i < kBuffRows; ++i) {
            nlohmann::json row = shipped[static_cast<size_t>(i) % shipped.size()];
            row["id"] = i + 1;
            grown.push_back(row);
        }
        std::ofstream(buffs, std::ios::trunc) << grown.dump();
    }
    ~Folders() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

// A fresh process: no objects, no managers, the bench's folders.
void Reboot() {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::SetPersistentDataPath(TheFolders().data);
    engine::Application::SetStreamingAssetsPath(TheFolders().package);
    engine::Application::SetHeadless(true);
}

// Loads the store and fills every area the way a long game leaves it.
SaveLoadDatas* LateGame() {
    Reboot();
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    store->InitializeData();
    store->BaseResource()->goldNum = 8.25e24;
    store->BaseResource()->diamondNum = 98765;
    store->BaseResource()->stockCardNum = 420;
    store->BaseResource()->buildCardNum = 37;
    store->BaseResource()->timeNum = 2'000'000'000;
    for (ProductData& line : *store->ProductData()) {
        line.unLockState = true;
        line.upgradeLevel = 250 + line.id;
        line.productStockLimitLevel = 40;
        line.stockNum = 1.2345e18 * line.id;
        line.currentUpgradeCost = 6.02e23 / line.id;
    }
    for (Materials& m : *store->Materials()) {
        m.SetActualNum(1e30 + m.id);
        m.numLaber = 16;
    }
    for (SellLineData& line : *store->SellLineData()) {
        line.isUnlocked = true;
        line.transportLevel = line.sellLevel = line.sellLimitLevel = 120;
        line.saleStockNum = 3.3e15;
        line.transportUpgradeCost = 1.5e20f;
        line.sellUpgradeCost = 2.5e20f;
        line.sellLimitUpgradeCost = 2'000'000'000;
        line.isOnSale = true;
        line.remainingSaleTime = 123.456;
        line.saleStartTimestamp = 1'760'000'000;
    }
    PeopleData& people = *store->PeopleData();
    people.Product_1_People = people.Product_2_People = people.Product_3_People = 40;
    people.Product_4_People = people.Product_5_People = people.Product_6_People = 40;
    people.Total_PeopleLimit = 400;
    people.CohesionNum = 1234.5f;
    for (FashionDesignData& d : *store->FashionDesigns()) {
        d.unlockState = true;
        d.failureCount = 7;
        d.designStartTimeStamp = 1'760'000'000;
        d.designTotalDuration = 3600.5;
    }
    store->ResearchData()->researchPoint = 987654.25f;
    store->ResearchData()->silverResearchNum = 500;
    for (BuffData& b : *store->BuffData()) {
        b.buffUnlockState = true;
        b.buffGetTimes = b.buffGetTimesLimit;
    }
    for (CompanyPeopleLimit& a : *store->CompanyPeopleLimits()) a.ownState = true;
    for (PolicyData& p : *store->PolicyData()) {
        p.unLockState = true;
        p.currentLevel = 5;
        p.remainingTime = 42.5;
    }
    store->TrainData()->IsTraining = true;
    store->TrainData()->TrainStartTimestamp = 1'760'000'000;
    store->AdData()->adCardNum = 55;
    for (EnemyData& e : *store->EnemyData()) e.IsDefeated = true;
    store->PlayerBattleData()->LastFormation = {1, 3, 5, 7, 9, 11};
    for (TaskData& t : *store->TaskData()) t.getState = 3;
    for (int type = 1; type <= 4; ++type) store->RebuildData()->ShopProgress[type] = 6;
    for (GiftCodeRuntimeData& g : *store->GiftCodeData()) {
        g.isUsed = true;
        g.useTimestamp = 1'760'000'000;
    }
    store->gameSaveData()->SystemUnlockSave.PermanentlyUnlockedSystemKeys = {
        "SalesPromotion", "WelfareAndFire", "CompanyExpansion", "CompanyPolicy"};
    store->GuideTaskData()->isGuideCompleted = true;
    store->GuideTaskData()->shownUnlockTips = "Main_Middle,Product_Middle,Sell_Middle,People_Middle,Battle";
    store->SaveAllData();
    return store;
}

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
