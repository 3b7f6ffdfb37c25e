// The sales page and its dialogs on the real simulation, clicked by control
// name: the truck and the money pop-ups, the shared upgrades, the stock
// cards, the promotion area with its one-time guide box, the plan and the
// help.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/company/SellLogic.h"
#include "game/company/TimeManager.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/common/TextTips.h"
#include "game/panels/production/EconomyPagesFixture.h"
#include "game/panels/sales/SaleSetting.h"
#include "game/panels/sales/Sell_Middle.h"

namespace economytest {
namespace {

// Control paths from the page or dialog down to the control, joined by "/". Each prefix ends in a
// slash so that a control name can be appended directly. kPromo and kBox are built from kPage at
// start-up, and constants of one source file initialise from top to bottom, so kPage has to stay
// above them.
const std::string kPage = "Sell_Middle/";
const std::string kPromo = kPage + "SalesPlane4/PromoBody/SalesUnlock/";
const std::string kBox = kPage + "GuideObject/GuideTaskBox/";
const std::string kPlan = "SaleSetting/Frame/Content/";
const std::string kStock = "StockUpgradePanel/Frame/Content/";

// Expected texts go through the game's own formatter, so a check with Num proves which value a
// label shows, not how numbers are written. The literals such as "+1.2" and "+1K" are what pin the
// notation.
std::string Num(double v) { return FormatNumData::Instance()->FormatNumber(v); }

// Drives the sales page through its controls and reads or sets the records behind it. A test sets
// up the records with Given, then opens the page with OpenSales. A record changed while the page
// is open is followed by an event, or by a daily update, before the labels are checked.
class SalesPageTest : public EconomyPagesTest {
protected:
    // The accessors hand out references into the live store, so a write through them changes the
    // running game at once. Anything needed from before a purchase has to be copied first.
    std::vector<SellLineData>& Lines() { return *Store()->SellLineData(); }
    std::vector<ProductData>& Products() { return *Store()->ProductData(); }
    BaseResource& Money() { return *Store()->BaseResource(); }
    // Past the tutorial (sales open); with `promotion` the promotion area is
    // unlocked (the third product at level 30) and already introduced.
    void Given(bool promotion, bool introduced = true) {
        Store()->GuideTaskData()->currentTaskId = 4;
        Store()->GuideTaskData()->specialTask101Shown = introduced;
        // Without the promotion only the first product is opened, at level 10, which leaves the
        // third one short of its condition. With it the first three are all open at level 30.
        for (int i = 0; i < (promotion ? 3 : 1); ++i) {
            Products()[static_cast<size_t>(i)].unLockState = true;
            Products()[static_cast<size_t>(i)].upgradeLevel = promotion ? 30 : 10;
        }
    }
    void OpenSales() {
        Open();
        Tab(2);
        Play(0.6);
    }
    // A missing control, or one without a Button, counts as not interactable.
    bool Interactable(const std::string& path) {
        auto* go = testsupport::UiTestDriver::Find(path);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    // The position is relative to the truck's anchor, which lets the tests compare it with
    // initialCarPosX. The page must be open, since the control is used without a null check.
    float CarX() {
        auto* go = testsupport::UiTestDriver::Find(kPage + "TruckPlane/CarImage");
        return dynamic_cast<engine::RectTransform*>(go->transform())->anchoredPosition().x;
    }
    // The money pop-ups flying now, with their texts.
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        // Idle and flying pop-ups are both children of MoneyPos and differ only in their active
        // flag. The texts come out in child order, not in order of start.
        auto* pos = testsupport::UiTestDriver::Find(kPage + "TruckPlane/MoneyPos");
        for (engine::GameObject* p : pos->children())
            if (p->activeSelf()) out.push_back(p->FindChild("MakeMoneyTmp")->GetComponent<engine::Text>()->text());
        return out;
    }
    std::string Tip() {
        // Gives an empty text when there is no manager or label, or when the label or one of its
        // parents is hidden, so "" means that no message is on screen.
        TextTips::TipsManager* m = TextTips::Manager();
        engine::Text* label = m ? m->Label() : nullptr;
        return label && label->gameObject()->activeInHierarchy() ? label->text() : "";
    }
};

TEST_F(SalesPageTest, TheTruckCarriesGoodsToTheShopsAndSalesShowMoneyPopups) {
    Given(false);
    OpenSales();
    EXPECT_FALSE(Sales()->sellLogicComponent()->isTransporting) << "nothing made yet, nothing to carry";
    // Writing the stock does not redraw the page by itself; the event on the next line does.
    Products()[0].stockNum = 100;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Completed);
    EXPECT_EQ(ui.Text(kPage + "TruckPlane/ProductStockTmp"), "100/" + Num(Products()[0].stockNumLimit()));
    Play(1.1);  // the next dispatch loads the truck
    ASSERT_TRUE(Sales()->sellLogicComponent()->isTransporting);
    const double load = Sales()->sellLogicComponent()->nextTransportAmount;
    EXPECT_GT(load, 0);
    EXPECT_EQ(ui.Text(kPage + "TruckPlane/CarImage/TransportCarNumText"), Num(load));
    // The truck's range is measured from its starting place: 3 s after the load is seen it must be
    // 150 to 300 units to the right, and after 3.1 s more within 100 units of the start again.
    const float start = Sales()->sellLogicComponent()->initialCarPosX;
    Play(3);
    EXPECT_GT(CarX(), start + 150) << "half way across";
    EXPECT_LT(CarX(), start + 300);
    // Taken while the first load is still on the road, so the later rise in gold can be put down
    // to sales in the shop.
    const double gold = Money().goldNum;
    Play(3.1);
    EXPECT_GT(Lines()[0].saleStockNum, 0) << "the first load reached the shop";
    EXPECT_LT(CarX(), start + 100) << "the truck is back for the next load";
    Play(2);
    EXPECT_GT(Money().goldNum, gold) << "the shop sells";
    const std::vector<std::string> flying = Popups();
    // Stops here when nothing is flying, because the loop below would otherwise pass without
    // checking a single text.
    ASSERT_FALSE(flying.empty()) << "sales show a money pop-up";
    // rfind with start 0 can match only at the very beginning, so this tests for a leading "+".
    for (const std::string& text : flying) EXPECT_EQ(text.rfind("+", 0), 0u) << text;
    EXPECT_EQ(ui.Text(kPage + "TruckPlane/SellStockTmp"),
              Num(Lines()[0].saleStockNum) + "/" + Num(Lines()[0].SellNumLimit()));
}

TEST_F(SalesPageTest, MoneyPopupsComeAtMostEveryHalfSecondFromAPoolOfFiveWithTheSumsInBetween) {
    Given(false);
    OpenSales();
    Sell_Middle* page = Sales();
    ASSERT_EQ(page->IdleMoneyPopups(), 5u);
    // 0.4 gold a second: nothing for two ticks, then one pop-up with the three-tick sum.
    for (int tick = 0; tick < 3; ++tick) {
        // The sums run 0.4, 0.8, 1.2: the first two stay hidden and the third shows everything
        // gathered so far. The full second between calls is longer than the half-second limit, so
        // it is the small amount and not the limit that holds the first two back.
        page->PlayMoneyAnimation(0.4f);
        if (tick < 2) EXPECT_TRUE(Popups().empty()) << tick;
        if (tick == 2) EXPECT_EQ(Popups(), std::vector<std::string>{"+1.2"});
        ui.Wait(1.0f);
    }
    Play(2);  // it has landed
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(page->IdleMoneyPopups(), 5u);
    // Two within half a second: one pop-up; the second amount waits for the next.
    page->PlayMoneyAnimation(1000);
    ui.Wait(0.2f);
    page->PlayMoneyAnimation(500);
    EXPECT_EQ(Popups(), std::vector<std::string>{"+1K"});
    EXPECT_EQ(page->AccumulatedMoney(), 500);
    ui.Wait(0.4f);
    page->PlayMoneyAnimation(250);
    EXPECT_EQ(Popups().size(), 2u);
    EXPECT_EQ(Popups().back(), "+750");
    // A pop-up every half second reuses the five: none is ever made.
    auto* pos = testsupport::UiTestDriver::Find(kPage + "TruckPlane/MoneyPos");
    // Waiting 0.55 s clears the half-second limit on each pass, so twelve calls ask for more
    // pop-ups than the pool of five holds. The child count would grow if one were created instead
    // of reused.
    for (int i = 0; i < 12; ++i) {
        ui.Wait(0.55f);
        page->PlayMoneyAnimation(10);
        EXPECT_EQ(pos->childCount(), 5);
    }
    // Gives the last pop-ups time to land, after which all five must be back in the pool.
    Play(3);
    EXPECT_EQ(page->IdleMoneyPopups(), 5u);
}

TEST(SellMiddleFormat, TimeOfDayTextOfSeconds) {
    // 3725 is 1 × 3600 + 2 × 60 + 5. Fractions are cut, not rounded (59.9 gives 59), and hours run
    // on past a day: 360000 / 3600 = 100. Negative and NaN seconds read as zero; NaN needs its own
    // handling because converting it to an integer is undefined in C++.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {0, "00:00:00"}, {59.9, "00:00:59"}, {-4, "00:00:00"}, {NAN, "00:00:00"},
                 {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(Sell_Middle::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(SalesPageTest, TransportAndSellingUpgradesRaiseEverySellLineAndGreyWhenUnaffordable) {
    Given(false);
    OpenSales();
    // Both prices are copied before buying, since the records are live.
    const float transportCost = Lines()[0].transportUpgradeCost, sellCost = Lines()[0].sellUpgradeCost;
    EXPECT_EQ(ui.Text(kPage + "SellPlane_1/SellPlane_1_UpgradeBtn"), Num(transportCost));
    // Exactly the two prices: after the first purchase just enough is left for the second, and
    // after the second both buttons must grey. The event makes the page look at the new gold
    // before the first tap.
    Money().goldNum = transportCost + sellCost;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    ASSERT_TRUE(Tap(kPage + "SellPlane_1/SellPlane_1_UpgradeBtn"));
    ASSERT_TRUE(Tap(kPage + "SellPlane_2/SellPlane_2_UpgradeBtn"));
    // One press on the shared upgrade has to reach each sell line, not just the first, whose
    // values the page's labels are compared with.
    for (const SellLineData& line : Lines()) {
        EXPECT_EQ(line.transportLevel, 1);
        EXPECT_EQ(line.sellLevel, 1);
    }
    EXPECT_EQ(ui.Text(kPage + "SellPlane_1/TransportLevelTmp"), "等级 1");
    EXPECT_EQ(ui.Text(kPage + "SellPlane_2/SellLevelTmp"), "等级 1");
    // The label gives the speed per game day and the record per second. A game day lasts 5 s, as
    // the promotion texts also show: 200 s is written as 40 days.
    EXPECT_EQ(ui.Text(kPage + "SellPlane_1/SellPlane_1_OrderSpeed"),
              "运输速度：" + Num(Lines()[0].ActualTransportSpeed() * 5) + "/天/产线");
    EXPECT_LT(Money().goldNum, 1);
    EXPECT_FALSE(Interactable(kPage + "SellPlane_1/SellPlane_1_UpgradeBtn"));
    EXPECT_FALSE(Interactable(kPage + "SellPlane_2/SellPlane_2_UpgradeBtn"));
}

TEST_F(SalesPageTest, StockCardsAreSpentInTheStockDialogAndSavedAtOnce) {
    Given(false);
    Money().stockCardNum = 15;
    OpenSales();
    ASSERT_TRUE(OpenDialog(kPage + "SellPlane_3/SellPlane_3_UpgradeBtn", "StockUpgradePanel"));
    EXPECT_EQ(ui.Text(kStock + "StockCardNumTmp"), "总库存卡：15");
    // Read before the upgrade. The dialog shows the limit now and, beside it, the limit after one
    // more upgrade, which is the current one times the upgrade factor.
    const double limit = Products()[0].stockNumLimit();
    EXPECT_EQ(ui.Text(kStock + "ProductBlock/ProductStockNum1"), Num(limit));
    EXPECT_EQ(ui.Text(kStock + "ProductBlock/ProductStockNum2"), Num(limit * Products()[0].productStockLimitUpgradeBuff));
    ASSERT_TRUE(Tap(kStock + "ProductBlock/StockUpgradeConfirmBtn1"));
    // The product upgrade costs 5 cards (15 to 10) and raises the level of each product, whether
    // it is unlocked or not.
    for (const ProductData& p : Products()) EXPECT_EQ(p.productStockLimitLevel, 1) << "locked products too";
    EXPECT_EQ(Money().stockCardNum, 10);
    EXPECT_EQ(ui.Text(kStock + "ProductBlock/ProductStockNum1"), Num(Products()[0].stockNumLimit()));
    // Copied because the purchase also sets the price of the next upgrade, while both the cards
    // left and the new price are worked out from the old one.
    const int32_t price = Lines()[0].sellLimitUpgradeCost;
    ASSERT_TRUE(Tap(kStock + "SellBlock/StockUpgradeConfirmBtn2"));
    for (const SellLineData& line : Lines()) EXPECT_EQ(line.sellLimitLevel, 1);
    // The next price is the old one times its factor, rounded to a whole number. In the default
    // rounding mode nearbyint takes halves to the even neighbour, so 2.5 becomes 2; another way of
    // rounding could differ by one card.
    EXPECT_EQ(Lines()[0].sellLimitUpgradeCost,
              static_cast<int32_t>(std::nearbyint(price * Lines()[0].sellLimitUpgradeCostBuff)));
    EXPECT_EQ(Money().stockCardNum, 10 - price);
    // Read while the dialog is still open, so the save must come from the purchase and not from
    // closing. The searches expect JSON without a space after the colon.
    const std::string saved = SavedText();
    EXPECT_NE(saved.find("\"stockCardNum\":" + std::to_string(10 - price)), std::string::npos);
    EXPECT_NE(saved.find("\"productStockLimitLevel\":1"), std::string::npos);
    ASSERT_TRUE(Tap("StockUpgradePanel/Frame/CloseBtn"));
    EXPECT_FALSE(ui.IsShown("StockUpgradePanel"));
    EXPECT_EQ(ui.Text(kPage + "SellPlane_3/CurrentStockNum"), "当前库存卡：" + std::to_string(10 - price));
}

TEST_F(SalesPageTest, AStockUpgradePressedTwiceInOneFrameIsBoughtOnceAndTheSecondSaysWhy) {
    Given(false);
    // Enough for a single product upgrade, so the second press of the same frame finds no cards
    // left. It must change neither the cards nor the level and only bring up the message.
    Money().stockCardNum = 5;
    OpenSales();
    ASSERT_TRUE(OpenDialog(kPage + "SellPlane_3/SellPlane_3_UpgradeBtn", "StockUpgradePanel"));
    ASSERT_TRUE(DoubleTap(kStock + "ProductBlock/StockUpgradeConfirmBtn1"));
    EXPECT_EQ(Money().stockCardNum, 0);
    EXPECT_EQ(Products()[0].productStockLimitLevel, 1);
    EXPECT_EQ(Tip(), "库存卡不足");
    EXPECT_FALSE(Interactable(kStock + "ProductBlock/StockUpgradeConfirmBtn1")) << "greyed now";
    // The selling upgrade is paid from the same cards, so it greys too although it was not
    // pressed.
    EXPECT_FALSE(Interactable(kStock + "SellBlock/StockUpgradeConfirmBtn2"));
    Play(2.2);
    EXPECT_EQ(Tip(), "") << "the message goes after 2 s";
}

TEST_F(SalesPageTest, ThePromotionIsIntroducedOnceThenPlannedAndStarted) {
    // Unlocked but not yet introduced, the one state in which the guide box is offered.
    Given(true, false);
    OpenSales();
    ASSERT_TRUE(ui.IsShown(kBox + "GuideBtn"));
    EXPECT_TRUE(ui.IsShown(kBox + "GuideTaskTmp")) << "the introduction has a title";
    EXPECT_EQ(ui.Text(kBox + "GuideTaskTmp"), "了解促销活动");
    EXPECT_FALSE(ui.IsShown(kBox + "GuideProgressTmp")) << "and no progress";
    EXPECT_FALSE(ui.IsShown(kPage + "SalesPlane4")) << "hidden until introduced";
    // Pressed twice to show that the second press on a box already used does no harm. Afterwards
    // the flag is set, the promotion area is visible and the box no longer exists.
    ASSERT_TRUE(DoubleTap(kBox + "GuideBtn"));
    Play(0.5);
    EXPECT_TRUE(Store()->GuideTaskData()->specialTask101Shown);
    EXPECT_TRUE(ui.IsShown(kPage + "SalesPlane4"));
    EXPECT_EQ(Sales()->GuideBox(), nullptr);
    // Leaving the page and coming back would offer the box again if that depended on the unlock
    // alone and not on the saved flag.
    Tab(1);
    Tab(2);
    EXPECT_EQ(Sales()->GuideBox(), nullptr) << "offered once";

    // The plan starts at 8.0 with 20 diamonds. Each diamond buys 10 s: 20 give 200 s, which is 40
    // days of 5 s, or about 3.3 minutes.
    EXPECT_EQ(ui.Text(kPromo + "ResultTmp1"), "促销：8.0折");
    EXPECT_EQ(ui.Text(kPromo + "ResultTmp3"), "预计持续时间：40天（约3.3min）");
    ASSERT_TRUE(OpenDialog(kPromo + "SalesPlane_1_ChangePlane", "SaleSetting"));
    // A press moves the discount by 0.5 and the diamonds by 10, so this plans 7.0 with 30
    // diamonds: 300 s, 60 days, 5 minutes. The dialog writes that as "5min" and the page as
    // "5.0min"; the two labels format it differently.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tap(kPlan + "DiscountReduceBtn"));
    ASSERT_TRUE(Tap(kPlan + "DiamondAddBtn"));
    EXPECT_EQ(ui.Text(kPlan + "DiscountNum"), "7.0折");
    EXPECT_EQ(ui.Text(kPlan + "DiamondPutInNum"), "30");
    EXPECT_EQ(ui.Text(kPlan + "PreviewBk/SaleLastTime"), "促销持续时间：60天（约5min）");
    ASSERT_TRUE(Tap(kPlan + "ConfirmBtn"));
    EXPECT_FALSE(ui.IsShown("SaleSetting"));
    EXPECT_EQ(ui.Text(kPromo + "ResultTmp1"), "促销：7.0折");
    EXPECT_EQ(ui.Text(kPromo + "ResultTmp3"), "预计持续时间：60天（约5.0min）");
    EXPECT_EQ(ui.Text(kPromo + "SalesPlane_1_OpenPlane/OpenSaleState/OpenPlaneTmp2"), "30");

    const int32_t diamonds = Money().diamondNum;
    ASSERT_TRUE(Tap(kPromo + "SalesPlane_1_OpenPlane"));
    EXPECT_EQ(Money().diamondNum, diamonds - 30);
    EXPECT_TRUE(Lines()[0].isOnSale);
    EXPECT_TRUE(ui.IsShown(kPromo + "SalesPlane_1_OpenPlane/DurationState"));
    EXPECT_EQ(ui.Text(kPromo + "SalesPlane_1_OpenPlane/DurationState/DurationTmp"), "剩余00:05:00");
    EXPECT_EQ(ui.Text(kPromo + "ResultTmp1"), "促销中：7.0折");
    EXPECT_FALSE(ui.IsShown(kPromo + "SalesPlane_1_ChangePlane")) << "no plan during a promotion";
    EXPECT_FALSE(Interactable(kPromo + "SalesPlane_1_OpenPlane"));
    // With the 241 s further down this makes 302 s, just past the promotion's 300 s, so the button
    // is then seen waiting for the next one.
    Play(61);
    EXPECT_EQ(ui.Text(kPromo + "SalesPlane_1_OpenPlane/DurationState/DurationTmp"), "剩余00:04:00");
    Play(241);
    EXPECT_FALSE(Lines()[0].isOnSale);
    EXPECT_TRUE(ui.IsShown(kPromo + "SalesPlane_1_OpenPlane/IntervalState"));
    EXPECT_EQ(ui.Text(kPromo + "SalesPlane_1_OpenPlane/IntervalState/IntervalTmp1"), "下次促销");
}

// Every game day refreshes the page (the wages change the gold): the
// promotion button shows one of its three states, and a day on which that
// state stays as it was switches nothing on or off (each switch lays the page
// out again), while a day on which it changes shows the new one.
TEST_F(SalesPageTest, AGameDaySwitchesThePromotionStateOnlyWhenItChanges) {
    Given(true);
    Money().diamondNum = 100;
    OpenSales();
    const std::string button = kPromo + "SalesPlane_1_OpenPlane/";
    struct Case {
        const char* name;
        bool onSale;
        double interval;
        const char* shown;
    };
    // The rows run in order on one open page, and each row after the first asks for another state
    // than the row before it, so its first update has to switch the button.
    const Case cases[] = {
        {"ready to start", false, 0, "OpenSaleState"},
        {"running", true, 0, "DurationState"},
        {"waiting for the next", false, 100, "IntervalState"},
        {"ready again", false, 0, "OpenSaleState"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines()[0].isOnSale = c.onSale;
        Lines()[0].remainingSaleTime = c.onSale ? 100 : 0;
        Lines()[0].saleIntervalTime = c.interval;
        // The daily update is raised by hand and no time is played, so the remaining 100 s or the
        // interval is still as set when the page reads it.
        TimeManager::OnDailyUpdate.Invoke();
        // Checks all three states, so a row fails when the old state stays visible beside the new
        // one.
        for (const char* state : {"OpenSaleState", "DurationState", "IntervalState"})
            EXPECT_EQ(ui.IsShown(button + state), std::string(state) == c.shown) << state;
        EXPECT_EQ(ui.IsShown(kPromo + "SalesPlane_1_ChangePlane"), !c.onSale);
        // Read after the first update, which may rightly switch objects on and off. The second
        // finds the same state, and an unchanged version proves that it touched nothing in the
        // tree.
        const uint64_t before = engine::GameObject::TreeVersion();
        TimeManager::OnDailyUpdate.Invoke();
        EXPECT_EQ(engine::GameObject::TreeVersion(), before) << "the same state again switches nothing";
    }
}

TEST_F(SalesPageTest, APromotionWithTooFewDiamondsIsGreyedAndSaysWhy) {
    Given(true);
    Money().diamondNum = 15;
    OpenSales();
    EXPECT_FALSE(Interactable(kPromo + "SalesPlane_1_OpenPlane"));
    // Skips the greyed button, so the diamond check inside StartSale is tested on its own: it must
    // refuse with a message and leave both the sale and the diamonds as they were.
    Sales()->sellLogicComponent()->StartSale();  // a press that reaches the logic anyway
    EXPECT_EQ(Tip(), "钻石不足");
    EXPECT_FALSE(Lines()[0].isOnSale);
    EXPECT_EQ(Money().diamondNum, 15);
    // Exactly the price of the starting plan: having just enough counts as enough, and it leaves
    // zero.
    Money().diamondNum = 20;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_TRUE(Interactable(kPromo + "SalesPlane_1_OpenPlane"));
    ASSERT_TRUE(Tap(kPromo + "SalesPlane_1_OpenPlane"));
    EXPECT_EQ(Money().diamondNum, 0);
}

TEST_F(SalesPageTest, ALockedPromotionAreaShowsItsCondition) {
    Given(false);
    OpenSales();
    // SalesLock and SalesUnlock sit side by side under PromoBody, and only one of them may show.
    // The area as a whole is visible because Given marks it as introduced by default.
    EXPECT_FALSE(ui.IsShown(kPromo));
    EXPECT_TRUE(ui.IsShown(kPage + "SalesPlane4/PromoBody/SalesLock"));
    EXPECT_EQ(ui.Text(kPage + "SalesPlane4/PromoBody/SalesLock/SalesLockTmp"), "解锁：礼服产线达到30级");
}

TEST_F(SalesPageTest, ThePlanStaysInItsRanges) {
    Given(true);
    OpenSales();
    ASSERT_TRUE(OpenDialog(kPromo + "SalesPlane_1_ChangePlane", "SaleSetting"));
    EXPECT_FALSE(Interactable(kPlan + "DiscountAddBtn")) << "8.0 is the top";
    // Eight steps of 0.5 lead from 8.0 to 4.0, the lowest discount figure, where the button greys.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Tap(kPlan + "DiscountReduceBtn")) << i;
    EXPECT_EQ(ui.Text(kPlan + "DiscountNum"), "4.0折");
    EXPECT_FALSE(Interactable(kPlan + "DiscountReduceBtn"));
    EXPECT_EQ(ui.Text(kPlan + "PreviewBk/SaleEffect"), "预计促销效果：运输及销售速度*4.3倍");
    // The plan starts at its minimum of 20 diamonds, so these presses go through but change
    // nothing.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tap(kPlan + "DiamondReduceBtn"));
    EXPECT_EQ(ui.Text(kPlan + "DiamondPutInNum"), "20");
    EXPECT_EQ(ui.Text(kPlan + "PreviewBk/SaleLastTime"), "促销持续时间：40天（约3.3min）");
    // Eight presses take 20 to 100 and the last two stay at that limit. 100 diamonds give 1000 s,
    // which is 200 days or 16.7 minutes.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Tap(kPlan + "DiamondAddBtn"));
    EXPECT_EQ(ui.Text(kPlan + "DiamondPutInNum"), "100");
    EXPECT_EQ(ui.Text(kPlan + "PreviewBk/SaleLastTime"), "促销持续时间：200天（约16.7min）");
    // Closing drops the edits; the next showing starts from the record.
    ASSERT_TRUE(Tap("SaleSetting/Frame/CloseBtn"));
    // Compared exactly, not within a tolerance: the edits stayed in the dialog, so the recorded
    // discount must be the untouched 0.8f.
    EXPECT_EQ(Lines()[0].discountNum, 0.8f);
    EXPECT_EQ(Lines()[0].salePutInDiamond, 20);
    ASSERT_TRUE(OpenDialog(kPromo + "SalesPlane_1_ChangePlane", "SaleSetting"));
    EXPECT_EQ(ui.Text(kPlan + "DiscountNum"), "8.0折");
}

TEST_F(SalesPageTest, ThePlanPreviewShowsTheLengthThePromotionRuns) {
    Given(true);
    // A drawn bonus that lengthens promotions by 13 %.
    BuffData& bonus = Store()->BuffData()->front();
    // The first bonus of the store is rewritten for this test, so the result does not hang on what
    // that bonus does in the game's data. It is acquired before the page opens.
    bonus.buffEffect = BuffEffect::AddSaleLastTime;
    bonus.buffEffectValueType = 1;
    bonus.buffEffectValue = 0.13f;
    BuffSystem::Instance()->AcquireBuff(&bonus);
    OpenSales();
    const double length = Lines()[0].SaleLastTime();
    // 200 s × 1.13 = 226 s. The tolerance covers 0.13f, which has no exact binary form. The texts
    // below follow from it: 226 / 5 = 45.2, shown as 45 days, and 226 / 60 = 3.77, shown as 3.8
    // minutes.
    ASSERT_NEAR(length, 226, 0.01);
    ASSERT_TRUE(OpenDialog(kPromo + "SalesPlane_1_ChangePlane", "SaleSetting"));
    EXPECT_EQ(ui.Text(kPlan + "PreviewBk/SaleLastTime"), "促销持续时间：45天（约3.8min）") << "20 diamonds with the bonus";
    EXPECT_EQ(ui.Text(kPromo + "ResultTmp3"), "预计持续时间：45天（约3.8min）");
    ASSERT_TRUE(Tap(kPlan + "ConfirmBtn"));
    ASSERT_TRUE(Tap(kPromo + "SalesPlane_1_OpenPlane"));
    EXPECT_NEAR(Lines()[0].remainingSaleTime, 226, 0.01) << "the promotion runs what the plan said";
    // 226 s is 3 × 60 + 46. A promotion started without the bonus would show 00:03:20 here.
    EXPECT_EQ(ui.Text(kPromo + "SalesPlane_1_OpenPlane/DurationState/DurationTmp"), "剩余00:03:46");
}

TEST_F(SalesPageTest, TheHelpOpensAndClosesWithEitherButton) {
    Given(false);
    OpenSales();
    // The second round also proves that the dialog opens again after having been closed.
    for (const char* close : {"HelpSellPanel/Frame/Content/HelpConfirmBtn", "HelpSellPanel/Frame/HelpCloseBtn"}) {
        ASSERT_TRUE(OpenDialog(kPage + "TruckPlane/HelpBtn", "HelpSellPanel"));
        ASSERT_TRUE(Tap(close));
        EXPECT_FALSE(ui.IsShown("HelpSellPanel")) << close;
    }
}

TEST_F(SalesPageTest, NoAmountShowsNaNInfinityOrANegativeStock) {
    Given(false);
    OpenSales();
    // A plain "below zero" test catches -7 and minus infinity but not NaN, for which comparisons
    // are false, nor plus infinity. All four must end up as a stock of 0.
    for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), -7.0}) {
        Products()[0].stockNum = bad;
        Lines()[0].saleStockNum = bad;
        EventCenter::Instance()->EventTrigger(E_EventType::E_SellLine_Updated);
        for (const char* label : {"TruckPlane/ProductStockTmp", "TruckPlane/SellStockTmp"}) {
            const std::string shown = ui.Text(kPage + label);
            // The text is stock, slash, limit, so "0/" at the very start means the stock itself
            // reads zero; a search anywhere in the text would also accept "10/".
            EXPECT_EQ(shown.rfind("0/", 0), 0u) << label << " " << shown;
            EXPECT_EQ(shown.find("NaN"), std::string::npos);
            EXPECT_EQ(shown.find("Infinity"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace economytest
