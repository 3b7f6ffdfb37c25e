/*
 * Plays one battle from the chapter list through confirmation and line-up to the result screen;
 * each ASSERT stops the walk at the first step that fails, since the later steps need the screen
 * it opens.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/battle/BattleLogic.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"

namespace battletest {
namespace {

TEST_F(BattleScreensTest, Smoke) {
    OpenWithLines(3);
    ASSERT_TRUE(OpenChapterList());
    Look("chapters");
    ASSERT_TRUE(OpenChapter(1));
    Look("confirm");
    ASSERT_TRUE(ChooseLineUp({0, 1}));
    Look("confirm-lineup");
    EnemyBattlePanel::SeedNextBattle(7);
    ASSERT_TRUE(StartChallenge());
    ui.Wait(1.2f);
    Look("battle");
    ASSERT_TRUE(FinishBattle());
    Look("result");
    BattleLogic* logic = Battle()->GetBattleLogic();
    // These figures are printed for whoever reads the run; no expectation checks them.
    std::printf("enemy %f/%f player %f/%f throws %d landings %d\n", logic->GetCurrentEnemyHealth(), logic->GetMaxEnemyHealth(),
                logic->GetCurrentPlayerHealth(), logic->GetMaxPlayerHealth(), Battle()->ThrowCount(), Battle()->LandingCount());
}

}  // namespace
}  // namespace battletest
