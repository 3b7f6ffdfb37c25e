// The training dialog on the real simulation, clicked by control name: the
// mode toggles, the batch, the price in its currency, the course bought with
// each currency and ended (also across a relaunch), the refusals, and the ad
// speed-up, which costs nothing once the course has ended.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/company/TrainLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/staff/People_Middle.h"
#include "game/panels/staff/StaffPagesFixture.h"
#include "game/panels/staff/TrainPlane.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace stafftest {
namespace {

class TrainPlaneTest : public StaffPagesTest {
protected:
    const std::string kSelect = kTrain + "TrainPeople/";
    const std::string kRunning = kTrain + "AdSpeedUp/";
    const std::string kPageBtn = kPage + "TrainCard/TrainBtn";

    ::testing::AssertionResult OpenTraining() { return OpenDialog(kPageBtn, "TrainPlane"); }
    // Each case of a table on a new game (the first one on the test's own).
    void Fresh() {
        if (cases_++ == 0) return;
        TearDown();
        std::filesystem::remove(dataDir_.path() / "gameSave.json");
        SetUp();
    }
    int cases_ = 0;
    // The click reaches the button's listeners even when the button is greyed
    // (as a tap in the frame before a refresh would).
    void Force(const std::string& path) {
        auto* go = testsupport::UiTestDriver::Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->onClick.Invoke();
        ui.Frames(1);
    }
    // A normal course's price for n trainees, and an advanced one's.
    int64_t Cost(int type, int n) {
        TrainData& t = Train();
        const int32_t keepType = t.TrainType, keepNum = t.TrainPeopleNum;
        t.TrainType = type;
        t.TrainPeopleNum = n;
        const int64_t cost = type == 1 ? t.GetNormalTrainCost() : t.GetHighTrainCost();
        t.TrainType = keepType;
        t.TrainPeopleNum = keepNum;
        return cost;
    }
};

TEST_F(TrainPlaneTest, TheToggleOnTheCurrencyShownAndThePriceChargedAlwaysAgree) {
    // 0 is what an unsaved mode reads after a launch; any mode but normal is
    // advanced. Before the mend a 0 showed the normal toggle with a diamond price.
    struct Case {
        int savedType;
        bool normal;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedType);
        Fresh();
        Given(5);
        Money().goldNum = 1e6;
        Money().diamondNum = 1000;
        OpenStaff();
        Train().TrainType = c.savedType;
        ASSERT_TRUE(OpenTraining());
        EXPECT_EQ(ui.IsOn(kSelect + "Modes/NormalToggle"), c.normal);
        EXPECT_EQ(ui.IsOn(kSelect + "Modes/SpeedToggle"), !c.normal);
        EXPECT_EQ(ui.IsShown(kSelect + "ConfirmBtn/GoldImg"), c.normal);
        EXPECT_EQ(ui.IsShown(kSelect + "ConfirmBtn/DiamondImg"), !c.normal);
        EXPECT_EQ(ui.IsShown(kSelect + "NormalTrainImg"), c.normal);
        const int64_t price = Cost(c.normal ? 1 : 2, 1);
        EXPECT_EQ(ui.Text(kSelect + "ConfirmBtn/ConfirmNum"), FormatNumData::Instance()->FormatNumber(price));
        const double gold = Money().goldNum;
        const int32_t diamonds = Money().diamondNum;
        ASSERT_TRUE(Tap(kSelect + "ConfirmBtn"));
        EXPECT_DOUBLE_EQ(Money().goldNum, gold - (c.normal ? static_cast<double>(price) : 0.0));
        EXPECT_EQ(Money().diamondNum, diamonds - (c.normal ? 0 : static_cast<int32_t>(price)));
        EXPECT_EQ(ui.Text(kRunning + "CurrentTrainDescribe1"),
                  std::string("当前培训模式：") + (c.normal ? "普通培训" : "高级培训"));
    }
}

TEST_F(TrainPlaneTest, ACourseOfEitherCurrencyRunsToItsEndAlsoAcrossARelaunch) {
    struct Case {
        bool advanced;
        int batch;
        double away;  // seconds closed, less than the course
    } cases[] = {{false, 2, 20}, {true, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advanced);
        Fresh();
        Given(6);
        Money().goldNum = 1e6;
        Money().diamondNum = 1000;
        OpenStaff();
        ASSERT_TRUE(OpenTraining());
        if (c.advanced) ASSERT_TRUE(Tap(kSelect + "Modes/SpeedToggle"));
        for (int i = 1; i < c.batch; ++i) ASSERT_TRUE(Tap(kSelect + "PeopleAddBtn"));
        EXPECT_EQ(ui.Text(kSelect + "TrainPeopleNum"), std::to_string(c.batch));
        const int32_t days = c.advanced ? Train().GetHighTrainTime() : Train().GetNormalTrainTime();
        ASSERT_TRUE(Tap(kSelect + "ConfirmBtn"));
        EXPECT_TRUE(ui.IsShown(kRunning));
        EXPECT_FALSE(ui.IsShown(kSelect));
        EXPECT_EQ(ui.Text(kRunning + "CurrentTrainDescribe2"), "人数：" + std::to_string(c.batch));
        EXPECT_DOUBLE_EQ(Train().totalTrainSeconds, days * 5.0);
        ASSERT_TRUE(Tap(kRunning + "CloseBtn2"));

        // The save holds no mode: the caption still names the course that runs.
        Relaunch(c.away);
        Tab(4);
        EXPECT_TRUE(Train().IsTraining);
        EXPECT_EQ(ui.Text(kPageBtn), "加速培训");
        ASSERT_TRUE(OpenTraining());
        EXPECT_EQ(ui.Text(kRunning + "CurrentTrainDescribe1"),
                  std::string("当前培训模式：") + (c.advanced ? "高级培训" : "普通培训"));
        Play(days * 5.0 - c.away + 1.5);
        EXPECT_FALSE(ui.IsShown("TrainPlane")) << "the dialog closes at the end";
        EXPECT_EQ(ui.Text(kPageBtn), "培训完成");
        const int waiting = People().Train_People;
        ASSERT_TRUE(Tap(kPageBtn));
        EXPECT_EQ(People().Train_People, waiting - c.batch);
    }
}

