// HR policies, welfare, dismissal and company areas. The policy scenarios
// check the values the policies change (not the calls): after every step of
// publishing, relaunching during and after the switching cooldown,
// upgrading, pausing and switching, every target equals its starting value
// with the owned policy's current effect applied exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/company/WallClockCompanyTest.h"
#include "game/company/HrPolicyLogic.h"
#include "game/company/PeopleLogic.h"
#include "game/company/ProductLogic.h"
#include "game/company/TimeManager.h"
#include "game/framework/util/TextFormat.h"

namespace companytest {
namespace {

using textformat::RoundHalfEven;

// Every value an HR policy changes, directly or through the records.
struct Targets {
    // The order of these members is a contract: Read fills them by position, and ExpectSame reads
    // them in declaration order, starting at freeCost, against its own list of names. A member
    // added or moved here has to be added or moved in both places, and the compared values have to
    // stay ahead of the two inputs at the end.
    double freeCost, productCost, sellCost, transportCost, designCost;
    double normalTime, highTime;
    double multiplier;
    // Transport speed is sampled on the first and the last sell line, so an effect that reaches
    // only part of the list shows up.
    double transportFirst, transportLast, sellFirst;
    double designTime;
    double stockLimit, shopLimit;
    double researchSpeed, researchLimit;
    // Inputs of the expected research cap.
    double baseResearchLimit, rebuildLimit;
};

// Tests take a Targets snapshot with Read before a policy is in force, let Expect work out what
// one application should give, and compare with ExpectSame. The logic under test comes from Hr()
// and the records from store_, and both are replaced when the game starts again.
class HrPolicyLogicTest : public WallClockCompanyTest {
protected:
    // The component is made on the first call and then reused. Code that starts the game again has
    // to clear hr_ first, or this keeps returning the component of the previous run.
    HrPolicyLogic* Hr() {
        if (!hr_) hr_ = engine::GameObject::Create("GameManager")->AddComponent<HrPolicyLogic>();
        return hr_;
    }
    // Returns a pointer into the store's own list, or null for an unknown id. Tests fetch it again
    // after a relaunch, because the records are loaded anew.
    PolicyData* Policy(int32_t id) {
        for (PolicyData& p : *store_->PolicyData())
            if (p.id == id) return &p;
        return nullptr;
    }

    // Copies values instead of keeping references, so a snapshot can still be compared after the
    // store has been reloaded. Caps and research speed are read through their getters, which
    // brings effects that are only worked out on reading into the comparison.
    Targets Read() {
        const PeopleData& p = *store_->PeopleData();
        const TrainData& t = *store_->TrainData();
        const std::vector<SellLineData>& sells = *store_->SellLineData();
        const ResearchData& r = *store_->ResearchData();
        return {p.Free_PeopleCost, p.Product_PeopleCost, p.Sell_PeopleCost, p.Transport_PeopleCost,
                p.Design_PeopleCost, static_cast<double>(t.NormalOnceTime), static_cast<double>(t.HighOnceTime),
                (*store_->ProductData())[0].productionSpeedMultiplier, sells.front().transportSpeed,
                sells.back().transportSpeed, sells.front().sellSpeed,
                (*store_->FashionDesigns())[0].baseDesignTime(), (*store_->ProductData())[0].stockNumLimit(),
                sells.front().SellNumLimit(), r.CurrentResearchSpeed(), static_cast<double>(r.CurrentResearchLimit()),
                static_cast<double>(r.baseResearchLimit), store_->RebuildData()->ResearchLimitMultiplier};
    }

