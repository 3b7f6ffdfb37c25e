// The staff page on the real simulation, clicked and held by control name:
// moving idle employees with the held add and reduce buttons (limits, idle
// count, wages), the design department while a design runs, the department
// rows of unlocked lines, the HR entries and their locks, the training
// button and the one-time guide box.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/PeopleLogic.h"
#include "game/company/TrainLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/staff/People_Middle.h"
#include "game/panels/staff/StaffPagesFixture.h"

namespace stafftest {
namespace {

// Goes through the same number formatter singleton for each expected wage, so a check compares
// finished label text, not raw figures.
std::string PerDay(double v) { return FormatNumData::Instance()->FormatNumber(v) + "/天"; }

class StaffPageTest : public StaffPagesTest {
protected:
    // Row("ProductMgr1", "PeopleAddBtn1") gives kRows + "ProductMgr1/PeopleAddBtn1", the full path
    // the driver looks up.
    std::string Row(const std::string& row, const std::string& control) { return kRows + row + "/" + control; }
};

TEST_F(StaffPageTest, HeldButtonsMoveIdleStaffUpToTheLimitOrTheLastIdleEmployee) {
    Given();
    OpenStaff();
    PeopleData& p = People();
    // The limit must stay below the idle count. With 3 places and at least 4 idle, someone is
    // still idle when the department is full, so the add button can only have stopped because of
    // the limit.
    p.Product_PeopleLimit = 3;
    const int idle = p.Free_People;
    ASSERT_GE(idle, 4) << "a new company starts with idle employees";
    // The limit was written straight into the save data, so the test raises the event itself
    // before it reads "0/3" from the page.
    EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
    const std::string add = Row("ProductMgr1", "PeopleAddBtn1"), reduce = Row("ProductMgr1", "PeopleReduceBtn1");
    EXPECT_FALSE(Interactable(reduce)) << "nobody to take away";
    EXPECT_EQ(ui.Text(Row("ProductMgr1", "ProductPeopleMgr1")), "0/3");

    // A tap is one step, with the upgrade click and no normal click.
    ASSERT_TRUE(Tap(add));
    EXPECT_EQ(p.GetProductPeople(1), 1);
    // Playing counts sources that are still sounding, so it has to be read right after the tap,
    // before the clip ends.
    EXPECT_EQ(Playing("UpgradeClick"), 1);
    EXPECT_EQ(Playing("NormalClick"), 0);
    // Held, it repeats until the department is full.
    ASSERT_TRUE(Hold(add, 1.5f));
    // One employee came from the tap and two from the hold. The hold lasts longer than two steps
    // need, so stopping at 3 shows that the limit ends it.
    EXPECT_EQ(p.GetProductPeople(1), 3);
    EXPECT_EQ(p.Free_People, idle - 3);
    EXPECT_EQ(ui.Text(Row("ProductMgr1", "ProductPeopleMgr1")), "3/3");
    EXPECT_FALSE(Interactable(add));
    // The expected wage comes from the page's own logic component. This checks that the label
    // agrees with the logic, not that the amount itself is right.
    EXPECT_EQ(ui.Text(Row("ProductMgr1", "ProductPeopleWage1")), PerDay(Page()->peopleLogicComponent()->CalculateProductWage(1)));
    EXPECT_EQ(ui.Text(Row("FreeMgr", "FreePeopleMgr")), std::to_string(idle - 3));
    EXPECT_EQ(ui.Text(Row("FreeMgr", "FreePeopleWage")), PerDay(p.Free_PeopleCost * p.Free_People));
    EXPECT_EQ(ui.Text(kPage + "PeopleHeader/PeopleWage"), "总工资：" + PerDay(p.Total_PeopleCost));

    // The rest go to transport until nobody is idle: every add button then stops.
    RevealRow("TransportMgr");
    // Here the idle count has to end the hold, not the limit, so 50 must be at least idle - 3.
    p.Transport_PeopleLimit = 50;
    EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
    ASSERT_TRUE(Hold(Row("TransportMgr", "TransportAddBtn"), 3.0f));
    EXPECT_EQ(p.Free_People, 0);
    EXPECT_EQ(p.Transport_People, idle - 3);
    // The departments draw on the one Free_People count, so at zero the buttons of the other rows
    // must stop too, not just the one that was held.
    for (const char* b : {"TransportMgr/TransportAddBtn", "SellMgr/SellAddBtn", "DesignMgr/DesignAddBtn"})
        EXPECT_FALSE(Interactable(kRows + b)) << b;
    EXPECT_FALSE(ui.Click(Row("TransportMgr", "TransportAddBtn")));
    // Held reduce empties the department again.
    ASSERT_TRUE(Hold(Row("TransportMgr", "TransportReduceBtn"), 3.0f));
    EXPECT_EQ(p.Transport_People, 0);
    // Only the transport staff return to idle. The three in ProductMgr1 stay where they are, hence
    // idle - 3 and not idle.
    EXPECT_EQ(p.Free_People, idle - 3);
    EXPECT_FALSE(Interactable(Row("TransportMgr", "TransportReduceBtn")));
}

TEST_F(StaffPageTest, TheDesignDepartmentHidesItsButtonsWhileADesignRuns) {
    Given();
    OpenStaff();
    RevealRow("DesignMgr");
    // Bound by reference, so that setting isDesigning below changes the stored design and not a
    // copy.
    auto& designs = *Store()->FashionDesigns();
    ASSERT_FALSE(designs.empty());
    designs[0].isDesigning = true;
    EventCenter::Instance()->EventTrigger(E_EventType::E_FashionData_Updated);
    EXPECT_FALSE(ui.IsShown(Row("DesignMgr", "DesignAddBtn")));
    EXPECT_FALSE(ui.IsShown(Row("DesignMgr", "DesignReduceBtn")));
    EXPECT_EQ(ui.Text(Row("DesignMgr", "DesignTipTmp")), "时装设计中");
    EXPECT_TRUE(ui.IsShown(Row("DesignMgr", "DesignTipTmp")));
    designs[0].isDesigning = false;
    EventCenter::Instance()->EventTrigger(E_EventType::E_FashionData_Updated);
    EXPECT_TRUE(ui.IsShown(Row("DesignMgr", "DesignAddBtn")));
    EXPECT_FALSE(ui.IsShown(Row("DesignMgr", "DesignTipTmp")));
    // Being shown again is not enough: the tap proves that the button also works once the design
    // has ended, taking the department from 0 to 1.
    ASSERT_TRUE(Tap(Row("DesignMgr", "DesignAddBtn")));
    EXPECT_EQ(People().Design_People, 1);
}

TEST_F(StaffPageTest, ALineShowsItsDepartmentRowOnceEitherOfItsProductsIsUnlocked) {
    Given();
    auto& products = *Store()->ProductData();
    products[4].unLockState = false;  // line 3: neither product
    products[6].unLockState = true;   // line 4: only its first product
    OpenStaff();
    struct Case {
        int line;
        bool shown;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {6, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ui.IsShown(kRows + "ProductMgr" + std::to_string(c.line)), c.shown) << c.line;
    products[9].unLockState = true;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Unlocked);
    EXPECT_TRUE(ui.IsShown(kRows + "ProductMgr5"));
    EXPECT_EQ(ui.Text(kRows + "ProductMgr4/ProductName4"), (*Store()->Materials())[3].name);
}

TEST_F(StaffPageTest, EachHrEntryShowsItsLockUntilItsFeatureOpens) {
    Given();
    auto& products = *Store()->ProductData();
    // Given() put both products at level 30, where all entries are open, so the levels are lowered
    // here before the page is drawn.
    products[3].upgradeLevel = 1;   // pyjamas: areas open, policies not yet
    products[4].upgradeLevel = 9;   // sweaters: welfare and dismissal not yet
    OpenStaff();
    const std::string jobs = kPage + "JobPlanes/";
    // The _Unlock and _Lock nodes of an entry are siblings and exactly one should show, so both
    // are checked.
    EXPECT_FALSE(ui.IsShown(jobs + "JobPlane_1/JobPlane_1_Unlock"));
    EXPECT_TRUE(ui.IsShown(jobs + "JobPlane_1/JobPlane_1_Lock"));
    EXPECT_EQ(ui.Text(jobs + "JobPlane_1/JobPlane_1_Lock/JobPlane_1_LockTmp"), "毛衫产线达到10级后解锁");
    EXPECT_TRUE(ui.IsShown(jobs + "JobPlane_2/JobPlane_2_Unlock"));
    EXPECT_EQ(ui.Text(jobs + "JobPlane_3/JobPlane_3_Lock/JobPlane_3_LockTmp"), "睡衣产线达到15级后解锁");
    // The button sits under the hidden _Unlock node, so the driver must refuse the click.
    EXPECT_FALSE(ui.Click(jobs + "JobPlane_1/JobPlane_1_Unlock/JobPlane_1_Btn"));
    // Level 9 was still locked and 10 is open, which pins the threshold as inclusive.
    products[4].upgradeLevel = 10;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_TRUE(ui.IsShown(jobs + "JobPlane_1/JobPlane_1_Unlock"));
    ASSERT_TRUE(OpenHr(1));
    EXPECT_TRUE(ui.IsShown(kHr + "HrPage"));
    EXPECT_EQ(Playing("NormalClick"), 0) << "the entry opens the popup without a click of its own";
}

TEST_F(StaffPageTest, AFinishedCourseIsConfirmedOnThePageButton) {
    Given(4);
    OpenStaff();
    const std::string btn = kPage + "TrainCard/TrainBtn";
    EXPECT_EQ(ui.Text(btn), "员工培训");
    Train().TrainType = 2;
    Train().TrainPeopleNum = 2;
    Money().diamondNum = 1000;
    // Starts the course through the logic component, without the training dialog, so the type, the
    // number of trainees and the diamonds have to be set beforehand.
    ASSERT_TRUE(Page()->trainLogicComponent()->TryStartTraining());
    ui.Frames(1);
    EXPECT_EQ(ui.Text(btn), "加速培训");
    EXPECT_TRUE(ui.IsShown(kPage + "TrainCard/TrainProgressTime"));
    // Must outlast the course, because the next checks expect it to be finished but not yet
    // confirmed.
    Play(12);
    EXPECT_EQ(ui.Text(btn), "培训完成");
    EXPECT_EQ(ui.Text(kPage + "TrainCard/TrainProgressTime"), "培训完成");
    // Read after the course has ended but before the tap. The later total + 2 therefore shows that
    // confirming is what adds the trainees to the staff.
    const int total = People().Total_People;
    ASSERT_TRUE(Tap(btn));
    // Four places were waiting and the course used two, which leaves 2 here and in the header text
    // below.
    EXPECT_EQ(People().Train_People, 2);
    EXPECT_EQ(People().Total_People, total + 2);
    EXPECT_EQ(ui.Text(kPage + "PeopleHeader/PeopleIdleTrainNum"), "待培训人口：2");
    EXPECT_EQ(ui.Text(btn), "员工培训");
    EXPECT_FALSE(ui.IsShown(kPage + "TrainCard/TrainProgressTime"));
}

TEST_F(StaffPageTest, TheGuideBoxShowsOncePerSaveAndALeavingBoxIgnoresTaps) {
    // The second argument leaves specialTask100Shown false, without which the box would not
    // appear.
    Given(0, false);
    OpenStaff();
    engine::GameObject* box = Page()->GuideBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(ui.IsShown(kPage + "PeopleBuySell")) << "the box takes the departments' place";
    // The flag is set and already in the saved text while the box is still open, so the
    // introduction counts as seen from its showing, not from its dismissal.
    EXPECT_TRUE(Store()->GuideTaskData()->specialTask100Shown);
    EXPECT_NE(SavedText().find("\"specialTask100Shown\":true"), std::string::npos);
    Play(0.6);
    EXPECT_TRUE(ui.IsShown(kPage + "GuideObject/GuideTaskBox/GuideTaskTmp")) << "the introduction has a title";
    EXPECT_EQ(ui.Text(kPage + "GuideObject/GuideTaskBox/GuideTaskTmp"), "了解人员管理");
    EXPECT_FALSE(ui.IsShown(kPage + "GuideObject/GuideTaskBox/GuideProgressTmp")) << "and no progress";
    const std::string guideBtn = kPage + "GuideObject/GuideTaskBox/GuideBtn";
    ASSERT_TRUE(Tap(guideBtn));
    // A second tap while the box slides out does nothing (before the mend it
    // started a second slide-out whose end destroyed a box already gone).
    ui.Frames(2);
    EXPECT_FALSE(ui.Click(guideBtn)) << "the leaving box takes no tap";
    Play(1);
    // The page drops its pointer with the box, so the `box` taken above must not be used from here
    // on.
    EXPECT_EQ(Page()->GuideBox(), nullptr);
    EXPECT_TRUE(ui.IsShown(kPage + "PeopleBuySell"));
    Tab(3);
    Tab(4);
    EXPECT_EQ(Page()->GuideBox(), nullptr) << "offered once";
    // Switching tabs could pass on state held in memory. After the relaunch only the saved flag
    // can keep the box away.
    Relaunch(10);
    Tab(4);
    EXPECT_EQ(Page()->GuideBox(), nullptr) << "not after a relaunch either";
}

// The daily total is read at once, whole, without scrolling the departments.
TEST_F(StaffPageTest, TheDailyWageTotalShowsWholeBelowTheDepartments) {
    Given();
    OpenStaff();
    ui.Frames(2);
    engine::GameObject* total = nullptr;
    // A std::function, because the lambda calls itself through its captured name. It walks depth
    // first, and the !total test keeps the first match.
    std::function<void(engine::GameObject*)> seek = [&](engine::GameObject* go) {
        for (engine::GameObject* c : go->children()) {
            if (!total && c->name() == "TotalWage") total = c;
            seek(c);
        }
    };
    seek(testsupport::UiTestDriver::Find(kPage + "PeopleBuySell"));
    ASSERT_NE(total, nullptr);
    ASSERT_TRUE(total->activeInHierarchy());
    EXPECT_EQ(total->FindChild("TotalCaption")->GetComponent<engine::TextGraphic>()->text(), "每日工资合计");
    auto bounds = [](engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform())->WorldBounds();
    };
    const engine::Rect row = bounds(total);
    const engine::Rect card = bounds(testsupport::UiTestDriver::Find(kPage + "PeopleBuySell"));
    // y is the bottom edge and y + height the top, so these two checks ask that the row lies
    // wholly inside the card vertically.
    EXPECT_GE(row.y, card.y);
    EXPECT_LE(row.y + row.height, card.y + card.height);
    engine::Rect clip;
    // ClipOf reports whether a mask applies and fills `clip`. Without a mask there is nothing to
    // cut the row off, so the checks are skipped.
    if (engine::RectMask2D::ClipOf(total, clip)) {
        EXPECT_GE(row.y, clip.y) << "cut off by the list's bottom edge";
        EXPECT_LE(row.y + row.height, clip.y + clip.height) << "cut off by the list's top edge";
    }
    const engine::Rect list = bounds(testsupport::UiTestDriver::Find(kPage + "PeopleBuySell/PeopleScroll"));
    // The row may lie wholly below or wholly above the list. Half a unit of overlap is allowed for
    // touching edges: with the list's bottom at 100, a row top at 100.4 passes and one at 100.6
    // fails.
    EXPECT_TRUE(row.y + row.height <= list.y + 0.5f || row.y >= list.y + list.height - 0.5f)
        << "beside the list, not over its rows";
}

}  // namespace
}  // namespace stafftest
