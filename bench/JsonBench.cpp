// Saving and loading a late-game save through the object mapper: the text is
// about 100 KB, shaped like the game's save (twenty areas, long lists of
// small records, large gold figures, escaped Chinese texts).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/json/JsonMapper.h"

namespace {

// MakeLateGameSave fills this record by position, so the order of the members matters: the first
// line is {1, 181, 40, 123456.789, true, 9.87654321e18}, where 181 is upgradeLevel and the last
// figure currentUpgradeCost. Moving a member would put values in the wrong place, sometimes
// without a compile error.
struct BenchProduct {
    int32_t id = 0, upgradeLevel = 0, productStockLimitLevel = 0;
    double stockNum = 0;
    bool unLockState = false;
    double currentUpgradeCost = 0;
    CC_JSON_FIELDS(id, upgradeLevel, productStockLimitLevel, stockNum, unLockState, currentUpgradeCost)
};
// The list is declared through CC_JSON_PROPERTIES and the multiplier through CC_JSON_FIELDS, so
// this record exercises both macros, as BenchRebuild does.
struct BenchProductLines {
    std::vector<BenchProduct> AllProductSaveData;
    float productionSpeedMultiplier = 1;
    CC_JSON_PROPERTIES(AllProductSaveData)
    CC_JSON_FIELDS(productionSpeedMultiplier)
};
// An amount has both an integer and a floating member. The generated amounts start at 3.4567e21,
// beyond what int64_t can hold (about 9.2e18), so they go into numDouble and num stays 0.
struct BenchMaterial {
    int32_t id = 0;
    int64_t num = 0;
    double numDouble = -1;
    int32_t numLaber = 1;
    CC_JSON_FIELDS(id, num, numDouble, numLaber)
};
struct BenchResource {
    int32_t id = 1;
    double goldNum = 0;
    int32_t diamondNum = 0, stockCardNum = 0, buildCardNum = 0, timeNum = 0;
    CC_JSON_FIELDS(id, goldNum, diamondNum, stockCardNum, buildCardNum, timeNum)
};
// The widest of the repeated records, mixing float, double, 32-bit and 64-bit integers and flags,
// so the number conversions for each of these types are exercised twelve times per save.
struct BenchSellLine {
    int32_t id = 0;
    double saleStockNum = 0, stockNum = 0;
    int32_t transportLevel = 0, sellLevel = 0, sellLimitLevel = 0;
    float transportUpgradeCost = 0, sellUpgradeCost = 0;
    int32_t sellLimitUpgradeCost = 0;
    bool isOnSale = false;
    double remainingSaleTime = 0, saleIntervalTime = 0;
    int64_t saleStartTimestamp = 0, intervalStartTimestamp = 0;
    bool isUnlocked = false;
    CC_JSON_FIELDS(id, saleStockNum, stockNum, transportLevel, sellLevel, sellLimitLevel, transportUpgradeCost,
                   sellUpgradeCost, sellLimitUpgradeCost, isOnSale, remainingSaleTime, saleIntervalTime,
                   saleStartTimestamp, intervalStartTimestamp, isUnlocked)
};
// A single record, left at these defaults except for CohesionNum and CurrentWelfareValue; it adds
// many long keys with short values.
struct BenchPeople {
    int32_t id = 1, Product_1_People = 0, Product_2_People = 0, Product_3_People = 0, Product_4_People = 0,
            Product_5_People = 0, Product_6_People = 0, Sell_People = 0, Transport_People = 0, Design_People = 0,
            Train_People = 8, Product_PeopleLimit = 5, Sell_PeopleLimit = 5, Transport_PeopleLimit = 5,
            Design_PeopleLimit = 5, Total_PeopleLimit = 10, HireNum = 0;
    float CohesionNum = 0;
    int32_t CohesionNumLimit = 20;
    float CurrentWelfareValue = 0;
    bool IsWelfarePlanActive = false;
    float WelfareRemainingTime = 0;
    CC_JSON_FIELDS(id, Product_1_People, Product_2_People, Product_3_People, Product_4_People, Product_5_People,
                   Product_6_People, Sell_People, Transport_People, Design_People, Train_People,
                   Product_PeopleLimit, Sell_PeopleLimit, Transport_PeopleLimit, Design_PeopleLimit,
                   Total_PeopleLimit, HireNum, CohesionNum, CohesionNumLimit, CurrentWelfareValue,
                   IsWelfarePlanActive, WelfareRemainingTime)
};
struct BenchFashion {
    int32_t id = 0;
    bool unlockState = false;
    int32_t failureCount = 0, designDiamondNum = 0;
    bool isDesigning = false, isCompleted = false;
    double designStartTimeStamp = 0, designTotalDuration = 0, designRemainTime = 0;
    CC_JSON_FIELDS(id, unlockState, failureCount, designDiamondNum, isDesigning, isCompleted, designStartTimeStamp,
                   designTotalDuration, designRemainTime)
};
struct BenchBuff {
    int32_t id = 0;
    bool buffUnlockState = false;
    int32_t buffGetTimes = 0;
    CC_JSON_FIELDS(id, buffUnlockState, buffGetTimes)
};
struct BenchPolicy {
    int32_t id = 0;
    bool ownState = false, unLockState = false, isInCooldown = false;
    double remainingTime = 0;
    int32_t currentLevel = 1;
    CC_JSON_FIELDS(id, ownState, unLockState, isInCooldown, remainingTime, currentLevel)
};
// Two strings in each record make this the list that loads the text path, with a plain code and a
// Chinese description.
struct BenchGiftCode {
    int32_t id = 0;
    std::string giftCodeStr;
    int32_t diamondNum = 0, adCardNum = 0;
    std::string description;
    bool isActive = false, isUsed = false;
    int64_t useTimestamp = 0;
    CC_JSON_FIELDS(id, giftCodeStr, diamondNum, adCardNum, description, isActive, isUsed, useTimestamp)
};
struct BenchEnemy {
    int32_t id = 0;
    bool IsDefeated = false;
    CC_JSON_FIELDS(id, IsDefeated)
};
struct BenchTask {
    int32_t id = 0, getState = 1;
    CC_JSON_FIELDS(id, getState)
};
struct BenchShopStep {
    int32_t TypeId = 0, Level = 0;
    CC_JSON_FIELDS(TypeId, Level)
};
struct BenchRebuild {
    std::vector<BenchShopStep> ShopProgress;
    int32_t id = 1, rebuildCardNum = 0, lastRebuildEnemyId = 0;
    CC_JSON_PROPERTIES(ShopProgress)
    CC_JSON_FIELDS(id, rebuildCardNum, lastRebuildEnemyId)
};
struct BenchUnlocks {
    std::vector<std::string> PermanentlyUnlockedSystemKeys;
    CC_JSON_FIELDS(PermanentlyUnlockedSystemKeys)
};
// LastFormation is a list of bare integers, unlike the lists of records elsewhere in the save.
struct BenchBattle {
    int32_t id = 1;
    float attackSpeedBonus = 0, criticalRateBonus = 0, criticalDamageBonus = 0, missRateBonus = 0,
          vampireRateBonus = 0, damageReduceRateBonus = 0, cureReduceRateBonus = 0;
    std::vector<int32_t> LastFormation;
    bool hasShownBattleHelp = false;
    CC_JSON_FIELDS(id, attackSpeedBonus, criticalRateBonus, criticalDamageBonus, missRateBonus, vampireRateBonus,
                   damageReduceRateBonus, cureReduceRateBonus, LastFormation, hasShownBattleHelp)
};
// The root object. Some areas are one record and others a list of them, so the mapper has to
// descend through both kinds, and through a list within a record for the product lines and the
// shop progress.
struct BenchSave {
    BenchProductLines ProductLinesSave;
    std::vector<BenchMaterial> MaterialsSave;
    BenchResource BaseResourceSave;
    std::vector<BenchSellLine> SellLineSave;
    BenchPeople PeopleSave;
    std::vector<BenchFashion> FashionDesignsSave;
    std::vector<BenchBuff> BuffDataSave;
    std::vector<BenchPolicy> PolicyDataSave;
    BenchRebuild RebuildSave;
    BenchUnlocks SystemUnlockSave;
    std::vector<BenchGiftCode> GiftCodeSave;
    std::vector<BenchEnemy> EnemySave;
    BenchBattle PlayerBattleSave;
    std::vector<BenchTask> TaskDataSave;
    CC_JSON_FIELDS(ProductLinesSave, MaterialsSave, BaseResourceSave, SellLineSave, PeopleSave, FashionDesignsSave,
                   BuffDataSave, PolicyDataSave, RebuildSave, SystemUnlockSave, GiftCodeSave, EnemySave,
                   PlayerBattleSave, TaskDataSave)
};

// Every value comes from a constant or the loop index, so each run works on the same data. The
// values are chosen per field, not as a consistent game state: fashion 21 is being designed while
// still locked, because 21 divides by both 7 and 3.
BenchSave MakeLateGameSave() {
    BenchSave s;
    for (int i = 1; i <= 12; ++i)
        s.ProductLinesSave.AllProductSaveData.push_back(
            {i, 180 + i, 40, 123456.789 * i, true, 9.87654321e18 * i});
    s.ProductLinesSave.productionSpeedMultiplier = 1.35f;
    // The amounts run from 3.4567e21 to about 2.07e22, so they test large figures in floating
    // form.
    for (int i = 1; i <= 6; ++i) s.MaterialsSave.push_back({i, 0, 3.4567e21 * i, 16});
    // The gold figure has 17 significant digits, as many as a double can need to read back
    // exactly.
    s.BaseResourceSave = {1, 1.2345678901234567e23, 98765, 4321, 77, 31536000};
    // Filled by name, so whatever is not mentioned, such as intervalStartTimestamp, keeps its
    // default. Even lines are on sale, odd ones are not.
    for (int i = 1; i <= 12; ++i) {
        BenchSellLine l;
        l.id = i;
        l.saleStockNum = 5.5e9 + i;
        l.stockNum = 1.25e10 * i;
        l.transportLevel = 150 + i;
        l.sellLevel = 140 + i;
        l.sellLimitLevel = 60;
        l.transportUpgradeCost = 3.3e12f * i;
        l.sellUpgradeCost = 2.2e12f * i;
        l.sellLimitUpgradeCost = 4096;
        l.isOnSale = i % 2 == 0;
        l.remainingSaleTime = 42.5;
        l.saleIntervalTime = 300;
        l.saleStartTimestamp = 1735000000 + i;
        l.isUnlocked = true;
        s.SellLineSave.push_back(l);
    }
    s.PeopleSave.CohesionNum = 18.75f;
    s.PeopleSave.CurrentWelfareValue = 0.35f;
    // Unlocked unless the id divides by 3, and in design when it divides by 7, which gives 20 of
    // the 140.
    for (int i = 1; i <= 140; ++i)
        s.FashionDesignsSave.push_back({i, i % 3 != 0, i % 5, 100 + 10 * i, i % 7 == 0, false, 1735000000.0 + i,
                                        3600, 1234.5});
    // Together with the 350 enemies and 620 tasks below, these 580 buffs make 1,550 tiny records,
    // where keys and punctuation outweigh the values. Buff 8 becomes {8, false, 8}.
    for (int i = 1; i <= 580; ++i) s.BuffDataSave.push_back({i, i % 4 != 0, i % 9});
    // Only policy 3 is owned. Levels run from 1 to 10 and wrap: policy 9 has level 10, policy 10
    // level 1.
    for (int i = 1; i <= 30; ++i) s.PolicyDataSave.push_back({i, i == 3, true, false, 0.5 * i, 1 + i % 10});
    for (int t = 1; t <= 4; ++t) s.RebuildSave.ShopProgress.push_back({t, 12 + t});
    s.RebuildSave.rebuildCardNum = 340;
    s.SystemUnlockSave.PermanentlyUnlockedSystemKeys = {"SalesPromotion", "WelfareAndFire", "CompanyExpansion",
                                                        "CompanyPolicy"};
    // Even codes are used and carry a timestamp, odd ones have 0: the second is VIP100002 with
    // 1735000002, the third VIP100003 with 0.
    for (int i = 1; i <= 60; ++i)
        s.GiftCodeSave.push_back({i, "VIP" + std::to_string(100000 + i), 500, 5, "感谢您对服装公司的支持，祝您生意兴隆！",
                                  true, i % 2 == 0, i % 2 == 0 ? 1735000000 + i : 0});
    // Enemies 1 to 259 are defeated, the remaining 91 are not.
    for (int i = 1; i <= 350; ++i) s.EnemySave.push_back({i, i < 260});
    s.PlayerBattleSave.LastFormation = {1, 2, 3, 4, 5, 6};
    for (int i = 1; i <= 620; ++i) s.TaskDataSave.push_back({i, 1 + i % 3});
    return s;
}

// Built on the first call and kept until the program ends, so the cases share one save and none of
// them may change it.
const BenchSave& Save() {
    static const BenchSave save = MakeLateGameSave();
    return save;
}

// The mapper writes this text itself, so the parsing cases read the format it produces. Each case
// calls it before its timed loop, which keeps the one-time build out of the figures.
const std::string& SaveText() {
    static const std::string text = JsonMapper::ToJson(Save());
    return text;
}

void BM_JsonMapperSerialise(benchmark::State& state) {
    const BenchSave& save = Save();
    std::string text;
    // Reserving the expected length up front, and clearing rather than replacing the string on
    // each pass, keeps its growth out of the measurement.
    text.reserve(SaveText().size());
    for (auto _ : state) {
        text.clear();
        JsonMapper::ToJson(save, text, "gameSave");
        benchmark::DoNotOptimize(text.data());
    }
    // Bytes per pass times passes gives the throughput; the KB counter divides by 1024, so 102,400
    // bytes show as 100.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_JsonMapperSerialise)->Unit(benchmark::kMillisecond);

void BM_JsonMapperParseAndBind(benchmark::State& state) {
    const std::string& text = SaveText();
    for (auto _ : state) {
        // A new object on each pass, so the lists are always filled from empty. Its construction
        // and destruction are therefore part of the time.
        BenchSave save;
        bool ok = JsonMapper::FromJson(text, save);
        // A failed read marks the case as an error, so an early exit from the parser cannot pass
        // for a fast one.
        if (!ok) state.SkipWithError("the save text did not read back");
        benchmark::DoNotOptimize(save.BuffDataSave.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_JsonMapperParseAndBind)->Unit(benchmark::kMillisecond);

// For comparison: the parsing library's own tree and writer on the same text.
void BM_NlohmannDump(benchmark::State& state) {
    // Parsed once outside the loop, so only the writer is timed.
    const nlohmann::json tree = nlohmann::json::parse(SaveText());
    size_t size = 0;
    for (auto _ : state) {
        std::string text = tree.dump();
        // The length is taken from the dump itself, because this writer need not match the
        // mapper's text: by default it leaves Chinese characters as UTF-8. Unlike the mapper's
        // case, each pass also allocates its string anew.
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);

// Stops at the generic tree and binds nothing to structs, so BM_JsonMapperParseAndBind does more
// work on the same text. Freeing the tree is timed here too.
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = SaveText();
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace
