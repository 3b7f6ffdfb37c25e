// Headless screenshots of every battle screen and of a battle at several
// moments, checked for content: a real picture, each side in its colour.
#include <gtest/gtest.h>

#include "engine/render/ImageLibrary.h"
#include "game/battle/BattleEffectData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/support/ScreenPicture.h"

namespace battletest {
namespace {

using UI = testsupport::UiTestDriver;
using Picture = testsupport::ScreenPicture;

// Pictures are judged by their number of colours and by the colour at chosen points, so small
// changes in drawing do not fail the tests.
class BattleScreenshotsTest : public BattleScreensTest {
protected:
    // Saves the screen, registers the file under its own path and reads it back through the image
    // library. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value; the picture may therefore come back without an image.
    Picture Snap(const std::string& name) {
        const auto file = Shot(name);
        engine::ImageLibrary::Register(file.string(), testsupport::ReadFile(file));
        Picture p{engine::ImageLibrary::Find(file.string())};
        EXPECT_TRUE(p.image) << name;
        if (p.image) EXPECT_GT(p.Colours(), 150u) << name << ": a real picture, not flat boxes";
        return p;
    }
};

TEST_F(BattleScreenshotsTest, EveryBattleScreenLooksFinished) {
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2, 45);
    ASSERT_TRUE(OpenChapterList());
    Snap("battle-chapters");
    // Tapped directly instead of through OpenChapter, which would close the help before its
    // picture is taken.
    ASSERT_TRUE(Tap(std::string(kContent) + "ChapterSlot1/ChapterCurrent"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("HelpBattellePanel"); }, 2));
    ui.Frames(2);
    Snap("battle-help");
    ASSERT_TRUE(Tap("HelpBattellePanel/Frame/Content/ConfirmBtn"));
    ui.Frames(2);
    Picture confirm = Snap("battle-confirm");
    EXPECT_TRUE(confirm.Near(540, 1680, 0x2E9C8F, 20)) << "the challenge button in the brand colour";
    // The chosen garments are pictures in their slots, in their own colours,
    // not greyed like a button that cannot be used.
    EXPECT_TRUE(confirm.Near(230, 1358, 0x86D72F, 12)) << std::hex << confirm.At(230, 1358) << ": the T-shirt";
    EXPECT_TRUE(confirm.Near(540, 1358, 0xCA0B4A, 12)) << std::hex << confirm.At(540, 1358) << ": the work vest";
    // Rival 2 is not the next one to beat, so selecting it must grey the challenge button: the
    // same point may no longer be near the brand colour.
    ASSERT_TRUE(Tap("EnemyConfirmPanel/EnemyList/Enemy2"));
    ui.Frames(2);
    Picture later = Snap("battle-confirm-not-next");
    EXPECT_FALSE(later.Near(540, 1680, 0x2E9C8F, 20)) << std::hex << later.At(540, 1680) << ": greyed, it cannot be used";
    // Back to rival 1, or the challenge further down could not be started.
    ASSERT_TRUE(Tap("EnemyConfirmPanel/EnemyList/Enemy1"));
    ui.Frames(2);
    ASSERT_TRUE(Tap("EnemyConfirmPanel/LineUp/LineBtn1"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("BattleFormationPanel"); }, 2));
    ui.Wait(1.2f);
    Snap("battle-lineup");
    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/Content/FormationConfirmBtn"));
    ui.Frames(2);

    EnemyBattlePanel::SeedNextBattle(99);
    // StartChallenge would step past the versus screen, so the button is tapped here and the
    // picture taken 0.9 s later.
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Bottom/ChallengeBtn"));
    ui.Wait(0.9f);
    Snap("battle-versus");
    ASSERT_TRUE(StepUntil([this] { return Battle() && Battle()->IsBattleRunning(); }, 5));
    // Waits for two garments in the air, then 0.3 s more, so the picture shows them on their way.
    ASSERT_TRUE(StepUntil([this] { return Battle()->ActiveProjectiles().size() >= 2; }, 3));
    ui.Wait(0.3f);
    Picture flight = Snap("battle-throws");
    EXPECT_TRUE(flight.Near(60, 700, 0xFBD3C6, 20)) << std::hex << flight.At(60, 700) << ": the rival's half is red";
    EXPECT_TRUE(flight.Near(60, 1400, 0xD5E4D7, 20)) << std::hex << flight.At(60, 1400) << ": the player's half is teal";

    EnemyBattlePanel* battle = Battle();
    // The popups are raised by hand, so these pictures do not depend on when the battle happens to
    // produce a critical hit, a heal or a counter.
    battle->ShowBattleEffect({540, 1450, 0}, 1, 3456, false);
    ui.Frames(8);
    Snap("battle-critical");
    EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Heal_Triggered, BattleEffectData(1, 420));
    EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Miss_Triggered, BattleEffectData(1, 0, {540, 400, 0}));
    EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Counter_Triggered, BattleEffectData(0, 120, {700, 1500, 0}));
    ui.Frames(12);
    Snap("battle-heal");
    ASSERT_TRUE(StepUntil([&] { return !battle->IsBattleRunning(); }, 60));
    ui.Wait(0.3f);
    Snap("battle-end");
    ASSERT_TRUE(FinishBattle(2));
    ui.Wait(0.3f);
    Snap("battle-result-win");
    // The reward is tapped and caught half a second later, while it is still moving.
    ASSERT_TRUE(Tap("BattleResultPanel/SuccessResult/RewardItemDiamond"));
    ui.Wait(0.5f);
    Snap("battle-reward-flying");
}

TEST_F(BattleScreenshotsTest, ARivalWithSkillsAndTheLoseFormLookFinished) {
    // Written before the game opens, so the chapter list comes up with rival 5 next. Chapter 1 has
    // five rivals, so with four beaten it is still the current one and OpenChapter(1) finds its
    // entry.
    DefeatUpTo(4);  // rival 1-5 has two skills
    Store()->PlayerBattleData()->LastFormation = {0};
    OpenWithLines(2, 1);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    Snap("battle-confirm-skills");
    EXPECT_TRUE(UI::IsShown("EnemyConfirmPanel/EnemyInfo/EnemySkill1"));
    // A result of 0 means the label begins with the bracket and the bold tag, so the skill's name
    // is set off from its text.
    EXPECT_EQ(UI::Text("EnemyConfirmPanel/EnemyInfo/EnemySkill1").rfind("【<b>", 0), 0u);
    ASSERT_TRUE(StartChallenge());
    ui.Wait(2);
    Snap("battle-skills");
    // One product at level 1 cannot win here, so the battle ends on the lose form.
    ASSERT_TRUE(FinishBattle(60));
    ui.Wait(1.5f);
    Snap("battle-result-lose");
    EXPECT_TRUE(UI::IsShown("BattleResultPanel/FailResult/CloseTip"));
}

}  // namespace
}  // namespace battletest
