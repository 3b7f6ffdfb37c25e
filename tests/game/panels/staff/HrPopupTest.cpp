// The HR popup and its dialogs on the real simulation, clicked by control
// name: dismissal at the exact price, the welfare plan, the cohesion limit,
// company areas, and the policies with their one switching cooldown; one
// tap is one action and one click sound throughout.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/company/HrPolicyLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/staff/CohesionLimitUpgradePanel.h"
#include "game/panels/staff/PeopleMgrPage.h"
#include "game/panels/staff/StaffPagesFixture.h"
#include "game/panels/staff/WelfareConfirmPanel.h"
#include "support/TestSupport.h"

namespace stafftest {
namespace {

std::string Num(double v) { return FormatNumData::Instance()->FormatNumber(v); }

class HrPopupTest : public StaffPagesTest {
protected:
    const std::string kHrTab = kHr + "HrPage/";
    const std::string kAreas = kHr + "PeopleLimitPage/";
    const std::string kPolicies = kHr + "PolicyMgrPage/";
    const std::string kCurrent = kHr + "PolicyMgrPage/CurrentPolicy/";

    engine::Button* ButtonAt(const std::string& path) {
        auto* go = testsupport::UiTestDriver::Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // The click reaches the button's listeners even when it is greyed (a tap
    // in the frame before a refresh).
    void Force(const std::string& path) {
        engine::Button* b = ButtonAt(path);
        ASSERT_NE(b, nullptr) << path;
        b->onClick.Invoke();
    }
    void Refresh() {
        EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
        EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    }
    PolicyData* Policy(int id) {
        for (PolicyData& p : *Store()->PolicyData())
            if (p.id == id) return &p;
        return nullptr;
    }
    engine::GameObject* Card(int id) {
        auto* content = testsupport::UiTestDriver::Find(kPolicies + "PolicyContent");
        return content && id - 1 < content->childCount() ? content->children()[static_cast<size_t>(id - 1)] : nullptr;
    }
    void SelectCard(int id) {
        engine::GameObject* card = Card(id);
        ASSERT_NE(card, nullptr);
        auto* b = card->GetComponent<engine::Button>();
        ASSERT_TRUE(b && b->IsInteractable()) << "card " << id;
        b->onClick.Invoke();
    }
};

// ---- dismissal --------------------------------------------------------------

TEST_F(HrPopupTest, ADismissalShowsChecksAndChargesTheExactPriceAndARefusalSaysWhy) {
    // An idle wage of 10.5 for 3 days costs 31.5: at 31 gold the button was
    // enabled on a truncated 31 and the click did nothing.
    struct Case {
        double gold;
        bool idle;  // idle employees exist
        bool enabled;
        const char* notice;
    } cases[] = {{31, true, false, "金币不足，需要31.5金币"}, {31.5, true, true, ""}, {1000, false, false, "没有可解雇的空闲人员"}};
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        PeopleData& p = People();
        p.Free_PeopleCost = 10.5;
        p.DismissDayNum = 3;
        // Every place untrained: nobody is idle.
        if (!c.idle) p.Train_People = p.Total_PeopleLimit;
        Money().goldNum = c.gold;
        // Checked in the same frame: the game clock lifts low gold to its floor each second.
        Refresh();
        const int idle = p.Free_People, waiting = p.Train_People, total = p.Total_People;
        ASSERT_EQ(idle > 0, c.idle);
        EXPECT_EQ(ui.Text(kHrTab + "DismissCard/DismissBtn"), "解雇\n" + Num(31.5));
        EXPECT_EQ(ui.Text(kHrTab + "DismissCard/DismissDescribe"), "当前可解雇人员：" + std::to_string(idle) + "人");
        EXPECT_EQ(ui.Text(kHrTab + "DismissCard/DismissTips"), "处于空闲状态人员才可解雇：需付3天赔偿金");
        EXPECT_EQ(ButtonAt(kHrTab + "DismissCard/DismissBtn")->interactable(), c.enabled);
        Force(kHrTab + "DismissCard/DismissBtn");
        if (c.enabled) {
            EXPECT_DOUBLE_EQ(Money().goldNum, c.gold - 31.5);
            EXPECT_EQ(p.Free_People, idle - 1);
            EXPECT_EQ(p.Train_People, waiting + 1);
            EXPECT_EQ(p.Total_People, total - 1);
        } else {
            EXPECT_DOUBLE_EQ(Money().goldNum, c.gold);
            EXPECT_EQ(p.Free_People, idle);
            ui.Frames(2);
            EXPECT_EQ(Notice(), c.notice);
        }
    }
    // A dismissal by a tap refreshes the staff page: one more waiting for training.
    People().Train_People = 0;
    Money().goldNum = 5000;
    Refresh();
    const int waiting = People().Train_People;
    ASSERT_TRUE(Tap(kHrTab + "DismissCard/DismissBtn"));
    EXPECT_EQ(ui.Text(kPage + "PeopleHeader/PeopleIdleTrainNum"), "待培训人口：" + std::to_string(waiting + 1));
    EXPECT_EQ(Playing("NormalClick"), 1);
}

TEST_F(HrPopupTest, ADismissalPriceFromAHundredUpShowsTheFigureTheCheckUses) {
    // The number display cuts the decimals from 100 on: a price of 150.75
    // read "150" on the button and in the refusal while 150 gold was refused.
    struct Case {
        double wage;  // idle wage per day, for 3 days
        double gold;
        const char* shown;
        bool enabled;
    } cases[] = {
        {50.25, 150, "150.75", false},
        {50.25, 150.75, "150.75", true},
        {100.5, 301, "301.5", false},
        {111.111, 333.33, "333.34", false},  // 333.333: never shown below the price
        {200, 600, "600", true},
    };
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        People().Free_PeopleCost = c.wage;
        People().DismissDayNum = 3;
        Money().goldNum = c.gold;
        Refresh();  // checked in the same frame, before the clock lifts low gold
        EXPECT_EQ(ui.Text(kHrTab + "DismissCard/DismissBtn"), std::string("解雇\n") + c.shown);
        EXPECT_EQ(ButtonAt(kHrTab + "DismissCard/DismissBtn")->interactable(), c.enabled);
        if (c.enabled) continue;
        Force(kHrTab + "DismissCard/DismissBtn");
        EXPECT_DOUBLE_EQ(Money().goldNum, c.gold);
        ui.Frames(2);
        EXPECT_EQ(Notice(), std::string("金币不足，需要") + c.shown + "金币");
    }
}

// ---- one tap, one action -----------------------------------------------------

TEST_F(HrPopupTest, EveryButtonDispatchedByNameHasNoSecondListener) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    // Each reaches ClickBtn through the framework's routing and nothing else;
    // the welfare and limit buttons used to carry a listener of their own too.
    for (const char* path : {"HrPage/DismissCard/DismissBtn", "HrPage/WelfareCard/ChangeWelfareBtn",
                             "HrPage/WelfareCard/LimitBtn", "PeopleLimitPage/AreaInfo/BuyBtn",
                             "PolicyMgrPage/CurrentPolicy/PublishBtn", "PolicyMgrPage/CurrentPolicy/UpgradeBtn"}) {
        engine::Button* b = ButtonAt(kHr + path);
        ASSERT_NE(b, nullptr) << path;
        EXPECT_EQ(b->onClick.listenerCount(), 1) << path;
    }
    engine::LogCapture log;
    ASSERT_TRUE(OpenDialog(kHrTab + "WelfareCard/LimitBtn", "CohesionLimitUpgradePanel"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Showing CohesionLimitUpgradePanel"), 1u);
}

TEST_F(HrPopupTest, EachTapSoundsOnceAndNothingSoundsWithoutATap) {
    Given();
    Money().goldNum = 1e9;
    OpenStaff();
    ASSERT_TRUE(OpenHr(2));
    ui.Frames(10);
    EXPECT_EQ(Playing("NormalClick"), 0) << "opening on the area tab re-selects without a sound";
    Hr()->SetActiveTab(1);
    EXPECT_EQ(Playing("NormalClick"), 0);
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"an area tile", kAreas + "CompanyContent1/CompanyAreaTile"},
        {"a quality type", kAreas + "CompanyTypeBtn2"},
        {"a tab", kHr + "Tabs/CompanyPolicyToggle"},
        {"a policy card", kPolicies + "PolicyContent/PolicyCardItem"},
        {"another tab", kHr + "Tabs/HrToggle"},
    };
    for (const Case& c : cases) {
        ui.Frames(10);
        ASSERT_TRUE(Tap(c.path)) << c.what;
        EXPECT_EQ(Playing("NormalClick"), 1) << c.what;
    }
}

