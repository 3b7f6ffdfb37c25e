// Transport and sales: loads, the 6-second trip, sales every second, the two
// upgrades, the unlock gate, goods on the truck across a restart, and the
// promotion with its cool-down on the wall clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/company/CompanyTest.h"
#include "game/company/FakeSellDisplay.h"
#include "game/company/SellLogic.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/util/FormatNumData.h"
#include "game/support/TimeServer.h"

namespace companytest {
namespace {

constexpr int64_t kStart = 1'750'000'000;  // device clock at the start of each case, Unix seconds

class SellLogicTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        device_.SetSeconds(kStart);
        NewGame();
        store_->GuideTaskData()->isGuideCompleted = true;
        store_->GuideTaskData()->currentTaskId = 11;
        for (ProductData& p : *store_->ProductData()) p.stockNum = 0;
    }
    // The sales page stand-in with the logic on it, display bound.
    SellLogic* Attach(bool bind = true) {
        engine::GameObject* page = engine::GameObject::Create("Sell_Middle");
        display_ = page->AddComponent<FakeSellDisplay>();
        logic_ = page->AddComponent<SellLogic>();
        if (bind) logic_->InitTransportUI(display_);
        return logic_;
    }
    void Relaunch() {
        Restart();
        store_ = Load();
    }
    SellLineData& Sell(size_t i) { return (*store_->SellLineData())[i]; }
    ProductData& Factory(size_t i) { return (*store_->ProductData())[i]; }

    SellLogic* logic_ = nullptr;
    EventLog events_;
};

TEST_F(SellLogicTest, ALoadIsTheLeastOfFactoryStockTenSecondsOfTransportAndShopRoom) {
    struct Case {
        double factory, speed, limit, shop, load;
    };
    const Case cases[] = {
        {50, 3, 100, 90, 10},   // the room
        {50, 3, 100, 0, 30},    // ten seconds of transport
        {12.5, 3, 100, 0, 12.5},
        {50, 3, 100, 120, 0},   // more than the limit in the shop: nothing
    };
    Attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factory + c.shop);
        Factory(0).stockNum = c.factory;
        Sell(0).transportSpeed = c.speed;
        Sell(0).originalSellNumLimit = c.limit;
        Sell(0).saleStockNum = c.shop;
        Factory(1).stockNum = 4;  // the second line loads as usual
        logic_->CalculateNextTransportAmount();
        EXPECT_DOUBLE_EQ(logic_->nextTransportAmount, c.load + 4);
    }
}

TEST_F(SellLogicTest, ATripTakesSixSecondsAcrossThePageAndDeliversOnArrival) {
    Attach();
    events_.Listen({E_EventType::E_SellLine_Updated, E_EventType::E_Production_Completed});
    Play(3);
    EXPECT_FALSE(logic_->isTransporting);  // nothing in the factory
    EXPECT_EQ(display_->carText, "0");

    Sell(0).sellSpeed = 0;  // keep the shop as delivered
    const double load = Sell(0).ActualTransportSpeed() * 10;
    Factory(0).stockNum = load;  // one truck load, so no second trip follows at once
    Play(1);  // the next dispatch check
    ASSERT_TRUE(logic_->isTransporting);
    const double started = logic_->transportStartTime;
    EXPECT_DOUBLE_EQ(Factory(0).stockNum, 0.0);
    EXPECT_TRUE(display_->shaking);
    EXPECT_EQ(events_.Only({E_EventType::E_Production_Completed, E_EventType::E_SellLine_Updated}),
              (std::vector<std::string>{"E_Production_Completed", "E_SellLine_Updated"}));

    const int writesBefore = display_->textWrites;
    while (engine::Time::TotalTime() - started < 3.0 - 1e-6) Frames(1, 0.1f);
    EXPECT_LE(display_->textWrites - writesBefore, 1) << "the same load is not written to the label every frame";
    EXPECT_NEAR(display_->carX, 100.0f + 220.0f, 0.01f);
    EXPECT_EQ(display_->shakeBaseX, display_->carX);
    EXPECT_EQ(display_->carText, FormatNumData::Instance()->FormatNumber(load));
    while (engine::Time::TotalTime() - started < 6.0) {
        EXPECT_EQ(Sell(0).saleStockNum, 0.0);
        Frames(1, 0.1f);
    }
    // Arrived on the first frame at or after 6 s.
    EXPECT_FALSE(logic_->isTransporting);
    EXPECT_DOUBLE_EQ(Sell(0).saleStockNum, load);
    EXPECT_FALSE(display_->shaking);
    EXPECT_EQ(display_->carX, 100.0f);
    EXPECT_EQ(display_->carText, "0");

    Factory(0).stockNum = 5;
    Play(1);
    EXPECT_TRUE(logic_->isTransporting);  // the next trip within a second
}