    // The starting values with policy `id` applied once with buff b.
    static Targets Expect(const Targets& base, int32_t id, float b) {
        // Starting from a copy of the base means that each value the policy does not touch is
        // expected to be unchanged, so side effects on other targets fail too.
        Targets t = base;
        // The factor is formed in float and only then widened, which can decide a rounding. With b
        // = 0.1f, 1 - b is about 0.89999998: a wage of 15 gives 13.4999996 and rounds to 13, while
        // an exact 0.9 would give 13.5 and round to 14.
        const double down = static_cast<double>(1.0f - b), up = static_cast<double>(1.0f + b);
        switch (id) {
            case 1: t.freeCost = RoundHalfEven(base.freeCost * down); break;
            case 2: t.designTime = base.designTime * down; break;
            case 3: t.multiplier = base.multiplier * up; break;
            case 4: t.transportFirst *= up, t.transportLast *= up; break;
            case 5: t.sellFirst *= up; break;
            case 6:
                // Each wage is rounded by itself, from its own starting value.
                for (double* c : {&t.freeCost, &t.productCost, &t.sellCost, &t.transportCost, &t.designCost})
                    *c = RoundHalfEven(*c * down);
                break;
            case 7:
                // Unlike the wages, the training times are multiplied in float before they are
                // rounded.
                t.normalTime = RoundHalfEven(static_cast<float>(base.normalTime) * (1.0f - b));
                t.highTime = RoundHalfEven(static_cast<float>(base.highTime) * (1.0f - b));
                break;
            case 8: t.stockLimit *= up, t.shopLimit *= up; break;
            case 9: t.researchSpeed *= up; break;
            case 10:
                // The cap is built up again from its base and the rebuild factor, with a single
                // rounding at the end, instead of scaling the cap in base.researchLimit, which may
                // already be rounded. A base of 100 with b = 0.1 and a rebuild factor of 1.5 gives
                // 165.
                t.researchLimit = RoundHalfEven(static_cast<float>(base.baseResearchLimit) * (1.0f + b) *
                                                static_cast<float>(base.rebuildLimit));
                break;
            default: break;
        }
        return t;
    }

    // The tolerance is relative for large values and absolute below 1: an expected 5000 may be off
    // by 0.005, an expected 0.5 by 0.000001. That absorbs float noise but not a second application
    // of a buff.
    static void ExpectSame(const Targets& actual, const Targets& expected) {
        const double* a = &actual.freeCost;
        const double* e = &expected.freeCost;
        // The length of this list sets how many members are compared. It stops at researchLimit,
        // so the two inputs of the expected cap are left out.
        const char* names[] = {"freeCost", "productCost", "sellCost", "transportCost", "designCost", "normalTime",
                               "highTime", "multiplier", "transportFirst", "transportLast", "sellFirst", "designTime",
                               "stockLimit", "shopLimit", "researchSpeed", "researchLimit"};
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_NEAR(a[i], e[i], 1e-6 * std::max(1.0, std::fabs(e[i]))) << names[i];
    }

    // As if the game were put in the background, closed and started again:
    // the game manager's HR logic restores the policies, the HR popup adds
    // its own.
    void OnRelaunch() override { hr_ = nullptr; }
    // After the restore a second HrPolicyLogic is created and given one frame to start, as when
    // the popup opens. If that instance applied the effects again, the next comparison would fail.
    void Relaunch(int64_t awaySeconds = 0) {
        WallClockCompanyTest::Relaunch(awaySeconds);
        Hr()->RestoreActivePolicies();
        engine::GameObject::Create("PeopleMgrPage")->AddComponent<HrPolicyLogic>();
        Frames(1);
    }
    // The switching cooldown runs out on the wall clock.
    void FreshGame() {
        // The old save has to go before NewGame, or the policies of the previous scenario would be
        // loaded into the new one.
        Restart();
        std::filesystem::remove(SavePath());
        hr_ = nullptr;
        NewGame();
    }
    // Moving the clock is not enough on its own: the two frames give the logic a chance to notice
    // that the time has passed.
    void CooldownEnds() {
        device_.AdvanceSeconds(100000);
        Frames(2, 1.0f);
    }