// ---- welfare and cohesion -------------------------------------------------------

TEST_F(HrPopupTest, TheWelfareSliderSnapsToFivePercentSteps) {
    struct Case {
        float value;
        const char* percent;
    } cases[] = {{0.123f, "10%"}, {0.125f, "10%"}, {0.175f, "20%"}, {0.025f, "0%"}, {0.0f, "0%"}, {0.96f, "95%"}};
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    auto* go = testsupport::UiTestDriver::Find(kHrTab + "WelfareCard/WelfareSliderObj/WelfareSlider");
    ASSERT_TRUE(go && ui.IsShown(kHrTab + "WelfareCard/WelfareSliderObj")) << "offered before any welfare";
    engine::Slider* slider = go->GetComponent<engine::Slider>();
    const float buff = People().CohesionWelfareBuff;
    for (const Case& c : cases) {
        slider->SetValue(c.value);
        EXPECT_EQ(ui.Text(kHrTab + "WelfareCard/WelfareNumText"), c.percent) << c.value;
        const float snapped = PeopleMgrPage::SnapWelfare(c.value);
        EXPECT_EQ(ui.Text(kHrTab + "WelfareCard/CohesionSpeedText"), textformat::Fmt("{0:F2}", snapped * buff))
            << c.value;
        if (c.value > 0) EXPECT_FLOAT_EQ(slider->value(), snapped) << c.value;
    }
}