TEST_F(SellLogicTest, EachSecondEveryShopSellsUpToItsSpeedForGold) {
    struct Case {
        double shop, speed;
        bool onSale;
        double sold;
        float unitPrice;
    };
    const Case cases[] = {{2.5, 4, false, 2.5, 5.0f}, {10, 4, false, 4, 5.0f}, {10, 4, true, -1, 5.0f * 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop);
        Relaunch();
        events_.Clear();
        Sell(0).saleStockNum = c.shop;
        Sell(0).sellSpeed = c.speed;
        Sell(0).isOnSale = c.onSale;
        const double speed = Sell(0).ActualSellSpeed();  // the promotion raises it
        const double sold = c.sold >= 0 ? c.sold : std::min(c.shop, speed);
        store_->BaseResource()->goldNum = 1000;
        store_->GuideTaskData()->currentTaskId = 11;
        Attach();
        events_.Listen({E_EventType::E_SellLine_Updated, E_EventType::E_BaseResource_Updated});
        logic_->ProcessSales();
        EXPECT_DOUBLE_EQ(Sell(0).saleStockNum, c.shop - sold);
        const double income = sold * static_cast<double>(c.unitPrice);
        EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum, 1000 + income);
        ASSERT_EQ(display_->moneyAnimations.size(), 1u);
        EXPECT_FLOAT_EQ(display_->moneyAnimations[0], static_cast<float>(income));
        EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_SellLine_Updated", "E_BaseResource_Updated"}));
    }
}

TEST_F(SellLogicTest, WithTheSalesSystemLockedNothingIsSoldOrCarried) {
    struct Case {
        int32_t guideTask;
        int hook;  // -1 none, 0 answers locked, 1 answers unlocked
        bool works;
    };
    const Case cases[] = {{3, -1, false}, {4, -1, true}, {11, 0, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guideTask << " " << c.hook);
        Relaunch();
        store_->GuideTaskData()->currentTaskId = c.guideTask;
        if (c.hook >= 0) SellLogic::SetSellSystemUnlockedQuery([works = c.hook == 1] { return works; });
        Factory(0).stockNum = 20;
        Sell(0).saleStockNum = 20;
        Attach();
        Play(1.5);
        EXPECT_EQ(logic_->isTransporting, c.works);
        EXPECT_EQ(Sell(0).saleStockNum < 20, c.works);
    }
}

TEST_F(SellLogicTest, TheSharedUpgradesArePaidInWholeGoldFromTheFirstLinesPrice) {
    Attach();
    events_.Listen({E_EventType::E_SellLine_Updated, E_EventType::E_BaseResource_Updated});
    const float otherPrice = Sell(1).sellUpgradeCost;
    Sell(0).sellUpgradeCost = 123.9f;
    store_->BaseResource()->goldNum = 123.8;
    EXPECT_FALSE(logic_->UpgradeAllSellLines(SellLogic::UpgradeType::Sell));
    EXPECT_TRUE(events_.Names().empty());

    store_->BaseResource()->goldNum = static_cast<double>(123.9f);
    EXPECT_TRUE(logic_->UpgradeAllSellLines(SellLogic::UpgradeType::Sell));
    EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum, static_cast<double>(123.9f) - 123);
    for (const SellLineData& line : *store_->SellLineData()) {
        EXPECT_EQ(line.sellLevel, 1);
        EXPECT_EQ(line.transportLevel, 0);
    }
    EXPECT_EQ(Sell(0).sellUpgradeCost, 123.9f * Sell(0).sellUpgradeCostBuff);
    EXPECT_EQ(Sell(1).sellUpgradeCost, otherPrice);
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_BaseResource_Updated", "E_SellLine_Updated"}));
    EXPECT_EQ(SavedJson()["SellLineSave"][0]["sellLevel"], 1);

    // One line: only that line, by its own price.
    store_->BaseResource()->goldNum = 1e6;
    const float price2 = Sell(2).transportUpgradeCost;
    EXPECT_TRUE(logic_->UpgradeSellLine(2, SellLogic::UpgradeType::Transport));
    EXPECT_EQ(store_->BaseResource()->goldNum, 1e6 - std::trunc(price2));
    EXPECT_EQ(Sell(2).transportLevel, 1);
    EXPECT_EQ(Sell(1).transportLevel, 0);
    EXPECT_EQ(Sell(2).transportUpgradeCost, price2 * Sell(2).transportUpgradeCostBuff);
    EXPECT_FALSE(logic_->UpgradeSellLine(12, SellLogic::UpgradeType::Transport));
}

