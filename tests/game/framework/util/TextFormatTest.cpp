/*
 * Pins the texts that numbers turn into for captions, and two number helpers beside them. The
 * tests run from single numbers (fixed decimals, default text) to whole captions with numbered
 * items, then half-even rounding and strict integer parsing. They share no state, so they can run
 * in any order.
 */
#include "game/framework/util/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using textformat::Fmt;

TEST(TextFormat, FixedTakesFifteenDigitsThenRoundsHalvesAwayFromZero) {
    struct Case {
        double v;
        int d;
        const char* text;
    };
    // 1.005 is stored slightly below its written value, so rounding the binary value would give
    // 1.00; cutting to fifteen digits first restores the tie, which then goes up to 1.01. A
    // negative that rounds to zero loses its sign, as -0.001 does.
    const Case cases[] = {
        {0.125, 2, "0.13"},     {1.005, 2, "1.01"},   {2.5, 0, "3"},         {-2.5, 0, "-3"},
        {0.0, 2, "0.00"},       {-0.001, 2, "0.00"},  {9.96, 1, "10.0"},     {99.95, 1, "100.0"},
        {1e20, 1, "100000000000000000000.0"},         {123456.789, 0, "123457"},
        {0.000123, 3, "0.000"}, {0.0005, 3, "0.001"}, {1.0 / 3.0, 2, "0.33"}, {-1.25, 1, "-1.3"},
        {5e-324, 2, "0.00"},    {1234.5, 3, "1234.500"},
    };
    for (const auto& c : cases) EXPECT_EQ(textformat::Fixed(c.v, c.d), c.text) << c.v << " F" << c.d;
}

TEST(TextFormat, DefaultTextOfDoublesFloatsAndIntegers) {
    EXPECT_EQ(textformat::DefaultText(0.1), "0.1");
    EXPECT_EQ(textformat::DefaultText(0.1f), "0.1") << "a float has 7 significant digits";
    EXPECT_EQ(textformat::DefaultText(0.1f * 3.0f), "0.3");
    // Widening the float exposes its binary error: fifteen digits are printed, not seven.
    EXPECT_EQ(textformat::DefaultText(static_cast<double>(0.1f)), "0.100000001490116");
    EXPECT_EQ(textformat::DefaultText(5.0f), "5");
    EXPECT_EQ(textformat::DefaultText(-12.5), "-12.5");
    // Exponent form starts at sixteen digits; the fifteen-digit number below stays plain. On the
    // small side it starts under 0.0001.
    EXPECT_EQ(textformat::DefaultText(1e15), "1E+15");
    EXPECT_EQ(textformat::DefaultText(123456789012345.0), "123456789012345");
    EXPECT_EQ(textformat::DefaultText(0.0001), "0.0001");
    EXPECT_EQ(textformat::DefaultText(0.00001), "1E-05");
    EXPECT_EQ(textformat::DefaultText(std::nan("")), "NaN");
    EXPECT_EQ(textformat::DefaultText(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(textformat::DefaultText(int64_t{-42}), "-42");
    EXPECT_EQ(textformat::DefaultText(true), "True");
}

TEST(TextFormat, FormatItemsOfTheGamesCaptions) {
    EXPECT_EQ(Fmt("离线时间：{0:F1}小时", 1.25), "离线时间：1.3小时");
    EXPECT_EQ(Fmt("体制可在{0:00}:{1:00}:{2:00}后切换", 1, 2, 3), "体制可在01:02:03后切换");
    // D2 is a minimum width, so 123 keeps its three digits.
    EXPECT_EQ(Fmt("{0:D2}:{1:D2}", 5, 123), "05:123");
    EXPECT_EQ(Fmt("{0:F0}%", 0.5f * 100.0f), "50%");
    EXPECT_EQ(Fmt("音乐:{0:F2}, 震动:{1}", 0.8f, true), "音乐:0.80, 震动:True");
    EXPECT_EQ(Fmt("{1}-{0}", "a", "b"), "b-a");
    EXPECT_EQ(Fmt("{{0}} {0}", 7), "{0} 7");
    EXPECT_EQ(Fmt("missing {3}", 1), "missing {3}") << "an item without its argument stays";
    EXPECT_EQ(Fmt("{0:00}", 7.6), "08");
    // The width counts digits without the sign.
    EXPECT_EQ(Fmt("{0:D2}", -3), "-03");
    EXPECT_EQ(Fmt("{0}", 2.0), "2");
}

TEST(TextFormat, RoundHalfEven) {
    // A tie goes to the even neighbour: 27.5 up to 28, 26.5 down to 26.
    EXPECT_EQ(textformat::RoundHalfEven(27.5), 28.0);
    EXPECT_EQ(textformat::RoundHalfEven(26.5), 26.0);
    // -0.0 compares equal to 0.0, so the zero's sign does not matter here.
    EXPECT_EQ(textformat::RoundHalfEven(-0.5f), -0.0f);
}

TEST(TextFormatTest, WholeInt64ReadsOnlyACompleteNumber) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // Here -1 is the fallback handed in, expected whenever the text is not a number from its first
    // character to its last.
    const Case cases[] = {
        {"0", 0},
        {"1735430400", 1735430400},
        {"-42", -42},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", -1},  // does not fit
        {"", -1},
        {"12abc", -1},
        {" 12", -1},
        {"+12", -1},
        {"1.5", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(textformat::WholeInt64(c.text, -1), c.value) << c.text;
    // Without a given fallback the result is 0.
    EXPECT_EQ(textformat::WholeInt64("x"), 0);
}

}  // namespace
