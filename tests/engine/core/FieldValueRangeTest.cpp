// A template field beyond the range of the member it fills (a damaged or
// hand-edited template) is held at the range's ends, never converted
// undefined.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/FieldValue.h"

namespace {

engine::FieldValue Number(double n) {
    engine::FieldValue v;
    v.kind = engine::FieldValue::Kind::Number;
    v.number = n;
    return v;
}

TEST(FieldValueRange, NumbersBeyondTheTargetRangeAreHeldAtItsEnds) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    const struct {
        double number;
        int wantInt;
        float wantFloat;
    } cases[] = {
        {12.9, 12, 12.9f},
        {-12.9, -12, -12.9f},
        {1e10, kIntMax, 1e10f},
        {-1e10, kIntMin, -1e10f},
        {1e300, kIntMax, kFloatMax},
        {-1e300, kIntMin, -kFloatMax},
        {std::numeric_limits<double>::infinity(), kIntMax, kFloatMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Number(c.number).AsInt(), c.wantInt);
        EXPECT_EQ(Number(c.number).AsFloat(), c.wantFloat);
    }
    EXPECT_EQ(Number(std::nan("")).AsInt(7), 7);
    EXPECT_EQ(Number(std::nan("")).AsFloat(7), 7.0f);
}

}  // namespace