TEST_F(SellLogicTest, GoodsOnTheTruckSurviveQuittingMidTripAndAreNeverCountedTwice) {
    Factory(0).stockNum = 15;
    Attach();
    Play(1);
    ASSERT_TRUE(logic_->isTransporting);
    const double load = logic_->nextTransportAmount;
    ASSERT_GT(load, 0.0);
    // Saved while driving: the load is written as delivered to its shop.
    const nlohmann::json driving = SavedJson();
    EXPECT_EQ(driving["ProductLinesSave"]["AllProductSaveData"][0]["stockNum"], 15.0 - load);
    EXPECT_EQ(driving["SellLineSave"][0]["saleStockNum"], load);
    Play(2);

    Relaunch();  // quit and start again three seconds into the trip
    EXPECT_EQ(Factory(0).stockNum, 15.0 - load);
    EXPECT_EQ(Sell(0).saleStockNum, load);

    // The new launch sells it and carries the rest; the goods are counted once.
    store_->GuideTaskData()->currentTaskId = 11;
    const double goldBefore = store_->BaseResource()->goldNum;
    Attach();
    Play(8);
    store_->SafeSaveAllData();
    const double sold = (store_->BaseResource()->goldNum - goldBefore) / 5.0;  // 5 gold a T-shirt
    const nlohmann::json saved = SavedJson();
    const double shop = saved["SellLineSave"][0]["saleStockNum"].get<double>();
    const double factory = saved["ProductLinesSave"]["AllProductSaveData"][0]["stockNum"].get<double>();
    EXPECT_GT(sold, load - 1e-9) << "what the truck carried was on sale at once";
    EXPECT_DOUBLE_EQ(shop + factory + sold, 15.0);
    EXPECT_EQ(Factory(0).inTransitNum, 0.0);
}

// Seen in play: after a quit during a trip the page showed "库存:700/400" and
// the line stood still until the excess drained, because the goods on the
// truck came back as factory stock on top of a factory that had refilled.
TEST_F(SellLogicTest, AQuitDuringATripKeepsTheFactoryAndTheShopWithinTheirLimits) {
    const double factoryLimit = Factory(0).stockNumLimit();
    Factory(0).stockNum = factoryLimit;
    Attach();
    Play(1);
    ASSERT_TRUE(logic_->isTransporting);
    const double load = logic_->nextTransportAmount;
    ASSERT_GT(load, 0.0);
    Factory(0).stockNum = factoryLimit;  // the line refills while the truck is on the road
    const double shopBefore = Sell(0).saleStockNum;

    Relaunch();
    EXPECT_EQ(Factory(0).stockNum, factoryLimit);
    EXPECT_EQ(Sell(0).saleStockNum, shopBefore + load);
    EXPECT_LE(Sell(0).saleStockNum, Sell(0).SellNumLimit());
}

TEST_F(SellLogicTest, ARebuildDropsTheTripUnderWay) {
    Factory(0).stockNum = 15;
    Attach();
    Play(1);
    ASSERT_TRUE(logic_->isTransporting);
    EventCenter::Instance()->EventTrigger(E_EventType::E_Rebuild_Completed);
    EXPECT_FALSE(logic_->isTransporting);
    EXPECT_TRUE(logic_->currentTransports.empty());
    EXPECT_EQ(Factory(0).inTransitNum, 0.0);
    EXPECT_FALSE(display_->shaking);
    Play(7);
    EXPECT_EQ(Sell(0).saleStockNum, 0.0);
}

// ---- promotions ----

