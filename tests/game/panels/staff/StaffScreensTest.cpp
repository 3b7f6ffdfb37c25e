// Headless screenshots of the staff page, the training dialog in each of its
// sections, every tab of the HR popup and its three dialogs, checked for
// content: a real picture (many colours) and the texts each one shows.
#include <gtest/gtest.h>

#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/staff/StaffPagesFixture.h"

namespace stafftest {
namespace {

class StaffScreensTest : public StaffPagesTest {};

TEST_F(StaffScreensTest, ThePageEveryDialogAndEveryTabLookFinished) {
    Given(6);
    Money().goldNum = 2'000'000;
    Money().diamondNum = 500;
    OpenStaff();
    Look("staff-page");
    EXPECT_TRUE(ui.IsShown(kRows + "ProductMgr3"));
    EXPECT_FALSE(ui.IsShown(kRows + "ProductMgr4"));
    RevealRow("FreeMgr");
    Look("staff-page-departments");

    ASSERT_TRUE(OpenDialog(kPage + "TrainCard/TrainBtn", "TrainPlane"));
    Look("training-dialog");
    EXPECT_EQ(ui.Text(kTrain + "TrainPeople/TrainPeopleNum"), "1");
    ASSERT_TRUE(Tap(kTrain + "TrainPeople/Modes/SpeedToggle"));
    ui.Frames(2);
    Look("training-dialog-advanced");
    ASSERT_TRUE(Tap(kTrain + "TrainPeople/ConfirmBtn"));
    ui.Frames(2);
    Look("training-dialog-running");
    ASSERT_TRUE(Tap(kTrain + "AdSpeedUp/CloseBtn2"));
    ui.Frames(2);

    ASSERT_TRUE(OpenHr(1));
    Look("hr-popup-staff");
    ASSERT_TRUE(OpenDialog(kHr + "HrPage/WelfareCard/ChangeWelfareBtn", "WelfareConfirmPanel"));
    Look("welfare-dialog");
    ASSERT_TRUE(Tap("WelfareConfirmPanel/Frame/CloseBtn"));
    ui.Frames(2);
    ASSERT_TRUE(OpenDialog(kHr + "HrPage/WelfareCard/LimitBtn", "CohesionLimitUpgradePanel"));
    Look("cohesion-limit-dialog");
    ASSERT_TRUE(Tap("CohesionLimitUpgradePanel/Frame/CloseBtn"));
    ui.Frames(2);
    ASSERT_TRUE(Tap(kHr + "Tabs/PeopleLimitToggle"));
    ui.Frames(2);
    Look("hr-popup-areas");
    ASSERT_TRUE(Tap(kHr + "Tabs/CompanyPolicyToggle"));
    ui.Frames(2);
    Look("hr-popup-policies");
    ASSERT_TRUE(OpenDialog(kHr + "PolicyMgrPage/CurrentPolicy/UpgradeBtn", "PolicyUpgradePanel"));
    Look("policy-upgrade-dialog");
    ASSERT_TRUE(Tap("PolicyUpgradePanel/Frame/CloseBtn"));
    ui.Frames(2);
    ASSERT_TRUE(Tap(kHr + "PolicyMgrPage/CurrentPolicy/PublishBtn"));
    ui.Frames(2);
    Look("hr-popup-policy-cooling-down");
}

TEST_F(StaffScreensTest, TheIntroductionBoxStandsWhereTheDepartmentsWere) {
    Given(0, false);
    OpenStaff();
    Play(0.6);
    Look("staff-page-introduction");
    for (const GuideTaskConfig& row : Store()->GetAllGuideTaskConfigs())
        if (row.id == 100) EXPECT_EQ(ui.Text(kPage + "GuideObject/GuideTaskBox/GuideDescribeTmp"), row.description);
    EXPECT_TRUE(ui.IsShown(kPage + "GuideObject/GuideTaskBox/GuideBtn"));
    EXPECT_FALSE(ui.IsShown(kPage + "PeopleBuySell"));
}

}  // namespace
}  // namespace stafftest
