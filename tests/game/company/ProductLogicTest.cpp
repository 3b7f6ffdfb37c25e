// Production lines: the guide's hold on the first line, cycle lengths and
// restarts, a cycle's amount, blocked lines, upgrades and unlocks, money
// speeds, and values that would leave the range of a double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/company/CompanyTest.h"
#include "game/company/ProductLogic.h"
#include "game/framework/TimerMgr.h"

namespace companytest {
namespace {

// Sets up production lines and materials directly in the shared records, attaches the production
// logic, and then drives it by direct calls, events or simulated frames. Each running line has a
// timer whose id the logic keeps by line index; the tests read that map to see whether a cycle
// exists or was restarted. Results are checked in the line, material and gold records, in the
// order of raised events and in the save. Since the logic acts on the records when it is attached,
// most tests prepare lines and stocks before Attach().
class ProductLogicTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        NewGame();
        // A finished guide takes away the hold on the first line, so tests that are not about the
        // guide get its timer like that of any other line.
        store_->GuideTaskData()->isGuideCompleted = true;
        store_->GuideTaskData()->currentTaskId = 11;
    }
    ProductLogic* Attach() {
        logic_ = engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
        return logic_;
    }
    ProductData& Line(size_t i) { return (*store_->ProductData())[i]; }
    Materials& Material(size_t i) { return (*store_->Materials())[i]; }
    // Returns -1 for a line without an entry, so tests can compare ids from before and after a
    // call: a different id means the cycle was restarted.
    int32_t TimerOf(int32_t line) const {
        auto it = logic_->productionTimerIds.find(line);
        return it == logic_->productionTimerIds.end() ? -1 : it->second;
    }
    // Unlocks a line at the given level. The capacity is calculated last because it depends on the
    // level just set, so a test that wants a capacity of its own must write it after this call.
    void Level(size_t i, int32_t level) {
        Line(i).unLockState = true;
        Line(i).upgradeLevel = level;
        Line(i).CalculateCapacity(store_->PeopleData());
    }
    ProductLogic* logic_ = nullptr;
    EventLog events_;
};

TEST_F(ProductLogicTest, TheGuideKeepsTheFirstLineManualDuringItsFirstTwoSteps) {
    struct Case {
        int32_t task;
        bool completed;
        bool timer;
    };
    // Tasks 1 and 2 hold the line back, and task 3 releases it. The last row shows that a
    // completed guide overrides the task number.
    const Case cases[] = {{1, false, false}, {2, false, false}, {3, false, true}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        Restart();
        NewGame();
        // Replaces the finished guide from SetUp, and does so before Attach(), where the logic
        // decides whether to start the first line's timer.
        store_->GuideTaskData()->currentTaskId = c.task;
        store_->GuideTaskData()->isGuideCompleted = c.completed;
        Level(0, 1);
        Attach();
        EXPECT_EQ(TimerOf(0) != -1, c.timer);
        store_->BaseResource()->goldNum = 1e6;
        logic_->UpgradeProduction(0);  // an upgrade does not start it either
        EXPECT_EQ(TimerOf(0) != -1, c.timer);
        logic_->ForceStartProductionTimer(0);  // the page's forced start always does
        EXPECT_NE(TimerOf(0), -1);
    }
}