TEST_F(SellLogicTest, APromotionCostsItsStakeRunsItsLengthThenCoolsDown) {
    store_->BaseResource()->diamondNum = 20;
    Attach();
    events_.Listen({E_EventType::E_SellLine_Updated, E_EventType::E_BaseResource_Updated});
    logic_->StartSale();
    EXPECT_EQ(store_->BaseResource()->diamondNum, 0);
    const double length = 200.0 * records::Modifier(ModifierType::AddSaleLastTime);
    for (const SellLineData& line : *store_->SellLineData()) {
        EXPECT_TRUE(line.isOnSale);
        EXPECT_EQ(line.remainingSaleTime, length);
        EXPECT_EQ(line.saleStartTimestamp, kStart);
    }
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_BaseResource_Updated", "E_SellLine_Updated"}));
    EXPECT_TRUE(SavedJson()["SellLineSave"][0]["isOnSale"].get<bool>());

    store_->BaseResource()->diamondNum = 100;
    logic_->StartSale();  // during the promotion: ignored
    EXPECT_EQ(store_->BaseResource()->diamondNum, 100);

    Play(50);
    EXPECT_NEAR(Sell(3).remainingSaleTime, length - 50, 1.0);
    Play(length - 50);
    const double interval = Sell(0).SaleIntervalBaseTime();
    EXPECT_FALSE(logic_->IsOnSale());
    EXPECT_NEAR(Sell(0).saleIntervalTime, interval, 1.0);
    EXPECT_NEAR(static_cast<double>(Sell(0).intervalStartTimestamp), kStart + length, 1.0);
    logic_->StartSale();  // during the cool-down: ignored
    EXPECT_EQ(store_->BaseResource()->diamondNum, 100);

    Play(interval + 1);
    EXPECT_EQ(Sell(0).saleIntervalTime, 0.0);
    EXPECT_EQ(Sell(0).intervalStartTimestamp, 0);
    EXPECT_EQ(SavedJson()["SellLineSave"][0]["intervalStartTimestamp"], 0);
}

TEST_F(SellLogicTest, TooFewDiamondsShowTheNoticeAndChangeNothing) {
    store_->BaseResource()->diamondNum = 19;
    Attach();
    logic_->StartSale();
    EXPECT_EQ(display_->tips, (std::vector<std::string>{"钻石不足/2"}));
    EXPECT_EQ(store_->BaseResource()->diamondNum, 19);
    EXPECT_FALSE(logic_->IsOnSale());
    EXPECT_FALSE(SaveExists());
}

