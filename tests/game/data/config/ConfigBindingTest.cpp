/*
 * Checks how JSON tables turn into config rows: keys match members by exact name, and one value of
 * the wrong kind empties the whole table. The first test reads the shipped tables; the failure and
 * default cases write a small table into a temporary package folder and load it through the same
 * path. Since that folder is a global setting of the application, it is put back after each test.
 * The last test covers how a guide task's text becomes its type and needs no file.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/config/BattleConfigs.h"
#include "game/data/config/EconomyConfigs.h"
#include "game/data/config/StaffConfigs.h"
#include "game/framework/JsonMgr.h"
#include "support/TestSupport.h"

namespace {

// Loads a table by file name without extension through the mapper the expectations here describe.
// A failed load comes back as an empty vector, so tests look at the size before they touch a row.
template <class Row>
std::vector<Row> Load(const std::string& name) {
    return JsonMgr::Instance()->LoadConfigData<std::vector<Row>>(name, JsonType::ObjectMapper);
}

// Owns the temporary package folder. Tests that don't call Package keep reading the shipped one.
class ConfigBinding : public testsupport::EngineTest {
protected:
    // Points the package folder at a temporary one holding `text` as Json/<name>.json.
    void Package(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(package_ / "Json");
        testsupport::WriteFile(package_ / "Json" / (name + ".json"), text);
        engine::Application::SetStreamingAssetsPath(package_.path());
    }
    // The path is restored here, before the package_ member is destroyed, so the setting does not
    // go on naming a temporary folder.
    void TearDown() override {
        engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
        EngineTest::TearDown();
    }
    testsupport::TempDir package_;
};

// The members asked for here include oddly spelled ones, which must match the keys in the files
// letter for letter. A key that finds no member is skipped in silence and leaves the default, so a
// figure above 0 is the proof of binding. Renaming such a member means changing its table too.
TEST_F(ConfigBinding, ShippedTablesBindByMemberName) {
    auto sell = Load<SellLineConfig>("tbsellline");
    ASSERT_EQ(sell.size(), 12u);
    EXPECT_EQ(sell[0].sellLimitUpgradeCost, 5);
    EXPECT_EQ(sell[0].baseClothPrice, 5.0f);  // an integer in the file fills the float member
    auto ads = Load<AdConfig>("tbad");
    ASSERT_FALSE(ads.empty());
    EXPECT_GT(ads[0].AutoMaterualCardNum, 0);
    EXPECT_GT(ads[0].adResetTime, 0);
    auto enemies = Load<EnemyConfig>("tbenemy");
    ASSERT_FALSE(enemies.empty());
    EXPECT_GT(enemies[0].CallengeDiamondNum, 0);
    EXPECT_GT(enemies[0].EnemyCapityNum_1, 0);
    auto skills = Load<SkillDataTable>("tbskill");
    ASSERT_FALSE(skills.empty());
    EXPECT_FALSE(skills[0].name.empty());
    auto products = Load<ProductConfig>("tbproductline");
    ASSERT_EQ(products.size(), 12u);
    EXPECT_FALSE(products[0].costMaterialId.empty());
    // The two lists are parallel: entry i of one gives the amount for the material in entry i of
    // the other.
    EXPECT_EQ(products[0].costMaterialId.size(), products[0].costMaterialNum.size());
    EXPECT_EQ(Load<PeopleConfig>("tbpeople").size(), 1u);
    EXPECT_EQ(Load<TrainConfig>("tbtrain").size(), 1u);
}

// A value its member cannot take loses the whole file, with the two error lines.
TEST_F(ConfigBinding, AValueTheMemberCannotTakeEmptiesTheTable) {
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        // A plain function pointer is enough, because the lambdas below capture nothing. Each of
        // them fixes the row type for its table.
        size_t (*load)(const std::string&);
        size_t rows;
    };
    auto sell = [](const std::string& f) { return Load<SellLineConfig>(f).size(); };
    auto train = [](const std::string& f) { return Load<TrainConfig>(f).size(); };
    auto enemy = [](const std::string& f) { return Load<EnemyConfig>(f).size(); };
    auto task = [](const std::string& f) { return Load<TaskConfig>(f).size(); };
    // In the first case row 1 is valid and is lost together with row 2. An integer member refuses
    // 5.0 just as it refuses 12.5, while a float member takes the integer 5. 90000000000 does not
    // fit in 32 bits, so it checks that the member is really wider.
    const std::vector<Case> cases = {
        {"fraction in an integer member", "tbsellline", R"([{"id":1,"sellLimitUpgradeCost":5},{"id":2,"sellLimitUpgradeCost":12.5}])", sell, 0},
        {"whole number with a point in an integer member", "tbtask", R"([{"id":1,"rewardNum":5.0}])", task, 0},
        {"fraction in a schema float held as int", "tbtrain", R"([{"id":1,"NormalOnceTime":2.5}])", train, 0},
        {"fraction in a long member", "tbenemy", R"([{"id":1,"EnemyStockNum_1":10.5}])", enemy, 0},
        {"text in a number member", "tbtask", R"([{"id":1,"rewardNum":"5"}])", task, 0},
        {"root that is not a list", "tbtask", R"({"id":1})", task, 0},
        {"integer in a float member", "tbsellline", R"([{"id":1,"sellSpeed":5}])", sell, 1},
        {"large whole number in a long member", "tbenemy", R"([{"id":1,"EnemyStockNum_1":90000000000}])", enemy, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name returns with new text in later cases: tbsellline fails first and then
        // yields one row. The result of a load must therefore not be remembered by name.
        Package(c.file, c.text);
        // A new capture for each pass keeps the errors of an earlier case out of the counts.
        engine::LogCapture log;
        EXPECT_EQ(c.load(c.file), c.rows);
        if (c.rows == 0) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[JsonMgr] Json解析失败: ") + c.file));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[JsonMgr] 错误堆栈: "));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        }
    }
}

TEST_F(ConfigBinding, AbsentAndUnknownKeysKeepDefaults) {
    // The key differs from the member id in case alone, and the unknown key holds a nested object
    // and list. Neither stops the row from loading.
    Package("tbproductline", R"([{"ID":7,"type":"T恤","unknownKey":{"a":[1,2]}}])");
    auto rows = Load<ProductConfig>("tbproductline");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 0);  // keys compare with case
    EXPECT_EQ(rows[0].type, "T恤");
    EXPECT_TRUE(rows[0].costMaterialId.empty());
    EXPECT_TRUE(rows[0].costMaterialNum.empty());
    EXPECT_EQ(rows[0].upgradeBuff, 0.0f);
}

TEST(GuideTaskConfigType, LowerCasedWithoutTrimming) {
    // Case is ignored but blanks are not, so "money " with its trailing space is an unknown text.
    // Unknown and empty texts fall back to Introduction, which means a typing error in the table
    // shows up as that type and not as a failure.
    const std::vector<std::pair<const char*, GuideTaskType>> cases = {
        {"introduction", GuideTaskType::Introduction},   {"ManualProduction", GuideTaskType::ManualProduction},
        {"MANUALPRODUCTION", GuideTaskType::ManualProduction}, {"productionLevel", GuideTaskType::ProductionLevel},
        {"Money", GuideTaskType::Money},                 {"money ", GuideTaskType::Introduction},
        {"SpecialPeople", GuideTaskType::SpecialPeople}, {"specialsell", GuideTaskType::SpecialSell},
        {"", GuideTaskType::Introduction},               {"shop", GuideTaskType::Introduction},
    };
    for (const auto& [text, expected] : cases) {
        GuideTaskConfig row;
        row.taskType = text;
        EXPECT_EQ(row.GetTaskType(), expected) << '"' << text << '"';
    }
}

}  // namespace
