/*
 * Builds a temporary install of the game on disk and fills its save with a long game's progress. A
 * Folders object copies the Json tables and multiplies rows where asked; Reboot tears down the
 * engine and singletons and points the application at those folders; LateGame reboots, initializes
 * the store, overwrites its areas in memory and saves them. The Folders object must outlive
 * whatever uses its paths, because its destructor deletes the tree. After a Reboot, fetch the
 * store again instead of keeping an old pointer.
 */
#include "LateGameState.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/SingletonRegistry.h"

namespace lategame {
namespace {

// The table's rows again and again under new ids, `rows` of them.
void Grow(const std::filesystem::path& file, size_t rows) {
    // Parsed whole before the same path is reopened with trunc below, which empties it.
    nlohmann::json shipped = nlohmann::json::parse(std::ifstream(file));
    nlohmann::json grown = nlohmann::json::array();
    for (size_t i = 0; i < rows; ++i) {
        // Wraps round the shipped rows, so the table must not be empty: 3 rows grown to 7 give
        // copies of rows 0, 1, 2, 0, 1, 2, 0.
        nlohmann::json row = shipped[i % shipped.size()];
        // Ids run from 1 to `rows` without gaps and replace the shipped ones too, so no two rows
        // share an id.
        row["id"] = static_cast<int>(i + 1);
        grown.push_back(row);
    }
    std::ofstream(file, std::ios::trunc) << grown.dump();
}

size_t Rows(const std::filesystem::path& file) { return nlohmann::json::parse(std::ifstream(file)).size(); }

}  // namespace

Folders::Folders(int growth, int buffRows) {
    static int made = 0;
    // Process id and counter together keep apart the folders of two processes and of two objects
    // in one process.
    root = std::filesystem::temp_directory_path() /
           ("cc-lategame-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    data = root / "data";
    package = root / "package";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(package);
    // Grow rewrites tables in place, so it works on this copy and the shipped ones stay as they
    // are.
    std::filesystem::copy(std::filesystem::path(CC_STREAMING_DIR) / "Json", package / "Json",
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path json = package / "Json";
    if (growth > 1)
        for (const char* table : {"tbbuff", "tbmaterials", "tbenemy", "tbtask", "tbgiftcode", "tbfashiondesign",
                                  "tbpolicy", "tbcompanypeoplelimit", "tbskill"}) {
            const auto file = json / (std::string(table) + ".json");
            // The count is taken before the rewrite: 30 rows with growth 10 become 300.
            Grow(file, Rows(file) * static_cast<size_t>(growth));
        }
    // Sets an absolute count after the growth, so it wins for this table: 20 shipped rows with
    // growth 10 and buffRows 50 go to 200, then down to 50.
    if (buffRows > 0) Grow(json / "tbbuff.json", static_cast<size_t>(buffRows));
}

Folders::~Folders() {
    std::error_code ec;
    // The error_code form does not throw when a removal fails; an exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(root, ec);
}

void Reboot(const Folders& folders) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::SetPersistentDataPath(folders.data);
    engine::Application::SetStreamingAssetsPath(folders.package);
    engine::Application::SetHeadless(true);
}

// Loads the store and fills every area the way a long game leaves it.
SaveLoadDatas* LateGame(const Folders& folders) {
    Reboot(folders);
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    store->InitializeData();
    store->BaseResource()->goldNum = 8.25e24;
    store->BaseResource()->diamondNum = 98765;
    store->BaseResource()->stockCardNum = 420;
    store->BaseResource()->buildCardNum = 37;
    store->BaseResource()->timeNum = 2'000'000'000;
    // Several figures depend on the id, so the lines differ: id 4 gets level 254, stock 4.938e18
    // and upgrade cost 1.505e23.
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
    // Saved only once every area is filled, so a benchmark that reloads the files or measures
    // their size sees the finished state.
    store->SaveAllData();
    return store;
}

}  // namespace lategame
