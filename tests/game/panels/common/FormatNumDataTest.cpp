/*
 * Holds FormatNumData to tables of numbers and their short texts, covering unit letters, rounding,
 * dropped zeros and non-finite values; a failing table row prints its number.
 */
#include "game/framework/util/FormatNumData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FormatNumDataTest, IntegerRuleTable) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // Decimals shrink as the number grows: 1234 shows two, 12345 one, 999499 none. The unit is
    // picked before rounding, so 999500 is 999.5K and becomes 1000K, not 1M. The lowest int64_t is
    // here because it has no positive counterpart to negate to.
    const Case cases[] = {
        {0, "0"},         {7, "7"},          {999, "999"},     {1000, "1K"},        {1234, "1.23K"},
        {1500, "1.5K"},   {12345, "12.3K"},  {99999, "100K"},  {100000, "100K"},    {999499, "999K"},
        {999500, "1000K"}, {1000000, "1M"},  {-1500, "-1.5K"}, {2147483647, "2.15B"}, {-7, "-7"},
        {std::numeric_limits<int64_t>::min(), "-9.22AB"},
    };
    auto* f = FormatNumData::Instance();
    for (const auto& c : cases) EXPECT_EQ(f->FormatNumber(c.n), c.text) << c.n;
    EXPECT_EQ(f->FormatNumber(int32_t{1500}), "1.5K");
}

TEST(FormatNumDataTest, RealRuleTable) {
    struct Case {
        double v;
        const char* text;
    };
    // From 100 to below 1000 a real is cut, not rounded, so 999.9 gives 999, yet 99.99 still
    // rounds to 100. AZ is 1e90 and the last unit, so 1e96 keeps six zeros before it.
    const Case cases[] = {
        {0.5, "0.5"},    {3.14159, "3.14"}, {2.0, "2"},      {9.994, "9.99"},  {9.999, "10"},
        {10.0, "10"},    {12.34, "12.3"},   {99.99, "100"},  {150.7, "150"},   {999.9, "999"},
        {1234.5, "1.23K"}, {1.5e12, "1.5T"}, {0.001, "0"},   {-2.5, "-2.5"},   {1e93, "1000AZ"},
        {1.005, "1.01"}, {-0.001, "0"},     {-0.0, "0"},     {1e96, "1000000AZ"},
    };
    auto* f = FormatNumData::Instance();
    for (const auto& c : cases) EXPECT_EQ(f->FormatNumber(c.v), c.text) << c.v;
}

TEST(FormatNumDataTest, FloatsNonFiniteAndSmartDecimals) {
    auto* f = FormatNumData::Instance();
    EXPECT_EQ(f->FormatNumber(0.1f), "0.1") << "a widened float still shows its short form";
    EXPECT_EQ(f->FormatNumber(1234.5f), f->FormatNumber(1234.5));
    EXPECT_EQ(f->FormatNumber(std::nan("")), "0");
    EXPECT_EQ(f->FormatNumber(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(f->FormatNumber(-std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(f->FormatSmartDecimal(2.50, 2), "2.5");
    EXPECT_EQ(f->FormatSmartDecimal(3.0, 2), "3");
    // 0.125 is exact in binary, a true tie, and goes up.
    EXPECT_EQ(f->FormatSmartDecimal(0.125, 2), "0.13");
    EXPECT_EQ(f->FormatSmartDecimal(120.0, 0), "120") << "a text without a point keeps its zeros";
    EXPECT_EQ(FormatNumData::Instance(), f);
}

}  // namespace