    // Null means that the next call of Hr() creates a component.
    HrPolicyLogic* hr_ = nullptr;
};

// Publish and Upgrade act on the policy the scenario is run for, the steps ending in Other on its
// partner. PublishRefused also tries the partner and expects a refusal.
enum class Step { Publish, PublishRefused, Relaunch, CooldownEnds, Upgrade, PublishOther, UpgradeOther };

// The test keeps a small model of its own (owned policy, levels, cooldown) beside the real
// records, changes it with each step, and then checks both records and target values against it.
TEST_F(HrPolicyLogicTest, EveryPolicyIsInForceExactlyOnceThroughPublishingUpgradesCooldownsSwitchesAndRelaunches) {
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    };
    // Publish and PublishOther must succeed, so a scenario may only use them while no cooldown is
    // running. The last scenario ends by publishing the policy that is already owned: this starts
    // a new cooldown but must not add the effect a second time.
    const Scenario scenarios[] = {
        {"publish, relaunch during and after the cooldown",
         {Step::Publish, Step::Relaunch, Step::Relaunch, Step::CooldownEnds, Step::Relaunch, Step::Relaunch}},
        {"upgrade during and after the cooldown, then switch away",
         {Step::Publish, Step::Upgrade, Step::Relaunch, Step::CooldownEnds, Step::Upgrade, Step::Relaunch,
          Step::PublishOther, Step::Relaunch}},
        {"switching is refused while cooling down, also after a relaunch",
         {Step::Publish, Step::PublishRefused, Step::Relaunch, Step::PublishRefused, Step::CooldownEnds,
          Step::PublishOther, Step::CooldownEnds, Step::UpgradeOther, Step::Relaunch, Step::Publish}},
        {"an upgrade before publishing changes nothing until published",
         {Step::Upgrade, Step::Relaunch, Step::Publish, Step::Relaunch, Step::CooldownEnds, Step::Publish}},
    };
    for (int32_t id = 1; id <= 10; ++id) {
        // The partner is the next id, wrapping round at the end: 1 is paired with 2, and 10 with
        // 1. It is never the policy itself.
        const int32_t other = id % 10 + 1;
        for (const Scenario& s : scenarios) {
            SCOPED_TRACE("policy " + std::to_string(id) + ": " + s.name);
            FreshGame();
            // Raised well above the 5000 cohesion that the upgrade steps hand out, so the cap
            // plays no part in them.
            store_->PeopleData()->CohesionNumLimit = 100000;
            // Taken before the first step, while no policy is owned. All later expectations start
            // from this one snapshot, so errors cannot build up unseen from step to step.
            const Targets base = Read();
            // 0 stands for no policy, as the ids here start at 1.
            int32_t owned = 0;
            std::map<int32_t, int32_t> level{{id, 1}, {other, 1}};
            bool cooling = false;
            int stepNo = 0;
            for (Step step : s.steps) {
                SCOPED_TRACE("step " + std::to_string(++stepNo));
                switch (step) {
                    case Step::Publish:
                    case Step::PublishOther: {
                        const int32_t which = step == Step::Publish ? id : other;
                        ASSERT_TRUE(Hr()->PublishPolicy(Policy(which)));
                        owned = which;
                        cooling = true;
                        break;
                    }
                    // The model stays as it was, so the checks below also prove that a refused
                    // switch left the owned policy, its cooldown and the values alone.
                    case Step::PublishRefused: EXPECT_FALSE(Hr()->PublishPolicy(Policy(other))); break;
                    case Step::Relaunch: Relaunch(); break;
                    case Step::CooldownEnds:
                        CooldownEnds();
                        cooling = false;
                        break;
                    case Step::Upgrade:
                    case Step::UpgradeOther: {
                        const int32_t which = step == Step::Upgrade ? id : other;
                        PolicyData* p = Policy(which);
                        // Refilled before each upgrade, so the balance checked below depends on
                        // this price alone and not on earlier upgrades.
                        store_->PeopleData()->CohesionNum = 5000;
                        const int32_t price = p->GetUpgradeCostForLevel(p->currentLevel + 1);
                        ASSERT_TRUE(Hr()->UpgradePolicy(p, price));
                        EXPECT_FLOAT_EQ(store_->PeopleData()->CohesionNum, 5000.0f - static_cast<float>(price));
                        level[which] += 1;
                        break;
                    }
                }
                for (const PolicyData& p : *store_->PolicyData()) {
                    // Comparing every policy with the single owned id also catches an old policy
                    // that kept its flag after a switch.
                    EXPECT_EQ(p.ownState, p.id == owned) << "policy " << p.id;
                    EXPECT_EQ(p.isInCooldown, p.id == owned && cooling) << "policy " << p.id;
                    // Only the policy and its partner have an entry. Asking count first keeps
                    // level[p.id] from inserting a 0 for the others.
                    if (level.count(p.id)) EXPECT_EQ(p.currentLevel, level[p.id]) << "policy " << p.id;
                }
                // The buff is looked up with the model's level, not the record's. As the effect is
                // applied to the base each time, a doubled one stands out: with b = 0.1 a
                // multiplier of 1 has to read 1.1, not 1.21.
                const float b = owned ? Policy(owned)->GetBuffValueForLevel(level[owned]) : 0.0f;
                ExpectSame(Read(), owned ? Expect(base, owned, b) : base);
            }
        }
    }
}

TEST_F(HrPolicyLogicTest, SavesWrittenByTheOriginalRulesLoadIntoTheRightState) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t level;
        bool cooling;
        float savedMultiplier;  // the saved production multiplier
    };
    const Case cases[] = {
        // The multiplier was saved with the policy in it: it is not applied again.
        {"production speed, cooldown over", 3, 2, false, 1.15f},
        {"production speed, cooling down", 3, 1, true, 1.1f},
        // A policy whose cooldown is over is applied again, not forgotten.
        {"all wages, cooldown over", 6, 3, false, 1},
        {"research speed, cooling down", 9, 1, true, 1},
        {"research cap, cooldown over", 10, 4, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        // The reference comes from a game without policies. The save written below holds only the
        // first product line, the multiplier and one policy record, so the other values should
        // load as they start here.
        const Targets base = Read();
        Restart();
        const std::string policy = "{\"id\":" + std::to_string(c.id) + ",\"ownState\":true,\"isInCooldown\":" +
                                   (c.cooling ? "true" : "false") + ",\"remainingTime\":" + (c.cooling ? "30" : "0") +
                                   ",\"currentLevel\":" + std::to_string(c.level) + "}";
        WriteSave(R"({"ProductLinesSave": {"AllProductSaveData": [{"id": 1, "unLockState": true}], "productionSpeedMultiplier": )" +
                  textformat::DefaultText(c.savedMultiplier) + "}, \"PolicyDataSave\": [" + policy + "]}");
        store_ = Load();
        // This path uses Restart and Load directly instead of Relaunch, so the cached component
        // has to be dropped by hand.
        hr_ = nullptr;
        Hr()->RestoreActivePolicies();
        const float b = Policy(c.id)->GetCurrentBuffValue();
        Targets expected = Expect(base, c.id, b);
        if (c.id == 3) expected.multiplier = c.savedMultiplier;
        ExpectSame(Read(), expected);
        // Switching away (after the cooldown) takes off exactly what is in force.
        CooldownEnds();
        ASSERT_TRUE(Hr()->PublishPolicy(Policy(c.id % 10 + 1)));
        Targets after = Expect(base, c.id % 10 + 1, Policy(c.id % 10 + 1)->GetCurrentBuffValue());
        // Taking the policy off divides the saved multiplier by 1 + b, so a saved 1.1 with b = 0.1
        // returns to 1. The other policies are expected to be back at their starting values, with
        // only the new policy applied.
        if (c.id == 3) after.multiplier = static_cast<double>(c.savedMultiplier) / static_cast<double>(1.0f + b);
        ExpectSame(Read(), after);
    }
}

