// The save file's records on their own: keys, order and defaults as written,
// and how a file of another version reads.
#include <gtest/gtest.h>

#include <string>

#include "game/data/runtime/SettingData.h"
#include "game/data/save/GameSaveData.h"
#include "game/framework/json/JsonMapper.h"

namespace {

TEST(GameSaveDataTest, ANewSaveWritesEveryAreaWithItsDefaultsInOrder) {
    // Properties before fields (the product-line container, the rebuild
    // record), the defaults that are not 0 (staff limits, 50 research
    // points, the "not set" settings), the shake switch as an int, and
    // doubles with ".0".
    const std::string expected =
        R"({"ProductLinesSave":{"AllProductSaveData":[],"productionSpeedMultiplier":1},)"
        R"("MaterialsSave":[],)"
        R"("BaseResourceSave":{"id":1,"goldNum":0.0,"diamondNum":0,"stockCardNum":0,"buildCardNum":0,"timeNum":0},)"
        R"("SellLineSave":[],)"
        R"("PeopleSave":{"id":1,"Product_1_People":0,"Product_2_People":0,"Product_3_People":0,)"
        R"("Product_4_People":0,"Product_5_People":0,"Product_6_People":0,"Sell_People":0,"Transport_People":0,)"
        R"("Design_People":0,"Train_People":8,"Product_PeopleLimit":5,"Sell_PeopleLimit":5,)"
        R"("Transport_PeopleLimit":5,"Design_PeopleLimit":5,"Total_PeopleLimit":10,"HireNum":0,"CohesionNum":0,)"
        R"("CohesionNumLimit":20,"CurrentWelfareValue":0,"IsWelfarePlanActive":false,"WelfareRemainingTime":0},)"
        R"("GuideTaskSave":{"id":1,"currentTaskId":1,"manualProductionCount":0,"isGuideCompleted":false,)"
        R"("maxMoneyAchieved":0.0,"specialTask100Shown":false,"specialTask101Shown":false,"unlockTipEnabled":true,)"
        R"("shownUnlockTips":""},)"
        R"("FashionDesignsSave":[],)"
        R"("ResearchSave":{"id":1,"researchPoint":50,"silverResearchNum":0,"goldResearchNum":0,)"
        R"("diamondResearchNum":0,"isResearchSystemActivated":false,"isDiamondResearchUnlock":false,)"
        R"("isAdBoostActive":false,"adBoostStartTimestamp":0,"adBoostDuration":0.0},)"
        R"("BuffDataSave":[],"CompanyPeopleLimitsSave":[],"PolicyDataSave":[],)"
        R"("TrainSave":{"id":1,"IsTraining":false,"IsTrainingCompleted":false,"RemainingTrainTime":0,)"
        R"("TrainStartTimestamp":0,"TrainingPeopleNum":0,"totalTrainSeconds":0.0},)"
        R"("AdSave":{"id":1,"adCardNum":0,"adTodayGetNum":0,"hasAutoMaterial":false,"autoMaterialEnabled":false,)"
        R"("productAdBoostStartTimestamp":0,"productAdBoostDuration":0.0,"isProductAdBoostActive":false},)"
        R"("RebuildSave":{"ShopProgress":[],"id":1,"rebuildCardNum":0,"lastRebuildEnemyId":0},)"
        R"("SystemUnlockSave":{"PermanentlyUnlockedSystemKeys":[]},)"
        R"("GiftCodeSave":[],"EnemySave":[],)"
        R"("PlayerBattleSave":{"id":1,"attackSpeedBonus":0,"criticalRateBonus":0,"criticalDamageBonus":0,)"
        R"("missRateBonus":0,"vampireRateBonus":0,"damageReduceRateBonus":0,"cureReduceRateBonus":0,)"
        R"("LastFormation":[],"hasShownBattleHelp":false},)"
        R"("SettingSave":{"id":1,"MusicVolume":-1,"SoundVolume":-1,"isShakeOn":-1,"hasShownStory":false},)"
        R"("TaskDataSave":[]})";
    EXPECT_EQ(JsonMapper::ToJson(GameSaveData{}), expected);
}

TEST(GameSaveDataTest, NewListRecordsWriteTheirOwnDefaults) {
    // The records a list holds: a material starts with no double quantity
    // (−1) at gear 1, a task in progress; a policy has no defaults of its own.
    EXPECT_EQ(JsonMapper::ToJson(MaterialSaveData{}), R"({"id":0,"num":0,"numDouble":-1.0,"numLaber":1})");
    EXPECT_EQ(JsonMapper::ToJson(TaskSaveData{}), R"({"id":0,"getState":1})");
    EXPECT_EQ(JsonMapper::ToJson(PolicySaveData{}),
              R"({"id":0,"ownState":false,"unLockState":false,"isInCooldown":false,"remainingTime":0.0,)"
              R"("currentLevel":0})");
    EXPECT_EQ(JsonMapper::ToJson(ProductSaveData{}),
              R"({"id":0,"upgradeLevel":0,"productStockLimitLevel":0,"stockNum":0.0,"unLockState":false,)"
              R"("currentUpgradeCost":0.0})");
    EXPECT_EQ(JsonMapper::ToJson(SellLineSaveData{}),
              R"({"id":0,"saleStockNum":0.0,"stockNum":0.0,"transportLevel":0,"sellLevel":0,"sellLimitLevel":0,)"
              R"("transportUpgradeCost":0,"sellUpgradeCost":0,"sellLimitUpgradeCost":0,"isOnSale":false,)"
              R"("remainingSaleTime":0.0,"saleIntervalTime":0.0,"saleStartTimestamp":0,"intervalStartTimestamp":0,)"
              R"("isUnlocked":false,"saleTotalDuration":0.0})");
    EXPECT_EQ(JsonMapper::ToJson(FashionDesignSaveData{}),
              R"({"id":0,"unlockState":false,"failureCount":0,"designDiamondNum":0,"isDesigning":false,)"
              R"("isCompleted":false,"designStartTimeStamp":0.0,"designTotalDuration":0.0,"designRemainTime":0.0})");
    EXPECT_EQ(JsonMapper::ToJson(BuffSaveData{}), R"({"id":0,"buffUnlockState":false,"buffGetTimes":0})");
    EXPECT_EQ(JsonMapper::ToJson(RebuildShopProgress{}), R"({"TypeId":0,"Level":0})");
}

TEST(GameSaveDataTest, AFileOfAnotherVersionReadsWithDefaultsForWhatItLacks) {
    // Absent areas and keys keep their defaults, unknown ones are skipped,
    // and a null where a record or a list stands reads as the default record
    // or an empty list.
    const std::string text =
        R"({"BaseResourceSave":{"goldNum":5,"gems":3},"GuideTaskSave":null,"MaterialsSave":null,)"
        R"("SettingSave":{"isShakeOn":0},"RebuildSave":{"ShopProgress":null,"rebuildCardNum":2},)"
        R"("FashionDesignsSave":[{"id":4,"designStartTimeStamp":1700000000.75}],"Later":{"x":[1,{"y":null}]}})";
    GameSaveData save;
    save.MaterialsSave.resize(3);
    ASSERT_TRUE(JsonMapper::FromJson(text, save));

    EXPECT_EQ(save.BaseResourceSave.id, 1);
    EXPECT_EQ(save.BaseResourceSave.goldNum, 5.0);
    EXPECT_EQ(save.GuideTaskSave.currentTaskId, 1);
    EXPECT_TRUE(save.GuideTaskSave.unlockTipEnabled);
    EXPECT_TRUE(save.MaterialsSave.empty());
    EXPECT_EQ(save.SettingSave.isShakeOn, 0);
    EXPECT_EQ(save.SettingSave.MusicVolume, -1.0f);
    EXPECT_TRUE(save.RebuildSave.ShopProgress.empty());
    EXPECT_EQ(save.RebuildSave.rebuildCardNum, 2);
    EXPECT_EQ(save.PeopleSave.Train_People, 8);
    EXPECT_EQ(save.ResearchSave.researchPoint, 50.0f);
    ASSERT_EQ(save.FashionDesignsSave.size(), 1u);
    EXPECT_EQ(save.FashionDesignsSave[0].designStartTimeStamp, 1700000000.75);
}

TEST(GameSaveDataTest, TheShakeSwitchIsANumberInTheSaveAndASwitchInTheSettingsFile) {
    // The settings file is a one-element list of the settings record; the
    // save keeps its own copy, where the switch may also be "not set".
    SettingData current;
    current.id = 1;
    current.MusicVolume = 0.5f;
    current.SoundVolume = 1;
    current.isShakeOn = true;
    EXPECT_EQ(JsonMapper::ToJson(std::vector<SettingData>{current}),
              R"([{"id":1,"MusicVolume":0.5,"SoundVolume":1,"isShakeOn":true,"hasShownStory":false}])");
    SettingSaveData copy;
    copy.isShakeOn = 1;
    EXPECT_EQ(JsonMapper::ToJson(copy), R"({"id":1,"MusicVolume":-1,"SoundVolume":-1,"isShakeOn":1,"hasShownStory":false})");
    EXPECT_FALSE(JsonMapper::FromJson(R"({"isShakeOn":true})", copy));
}

}  // namespace