TEST_F(SellLogicTest, ARestoredPromotionKeepsItsLengthAndCoolsDownFromItsRealEnd) {
    struct Case {
        const char* what;
        double savedLength;  // 0: a save from before the length was kept
        int64_t awaySeconds;  // from the start to the relaunch
        bool onSale;
        double interval;      // cool-down left after the restore (0: none)
    };
    const double cool = 300;  // the shipped table's interval, no research yet
    const Case cases[] = {
        {"running, started with 30 diamonds", 300, 250, true, 0},
        {"running, length not saved", 0, 150, true, 0},
        {"length not saved, over by today's length", 0, 250, false, cool - 50},
        {"ended while away", 300, 360, false, cool - 60},
        {"ended and cooled down while away", 300, 300 + 400, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        for (SellLineData& line : *store_->SellLineData()) {
            line.isOnSale = true;
            line.saleStartTimestamp = kStart;
            line.remainingSaleTime = 10;
            line.saleTotalDuration = c.savedLength;
        }
        store_->SaveAllData();
        Relaunch();
        device_.SetSeconds(kStart + c.awaySeconds);
        Attach();
        logic_->RestorePromotionStates();
        EXPECT_EQ(logic_->IsOnSale(), c.onSale);
        EXPECT_NEAR(Sell(0).saleIntervalTime, c.interval, 1e-9);
        const nlohmann::json saved = SavedJson()["SellLineSave"][0];
        if (!c.onSale) {
            EXPECT_FALSE(saved["isOnSale"].get<bool>());
            EXPECT_EQ(saved["intervalStartTimestamp"].get<int64_t>(),
                      c.interval > 0 ? kStart + static_cast<int64_t>(c.savedLength > 0 ? c.savedLength : 200) : 0);
        }
        if (c.interval > 0) {
            Play(c.interval + 1);
            EXPECT_EQ(Sell(0).saleIntervalTime, 0.0);
        }
        device_.SetSeconds(kStart);
    }
}

TEST_F(SellLogicTest, ACoolDownOverWhileAwayIsClearedAndSaved) {
    for (SellLineData& line : *store_->SellLineData()) {
        line.saleIntervalTime = 120;
        line.intervalStartTimestamp = kStart;
    }
    store_->SaveAllData();
    Relaunch();
    device_.SetSeconds(kStart + 400);
    Attach();
    logic_->RestorePromotionStates();
    EXPECT_EQ(Sell(0).saleIntervalTime, 0.0);
    EXPECT_EQ(Sell(5).intervalStartTimestamp, 0);
    EXPECT_EQ(SavedJson()["SellLineSave"][5]["intervalStartTimestamp"], 0);
}

// A promotion started on a clock 30 days ahead counts from the first launch
// that sees the clock right, and the save keeps that start; one saved with
// no usable start (1970 east of UTC gives a negative one) is over.
TEST_F(SellLogicTest, APromotionSavedWithAStartInTheFutureOrAtOrBefore1970EndsOnTime) {
    // Started while the clock was 30 days ahead.
    device_.SetSeconds(kStart + 30 * 86400);
    store_->BaseResource()->diamondNum = 100;
    Attach();
    logic_->StartSale();
    ASSERT_TRUE(logic_->IsOnSale());
    const double length = Sell(0).saleTotalDuration;
    ASSERT_GT(length, 100);
    for (int64_t away : {0, 100}) {
        SCOPED_TRACE(away);
        device_.SetSeconds(kStart + away);
        Relaunch();
        Attach();
        logic_->RestorePromotionStates();
        ASSERT_TRUE(logic_->IsOnSale());
        EXPECT_EQ(SavedJson()["SellLineSave"][0]["saleStartTimestamp"].get<int64_t>(), kStart)
            << "the save counts from the first launch on the right clock";
        Play(1);
        EXPECT_NEAR(Sell(0).remainingSaleTime, length - static_cast<double>(away) - 1, 1.5)
            << "not started again at full length";
    }
    device_.SetSeconds(kStart + static_cast<int64_t>(std::ceil(length)) + 1);
    Relaunch();
    Attach();
    logic_->RestorePromotionStates();
    EXPECT_FALSE(logic_->IsOnSale());

    for (int64_t start : {int64_t{-28800}, int64_t{0}}) {
        SCOPED_TRACE(start);
        device_.SetSeconds(kStart);
        Relaunch();
        for (SellLineData& line : *store_->SellLineData()) {
            line.isOnSale = true;
            line.saleStartTimestamp = start;
            line.saleTotalDuration = length;
            line.remainingSaleTime = length;
        }
        store_->SaveAllData();
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch);
            Relaunch();
            Attach();
            logic_->RestorePromotionStates();
            Play(1);
            EXPECT_FALSE(logic_->IsOnSale()) << "never on sale for ever";
            EXPECT_EQ(Sell(0).saleIntervalTime, 0.0) << "its cool-down is over too";
            EXPECT_FALSE(SavedJson()["SellLineSave"][0]["isOnSale"].get<bool>());
        }
        store_->BaseResource()->diamondNum = 100;
        logic_->StartSale();
        EXPECT_TRUE(logic_->IsOnSale()) << "a new promotion can start";
    }
}