// With an interval of 60 the cooldown starts at 300 seconds. After 40 seconds of play 260 remain,
// and each of the two days away must leave that number alone. The second relaunch shows that a
// restored remainder is also saved again correctly.
TEST_F(HrPolicyLogicTest, ThePausedCooldownKeepsItsRemainderAcrossARelaunch) {
    NewGame();
    PolicyData* p = Policy(4);
    ASSERT_TRUE(Hr()->PublishPolicy(p));
    EXPECT_DOUBLE_EQ(p->remainingTime, p->policyIntervalTime * 5.0);
    // Index 3 is the record of policy 4, as the saved list is in id order.
    EXPECT_EQ(SavedJson()["PolicyDataSave"][3]["isInCooldown"], true);
    device_.AdvanceSeconds(40);
    Frames(2, 1.0f);
    // Closed for a day: the cooldown does not count while the game is away.
    Relaunch(86400);
    p = Policy(4);
    EXPECT_TRUE(p->isInCooldown);
    EXPECT_NEAR(p->remainingTime, p->policyIntervalTime * 5.0 - 40, 1.0);
    Relaunch(86400);
    p = Policy(4);
    EXPECT_TRUE(p->isInCooldown);
    EXPECT_NEAR(p->remainingTime, p->policyIntervalTime * 5.0 - 40, 1.0);
    // Ten seconds more than the remainder, which covers the tolerance of one second allowed above.
    device_.AdvanceSeconds(p->policyIntervalTime * 5.0 - 30);
    Frames(2, 1.0f);
    EXPECT_FALSE(Policy(4)->isInCooldown);
    // The end of the cooldown only permits switching again; the policy itself stays in force.
    EXPECT_TRUE(Policy(4)->ownState);
    EXPECT_EQ(SavedJson()["PolicyDataSave"][3]["isInCooldown"], false);
}

