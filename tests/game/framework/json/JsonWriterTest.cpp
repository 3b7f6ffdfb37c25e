/*
 * Pins the exact text the JSON writer produces for numbers, strings and whole records, and checks
 * that valid values read back unchanged. The double, float and escape tables call the append
 * functions directly, while the integer and record tests go through JsonMapper::ToJson. Doubles
 * and floats need separate tables because the same value gives different text, 200.0 against 200.
 * The last tests cover what a document cannot carry: non-finite numbers are replaced and logged,
 * and nesting beyond 128 levels makes ToJson return false.
 */
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/json/JsonMapper.h"

namespace {

using Lim = std::numeric_limits<double>;
using FLim = std::numeric_limits<float>;

struct DoubleCase {
    double value;
    const char* text;
};

// Whole values end in .0 unless an exponent is written: 1e14 gives 100000000000000.0, but 1e15
// gives 1E+15. Size alone does not decide the form, as 1234567890123456.0 is larger than 1e15 and
// still stays plain.
TEST(JsonWriterNumbers, DoublesUseGeneralFormatWithPointZero) {
    const DoubleCase cases[] = {
        {200, "200.0"},
        {3, "3.0"},
        {0, "0.0"},
        {-0.0, "-0.0"},
        {0.5, "0.5"},
        {-1.25, "-1.25"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123.456, "123.456"},
        {3000000000.0, "3000000000.0"},
        {1e14, "100000000000000.0"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456.0"},
        {1.2345678901234568e20, "1.2345678901234568E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {Lim::max(), "1.7976931348623157E+308"},
        {Lim::denorm_min(), "5E-324"},
        {-2.5e100, "-2.5E+100"},
    };
    for (const auto& c : cases) {
        std::string out;
        jsonmap::AppendDouble(out, c.value);
        EXPECT_EQ(out, c.text) << "for " << c.value;
        // Every text reads back to the very same double.
        double back = 0;
        ASSERT_TRUE(JsonMapper::FromJson(out, back)) << out;
        // -0.0 compares equal to 0.0, so the value check below would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
        EXPECT_EQ(back, c.value) << out;
    }
}

struct FloatCase {
    float value;
    const char* text;
};

// A float gets only the digits that a float needs: one third is 0.33333334 here and
// 0.3333333333333333 in the double table. 1e7f takes an exponent while the larger 16777216 stays
// plain.
TEST(JsonWriterNumbers, FloatsUseTheirOwnShortestDigitsAndNoSuffix) {
    const FloatCase cases[] = {
        {200.0f, "200"},
        {3.0f, "3"},
        {0.0f, "0"},
        {0.1f, "0.1"},
        {-1.5f, "-1.5"},
        {1.0f / 3.0f, "0.33333334"},
        {0.75f, "0.75"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {FLim::max(), "3.4028235E+38"},
        {FLim::lowest(), "-3.4028235E+38"},
    };
    for (const auto& c : cases) {
        std::string out;
        jsonmap::AppendFloat(out, c.value);
        EXPECT_EQ(out, c.text) << "for " << c.value;
        float back = 0;
        // Reads straight into a float, so equality shows that the short digits are enough to
        // identify the value.
        ASSERT_TRUE(JsonMapper::FromJson(out, back)) << out;
        EXPECT_EQ(back, c.value) << out;
    }
}

// The 64-bit limits would come out wrong if they passed through a double, which cannot hold
// 9223372036854775807 exactly. uint8_t is a character type in C++, so 255 also shows that it is
// written as a number.
TEST(JsonWriterNumbers, IntegersArePlainDecimal) {
    EXPECT_EQ(JsonMapper::ToJson(int32_t{0}), "0");
    EXPECT_EQ(JsonMapper::ToJson(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(JsonMapper::ToJson(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(JsonMapper::ToJson(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(JsonMapper::ToJson(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(JsonMapper::ToJson(uint8_t{255}), "255");
}

// The input is a std::string because one case holds a NUL byte, at which a plain C string would
// end.
struct EscapeCase {
    std::string in;
    const char* out;
};

TEST(JsonWriterStrings, EscapeTable) {
    const EscapeCase cases[] = {
        {"plain text", "\"plain text\""},
        {" ~", "\" ~\""},  // 32 and 126 stay as they are
        {"a\"b", "\"a\\\"b\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"/", "\"/\""},
        {"\n\r\t\f\b", "\"\\n\\r\\t\\f\\b\""},
        {std::string("\0", 1), "\"\\u0000\""},
        {"\x01\x1f", "\"\\u0001\\u001F\""},
        {"\x7f", "\"\\u007F\""},
        {"\xC3\xA9", "\"\\u00E9\""},                       // é
        {"金币", "\"\\u91D1\\u5E01\""},                    // two Chinese characters
        {"\xEF\xBF\xBF", "\"\\uFFFF\""},                   // the last code point of the first plane
        {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},        // U+1F600 as a surrogate pair
        {"\xF4\x8F\xBF\xBF", "\"\\uDBFF\\uDFFF\""},        // U+10FFFF
        {"a\xFFz", "\"a\\uFFFDz\""},                       // not UTF-8
        {"\xE9\x87", "\"\\uFFFD\\uFFFD\""},                // a truncated sequence
        {"\xC0\xAF", "\"\\uFFFD\\uFFFD\""},                // an overlong form
        {"\xED\xA0\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},     // an encoded surrogate
    };
    for (const auto& c : cases) {
        std::string out;
        jsonmap::AppendEscaped(out, c.in);
        EXPECT_EQ(out, c.out);
        for (char ch : out) EXPECT_TRUE(ch >= 32 && ch <= 126) << "non-ASCII byte in " << out;
    }
}

TEST(JsonWriterStrings, EscapedTextReadsBackToTheSameUtf8) {
    // The explicit length 5 keeps the NUL and the x after it; without it the string would end at
    // "nul". The texts are all valid UTF-8, since malformed bytes are replaced on writing and
    // could not come back.
    const std::string texts[] = {"金币 \"A\"\n", "\xF0\x9F\x98\x80 ok", std::string("nul\0x", 5), "\\/\b\f\t"};
    for (const auto& text : texts) {
        std::string json = JsonMapper::ToJson(text);
        std::string back;
        ASSERT_TRUE(JsonMapper::FromJson(json, back)) << json;
        EXPECT_EQ(back, text);
    }
}

// ---- one record, byte for byte -------------------------------------------------

enum class Tier : int32_t { Silver = 0, Gold = 1, Diamond = 2 };

struct ShopStep {
    int32_t TypeId = 0;
    int32_t Level = 0;
    CC_JSON_FIELDS(TypeId, Level)
};

// One record with many kinds of member: integers, floats, text, an enumeration, lists, an empty
// pointer, a filled optional and maps with string and integer keys.
struct SampleSave {
    int32_t id = 1;
    std::vector<ShopStep> ShopProgress;  // a property: written before every field
    int64_t stamp = 0;
    double gold = 0;
    float rate = 0;
    bool on = false;
    std::string name;
    Tier tier = Tier::Silver;
    std::vector<int32_t> formation;
    std::vector<std::string> keys;
    std::unique_ptr<ShopStep> missing;
    std::optional<ShopStep> present;
    std::map<std::string, float> weights;
    std::map<int32_t, std::string> names;

    // The keys appear in the expected text in the order of this list, so reordering it changes the
    // document. ShopProgress is left out here because the properties macro below binds it.
    CC_JSON_FIELDS(id, stamp, gold, rate, on, name, tier, formation, keys, missing, present, weights, names)
    CC_JSON_PROPERTIES(ShopProgress)
};

// gold and rate are both 200, so one document shows the two number forms side by side. id keeps
// its default of 1 and missing stays null. names is filled as 1, -2, but std::map sorts its keys,
// so -2 is written first.
SampleSave MakeSample() {
    SampleSave s;
    s.ShopProgress = {{1, 2}, {3, 1}};
    s.stamp = 1700000000123;
    s.gold = 200;
    s.rate = 200;
    s.on = true;
    s.name = "金币 \"A\"\n";
    s.tier = Tier::Diamond;
    s.formation = {3, 1, 2};
    s.keys = {"Research", "Battle"};
    s.present = ShopStep{4, 0};
    s.weights = {{"a", 0.5f}, {"b", 1e-5f}};
    s.names = {{1, "x"}, {-2, "y"}};
    return s;
}

constexpr const char* kSampleText =
    R"({"ShopProgress":[{"TypeId":1,"Level":2},{"TypeId":3,"Level":1}],"id":1,"stamp":1700000000123,)"
    R"("gold":200.0,"rate":200,"on":true,"name":"\u91D1\u5E01 \"A\"\n","tier":2,"formation":[3,1,2],)"
    R"("keys":["Research","Battle"],"missing":null,"present":{"TypeId":4,"Level":0},)"
    R"("weights":{"a":0.5,"b":1E-05},"names":{"-2":"y","1":"x"}})";

TEST(JsonWriterRecords, SaveShapedRecordByteForByte) {
    EXPECT_EQ(JsonMapper::ToJson(MakeSample()), kSampleText);
    // A list of records at the root, and an empty record and list.
    std::vector<ShopStep> list{{7, 8}};
    EXPECT_EQ(JsonMapper::ToJson(list), R"([{"TypeId":7,"Level":8}])");
    EXPECT_EQ(JsonMapper::ToJson(std::vector<ShopStep>{}), "[]");
}

// Writing the record again compares its members in one step: a member that the reader dropped
// would show its default instead. That cannot reveal a loss where the sample holds the default, as
// with id and missing.
TEST(JsonWriterRecords, SaveShapedRecordReadsBackToTheSameText) {
    SampleSave back;
    jsonmap::ReadError error;
    ASSERT_TRUE(JsonMapper::FromJson(kSampleText, back, &error)) << error.message << " at " << error.where;
    EXPECT_EQ(JsonMapper::ToJson(back), kSampleText);
    EXPECT_EQ(back.name, "金币 \"A\"\n");
    EXPECT_EQ(back.tier, Tier::Diamond);
    EXPECT_FALSE(back.missing);
    ASSERT_TRUE(back.present.has_value());
    EXPECT_EQ(back.present->TypeId, 4);
}

// ---- numbers JSON cannot hold --------------------------------------------------

struct Rates {
    double d = 0;
    float f = 0;
    CC_JSON_FIELDS(d, f)
};

// Wraps the rates in a list, so that the logged path has a member name and an index in it.
struct RateBook {
    std::vector<Rates> lines;
    CC_JSON_FIELDS(lines)
};

// NaN is written as zero, and an infinity as the largest finite value of its own type and sign.
// The text therefore stays valid JSON, and each replacement costs one error line.
TEST(JsonWriterNumbers, NonFiniteValuesAreWrittenFiniteAndLogged) {
    struct Case {
        double d;
        float f;
        const char* text;
        const char* dWord;
        const char* fWord;
    };
    const Case cases[] = {
        {Lim::quiet_NaN(), FLim::quiet_NaN(), R"({"d":0.0,"f":0})", "NaN", "NaN"},
        {Lim::infinity(), FLim::infinity(), R"({"d":1.7976931348623157E+308,"f":3.4028235E+38})", "Infinity",
         "Infinity"},
        {-Lim::infinity(), -FLim::infinity(), R"({"d":-1.7976931348623157E+308,"f":-3.4028235E+38})",
         "-Infinity", "-Infinity"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        RateBook book;
        // The finite first element must not be logged, so exactly two errors are expected and both
        // name index 1.
        book.lines = {Rates{1, 1}, Rates{c.d, c.f}};
        // The second argument is the name that the log messages give to the document.
        std::string text = JsonMapper::ToJson(book, "gameSave");
        EXPECT_EQ(text, std::string(R"({"lines":[{"d":1.0,"f":1},)") + c.text + "]}");
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 2u);
        // d is bound before f, so its message comes first. The count is asserted above because
        // indexing an emptier log would be out of range.
        const std::string& dLine = log.Lines()[0].text;
        const std::string& fLine = log.Lines()[1].text;
        EXPECT_NE(dLine.find("[JsonMgr] gameSave 的成员 lines[1].d"), std::string::npos) << dLine;
        EXPECT_NE(dLine.find(c.dWord), std::string::npos) << dLine;
        EXPECT_NE(fLine.find("lines[1].f"), std::string::npos) << fLine;
        EXPECT_NE(fLine.find(c.fWord), std::string::npos) << fLine;
        // What was written is a document the reader takes.
        RateBook back;
        EXPECT_TRUE(JsonMapper::FromJson(text, back)) << text;
    }
}

// ---- nesting -------------------------------------------------------------------

struct Node {
    // A std::vector may have the still incomplete Node as its element type since C++17, which lets
    // the record contain itself.
    std::vector<Node> children;
    CC_JSON_FIELDS(children)
};

// Builds a single line of nested nodes in a loop; Chain(1) is the root alone. Each vector receives
// one element and is not grown again, so the pointer to that element stays valid while the chain
// gets longer.
Node Chain(int nodes) {
    Node root;
    Node* at = &root;
    for (int i = 1; i < nodes; ++i) {
        at->children.emplace_back();
        at = &at->children.back();
    }
    return root;
}

TEST(JsonWriterRecords, RefusesToWriteWhatTheReaderWouldRefuse) {
    // Each node is an object holding an array: 64 nodes nest 128 levels deep.
    std::string text;
    // This form of ToJson returns false and fills the error text instead of returning the
    // document.
    std::string error;
    ASSERT_TRUE(JsonMapper::ToJson(Chain(64), text, {}, &error)) << error;
    Node back;
    EXPECT_TRUE(JsonMapper::FromJson(text, back));

    text.clear();
    // 65 nodes would nest 130 levels, past the limit of 128 that the message has to name. The
    // reader refuses documents beyond the same depth.
    EXPECT_FALSE(JsonMapper::ToJson(Chain(65), text, {}, &error));
    EXPECT_NE(error.find("128"), std::string::npos) << error;
}

}  // namespace