TEST_F(ProductLogicTest, CycleLengthsFollowTheSpeedFactorsAndASetRestartsRunningCycles) {
    Level(0, 1);
    Level(1, 1);
    Attach();
    TimerMgr* timers = TimerMgr::Instance();
    EXPECT_EQ(timers->GetTimerInterval(TimerOf(0)), 5000);
    // Ten frames of 0.1 s are 1 s of a 5 s cycle, hence a progress of 0.2.
    Frames(10, 0.1f);
    EXPECT_NEAR(timers->GetTimerProgress(TimerOf(0)), 0.2f, 1e-6f);

    struct Step {
        bool adBoost;  // else the speed multiplier
        float value;
        int32_t ms;
    };
    // The length is 5000 ms divided by the factors, cut to whole milliseconds: 5000 / 1.5 = 3333.
    // The boost is put back to 1 before the speed multiplier changes, so the two do not mix. The
    // last three values are refused, and the 3333 ms set before them has to stay.
    const Step steps[] = {{true, 2.0f, 2500}, {true, 1.0f, 5000}, {false, 1.5f, 3333}, {true, 0.0f, 3333},
                          {false, -1.0f, 3333}, {true, std::numeric_limits<float>::infinity(), 3333}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        const int32_t before = TimerOf(1);
        if (s.adBoost)
            logic_->SetAdBoostMultiplier(s.value);
        else
            logic_->SetProductionSpeedMultiplier(s.value);
        const bool accepted = s.value > 0 && std::isfinite(s.value);
        EXPECT_EQ(TimerOf(1) != before, accepted);  // a new timer: the cycle starts from zero
        EXPECT_EQ(timers->GetTimerInterval(TimerOf(1)), s.ms);
        EXPECT_EQ(timers->GetTimerProgress(TimerOf(1)), accepted ? 0.0f : timers->GetTimerProgress(before));
    }
    // The refused values must not reach the save either: it still holds the last accepted
    // multiplier.
    EXPECT_EQ(SavedJson()["ProductLinesSave"]["productionSpeedMultiplier"], 1.5);
}

TEST_F(ProductLogicTest, ALineWithoutAValidSpeedFactorGetsNoCycleAndEarnsNothing) {
    engine::LogCapture log;
    Level(0, 3);
    Level(1, 3);
    // Only the first line's record is damaged, yet neither line gets a timer: this one multiplier
    // counts for all of them.
    Line(0).productionSpeedMultiplier = 0;  // as read from a damaged save
    Attach();
    EXPECT_TRUE(logic_->productionTimerIds.empty());
    logic_->SetAdBoostMultiplier(2.0f);  // a restart: still none, and no second log line
    EXPECT_TRUE(logic_->productionTimerIds.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "速度系数无效"), 2u);  // once per line
    EXPECT_EQ(logic_->GetActualMoneySpeed(0), 0.0);
    EXPECT_EQ(logic_->GetTotalActualMoneySpeed(), 0.0);
    EXPECT_EQ(logic_->GetActualCapacity(0), 0.0);
    // Six seconds, longer than an undisturbed cycle of 5 s, so a timer that had started after all
    // would show up in the stock.
    Frames(60, 0.1f);
    EXPECT_EQ(Line(0).stockNum, 0.0);
    EXPECT_EQ(Line(0).moneyTotalSpeedMax, 0.0);
}

