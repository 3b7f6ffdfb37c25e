// The research draw in a window: while the cards drop, shake and turn over,
// the window paints where they move, not the whole screen, and what it
// keeps is exactly what a whole repaint gives.
#include <string>

#include <gtest/gtest.h>

#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/common/RepaintWatch.h"
#include "game/panels/research/ResearchCard.h"
#include "game/panels/research/ResearchChoose.h"
#include "game/panels/research/ResearchFixture.h"

namespace researchtest {
namespace {

class ResearchRepaintTest : public ResearchTest {};

TEST_F(ResearchRepaintTest, DroppingAndTurningCardsRepaintWhereTheyMove) {
    HoldGrowth();
    Store()->ResearchData()->researchPoint = 3200;
    Launch();
    OpenResearch();
    Play(0.5);
    testsupport::RepaintWatch watch(540, 960);
    ui.Frames(2);
    watch.Frame();
    ASSERT_TRUE(Tap(std::string(kScreen) + "SilverResearch/SilverResearchBtn"));
    ui.Frames(1);
    watch.Frame();  // the draw opens over the screen
    ASSERT_NE(Choose(), nullptr);
    // The three cards drop in one after the other, are dealt again, then
    // all turn over at once.
    const auto run = watch.Run(220, [&](int f) {
        if (f == 100) Choose()->Initialize(ResearchType::Silver);
        if (f == 180)
            for (size_t slot = 0; slot < PanelScripts::ResearchChoose::kSlots; ++slot)
                if (auto* card = Choose()->CardIn(slot)) card->PlayFlipAnimation({});
        ui.Frames(1);
    });
    EXPECT_EQ(run.difference, "");
    EXPECT_LT(run.most, watch.windowPixels() * 2 / 5) << "frame " << run.mostAt;
}

}  // namespace
}  // namespace researchtest
