// The offline check of a launch: the time away, the guide condition, the
// rewards from the records, and the network clock's answer.
#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "game/company/CompanyStore.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/startup/GameManager.h"
#include "game/startup/StartupTestSupport.h"

namespace {

using startuptest::StartupTest;

// Runs the game manager's launch check against a store with hand-set figures and compares the
// offline offer with sums worked out here. A test loads the store, sets the records and the last
// exit time, and only then calls RunCheck, which steps the game until the check has settled. The
// forms shown are read back from popups_, the stored times from the preferences. The tests share
// the device clock, fixed at kStart, and some add a local server that plays the network clock.
class OfflineRewardCheckTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        clockFollowsFrames_ = false;  // "now" is the moment the test sets
    }

    void LoadStore() {
        engine::LogCapture quiet;
        SaveLoadDatas::Instance()->InitializeData();
        ASSERT_TRUE(SaveLoadDatas::Instance()->IsInitialized());
    }
    SaveLoadDatas* Store() { return CompanyStore(); }

    // One unlocked product with known figures and its workers; every other
    // product locked.
    void OneKnownProduct() {
        // Locking every product first leaves the one unlocked below as the only source of income,
        // so the expected speed needs a single term.
        for (ProductData& p : *Store()->ProductData()) p.unLockState = false;
        ProductData& first = Store()->ProductData()->front();
        first.unLockState = true;
        first.capacityStart = 2;
        first.upgradeBuff = 1.5f;
        first.upgradeLevel = 2;
        first.productPeopleBuff = 1.1f;
        first.productionSpeedMultiplier = 1;
        // These 3 workers are the exponent 3 in ExpectedMoneySpeed, as productPeopleBuff is its
        // 1.1; change both together.
        Store()->PeopleData()->SetProductPeople(1, 3);
    }
    // Works out the income per second independently of the game manager. With OneKnownProduct's
    // figures the factors after speed buff and price are 1.331 * 2 * 2.25 / 5 = 1.1979. Only the
    // first product and first sell line are read, so it holds only while those two belong
    // together.
    double ExpectedMoneySpeed() {
        const ProductData& p = Store()->ProductData()->front();
        const SellLineData& line = Store()->SellLineData()->front();
        return p.ProductionSpeedBuff() * static_cast<double>(line.TheoreticalPrice()) * std::pow(1.1, 3) * 2 *
               std::pow(1.5, 2) / 5;
    }
    void Guide(int task, bool completed) {
        Store()->GuideTaskData()->currentTaskId = task;
        Store()->GuideTaskData()->isGuideCompleted = completed;
    }
    void Research(bool active, float speed = 10) {
        Store()->ResearchData()->isResearchSystemActivated = active;
        Store()->ResearchData()->baseResearchSpeed = speed;
    }
    // Places the last exit that many seconds before kStart and sets the device clock to kStart. A
    // negative argument puts the exit in the future: -1201 stores kStart + 1201, which is how a
    // device clock set back is played.
    void AwayFor(int64_t seconds) {
        engine::Preferences::SetString(GameManager::LAST_EXIT_TIME_KEY, std::to_string(kStart - seconds));
        clock_.SetSeconds(kStart);
    }
    // The game manager's start-up to its end, and the network check's answer.
    void RunCheck() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a failed RunCheck still run and may fail as a consequence.
        ASSERT_TRUE(GameManager::Instance());
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance()->IsGuideSystemReady(); }, 15));
        ASSERT_TRUE(WaitForNetwork([] { return GameManager::Instance()->IsOfflineRewardSettled(); }));
    }
    // A loaded game past the guide with one known product, two hours after it quit.
    void TwoHoursAwayPastTheGuide() {
        LoadStore();
        OneKnownProduct();
        Guide(1, true);
        AwayFor(7200);
    }
    float Mod(ModifierType type) { return BuffSystem::Instance()->GetModifiedValue(type); }
};