TEST_F(ProductLogicTest, ACycleMakesCapacityBoundedByTheStockRoomAndTheMaterials) {
    struct Case {
        size_t line;
        double capacity, stock, material1, material5;
        double made, left1, left5;
    };
    const double limit0 = 400;  // the first line's stock limit in the shipped table
    const Case cases[] = {
        {0, 10, limit0 - 5, 100, 0, 5, 95, 0},   // the room
        {0, 10, 0, 2.5, 0, 2.5, 0, 0},           // partial materials, used up exactly
        {1, 10, 0, 5, 10, 2.5, 0, 7.5},          // two materials: 2 and 1 per unit
        {0, 10, limit0, 100, 0, 0, 100, 0},      // full: nothing
        {0, 10, 0, 0.5, 0, 0, 0.5, 0},           // short of one unit: nothing
    };
    Attach();
    events_.Listen({E_EventType::E_BaseResource_Updated, E_EventType::E_Materials_Updated,
                    E_EventType::E_Production_Completed});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " " << c.stock << " " << c.material1);
        events_.Clear();
        Level(c.line, 1);
        if (c.line == 1) {  // a recipe of two materials, 2 and 1 per unit
            Line(1).costMaterialId = {1, 5};
            Line(1).costMaterialNum = {2, 1};
        }
        // Written after Level(), which would otherwise overwrite it with the capacity calculated
        // for level 1.
        Line(c.line).capacity = c.capacity;
        Line(c.line).stockNum = c.stock;
        Material(0).SetActualNum(c.material1);
        Material(4).SetActualNum(c.material5);
        // Called directly and without any frames, so each row measures exactly one cycle. Material
        // ids count from 1 while the records count from 0: id 5 is Material(4).
        logic_->ProduceProduct(static_cast<int32_t>(c.line));
        EXPECT_EQ(Line(c.line).stockNum, c.stock + c.made);
        EXPECT_EQ(Material(0).ActualNum(), c.left1);
        EXPECT_EQ(Material(4).ActualNum(), c.left5);
        if (c.made > 0) {
            // The comparison is exact, so a doubled or reordered event fails as well. A cycle that
            // makes nothing has to stay silent.
            EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_BaseResource_Updated", "E_Materials_Updated",
                                                                 "E_Production_Completed"}));
        } else {
            EXPECT_TRUE(events_.Names().empty());
        }
    }
}

TEST_F(ProductLogicTest, ABlockedLinePausesItsCycleAndResumesWhenFreed) {
    Level(0, 1);
    Material(0).SetActualNum(0);
    // Keeps just the latest progress report. Its last element tells the two kinds of block apart:
    // false for missing materials, true for a full stock.
    TaggedValueList last;
    events_.ListenWith<TaggedValueList>(E_EventType::E_Production_Progress_Updated,
                                        [&](const TaggedValueList& v) { last = v; });
    bool starved = false;
    events_.ListenWith<bool>(E_EventType::E_Materials_Status_Changed, [&](const bool& v) { starved = v; });
    Attach();
    TimerMgr* timers = TimerMgr::Instance();
    EXPECT_TRUE(starved);
    EXPECT_FALSE(timers->IsTimerRunning(TimerOf(0)));
    EXPECT_EQ(last, (TaggedValueList{0, 0.0f, true, false}));
    EXPECT_TRUE(logic_->IsMaterialShortageForProduction(1));
    EXPECT_FALSE(logic_->IsMaterialShortageForProduction(0));

    store_->BaseResource()->goldNum = 1000;
    logic_->BuyMaterial(0);  // 20 cotton
    EXPECT_TRUE(timers->IsTimerRunning(TimerOf(0)));
    EXPECT_FALSE(starved);
    Frames(20, 0.1f);
    // The 20th step reports before its own 100 ms are counted.
    EXPECT_NEAR(std::get<float>(last[1]), 0.38f, 1e-6f);

    // Full: the cycle stops, progress shows 0 and the line is not counted as starved.
    Line(0).stockNum = Line(0).stockNumLimit();
    // Now the line is both full and out of material. Fullness wins: a line without room needs no
    // materials, so it must not be reported as short of them.
    Material(0).SetActualNum(0);
    logic_->UpdateProductionProgress(0);
    EXPECT_FALSE(timers->IsTimerRunning(TimerOf(0)));
    EXPECT_EQ(last, (TaggedValueList{0, 0.0f, true, true}));
    EXPECT_FALSE(logic_->CheckAnyProductLineNeedsMaterials());
    EXPECT_FALSE(logic_->IsMaterialShortageForProduction(1));
}

