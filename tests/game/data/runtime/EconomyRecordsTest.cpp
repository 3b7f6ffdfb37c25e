/*
 * Checks production capacity, stock caps, upgrade costs, material and sale prices and promotion
 * effects against hand-worked numbers. A test writes a small JSON table, loads it through the
 * game's loader, composes records from the rows and compares what they compute. Where a value
 * depends on buffs, the buff rows go into the store first, then the registry is started, then
 * buffs are drawn. Policies, designs and the staff behind the speeds reach the records through the
 * fixture's store, while capacity takes its staff record as an argument. Loops that change buffs,
 * policies or designs reset them at the start of a pass, so no case inherits the one before.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/RecordTest.h"

namespace {

using recordtest::BuffRow;

// The helpers return records in row order, and the tests rely on that when they pick a record by
// position.
class EconomyRecordsTest : public recordtest::RecordTest {
protected:
    // The rows pass through a real file and the loader, so their keys must be the column names
    // ProductConfig reads. Records come back by value, so a later call that rewrites the table
    // leaves earlier results alone.
    std::vector<ProductData> Products(const std::string& rows) {
        WriteTable("tbproductline", rows);
        std::vector<ProductData> out;
        for (const ProductConfig& row : LoadTable<ProductConfig>("tbproductline"))
            out.push_back(recordtest::ComposeProduct(row));
        return out;
    }
    std::vector<SellLineData> SellLines(const std::string& rows) {
        WriteTable("tbsellline", rows);
        std::vector<SellLineData> out;
        for (const SellLineConfig& row : LoadTable<SellLineConfig>("tbsellline"))
            out.push_back(recordtest::ComposeSellLine(row));
        return out;
    }
    std::vector<Materials> MaterialList(const std::string& rows) {
        WriteTable("tbmaterials", rows);
        std::vector<Materials> out;
        for (const MaterialConfig& row : LoadTable<MaterialConfig>("tbmaterials"))
            out.push_back(recordtest::ComposeMaterial(row));
        return out;
    }
    std::vector<FashionDesignData> Designs(const std::string& rows) {
        WriteTable("tbfashiondesign", rows);
        std::vector<FashionDesignData> out;
        for (const FashionDesignConfig& row : LoadTable<FashionDesignConfig>("tbfashiondesign"))
            out.push_back(recordtest::ComposeDesign(row));
        return out;
    }
    // Grants buff `id` n times through the registry.
    void Draw(int id, int n) {
        // Iterates by reference because AcquireBuff receives the address of the store's own
        // record; a copy would take the draw and be lost. An id without a row grants nothing and
        // reports nothing.
        for (BuffData& b : *store_.buffs)
            if (b.id == id)
                for (int i = 0; i < n; ++i) BuffSystem::Instance()->AcquireBuff(&b);
    }
};

// Capacity is the start value times upgradeBuff^level times productPeopleBuff^staff. Level 3 with
// two employees gives 10 × 1.2³ × 1.1² = 10 × 1.728 × 1.21. Two neighbouring lines share a
// department: 1 and 2 use department 1, 3 uses department 2, 12 uses department 6.
TEST_F(EconomyRecordsTest, CapacityCountsTheStaffOfTheLinesDepartment) {
    auto lines = Products(R"([
        {"id":1,"capacityStart":10,"upgradeBuff":1.2,"productPeopleBuff":1.1},
        {"id":2,"capacityStart":10,"upgradeBuff":1.2,"productPeopleBuff":1.1},
        {"id":3,"capacityStart":10,"upgradeBuff":1.2,"productPeopleBuff":1.1},
        {"id":12,"capacityStart":10,"upgradeBuff":1.2,"productPeopleBuff":1.1},
        {"id":13,"capacityStart":10,"upgradeBuff":1.2,"productPeopleBuff":1.1}])");
    PeopleData people;
    people.Product_1_People = 2;
    people.Product_6_People = 3;
    struct Case {
        const char* name;
        size_t line;
        int level;
        bool staffRecord;
        double expected;
    };
    const std::vector<Case> cases = {
        {"level 0 without staff record", 0, 0, false, 10},
        {"line 1: department 1", 0, 0, true, 10 * 1.21},
        {"level 3 and two employees", 0, 3, true, 10 * 1.728 * 1.21},
        {"line 2 shares department 1", 1, 0, true, 10 * 1.21},
        {"line 3: department 2, empty", 2, 0, true, 10},
        {"line 12: department 6", 3, 0, true, 10 * 1.331},
        {"a line past the six departments has no staff", 4, 1, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductData& line = lines[c.line];
        line.upgradeLevel = c.level;
        // A null staff record counts as no staff, so the first case keeps the bare start value of
        // 10.
        line.CalculateCapacity(c.staffRecord ? &people : nullptr);
        EXPECT_NEAR(line.capacity, c.expected, 1e-4);
    }
    EXPECT_EQ(people.GetProductPeople(6), 3);
    EXPECT_THROW(people.GetProductPeople(0), std::out_of_range);
    EXPECT_THROW(people.SetProductPeople(7, 1), std::out_of_range);
}

// Both caps are the original limit times factor^level, then times the stock buff and policy 8. Two
// levels of 1.5 give 100 × 2.25 = 225, and one draw of +50 % makes it 337.5. The two records
// differ for a factor below 1: the factory ignores it and stays at 100, the shop applies it and
// falls to 50 × 0.25 = 12.5.
TEST_F(EconomyRecordsTest, StockCapsFollowLevelsBuffsAndTheOwnedStockPolicy) {
    UseBuffs({{.id = 1, .effect = 81, .value = 0.5f}});
    StartRegistry();
    auto products = Products(R"([{"id":1,"originalStockNumLimit":100}])");
    auto sells = SellLines(R"([{"id":1,"originalSellNumLimit":50}])");
    struct Case {
        const char* name;
        float levelFactor;
        int level;
        int draws;  // of the garment's stock buff (+50 % each)
        int policy;  // 0 none, 1 owned, 2 owned and counting down
        double factory;
        double shop;
    };
    const std::vector<Case> cases = {
        {"no levels", 1.5f, 0, 0, 0, 100, 50},
        {"a factor of exactly 1", 1.0f, 3, 0, 0, 100, 50},
        {"a factor below 1 leaves the factory alone", 0.5f, 2, 0, 0, 100, 12.5},
        {"two levels", 1.5f, 2, 0, 0, 225, 112.5},
        {"with the stock buff", 1.5f, 2, 1, 0, 337.5, 168.75},
        {"policy 8 owned", 1.0f, 0, 0, 1, 120, 60},
        {"policy 8 owned while counting down", 1.0f, 0, 0, 2, 120, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*store_.buffs)[0].buffGetTimes = 0;
        // Run again after the draw count is set to 0, so that the modifiers are recalculated
        // without the previous case's draws.
        StartRegistry();
        Draw(1, c.draws);
        // OwnPolicy appends to the list, so without this reset a policy from an earlier case would
        // still count.
        store_.policies.reset();
        if (c.policy) OwnPolicy(8, 0.2f, c.policy == 2);
        ProductData& product = products[0];
        product.productStockLimitUpgradeBuff = c.levelFactor;
        product.productStockLimitLevel = c.level;
        SellLineData& sell = sells[0];
        sell.sellLimitUpgradeBuff = c.levelFactor;
        sell.sellLimitLevel = c.level;
        EXPECT_NEAR(product.stockNumLimit(), c.factory, 1e-4);
        EXPECT_NEAR(sell.SellNumLimit(), c.shop, 1e-4);
    }
}

// The base cost is parsed from text. Surrounding blanks and exponents are accepted, but text that
// is not wholly a number reads as 0. The charged cost applies the garment's reduction and then a
// floor of 1, so unreadable text still costs one gold. One draw of -90 % turns 1500 into 150; five
// draws end at the floor.
TEST_F(EconomyRecordsTest, UpgradeCostIsTheReducedCostButNeverBelowOneGold) {
    UseBuffs({{.id = 1, .effect = 18, .value = -0.9f}, {.id = 2, .effect = 19, .value = -0.5f}});
    StartRegistry();
    struct Case {
        const char* name;
        const char* text;
        int draws;
        double firstCost;
        double upgradeCost;
    };
    const std::vector<Case> cases = {
        {"plain number", "1500", 0, 1500, 1500},
        {"exponent form", "1.5e3", 0, 1500, 1500},
        {"blanks around", " 250 ", 0, 250, 250},
        {"empty text", "", 0, 0, 1},
        {"letters", "abc", 0, 0, 1},
        {"trailing letters", "12abc", 0, 0, 1},
        {"reduced", "1500", 1, 1500, 150},
        {"reduced below one gold", "1500", 5, 1500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*store_.buffs)[0].buffGetTimes = 0;
        StartRegistry();
        Draw(1, c.draws);
        // The table is rebuilt for each case because the cost text is part of the row. The fresh
        // record also starts without a current cost, which InitializeCurrentUpgradeCost needs in
        // order to take the base cost.
        auto lines = Products(std::string(R"([{"id":1,"upgradeCostBuff":1.5,"baseUpgradeCostString":")") + c.text +
                              R"("}])");
        ProductData& line = lines[0];
        EXPECT_DOUBLE_EQ(line.baseUpgradeCost(), c.firstCost);
        line.InitializeCurrentUpgradeCost();
        EXPECT_NEAR(line.upgradeCost(), c.upgradeCost, 1e-3);
    }
    // The cost grows by the row's factor; a set cost is not replaced again.
    auto lines = Products(R"([{"id":2,"upgradeCostBuff":1.5,"baseUpgradeCostString":"1000"}])");
    // Initialization sets 1000, the upgrade multiplies it by 1.5, and the second initialization
    // must leave 1500 alone. Otherwise a repeated call would undo the growth.
    lines[0].InitializeCurrentUpgradeCost();
    lines[0].UpdateUpgradeCostAfterUpgrade();
    lines[0].InitializeCurrentUpgradeCost();
    EXPECT_DOUBLE_EQ(lines[0].currentUpgradeCost, 1500);
    EXPECT_DOUBLE_EQ(lines[0].upgradeCost(), 1500);  // garment 2's reduction is not drawn
}

// The modifier is chosen by the material's name, not its id. Only effects 0, 4 and 5 are drawn, so
// 丝绸 keeps its price although a row for effect 1 exists.
TEST_F(EconomyRecordsTest, MaterialPriceFollowsTheModifierOfItsNameWithAFloor) {
    UseBuffs({{.id = 1, .effect = 0, .value = -0.5f},
              {.id = 2, .effect = 1, .value = -0.5f},
              {.id = 3, .effect = 4, .value = -0.2f},
              {.id = 5, .effect = 5, .value = -0.99f}});
    StartRegistry();
    Draw(1, 1);
    Draw(3, 1);
    Draw(5, 3);
    auto materials = MaterialList(R"([
        {"id":1,"name":"棉布","basePrice":10},{"id":2,"name":"丝绸","basePrice":10},
        {"id":3,"name":"涤纶","basePrice":10},{"id":4,"name":"纤维","basePrice":10},
        {"id":5,"name":"纱布","basePrice":10},{"id":6,"name":"麻布","basePrice":10}])");
    // In table order: 棉布 is halved to 5, 涤纶 and 纤维 both fall by 20 % to 8, 纱布 stops at the floor
    // of 0.01, and 丝绸 and 麻布 stay at 10.
    const std::vector<float> expected = {5, 10, 8, 8, 0.01f, 10};
    for (size_t i = 0; i < materials.size(); ++i) EXPECT_FLOAT_EQ(materials[i].price(), expected[i]) << materials[i].name;
}

// An amount lives in one of two fields. A whole number within the int64 range goes to num and sets
// numDouble to -1; anything else goes to numDouble and sets num to 0. ActualNum must return the
// same value from either half.
TEST(MaterialsTest, StockKeepsWholeNumbersOfTheIntegerRangeInTheInteger) {
    // 2^63 is exact as a double but one more than the largest int64, so the range check has to
    // exclude it. The next double below it is 1024 smaller and still fits.
    const double two63 = 9223372036854775808.0;
    struct Case {
        const char* name;
        double value;
        int64_t num;
        double numDouble;
    };
    const std::vector<Case> cases = {
        {"a fraction", 12.5, 0, 12.5},
        {"a whole number", 12, 12, -1},
        {"minus one is a whole number too", -1, -1, -1},
        {"a top-gear batch", 1e30, 0, 1e30},
        {"2^63 is one past the integers", two63, 0, two63},
        {"the largest double below 2^63", 9223372036854774784.0, 9223372036854774784, -1},
        {"-2^63 fits", -two63, std::numeric_limits<int64_t>::min(), -1},
        {"infinity", INFINITY, 0, INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Materials m;
        m.SetActualNum(12.5);  // the double half in use before
        // Both halves now hold stale values, so the case fails if SetActualNum leaves either one
        // unwritten.
        m.num = 7;
        m.SetActualNum(c.value);
        EXPECT_EQ(m.num, c.num);
        EXPECT_EQ(m.numDouble, c.numDouble);
        EXPECT_EQ(m.ActualNum(), c.value);
        // The total price follows the same split between an integer and a double field.
        m.SetActualTotalPrice(c.value);
        EXPECT_EQ(m.totalPrice, c.num);
        EXPECT_EQ(m.ActualTotalPrice(), c.value);
    }
}

// Gears 2 to 16 have their own batch sizes; gears 0 and 1 and an index out of range read 20. The
// total is the batch size times the buffed unit price.
TEST_F(EconomyRecordsTest, PurchaseGearsAndTheBatchPrice) {
    const std::vector<std::pair<int, double>> gears = {{0, 20},   {1, 20},   {2, 500},  {3, 1e4},   {4, 1e6},
                                                       {15, 1e28}, {16, 1e30}, {17, 20}, {-1, 20}};
    for (auto [gear, batch] : gears) EXPECT_EQ(Materials::GetGearValueByIndex(gear), batch) << gear;
    UseBuffs({{.id = 1, .effect = 0, .value = -0.5f}});
    StartRegistry();
    Draw(1, 1);
    auto materials = MaterialList(R"([{"id":1,"name":"棉布","basePrice":3}])");
    Materials& cotton = materials[0];
    // Gear 2 buys 500 at 3 × 0.5 = 1.5 each, so the total of 750 is whole and lands in the integer
    // field.
    cotton.numLaber = 2;
    cotton.UpdateTotalPrice();
    EXPECT_EQ(cotton.totalPrice, 750);
    EXPECT_EQ(cotton.totalPriceDouble, -1);
    // Gear 16 buys 1e30, and the total of 1.5e30 exceeds int64. It moves to the double field, and
    // the integer field must drop its old 750.
    cotton.numLaber = 16;
    cotton.UpdateTotalPrice();
    EXPECT_DOUBLE_EQ(cotton.ActualTotalPrice(), 1.5e30);
    EXPECT_EQ(cotton.totalPrice, 0);
}

// The unlocked design with the highest DesignIndex sets the price; without one, the line's initial
// price does. The garment's modifier is applied before rounding, and an exact half goes to the
// even neighbour: 53 × 0.5 = 26.5 becomes 26, but 55 × 0.5 = 27.5 becomes 28.
TEST_F(EconomyRecordsTest, SalePriceIsTheHighestUnlockedDesignRoundedHalfToEven) {
    UseBuffs({{.id = 1, .effect = 6, .value = 0.1f}, {.id = 2, .effect = 7, .value = -0.5f}});
    StartRegistry();
    Draw(1, 1);
    Draw(2, 1);  // garment 2 sells at exactly half price
    auto sells = SellLines(R"([{"id":1,"initialFashionPrice":20},{"id":2,"initialFashionPrice":21}])");
    // Designs 2 and 4 share index 2 at different prices, so a tie shows which one was picked: 55
    // gives 28, while 59 would give 29.5 and round to 30. Design 5 at 2,000,000,000 × 1.1 passes
    // the int32 maximum.
    const auto designs = Designs(R"([
        {"id":1,"FashionId":2,"DesignIndex":1,"baseClothPrice":53},
        {"id":2,"FashionId":2,"DesignIndex":2,"baseClothPrice":55},
        {"id":3,"FashionId":2,"DesignIndex":3,"baseClothPrice":61},
        {"id":4,"FashionId":2,"DesignIndex":2,"baseClothPrice":59},
        {"id":5,"FashionId":1,"DesignIndex":1,"baseClothPrice":2000000000}])");
    struct Case {
        const char* name;
        // Position in sells: 0 is garment 1 at +10 %, 1 is garment 2 at half price.
        size_t line;
        std::vector<int> unlocked;  // design ids
        float price;
        // 0 means that no unlocked design of this garment was found.
        int fashionId;
    };
    const std::vector<Case> cases = {
        {"no design: the initial price, 10.5 to 10", 1, {}, 10, 0},
        {"26.5 sells at 26", 1, {1}, 26, 2},
        {"27.5 sells at 28", 1, {2}, 28, 2},
        {"the highest index, though the one below is locked", 1, {1, 3}, 30, 2},
        {"a tie goes to the earlier design", 1, {4, 2}, 28, 2},
        {"another garment's design does not count", 1, {5}, 10, 0},
        {"a price past the 32-bit range stops at its end", 0, {5}, 2147483648.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copying the untouched list locks every design again before the case unlocks its own.
        store_.designs = designs;
        // Design ids run from 1 in list order, so id - 1 is the position.
        for (int id : c.unlocked) (*store_.designs)[static_cast<size_t>(id - 1)].unlockState = true;
        SellLineData& line = sells[c.line];
        EXPECT_EQ(line.TheoreticalPrice(), c.price);
        EXPECT_EQ(line.GetCurrentFashionId(), c.fashionId);
    }
    // Without a design list the price is not rounded at all.
    store_.designs.reset();
    EXPECT_EQ(sells[1].TheoreticalPrice(), 10.5f);
    EXPECT_EQ(sells[1].BuffedInitialFashionPrice(), 10.5f);
    // On sale, the unrounded 10.5 is multiplied by the record's default discount of 0.8, giving
    // 8.4.
    sells[1].isOnSale = true;
    EXPECT_FLOAT_EQ(sells[1].FinalSellPrice(), 10.5f * 0.8f);
}

// Effect 62 scales the promotion's speed factor by 1.5, effect 43 its duration by 1.25, and effect
// 42 halves the interval between sales.
TEST_F(EconomyRecordsTest, PromotionsScaleSpeedsAndLastByTheirModifiers) {
    UseBuffs({{.id = 1, .effect = 62, .value = 0.5f},
              {.id = 2, .effect = 43, .value = 0.25f},
              {.id = 3, .effect = 42, .value = -0.5f}});
    StartRegistry();
    Draw(1, 1);
    Draw(2, 1);
    Draw(3, 1);
    auto sells = SellLines(R"([{"id":1,"transportSpeed":2,"sellSpeed":3,"transportUpgradeBuff":1.5,
        "sellUpgradeBuff":2,"transportPeopleBuff":1.25,"sellPeopleBuff":1.5,"originalSaleIntervalTime":60}])");
    SellLineData& line = sells[0];
    struct Case {
        float discount;
        float factor;
    };
    // The expected factors fit (28 - 25 × discount) / 4.2 with a lower bound of 1: 0.8 gives 8 /
    // 4.2, 0.952 gives exactly 1, and 1.0 would give 3 / 4.2 but reads 1. The buff's 1.5 is
    // applied after that bound.
    for (const Case& c : std::vector<Case>{{0.8f, 8.0f / 4.2f}, {0.5f, 15.5f / 4.2f}, {0.952f, 1}, {1.0f, 1}})
        EXPECT_NEAR(line.GetPreviewSpeedBuff(c.discount), c.factor * 1.5f, 1e-5) << c.discount;
    EXPECT_DOUBLE_EQ(line.SaleLastTime(), 250);  // 20 diamonds × 10 s × 1.25
    EXPECT_DOUBLE_EQ(line.SaleIntervalBaseTime(), 30);

    // Speed is the base times upgradeBuff^level times peopleBuff^staff. Transport gives 2 × 1.5² =
    // 4.5, and two employees add 1.25² = 1.5625. Selling gives 3 × 2 × 1.5 = 9 with one level and
    // one employee.
    line.transportLevel = 2;
    line.sellLevel = 1;
    EXPECT_DOUBLE_EQ(line.ActualTransportSpeed(), 2 * 2.25);  // no staff record: no staff
    store_.people = PeopleData{};
    store_.people->Transport_People = 2;
    store_.people->Sell_People = 1;
    EXPECT_DOUBLE_EQ(line.ActualTransportSpeed(), 2 * 2.25 * 1.5625);
    EXPECT_DOUBLE_EQ(line.ActualSellSpeed(), 3 * 2 * 1.5);
    // A running sale multiplies both speeds by the preview factor of the record's default
    // discount, hence the 0.8 below.
    line.isOnSale = true;
    const double promotion = line.GetPreviewSpeedBuff(0.8f);
    EXPECT_DOUBLE_EQ(line.ActualTransportSpeed(), 2 * 2.25 * 1.5625 * promotion);
    EXPECT_DOUBLE_EQ(line.ActualSellSpeed(), 3 * 2 * 1.5 * promotion);
}

}  // namespace