// A press on the bare track moves the knob there, as the settings' volume
// sliders do, on the HR page and in the welfare dialog alike.
TEST_F(HrPopupTest, APressOnAWelfareSlidersTrackMovesItsKnobThere) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    const std::string onPage = kHrTab + "WelfareCard/WelfareSliderObj/WelfareSlider";
    const std::string inDialog = "WelfareConfirmPanel/Frame/Content/WelfareChangeSlider";
    for (const std::string& path : {onPage, inDialog}) {
        if (path == inDialog) {
            ASSERT_TRUE(OpenDialog(kHrTab + "WelfareCard/ChangeWelfareBtn", "WelfareConfirmPanel"));
        }
        engine::Slider* slider = testsupport::UiTestDriver::Find(path)->GetComponent<engine::Slider>();
        slider->SetValue(slider->minValue());
        ui.Frames(1);
        // The middle of the track, away from the knob at its left end.
        ASSERT_TRUE(ui.Press(path + "/Background")) << path << ": " << ui.last();
        ASSERT_TRUE(ui.Release()) << ui.last();
        const float half = slider->minValue() + (slider->maxValue() - slider->minValue()) / 2;
        EXPECT_NEAR(slider->value(), half, 0.05f) << path;
        EXPECT_NEAR(slider->handleRect()->anchorMin().x, slider->normalizedValue(), 1e-4f) << path;
    }
}

TEST_F(HrPopupTest, AConfirmedWelfarePlanLocksTheLevelForItsDaysThenItCanBeChanged) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    const std::string card = kHrTab + "WelfareCard/";
    EXPECT_EQ(ui.Text(card + "ChangeWelfareBtn"), "开启福利计划");
    EXPECT_EQ(ui.Text(card + "CohesionSpeedDescribe"), "预计凝聚力速度：");
    testsupport::UiTestDriver::Find(card + "WelfareSliderObj/WelfareSlider")->GetComponent<engine::Slider>()->SetValue(0.2f);
    ASSERT_TRUE(OpenDialog(card + "ChangeWelfareBtn", "WelfareConfirmPanel"));
    EXPECT_EQ(ui.Text("WelfareConfirmPanel/Frame/Content/FirstConfirmObj/WelfareValueText"), "预计福利支出比例：20%");
    EXPECT_EQ(ui.Text("WelfareConfirmPanel/Frame/Content/WelfareChangeDescribeText"), "福利设置：");
    ASSERT_TRUE(Tap("WelfareConfirmPanel/Frame/Content/ConfirmBtn"));
    ui.Frames(2);
    EXPECT_FALSE(ui.IsShown("WelfareConfirmPanel"));
    PeopleData& p = People();
    EXPECT_FLOAT_EQ(p.CurrentWelfareValue, 0.2f);
    EXPECT_TRUE(p.IsWelfarePlanActive);
    EXPECT_EQ(ui.Text(card + "ChangeWelfareBtn"), "福利计划开启中");
    EXPECT_FALSE(Interactable(card + "ChangeWelfareBtn"));
    EXPECT_FALSE(ui.IsShown(card + "WelfareSliderObj"));
    EXPECT_EQ(ui.Text(card + "CohesionSpeedDescribe"), "当前凝聚力速度：");
    const double plan = p.WelfareIntervalTime * 5.0;
    Play(plan - 59.5);
    EXPECT_EQ(ui.Text(card + "WelfarePlaneTips"), "福利计划下次更改：00:00:59");
    EXPECT_GT(p.CohesionNum, 0) << "cohesion grows every game day";
    Play(61);
    EXPECT_FALSE(p.IsWelfarePlanActive);
    EXPECT_EQ(ui.Text(card + "ChangeWelfareBtn"), "更改福利计划");
    EXPECT_EQ(ui.Text(card + "WelfarePlaneTips"), "福利计划每60天可更改一次");
    ASSERT_TRUE(OpenDialog(card + "ChangeWelfareBtn", "WelfareConfirmPanel"));
    EXPECT_TRUE(ui.IsShown("WelfareConfirmPanel/Frame/Content/ChangeAndConfirmObj"));
    EXPECT_EQ(ui.Text("WelfareConfirmPanel/Frame/Content/ChangeAndConfirmObj/CurrentWelfareValueTmp"),
              "当前福利支出：20%");
    EXPECT_EQ(ui.Text("WelfareConfirmPanel/Frame/Content/WelfareChangeDescribeText"), "修改福利：");
}

