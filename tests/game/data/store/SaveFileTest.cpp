// The save file as written: byte for byte for a small fixture state, stable
// across loads and saves, and carrying every value through a restart.
#include <gtest/gtest.h>

#include "game/data/store/StoreTest.h"

namespace storetest {
namespace {

// Checks the store's output against text on disk and against values set in memory. The golden file
// is the expected result of the first test and the input of the second, so a change to the written
// form has to be made there for both to pass. RecoveryTest also cuts its damaged saves out of that
// text by literal search. The last test needs no fixture save: it changes a new game, restarts and
// reads the values back.
class SaveFileTest : public StoreTest {};

TEST_F(SaveFileTest, AnOlderSaveIsWrittenBackInTheGamesOwnForm) {
    // The fixture save lacks rows the tables have, holds records whose rows
    // are gone, an id twice, an unsorted line list, a shake switch of 0, a
    // fractional design start and an area this version does not know.
    WriteSave(Fixture("older-save.json"));
    SaveLoadDatas* store = Load();
    ASSERT_TRUE(store->SaveAllData());
    EXPECT_EQ(SavedText(), Fixture("older-save.golden.json"));
}

TEST_F(SaveFileTest, LoadingAndSavingTheGameFormAgainChangesNoByte) {
    const std::string golden = Fixture("older-save.golden.json");
    WriteSave(golden);
    SaveLoadDatas* store = Load();
    // The planted file already equals the expected text, so only the returned true shows that a
    // save took place.
    ASSERT_TRUE(store->SaveAllData());
    EXPECT_EQ(SavedText(), golden);
    store->SafeSaveAllData();
    EXPECT_EQ(SavedText(), golden);
    Restart();
    Load();
    // The instance is fetched anew because the store pointer belongs to the run that Restart()
    // ended.
    ASSERT_TRUE(SaveLoadDatas::Instance()->SaveAllData());
    EXPECT_EQ(SavedText(), golden);
}

TEST_F(SaveFileTest, EveryChangedValueSurvivesARestart) {
    SaveLoadDatas* store = Load();
    // Beyond the range of a 64-bit integer (about 9.2e18), so it survives only if gold is written
    // and read as floating point.
    store->BaseResource()->goldNum = 1.5e20;
    store->BaseResource()->timeNum = 86400;
    (*store->Materials())[0].SetActualNum(1e30);
    (*store->Materials())[1].SetActualNum(7);
    (*store->ProductData())[0].productionSpeedMultiplier = 2.5f;
    (*store->ProductData())[1].unLockState = true;
    (*store->ProductData())[1].currentUpgradeCost = 1620.25;
    (*store->SellLineData())[1].intervalStartTimestamp = 1700000123;
    // The float values used here, such as 12.75 and 900.5, are exact in binary, so the checks
    // below can compare with == and need no tolerance.
    store->PeopleData()->CohesionNum = 12.75f;
    (*store->FashionDesigns())[1].designStartTimeStamp = 1700000999;
    store->ResearchData()->adBoostDuration = 900.5f;
    (*store->BuffData())[2].buffGetTimes = 3;
    (*store->CompanyPeopleLimits())[0].ownState = true;
    (*store->PolicyData())[1].remainingTime = 12.5;
    store->TrainData()->TrainStartTimestamp = 1700000777;
    store->AdData()->adCardNum = 9;
    (*store->EnemyData())[1].IsDefeated = true;
    store->PlayerBattleData()->LastFormation = {3, 1};
    store->SettingData()->hasShownStory = true;
    store->GuideTaskData()->isGuideCompleted = true;
    (*store->TaskData())[0].getState = 2;
    // Level 4 goes in before level 1 on purpose: a container sorted by key, in the store or in the
    // file, would return them as 1, 4 and fail the order check.
    store->RebuildData()->ShopProgress[4] = 2;
    store->RebuildData()->ShopProgress[1] = 2;
    (*store->GiftCodeData())[1].isUsed = true;
    (*store->GiftCodeData())[1].useTimestamp = 1700000555;
    ASSERT_TRUE(store->SaveAllData());
    const std::string written = SavedText();

    Restart();
    store = Load();
    EXPECT_EQ(store->BaseResource()->goldNum, 1.5e20);
    EXPECT_EQ(store->BaseResource()->timeNum, 86400);
    EXPECT_EQ((*store->Materials())[0].ActualNum(), 1e30);
    // An amount lives in one of two members. 1e30 is too large for num, which stays 0 while
    // ActualNum() still gives the amount; 7 fits, so num holds it and numDouble is -1.0.
    EXPECT_EQ((*store->Materials())[0].num, 0);
    EXPECT_EQ((*store->Materials())[1].num, 7);
    EXPECT_EQ((*store->Materials())[1].numDouble, -1.0);
    EXPECT_EQ((*store->ProductData())[0].productionSpeedMultiplier, 2.5f);
    EXPECT_TRUE((*store->ProductData())[1].unLockState);
    EXPECT_EQ((*store->ProductData())[1].currentUpgradeCost, 1620.25);
    EXPECT_EQ((*store->SellLineData())[1].intervalStartTimestamp, 1700000123);
    EXPECT_EQ(store->PeopleData()->CohesionNum, 12.75f);
    EXPECT_EQ((*store->FashionDesigns())[1].designStartTimeStamp, 1700000999);
    EXPECT_EQ(store->ResearchData()->adBoostDuration, 900.5f);
    EXPECT_EQ((*store->BuffData())[2].buffGetTimes, 3);
    EXPECT_TRUE((*store->CompanyPeopleLimits())[0].ownState);
    EXPECT_EQ((*store->PolicyData())[1].remainingTime, 12.5);
    EXPECT_EQ(store->TrainData()->TrainStartTimestamp, 1700000777);
    EXPECT_EQ(store->AdData()->adCardNum, 9);
    EXPECT_TRUE((*store->EnemyData())[1].IsDefeated);
    EXPECT_EQ(store->PlayerBattleData()->LastFormation, (std::vector<int32_t>{3, 1}));
    EXPECT_TRUE(store->SettingData()->hasShownStory);
    EXPECT_TRUE(store->GuideTaskData()->isGuideCompleted);
    EXPECT_EQ((*store->TaskData())[0].getState, 2);
    // The shop levels keep the order they were bought in.
    std::vector<std::pair<int32_t, int32_t>> shop(store->RebuildData()->ShopProgress.begin(),
                                                  store->RebuildData()->ShopProgress.end());
    EXPECT_EQ(shop, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {1, 2}}));
    EXPECT_EQ(store->RebuildData()->BattlePowerMultiplier, 1.15f);
    EXPECT_TRUE((*store->GiftCodeData())[1].isUsed);
    EXPECT_EQ((*store->GiftCodeData())[1].useTimestamp, 1700000555);
    ASSERT_TRUE(store->SaveAllData());
    // Saving the reloaded game must give the same bytes, which also covers members the checks
    // above do not name.
    EXPECT_EQ(SavedText(), written);
}

}  // namespace
}  // namespace storetest
