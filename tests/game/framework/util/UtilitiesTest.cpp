/*
 * Checks the small helpers of the game one by one: large numbers kept as mantissa and exponent,
 * masked integers, text splitting and duration texts, and plane geometry. Each test calls its
 * helper directly and compares plain results, without panels or saves. The masking test alone
 * touches shared state, as it seeds the random generator before drawing keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Random.h"
#include "game/framework/util/BigNumber.h"
#include "game/framework/util/EncryptionUtil.h"
#include "game/framework/util/MathUtil.h"
#include "game/framework/util/TextUtil.h"

namespace {

TEST(BigNumberTest, DisplayTable) {
    struct Case {
        BigNumber n;
        const char* text;
    };
    // The two-argument form is mantissa and power of ten: (9.99, 35) is 999 times 10^33, hence
    // "999.00D", while 10^40 has no suffix and falls back to an exponent. Text that is no number,
    // or is empty, counts as zero.
    const Case cases[] = {
        {BigNumber(0.0), "0"},          {BigNumber(0.001), "1.00e-3"},  {BigNumber(1e6), "1.00M"},
        {BigNumber(12345.0), "12345.00"}, {BigNumber(0.05), "0.05"},    {BigNumber(1.5, 6), "1.50M"},
        {BigNumber(9.99, 35), "999.00D"}, {BigNumber(2.5, 40), "2.50e40"}, {BigNumber("abc"), "0"},
        {BigNumber(""), "0"},           {BigNumber("2500"), "2500.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.n.ToDisplayString(), c.text);
}

TEST(BigNumberTest, NonFiniteValuesBecomeZero) {
    EXPECT_EQ(BigNumber(std::numeric_limits<double>::infinity()).mantissa, 0.0);
    EXPECT_EQ(BigNumber(std::nan("")).ToDisplayString(), "0");
    EXPECT_EQ(BigNumber(std::nan(""), 3).mantissa, 0.0);
}

TEST(BigNumberTest, ArithmeticAndOrdering) {
    // The operands lie twenty powers of ten apart, more than a double's roughly sixteen digits can
    // hold, so the sum equals the larger one exactly.
    BigNumber huge(1.0, 20);
    EXPECT_EQ((huge + BigNumber(1.0)).mantissa, 1.0);
    EXPECT_EQ((huge + BigNumber(1.0)).exponent, 20) << "a far smaller operand is lost";
    // 9 + 2 = 11 must be normalised again, to 1.1 times 10^1.
    BigNumber sum = BigNumber(9.0) + BigNumber(2.0);
    EXPECT_EQ(sum.exponent, 1);
    EXPECT_DOUBLE_EQ(sum.mantissa, 1.1);
    EXPECT_DOUBLE_EQ((BigNumber(5.0) - BigNumber(3.0)).ToDouble(), 2.0);
    // 4e10 * 5e3 gives mantissa 20 and exponent 13, which is the same as 2e14.
    EXPECT_DOUBLE_EQ((BigNumber(4.0, 10) * BigNumber(5.0, 3)).ToDouble(), 2e14);
    EXPECT_DOUBLE_EQ((BigNumber(8.0, 10) / BigNumber(2.0, 3)).ToDouble(), 4e7);
    // Caught by hand so that the message can be compared as well as the type.
    try {
        (void)(BigNumber(1.0) / BigNumber(0.0));
        FAIL() << "division by zero must fail";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Cannot divide by zero");
    }
    EXPECT_GT(BigNumber(-2.0), BigNumber(-3.0));
    // Below zero a larger exponent means a smaller number: -20 has exponent 1, -3 has exponent 0.
    EXPECT_LT(BigNumber(-20.0), BigNumber(-3.0));
    // The exponent decides before the mantissa: 1e5 beats 9e4.
    EXPECT_GT(BigNumber(1.0, 5), BigNumber(9.0, 4));
    EXPECT_LT(BigNumber(0.0), BigNumber(1.0));
    EXPECT_GT(BigNumber(0.0), BigNumber(-1.0));
    EXPECT_EQ(BigNumber(3.0), BigNumber("3"));
    // Exponents outside a double's range end in infinity or zero when converted.
    EXPECT_EQ(BigNumber(1.0, 400).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(BigNumber(1.0, -400).ToDouble(), 0.0);
}

TEST(EncryptionUtilTest, MaskedValuesRoundTripForAnyValueAndKey) {
    // A fixed seed makes the fifty keys the same on each run, so a failure can be repeated.
    engine::Random::Seed(7);
    const int32_t values32[] = {1, -1, 0x7fffffff, std::numeric_limits<int32_t>::min(), 123456};
    const int64_t values64[] = {1, -1, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    for (int i = 0; i < 50; ++i) {
        int32_t key = EncryptionUtil::GetRandomKey();
        EXPECT_GT(key, 0);
        for (int32_t v : values32) EXPECT_EQ(EncryptionUtil::UnLoackValue(EncryptionUtil::LockValue(v, key), key), v);
        for (int64_t v : values64) EXPECT_EQ(EncryptionUtil::UnLoackValue(EncryptionUtil::LockValue(v, key), key), v);
    }
    // A zero that was never locked still reads as zero.
    EXPECT_EQ(EncryptionUtil::UnLoackValue(int32_t{0}, 55), 0);
    EXPECT_EQ(EncryptionUtil::UnLoackValue(int64_t{0}, 55), 0);
    EXPECT_NE(EncryptionUtil::LockValue(int32_t{1000}, 77), 1000);
}

TEST(TextUtilTest, SplittingByType) {
    using V = std::vector<std::string>;
    // The type number picks the separator: 1 semicolon, 2 comma, 4 colon, 6 bar, 7 underscore.
    // Types 1, 2 and 4 are shown with the full-width form too.
    EXPECT_EQ(TextUtil::SplitStr("1；2;3", 1), (V{"1", "2", "3"}));
    // Two separators in a row keep the empty piece between them.
    EXPECT_EQ(TextUtil::SplitStr("a,，b", 2), (V{"a", "", "b"}));
    EXPECT_EQ(TextUtil::SplitStr("x：y", 4), (V{"x", "y"}));
    EXPECT_EQ(TextUtil::SplitStr("a_b", 7), (V{"a", "b"}));
    EXPECT_TRUE(TextUtil::SplitStr("", 1).empty());
    // An unknown type yields no pieces, not the whole text.
    EXPECT_TRUE(TextUtil::SplitStr("1;2", 8).empty());
    EXPECT_EQ(TextUtil::SplitStrToIntArr("4|5|6", 6), (std::vector<int32_t>{4, 5, 6}));
    std::vector<std::pair<int, int>> pairs;
    // Splits by semicolon first, then each piece by colon. The last piece, "5", has no second
    // number, so the callback is not called for it.
    TextUtil::SplitStrToIntArrTwice("1:2;3:4;5", 1, 4, [&](int a, int b) { pairs.emplace_back(a, b); });
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
}

TEST(TextUtilTest, NumbersCountsAndDurations) {
    EXPECT_EQ(TextUtil::GetNumStr(7, 3), "007");
    EXPECT_EQ(TextUtil::GetDecimalStr(2.5f, 2), "2.50");
    // 123456 is 12 times 10000 plus 3 times 1000; the remaining 456 is dropped, not rounded. A
    // zero second part is left out, as in the next case.
    EXPECT_EQ(TextUtil::GetBigDataToString(123456), "12万3千");
    EXPECT_EQ(TextUtil::GetBigDataToString(100000), "10万");
    EXPECT_EQ(TextUtil::GetBigDataToString(150000000), "1亿5千万");
    EXPECT_EQ(TextUtil::GetBigDataToString(9999), "9999");
    EXPECT_EQ(TextUtil::SecondToHMS(3725), "1时2分5秒");
    EXPECT_EQ(TextUtil::SecondToHMS(125), "0时2分5秒");
    EXPECT_EQ(TextUtil::SecondToHMS(125, true), "2分5秒");
    // With the flag, zero parts are skipped even in the middle: 3605 seconds has no minutes to
    // show.
    EXPECT_EQ(TextUtil::SecondToHMS(3605, true), "1时5秒");
    EXPECT_EQ(TextUtil::SecondToHMS(0, true), "0秒");
    EXPECT_EQ(TextUtil::SecondToHMS2(3725), "01:02:05");
    EXPECT_EQ(TextUtil::SecondToHMS2(125, true), "02:05");
    EXPECT_EQ(TextUtil::SecondToHMS2(0, true), "0");
}

TEST(MathUtilTest, DistancesAndSectors) {
    // Height is ignored: x differs by 3 and z by 4, giving 5, although y differs by 12.
    EXPECT_FLOAT_EQ(MathUtil::GetObjDistanceXZ({0, 5, 0}, {3, -7, 4}), 5.0f);
    // A distance equal to the limit still counts as within it; the next case, about 5.08, does
    // not.
    EXPECT_TRUE(MathUtil::CheckObjDistanceXY({0, 0, 9}, {3, 4, 0}, 5.0f));
    EXPECT_FALSE(MathUtil::CheckObjDistanceXY({0, 0, 0}, {3, 4.1f, 0}, 5.0f));
    EXPECT_NEAR(MathUtil::Rad2Deg(MathUtil::Deg2Rad(90.0f)), 90.0f, 1e-4f);
    // Forward along +z, a 90° cone: 42° off axis is inside, 60° is not.
    EXPECT_TRUE(MathUtil::IsInSectorRangeXZ({0, 0, 0}, {0, 0, 1}, {0.9f, 0, 1}, 5, 90));
    // The cone reaches 45° to each side. This point is only about 2.1 away, so the angle alone
    // rules it out.
    EXPECT_FALSE(MathUtil::IsInSectorRangeXZ({0, 0, 0}, {0, 0, 1}, {1.8f, 0, 1}, 5, 90));
    EXPECT_FALSE(MathUtil::IsInSectorRangeXZ({0, 0, 0}, {0, 0, 1}, {0, 0, 6}, 5, 90)) << "beyond the radius";
    EXPECT_TRUE(MathUtil::IsInSectorRangeXZ({0, 0, 0}, {0, 0, 1}, {0, 9, 0}, 5, 10)) << "same spot counts as angle 0";
    EXPECT_TRUE(MathUtil::IsWorldPosOutScreen({-1, 10, 0}, {100, 100}));
    // A point exactly on the screen's edge is still on the screen.
    EXPECT_FALSE(MathUtil::IsWorldPosOutScreen({50, 100, 0}, {100, 100}));
}

}  // namespace
