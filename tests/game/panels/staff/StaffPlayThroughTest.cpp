// A play-through on the real launch (boot, login, story, the game manager)
// and the real panels: from a new save through the first guide steps to the
// staff tab, hiring, a training course, a published policy, then an orderly
// quit and a relaunch after which everything stands as it was.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "game/company/CompanyStore.h"
#include "game/company/HrPolicyLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"

namespace {

const std::string kProduct = "Product_Middle/ProductScroll/Viewport/Content/ProductLine1/";
const std::string kGuideBtn = "Product_Middle/GuideObject/GuideTaskBox/GuideBtn";
const std::string kStaff = "People_Middle/";
const std::string kRows = "People_Middle/PeopleBuySell/PeopleScroll/Viewport/ProductManager/";
const std::string kTrain = "TrainPlane/Frame/Content/";
const std::string kPolicy = "PeopleMgrPage/Frame/Content/PolicyMgrPage/";

class StaffPlayThroughTest : public startuptest::StartupTest {
protected:
    SaveLoadDatas* Store() { return CompanyStore(); }
    // Rounds to tenths of a second and plays that many frames: 2.2 gives 22 frames, about 2.202 s.
    // The step is slightly over 0.1, so a time given in whole tenths is fully reached and does not
    // fall just short.
    void Play(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1001f); }
    ::testing::AssertionResult Tap(const std::string& path) {
        if (auto r = ui.Click(path)) {
            Frames(1);
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << ui.last();
    }
    ::testing::AssertionResult TapWhenShown(const std::string& path, float seconds = 5) {
        // Steps the game until the control can be clicked, or fails after `seconds` with the
        // driver's last message. It is meant for controls that arrive with an animation or a
        // dialog.
        if (!StepUntil([&] { return static_cast<bool>(ui.CanClick(path)); }, seconds)) return ::testing::AssertionFailure() << ui.last();
        return Tap(path);
    }
    // An ASSERT in a void helper leaves only the helper. The failure is recorded, but the calling
    // test goes on to its next line.
    void CompleteGuideStep() {
        ASSERT_TRUE(TapWhenShown(kGuideBtn));
        Play(0.6);
    }
    void UpgradeTo(int slot, int level) {
        // Slots count from 1 and the product list from 0. The reference sees the level rise as the
        // button is tapped, which is what ends the loop below.
        ProductData& p = (*Store()->ProductData())[static_cast<size_t>(slot - 1)];
        const std::string btn = kProduct + "Production_1_" + std::to_string(slot) + "_Make/Production_1_" +
                                std::to_string(slot) + "_UpgrdeBtn";
        // The guard stops the loop after 100 taps if they no longer raise the level; the check
        // after the loop then reports the shortfall.
        for (int guard = 0; p.upgradeLevel < level && guard < 100; ++guard) {
            ASSERT_TRUE(TapWhenShown(btn)) << "level " << p.upgradeLevel;
            Frames(6);
        }
        ASSERT_EQ(p.upgradeLevel, level);
    }
    testsupport::UiTestDriver ui{1.0f / 60.0f};
};

TEST_F(StaffPlayThroughTest, FromANewSaveToTheStaffTabHiringTrainingAPolicyAndARelaunch) {
    realPanels_ = true;
    NewProcess();
    LoginToTheStory();
    ui.PressKeys({engine::KeyCode::Escape});
    ASSERT_TRUE(StepUntil([this] { return MainScreenOpen(); }, 10));
    Play(1);

    // The guide: welcome, five shirts by hand, the shirt line to 10, workwear to 5.
    CompleteGuideStep();
    const std::string manual = kProduct + "Production_1_1_Make/Production1ManualBtn";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(TapWhenShown(manual));
        Play(2.2);
    }
    CompleteGuideStep();
    // Gold as a while of selling would bring it.
    Store()->BaseResource()->goldNum = 1e9;
    UpgradeTo(1, 10);
    CompleteGuideStep();
    UpgradeTo(2, 5);
    CompleteGuideStep();
    // Four guide steps have been confirmed by now. The same id is expected again after the
    // relaunch.
    ASSERT_EQ(Store()->GuideTaskData()->currentTaskId, 5);

    // The staff tab opens with its one-time introduction.
    ASSERT_TRUE(Tap("BottomResource/BottomChoice4"));
    Play(1);
    ASSERT_TRUE(TapWhenShown(kStaff + "GuideObject/GuideTaskBox/GuideBtn"));
    Play(1);
    // This reference serves only until the relaunch; afterwards the data is fetched anew.
    PeopleData& people = *Store()->PeopleData();
    const int idle = people.Free_People;
    // Each of the two taps below takes one idle employee.
    ASSERT_GE(idle, 2);
    ASSERT_TRUE(Tap(kRows + "ProductMgr1/PeopleAddBtn1"));
    ASSERT_TRUE(Tap(kRows + "ProductMgr1/PeopleAddBtn1"));
    EXPECT_EQ(people.GetProductPeople(1), 2);

    // A normal course for three trainees, run to its end and confirmed.
    const int waiting = people.Train_People;
    ASSERT_TRUE(Tap(kStaff + "TrainCard/TrainBtn"));
    // The first tap waits for the dialog to open; the ones after it find it already there. Two
    // additions make three trainees, since the count starts at one.
    ASSERT_TRUE(TapWhenShown(kTrain + "TrainPeople/PeopleAddBtn"));
    ASSERT_TRUE(Tap(kTrain + "TrainPeople/PeopleAddBtn"));
    ASSERT_TRUE(Tap(kTrain + "TrainPeople/ConfirmBtn"));
    ASSERT_TRUE(Store()->TrainData()->IsTraining);
    // The length is read from the running course, so the test follows the course tables; the two
    // extra seconds carry it past the end.
    Play(Store()->TrainData()->totalTrainSeconds + 2);
    EXPECT_EQ(ui.Text(kStaff + "TrainCard/TrainBtn"), "培训完成");
    ASSERT_TRUE(Tap(kStaff + "TrainCard/TrainBtn"));
    EXPECT_EQ(people.Train_People, waiting - 3);

