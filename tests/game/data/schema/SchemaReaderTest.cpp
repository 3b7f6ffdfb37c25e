/*
 * Checks the strict table reader of the cfg namespace, from the type ids and printed form of
 * single records up to the load of all 21 shipped tables. Inline JSON goes through JsonNode::Parse
 * into a record or a table, while the last test reads real files through LoadShipped. ProductRow
 * builds a valid row with one column swapped, so a failed read can be pinned to that column by the
 * key the error carries. The tests share only the constant folder path, so their order does not
 * matter. A missing column or a wrong kind of value has to throw, and one bad table has to stop
 * the whole load.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/schema/SmallBeans.h"
#include "game/data/schema/Tables.h"
#include "game/data/schema/Vectors.h"

namespace {

using cfg::JsonNode;

// The build has to define CC_STREAMING_DIR; the path is put together at program start, before the
// first test runs.
const std::filesystem::path kShipped = std::filesystem::path(CC_STREAMING_DIR) / "Json";

// Takes the name without folder or extension, the form in which cfg::Tables asks its loader for a
// file: "tbad" becomes Json/tbad.json.
JsonNode LoadShipped(const std::string& name) { return JsonNode::ParseFile(kShipped / (name + ".json")); }

TEST(SchemaTypeId, HashOfTheBeanName) {
    // The expected ids agree with a running hash of h * 31 + character: "Ad" gives 65 * 31 + 100 =
    // 2115. Renaming a record therefore changes its id.
    EXPECT_EQ(cfg::Ad::ID, 2115);
    EXPECT_EQ(cfg::Buff::ID, 2081907);
    EXPECT_EQ(cfg::TypeIdOf("Ad"), 2115);
    // Longer names wrap around 32 bits and read as signed values.
    EXPECT_EQ(cfg::BaseResource::ID, -1846009313);
    EXPECT_EQ(cfg::CompanyPeopleLimit::ID, 565760463);
    EXPECT_EQ(cfg::Diamond::ID, -975259340);

    cfg::Buff buff(JsonNode::Parse(R"({"id":1,"buffName":"a","buffDescribe":"b","buffType":0,"buffWeight":1,
        "buffUnlockCondition":0,"buffGetTimesLimit":1,"buffEffect":0,"buffEffectValue":0.1,
        "buffEffectValueType":1,"pictureId":0})"));
    // Asked through the base class, the record still has to answer with the id of its own type.
    const cfg::BeanBase& base = buff;
    EXPECT_EQ(base.GetTypeId(), 2081907);
    cfg::Gold gold(JsonNode::Parse(R"({"name":"g","num":3})"));
    EXPECT_EQ(gold.GetTypeId(), cfg::TypeIdOf("Gold"));
    EXPECT_NE(cfg::Gold::ID, cfg::Diamond::ID);
}

TEST(SchemaToString, LabelsValuesAndSeparators) {
    // A comma follows the last value too, and a whole number prints without a decimal part, so 0
    // stays "0" next to 1.5.
    EXPECT_EQ(cfg::vector2(JsonNode::Parse(R"({"x":1.5,"y":0})")).ToString(), "{ x:1.5,y:0,}");
    EXPECT_EQ(cfg::vector2(JsonNode::Parse(R"({"x":1,"y":2})")).ToString(), "{ x:1,y:2,}");
    EXPECT_EQ(cfg::vector4(JsonNode::Parse(R"({"x":1,"y":2,"z":3,"w":-0.25})")).ToString(), "{ x:1,y:2,z:3,w:-0.25,}");
    EXPECT_EQ(cfg::Time(JsonNode::Parse(R"({"name":"日","num":5})")).ToString(), "{ name:日,num:5,}");

    // Underscored keys lose the underscore and capitalise the next letter; the first letter stays.
    cfg::Skill skill(JsonNode::Parse(R"({"id":3,"name":"n","description":"d","type":1,"trigger":8,
        "triggerValue":2.5,"duration":0,"cooldown":1,"effect1_target":0,"effect1_type":4,"effect1_value":0.03,
        "effect1_isMultiplier":0,"effect2_target":1,"effect2_type":0,"effect2_value":0,"effect2_isMultiplier":1})"));
    EXPECT_EQ(skill.ToString(),
              "{ id:3,name:n,description:d,type:1,trigger:8,triggerValue:2.5,duration:0,cooldown:1,effect1Target:0,"
              "effect1Type:4,effect1Value:0.03,effect1IsMultiplier:0,effect2Target:1,effect2Type:0,effect2Value:0,"
              "effect2IsMultiplier:1,}");

    // Enumerations print by member name (a number outside the names as the number), lists in brackets, flags as words.
    cfg::Buff buff(JsonNode::Parse(R"({"id":9,"buffName":"x","buffDescribe":"y","buffType":7,"buffWeight":5,
        "buffUnlockCondition":0,"buffGetTimesLimit":2,"buffEffect":107,"buffEffectValue":0.01,
        "buffEffectValueType":2,"pictureId":1})"));
    EXPECT_EQ(buff.ToString(),
              "{ id:9,buffName:x,buffDescribe:y,buffType:7,buffWeight:5,buffUnlockCondition:0,buffGetTimesLimit:2,"
              "buffEffect:BattleMissAdd,buffEffectValue:0.01,buffEffectValueType:2,pictureId:1,}");
    cfg::Setting setting(JsonNode::Parse(R"({"id":1,"MusicVolume":0.5,"SoundVolume":1,"isShakeOn":true,"hasShownStory":false})"));
    EXPECT_EQ(setting.ToString(), "{ id:1,MusicVolume:0.5,SoundVolume:1,isShakeOn:True,hasShownStory:False,}");
}

// A valid product row; each case swaps in one value.
std::string ProductRow(const std::string& key, const std::string& value) {
    // The values are raw JSON text, so a text column carries its own quotes. A key that is not in
    // this list swaps nothing and yields the plain valid row.
    std::vector<std::pair<std::string, std::string>> cols = {
        {"id", "1"}, {"type", "\"T\""}, {"clothName", "\"c\""}, {"cloth", "1"}, {"originalStockNumLimit", "10"},
        {"costMaterialId", "[1,2]"}, {"costMaterialNum", "[3,4]"}, {"upgradeBuff", "1.1"}, {"upgradeCostBuff", "1.2"},
        {"baseUpgradeCostString", "\"20\""}, {"capacityStart", "2"}, {"productPeopleBuff", "1.1"},
        {"unlockCondition", "0"}};
    std::string s = "{";
    for (auto& [k, v] : cols) {
        if (k == key && value.empty()) continue;  // an empty value drops the column
        // Looks at the text built so far and not at the column's position, so dropping the first
        // column leaves no stray comma.
        if (s.size() > 1) s += ",";
        s += "\"" + k + "\":" + (k == key ? value : v);
    }
    return s + "}";
}

TEST(SchemaStrictRead, ColumnKinds) {
    // For a failing case the key does double duty: it picks the column to swap and is the key the
    // error must report.
    struct Case {
        const char* name;
        std::string key, value;
        bool fails;
    };
    const std::vector<Case> cases = {
        {"id as text", "id", "\"1\"", true},
        {"id with a fraction keeps the whole part", "id", "2.7", false},
        {"missing column", "capacityStart", "", true},
        {"text column holding a number", "type", "5", true},
        {"number column holding a flag", "cloth", "true", true},
        {"empty list", "costMaterialId", "[]", false},
        {"list holding text", "costMaterialId", "[1,\"2\"]", true},
        {"list column holding a number", "costMaterialNum", "3", true},
        {"null in a number column", "upgradeBuff", "null", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonNode node = JsonNode::Parse(ProductRow(c.key, c.value));
        if (c.fails) {
            // Caught by hand because EXPECT_THROW would check the type alone, while the key and
            // the empty message matter here as well.
            try {
                cfg::ProductLine::DeserializeProductLine(node);
                ADD_FAILURE() << "read without error";
            } catch (const cfg::SerializationError& e) {
                EXPECT_EQ(e.Key(), c.key);
                EXPECT_STREQ(e.what(), "");
            }
        } else {
            EXPECT_NO_THROW(cfg::ProductLine::DeserializeProductLine(node));
        }
    }
    // The loop only shows that these rows read without an error; here the results count: 2.7 is
    // cut to 2, not rounded to 3, and an empty list stays empty.
    auto row = cfg::ProductLine::DeserializeProductLine(JsonNode::Parse(ProductRow("id", "2.7")));
    EXPECT_EQ(row->Id, 2);
    EXPECT_EQ(row->CostMaterialNum, (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(cfg::ProductLine::DeserializeProductLine(JsonNode::Parse(ProductRow("costMaterialId", "[]")))
                    ->CostMaterialId.empty());

    const char* gift = R"({"id":1,"giftCodeStr":"A","diamondNum":1,"adCardNum":0,"description":"d","isActive":1})";
    // isActive is a flag column, and the number 1 does not pass for true.
    EXPECT_THROW(cfg::GiftCode::DeserializeGiftCode(JsonNode::Parse(gift)), cfg::SerializationError);

    // An enumeration takes any number, named or not.
    cfg::Buff buff(JsonNode::Parse(R"({"id":1,"buffName":"a","buffDescribe":"b","buffType":7,"buffWeight":1,
        "buffUnlockCondition":0,"buffGetTimesLimit":1,"buffEffect":3.9,"buffEffectValue":0.1,
        "buffEffectValueType":1,"pictureId":0})"));
    EXPECT_EQ(static_cast<int>(buff.BuffType), 7);
    // The fraction is dropped as it is for an id, so 3.9 still ends on a named member.
    EXPECT_EQ(buff.BuffEffect, cfg::BuffEffect::LeatherMaterialsCostReduce);
}

TEST(SchemaTable, RowsByIdAndFailures) {
    // Ids 3 and 5 leave a gap at 4 for the failed lookups below, and differ from the positions 0
    // and 1, so a mix-up of id and position would show.
    const std::string a = R"({"id":3,"rebuildShopType":1,"rebuildShopLevel":1,"rebuildBuff":1,"rebuildCostNum":2})";
    const std::string b = R"({"id":5,"rebuildShopType":1,"rebuildShopLevel":2,"rebuildBuff":1.5,"rebuildCostNum":-1})";
    cfg::TbRebuildShop table(JsonNode::Parse("[" + a + "," + b + "]"));
    ASSERT_EQ(table.DataList().size(), 2u);
    EXPECT_EQ(table.DataList()[1]->RebuildShopLevel, 2);
    EXPECT_EQ(table.Get(5).RebuildCostNum, -1);
    EXPECT_EQ(table[3].RebuildShopLevel, 1);
    // The two lookups differ on an unknown id: GetOrDefault returns null, Get throws.
    EXPECT_EQ(table.GetOrDefault(4), nullptr);
    EXPECT_THROW(table.Get(4), cfg::KeyNotFoundError);

    try {
        cfg::TbRebuildShop dup(JsonNode::Parse("[" + a + "," + b + "," + a + "]"));
        ADD_FAILURE() << "duplicate id accepted";
    } catch (const cfg::DuplicateKeyError& e) {
        EXPECT_EQ(e.Key(), 3);
    }
    // The second element is a bare number instead of an object, which fails the table even though
    // the first row is valid.
    EXPECT_THROW(cfg::TbRebuildShop(JsonNode::Parse("[" + a + ",7]")), cfg::SerializationError);
}

TEST(SchemaTables, ReadsTheShippedTablesInOrder) {
    std::vector<std::string> asked;
    // The loader notes each name before reading, so the list shows the order of the requests and
    // can be compared with FileNames().
    cfg::Tables tables([&](const std::string& name) {
        asked.push_back(name);
        return LoadShipped(name);
    });
    EXPECT_EQ(asked, cfg::Tables::FileNames());
    ASSERT_EQ(asked.size(), 21u);
    EXPECT_EQ(asked.front(), "tbad");
    EXPECT_EQ(asked.back(), "tbtrain");
    EXPECT_EQ(tables.TbProductLine().DataList().size(), 12u);
    EXPECT_EQ(tables.TbMaterials().Get(1).Name, "棉布");
    EXPECT_FALSE(tables.TbGuideTask().GetOrDefault(100) == nullptr);

    // One bad file fails the whole reader; the loader is not asked for the files after it.
    asked.clear();
    auto broken = [&](const std::string& name) {
        asked.push_back(name);
        // This row has an id but none of its other columns, enough for the strict read to throw.
        if (name == "tbenemy") return JsonNode::Parse(R"([{"id":1}])");
        return LoadShipped(name);
    };
    // The braces are needed: as a statement, cfg::Tables(broken) would declare a new variable
    // called broken instead of passing the loader.
    EXPECT_THROW(cfg::Tables{broken}, cfg::SerializationError);
    EXPECT_EQ(asked.back(), "tbenemy");
}

}  // namespace