// Once the plan runs the slider hides, and the card closes up around its
// room: the button follows the cohesion row as closely as the rows follow
// each other, the card ends as far under its last line as before, and
// nothing above moves.
TEST_F(HrPopupTest, TheWelfareCardClosesUpOnceItsSliderHides) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    const std::string card = kHrTab + "WelfareCard/";
    auto bounds = [](const std::string& path) {
        return dynamic_cast<engine::RectTransform*>(testsupport::UiTestDriver::Find(path)->transform())->WorldBounds();
    };
    // World y grows upwards: the space from the bottom of one row down to the top of the next.
    auto between = [](const engine::Rect& upper, const engine::Rect& lower) { return upper.y - lower.yMax(); };
    ASSERT_TRUE(ui.IsShown(card + "WelfareSliderObj"));
    const engine::Rect titleBefore = bounds(card + "WelfareTitle");
    const float rowsApart = between(bounds(card + "CohesionSpeedDescribe"), bounds(card + "CohesionCaption"));
    const engine::Rect cardBefore = bounds(kHrTab + "WelfareCard");
    const float tipsAboveBottom = bounds(card + "WelfarePlaneTips").y - cardBefore.y;

    testsupport::UiTestDriver::Find(card + "WelfareSliderObj/WelfareSlider")->GetComponent<engine::Slider>()->SetValue(0.2f);
    ASSERT_TRUE(OpenDialog(card + "ChangeWelfareBtn", "WelfareConfirmPanel"));
    ASSERT_TRUE(Tap("WelfareConfirmPanel/Frame/Content/ConfirmBtn"));
    ui.Frames(2);
    ASSERT_FALSE(ui.IsShown(card + "WelfareSliderObj"));
    const float gap = between(bounds(card + "LimitBtn"), bounds(card + "ChangeWelfareBtn"));
    EXPECT_LE(gap, 2 * rowsApart + 40) << "no room is left where the slider was";
    EXPECT_GT(gap, 0.0f) << "the button does not run into the cohesion row";
    EXPECT_NEAR(bounds(card + "WelfareTitle").y, titleBefore.y, 0.5f) << "the rows above stay";
    const engine::Rect cardAfter = bounds(kHrTab + "WelfareCard");
    EXPECT_NEAR(cardAfter.yMax(), cardBefore.yMax(), 0.5f) << "the card's top stays";
    EXPECT_NEAR(bounds(card + "WelfarePlaneTips").y - cardAfter.y, tipsAboveBottom, 0.5f)
        << "the card ends as far under its last line as before";
}

TEST_F(HrPopupTest, ConfirmingWelfareWithoutTheHrLogicSaysSoInsteadOfClosingSilently) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    ASSERT_TRUE(OpenDialog(kHrTab + "WelfareCard/ChangeWelfareBtn", "WelfareConfirmPanel"));
    // The logic is gone (before the mend the dialog closed and nothing started).
    for (HrPolicyLogic* logic : engine::FindObjectsOfType<HrPolicyLogic>(true)) engine::Destroy(logic);
    ui.Frames(1);
    engine::LogCapture log;
    ASSERT_TRUE(Tap("WelfareConfirmPanel/Frame/Content/ConfirmBtn"));
    ui.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "福利计划未开启"));
    EXPECT_EQ(Notice(), "福利计划暂时无法开启，请稍后再试");
    EXPECT_FALSE(People().IsWelfarePlanActive);
}

