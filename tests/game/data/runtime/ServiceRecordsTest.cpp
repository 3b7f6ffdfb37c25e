/*
 * Checks smaller service records: task rewards, advertising boosts, gift codes, guide steps and
 * saved settings. Task and advertising values are read before or after buffs are drawn through the
 * registry, so those tests fill the store and start the registry first. Gift codes are composed
 * from a loaded row, and guide steps need neither store nor table. Settings make a full round trip
 * through JsonMgr, with a look at the written text in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/GiftCodeRuntimeData.h"
#include "game/data/runtime/GuideTaskData.h"
#include "game/data/runtime/RecordTest.h"
#include "game/data/runtime/SettingData.h"
#include "game/data/runtime/TaskData.h"

namespace {

class ServiceRecordsTest : public recordtest::RecordTest {
protected:
    // Draws each buff in the store once. It takes references so that AcquireBuff works on the
    // stored records.
    void DrawAll() {
        for (BuffData& b : *store_.buffs) BuffSystem::Instance()->AcquireBuff(&b);
    }
};

// The modifier is added to the reward and the fraction is cut, not rounded: 10 + 2.7 = 12.7 pays
// 12, and 10 - 0.5 = 9.5 pays 9. The rows use valueType 2 because the value is an amount to add,
// not a percentage.
TEST_F(ServiceRecordsTest, TaskRewardAddsItsModifierAndDropsTheFraction) {
    WriteTable("tbtask", R"([{"id":1,"taskType":1,"taskNum":"1","rewardNum":10}])");
    auto rows = LoadTable<TaskConfig>("tbtask");
    ASSERT_EQ(rows.size(), 1u);
    TaskData task;
    task.rewardNum = rows[0].rewardNum;
    struct Case {
        float added;
        int32_t reward;
    };
    for (const Case& c : std::vector<Case>{{0, 10}, {2.7f, 12}, {0.99f, 10}, {-0.5f, 9}}) {
        // New records start with no draws, so each case counts exactly its own single draw.
        UseBuffs({{.id = 1, .effect = 104, .value = c.added, .valueType = 2}});
        StartRegistry();
        DrawAll();
        EXPECT_EQ(task.ActualRewardNum(), c.reward) << c.added;
    }
}

// Each value has its own effect: 44 and 45 lengthen the production and research boosts, 78 and 79
// strengthen them. The row for 79 gives no value and so uses BuffRow's default of 0.1, which makes
// 3 × 1.1 = 3.3.
TEST_F(ServiceRecordsTest, AdBoostsScaleByTheirModifiers) {
    UseBuffs({{.id = 1, .effect = 44, .value = 0.5f},
              {.id = 2, .effect = 45, .value = 1.0f},
              {.id = 3, .effect = 78, .value = 0.25f},
              {.id = 4, .effect = 79}});
    StartRegistry();
    AdData ad;
    ad.originalProductAdLastTime = 10;
    ad.originalResearchAdLastTime = 20;
    ad.originalProductAdEffect = 2;
    ad.originalResearchAdEffect = 3;
    // A row that exists but has not been drawn leaves the duration at its original 10.
    EXPECT_FLOAT_EQ(ad.productAdLastTime(), 10);
    DrawAll();
    EXPECT_FLOAT_EQ(ad.productAdLastTime(), 15);
    EXPECT_FLOAT_EQ(ad.researchAdLastTime(), 40);
    EXPECT_FLOAT_EQ(ad.productAdEffect(), 2.5f);
    EXPECT_FLOAT_EQ(ad.researchAdEffect(), 3.3f);
}

// The text lists only amounts above zero. The separator appears only when both parts do, and a
// code with nothing to give has an empty text.
TEST_F(ServiceRecordsTest, GiftCodeRewardTextAndRecordFromTheRow) {
    WriteTable("tbgiftcode", R"([{"id":4,"giftCodeStr":"VIP","diamondNum":100,"adCardNum":5,
        "description":"礼包","isActive":true}])");
    auto rows = LoadTable<GiftCodeConfigData>("tbgiftcode");
    ASSERT_EQ(rows.size(), 1u);
    GiftCodeRuntimeData code = GiftCodeRuntimeData::FromConfig(rows[0]);
    EXPECT_EQ(code.id, 4);
    EXPECT_EQ(code.giftCodeStr, "VIP");
    EXPECT_TRUE(code.isActive);
    EXPECT_FALSE(code.isUsed);
    struct Case {
        int diamonds;
        int cards;
        const char* text;
    };
    const std::vector<Case> cases = {
        {100, 5, "钻石100个；广告卡5个"}, {0, 3, "广告卡3个"}, {7, 0, "钻石7个"}, {0, 0, ""}, {-1, -2, ""},
    };
    for (const Case& c : cases) {
        // Only the amounts change between cases, since the text is built from the current fields
        // on each call.
        code.diamondNum = c.diamonds;
        code.adCardNum = c.cards;
        EXPECT_EQ(code.GetRewardDescription(), c.text) << c.diamonds << " " << c.cards;
    }
}

// Letter case is ignored but blanks are not trimmed, so "money " is not recognised. Unknown and
// empty texts fall back to Introduction.
TEST(GuideTaskDataTest, TheStepKindIsItsTextInAnyLetterCase) {
    struct Case {
        const char* text;
        GuideTaskType type;
    };
    const std::vector<Case> cases = {
        {"MONEY", GuideTaskType::Money},
        {"ManualProduction", GuideTaskType::ManualProduction},
        {"productionLevel", GuideTaskType::ProductionLevel},
        {"specialpeople", GuideTaskType::SpecialPeople},
        {"SpecialSell", GuideTaskType::SpecialSell},
        {"money ", GuideTaskType::Introduction},
        {"", GuideTaskType::Introduction},
    };
    for (const Case& c : cases) {
        GuideTaskData step;
        step.taskType = c.text;
        EXPECT_EQ(step.GetTaskType(), c.type) << '"' << c.text << '"';
    }
}

TEST_F(ServiceRecordsTest, SettingsRecordsWriteAndReadInTheirFieldOrder) {
    SettingData settings;
    settings.id = 1;
    settings.MusicVolume = 0.5f;
    settings.SoundVolume = 1;
    settings.isShakeOn = true;
    // Saved data goes to the persistent data folder, not to the package folder the tables are read
    // from.
    ASSERT_TRUE(JsonMgr::Instance()->SaveData(std::vector<SettingData>{settings}, "tbsettingdata",
                                              JsonType::ObjectMapper));
    const std::string text =
        testsupport::ReadFile(engine::Application::PersistentDataPath() / "tbsettingdata.json");
    // Compares positions in the raw text, because loading the file back would not show in which
    // order the fields were written.
    EXPECT_LT(text.find("\"id\""), text.find("\"MusicVolume\""));
    EXPECT_LT(text.find("\"isShakeOn\""), text.find("\"hasShownStory\""));
    auto back = JsonMgr::Instance()->LoadData<std::vector<SettingData>>("tbsettingdata", JsonType::ObjectMapper);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back[0].MusicVolume, 0.5f);
    EXPECT_TRUE(back[0].isShakeOn);
    // hasShownStory was not set before saving, so it must come back as false.
    EXPECT_FALSE(back[0].hasShownStory);
}

}  // namespace
