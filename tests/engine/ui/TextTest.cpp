/*
 * Feeds strings to the markup parser, the UTF-8 helpers and the text components, and compares the
 * spans, strings or laid-out runs that come back. The parser and UTF-8 checks are plain function
 * calls with no scene. The layout checks hang a label under the canvas that UiTest builds, set its
 * properties and read the runs again after each change. Their expected numbers rest on the
 * measurer that UiTest::SetUp puts in force, so a test that swaps the measurer has to put it back.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// The colour is compared only when hasColor is true, so plain spans leave it as {}. A size of 0
// stands for text outside any size tag.
struct SpanExpect {
    std::string text;
    bool hasColor;
    Color color;
    float size;
    bool bold;
};

struct MarkupCase {
    const char* name;
    const char* markup;
    std::vector<SpanExpect> spans;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, ParsesIntoStyledSpans) {
    const MarkupCase& c = GetParam();
    auto spans = RichTextParser::Parse(c.markup);
    // Must be an ASSERT: the loop indexes c.spans by the parsed count, and a longer result would
    // read past the end.
    ASSERT_EQ(spans.size(), c.spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spans[i].text, c.spans[i].text);
        EXPECT_EQ(spans[i].hasColor, c.spans[i].hasColor);
        if (c.spans[i].hasColor) {
            // One step of an 8-bit channel is 1/255, about 0.0039, so a tolerance of 0.001 absorbs
            // float rounding but still tells neighbouring hex values apart.
            EXPECT_NEAR(spans[i].color.r, c.spans[i].color.r, 1e-3f);
            EXPECT_NEAR(spans[i].color.g, c.spans[i].color.g, 1e-3f);
            EXPECT_NEAR(spans[i].color.b, c.spans[i].color.b, 1e-3f);
            EXPECT_NEAR(spans[i].color.a, c.spans[i].color.a, 1e-3f);
        }
        EXPECT_EQ(spans[i].size, c.spans[i].size);
        EXPECT_EQ(spans[i].bold, c.spans[i].bold);
    }
}

const Color kDesignRed{0xD7 / 255.0f, 0x3A / 255.0f, 0x3A / 255.0f, 1};
const Color kRed{1, 0, 0, 1};

// Text after a closing tag must fall back to the plain style, hence the third span in the nested
// and named cases. Markup that is not understood comes back whole as one literal span, closing tag
// included. In AlphaAndSize the last hex pair, 80, is 128, which gives an alpha of 128/255, about
// 0.502.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"Plain", "金币 100", {{"金币 100", false, {}, 0, false}}},
        MarkupCase{"NestedBoldColour",
                   "设计人员：<b><color=#D73A3A>12</color></b>人",
                   {{"设计人员：", false, {}, 0, false}, {"12", true, kDesignRed, 0, true}, {"人", false, {}, 0, false}}},
        MarkupCase{"NamedColour", "金币重置为<color=red>1.2K</color>；",
                   {{"金币重置为", false, {}, 0, false}, {"1.2K", true, kRed, 0, false}, {"；", false, {}, 0, false}}},
        MarkupCase{"AlphaAndSize", "<size=48><color=#FF000080>x</color></size>", {{"x", true, {1, 0, 0, 128 / 255.0f}, 48, false}}},
        MarkupCase{"UnknownTagStaysText", "<u>a</u>", {{"<u>a</u>", false, {}, 0, false}}},
        MarkupCase{"StrayBracketsAndUnmatchedClose", "1 < 2 </b> 3>", {{"1 < 2 </b> 3>", false, {}, 0, false}}},
        MarkupCase{"BadColourStaysText", "<color=#12>x</color>", {{"<color=#12>x</color>", false, {}, 0, false}}},
        MarkupCase{"UnclosedTagRunsToTheEnd", "<b>bold", {{"bold", false, {}, 0, true}}},
        MarkupCase{"Entities", "&lt;b&gt; &amp;", {{"<b> &", false, {}, 0, false}}}),
    [](const auto& i) { return std::string(i.param.name); });

// A single span equal to the input proves that no tag took effect. "a&lt;b" is there because the
// ampersand must be escaped too: otherwise the entity would be decoded and show as "a<b".
TEST(MarkupEscape, UntrustedTextShowsLiterally) {
    for (std::string name : {"<color=red>Boss</color>", "a&lt;b", "<b>", "普通玩家", "x<size=300>y"}) {
        SCOPED_TRACE(name);
        auto spans = RichTextParser::Parse("玩家：" + RichTextParser::Escape(name));
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0].text, "玩家：" + name);
        EXPECT_FALSE(spans[0].hasColor);
        EXPECT_EQ(spans[0].size, 0);
    }
}

// The string holds 1 + 3 + 4 = 8 bytes but counts as 3 characters, and each PopBack must drop a
// whole character. In the Sanitize literal the break before "b" ends the hex escape, which would
// otherwise swallow b as another digit.
TEST(Utf8Text, DecodingNeverOverrunsAndEditsWholeCharacters) {
    std::string s = "a你\xF0\x9F\x98\x80";  // a, 你, an emoji
    EXPECT_EQ(utf8::Count(s), 3u);
    utf8::PopBack(s);
    EXPECT_EQ(s, "a你");
    utf8::PopBack(s);
    EXPECT_EQ(s, "a");
    EXPECT_EQ(utf8::Truncate("服装公司", 2), "服装");
    // Broken sequences become U+FFFD; controls can be dropped.
    EXPECT_EQ(utf8::Sanitize("a\xE4\xBD" "b\n\tc", true), "a\xEF\xBF\xBD" "bc");
    // Each of these two bytes is replaced separately, whereas the cut-short pair E4 BD above
    // yields a single U+FFFD.
    EXPECT_EQ(utf8::Sanitize("\xC0\xAF", false), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong '/'
    EXPECT_EQ(utf8::Count("\xE4"), 1u);
}

class TextLayoutTest : public UiTest {};

TEST_F(TextLayoutTest, AlignmentLineBreaksAndTruncation) {
    GameObject* go = Place(CreateUiObject("Label", canvas_), {0, 0}, {200, 60});
    auto* t = go->AddComponent<Text>();
    t->SetFontSize(20);  // narrow characters 10 wide, lines 25 high
    t->SetText("ab\ncdef\nghi");
    t->SetAlignment(TextAnchor::UpperRight);
    auto runs = t->runs();
    ASSERT_EQ(runs.size(), 2u);  // the third line does not fit in 60
    // The rect spans x -100..100, y -30..30; right aligned from the top.
    EXPECT_EQ(runs[0].position, (Vec2{100 - 20, 30}));
    // A run's position is its top left corner with y pointing up. "cdef" is 4 × 10 = 40 wide, so
    // it starts at 100 - 40 = 60, and one line of 25 below the top at 30 gives 5.
    EXPECT_EQ(runs[1].position, (Vec2{100 - 40, 5}));
    EXPECT_EQ(runs[1].size, (Vec2{40, 25}));

    // Lines outside the rect are now kept, so the third one returns and the centred block rises
    // above the rect's top edge at 30.
    t->SetVerticalOverflow(TextGraphic::VerticalOverflow::Overflow);
    t->SetAlignment(TextAnchor::MiddleCenter);
    runs = t->runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].position, (Vec2{-10, 37.5f}));  // 75 high block centred on 60

    t->SetHorizontalOverflow(TextGraphic::HorizontalOverflow::Wrap);
    t->SetText(std::string(30, 'x'));  // one long word breaks between characters
    EXPECT_EQ(t->runs().size(), 2u);
    EXPECT_EQ(t->runs()[0].text, std::string(20, 'x'));
    // The preferred width ignores the wrapping: 30 × 10 = 300, although the rect is 200 wide.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 300);
}

TEST_F(TextLayoutTest, RichLabelRunsCarryStyleAndTheLabelsAlpha) {
    GameObject* go = Place(CreateUiObject("Label", canvas_), {0, 0}, {600, 60});
    auto* t = go->AddComponent<RichText>();
    t->SetFontSize(20);
    t->SetColor({1, 1, 1, 0.5f});
    t->SetText("成功率：<b><color=#FFFFAF>42.0%</color></b>");
    auto runs = t->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "成功率：");
    EXPECT_EQ(runs[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(runs[1].text, "42.0%");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_NEAR(runs[1].color.b, 0xAF / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
    // Wide characters take the full font size here, so 4 × 20 = 80, against 10 for a narrow one.
    EXPECT_FLOAT_EQ(runs[1].position.x, runs[0].position.x + 80);  // after four wide characters
    EXPECT_EQ(t->plainText(), "成功率：42.0%");

    // A plain label shows markup as typed.
    auto* plain = Place(CreateUiObject("Plain", canvas_), {0, 200}, {600, 60})->AddComponent<Text>();
    plain->SetText("<b>x</b>");
    ASSERT_EQ(plain->runs().size(), 1u);
    EXPECT_EQ(plain->runs()[0].text, "<b>x</b>");
}

class MeasurerSwap : public UiTest {};

// The label is not touched between the installs, so a new size can only come from the swap itself.
// "abcd" at size 10 measures 4 × 5 = 20 by default and 4 × 10 = 40 with Wide, whose line height is
// 2 × 10 = 20.
TEST_F(MeasurerSwap, InstallingAMeasurerLaysTextOutAgain) {
    struct Wide : TextMeasurer {
        float Width(std::string_view s, float size, bool) const override { return static_cast<float>(utf8::Count(s)) * size; }
        float LineHeight(float size) const override { return size * 2; }
    };
    auto* t = Place(CreateUiObject("Label", canvas_), {0, 0}, {100, 100})->AddComponent<Text>();
    t->SetFontSize(10);
    t->SetText("abcd");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 20);
    TextMeasurer::Install(std::make_shared<Wide>());
    EXPECT_FLOAT_EQ(t->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 20);
    // Null brings the default measurer back, as UiTest::SetUp does before each test.
    TextMeasurer::Install(nullptr);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 20);
}

}  // namespace
