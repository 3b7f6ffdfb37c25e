// Loading: a fresh install, an older save meeting newer tables, the settings
// composition, and what loading announces.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/data/buff/BuffSystem.h"
#include "game/data/store/StoreTest.h"
#include "game/framework/EventCenter.h"
#include "game/framework/JsonMgr.h"

namespace storetest {
namespace {

// Reads a table a second time, apart from the store, to get the expected values. The tests on
// shipped tables then need no fixed numbers and keep working when the tables are rebalanced.
template <class Row>
std::vector<Row> Table(const char* name) {
    return JsonMgr::Instance()->LoadConfigData<std::vector<Row>>(name, JsonType::ObjectMapper);
}

class LoadingTest : public StoreTest {};

TEST_F(LoadingTest, AFreshInstallStartsANewGameFromTheShippedTables) {
    UseShippedTables();
    SaveLoadDatas* store = Load();
    ASSERT_TRUE(store->IsInitialized());

    const auto products = Table<ProductConfig>("tbproductline");
    const auto sellRows = Table<SellLineConfig>("tbsellline");
    const auto materialRows = Table<MaterialConfig>("tbmaterials");
    const auto start = Table<BaseResourceConfig>("tbbaseresource").at(0);
    ASSERT_EQ(store->ProductData()->size(), products.size());
    for (const ProductData& line : *store->ProductData()) {
        EXPECT_EQ(line.unLockState, line.id == 1) << "line " << line.id;
        EXPECT_EQ(line.upgradeLevel, 0);
        EXPECT_EQ(line.stockNum, 0.0);
    }
    ASSERT_EQ(store->SellLineData()->size(), sellRows.size());
    // Compared by position, so this also pins the runtime records to the order of the table rows.
    for (size_t i = 0; i < sellRows.size(); ++i) {
        const SellLineData& line = (*store->SellLineData())[i];
        EXPECT_EQ(line.id, sellRows[i].id);
        EXPECT_EQ(line.transportLevel + line.sellLevel + line.sellLimitLevel, 0);
        EXPECT_EQ(line.transportUpgradeCost, sellRows[i].transportUpgradeCost);
        EXPECT_EQ(line.sellUpgradeCost, sellRows[i].sellUpgradeCost);
        EXPECT_EQ(line.sellLimitUpgradeCost, sellRows[i].sellLimitUpgradeCost);
        EXPECT_FALSE(line.isUnlocked);
    }
    ASSERT_EQ(store->Materials()->size(), materialRows.size());
    for (size_t i = 0; i < materialRows.size(); ++i) {
        EXPECT_EQ((*store->Materials())[i].ActualNum(), static_cast<double>(materialRows[i].initialNum));
        EXPECT_EQ((*store->Materials())[i].numLaber, 1);
    }
    const BaseResource& money = *store->BaseResource();
    EXPECT_EQ(money.goldNum, start.initialGoldNum);
    EXPECT_EQ(money.diamondNum, start.initialDiamondNum);
    EXPECT_EQ(money.stockCardNum, start.initialStockCardNum);
    EXPECT_EQ(money.buildCardNum, start.initialBuildCardNum);
    // Guards the four comparisons above: if the shipped row held only zeros, they would pass
    // without showing that anything was granted.
    EXPECT_GT(money.goldNum + money.diamondNum + money.stockCardNum, 0.0);
    // Level 1 is set by loading; a policy save record on its own starts with currentLevel 0.
    for (const PolicyData& p : *store->PolicyData()) EXPECT_EQ(p.currentLevel, 1);
    for (const TaskData& t : *store->TaskData()) EXPECT_EQ(t.getState, 1);
    EXPECT_EQ(store->ResearchData()->researchPoint, 50.0f);
    EXPECT_EQ(store->PeopleData()->Train_People, 8);
    // Compares addresses, not contents: guide progress lives inside the save object, so a change
    // made through either pointer is seen by both.
    EXPECT_EQ(store->GuideTaskData(), &store->gameSaveData()->GuideTaskSave);
    EXPECT_EQ(store->GuideTaskData()->currentTaskId, 1);
    EXPECT_EQ(store->BuffData()->size(), Table<BuffConfig>("tbbuff").size());
    EXPECT_EQ(store->GiftCodeData()->size(), Table<GiftCodeConfigData>("tbgiftcode").size());
    EXPECT_EQ(store->SkillData()->size(), Table<SkillDataTable>("tbskill").size());

    // The buff registry asked for a save while loading; nothing was written.
    EXPECT_FALSE(SaveExists());
    // From here on the file exists, and its lists must be as long as the runtime ones, although
    // the game started without a save.
    store->SafeSaveAllData();
    const nlohmann::json file = nlohmann::json::parse(SavedText());
    // One key for each area of GameSaveData, the empty ones included; a new area changes this
    // count.
    EXPECT_EQ(file.size(), 20u);
    EXPECT_EQ(file["ProductLinesSave"]["AllProductSaveData"].size(), products.size());
    EXPECT_EQ(file["BuffDataSave"].size(), store->BuffData()->size());
    EXPECT_EQ(file["EnemySave"].size(), store->EnemyData()->size());
    EXPECT_EQ(file["TaskDataSave"].size(), store->TaskData()->size());
    EXPECT_EQ(file["GiftCodeSave"].size(), store->GiftCodeData()->size());
    // The unset marker -1 is gone: the switch was settled while loading and is written back as the
    // number 1.
    EXPECT_EQ(file["SettingSave"]["isShakeOn"], 1);
}

TEST_F(LoadingTest, AnOlderSaveKeepsItsStateAndMeetsTheNewerTables) {
    // UseShippedTables is not called here, so the small test tables apply: three production lines,
    // where the shipped table has 12.
    WriteSave(Fixture("older-save.json"));
    SaveLoadDatas* store = Load();

    // Production lines: saved in the order 2, 1; line 3 is new to the save.
    const std::vector<ProductData>& lines = *store->ProductData();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].id, 1);
    EXPECT_EQ(lines[0].upgradeLevel, 12);
    EXPECT_EQ(lines[0].productionSpeedMultiplier, 1.5f);
    EXPECT_EQ(lines[1].id, 2);
    EXPECT_EQ(lines[1].upgradeLevel, 4);
    EXPECT_EQ(lines[1].productionSpeedMultiplier, 1.0f);  // only the first line carries it
    EXPECT_EQ(lines[2].id, 3);
    EXPECT_FALSE(lines[2].unLockState);
    EXPECT_EQ(lines[2].upgradeLevel, 0);
    // Capacity counts the workers of the line's department (lines 1 and 2: department 1).
    EXPECT_NEAR(lines[0].capacity, 2.0 * std::pow(1.1, 12) * std::pow(1.1, 3), 1e-4);