TEST_F(OfflineRewardCheckTest, TheOfferFollowsTheTimeAwayTheGuideAndTheRecords) {
    struct Case {
        const char* name;
        int64_t away;
        int guideTask;
        bool guideCompleted;
        bool product;
        bool research;
        bool offered;
        float seconds;  // of the offer
    };
    const float cap = 43200;
    const Case cases[] = {
        {"two hours, guide completed", 7200, 1, true, true, false, true, 7200},
        {"exactly the minimum", 120, 9, true, true, false, true, 120},
        {"below the minimum", 119, 9, true, true, false, false, 0},
        {"guide at step 3", 7200, 3, false, true, false, false, 0},
        {"guide at step 4", 7200, 4, false, true, false, true, 7200},
        {"twenty hours count as the cap", 72000, 1, true, true, false, true, cap},
        {"research points alone", 3600, 1, true, false, true, true, 3600},
        {"nothing to earn", 3600, 1, true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a fresh process: the count below expects popups_.offline to hold this
        // case's form and none from the case before.
        NewProcess();
        LoadStore();
        OneKnownProduct();
        if (!c.product) Store()->ProductData()->front().unLockState = false;
        Guide(c.guideTask, c.guideCompleted);
        Research(c.research);
        AwayFor(c.away);
        // The cap of 43200 s in the table holds only while this modifier is 1, so a change in the
        // shipped tables fails here with a clear message and not as a wrong duration.
        ASSERT_FLOAT_EQ(Mod(ModifierType::OfflineTimeAdd), 1.0f) << "the shipped tables start the cap at 12 hours";
        RunCheck();
        ASSERT_EQ(popups_.offline.size(), c.offered ? 1u : 0u);
        // With no offer the list is empty, and front() below would be undefined.
        if (!c.offered) continue;
        const auto& shown = popups_.offline.front();
        EXPECT_FALSE(shown.cheat);
        EXPECT_FLOAT_EQ(shown.seconds, c.seconds);
        // A tenth of normal income is paid for the time away, so 7200 s are worth 720 seconds of
        // ExpectedMoneySpeed before the gold modifier.
        const double gold = c.product ? c.seconds * ExpectedMoneySpeed() * 0.1 * Mod(ModifierType::OfflineGoldAdd) : 0;
        // The tolerance scales with the amount. For the case with research alone it is 0, so the
        // gold must be exactly 0.
        EXPECT_NEAR(shown.gold, gold, gold * 1e-6);
        // Research follows the same tenth: speed 10 over 5, for 3600 s, gives 7200, and a tenth of
        // that is 720 points before the modifier.
        const float research = c.research ? 0.1f * (10.0f / 5.0f * c.seconds) * Mod(ModifierType::OfflineResearchAdd) : 0;
        EXPECT_FLOAT_EQ(shown.research, research);
        // Without sites the device-clock offer stands and may be claimed at once.
        EXPECT_TRUE(popups_.claimable);
    }
}

TEST_F(OfflineRewardCheckTest, TheTimeOfTheCheckIsNeverOfferedAgain) {
    TwoHoursAwayPastTheGuide();
    RunCheck();
    ASSERT_EQ(popups_.offline.size(), 1u);
    EXPECT_EQ(engine::Preferences::GetString(GameManager::LAST_EXIT_TIME_KEY), std::to_string(kStart))
        << "a crash right after the check must not pay the same two hours again";
    // Play goes on: the exit time follows the autosave's rhythm.
    clockFollowsFrames_ = true;
    // The clock has to follow the frames before these 300 are stepped, or the stored time could
    // not move. The check asks only for a lower bound, since the exit time is written at
    // intervals.
    Frames(60 * 5);
    EXPECT_GE(std::stoll(engine::Preferences::GetString(GameManager::LAST_EXIT_TIME_KEY)), kStart + 3);
}

TEST_F(OfflineRewardCheckTest, ADeviceClockBehindTheExitTimeShowsTheTamperingFormWithoutAskingTheNetwork) {
    startuptest::NetworkClock net;
    ASSERT_TRUE(net.Ready());
    // A working site is configured so that the zero request counts below mean something; with no
    // site there would be nothing to ask.
    UseSites({net.Url("/date")});
    NewProcess();
    LoadStore();
    OneKnownProduct();
    Guide(1, true);
    // The exit time may be the network clock's, which the device clock may
    // be up to 1200 s behind: that much is no time away and no tampering.
    AwayFor(-1200);
    RunCheck();
    EXPECT_TRUE(popups_.offline.empty());
    EXPECT_EQ(net.Requests(), 0);

    NewProcess();
    LoadStore();
    OneKnownProduct();
    Guide(1, true);
    // One second past the tolerated 1200, so this pair of runs pins the limit from both sides.
    AwayFor(-1201);
    RunCheck();
    ASSERT_EQ(popups_.offline.size(), 1u);
    EXPECT_TRUE(popups_.offline[0].cheat);
    EXPECT_EQ(popups_.offline[0].gold, 0);
    EXPECT_EQ(net.Requests(), 0);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "[GameManager] 检测到时间作弊，显示作弊提示"));
}

