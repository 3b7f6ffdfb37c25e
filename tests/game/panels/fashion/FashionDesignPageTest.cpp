// The design sub-page of the fashion page on the real tables and save,
// clicked by control name: what the carousel shows for each state of a
// garment's design, a design staked, run, relaunched mid-way and claimed,
// the swipes, and the tab bar's badge.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/company/FashionLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/fashion/FashionPagesFixture.h"
#include "game/panels/fashion/Fashion_Middle.h"

namespace fashiontest {
namespace {

class FashionDesignPageTest : public FashionPagesTest {
protected:
    float ScrollX() const { return Design()->designChooseScroll()->horizontalNormalizedPosition(); }
    float Scale(const std::string& path) const {
        return testsupport::UiTestDriver::Find(path)->transform()->localScale().x;
    }
};

TEST(FashionDesignTexts, CountdownsShowEveryHourAndDurationsPickTheirUnit) {
    struct Case {
        double seconds;
        const char* countdown;
        const char* duration;
    } cases[] = {
        {45.4, "00:00:45", "45秒"},
        {3725, "01:02:05", "1小时2分"},
        {3599.9, "00:59:59", "59分59秒"},
        {90000, "25:00:00", "25小时0分"},  // a day and more: no hours dropped
        {0, "00:00:00", "0秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FashionDesign::CountdownText(c.seconds), c.countdown) << c.seconds;
        EXPECT_EQ(FashionDesign::DurationText(c.seconds), c.duration) << c.seconds;
    }
}

// What the selected garment shows for each state of its design.
TEST_F(FashionDesignPageTest, TheCarouselShowsEachStateOfTheSelectedGarment) {
    struct Case {
        const char* name;
        int fashion;       // garment shown
        int lines;         // production lines unlocked
        int unlocked;      // designs of garment 1 already unlocked
        int people, diamonds;
        int runningFashion;  // garment whose first open design runs, 0 for none
        double total, elapsed;
        const char* label;   // the begin button's text ("" when it is hidden)
        bool startable, claim, boost, details;
        const char* condition;  // shown instead of the details
    } cases[] = {
        {"startable", 1, 2, 0, 5, 100, 0, 0, 0, "开始设计", true, false, false, true, ""},
        {"short of staff", 1, 2, 0, 1, 100, 0, 0, 0, "总人口需到达2", false, false, false, true, ""},
        {"short of diamonds", 1, 2, 0, 5, 10, 0, 0, 0, "钻石不足(需要50)", false, false, false, true, ""},
        {"running", 1, 2, 0, 5, 100, 1, 4000, 275, "01:02:0", false, false, true, true, ""},
        {"running past a day", 1, 2, 0, 5, 100, 1, 90500, 500, "2", false, false, true, true, ""},
        {"another runs", 1, 2, 0, 5, 100, 2, 600, 10, "其他时装设计中", false, false, false, true, ""},
        {"finished", 1, 2, 0, 5, 100, 1, 60, 90, "", false, true, false, true, ""},
        {"locked line", 3, 2, 0, 5, 100, 0, 0, 0, "", false, false, false, false, "需要解锁新的生产线"},
        {"every design done", 1, 2, 4, 60, 100, 0, 0, 0, "开始设计", true, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Given(c.lines, c.people, c.diamonds);
        for (int s = 0; s < c.unlocked; ++s) Stage(1, s).unlockState = true;
        if (c.runningFashion) StartedAgo(Stage(c.runningFashion, 0), c.total, c.elapsed);
        OpenFashion();
        if (c.fashion != Design()->currentFashionId) {
            Design()->JumpToFashion(c.fashion);
            Play(0.5);
        }
        ASSERT_EQ(Design()->currentFashionId, c.fashion);
        EXPECT_EQ(ui.IsShown(kPlane + "FinishDesignBtn"), c.claim);
        EXPECT_EQ(ui.IsShown(kPlane + "DesignAdBoostBtn"), c.boost);
        EXPECT_EQ(ui.IsShown(kPlane), c.details);
        EXPECT_EQ(ui.IsShown(kDesign + "DesignInfo"), c.details);
        if (*c.label) {
            EXPECT_EQ(BeginLabel().rfind(c.label, 0), 0u) << BeginLabel();
            EXPECT_EQ(Interactable(kPlane + "BeginDesignBtn"), c.startable);
        } else {
            EXPECT_FALSE(ui.IsShown(kPlane + "BeginDesignBtn"));
        }
        EXPECT_EQ(Interactable(kPlane + "StakeRow/DesignDiamondSlider"), c.runningFashion == 0);
        if (*c.condition) EXPECT_EQ(ui.Text(kDesign + "DesigningConditionGroup/DesigningCondition"), c.condition);
        const std::string item =
            kDesign + "DesignChoose/Viewport/Content/DesignItem" + std::to_string(c.fashion) + "/ItemCard/";
        const bool open = c.fashion <= c.lines;
        EXPECT_EQ(ui.IsShown(item + "DesignLock" + std::to_string(c.fashion)), !open);
        EXPECT_EQ(ui.Text(item + "Design" + std::to_string(c.fashion) + "TitleTmp"),
                  open ? Stage(c.fashion, 0).clothName + "设计" : std::string("未知服装设计"));
        EXPECT_EQ(ui.Text(item + "Design" + std::to_string(c.fashion) + "NumTmp"),
                  open ? std::to_string(c.fashion == 1 ? c.unlocked : 0) + "/4" : std::string("0/0"));
        if (std::string(c.name) == "every design done")
            EXPECT_EQ(Design()->currentDesignIndex, 3) << "the last design stays selected";
        if (std::string(c.name) == "running")
            EXPECT_EQ(BeginLabel(), FashionDesign::CountdownText(Stage(1, 0).designRemainTime));
        if (std::string(c.name) == "running past a day") EXPECT_EQ(BeginLabel(), "25:00:00");
        Restart();
        for (FashionDesignData& d : Designs()) d.CleanupDesign(), d.unlockState = false, d.designDiamondNum = 50;
    }
}

TEST_F(FashionDesignPageTest, ADesignStakedRunRelaunchedAndClaimedWithSuccessAndWithFailure) {
    Given(2, 8, 500);
    OpenFashion();
    CountAnnouncements();
    ASSERT_EQ(engine::FindObjectsOfType<FashionLogic>(true).size(), 1u) << "the page carries the one logic";
    EXPECT_EQ(Design()->fashionLogic(), Logic());
    FashionDesignData& first = Stage(1, 0);
    // The stake snaps to tens and is saved with the design.
    auto* slider = testsupport::UiTestDriver::Find(kPlane + "StakeRow/DesignDiamondSlider")->GetComponent<engine::Slider>();
    slider->SetValue(137);
    EXPECT_EQ(first.designDiamondNum, 140);
    EXPECT_EQ(slider->value(), 140);
    EXPECT_EQ(ui.Text(kPlane + "StakeRow/DesignDiamondDescribe"), "<b><color=#D73A3A>140</color></b>");
    const std::string chance = ui.Text(kPlane + "DesignChanceResult");
    slider->SetValue(25);
    EXPECT_EQ(first.designDiamondNum, 20) << "halves go to the even ten";
    EXPECT_NE(ui.Text(kPlane + "DesignChanceResult"), chance) << "a smaller stake, a smaller chance";
    slider->SetValue(140);

    ASSERT_TRUE(Tap(kPlane + "BeginDesignBtn"));
    EXPECT_EQ(Store()->BaseResource()->diamondNum, 360) << "the stake is paid";
    ASSERT_TRUE(Logic()->IsDesigning());
    EXPECT_TRUE(first.isDesigning);
    const double total = first.designTotalDuration;
    ASSERT_GT(total, 20);
    EXPECT_NE(SavedDesign(first.id).find("\"isDesigning\":true"), std::string::npos) << SavedDesign(first.id);
    EXPECT_TRUE(ui.IsShown(kPlane + "DesignAdBoostBtn"));
    EXPECT_FALSE(Interactable(kPlane + "BeginDesignBtn"));
    Play(10);
    EXPECT_NEAR(first.designRemainTime, total - 10, 1.5);
    EXPECT_EQ(BeginLabel(), FashionDesign::CountdownText(first.designRemainTime));
    EXPECT_NE(ui.Text(kPlane + "DesignTimeResult").find("设计进度"), std::string::npos);

    // Closed for a while and opened again: the design goes on from the save.
    Relaunch(5);
    Tab(5);
    Play(1.2);
    ASSERT_TRUE(Logic()->IsDesigning());
    EXPECT_EQ(Design()->currentFashionId, 1);
    EXPECT_NEAR(Stage(1, 0).designRemainTime, total - 16.2, 1.5);
    CountAnnouncements();
    const double left = Stage(1, 0).designRemainTime;
    Play(left + 1.5);
    EXPECT_TRUE(Stage(1, 0).isCompleted);
    EXPECT_EQ(finishAnnouncements_, 1) << "one finish, one announcement";
    EXPECT_TRUE(ui.IsShown("BottomResource/BottomChoice5/DesignFinishTip")) << "the tab bar's badge";
    EXPECT_EQ(Page()->CompletedDesignFashionId(), 1);
    ASSERT_TRUE(ui.IsShown(kPlane + "FinishDesignBtn"));
    EXPECT_FALSE(ui.IsShown(kPlane + "DesignAdBoostBtn"));

    // Success: the design unlocks and the popup shows its garment and price.
    engine::Random::SetSource([] { return 0.0; });
    ASSERT_TRUE(Tap(kPlane + "FinishDesignBtn"));
    Play(0.3);
    EXPECT_TRUE(Stage(1, 0).unlockState);
    EXPECT_FALSE(Logic()->IsDesigning());
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice5/DesignFinishTip"));
    EXPECT_EQ(Page()->CompletedDesignFashionId(), -1);
    ASSERT_TRUE(ui.IsShown(kResult + "SuccessResult"));
    EXPECT_FALSE(ui.IsShown(kResult + "FailResult"));
    EXPECT_EQ(ui.Text(kResult + "SuccessResult/PriceTmp").rfind("价格：", 0), 0u);
    EXPECT_TRUE(ui.IsShown(kResult + "SuccessResult/SuccessClothParent/DesignCloth1/ClothImage1"));
    EXPECT_FALSE(ui.IsShown(kResult + "SuccessResult/SuccessClothParent/DesignCloth1/ClothImage0"));
    EXPECT_NE(SavedDesign(Stage(1, 0).id).find("\"unlockState\":true"), std::string::npos);
    ASSERT_TRUE(Tap(kResult + "CloseBtn"));
    EXPECT_FALSE(ui.IsShown("FashionResult"));
    EXPECT_EQ(Design()->currentDesignIndex, 1) << "the next design is offered";
    EXPECT_EQ(ui.Text(kDesign + "DesignChoose/Viewport/Content/DesignItem1/ItemCard/Design1NumTmp"), "1/4");

    // Failure: the design stays locked, the next attempt's chance is higher.
    FashionDesignData& second = Stage(1, 1);
    SetPeople(20);
    EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
    ASSERT_TRUE(Tap(kPlane + "BeginDesignBtn"));
    ASSERT_TRUE(second.isDesigning);
    Play(second.designTotalDuration + 1.5);
    engine::Random::SetSource([] { return 1.0; });
    ASSERT_TRUE(Tap(kPlane + "FinishDesignBtn"));
    Play(0.3);
    EXPECT_FALSE(second.unlockState);
    EXPECT_EQ(second.failureCount, 1);
    ASSERT_TRUE(ui.IsShown(kResult + "FailResult"));
    EXPECT_FALSE(ui.IsShown(kResult + "SuccessResult"));
    EXPECT_EQ(ui.Text(kResult + "FailResult/FailTipDescribe"), "预计下次成功率：+10.0%");
    int pictures = 0;
    for (int i = 1; i <= 3; ++i) pictures += ui.IsShown(kResult + "FailResult/FailImg" + std::to_string(i));
    EXPECT_EQ(pictures, 1);
}

TEST_F(FashionDesignPageTest, TheClaimButtonBreathesAndTheBoostShakesOnThroughRefreshes) {
    Given(2, 5, 100);
    StartedAgo(Stage(1, 0), 600, 10);
    OpenFashion();
    const std::string boost = kPlane + "DesignAdBoostBtn";
    ASSERT_TRUE(ui.IsShown(boost));
    Play(0.35);  // the wiggle is under way
    const float turned = testsupport::UiTestDriver::Find(boost)->transform()->localEulerAngles().z;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_FLOAT_EQ(testsupport::UiTestDriver::Find(boost)->transform()->localEulerAngles().z, turned)
        << "a refresh does not restart the wiggle";

    // Finished: the claim button breathes from 1 to 1.15; refreshes let it go on.
    Stage(1, 0).designStartTimeStamp -= 600;
    Relaunch(0);
    const std::string claim = kPlane + "FinishDesignBtn";
    ASSERT_TRUE(ui.IsShown(claim));
    Play(0.3);
    const float grown = Scale(claim);
    EXPECT_GT(grown, 1.03f);
    for (int i = 0; i < 3; ++i) EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_FLOAT_EQ(Scale(claim), grown) << "the breathing is not started again";
    ui.Frames(2);
    EXPECT_GT(Scale(claim), 1.03f);
}

TEST_F(FashionDesignPageTest, SwipesByMouseDragAndTheWheelMoveTheCarouselAndTheNewestScrollWins) {
    Given(4, 5, 100);
    OpenFashion();
    ASSERT_EQ(Design()->currentFashionId, 1);
    // The carousel's card of the garment on show (the swipe area lies over the carousel).
    auto area = [this] {
        const std::string n = std::to_string(Design()->currentFashionId);
        return kDesign + "DesignChoose/Viewport/Content/DesignItem" + n + "/ItemCard/Bk";
    };
    // A drag to the left of 300 px over half a second: the next garment.
    ASSERT_TRUE(ui.Press(area())) << ui.last();

    ASSERT_TRUE(ui.MoveBy({-300, 10}, 30)) << ui.last();
    ASSERT_TRUE(ui.Release()) << ui.last();
    Play(0.5);
    EXPECT_EQ(Design()->currentFashionId, 2);
    EXPECT_NEAR(ScrollX(), 1.0f / 11.0f, 0.002f);
    // Too short a move, or mostly up and down: nothing.
    for (engine::Vec2 move : {engine::Vec2{-40, 0}, engine::Vec2{-120, -200}}) {
        ASSERT_TRUE(ui.Press(area()));
        ASSERT_TRUE(ui.MoveBy(move, 20));
        ASSERT_TRUE(ui.Release());
        Play(0.4);
        EXPECT_EQ(Design()->currentFashionId, 2) << move.x << "," << move.y;
    }
    // To the right: back; at the first garment it stays.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ui.Press(area()));
        ASSERT_TRUE(ui.MoveBy({260, 0}, 20));
        ASSERT_TRUE(ui.Release());
        Play(0.4);
    }
    EXPECT_EQ(Design()->currentFashionId, 1);

    // The mouse wheel over the carousel: a notch towards the player, the
    // next garment; away, the previous; half notches add up.
    ASSERT_TRUE(ui.Wheel(area(), {0, -1})) << ui.last();
    Play(0.4);
    EXPECT_EQ(Design()->currentFashionId, 2);
    ASSERT_TRUE(ui.Wheel(area(), {0, 2}));
    Play(0.4);
    EXPECT_EQ(Design()->currentFashionId, 1) << "two notches away, stopped at the first";
    ASSERT_TRUE(ui.Wheel(area(), {0.5f, 0}));
    EXPECT_EQ(Design()->currentFashionId, 1);
    ASSERT_TRUE(ui.Wheel(area(), {0.5f, 0}));
    Play(0.4);
    EXPECT_EQ(Design()->currentFashionId, 2) << "two half notches to the right";
    EXPECT_NEAR(ScrollX(), 1.0f / 11.0f, 0.002f);
    // Over the details below the carousel the wheel leaves it alone.
    ASSERT_TRUE(ui.Wheel(kPlane + "BeginDesignBtn", {0, -1}));
    Play(0.4);
    EXPECT_EQ(Design()->currentFashionId, 2);
    ASSERT_TRUE(Tap(kDesign + "DesignLeftChoose"));
    Play(0.5);

    // Two arrow taps in a row: the second scroll takes over (the first one
    // stops, so only one moves the carousel) and ends on garment 3.
    Play(0.5);
    const size_t routines = engine::RoutineScheduler::Get().RunningCount();
    ASSERT_TRUE(Tap(kDesign + "DesignRightChoose"));
    ASSERT_TRUE(Tap(kDesign + "DesignRightChoose"));
    EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), routines + 1);
    Play(0.6);
    EXPECT_EQ(Design()->currentFashionId, 3);
    EXPECT_NEAR(ScrollX(), 2.0f / 11.0f, 0.002f) << "an older scroll does not drag it back";
    EXPECT_FALSE(Design()->IsSmoothScrolling());
}

TEST_F(FashionDesignPageTest, OpeningTheTabWithAFinishedDesignJumpsToIt) {
    Given(4, 5, 100);
    StartedAgo(Stage(3, 0), 100, 300);  // finished while the game was closed
    OpenFashion();
    // The catalogue was left on; the tab bar brings the finished design back.
    ASSERT_TRUE(Tap(kPage + "PageTabs/BookLable"));
    Play(0.3);
    EXPECT_TRUE(ui.IsShown(kBook.substr(0, kBook.size() - 1)));
    Tab(1);
    engine::LogCapture log;
    Tab(5);
    Play(0.3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Fashion_Middle] 自动跳转到时装ID: 3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[FashionDesign] 跳转到时装ID: 3"));
    EXPECT_TRUE(ui.IsShown(kDesign.substr(0, kDesign.size() - 1)));
    EXPECT_FALSE(ui.IsShown(kBook.substr(0, kBook.size() - 1)));
    EXPECT_EQ(Design()->currentFashionId, 3);
    EXPECT_TRUE(ui.IsShown(kPlane + "FinishDesignBtn"));
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice5/DesignFinishTip")) << "seen: the badge goes";
}

}  // namespace
}  // namespace fashiontest