TEST_F(HrPolicyLogicTest, APolicyValueThatWouldWipeOutItsFactorIsSkippedWithAnError) {
    NewGame();
    const Targets base = Read();
    // These policies scale by 1 - b, so a buff of 1 gives the factor 0. That would wipe out the
    // values and leave nothing to divide by when the policy is taken off.
    for (int32_t id : {1, 6, 7}) {
        SCOPED_TRACE(id);
        PolicyData* p = Policy(id);
        p->policyBuff1 = 1.0f;
        // A new capture for each policy, so an error logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        // Publishing still succeeds; only the effect is left out. From the second policy on, this
        // call also replaces the previous one, whose skipped effect must not be undone.
        ASSERT_TRUE(Hr()->PublishPolicy(p));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HrPolicyLogic]"));
        ExpectSame(Read(), base);
        // Taking it off divides by nothing: the values stay finite.
        Hr()->HandlePolicyEffect(p, false, 1.0f);
        ExpectSame(Read(), base);
        // Without this the next policy in the loop would be refused.
        CooldownEnds();
    }
    PolicyData* p4 = Policy(4);
    // Here the factor is 1 + b, so -2 gives -1, a negative speed.
    p4->policyBuff1 = -2.0f;
    engine::LogCapture log;
    ASSERT_TRUE(Hr()->PublishPolicy(p4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HrPolicyLogic]"));
    ExpectSame(Read(), base);
}

TEST_F(HrPolicyLogicTest, UpgradesAreRefusedAtTheTopLevelForTooLittleOrANegativePriceAndSpendNothing) {
    NewGame();
    PeopleData& people = *store_->PeopleData();
    people.CohesionNumLimit = 100;
    people.CohesionNum = 50;
    PolicyData* p = Policy(5);
    // One more than the 50 available.
    EXPECT_FALSE(Hr()->UpgradePolicy(p, 51));
    EXPECT_FALSE(Hr()->UpgradePolicy(p, -100));  // would pay cohesion out past its limit
    EXPECT_FALSE(Hr()->UpgradePolicy(nullptr, 1));
    EXPECT_EQ(people.CohesionNum, 50.0f);
    // Level 5 is the top. The price of 0 rules out missing cohesion as the reason for the refusal.
    p->currentLevel = 5;
    EXPECT_FALSE(Hr()->UpgradePolicy(p, 0));
    EXPECT_EQ(p->currentLevel, 5);
    p->currentLevel = 1;
    EventLog events;
    events.Listen({E_EventType::E_PolicyData_Updated});
    std::array<float, 4> welfare{};
    // This event carries four numbers, so it needs a typed listener. The last two are checked
    // below: the cohesion left after the purchase and its limit.
    events.ListenWith<std::array<float, 4>>(E_EventType::E_Welfare_Updated,
                                             [&](const std::array<float, 4>& v) { welfare = v; });
    // A price equal to the whole balance is accepted and leaves exactly 0.
    EXPECT_TRUE(Hr()->UpgradePolicy(p, 50));
    EXPECT_EQ(people.CohesionNum, 0.0f);
    EXPECT_EQ(p->currentLevel, 2);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"E_PolicyData_Updated", "E_Welfare_Updated"}));
    EXPECT_EQ(welfare[2], 0.0f);
    EXPECT_EQ(welfare[3], 100.0f);
}

TEST_F(HrPolicyLogicTest, TheWelfareValueIsClampedAndSetsTheCohesionSpeed) {
    NewGame();
    PeopleData& p = *store_->PeopleData();
    p.WelfareMin = 0.1f;
    p.WelfareMax = 0.8f;
    p.CohesionWelfareBuff = 2;
    struct Case {
        float value, stored;
    };
    // NAN needs its own case because comparisons with it are false, so a plain clamp could let it
    // through; it has to end up at the minimum. It also comes last, which is why the save is
    // expected to hold 0.1 after the loop.
    for (const Case c : {Case{0.5f, 0.5f}, Case{3.0f, 0.8f}, Case{-1.0f, 0.1f}, Case{NAN, 0.1f}}) {
        SCOPED_TRACE(c.value);
        Hr()->SetWelfareValue(c.value);
        EXPECT_EQ(Hr()->GetCurrentWelfareValue(), c.stored);
        EXPECT_FLOAT_EQ(p.BaseCohesionSpeed, c.stored * 2);
    }
    EXPECT_FLOAT_EQ(SavedJson()["PeopleSave"]["CurrentWelfareValue"].get<float>(), 0.1f);
}

