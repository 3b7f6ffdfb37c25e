// Headless screenshots of the staff page, the training dialog in each of its
// sections, every tab of the HR popup and its three dialogs, checked for
// content: a real picture (many colours) and the texts each one shows.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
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
    const testsupport::ScreenPicture areas = Look("hr-popup-areas");
    // The third area tab is still locked: its cover (lock and caption) is
    // solid, so the tab's name under it does not show through.
    const std::string lockedTab = kHr + "PeopleLimitPage/CompanyTypeBtn3/";
    ASSERT_TRUE(ui.IsShown(lockedTab + "UnlockArea"));
    EXPECT_FALSE(Interactable(lockedTab));
    EXPECT_TRUE(areas.Near(705, 595, 0xEDE6DE, 6)) << std::hex << areas.At(705, 595) << ": the cover's own colour";
    const auto* cover = ui.Find(lockedTab + "UnlockArea")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f);
    ASSERT_TRUE(Tap(kHr + "Tabs/CompanyPolicyToggle"));
    ui.Frames(2);
    Look("hr-popup-policies");
    ASSERT_TRUE(OpenDialog(kHr + "PolicyMgrPage/CurrentPolicy/UpgradeBtn", "PolicyUpgradePanel"));
    Look("policy-upgrade-dialog");
    ASSERT_TRUE(Tap("PolicyUpgradePanel/Frame/CloseBtn"));
    ui.Frames(2);
    ASSERT_TRUE(Tap(kHr + "PolicyMgrPage/CurrentPolicy/PublishBtn"));
    ui.Frames(2);
    const testsupport::ScreenPicture cooling = Look("hr-popup-policy-cooling-down");
    // No card can be chosen until the switch is allowed again; the others
    // grey out, the policy in effect keeps its colours and a solid badge.
    EXPECT_TRUE(ui.IsShown(kHr + "PolicyMgrPage/PolicyContent/PolicyCardItem/OwnedObj"));
    EXPECT_TRUE(cooling.Near(135, 633, 0xF5B731, 6)) << std::hex << cooling.At(135, 633) << ": the badge";
    EXPECT_TRUE(cooling.Near(290, 800, 0xD6D2CE, 6)) << std::hex << cooling.At(290, 800) << ": the next card, greyed";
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
