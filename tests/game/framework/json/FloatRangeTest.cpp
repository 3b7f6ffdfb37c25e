// A number beyond a float member's range, written by hand or by an older
// build with wider members, costs that one value, never the whole document.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/schema/StaffBeans.h"
#include "game/framework/json/JsonMapper.h"
#include "game/framework/json/JsonRecord.h"

namespace {

struct Speeds {
    float speed = 0;
    double exact = 0;
    std::vector<float> steps;
    CC_JSON_FIELDS(speed, exact, steps)
};

// An out-of-range float does not fail the read: it is replaced by the largest float of the same
// sign. In the list case 3.5e38 becomes kMax and -7e300 becomes -kMax, while the 0.5 before them
// is kept.
TEST(FloatRange, AFloatMemberBeyondRangeIsHeldAtTheLargestFloatAndNamed) {
    struct Case {
        const char* name;
        const char* text;
        float wantSpeed;
        std::vector<float> wantSteps;
        const char* wantMember;  // named in the error, or null for none
    };
    constexpr float kMax = std::numeric_limits<float>::max();
    const Case cases[] = {
        {"beyond, positive", R"({"speed":1e39,"exact":1e300,"steps":[1]})", kMax, {1}, "$.speed"},
        {"beyond, negative", R"({"speed":-1e39,"exact":0,"steps":[]})", -kMax, {}, "$.speed"},
        {"inside a list", R"({"speed":2.5,"exact":0,"steps":[0.5,3.5e38,-7e300]})", 2.5f, {0.5f, kMax, -kMax},
         "$.steps[1]"},
        {"the largest float itself", R"({"speed":3.4028235E+38,"exact":0,"steps":[]})", kMax, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before FromJson runs, since the error is logged during the read. A new
        // capture for each case keeps earlier errors out of the zero count below.
        engine::LogCapture log;
        Speeds read;
        jsonmap::ReadError error;
        ASSERT_TRUE(JsonMapper::FromJson(c.text, read, &error)) << error.message << " at " << error.where;
        EXPECT_EQ(read.speed, c.wantSpeed);
        EXPECT_EQ(read.steps, c.wantSteps);
        if (c.wantMember) {
            // The message carries the path of the value, index included. The list case has two
            // values out of range, and only the first, $.steps[1], is looked for.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[JsonMgr] 成员 ") + c.wantMember + " 的float值"));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        }
    }
}

TEST(FloatRange, ATableColumnBeyondTheFloatRangeIsHeldAtTheLargestFloatAndNamed) {
    for (const char* value : {"1e39", "-1e300"}) {
        SCOPED_TRACE(value);
        engine::LogCapture log;
        // The number is spliced in without quotes, so the node parser sees a JSON number and not a
        // string.
        const cfg::Buff buff(cfg::JsonNode::Parse(std::string(R"({"id":1,"buffName":"a","buffDescribe":"b",
            "buffType":0,"buffWeight":1,"buffUnlockCondition":0,"buffGetTimesLimit":1,"buffEffect":0,
            "buffEffectValue":)") + value + R"(,"buffEffectValueType":1,"pictureId":0})"));
        const bool positive = value[0] != '-';
        EXPECT_EQ(buff.BuffEffectValue, positive ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Tables] 列 buffEffectValue 的float值"));
    }
    // The same limit holds for AsFloat on a bare node, with no table column around it.
    EXPECT_EQ(cfg::JsonNode::Parse("1e300").AsFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(cfg::JsonNode::Parse("-1e300").AsFloat(), std::numeric_limits<float>::lowest());
}

}  // namespace