TEST_F(HrPolicyLogicTest, AfterARelaunchCohesionGrowsFromTheSavedWelfareWithoutThePopup) {
    NewGame();
    PeopleData& p = *store_->PeopleData();
    p.CurrentWelfareValue = 0.5f;
    p.CohesionNum = 0;
    p.CohesionNumLimit = 100;
    // The fields were set directly on the record, so they have to be saved explicitly before the
    // restart.
    store_->SaveAllData();
    Restart();
    store_ = Load();
    // Set on the newly loaded record, since the one edited before the restart is no longer in use.
    store_->PeopleData()->CohesionWelfareBuff = 2;
    // Creating the component is enough; SetWelfareValue is not called, so the speed has to come
    // from the saved welfare.
    Hr();
    TimeManager::Instance();
    Run(1.25, 0.25f);  // the launch's first game day
    // Welfare 0.5 × 2 = 1 per day, times the cohesion modifier.
    EXPECT_FLOAT_EQ(store_->PeopleData()->BaseCohesionSpeed, 1.0f);
    EXPECT_FLOAT_EQ(store_->PeopleData()->CohesionNum, store_->PeopleData()->CohesionSpeed());
    // Guards the comparison above, which would also hold if both sides were 0.
    EXPECT_GT(store_->PeopleData()->CohesionNum, 0.0f);
}

TEST_F(HrPolicyLogicTest, ADismissalCostsIdleWagesAndTurnsAnEmployeeBackIntoAnUntrainedPlace) {
    NewGame();
    PeopleData& p = *store_->PeopleData();
    auto* staff = engine::GameObject::Create("People_Middle")->AddComponent<PeopleLogic>();
    // All places but one are untrained, which leaves a single employee.
    p.Train_People = p.Total_PeopleLimit - 1;
    // Needed after each direct change of the head counts, so that the number of idle employees is
    // worked out again.
    staff->UpdatePeopleData();
    const double cost = Hr()->CalculateDismissCost();
    EXPECT_DOUBLE_EQ(cost, p.Free_PeopleCost * p.DismissDayNum);
    struct Case {
        const char* name;
        double gold;
        bool idle;
        bool done;
    };
    // Each refusal has one possible cause: the first case is one coin short with an idle employee,
    // the second has twice the cost but nobody idle. The last pays with exactly the cost, so the
    // gold must end at 0.
    const Case cases[] = {
        {"gold below the cost", cost - 1, true, false},
        {"no idle employee", cost * 2, false, false},
        {"paid", cost, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.Train_People = p.Total_PeopleLimit - 1;
        // Putting the only employee into sales leaves nobody idle.
        p.Sell_People = c.idle ? 0 : 1;
        staff->UpdatePeopleData();
        store_->BaseResource()->goldNum = c.gold;
        const int32_t limit = p.Total_PeopleLimit;
        EXPECT_EQ(Hr()->TryDismiss(), c.done);
        // The place is kept: a dismissal raises Train_People from limit - 1 to limit and leaves
        // the total as it was.
        EXPECT_EQ(p.Total_PeopleLimit, limit);
        EXPECT_EQ(p.Train_People, c.done ? limit : limit - 1);
        EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum, c.done ? 0.0 : c.gold);
    }
    EXPECT_EQ(p.Free_People, 0);
}