TEST_F(ProductLogicTest, ALineRunsCapacityPerCycleAtFCyclesPerGameDay) {
    Level(0, 5);
    // Plenty of material, so that the capacity alone bounds each cycle.
    Material(0).SetActualNum(1e6);
    Attach();
    logic_->SetAdBoostMultiplier(2.0f);
    Frames(50, 0.1f);  // 5 s: two cycles of 2.5 s
    EXPECT_NEAR(Line(0).stockNum, 2 * Line(0).capacity, 1e-9);
    // A game day lasts 5 s, so halving the cycle to 2.5 s gives two cycles a day and doubles the
    // daily figure.
    EXPECT_NEAR(logic_->GetActualCapacity(0), Line(0).capacity * 2, 1e-9);
    // Money speed: capacity × (price − material cost), single precision inside.
    const SellLineData& sell = (*store_->SellLineData())[0];
    // Computed in float like the logic's own margin, since the exact comparisons below would fail
    // on the rounding of a double calculation.
    const float margin = sell.TheoreticalPrice() - Material(0).price() * 1.0f;
    EXPECT_EQ(Line(0).moneySpeed, Line(0).capacity * static_cast<double>(margin));
    EXPECT_EQ(logic_->GetActualMoneySpeed(0), Line(0).moneySpeed * 2.0);
    // This figure is the full price times the capacity, with no material cost taken off, unlike
    // the money speed above.
    EXPECT_EQ(Line(0).moneyTotalSpeedMax, Line(0).capacity * static_cast<double>(sell.TheoreticalPrice()) * 2.0);
    // On promotion the margin takes the discount.
    (*store_->SellLineData())[0].isOnSale = true;
    // The sale flag was set directly in the record, so the money speed has to be recalculated by
    // hand. The 0.8 applies to the price alone; the material still costs its full amount.
    logic_->UpdateMoneySpeed(0);
    const float discounted = sell.TheoreticalPrice() * 0.8f - Material(0).price();
    EXPECT_EQ(Line(0).moneySpeed, Line(0).capacity * static_cast<double>(discounted));
}

TEST_F(ProductLogicTest, AnUpgradeIsPaidRaisesCapacityAndCanUnlockTheNextLinesInOnePass) {
    Level(0, 9);
    Line(0).currentUpgradeCost = 100;
    Line(2).unlockCondition = 1;  // unlocks as soon as line 2 does
    Attach();
    events_.Listen({E_EventType::E_BaseResource_Updated, E_EventType::E_Materials_Updated,
                    E_EventType::E_Production_Unlocked});

    // One gold short: level and gold stay as they are and no event is raised.
    store_->BaseResource()->goldNum = 99;
    logic_->UpgradeProduction(0);
    EXPECT_EQ(Line(0).upgradeLevel, 9);
    EXPECT_TRUE(events_.Names().empty());

    store_->BaseResource()->goldNum = 100;
    logic_->UpgradeProduction(0);
    EXPECT_EQ(store_->BaseResource()->goldNum, 0.0);
    EXPECT_EQ(Line(0).upgradeLevel, 10);
    // The growth factors are floats widened to double, so the expected values widen them the same
    // way; 1.15 as a double differs by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(Line(0).currentUpgradeCost, 100 * static_cast<double>(1.15f));
    EXPECT_NEAR(Line(0).capacity, 2.0 * std::pow(static_cast<double>(1.1f), 10), 1e-9);
    for (size_t i : {1u, 2u}) {
        EXPECT_TRUE(Line(i).unLockState);
        EXPECT_EQ(Line(i).upgradeLevel, 1);
        EXPECT_NE(TimerOf(static_cast<int32_t>(i)), -1);
    }
    EXPECT_FALSE(Line(3).unLockState);
    // Two lines opened, yet there is a single unlock event, raised after the whole pass.
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_BaseResource_Updated", "E_Materials_Updated",
                                                         "E_BaseResource_Updated", "E_Production_Unlocked"}));
    const nlohmann::json saved = SavedJson()["ProductLinesSave"]["AllProductSaveData"];
    // The save has to include the unlocks as well as the level, so the last write may not happen
    // before the unlock pass.
    EXPECT_EQ(saved[0]["upgradeLevel"], 10);
    EXPECT_TRUE(saved[2]["unLockState"].get<bool>());
}