TEST_F(OfflineRewardCheckTest, TheNetworkClockConfirmsCorrectsOrWithdrawsTheOffer) {
    startuptest::NetworkClock net;
    ASSERT_TRUE(net.Ready());
    struct Case {
        const char* name;
        int64_t deviceAhead;  // device clock minus network clock
        bool dismissFirst;
        std::vector<bool> cheats;  // the forms shown, in order
        float lastSeconds;
    };
    const Case cases[] = {
        {"clocks agree: the offer is shown again from the network", 0, false, {false, false}, 7200},
        {"1200 s apart is accepted and corrected", 1200, false, {false, false}, 6000},
        {"1201 s apart withdraws the offer", 1201, false, {false, true}, 0},
        {"two hours ahead withdraws the offer", 7200, false, {false, true}, 0},
        {"an answer after the dismissal changes nothing", 7200, true, {false}, 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first site sends no date and is passed over silently.
        UseSites({net.Url("/nodate"), net.Url("/date")});
        NewProcess();
        TwoHoursAwayPastTheGuide();
        // The device clock stays at kStart and the server lags behind it. With 1200 s the
        // corrected time away is (kStart - 1200) - (kStart - 7200) = 6000 s.
        net.SetSeconds(kStart - c.deviceAhead);
        ASSERT_TRUE(GameManager::Instance());
        // Stops at the first form, while the network's answer is still outstanding, so the locked
        // state and an early dismissal can be tested before RunCheck waits for the answer.
        ASSERT_TRUE(StepUntil([this] { return !popups_.offline.empty(); }, 15));
        EXPECT_FALSE(popups_.claimable) << "the offer waits for the network clock";
        EXPECT_FALSE(popups_.Claim());
        if (c.dismissFirst) popups_.Close();
        RunCheck();
        ASSERT_EQ(popups_.offline.size(), c.cheats.size());
        for (size_t i = 0; i < c.cheats.size(); ++i) EXPECT_EQ(popups_.offline[i].cheat, c.cheats[i]) << i;
        EXPECT_FLOAT_EQ(popups_.offline.back().seconds, c.lastSeconds);
        // Claiming is locked once and released once in every case, even when the offer is
        // withdrawn or already dismissed.
        EXPECT_EQ(popups_.claimableHistory, (std::vector<bool>{false, true}));
        EXPECT_EQ(engine::Preferences::GetString(GameManager::LAST_NETWORK_TIME_KEY),
                  std::to_string(kStart - c.deviceAhead))
            << "stored whatever follows";
        if (!c.dismissFirst && !c.cheats.back()) {
            const double before = Store()->BaseResource()->goldNum;
            EXPECT_TRUE(popups_.Claim());
            // Compared with the last form's gold, since the corrected offer is what gets paid, not
            // the first one shown.
            EXPECT_DOUBLE_EQ(Store()->BaseResource()->goldNum, before + popups_.offline.back().gold);
        }
    }
}

TEST_F(OfflineRewardCheckTest, EverySiteFailingLeavesTheDeviceOfferStanding) {
    // Nothing normally listens on port 1 of the local machine, so both connections fail without
    // any outside network.
    UseSites({"http://127.0.0.1:1/none", "http://127.0.0.1:1/again"});
    NewProcess();
    TwoHoursAwayPastTheGuide();
    RunCheck();
    ASSERT_EQ(popups_.offline.size(), 1u);
    EXPECT_FLOAT_EQ(popups_.offline[0].seconds, 7200);
    EXPECT_TRUE(popups_.claimable);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "[GameManager] 所有网络时间服务器都失败"));
    EXPECT_FALSE(engine::Preferences::HasKey(GameManager::LAST_NETWORK_TIME_KEY));
}

TEST_F(OfflineRewardCheckTest, HugeCompaniesEarnAFiniteAmount) {
    LoadStore();
    OneKnownProduct();
    ProductData& first = Store()->ProductData()->front();
    first.upgradeBuff = 1.0e10f;
    // The power is 1e10 to the 40th, or 1e400, while a double ends near 1.8e308. The speed must
    // stop at that maximum, and the reward for 43200 s, which multiplies it further, must stay
    // finite too.
    first.upgradeLevel = 40;  // far beyond a float, and beyond a double
    auto* gm = GameManager::Instance();
    const double speed = gm->GetTheoreticalMaxMoneySpeed();
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_EQ(speed, std::numeric_limits<double>::max());
    const double gold = gm->CalculateOfflineGoldReward(43200);
    EXPECT_TRUE(std::isfinite(gold));
    EXPECT_GT(gold, 0);
    // Products beyond the six departments have no workers of their own.
    first.upgradeBuff = 1.5f;
    first.upgradeLevel = 2;
    // The ordinary factors are restored first, so this part tests the unusual id and not the
    // overflow again. The copied sell line gets the same id to match the product.
    first.id = 13;
    Store()->SellLineData()->push_back(Store()->SellLineData()->front());
    Store()->SellLineData()->back().id = 13;
    EXPECT_NO_THROW(gm->GetTheoreticalMaxMoneySpeed());
    // Time away is never negative and never above the cap.
    EXPECT_EQ(gm->CalculateSafeOfflineTime(-5), 0);
    // NaN compares false with every number, so a limit built from plain comparisons can let it
    // through; it has to count as no time away.
    EXPECT_EQ(gm->CalculateSafeOfflineTime(std::numeric_limits<double>::quiet_NaN()), 0);
    // 1e30 is also beyond any 64-bit integer, so the cap must apply before a conversion to one.
    EXPECT_EQ(gm->CalculateSafeOfflineTime(1e30), 43200);
}

}  // namespace
