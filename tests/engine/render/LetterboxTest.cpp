#include <cstdint>

#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using engine::Letterbox;
using engine::Vec2;

TEST(Letterbox, FitsThePortraitAreaInAnyWindow) {
    struct Case {
        int w, h;
        Letterbox want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exact: no bars
        {1080, 1920, {0, 0, 1080, 1920}},
        {1000, 960, {230, 0, 540, 960}},    // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // too tall: bars above and below
        {1920, 1080, {656, 0, 608, 1080}},  // landscape window
        {1200, 700, {403, 0, 394, 700}},
        {541, 960, {0, 0, 540, 960}},       // one pixel off: rounding keeps the aspect
        {0, 960, {0, 0, 0, 0}},             // minimised windows report zero
    };
    for (const auto& c : cases) {
        Letterbox b = Letterbox::Fit(c.w, c.h, 1080, 1920);
        EXPECT_EQ(b.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(b.height, c.want.height) << c.w << "x" << c.h;
    }
}

// The canvas is scaled by the frame's width: at that scale the portrait's
// full height must reach the window's top and bottom rows, or a line of the
// clear colour shows above and below the background.
TEST(Letterbox, AWideWindowsFrameIsFilledToItsTopAndBottomRows) {
    for (int w = 700; w <= 2600; w += 37)
        for (int h : {480, 600, 700, 757, 1080}) {
            const Letterbox b = Letterbox::Fit(w, h, 1080, 1920);
            if (b.height != h) continue;  // bars above and below instead
            EXPECT_GE(static_cast<int64_t>(b.width) * 1920, static_cast<int64_t>(h) * 1080) << w << "x" << h;
            EXPECT_LE(b.width, w);
        }
}

TEST(Letterbox, MapsWindowPointsToBottomLeftScreenPoints) {
    Letterbox b = Letterbox::Fit(1000, 960, 1080, 1920);  // area at x 230..770
    EXPECT_EQ(b.WindowToScreen({230, 960}), (Vec2{0, 0}));   // bottom-left corner of the area
    EXPECT_EQ(b.WindowToScreen({770, 0}), (Vec2{540, 960}));  // top-right corner
    EXPECT_EQ(b.WindowToScreen({500, 240}), (Vec2{270, 720}));
    // Points on a bar fall outside the screen.
    EXPECT_LT(b.WindowToScreen({100, 500}).x, 0.0f);
    EXPECT_FALSE(b.Contains({100, 500}));
    EXPECT_TRUE(b.Contains({500, 500}));
}