TEST_F(ProductLogicTest, OnlyASpeedFactorChangeAboveAThousandthRestartsTheCycles) {
    Level(0, 1);
    Level(3, 1);
    Attach();
    struct Case {
        float cached;
        bool restarts;
    };
    // The live factor is 1.0. A remembered 1.0005 differs by 0.0005 and is ignored, while 1.01
    // differs by 0.01 and restarts the cycle.
    const Case cases[] = {{1.0005f, false}, {1.0f, false}, {1.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cached);
        const int32_t before = TimerOf(3);
        // Changing the remembered factor instead of the buff itself makes the next buff event look
        // like a change of exactly the wanted size.
        logic_->lastProductionSpeedBuffs[3] = c.cached;
        EventCenter::Instance()->EventTrigger(E_EventType::E_BuffData_Updated);
        EXPECT_EQ(TimerOf(3) != before, c.restarts);
        if (c.restarts) {
            // The remembered value must be refreshed on a restart, or every later buff event would
            // throw the running cycle away again.
            EXPECT_EQ(logic_->lastProductionSpeedBuffs[3], 1.0f);
        }
    }
}

TEST_F(ProductLogicTest, ALineLockedAgainByARebuildStopsAndCountsNoMoneySpeed) {
    Level(0, 3);
    Level(1, 3);
    Material(0).SetActualNum(1e6);
    Material(4).SetActualNum(1e6);
    Attach();
    Frames(3, 0.1f);
    ASSERT_GT(logic_->GetActualMoneySpeed(1), 0.0);
    const double first = logic_->GetActualMoneySpeed(0);

    Line(1).unLockState = false;  // what a rebuild leaves
    Line(1).upgradeLevel = 0;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Rebuild_Completed);
    EXPECT_EQ(TimerOf(1), -1);
    EXPECT_EQ(logic_->GetActualMoneySpeed(1), 0.0);
    // The total has to drop to the first line's share, so nothing remembered for the locked line
    // may still be added.
    EXPECT_EQ(logic_->GetTotalActualMoneySpeed(), first);
    const double stock = Line(1).stockNum;
    // Six seconds would have completed a 5 s cycle if the old timer were still running.
    Frames(60, 0.1f);
    EXPECT_EQ(Line(1).stockNum, stock);
}

TEST_F(ProductLogicTest, BuyingByHandPaysOneBatchOfTheChosenGear) {
    struct Case {
        int32_t gear;
        double gold;
        bool bought;
        double batch;
    };
    // Gear 1 buys 20 units and gear 3 buys 10000. A batch is bought whole or not at all: 19.5 gold
    // does not buy 19 units.
    const Case cases[] = {
        {1, 20, true, 20},  // gold exactly the price: 0 left
        {1, 19.5, false, 20},
        {3, 1e4, true, 1e4},
        {0, 20, true, 20},   // gears outside 1..16 buy as gear 1
        {17, 20, true, 20},
        {1, -5, false, 20},  // no gold: nothing, never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gear << " " << c.gold);
        Restart();
        NewGame();
        Material(0).numLaber = c.gear;
        Material(0).SetActualNum(0);
        Attach();
        events_.Clear();
        events_.Listen({E_EventType::E_BaseResource_Updated, E_EventType::E_Materials_Updated});
        store_->BaseResource()->goldNum = c.gold;
        logic_->BuyMaterial(0);
        const double price = c.batch * static_cast<double>(Material(0).price());  // cotton: 1 gold
        EXPECT_EQ(Material(0).ActualNum(), c.bought ? c.batch : 0.0);
        EXPECT_EQ(store_->BaseResource()->goldNum, c.bought ? c.gold - price : c.gold);
        // A gear outside the range is written back as 1, so the record agrees with the batch that
        // was bought.
        EXPECT_EQ(Material(0).numLaber, c.gear < 1 || c.gear > 16 ? 1 : c.gear);
        EXPECT_EQ(events_.Names().size(), c.bought ? 2u : 0u);
    }
}

