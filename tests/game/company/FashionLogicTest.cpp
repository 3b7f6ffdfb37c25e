// Fashion design on the real tables and save, with the device clock and the
// random draw in the test's hands: the stake and staff in time and chance,
// the outcomes of a claim, refusals, an attempt timed on the wall clock
// across relaunches and shortened, and the fashion tab page and its design
// page working on one attempt side by side.
#include "game/company/FashionLogic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/company/WallClockCompanyTest.h"
#include "game/framework/OfflineTimerMgr.h"

namespace companytest {
namespace {

constexpr int64_t kStart = 1'760'000'000;

class FashionLogicTest : public WallClockCompanyTest {
protected:
    void SetUp() override {
        WallClockCompanyTest::SetUp();
        device_.SetSeconds(kStart);
        Launch();
    }
    void TearDown() override {
        engine::Random::SetSource({});
        FashionLogic::SetResultPresenter({});
        WallClockCompanyTest::TearDown();
    }
    void Launch() {
        store_ = NewGame();
        store_->PeopleData()->Total_People = 30;
        store_->BaseResource()->diamondNum = 1000;
    }
    // The fashion tab page and the design page each carry one.
    FashionLogic* Page(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<FashionLogic>();
    }
    FashionDesignData& Design(size_t i) { return (*store_->FashionDesigns())[i]; }
    nlohmann::json SavedDesign(size_t i) const { return SavedJson()["FashionDesignsSave"][i]; }
    static void Draw(double r) {
        engine::Random::SetSource([r] { return r; });
    }
};

TEST_F(FashionLogicTest, StakeStaffAndFailuresSetTimeChanceAndOutcome) {
    FashionLogic* page = Page("Fashion_Middle");
    FashionDesignData& shirt = Design(0);
    ASSERT_EQ(shirt.FashionId, 1);
    ASSERT_EQ(shirt.designStartChance, 0.008f);
    ASSERT_EQ(shirt.failChanceAdd, 0.1f);
    ASSERT_EQ(shirt.chanceAddBuff(), 1.0f);
    ASSERT_EQ(shirt.baseDesignTime(), 60.0f);
    const float basePrice = (*store_->SellLineData())[0].TheoreticalPrice();

    struct Case {
        const char* name;
        int32_t stake, designers, failures;
        float buffA;  // the design's staff weight
        double draw;
        double time;
        float chance;
        bool success;
    };
    const std::vector<Case> cases = {
        {"no stake, first attempt", 0, 0, 0, 15, 0.0, 60, 0.0f, false},
        {"no stake, three failures", 0, 0, 3, 15, 0.29, 60, 0.3f, true},
        {"no stake, three failures, drawn above", 0, 0, 3, 15, 0.31, 60, 0.3f, false},
        {"stake 50", 50, 0, 0, 15, 0.5, 54, 0.5f, true},
        {"stake 50 after two failures", 50, 0, 2, 15, 0.75, 54, 0.7f, false},
        {"stake 200 is certain", 200, 0, 0, 15, 1.0, 36, 1.0f, true},
        {"many designers and the top stake", 200, 1000, 0, 15, 1.0, 6, 1.0f, true},
        {"a staff weight of nothing", 0, 0, 0, 0, 1.0, 900, 0.0f, false},
        {"a failure bonus below nothing", 0, 0, -5, 15, 0.0, 60, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shirt.unlockState = false;
        shirt.designDiamondNum = c.stake;
        shirt.failureCount = c.failures;
        shirt.designNumBuffA = c.buffA;
        store_->PeopleData()->Design_People = c.designers;
        const int32_t diamonds = store_->BaseResource()->diamondNum;

        ASSERT_TRUE(page->BeginDesign(1, 0));
        EXPECT_EQ(store_->BaseResource()->diamondNum, diamonds - c.stake);
        EXPECT_NEAR(shirt.designTime, c.time, 1e-3);
        EXPECT_FLOAT_EQ(shirt.designChance, c.chance);
        EXPECT_TRUE(std::isfinite(shirt.designTotalDuration));

        Play(c.time + 1.5);
        ASSERT_TRUE(page->HasDesignFinished());
        Draw(c.draw);
        page->ClaimDesignResult();
        EXPECT_EQ(shirt.unlockState, c.success);
        EXPECT_EQ(shirt.failureCount, c.success ? c.failures : c.failures + 1);
        EXPECT_EQ(shirt.designDiamondNum, c.stake) << "the stake stays set for the next attempt";
        EXPECT_EQ(store_->BaseResource()->diamondNum, diamonds - c.stake) << "spent either way";
        EXPECT_FALSE(shirt.isDesigning);
        EXPECT_EQ(page->GetDesigningIndex(), -1);
        // A success prices the garment's sell line with the design.
        const float price = (*store_->SellLineData())[0].TheoreticalPrice();
        EXPECT_EQ(price, c.success ? std::nearbyint(shirt.clothPrice()) : basePrice);
        EXPECT_EQ(SavedDesign(0)["unlockState"], c.success);
        EXPECT_EQ(SavedDesign(0)["failureCount"], shirt.failureCount);
    }
}

TEST_F(FashionLogicTest, AnAttemptThatCannotStartSpendsNothing) {
    FashionLogic* page = Page("Fashion_Middle");
    FashionDesignData& shirt = Design(0);
    FashionDesignData& second = Design(1);
    struct Case {
        const char* name;
        int32_t people, diamonds, index;
        bool otherRunning;
    };
    const std::vector<Case> cases = {
        {"too few employees", 1, 1000, 0, false},
        {"too few diamonds", 30, 49, 0, false},
        {"an index outside the list", 30, 1000, -1, false},
        {"an index past the list", 30, 1000, 100000, false},
        {"another attempt runs", 30, 1000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->PeopleData()->Total_People = c.people;
        store_->BaseResource()->diamondNum = c.diamonds;
        if (c.otherRunning) {
            ASSERT_TRUE(page->BeginDesign(1, 1));
            store_->BaseResource()->diamondNum = c.diamonds;
        }
        EXPECT_FALSE(page->BeginDesign(1, c.index));
        EXPECT_EQ(store_->BaseResource()->diamondNum, c.diamonds);
        EXPECT_FALSE(shirt.isDesigning);
        EXPECT_EQ(page->GetDesigningIndex(), c.otherRunning ? 1 : -1);
    }
    // The stake of a running attempt stays; time and chance are worked out again and saved.
    ASSERT_TRUE(second.isDesigning);
    EventLog events;
    events.Listen({E_EventType::E_FashionData_Updated});
    second.designChance = -1;
    page->AdjustDesignDiamond(1, 1, 30);
    EXPECT_EQ(second.designDiamondNum, 50);
    EXPECT_GE(second.designChance, 0.0f);
    EXPECT_EQ(events.Count(E_EventType::E_FashionData_Updated), 1u);
    page->AdjustDesignDiamond(1, 0, 500);
    EXPECT_EQ(shirt.designDiamondNum, 200);
    EXPECT_EQ(SavedDesign(0)["designDiamondNum"], 200);
}

TEST_F(FashionLogicTest, AnAttemptRunsOnTheWallClockAcrossRelaunchesIsShortenedAndClaimedOnce) {
    Page("Fashion_Middle");
    FashionLogic* design = Page("FashionDesign");

    ASSERT_TRUE(design->BeginDesign(1, 0));  // stake 50: 54 s at a chance of 0.5
    EXPECT_EQ(SavedDesign(0)["isDesigning"], true);
    EXPECT_EQ(SavedDesign(0)["designStartTimeStamp"], kStart);
    Play(20);
    EXPECT_NEAR(Design(0).designRemainTime, 34, 1.01);

    // Closed for 10 s: the two pages come back to 24 s left, timed once.
    Relaunch(10);
    EventLog events;
    events.Listen({E_EventType::E_FashionDesign_FinishTipShow});
    FashionLogic* tab = Page("Fashion_Middle");
    design = Page("FashionDesign");
    EXPECT_TRUE(tab->IsDesigning());
    EXPECT_EQ(tab->FashionTimerId(), design->FashionTimerId());
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 1);
    Play(1.5);
    EXPECT_NEAR(Design(0).designRemainTime, 22.5, 1.01);

    // The design ad boost takes 10 s off and restarts the timer.
    FashionDesignData& shirt = Design(0);
    shirt.designRemainTime -= 10;
    shirt.designTotalDuration -= 10;
    design->RestartDesignTimer(shirt);
    Play(11);
    EXPECT_FALSE(tab->HasDesignFinished());
    Play(2);
    EXPECT_TRUE(tab->HasDesignFinished());
    EXPECT_EQ(tab->GetCompletedDesignFashionId(), 1);
    EXPECT_EQ(events.Count(E_EventType::E_FashionDesign_FinishTipShow), 1u);

    // Finished while away: each launch announces it once and it can be
    // claimed at once, at the chance of its stake (not saved, worked out again).
    Relaunch();
    EventLog relaunched;
    relaunched.Listen({E_EventType::E_FashionDesign_FinishTipShow, E_EventType::E_FashionDesign_FinishTipHide});
    tab = Page("Fashion_Middle");
    design = Page("FashionDesign");
    EXPECT_EQ(relaunched.Count(E_EventType::E_FashionDesign_FinishTipShow), 1u);
    EXPECT_EQ(Design(0).designChance, 0.0f);
    int shown = 0;
    FashionLogic::SetResultPresenter([&](bool success, FashionDesignData& d, FashionLogic&) {
        ++shown;
        EXPECT_TRUE(success);
        EXPECT_EQ(d.id, 1);
    });
    Draw(0.4);
    design->ClaimDesignResult();
    tab->ClaimDesignResult();
    EXPECT_EQ(shown, 1) << "claimed once";
    EXPECT_TRUE(Design(0).unlockState);
    EXPECT_EQ(Design(0).failureCount, 0);
    EXPECT_FALSE(tab->IsDesigning());
    EXPECT_EQ(relaunched.Count(E_EventType::E_FashionDesign_FinishTipHide), 1u);
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 0);
    EXPECT_EQ(SavedDesign(0)["isDesigning"], false);
    EXPECT_EQ(tab->UpdateCurrentDesignIndex(1), 1);
    EXPECT_EQ(tab->GetCurrentDesignPrice(1), Design(0).clothPrice());
}

TEST_F(FashionLogicTest, TwoPagesShareOneAttemptOneTimerAndOneFinish) {
    FashionLogic* tab = Page("Fashion_Middle");
    FashionLogic* design = Page("FashionDesign");
    EventLog events;
    events.Listen({E_EventType::E_FashionDesign_FinishTipShow});

    ASSERT_TRUE(tab->BeginDesign(1, 0));
    EXPECT_TRUE(design->IsDesigning()) << "seen by the other page at once";
    EXPECT_EQ(design->GetDesigningFashionId(), 1);
    EXPECT_FALSE(design->BeginDesign(1, 1)) << "one attempt at a time";
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 1);

    // The page that started it goes; the attempt stays timed on the other.
    engine::Destroy(tab->gameObject());
    Play(30);
    EXPECT_FALSE(design->HasDesignFinished());
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 1);
    tab = Page("Fashion_Middle");
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 1) << "a new page does not time it again";
    Play(26);
    EXPECT_TRUE(tab->HasDesignFinished());
    EXPECT_EQ(events.Count(E_EventType::E_FashionDesign_FinishTipShow), 1u);

    // The ad-boost dialog completing it again announces nothing more.
    design->OnDesignComplete();
    EXPECT_EQ(events.Count(E_EventType::E_FashionDesign_FinishTipShow), 1u);

    Draw(1.0);  // above the chance of 0.5: a failure
    tab->ClaimDesignResult();
    design->ClaimDesignResult();
    EXPECT_EQ(Design(0).failureCount, 1) << "claimed once";

    // The last page gone, no timer is left behind.
    ASSERT_TRUE(design->BeginDesign(1, 0));
    engine::Destroy(tab->gameObject());
    engine::Destroy(design->gameObject());
    Frames(1);
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 0);
}

}  // namespace
}  // namespace companytest