TEST_F(HrPopupTest, TheCohesionLimitRisesOneLevelPerPurchaseUpToTheTop) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(1));
    const PeopleData& p = People();
    struct Case {
        int32_t limit, next, price;
    } cases[] = {{20, p.CohesionLimt2, p.CohesionLimtDiamond2},
                 {p.CohesionLimt2, p.CohesionLimt3, p.CohesionLimtDiamond3},
                 {p.CohesionLimt3, p.CohesionLimt4, p.CohesionLimtDiamond4}};
    ASSERT_TRUE(OpenDialog(kHrTab + "WelfareCard/LimitBtn", "CohesionLimitUpgradePanel"));
    const std::string d = "CohesionLimitUpgradePanel/Frame/Content/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(p.CohesionNumLimit, c.limit);
        EXPECT_EQ(ui.Text(d + "CurrentCohesionLimitNum"), std::to_string(c.limit));
        EXPECT_EQ(ui.Text(d + "PredictCohesionLimitNum"), std::to_string(c.next));
        EXPECT_EQ(ui.Text(d + "ConfirmBtn/DiamondNum"), std::to_string(c.price));
        // One diamond short: greyed, and a click that gets through buys nothing.
        Money().diamondNum = c.price - 1;
        EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
        UIMgr::Instance()->ShowPanel<CohesionLimitUpgradePanel>(E_UILayer::Top);
        ui.Frames(1);
        EXPECT_FALSE(Interactable(d + "ConfirmBtn"));
        Force(d + "ConfirmBtn");
        EXPECT_EQ(p.CohesionNumLimit, c.limit);
        Money().diamondNum = c.price;
        UIMgr::Instance()->ShowPanel<CohesionLimitUpgradePanel>(E_UILayer::Top);
        ui.Frames(1);
        ASSERT_TRUE(Tap(d + "ConfirmBtn"));
        EXPECT_EQ(p.CohesionNumLimit, c.next);
        EXPECT_EQ(Money().diamondNum, 0);
    }
    EXPECT_EQ(ui.Text(d + "PredictCohesionLimitNum"), "最高级");
    EXPECT_TRUE(ui.IsShown(d + "MostLimitTmp"));
    EXPECT_FALSE(Interactable(d + "ConfirmBtn"));
    EXPECT_FALSE(ui.IsShown(kHrTab + "WelfareCard/LimitBtn")) << "no limit left to raise";
    EXPECT_NE(SavedText().find("\"CohesionNumLimit\":" + std::to_string(p.CohesionLimt4)), std::string::npos);
}

// ---- company areas ---------------------------------------------------------------

TEST_F(HrPopupTest, AnAreaIsBoughtInItsCurrencyAndRaisesTheLimits) {
    Given();
    Money().goldNum = 1e6;
    OpenStaff();
    ASSERT_TRUE(OpenHr(2));
    EXPECT_TRUE(ui.IsShown(kAreas)) << "the second entry opens the area tab";
    PeopleData& p = People();
    const int limit = p.Total_PeopleLimit, waiting = p.Train_People, product = p.Product_PeopleLimit;
    const CompanyPeopleLimit& first = (*Store()->CompanyPeopleLimits())[0];
    EXPECT_EQ(ui.Text(kAreas + "AreaInfo/BuyBtn/BuyBtnText"), Num(first.buyNum));
    // The banner tells how the areas of the tab are bought, as the other tabs' do:
    // nothing is left to unlock while the buy button is there to press.
    EXPECT_TRUE(Interactable(kAreas + "AreaInfo/BuyBtn"));
    EXPECT_EQ(ui.Text(kAreas + "CompanyObject1/Note"), "用金币购买普通区域");
    EXPECT_EQ(ui.Text(kAreas + "AreaInfo/TotalPeopleLimitDescribe"), "当前总人口上限：" + std::to_string(limit));
    EXPECT_EQ(ui.Text(kAreas + "AreaInfo/CompanyDescribe"),
              "总人口上限+5，各生产部门上限+2，运输部门上限+2，销售部门上限+2，设计部门上限+1");
    const double gold = Money().goldNum;
    ASSERT_TRUE(Tap(kAreas + "AreaInfo/BuyBtn"));
    EXPECT_DOUBLE_EQ(Money().goldNum, gold - first.buyNum);
    EXPECT_TRUE(first.ownState);
    EXPECT_EQ(p.Total_PeopleLimit, limit + first.totalLimitBuff);
    EXPECT_EQ(p.Train_People, waiting + first.totalLimitBuff);
    EXPECT_EQ(p.Product_PeopleLimit, product + first.productLimitBuff);
    EXPECT_EQ(ui.Text(kAreas + "AreaInfo/TotalPeopleLimitDescribe"),
              "当前总人口上限：" + std::to_string(limit + first.totalLimitBuff));
    EXPECT_FALSE(ui.IsShown(kAreas + "AreaInfo/BuyBtn")) << "owned";
    EXPECT_TRUE(ui.IsShown(kAreas + "CompanyContent1/CompanyAreaTile/OwnedObj"));
    EXPECT_EQ(ui.Text(kPage + "PeopleHeader/PeopleIdleTrainNum"),
              "待培训人口：" + std::to_string(waiting + first.totalLimitBuff));
}