    // Materials: the saved fraction stays, the new material starts with its initial stock.
    EXPECT_EQ((*store->Materials())[0].ActualNum(), 1.5);
    EXPECT_EQ((*store->Materials())[0].numLaber, 3);
    EXPECT_EQ((*store->Materials())[1].ActualNum(), 0.0);
    // Gold above 0: the running game keeps its currencies.
    EXPECT_EQ(store->BaseResource()->goldNum, 12345.5);
    EXPECT_EQ(store->BaseResource()->diamondNum, 7);
    // Sell line 9 has no row any more and gets no runtime record.
    ASSERT_EQ(store->SellLineData()->size(), 3u);
    EXPECT_TRUE((*store->SellLineData())[0].isOnSale);
    // The upgrade cost reached in the saved game is kept and not set back to the row's starting
    // cost.
    EXPECT_EQ((*store->SellLineData())[0].transportUpgradeCost, 66.5f);
    // Buff 1 is saved twice: the first record counts.
    ASSERT_EQ(store->BuffData()->size(), 3u);
    EXPECT_EQ((*store->BuffData())[0].buffGetTimes, 2);
    // The design's start time comes back in whole seconds.
    EXPECT_EQ((*store->FashionDesigns())[0].designStartTimeStamp, 1700000000);
    EXPECT_EQ((*store->FashionDesigns())[1].designDiamondNum, 50);  // new: the row's price
    // The gift code's text and rewards come from the table, its redemption from the save.
    const GiftCodeRuntimeData& code = (*store->GiftCodeData())[0];
    EXPECT_EQ(code.giftCodeStr, "KAIYE2025");
    EXPECT_TRUE(code.isActive);
    EXPECT_TRUE(code.isUsed);
    EXPECT_EQ(code.useTimestamp, 1700000400);
    EXPECT_FALSE((*store->GiftCodeData())[1].isUsed);
    // The battle bonus is added to the row's figure; the line-up is the saved one.
    EXPECT_EQ(store->PlayerBattleData()->LastFormation, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(store->PlayerBattleData()->hasShownBattleHelp);
    // Rebuild shop: type 3 listed twice (levels 2 and 1): the first wins;
    // type 2 is not listed and type 4 is not either: their level-1 rows.
    const RebuildData& rebuild = *store->RebuildData();
    // at() throws when type 3 is missing, so a lost entry fails the test instead of reading as
    // level 0.
    EXPECT_EQ(rebuild.ShopProgress.at(3), 2);
    EXPECT_EQ(rebuild.GoldGainMultiplier, 1.25f);
    EXPECT_EQ(rebuild.ResearchSpeedMultiplier, 1.0f);
    EXPECT_EQ(rebuild.ResearchLimitMultiplier, 1.2f);
    EXPECT_EQ(rebuild.BattlePowerMultiplier, 1.0f);
    // Guide progress is the saved object itself.
    EXPECT_EQ(store->GuideTaskData()->currentTaskId, 3);
    EXPECT_EQ(store->GuideTaskData()->shownUnlockTips, "Battle,Research");
    EXPECT_EQ(store->gameSaveData()->SystemUnlockSave.PermanentlyUnlockedSystemKeys,
              (std::vector<std::string>{"SalesPromotion"}));
}

TEST_F(LoadingTest, RowsAddedRemovedOrSavedTwiceSettleInTableOrderAtTheNextSave) {
    WriteTable("tbtask", R"([{"id":1,"taskType":1,"taskNum":"1","rewardNum":1},)"
                         R"({"id":2,"taskType":1,"taskNum":"2","rewardNum":2},)"
                         R"({"id":3,"taskType":1,"taskNum":"3","rewardNum":3}])");
    // The save mixes three situations: task 3 appears twice with states 2 and 1, task 9 has no
    // row, and task 2 is not saved. Gold of 1 marks a game in progress, so no starting currencies
    // are handed out.
    WriteSave(R"({"TaskDataSave":[{"id":3,"getState":2},{"id":9,"getState":3},{"id":1,"getState":3},)"
              R"({"id":3,"getState":1}],"BaseResourceSave":{"goldNum":1}})");
    SaveLoadDatas* store = Load();

    // Pairs put ids, states and order into one comparison: 1 keeps state 3, 2 starts at 1, 3 takes
    // its first saved state 2, and 9 is left out.
    std::vector<std::pair<int32_t, int32_t>> tasks;
    for (const TaskData& t : *store->TaskData()) tasks.emplace_back(t.id, t.getState);
    EXPECT_EQ(tasks, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 1}, {3, 2}}));

    // Saving writes the runtime list, not the text that was read, so the state of task 9 and the
    // second record of task 3 are gone from the file for good.
    ASSERT_TRUE(store->SaveAllData());
    EXPECT_EQ(nlohmann::json::parse(SavedText())["TaskDataSave"],
              nlohmann::json::parse(R"([{"id":1,"getState":3},{"id":2,"getState":1},{"id":3,"getState":2}])"));
}