    // Later in the game the pyjama line reaches 15 and policies open.
    auto& products = *Store()->ProductData();
    for (size_t i = 2; i < 4; ++i) products[i].unLockState = true;
    // Only index 3 needs the level: 15 is exactly where the third entry opens.
    products[3].upgradeLevel = 15;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    Frames(2);
    ASSERT_TRUE(TapWhenShown(kStaff + "JobPlanes/JobPlane_3/JobPlane_3_Unlock/JobPlane_3_Btn"));
    ASSERT_TRUE(StepUntil([this] { return ui.IsShown(kPolicy); }, 2));
    Frames(2);
    const SellLineData& line = Store()->SellLineData()->front();
    // A copy of the speed before publishing. `line` is a reference and will show the changed value
    // afterwards.
    const double transport = line.transportSpeed;
    PolicyData& logistics = (*Store()->PolicyData())[3];
    // The cards are taken in the order of the policy data, so child 3 belongs to PolicyData entry
    // 3.
    engine::GameObject* card = testsupport::UiTestDriver::Find(kPolicy + "PolicyContent")->children()[3];
    // Calls the card's handler directly instead of clicking, so it does not matter whether the
    // card is scrolled into view.
    card->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(Tap(kPolicy + "CurrentPolicy/PublishBtn"));
    ASSERT_TRUE(logistics.ownState);
    const double inForce = line.transportSpeed;
    // The buff is a fraction added to one: a speed of 2 with a buff of 0.1 becomes 2.2.
    EXPECT_DOUBLE_EQ(inForce, transport * (1 + logistics.GetCurrentBuffValue()));
    Play(20);
    const double left = HrPolicyLogic::PolicyCooldownRemaining();
    // The cooldown lasts five seconds per unit of policyIntervalTime. An interval of 60 would give
    // 300 s, of which 280 remain after the 20 played; the tolerance takes up the few extra frames.
    EXPECT_NEAR(left, logistics.policyIntervalTime * 5.0 - 20, 1.5);
    const double gold = Store()->BaseResource()->goldNum;

    // Quit and come back a minute later.
    QuitAndRelaunch();
    // The clock moves between the quit and the launch, so the minute counts as time away and not
    // as play.
    clock_.AdvanceSeconds(60);
    LaunchToMainScreen(false);
    Play(1);
    // The data is fetched again because `people`, `line` and `logistics` refer to the session that
    // was quit. From here on only plain values copied earlier are compared: waiting, inForce, left
    // and gold.
    SaveLoadDatas* store = Store();
    EXPECT_EQ(store->GuideTaskData()->currentTaskId, 5);
    EXPECT_TRUE(store->GuideTaskData()->specialTask100Shown);
    EXPECT_EQ(store->PeopleData()->GetProductPeople(1), 2);
    EXPECT_EQ(store->PeopleData()->Train_People, waiting - 3);
    EXPECT_FALSE(store->TrainData()->IsTraining);
    EXPECT_FALSE(store->TrainData()->IsTrainingCompleted);
    EXPECT_TRUE((*store->PolicyData())[3].ownState);
    EXPECT_TRUE((*store->PolicyData())[3].isInCooldown);
    // Applying the buff again on loading would multiply twice: 2.2 would become 2.42.
    EXPECT_DOUBLE_EQ(store->SellLineData()->front().transportSpeed, inForce) << "in force once, not twice";
    // With 280 s left at the quit, about 280 is expected here; counting the absence would give
    // 220.
    EXPECT_NEAR(HrPolicyLogic::PolicyCooldownRemaining(), left, 2.5) << "the minute away does not count";
    // Only a lower bound, as income may have raised the gold in the meantime.
    EXPECT_GE(store->BaseResource()->goldNum, gold - 1e6);
    ASSERT_TRUE(Tap("BottomResource/BottomChoice4"));
    Play(0.5);
    EXPECT_FALSE(ui.IsShown(kStaff + "GuideObject/GuideTaskBox")) << "introduced once";
    EXPECT_EQ(ui.Text(kRows + "ProductMgr1/ProductPeopleMgr1"),
              "2/" + std::to_string(store->PeopleData()->Product_PeopleLimit));
    EXPECT_EQ(ui.Text(kStaff + "PeopleHeader/NowPolicyTmp"), "当前制度：" + (*store->PolicyData())[3].policyTitle);
    EXPECT_EQ(ui.Text(kStaff + "TrainCard/TrainBtn"), "员工培训");
    ASSERT_TRUE(TapWhenShown(kStaff + "JobPlanes/JobPlane_3/JobPlane_3_Unlock/JobPlane_3_Btn"));
    // While the policy cools down, the remaining time is shown and the publish button is hidden,
    // so waiting for the first makes the check of the second meaningful.
    ASSERT_TRUE(StepUntil([this] { return ui.IsShown(kPolicy + "CurrentPolicy/CurrentPolicyLastTime"); }, 2));
    EXPECT_FALSE(ui.IsShown(kPolicy + "CurrentPolicy/PublishBtn"));
}

}  // namespace