TEST_F(HrPopupTest, AQualityTypeOpensWithItsProductAndABuildCardAreaShowsTheStock) {
    Given();
    // One card short of the first build-card area's price, whatever the table asks.
    int32_t price = 0;
    for (const CompanyPeopleLimit& area : *Store()->CompanyPeopleLimits())
        if (area.qualityType == 2) {
            price = area.buyNum;
            break;
        }
    ASSERT_GT(price, 1);
    const int32_t held = price - 1;
    Money().buildCardNum = held;
    OpenStaff();
    ASSERT_TRUE(OpenHr(2));
    const std::string type3 = kAreas + "CompanyTypeBtn3";
    EXPECT_TRUE(ui.IsShown(type3 + "/UnlockArea"));
    EXPECT_EQ(ui.Text(type3 + "/UnlockArea/UnlockTmpText"), "解锁第7条生产线");
    EXPECT_FALSE(Interactable(type3));
    (*Store()->ProductData())[6].unLockState = true;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Completed);
    EXPECT_FALSE(ui.IsShown(type3 + "/UnlockArea"));
    ASSERT_TRUE(Tap(type3));
    EXPECT_EQ(Hr()->CurrentCompanyTypeIndex(), 2);
    EXPECT_TRUE(ui.IsShown(kAreas + "CompanyContent3/CompanyAreaTile"));
    EXPECT_FALSE(ui.IsShown(kAreas + "CompanyContent1/CompanyAreaTile"));
    EXPECT_TRUE(ui.IsShown(kAreas + "AreaInfo/BuildCard"));
    EXPECT_EQ(ui.Text(kAreas + "AreaInfo/BuildCard/TotalBuildCardNum"), std::to_string(held));
    EXPECT_TRUE(ui.IsShown(kAreas + "AreaInfo/BuyBtn/BuildCardImg"));
    EXPECT_EQ(ui.Text(kAreas + "AreaInfo/BuyBtn/BuyBtnText"), std::to_string(price));
    EXPECT_FALSE(Interactable(kAreas + "AreaInfo/BuyBtn")) << held << " cards, " << price << " needed";
    // Closing and opening on the area tab keeps the chosen type.
    ASSERT_TRUE(Tap("PeopleMgrPage/Frame/ReturnBtn"));
    ASSERT_TRUE(OpenHr(2));
    EXPECT_EQ(Hr()->CurrentCompanyTypeIndex(), 2);
    EXPECT_TRUE(ui.IsShown(kAreas + "CompanyContent3/CompanyAreaTile"));
}

TEST_F(HrPopupTest, AnAreaRowOfAnUnknownQualityTypeIsSkippedWithALogLine) {
    Given();
    OpenStaff();
    CompanyPeopleLimit odd = (*Store()->CompanyPeopleLimits())[4];
    odd.id = 99;
    odd.qualityType = 3;
    Store()->CompanyPeopleLimits()->push_back(odd);
    engine::LogCapture log;
    ASSERT_TRUE(OpenHr(2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "公司区域99的品质类型3不在0到2之间"));
    EXPECT_EQ(Hr()->TileCount(), Store()->CompanyPeopleLimits()->size() - 1);
}

// ---- policies ------------------------------------------------------------------

TEST_F(HrPopupTest, APublishedPolicyLocksSwitchingForItsIntervalThenAnotherReplacesIt) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(3));
    EXPECT_EQ(ui.Text(kCurrent + "CurrentPolicyTitle"), "无");
    EXPECT_EQ(ui.Text(kPage + "PeopleHeader/NowPolicyTmp"), "当前制度：无") << "the page says what the popup says";
    EXPECT_EQ(ui.Text(kPolicies + "PolicyTipsText"), "每隔24天可切换体制");
    SellLineData& line = Store()->SellLineData()->front();
    const double transport = line.transportSpeed, sell = line.sellSpeed;
    PolicyData* logistics = Policy(4);
    PolicyData* sales = Policy(5);
    SelectCard(4);
    EXPECT_EQ(ui.Text(kCurrent + "PublishBtn/PublishStateTmp"), "发布");
    ASSERT_TRUE(Tap(kCurrent + "PublishBtn"));
    EXPECT_TRUE(logistics->ownState);
    EXPECT_DOUBLE_EQ(line.transportSpeed, transport * (1 + logistics->GetCurrentBuffValue()));
    EXPECT_EQ(ui.Text(kCurrent + "CurrentPolicyTitle"), logistics->policyTitle);
    EXPECT_EQ(ui.Text(kPage + "PeopleHeader/NowPolicyTmp"), "当前制度：" + logistics->policyTitle);
    EXPECT_TRUE(Card(4)->FindChild("OwnedObj")->activeInHierarchy()) << "the card shows it in force";
    EXPECT_EQ(ui.Text(kCurrent + "CurrentPolicyLastTime"), "体制可在00:02:00后切换");
    EXPECT_FALSE(ui.IsShown(kCurrent + "PublishBtn"));
    EXPECT_FALSE(Interactable(kCurrent + "UpgradeBtn"));
    EXPECT_FALSE(Card(5)->GetComponent<engine::Button>()->interactable()) << "the cards are locked";
    Play(30.5);
    EXPECT_EQ(ui.Text(kCurrent + "CurrentPolicyLastTime"), "体制可在00:01:29后切换");
    // Paused for ten minutes and resumed: the countdown goes on where it stood
    // and the policy stays in force once.
    engine::Application::SetPaused(true);
    clockOffsetMs_ += 600'000;
    engine::Application::SetPaused(false);
    ui.Frames(2);
    EXPECT_EQ(ui.Text(kCurrent + "CurrentPolicyLastTime"), "体制可在00:01:29后切换");
    EXPECT_TRUE(logistics->isInCooldown);
    EXPECT_DOUBLE_EQ(line.transportSpeed, transport * (1 + logistics->GetCurrentBuffValue()));
    // It ends while the popup is closed: shown again, the popup offers publishing.
    ASSERT_TRUE(Tap("PeopleMgrPage/Frame/ReturnBtn"));
    Play(90);
    ASSERT_TRUE(OpenHr(3));
    EXPECT_FALSE(logistics->isInCooldown);
    EXPECT_TRUE(logistics->ownState) << "it stays in force";
    EXPECT_TRUE(ui.IsShown(kCurrent + "PublishBtn"));
    EXPECT_FALSE(ui.IsShown(kCurrent + "CurrentPolicyLastTime"));
    EXPECT_EQ(ui.Text(kCurrent + "PublishBtn/PublishStateTmp"), "生效中");
    SelectCard(5);
    ASSERT_TRUE(Tap(kCurrent + "PublishBtn"));
    EXPECT_FALSE(logistics->ownState);
    EXPECT_TRUE(sales->ownState);
    EXPECT_DOUBLE_EQ(line.transportSpeed, transport) << "the old policy is taken off";
    EXPECT_DOUBLE_EQ(line.sellSpeed, sell * (1 + sales->GetCurrentBuffValue()));
}