TEST_F(ProductLogicTest, TheAutomaticPurchaseBuysEmptyMaterialsInListOrderWithTheGoldLeft) {
    AdData& ad = *store_->AdData();
    ad.hasAutoMaterial = true;
    ad.autoMaterialEnabled = true;
    // Every other material gets some stock, so only the ones emptied below can be bought.
    for (Materials& m : *store_->Materials()) m.SetActualNum(1);
    Material(0).SetActualNum(0);
    Material(1).SetActualNum(0);   // silk: 6 gold a unit, 120 a batch
    Material(2).SetActualNum(0.5);  // not empty: never topped up
    const double cotton = 20 * static_cast<double>(Material(0).price());
    const double silk = 20 * static_cast<double>(Material(1).price());
    // 20 + 120 - 1 = 139 gold. Cotton comes first in the list and leaves 119, one short of the
    // silk batch, so silk has to wait.
    store_->BaseResource()->goldNum = cotton + silk - 1;  // enough for the first only
    Attach();
    events_.Listen({E_EventType::E_BaseResource_Updated, E_EventType::E_Materials_Updated});
    // Twenty frames of 0.1 s make one pass of the 2 s purchase timer.
    Frames(20, 0.1f);
    EXPECT_EQ(Material(0).ActualNum(), 20.0);
    EXPECT_EQ(Material(1).ActualNum(), 0.0);
    EXPECT_EQ(Material(2).ActualNum(), 0.5);
    EXPECT_EQ(store_->BaseResource()->goldNum, silk - 1);
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_Materials_Updated", "E_BaseResource_Updated"}));
    EXPECT_EQ(SavedJson()["MaterialsSave"][0]["num"], 20);

    // Gold equal to the price is enough, so the next pass buys the silk and ends at 0.
    store_->BaseResource()->goldNum = silk;
    Frames(20, 0.1f);
    EXPECT_EQ(Material(1).ActualNum(), 20.0);
    EXPECT_EQ(store_->BaseResource()->goldNum, 0.0);

    ad.autoMaterialEnabled = false;  // switched off: nothing more
    Material(1).SetActualNum(0);
    store_->BaseResource()->goldNum = 1e6;
    Frames(20, 0.1f);
    EXPECT_EQ(Material(1).ActualNum(), 0.0);
}