TEST_F(LoadingTest, ASaveWithNothingEarnedReceivesTheStartingCurrenciesAgain) {
    // Gold, diamonds and stock cards are all 0. The 5 build cards do not count as something
    // earned, and the grant replaces them with the row's 0.
    WriteSave(R"({"BaseResourceSave":{"id":1,"goldNum":0.0,"diamondNum":0,"stockCardNum":0,"buildCardNum":5,)"
              R"("timeNum":900},"ResearchSave":{"researchPoint":7}})");
    SaveLoadDatas* store = Load();
    EXPECT_EQ(store->BaseResource()->goldNum, 1000.0);
    EXPECT_EQ(store->BaseResource()->diamondNum, 100);
    EXPECT_EQ(store->BaseResource()->stockCardNum, 10);
    EXPECT_EQ(store->BaseResource()->buildCardNum, 0);
    EXPECT_EQ(store->BaseResource()->timeNum, 900);  // the clock is not reset
    // The grant touches currencies only: the saved 7 research points stay and do not go back to
    // the 50 of a new game.
    EXPECT_EQ(store->ResearchData()->researchPoint, 7.0f);
}

// One combination of table row and saved record, with the settings expected at runtime and the
// switch expected in the file. Both texts are raw JSON, so "[]" stands for a table without rows
// and "null" for an empty record.
struct SettingCase {
    const char* name;
    const char* row;    // the "tbsetting" table
    const char* saved;  // the save's "SettingSave"
    float music, sound;
    bool shake, story;
    int savedShake;  // "isShakeOn" in the file after the next save
};