TEST_F(HrPopupTest, ACooldownHasOneTimerWrittenWithEveryAutosaveAndRestoredUnderItsOwnName) {
    Given();
    OpenStaff();
    ASSERT_TRUE(OpenHr(3));
    SelectCard(2);
    const int timers = OfflineTimerMgr::Instance()->GetActiveTimerCount();
    ASSERT_TRUE(Tap(kCurrent + "PublishBtn"));
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), timers + 1);
    // Hidden and shown again, the popup adds no timer of its own.
    ASSERT_TRUE(Tap("PeopleMgrPage/Frame/ReturnBtn"));
    ASSERT_TRUE(OpenHr(3));
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), timers + 1);
    // The autosave carries the remainder: a crash 40 s in does not restart the full 120 s.
    Play(40.5);
    const auto save = nlohmann::json::parse(SavedText());
    const double saved = save["PolicyDataSave"][1]["remainingTime"].get<double>();
    EXPECT_NEAR(saved, 80, 2.5);
    // Away for a day: the cooldown does not count time closed.
    engine::LogCapture log;
    PauseAndRelaunch(86400);
    Tab(4);
    ASSERT_TRUE(OpenHr(3));
    EXPECT_TRUE(log.Contains("类型:PolicyCooldown_Restored"));
    EXPECT_TRUE(Policy(2)->isInCooldown);
    // Counted on from the pause (a little before the last autosave's value), not from 120.
    EXPECT_LE(HrPolicyLogic::PolicyCooldownRemaining(), saved);
    EXPECT_GT(HrPolicyLogic::PolicyCooldownRemaining(), saved - 5);
    EXPECT_TRUE(ui.IsShown(kCurrent + "CurrentPolicyLastTime"));
    // The popup goes while the cooldown runs: its end finds no popup and still ends.
    UIMgr::Instance()->HidePanel<PeopleMgrPage>(true);
    ui.Frames(2);
    EXPECT_EQ(Hr(), nullptr);
    Play(saved + 2);
    EXPECT_FALSE(Policy(2)->isInCooldown);
    EXPECT_TRUE(Policy(2)->ownState);
}

