// The battle screen in a window: while the garments fly, the window paints
// where they fly and the bars and numbers they change, not the whole
// screen, and what it keeps is exactly what a whole repaint gives.
#include <gtest/gtest.h>

#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/common/RepaintWatch.h"

namespace battletest {
namespace {

class BattleRepaintTest : public BattleScreensTest {};

TEST_F(BattleRepaintTest, FlyingGarmentsRepaintWhereTheyFly) {
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2, 30);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    EnemyBattlePanel::SeedNextBattle(11);
    ASSERT_TRUE(StartChallenge());
    EnemyBattlePanel* battle = Battle();
    ASSERT_NE(battle, nullptr);
    testsupport::RepaintWatch watch(540, 960);
    ui.Frames(2);
    watch.Frame();
    size_t flights = 0;
    const auto run = watch.Run(240, [&](int) {
        ui.Frames(1);
        flights = std::max(flights, battle->ActiveProjectiles().size());
    });
    ASSERT_TRUE(battle->IsBattleRunning());
    ASSERT_GE(flights, 3u) << "garments in the air from both sides";
    EXPECT_EQ(run.difference, "");
    // The flights lie far apart, and apart from the bobbing badges of the
    // tab bar: one box around them all would be most of the screen.
    EXPECT_LT(run.most, watch.windowPixels() * 2 / 5) << "frame " << run.mostAt;
    EXPECT_LT(run.total / static_cast<uint64_t>(run.frames), watch.windowPixels() / 6);
}

}  // namespace
}  // namespace battletest
