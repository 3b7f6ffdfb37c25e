// The fashion page in a window: while the design carousel scrolls to the
// next garment the window paints the carousel, not the whole screen; at
// rest, nearly nothing; and what it keeps is exactly what a whole repaint
// gives.
#include <string>

#include <gtest/gtest.h>

#include "game/panels/common/RepaintWatch.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/fashion/FashionPagesFixture.h"

namespace fashiontest {
namespace {

class FashionRepaintTest : public FashionPagesTest {};

TEST_F(FashionRepaintTest, TheCarouselRepaintsWhatMoves) {
    Given(4, 12, 300);
    OpenFashion();
    Play(0.5);
    testsupport::RepaintWatch watch(540, 960);
    ui.Frames(2);
    watch.Frame();
    const int from = Design()->currentFashionId;
    bool scrolled = false;
    const auto moving = watch.Run(60, [&](int f) {
        if (f == 0) {
            ASSERT_TRUE(Tap(kDesign + "DesignRightChoose"));
        }
        ui.Frames(1);
        scrolled = scrolled || Design()->IsSmoothScrolling();
    });
    ASSERT_TRUE(scrolled);
    EXPECT_NE(Design()->currentFashionId, from);
    EXPECT_EQ(moving.difference, "");
    // Every item the carousel holds moves, most of them out of sight.
    EXPECT_LT(moving.most, watch.windowPixels() * 2 / 5) << "frame " << moving.mostAt;
    ui.Frames(60);
    watch.Frame();
    const auto resting = watch.Run(30, [&](int) { ui.Frames(1); });
    EXPECT_EQ(resting.difference, "");
    EXPECT_LT(resting.most, watch.windowPixels() / 20) << "frame " << resting.mostAt;
}

}  // namespace
}  // namespace fashiontest
