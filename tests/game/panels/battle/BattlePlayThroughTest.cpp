// A player's way through the battle mode: from the main screen to a won
// battle of chapter 1 and back, then a relaunch on the same save.
#include <gtest/gtest.h>

#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/GameAudioMgr.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/EnemyConfirmPanel.h"

namespace battletest {
namespace {

using UI = testsupport::UiTestDriver;

// Goes once through the whole loop of menu, line-up, fight, reward and return, and then loads the
// save again. The second half compares with values taken at the start, so it shows what was really
// written.
TEST_F(BattleScreensTest, PlayThroughAWonBattleThatSurvivesARelaunch) {
    // T恤 and 工装 bought up to level 45 on the production page's logic.
    OpenWithLines(2, 45);
    // Taken before the challenge, as the base for the fee and the reward checked after the
    // relaunch.
    const int diamonds = Diamonds();
    const int stockCards = Store()->BaseResource()->stockCardNum;
    EXPECT_EQ(UI::Text("Main_Middle/BattleBtn/BattleUnlock/BattleProgressTmp"), "进度：1-1");

    ASSERT_TRUE(OpenChapterList());
    EXPECT_TRUE(GameAudioMgr::Instance()->IsPlayingBGMType(GameAudioMgr::BGMType::Battle));
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(ChooseLineUp({0, 1}));
    EXPECT_EQ(Store()->PlayerBattleData()->LastFormation, (std::vector<int>{0, 1}));
    // Must come before the challenge starts, so that the battle uses this seed and takes the same
    // course on each run.
    EnemyBattlePanel::SeedNextBattle(2026);
    ASSERT_TRUE(StartChallenge());
    EXPECT_EQ(Diamonds(), diamonds - 5);
    ASSERT_TRUE(FinishBattle(60));
    ASSERT_TRUE(UI::IsShown("BattleResultPanel/SuccessResult"));
    // Tapping the reward is what leads on from the result; the confirmation then returns by
    // itself.
    ASSERT_TRUE(Tap("BattleResultPanel/SuccessResult/RewardItemStockCard"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("EnemyConfirmPanel"); }, 3));
    EXPECT_EQ(UI::Text("EnemyConfirmPanel/EnemyInfo/CurrentEnemyName"), "敌人1-2") << "the next rival is current";
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Header/EnemyConfirmReturnBtn"));
    // The list underneath has to follow the win too, without being opened anew.
    EXPECT_EQ(UI::Text(std::string(kContent) + "ChapterSlot1/ChapterCurrent/ProgressTmp"), "1/5");
    ASSERT_TRUE(Tap("EnemyPanel/Header/ReturnBtn"));
    ui.Frames(2);
    EXPECT_FALSE(UI::IsShown("EnemyPanel"));
    EXPECT_TRUE(ui.CanClick("Main_Middle/BattleBtn")) << "back on the main screen";
    EXPECT_TRUE(GameAudioMgr::Instance()->IsPlayingBGMType(GameAudioMgr::BGMType::Common));
    EXPECT_EQ(UI::Text("Main_Middle/BattleBtn/BattleUnlock/BattleProgressTmp"), "进度：1-2");

    // From here on, the state comes from the save.
    Relaunch(30);
    EXPECT_TRUE(Rival(1)->IsDefeated);
    EXPECT_FALSE(Rival(2)->IsDefeated);
    EXPECT_EQ(Diamonds(), diamonds - 5);
    // Equality shows that the reward was neither lost nor granted twice across the relaunch.
    EXPECT_EQ(Store()->BaseResource()->stockCardNum, stockCards + Rival(1)->RewardStockCard);
    EXPECT_EQ(Store()->PlayerBattleData()->LastFormation, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Store()->PlayerBattleData()->hasShownBattleHelp);
    ASSERT_TRUE(OpenChapterList());
    EXPECT_EQ(UI::Text(std::string(kContent) + "ChapterSlot1/ChapterCurrent/ProgressTmp"), "1/5");
    ASSERT_TRUE(OpenChapter(1));
    // The help was seen before the relaunch, and the saved flag keeps it away now.
    EXPECT_FALSE(UI::IsShown("HelpBattellePanel"));
    // Rival 1 is beaten, so the confirmation opens on the next one.
    EXPECT_EQ(Confirm()->CurrentEnemy()->id, 2);
}

}  // namespace
}  // namespace battletest