TEST_F(HrPolicyLogicTest, CompanyAreasArePaidInTheirCurrencyOnceAndRaiseTheLimits) {
    NewGame();
    PeopleData& p = *store_->PeopleData();
    BaseResource& money = *store_->BaseResource();
    CompanyPeopleLimit area;
    area.totalLimitBuff = 5;
    area.productLimitBuff = 2;
    area.designLimitBuff = 1;
    area.buyNum = 100;
    struct Case {
        const char* name;
        int32_t buyType;
        bool owned;
        bool bought;
    };
    const Case cases[] = {
        {"gold", 1, false, true},      {"diamonds", 2, false, true}, {"build cards", 3, false, true},
        {"already owned", 1, true, false}, {"an unknown currency", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        money.goldNum = 150;
        money.diamondNum = 150;
        money.buildCardNum = 150;
        area.buyType = c.buyType;
        area.ownState = c.owned;
        // A copy, not a reference, because the limits keep growing from case to case and each
        // purchase is measured against the state just before it.
        const PeopleData before = p;
        Hr()->SelectCompanyArea(&area);
        EXPECT_EQ(Hr()->TryBuySelectedArea(), c.bought);
        EXPECT_EQ(area.ownState, c.owned || c.bought);
        const int paid = c.bought ? 100 : 0;
        // All three balances are checked in each case, so paying from the wrong currency, or from
        // two, fails.
        EXPECT_EQ(money.goldNum, 150 - (c.buyType == 1 ? paid : 0));
        EXPECT_EQ(money.diamondNum, 150 - (c.buyType == 2 ? paid : 0));
        EXPECT_EQ(money.buildCardNum, 150 - (c.buyType == 3 ? paid : 0));
        EXPECT_EQ(p.Total_PeopleLimit, before.Total_PeopleLimit + (c.bought ? 5 : 0));
        // The new places arrive untrained, so Train_People grows by as much as the total.
        EXPECT_EQ(p.Train_People, before.Train_People + (c.bought ? 5 : 0));
        EXPECT_EQ(p.Product_PeopleLimit, before.Product_PeopleLimit + (c.bought ? 2 : 0));
        EXPECT_EQ(p.Design_PeopleLimit, before.Design_PeopleLimit + (c.bought ? 1 : 0));
        EXPECT_EQ(p.Sell_PeopleLimit, before.Sell_PeopleLimit);
    }
    // One short of the price, with the area marked as not owned, so that gold is the only reason
    // to refuse.
    money.goldNum = 99;
    area.buyType = 1;
    area.ownState = false;
    EXPECT_FALSE(Hr()->TryBuySelectedArea());
    Hr()->SelectCompanyArea(nullptr);
    EXPECT_FALSE(Hr()->TryBuySelectedArea());

    // Parts without a bonus are left out, as the second area with only a total bonus shows.
    EXPECT_EQ(Hr()->GetBuffDescription(&area), "总人口上限+5，各生产部门上限+2，设计部门上限+1");
    CompanyPeopleLimit single;
    single.totalLimitBuff = 2;
    EXPECT_EQ(Hr()->GetBuffDescription(&single), "总人口上限+2");
    EXPECT_EQ(Hr()->GetBuffDescription(nullptr), "");
}

TEST_F(HrPolicyLogicTest, TheProductionSpeedPolicyGoesThroughTheProductionLogicAndIsNeverAppliedTwiceAtARestore) {
    NewGame();
    store_->GuideTaskData()->currentTaskId = 3;  // the first line runs by itself
    (*store_->ProductData())[0].upgradeLevel = 1;
    auto* production = engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
    // The cycle without a policy, used as the reference. With 5 seconds and b = 0.1 the policy
    // shortens it to about 4.55 seconds.
    const float cycle = production->GetProductionInterval(0);
    PolicyData* p = Policy(3);
    const float b = p->GetCurrentBuffValue();
    ASSERT_TRUE(Hr()->PublishPolicy(p));
    EXPECT_FLOAT_EQ(production->GetProductionSpeedMultiplier(), 1.0f + b);
    EXPECT_FLOAT_EQ(production->GetProductionInterval(0), cycle / (1.0f + b));
    EXPECT_FLOAT_EQ(SavedJson()["ProductLinesSave"]["productionSpeedMultiplier"].get<float>(), 1.0f + b);

    // Relaunched with the production page already there when the policies
    // are restored: the saved multiplier carries the policy once.
    Relaunch();
    production = engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
    // Relaunch has already restored the policies once, so this is a second restore, now with a
    // production logic present. The multiplier must still be 1 + b and not its square.
    Hr()->RestoreActivePolicies();
    EXPECT_FLOAT_EQ(production->GetProductionSpeedMultiplier(), 1.0f + b);

    CooldownEnds();
    // Policy 4 does not touch production, so after the switch the multiplier and the cycle have to
    // be back at their starting values.
    ASSERT_TRUE(Hr()->PublishPolicy(Policy(4)));
    EXPECT_FLOAT_EQ(production->GetProductionSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(production->GetProductionInterval(0), cycle);
}

}  // namespace
}  // namespace companytest
