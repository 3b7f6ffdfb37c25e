// The battle screen in a window: while the garments fly, the window paints
// where they fly and the bars and numbers they change, not the whole
// screen, and what it keeps is exactly what a whole repaint gives.
#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "game/data/runtime/EnemyData.h"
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

TEST_F(BattleRepaintTest, AFullFlightRepaintsWhereItMovesNotTheWholeScreen) {
    // Both sides throwing from three lines four garments a second each, a
    // rival that neither falls nor harms: two dozen garments in the air and
    // their popups rising and settling, each frame hundreds of drawings
    // moved (nine drawings to a popup's frame) and the bars and labels between.
    Store()->PlayerBattleData()->AttackSpeed = 3.2f;
    OpenWithLines(3, 20);
    EnemyData rival = *Store()->EnemyData()->begin();
    for (const EnemyData& e : *Store()->EnemyData())
        if (e.EnemyTypeNum == 3) {
            rival = e;
            break;
        }
    ASSERT_EQ(rival.EnemyTypeNum, 3);
    rival.EnemyAttackSpeed = 3.2f;
    rival.BattleTime = 100000;
    rival.EnemyStockNum_1 = rival.EnemyStockNum_2 = rival.EnemyStockNum_3 = 1e15;
    rival.EnemyCapityNum_1 = rival.EnemyCapityNum_2 = rival.EnemyCapityNum_3 = 0.001;
    rival.Skill1Id = rival.Skill2Id = rival.Skill3Id = 0;
    EnemyBattlePanel* battle = LoadBattlePanel(1, {}, false);
    ASSERT_NE(battle, nullptr);
    EnemyBattlePanel::SeedNextBattle(42);
    battle->PreInitialize(rival, {0, 1, 2});
    battle->StartBattle();
    ui.Wait(4);
    testsupport::RepaintWatch watch(540, 960);
    watch.Frame();
    size_t fewestFlights = SIZE_MAX, popups = 0;
    const auto run = watch.Run(90, [&](int) {
        ui.Frames(1);
        fewestFlights = std::min(fewestFlights, battle->ActiveProjectiles().size());
        popups = std::max(popups, battle->ActiveDamageNumbers().size());
    });
    ASSERT_TRUE(battle->IsBattleRunning());
    ASSERT_GE(fewestFlights, 12u) << "the air full all the time";
    ASSERT_GE(popups, 15u);
    EXPECT_EQ(run.difference, "");
    // The garments fly down the middle and the popups settle beside them:
    // the halves' backgrounds, the pictures and the side columns of labels
    // stay as they are and are not painted again.
    EXPECT_LT(run.total / static_cast<uint64_t>(run.frames), watch.windowPixels() * 2 / 5);
    EXPECT_LT(run.most, watch.windowPixels() * 3 / 5) << "frame " << run.mostAt;
}

}  // namespace
}  // namespace battletest