TEST_F(TrainPlaneTest, ACourseThatCannotStartChargesNothing) {
    struct Case {
        const char* what;
        bool advanced;
        double gold;
        int32_t diamonds;
        bool running;
    } cases[] = {{"gold short", false, 50000, 1000, false},
                 {"diamonds short", true, 1e6, 5, false},
                 {"a course runs", false, 1e6, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Given(5);
        Train().TrainType = c.advanced ? 2 : 1;
        OpenStaff();
        // Set after the start-up (the game clock raises gold to its floor).
        Money().goldNum = c.gold;
        Money().diamondNum = c.diamonds;
        Train().NormalOnceCost = 100000;
        if (c.running) {
            Train().TrainPeopleNum = 1;
            ASSERT_TRUE(Page()->trainLogicComponent()->TryStartTraining());
        }
        const double gold = Money().goldNum;
        const int32_t diamonds = Money().diamondNum;
        ASSERT_TRUE(OpenTraining());
        if (!c.running) {
            EXPECT_FALSE(Interactable(kSelect + "ConfirmBtn"));
            Force(kSelect + "ConfirmBtn");
        } else {
            EXPECT_TRUE(ui.IsShown(kRunning)) << "a running course shows the running section";
            EXPECT_FALSE(Page()->trainLogicComponent()->TryStartTraining());
        }
        EXPECT_EQ(Money().goldNum, gold);
        EXPECT_EQ(Money().diamondNum, diamonds);
        EXPECT_EQ(Train().IsTraining, c.running);
    }
}

TEST_F(TrainPlaneTest, TheBatchStaysWithinTheWaitingPeopleAndTheCourseLimit) {
    Given(3);
    Money().goldNum = 1e9;
    OpenStaff();
    ASSERT_TRUE(OpenTraining());
    EXPECT_FALSE(Interactable(kSelect + "PeopleReduceBtn")) << "at 1";
    ASSERT_TRUE(Hold(kSelect + "PeopleAddBtn", 2.0f));
    EXPECT_EQ(ui.Text(kSelect + "TrainPeopleNum"), "3") << "held, it stops at the people waiting";
    EXPECT_FALSE(Interactable(kSelect + "PeopleAddBtn"));
    EXPECT_EQ(Playing("NormalClick"), 0) << "the batch buttons are silent";
    EXPECT_EQ(ui.Text(kSelect + "TrainLastTime"),
              textformat::Fmt("预计培训时间：{0}天（约{1:F2}min）", Train().GetNormalTrainTime(),
                              Train().GetNormalTrainTime() * 5.0 / 60.0));
    ASSERT_TRUE(Tap(kSelect + "PeopleReduceBtn"));
    EXPECT_EQ(ui.Text(kSelect + "TrainPeopleNum"), "2");
    // Showing again starts the batch at 1.
    ASSERT_TRUE(Tap("TrainPlane/Frame/CloseBtn"));
    ASSERT_TRUE(OpenTraining());
    EXPECT_EQ(ui.Text(kSelect + "TrainPeopleNum"), "1");
    // Nobody waiting: only the unavailable section.
    ASSERT_TRUE(Tap("TrainPlane/Frame/CloseBtn"));
    People().Train_People = 0;
    ASSERT_TRUE(OpenTraining());
    EXPECT_TRUE(ui.IsShown(kTrain + "UnavailableTrain"));
    EXPECT_FALSE(ui.IsShown(kSelect));
    EXPECT_FALSE(ui.IsShown(kRunning));
    ASSERT_TRUE(Tap(kTrain + "UnavailableTrain/CloseBtn3"));
    EXPECT_FALSE(ui.IsShown("TrainPlane"));
}

TEST_F(TrainPlaneTest, AnAdOrAnAdCardShortensTheCourseAndAShortOneEndsIt) {
    Given(5);
    Money().goldNum = 1e9;
    OpenStaff();
    ASSERT_TRUE(OpenTraining());
    for (int i = 1; i < 5; ++i) ASSERT_TRUE(Tap(kSelect + "PeopleAddBtn"));
    Train().AdReduceTrainTime = 1;  // a minute an ad: five trainees take longer
    ASSERT_TRUE(Tap(kSelect + "ConfirmBtn"));
    const int32_t total = static_cast<int32_t>(Train().totalTrainSeconds);
    ASSERT_GT(total, 2 * 60);
    // An ad card: its picture on the button, spent instead of a video.
    Store()->AdData()->adCardNum = 1;
    EventCenter::Instance()->EventTrigger(E_EventType::E_AdData_Updated);
    EXPECT_TRUE(ui.IsShown(kRunning + "AdBtn/AdCard"));
    EXPECT_FALSE(ui.IsShown(kRunning + "AdBtn/AdIcon"));
    ASSERT_TRUE(Tap(kRunning + "AdBtn"));
    SettleAds();
    EXPECT_EQ(Store()->AdData()->adCardNum, 0);
    EXPECT_LE(Train().RemainingTrainTime, total - Train().AdReduceTrainTime * 60 + 1);
    EXPECT_TRUE(Train().IsTraining);
    // The page's course timer shows the shortened course as the dialog does,
    // not a second later at the next tick.
    EXPECT_EQ("剩余时间：" + ui.Text(kPage + "TrainCard/TrainProgressTime"), ui.Text(kRunning + "RemainTime"));
    EXPECT_TRUE(ui.IsShown(kRunning + "AdBtn/AdIcon"));
    // Videos until less is left than one takes off: that one ends the course.
    for (int ads = 0; ads < 4 && Train().IsTraining; ++ads) {
        ASSERT_TRUE(Tap(kRunning + "AdBtn"));
        SettleAds();
    }
    EXPECT_TRUE(Train().IsTrainingCompleted);
    EXPECT_FALSE(ui.IsShown("TrainPlane"));
    EXPECT_EQ(ui.Text(kPageBtn), "培训完成");
}

// The dialog stood open as its course ended: a tap that still reaches the
// ad button, or a video that was playing as the course ran out, has nothing
// to shorten, so no card is spent and no view is counted.
TEST_F(TrainPlaneTest, AnAdForACourseThatHasEndedCostsNothing) {
    enum class End { ByItsTimer, ByTheFirstOfTwoTaps, DuringTheVideo };
    struct Case {
        const char* what;
        End end;
        int cards, cardsLeft;
    } cases[] = {{"a tap as the timer ends the course", End::ByItsTimer, 1, 1},
                 {"two taps in one frame, the first card ends the course", End::ByTheFirstOfTwoTaps, 2, 1},
                 {"the course ends while the video plays", End::DuringTheVideo, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Given(5);
        Money().goldNum = 1e9;
        OpenStaff();
        ASSERT_TRUE(OpenTraining());
        ASSERT_TRUE(Tap(kSelect + "ConfirmBtn"));
        const double total = Train().totalTrainSeconds;
        ASSERT_LT(total, Train().AdReduceTrainTime * 60) << "one ad would end the course";
        Store()->AdData()->adCardNum = c.cards;
        EventCenter::Instance()->EventTrigger(E_EventType::E_AdData_Updated);
        const int watched = Store()->AdData()->adTodayGetNum;
        auto* adButton = testsupport::UiTestDriver::Find(kRunning + "AdBtn")->GetComponent<engine::Button>();
        ASSERT_TRUE(Interactable(kRunning + "AdBtn")) << "live while the course runs";
        switch (c.end) {
            case End::ByItsTimer:
                Play(total + 1.5);
                ASSERT_TRUE(Train().IsTrainingCompleted);
                adButton->onClick.Invoke();  // the tap of the frame the course ended in
                SettleAds();
                break;
            case End::ByTheFirstOfTwoTaps:
                ASSERT_TRUE(DoubleTap(kRunning + "AdBtn"));
                SettleAds();
                break;
            case End::DuringTheVideo: {
                sdk::ads::LocalAdSdk* stand = AdManager::Instance()->LocalSdk();
                stand->SetVideoSeconds(static_cast<float>(total) + 10);
                ASSERT_TRUE(Tap(kRunning + "AdBtn"));
                SettleAds();
                ASSERT_TRUE(stand->IsVideoShowing());
                Play(total + 1.5);
                ASSERT_TRUE(Train().IsTrainingCompleted) << "ended behind the video";
                Play(10);
                SettleAds();
                EXPECT_FALSE(stand->IsVideoShowing());
                break;
            }
        }
        EXPECT_TRUE(Train().IsTrainingCompleted);
        EXPECT_EQ(Store()->AdData()->adCardNum, c.cardsLeft) << "only an ad that shortened the course is paid for";
        EXPECT_EQ(Store()->AdData()->adTodayGetNum, watched);
        EXPECT_FALSE(ui.IsShown("TrainPlane"));
        EXPECT_EQ(ui.Text(kPageBtn), "培训完成");
    }
}

}  // namespace
}  // namespace stafftest