TEST_F(HrPopupTest, APolicyInForceTakesEffectOnceAgainAfterAQuitAndAfterACrash) {
    struct Case {
        const char* how;
        bool quit;  // else killed
    } cases[] = {{"quit", true}, {"crash", false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (!first) {  // a new game for each way of leaving
            TearDown();
            std::filesystem::remove(dataDir_.path() / "gameSave.json");
            SetUp();
        }
        first = false;
        Given();
        OpenStaff();
        ASSERT_TRUE(OpenHr(3));
        const double transport = Store()->SellLineData()->front().transportSpeed;
        SelectCard(4);
        ASSERT_TRUE(Tap(kCurrent + "PublishBtn"));
        const double inForce = transport * (1 + Policy(4)->GetCurrentBuffValue());
        ASSERT_DOUBLE_EQ(Store()->SellLineData()->front().transportSpeed, inForce);
        Play(5);
        const double left = HrPolicyLogic::PolicyCooldownRemaining();
        // Held in memory only: the quit's hooks write it, a kill loses it.
        const int cards = Store()->AdData()->adCardNum;
        Store()->AdData()->adCardNum = cards + 7;

        if (c.quit)
            Relaunch(10);
        else
            CrashAndRelaunch(10);
        EXPECT_TRUE(Policy(4)->ownState);
        EXPECT_DOUBLE_EQ(Store()->SellLineData()->front().transportSpeed, inForce) << "in force once, not twice";
        EXPECT_EQ(Store()->AdData()->adCardNum, c.quit ? cards + 7 : cards);
        EXPECT_TRUE(Policy(4)->isInCooldown);
        // The countdown runs only while the game does: since this launch began.
        const double expected = left - engine::Time::UnscaledTotalTime();
        const double after = HrPolicyLogic::PolicyCooldownRemaining();
        if (c.quit) {
            // Saved as the game paused, before the ten seconds away began.
            EXPECT_NEAR(after, expected, 1.5);
        } else {
            // Counted on from what was last written, which is no later.
            EXPECT_GE(after, expected - 1.5);
            EXPECT_LE(after, Policy(4)->policyIntervalTime * 5.0);
        }
    }
}

TEST_F(HrPopupTest, ASavedRemainderLongerThanTheWholeIntervalEndsTheCooldownAtOnce) {
    Given();
    PolicyData* p = Policy(3);
    p->ownState = true;
    p->isInCooldown = true;
    p->remainingTime = p->policyIntervalTime * 5.0 + 1;
    OpenStaff();
    ASSERT_TRUE(OpenHr(3));
    EXPECT_FALSE(p->isInCooldown);
    EXPECT_TRUE(p->ownState);
    EXPECT_FALSE(ui.IsShown(kCurrent + "CurrentPolicyLastTime"));
    EXPECT_TRUE(ui.IsShown(kCurrent + "PublishBtn"));
}

TEST_F(HrPopupTest, APolicyIsUpgradedWithCohesionAndTheTopLevelEndsTheUpgrades) {
    Given();
    OpenStaff();
    PolicyData* flexible = Policy(1);
    flexible->currentLevel = 4;
    People().CohesionNum = 10000;
    People().CohesionNumLimit = 10000;
    ASSERT_TRUE(OpenHr(3));
    // The page's upgrade button says what the next level costs in cohesion.
    SelectCard(2);
    EXPECT_EQ(ui.Text(kCurrent + "UpgradeBtn/UpgradeTmp"), "升级 " + std::to_string(Policy(2)->GetUpgradeCostForLevel(Policy(2)->currentLevel + 1)));
    SelectCard(1);
    EXPECT_EQ(ui.Text(kCurrent + "LvTmp"), "等级4");
    EXPECT_EQ(ui.Text(kCurrent + "UpgradeBtn/UpgradeTmp"), "升级 1500");
    ASSERT_TRUE(OpenDialog(kCurrent + "UpgradeBtn", "PolicyUpgradePanel"));
    const std::string d = "PolicyUpgradePanel/Frame/Content/";
    EXPECT_EQ(ui.Text(d + "CurrentPolicyDescribe"), "制度：" + flexible->policyTitle);
    EXPECT_EQ(ui.Text(d + "PolicyLevel"), "等级4");
    EXPECT_EQ(ui.Text(d + "NextBk/PredictPolicyTmp"), flexible->GetFormattedDescriptionForLevel(5));
    const int cost = flexible->GetUpgradeCostForLevel(5);
    EXPECT_EQ(ui.Text(d + "ConfirmBtn/CohesionNumText"), std::to_string(cost));
    ASSERT_TRUE(Tap(d + "ConfirmBtn"));
    EXPECT_EQ(flexible->currentLevel, 5);
    EXPECT_FLOAT_EQ(People().CohesionNum, 10000.0f - static_cast<float>(cost));
    EXPECT_EQ(Playing("UpgradeClick"), 1);
    EXPECT_EQ(Playing("NormalClick"), 0);
    EXPECT_EQ(ui.Text(d + "NextBk/PredictPolicyTmp"), "已达到最高等级");
    EXPECT_FALSE(Interactable(d + "ConfirmBtn"));
    ASSERT_TRUE(Tap("PolicyUpgradePanel/Frame/CloseBtn"));
    EXPECT_TRUE(ui.IsShown(kCurrent + "MostLevelTmp"));
    EXPECT_FALSE(ui.IsShown(kCurrent + "UpgradeBtn"));
}

}  // namespace
}  // namespace stafftest