// The cool-down after a promotion follows the same rule: begun on a clock
// that was ahead it counts from the first launch on the right clock, and
// one with no usable start is over rather than refusing promotions for ever.
TEST_F(SellLogicTest, ACoolDownSavedWithAStartInTheFutureOrAtOrBefore1970EndsOnTime) {
    const double cool = Sell(0).SaleIntervalBaseTime();
    ASSERT_GT(cool, 100);
    struct Case {
        const char* name;
        int64_t savedStart;
        int64_t relaunchAt;  // device clock, from kStart
        double left;         // cool-down left after the restore
        int64_t savedAfter;  // intervalStartTimestamp in the save after the restore
    };
    const Case cases[] = {
        {"begun 30 days ahead, first launch on the right clock", kStart + 30 * 86400, 0, cool, kStart},
        {"1970 east of UTC", -28800, 0, 0, 0},
        {"1970 exactly", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_.SetSeconds(kStart);
        Relaunch();
        for (SellLineData& line : *store_->SellLineData()) {
            line.isOnSale = false;
            line.saleIntervalTime = cool;
            line.intervalStartTimestamp = c.savedStart;
        }
        store_->SaveAllData();
        device_.SetSeconds(kStart + c.relaunchAt);
        Relaunch();
        Attach();
        logic_->RestorePromotionStates();
        Play(1);
        EXPECT_NEAR(Sell(0).saleIntervalTime, c.left > 0 ? c.left - 1 : 0, 1.5);
        EXPECT_EQ(SavedJson()["SellLineSave"][0]["intervalStartTimestamp"].get<int64_t>(), c.savedAfter);
        if (c.left > 0) {
            // A later launch goes on from there, not from full length.
            device_.SetSeconds(kStart + 100);
            Relaunch();
            Attach();
            logic_->RestorePromotionStates();
            Play(1);
            EXPECT_NEAR(Sell(0).saleIntervalTime, cool - 101, 1.5);
        } else {
            store_->BaseResource()->diamondNum = 100;
            logic_->StartSale();
            EXPECT_TRUE(logic_->IsOnSale()) << "promotions are possible again";
        }
    }
}

#ifdef CC_HAVE_HTTPLIB

// The network clock an hour away from the device clock: a promotion and
// its cool-down count on the device clock across a relaunch.
TEST_F(SellLogicTest, WithTheNetworkClockAnHourAwayAPromotionEndsWhenItsLengthHasPassedOnTheDeviceClock) {
    struct Case {
        const char* name;
        int64_t networkAhead;  // network clock minus device clock
        bool endedWhileAway;   // else relaunched 20 s before its end
    };
    const Case cases[] = {
        {"network an hour ahead, running", 3600, false},
        {"network an hour behind, running", -3600, false},
        {"network an hour ahead, ended while away", 3600, true},
        {"network an hour behind, ended while away", -3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TimeServer server(kStart + c.networkAhead);
        ASSERT_TRUE(server.Ready());
        WriteUserSettings(server.SitesSetting());
        device_.SetSeconds(kStart);
        Relaunch();
        ASSERT_TRUE(testsupport::AwaitNetworkTime());
        ASSERT_NEAR(static_cast<double>(OfflineTimerMgr::Instance()->GetCurrentTimestamp()),
                    static_cast<double>(kStart + c.networkAhead), 5.0);
        store_->BaseResource()->diamondNum = 20;
        Attach();
        logic_->StartSale();
        ASSERT_TRUE(logic_->IsOnSale());
        EXPECT_EQ(SavedJson()["SellLineSave"][0]["saleStartTimestamp"], kStart);
        const double length = Sell(0).saleTotalDuration;
        const int64_t end = kStart + static_cast<int64_t>(std::ceil(length));
        const double cool = Sell(0).SaleIntervalBaseTime();
        ASSERT_GT(cool, 60.0);

        device_.SetSeconds(c.endedWhileAway ? end + 60 : end - 20);
        Relaunch();
        ASSERT_TRUE(testsupport::AwaitNetworkTime());
        Attach();
        logic_->RestorePromotionStates();
        int64_t coolEnd = end + static_cast<int64_t>(std::ceil(cool));
        if (!c.endedWhileAway) {
            ASSERT_TRUE(logic_->IsOnSale());
            // A check each device-clock second until the end.
            for (int64_t at = end - 19; at < end; ++at) {
                device_.SetSeconds(at);
                Frames(1, 1.0f);
            }
            EXPECT_TRUE(logic_->IsOnSale());
            EXPECT_DOUBLE_EQ(Sell(0).remainingSaleTime, length - static_cast<double>(end - 1 - kStart));
            device_.SetSeconds(end);
            Frames(1, 1.0f);
            EXPECT_FALSE(logic_->IsOnSale());
            EXPECT_DOUBLE_EQ(Sell(0).saleIntervalTime, cool);
        } else {
            // The cool-down began at the promotion's end, 60 s ago.
            EXPECT_FALSE(logic_->IsOnSale());
            EXPECT_DOUBLE_EQ(Sell(0).saleIntervalTime, cool - 60);
        }
        EXPECT_EQ(Sell(0).intervalStartTimestamp, end);
        EXPECT_EQ(SavedJson()["SellLineSave"][0]["intervalStartTimestamp"], end);
        // The cool-down ends when its length has passed since the end.
        device_.SetSeconds(coolEnd - 1);
        Frames(1, 1.0f);
        EXPECT_GT(Sell(0).saleIntervalTime, 0.0);
        device_.SetSeconds(coolEnd);
        Frames(1, 1.0f);
        EXPECT_EQ(Sell(0).saleIntervalTime, 0.0);
        EXPECT_EQ(SavedJson()["SellLineSave"][0]["intervalStartTimestamp"], 0);
    }
}

#endif  // CC_HAVE_HTTPLIB

}  // namespace
}  // namespace companytest