// Seen in play: a save holding cotton at 1.42e-14 (left over by a cycle
// that used the stock up) showed "0" in red while three lines waited for
// minutes with the automatic purchase on and gold to spare.
TEST_F(ProductLogicTest, TheAutomaticPurchaseBuysWhatHoldsALineBackAndARemainderCountsAsNone) {
    // Each row passes through a real save file, so both the clean-up on loading and the purchase
    // decision are covered.
    struct Case {
        const char* what;
        double cottonNum;  // written into the save as the double stock
        bool lineNeedsIt;
        bool bought;
    };
    const Case cases[] = {
        {"a floating-point remainder", 1.42e-14, true, true},
        {"short of one cycle", 0.5, true, true},
        {"short, but no line uses it", 0.5, false, false},
        {"enough for a cycle", 3.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        NewGame();
        store_->SaveMaterials();
        nlohmann::json save = SavedJson();
        // The stock is kept in two fields. The whole-number one is cleared so that the loaded
        // amount can come only from the double.
        save["MaterialsSave"][0]["num"] = 0;
        save["MaterialsSave"][0]["numDouble"] = c.cottonNum;
        // Product 1 takes one cotton a unit; without it no unlocked line uses cotton.
        save["ProductLinesSave"]["AllProductSaveData"][0]["unLockState"] = c.lineNeedsIt;
        save["ProductLinesSave"]["AllProductSaveData"][0]["upgradeLevel"] = 1;
        Restart();  // (which saves on its way out)
        // Has to come after Restart(), whose own save would overwrite the edited file.
        WriteSave(save.dump());
        store_ = Load();
        store_->GuideTaskData()->isGuideCompleted = true;
        const double loaded = c.cottonNum < 1e-6 ? 0.0 : c.cottonNum;
        EXPECT_EQ(Material(0).ActualNum(), loaded);
        store_->AdData()->hasAutoMaterial = true;
        store_->AdData()->autoMaterialEnabled = true;
        store_->BaseResource()->goldNum = 1e6;
        Attach();
        Frames(21, 0.1f);  // one pass of the 2 s purchase timer
        // Line 1 may have produced from the batch already; what matters is
        // that a batch came in, and that the save agrees with the record.
        const double now = Material(0).ActualNum();
        if (c.bought)
            EXPECT_GT(now, 10.0);
        else
            EXPECT_LE(now, loaded);
        store_->SaveMaterials();
        const nlohmann::json saved = SavedJson()["MaterialsSave"][0];
        // A double field of -1 means that the whole-number field holds the amount, so the reader
        // has to choose between the two.
        const double inSave = saved["numDouble"].get<double>() != -1.0 ? saved["numDouble"].get<double>()
                                                                        : saved["num"].get<double>();
        EXPECT_EQ(inSave, now);
        if (!c.bought && c.cottonNum < 1e-6) EXPECT_EQ(saved["num"], 0);
    }
}

TEST_F(ProductLogicTest, AMaterialBelowAMillionthOfAUnitIsNone) {
    // 9.99e-7 lies just under the limit of 1e-6, and the negative value shows that a tiny
    // overdraft becomes 0 as well.
    const double cases[] = {1.42e-14, -3e-9, 9.99e-7};
    for (double left : cases) {
        SCOPED_TRACE(left);
        Material(0).SetActualNum(left);
        EXPECT_EQ(Material(0).ActualNum(), 0.0);
        EXPECT_EQ(Material(0).numDouble, -1.0);  // the whole-number half holds it: the save writes 0
        EXPECT_EQ(Material(0).num, 0);
    }
    Material(0).SetActualNum(1e-6);  // a millionth is kept
    EXPECT_EQ(Material(0).ActualNum(), 1e-6);
}

TEST_F(ProductLogicTest, ValuesBeyondTheRangeOfADoubleStayFiniteInRecordsAndSave) {
    engine::LogCapture log;
    Level(0, 1);
    // The next cost would be this × 1.15, about 1.05 × DBL_MAX, and so beyond the range. Gold of
    // DBL_MAX still covers the current cost, so the upgrade goes through and reaches the overflow.
    Line(0).currentUpgradeCost = DBL_MAX / 1.1;
    Line(0).upgradeLevel = 20000;  // capacity 2 × 1.1^20001 overflows
    Material(0).SetActualNum(DBL_MAX);
    store_->BaseResource()->goldNum = DBL_MAX;
    Attach();
    logic_->UpgradeProduction(0);
    EXPECT_EQ(Line(0).upgradeLevel, 20001);
    EXPECT_TRUE(std::isfinite(Line(0).currentUpgradeCost));
    EXPECT_TRUE(std::isfinite(Line(0).capacity));
    EXPECT_TRUE(std::isfinite(Line(0).moneyTotalSpeedMax));
    logic_->ProduceProduct(0);
    EXPECT_TRUE(std::isfinite(Line(0).stockNum));
    EXPECT_TRUE(std::isfinite(logic_->GetTotalActualMoneySpeed()));
    const nlohmann::json line = SavedJson()["ProductLinesSave"]["AllProductSaveData"][0];
    // The JSON library writes infinity and NaN as null, so a number here shows that a finite value
    // was saved.
    EXPECT_TRUE(line["currentUpgradeCost"].is_number());
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "超出数值范围"), 1u);
}

}  // namespace
}  // namespace companytest
