#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/json/JsonMapper.h"

namespace {

enum class Kind : int32_t { A = 0, B = 1, C = 2 };

struct Inner {
    int32_t v = 9;
    CC_JSON_FIELDS(v)
};

struct Probe {
    int8_t i8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    char c = 'c';
    std::string s = "s";
    Kind e = Kind::A;
    std::vector<int32_t> list{7, 8};
    Inner rec;
    std::optional<Inner> opt = Inner{};
    std::map<std::string, int32_t> dict{{"old", 1}};
    std::map<int32_t, float> byId;

    CC_JSON_FIELDS(i8, i16, i32, i64, u8, u16, u32, u64, f, d, b, c, s, e, list, rec, opt, dict, byId)
};

struct MemberCase {
    const char* member;
    const char* value;      // the JSON value given to the member
    const char* written;    // the member's text when written back; nullptr: the document is refused
    const char* where = nullptr;  // where the fault is reported; nullptr: at the member itself
};

// Which value kinds fill which member types.
const MemberCase kMemberCases[] = {
    // 32-bit integers
    {"i32", "5", "5"},
    {"i32", "-2147483648", "-2147483648"},
    {"i32", "2147483647", "2147483647"},
    {"i32", "2147483648", nullptr},
    {"i32", "5.0", nullptr},
    {"i32", "5e0", nullptr},
    {"i32", "5E2", nullptr},
    {"i32", "\"5\"", nullptr},
    {"i32", "true", nullptr},
    {"i32", "null", nullptr},
    {"i32", "[5]", nullptr},
    // narrower and wider integers take a 32-bit integer within their range
    {"i8", "-128", "-128"},
    {"i8", "128", nullptr},
    {"i16", "32767", "32767"},
    {"i16", "-32769", nullptr},
    {"u8", "255", "255"},
    {"u8", "-1", nullptr},
    {"u16", "65536", nullptr},
    {"u64", "7", "7"},
    {"u64", "-7", nullptr},
    // a 64-bit integer fills only a 64-bit or an unsigned 32-bit member
    {"i64", "5", "5"},
    {"i64", "9223372036854775807", "9223372036854775807"},
    {"i64", "-9223372036854775808", "-9223372036854775808"},
    {"i64", "9223372036854775808", nullptr},
    {"i64", "99999999999999999999", nullptr},
    {"i64", "1.5", nullptr},
    {"u32", "4294967295", "4294967295"},
    {"u32", "4294967296", nullptr},
    {"u32", "-1", nullptr},
    {"u64", "3000000000", nullptr},
    {"u64", "18446744073709551615", nullptr},
    // floats and doubles
    {"f", "5", "5"},
    {"f", "2.5", "2.5"},
    {"f", "0.1", "0.1"},
    {"f", "-2147483648", "-2.1474836E+09"},
    {"f", "3.4028235E+38", "3.4028235E+38"},
    {"f", "1e39", "3.4028235E+38"},  // held at the largest float, logged
    {"f", "-1e300", "-3.4028235E+38"},
    {"f", "3000000000", nullptr},
    {"f", "\"1\"", nullptr},
    {"f", "null", nullptr},
    {"d", "3", "3.0"},
    {"d", "-0.0", "-0.0"},
    {"d", "1E+15", "1E+15"},
    {"d", "2.5e-3", "0.0025"},
    {"d", "3000000000.0", "3000000000.0"},
    {"d", "3000000000", nullptr},
    {"d", "1e400", nullptr, ""},  // refused by the parser itself
    {"d", "false", nullptr},
    // booleans
    {"b", "true", "true"},
    {"b", "false", "false"},
    {"b", "1", nullptr},
    {"b", "\"true\"", nullptr},
    {"b", "null", nullptr},
    // single characters
    {"c", "\"x\"", "\"x\""},
    {"c", "\"xy\"", nullptr},
    {"c", "\"\"", nullptr},
    {"c", "120", nullptr},
    // strings
    {"s", "\"\\u91D1\\u5E01\"", "\"\\u91D1\\u5E01\""},
    {"s", "\"金币\"", "\"\\u91D1\\u5E01\""},
    {"s", "\"\\uD83D\\uDE00\"", "\"\\uD83D\\uDE00\""},
    {"s", "null", "\"\""},
    {"s", "5", nullptr},
    {"s", "[]", nullptr},
    // enumerations by value
    {"e", "2", "2"},
    {"e", "2.0", nullptr},
    {"e", "\"B\"", nullptr},
    // lists are made anew, in document order
    {"list", "[3,1,2]", "[3,1,2]"},
    {"list", "[]", "[]"},
    {"list", "null", "[]"},
    {"list", "[1,2.5]", nullptr, "$.list[1]"},
    {"list", "[1,null]", nullptr, "$.list[1]"},
    {"list", "{}", nullptr},
    {"list", "5", nullptr},
    // records are made by their parameterless constructor
    {"rec", "{\"v\":4}", "{\"v\":4}"},
    {"rec", "{}", "{\"v\":9}"},
    {"rec", "null", "{\"v\":9}"},
    {"rec", "{\"v\":\"4\"}", nullptr, "$.rec.v"},
    {"rec", "[]", nullptr},
    {"rec", "5", nullptr},
    {"opt", "null", "null"},
    {"opt", "{\"v\":1}", "{\"v\":1}"},
    {"opt", "[]", nullptr},
    // dictionaries are made anew; keys are the keys' text
    {"dict", "{\"b\":2,\"a\":1}", "{\"a\":1,\"b\":2}"},
    {"dict", "{}", "{}"},
    {"dict", "{\"a\":1.5}", nullptr, "$.dict.a"},
    {"dict", "[]", nullptr},
    {"byId", "{\"3\":0.5,\"-1\":2}", "{\"-1\":2,\"3\":0.5}"},
    {"byId", "{\"x\":1}", nullptr, "$.byId.x"},
    {"byId", "{\"99999999999\":1}", nullptr, "$.byId.99999999999"},
};

TEST(JsonReaderTable, MemberKindsAndWidenings) {
    for (const auto& c : kMemberCases) {
        std::string doc = std::string("{\"") + c.member + "\":" + c.value + "}";
        SCOPED_TRACE(doc);
        Probe probe;
        probe.i32 = 77;  // a refused document leaves the object as it was
        jsonmap::ReadError error;
        bool ok = JsonMapper::FromJson(doc, probe, &error);
        if (c.written) {
            ASSERT_TRUE(ok) << error.message << " at " << error.where;
            std::string text = JsonMapper::ToJson(probe);
            std::string expect = std::string("\"") + c.member + "\":" + c.written;
            size_t at = text.find(expect);
            ASSERT_NE(at, std::string::npos) << text;
            char after = text[at + expect.size()];
            EXPECT_TRUE(after == ',' || after == '}') << text;
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(probe.i32, 77);
            EXPECT_FALSE(error.message.empty());
            std::string where = c.where ? c.where : std::string("$.") + c.member;
            if (!where.empty()) {
                EXPECT_EQ(error.where, where) << error.message;
            }
        }
    }
}

struct DocumentCase {
    const char* text;
    bool accepted;
};

TEST(JsonReaderTable, WholeDocuments) {
    const DocumentCase cases[] = {
        {"{}", true},
        {" \n\t{ \"i32\" : 4 }\r\n", true},
        {"\xEF\xBB\xBF{}", true},                              // a byte-order mark
        {"[]", false},                                         // an array where a record is expected
        {"null", false},                                       // no record at all
        {"5", false},
        {"\"text\"", false},
        {"", false},
        {"   ", false},
        {"{", false},
        {"{}}", false},
        {"{} {}", false},
        {"{\"i32\":1,}", false},
        {"{'i32':1}", false},
        {"/* note */ {}", false},
        {"{\"i32\":01}", false},
        {"{\"i32\":NaN}", false},
        {"{\"s\":\"\xFF\"}", false},                           // not UTF-8
        {"{\"s\":\"a\nb\"}", false},                           // a raw line break in a string
        {"{\"zzz\":{\"a\":[1,{\"b\":null}],\"c\":\"x\"},\"i32\":4}", true},  // unknown keys skipped whole
        {"{\"I32\":\"not a number\"}", true},                  // keys match with case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Probe probe;
        jsonmap::ReadError error;
        EXPECT_EQ(JsonMapper::FromJson(c.text, probe, &error), c.accepted) << error.message << " at " << error.where;
        if (!c.accepted) {
            EXPECT_FALSE(error.message.empty());
            EXPECT_FALSE(error.where.empty());
        }
    }

    std::vector<Inner> list;
    EXPECT_FALSE(JsonMapper::FromJson("{}", list));  // an object where a list is expected
    EXPECT_TRUE(JsonMapper::FromJson("[{\"v\":1},{}]", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].v, 1);
    EXPECT_EQ(list[1].v, 9);
}

TEST(JsonReaderRecords, KeysFillMembersAndMissingKeysKeepDefaults) {
    Probe probe;
    ASSERT_TRUE(JsonMapper::FromJson(R"({"i32":1,"zzz":[[[]]],"i32":2,"f":5})", probe));
    EXPECT_EQ(probe.i32, 2);  // the last of two equal keys wins
    EXPECT_EQ(probe.f, 5.0f);
    EXPECT_EQ(probe.s, "s");  // untouched members keep the constructor's values
    EXPECT_EQ(probe.list, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(probe.dict.size(), 1u);
    EXPECT_EQ(probe.c, 'c');
}

struct Holder {
    Inner rec;
    std::vector<Inner> list;
    Holder() {
        rec.v = 5;
        list.resize(3);
    }
    CC_JSON_FIELDS(rec, list)
};

TEST(JsonReaderRecords, ReadRecordsAndListsReplaceTheConstructorsOnes) {
    Holder h;
    ASSERT_TRUE(JsonMapper::FromJson(R"({"rec":{},"list":[{"v":1}]})", h));
    EXPECT_EQ(h.rec.v, 9);  // a new Inner, not the holder's edited one
    ASSERT_EQ(h.list.size(), 1u);
    EXPECT_EQ(h.list[0].v, 1);

    Holder untouched;
    ASSERT_TRUE(JsonMapper::FromJson("{}", untouched));
    EXPECT_EQ(untouched.rec.v, 5);
    EXPECT_EQ(untouched.list.size(), 3u);
}

struct WithGetter {
    int32_t Level = 3;
    int32_t Twice() const { return Level * 2; }

    template <class Self, class Visit>
    static void JsonProperties(Self& self, Visit& visit) {
        visit.ReadOnly("Twice", self.Twice());
    }
    CC_JSON_FIELDS(Level)
};

TEST(JsonReaderRecords, ReadOnlyValuesAreWrittenAndIgnoredWhenRead) {
    WithGetter g;
    EXPECT_EQ(JsonMapper::ToJson(g), R"({"Twice":6,"Level":3})");
    ASSERT_TRUE(JsonMapper::FromJson(R"({"Twice":{"deep":[1]},"Level":5})", g));
    EXPECT_EQ(g.Level, 5);
    EXPECT_EQ(g.Twice(), 10);
}

}  // namespace

// A record that carries no macros of its own, declared beside it.
struct PlainRow {
    int32_t id = 0;
    std::string name;
    float weight = 0;
};
CC_JSON_FIELDS_OF(PlainRow, id, name, weight)

namespace {

TEST(JsonReaderRecords, MembersDeclaredOutsideTheRecordBindToo) {
    std::vector<PlainRow> rows;
    ASSERT_TRUE(JsonMapper::FromJson(R"([{"id":1,"name":"棉布","weight":2},{"id":2}])", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "棉布");
    EXPECT_EQ(rows[0].weight, 2.0f);
    EXPECT_EQ(JsonMapper::ToJson(rows), R"([{"id":1,"name":"\u68C9\u5E03","weight":2},{"id":2,"name":"","weight":0}])");
}

std::string Nest(const std::string& inner, int arrays) {
    return std::string(static_cast<size_t>(arrays), '[') + inner + std::string(static_cast<size_t>(arrays), ']');
}

TEST(JsonReaderNesting, DeeperThan128LevelsIsRefusedWithoutRecursion) {
    Probe probe;
    // The root object is level 1: 127 arrays under it reach 128.
    EXPECT_TRUE(JsonMapper::FromJson("{\"zzz\":" + Nest("", 127) + "}", probe));
    jsonmap::ReadError error;
    EXPECT_FALSE(JsonMapper::FromJson("{\"zzz\":" + Nest("", 128) + "}", probe, &error));
    EXPECT_NE(error.message.find("128"), std::string::npos) << error.message;
    EXPECT_EQ(error.where.rfind("$.zzz", 0), 0u) << error.where;

    // Far deeper documents, in skipped values and in list members, end the
    // same way instead of exhausting the stack.
    EXPECT_FALSE(JsonMapper::FromJson("{\"zzz\":" + Nest("", 200000) + "}", probe));
    std::string objects;
    for (int i = 0; i < 200000; ++i) objects += "{\"a\":";
    EXPECT_FALSE(JsonMapper::FromJson(objects, probe));
    std::vector<std::vector<int32_t>> lists;
    EXPECT_FALSE(JsonMapper::FromJson(Nest("1", 200000), lists));
    EXPECT_TRUE(JsonMapper::FromJson(Nest("1", 2), lists));
}

}  // namespace