TEST_F(LoadingTest, SettingsTakeTheSavedValuesAndTheTableWhereNothingIsSet) {
    const char* row = R"([{"id":1,"MusicVolume":0.8,"SoundVolume":1.0,"isShakeOn":true,"hasShownStory":false}])";
    const char* quiet = R"([{"id":1,"MusicVolume":0.8,"SoundVolume":1.0,"isShakeOn":false,"hasShownStory":true}])";
    // A volume of -1, or a missing one, falls back to the table, while 0 is a real choice: the
    // second case stays silent although its row says 1.0. The story counts as shown if either the
    // row or the save says so. Without a row the fallback is 0.5, 0.8 and shake on.
    const SettingCase cases[] = {
        {"nothing set", row, R"({"MusicVolume":-1,"SoundVolume":-1,"isShakeOn":-1})", 0.8f, 1.0f, true, false, 1},
        {"saved values win", row, R"({"MusicVolume":0.25,"SoundVolume":0,"isShakeOn":0})", 0.25f, 0.0f, false,
         false, 0},
        {"saved shake on beats a table off", quiet, R"({"isShakeOn":1})", 0.8f, 1.0f, true, true, 1},
        {"story from the save", row, R"({"hasShownStory":true})", 0.8f, 1.0f, true, true, 1},
        {"a null record reads as nothing set", quiet, "null", 0.8f, 1.0f, false, true, 0},
        {"no row, nothing set", "[]", "{}", 0.5f, 0.8f, true, false, 1},
        {"no row keeps the saved settings", "[]", R"({"MusicVolume":0.3,"SoundVolume":0.6,"isShakeOn":0,)"
                                                  R"("hasShownStory":true})",
         0.3f, 0.6f, false, true, 0},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTable("tbsetting", c.row);
        // The gold keeps each case a running game, so only the settings differ from one case to
        // the next.
        WriteSave(std::string(R"({"BaseResourceSave":{"goldNum":1},"SettingSave":)") + c.saved + "}");
        SaveLoadDatas* store = Load();
        const SettingData& s = *store->SettingData();
        EXPECT_EQ(s.MusicVolume, c.music);
        EXPECT_EQ(s.SoundVolume, c.sound);
        EXPECT_EQ(s.isShakeOn, c.shake);
        EXPECT_EQ(s.hasShownStory, c.story);
        ASSERT_TRUE(store->SaveAllData());
        // The settled switch is stored, not the marker. After this save a later change of the
        // table's shake value no longer reaches the player.
        EXPECT_EQ(nlohmann::json::parse(SavedText())["SettingSave"]["isShakeOn"], c.savedShake);
        // A store loads only once, so without a restart the next case would still see the settings
        // of this one.
        Restart();
    }
}

TEST_F(LoadingTest, SkillEffectsExistWhereTheTableGivesAKindOrAValue) {
    // Kind 0 is a real kind, AttackSpeed, so it cannot by itself mean "no effect"; only kind 0
    // together with value 0 does. Skill 1 loses its first effect and keeps the second for its 0.5,
    // skill 2 keeps kind 5 despite value 0. Skill 2 also lacks several columns, which this reader
    // accepts.
    WriteTable("tbskill",
               R"([{"id":1,"name":"a","type":2,"trigger":8,"triggerValue":3,"duration":5,"cooldown":10,)"
               R"("effect1_target":1,"effect1_type":0,"effect1_value":0,"effect1_isMultiplier":0,)"
               R"("effect2_target":0,"effect2_type":0,"effect2_value":0.5,"effect2_isMultiplier":1},)"
               R"({"id":2,"name":"b","effect1_type":5,"effect1_value":0,"effect2_type":0,"effect2_value":0}])");
    SaveLoadDatas* store = Load();
    const std::vector<SkillData>& skills = *store->SkillData();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].type, E_SkillType::Timed);
    EXPECT_EQ(skills[0].trigger, E_TriggerCondition::Periodic);
    // The remaining effect moves up to index 0, so a position in the list does not tell which pair
    // of columns it came from.
    ASSERT_EQ(skills[0].effects.size(), 1u);
    EXPECT_EQ(skills[0].effects[0].effectType, E_EffectType::AttackSpeed);
    EXPECT_EQ(skills[0].effects[0].value, 0.5f);
    EXPECT_TRUE(skills[0].effects[0].isMultiplier);
    ASSERT_EQ(skills[1].effects.size(), 1u);
    EXPECT_EQ(skills[1].effects[0].effectType, E_EffectType::DisableLine);
}

// Records the store's state at the moment of the event. Asking after InitializeData would prove
// nothing, as the store is initialized by then in any case.
struct AllDataListener {
    SaveLoadDatas* store = nullptr;
    int calls = 0;
    bool initializedWhenHeard = false;
    void OnAllData() {
        ++calls;
        initializedWhenHeard = store->IsInitialized();
    }
};

TEST_F(LoadingTest, AllDataIsAnnouncedOnceAfterTheStoreReadsAsInitialized) {
    // Load() is not used here, because listener and starter must be in place before the loading
    // begins.
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    AllDataListener listener{store};
    EventCenter::Instance()->AddEventListener(E_EventType::E_AllData_Updated, &listener, &AllDataListener::OnAllData);
    int giftCodeStarts = 0;
    // The starter runs in the middle of loading: the gift codes are already there, but the store
    // does not yet count as initialized. The counter shows that it ran at all, without which the
    // checks inside would be skipped unnoticed.
    store->SetGiftCodeManagerStarter([&] {
        EXPECT_FALSE(store->IsInitialized());
        EXPECT_NE(store->GiftCodeData(), nullptr);
        ++giftCodeStarts;
    });
    EXPECT_FALSE(store->IsInitialized());
    // Before loading, the accessor gives null and not an empty list, so a caller that comes too
    // early has to check for it.
    EXPECT_EQ(store->ProductData(), nullptr);

    store->InitializeData();
    store->InitializeData();  // the store never loads twice
    // Still 1 after two calls: the second one neither loads nor announces anything.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(listener.initializedWhenHeard);
    EXPECT_EQ(giftCodeStarts, 1);
}

TEST_F(LoadingTest, MaterialBatchPricesFollowTheDrawnBuffs) {
    // Cotton is 3 % cheaper per draw of buff 1 (drawn twice in the save).
    WriteSave(R"({"BaseResourceSave":{"goldNum":1},"BuffDataSave":[{"id":1,"buffUnlockState":true,"buffGetTimes":2}],)"
              R"("MaterialsSave":[{"id":1,"num":5,"numDouble":-1,"numLaber":2}]})");
    SaveLoadDatas* store = Load();
    const Materials& cotton = (*store->Materials())[0];
    // Two draws multiply rather than add: 0.97 * 0.97 = 0.9409, where adding would give 0.94. The
    // tolerance of 1e-6 is fine enough to tell the two apart.
    EXPECT_NEAR(cotton.price(), 0.97 * 0.97, 1e-6);
    // The total is 500 units at the reduced price, about 470.45. It is compared with price()
    // itself, not with 0.9409, so the rounding in price() is the same on both sides.
    EXPECT_DOUBLE_EQ(cotton.ActualTotalPrice(), 500.0 * static_cast<double>(cotton.price()));
}

}  // namespace
}  // namespace storetest
