// The rebuild on the real tables and save: which moment is open and which is
// the next goal, a rebuild from a defeated rival that resets exactly the
// records it should (the whole save compared area by area), the rebuild
// shop's four bonuses bought with cards and read back, and a rebuild taken
// in the middle of a trip, a promotion, a training course, the research ad
// boost and a design, before and after a relaunch.
#include "game/company/RebuildManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "game/company/CompanyTest.h"
#include "game/company/FakeSellDisplay.h"
#include "game/company/FashionLogic.h"
#include "game/company/PeopleLogic.h"
#include "game/company/ProductLogic.h"
#include "game/company/ResearchLogic.h"
#include "game/company/SellLogic.h"
#include "game/company/TrainLogic.h"
#include "game/framework/OfflineTimerMgr.h"

namespace companytest {
namespace {

// A fixed device time, so that the time stamps the records keep do not depend on the machine that
// runs the tests.
constexpr int64_t kStart = 1'760'000'000;

// The rebuild reads two inputs here: the rivals' IsDefeated flags and lastRebuildEnemyId. The
// tests write both straight into the live records instead of fighting battles, then ask the
// manager. Records are reached through store_ on each call, so after a relaunch the helpers follow
// the newly loaded store as soon as store_ is assigned again.
class RebuildManagerTest : public CompanyTest {
protected:
    // The clock is set before the new game is made, so that the first records are already built at
    // kStart.
    void SetUp() override {
        CompanyTest::SetUp();
        device_.SetSeconds(kStart);
        NewGame();
    }
    // The names given are the whole set of defeated rivals: every flag is cleared first, so
    // nothing carries over from an earlier call. A name that is not in the rival table fails the
    // test instead of silently defeating nobody. ASSERT_TRUE leaves only this helper, not the test
    // that called it.
    void Defeat(const std::vector<const char*>& names) {
        for (EnemyData& e : *store_->EnemyData()) e.IsDefeated = false;
        for (const char* name : names) {
            bool found = false;
            for (EnemyData& e : *store_->EnemyData())
                if (e.EnemyName == name) e.IsDefeated = found = true;
            ASSERT_TRUE(found) << name;
        }
    }
    RebuildData& Rebuild() { return *store_->RebuildData(); }
    // Turns a null moment into 0, which lets the case tables write "none" as a plain number.
    static int32_t IdOf(const RebuildRewardConfig* moment) { return moment ? moment->id : 0; }
};

// The two questions are answered by different rules. The open moment is the highest one whose
// rival is defeated and whose id is above the last one taken. The next goal follows the last one
// taken and not the defeats: after 0 or 1 it is 2, after 3 it is 4, after 10 there is none.
TEST_F(RebuildManagerTest, TheOpenMomentIsTheHighestDefeatedAboveTheLastAndPassesOverTheRest) {
    RebuildManager* rebuild = RebuildManager::Instance();
    struct Case {
        const char* name;
        std::vector<const char*> defeated;
        int32_t last;
        int32_t available, next;  // 0: none
    };
    // Worked through the fourth row: with 1 taken last and rivals up to "3-3" defeated, the open
    // moment is 3 while the next goal is still 2. With 3 taken last, the same defeats open
    // nothing, because no defeated moment is above 3.
    const std::vector<Case> cases = {
        {"no rival defeated", {}, 0, 0, 2},
        {"a rival without a moment", {"1-1"}, 0, 0, 2},
        {"the first moment's rival", {"1-1", "1-5"}, 0, 1, 2},
        {"two open moments: the higher one", {"1-5", "2-5", "3-3"}, 1, 3, 2},
        {"a passed-over moment stays closed", {"1-5", "2-5", "3-3"}, 3, 0, 4},
        {"a later rival opens its moment at once", {"5-5"}, 3, 7, 4},
        {"all taken", {"8-5"}, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defeat(c.defeated);
        // Together with Defeat this sets both inputs anew, so the rows do not depend on their
        // order.
        Rebuild().lastRebuildEnemyId = c.last;
        EXPECT_EQ(IdOf(rebuild->GetCurrentAvailableRebuildMoment()), c.available);
        EXPECT_EQ(IdOf(rebuild->GetNextKeyRebuildMoment()), c.next);
    }

    // Nothing open: no rebuild, nothing written.
    Defeat({"1-5"});
    // The rival of moment 1 is defeated, but 1 is not above the last one taken, so nothing is
    // open.
    Rebuild().lastRebuildEnemyId = 1;
    ASSERT_TRUE(store_->SaveAllData());
    const std::string before = SavedText();
    // Changed in memory after the save was read. If the refused call saved anyway, the 123 would
    // show up in the text; if it reset anything, the 123 would be gone.
    store_->BaseResource()->goldNum = 123;
    EXPECT_EQ(rebuild->ExecuteRebuild(), std::nullopt);
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(store_->BaseResource()->goldNum, 123);

    // Taking moment 3 passes over moment 2 for good.
    Defeat({"2-5", "3-3"});
    // The number returned is the cards granted, not the moment's id. The two happen to be equal
    // here; moment 4 below returns 0.
    EXPECT_EQ(rebuild->ExecuteRebuild(), std::optional<int32_t>(3));
    EXPECT_EQ(Rebuild().lastRebuildEnemyId, 3);
    EXPECT_EQ(IdOf(rebuild->GetCurrentAvailableRebuildMoment()), 0);

    // A moment that grants no card (the tables refuse one) still reads as performed.
    Defeat({"3-5"});
    // The reward is zeroed in the loaded rows, since no row of the tables has it. Moment 4 belongs
    // to rival "3-5" and is above 3, so it is open.
    for (RebuildRewardConfig& row : Rebuild().AllRewardConfigs)
        if (row.id == 4) row.rebuildCardReward = 0;
    const int32_t cards = Rebuild().rebuildCardNum;
    // An optional holding 0 is not the same as nullopt: callers must test has_value and not the
    // number, or a rebuild without cards would look like a refused one.
    EXPECT_EQ(rebuild->ExecuteRebuild(), std::optional<int32_t>(0));
    EXPECT_EQ(Rebuild().rebuildCardNum, cards);
    // The starting gold depends on the moment taken: 100000 after moment 4, against 5000 after
    // moment 1 in the next test.
    EXPECT_EQ(store_->BaseResource()->goldNum, 100000.0);
}

// Works in three steps. The records are moved away from their starting values and saved, the
// rebuild for moment 1 is taken, and the outcome is checked twice: in the runtime records, and in
// the save against a copy of the old one in which only the listed keys may differ. A newly added
// saved field that the rebuild resets must therefore be added to the key lists below, or the
// comparison fails.
TEST_F(RebuildManagerTest, ARebuildResetsExactlyItsRecordsAndKeepsTheRest) {
    // A company some way into the game.
    std::vector<ProductData>& lines = *store_->ProductData();
    // The first four lines are in use at levels 12, 11, 10 and 9 with stocks of 400 to 403, the
    // others are locked and empty. The made-up cost of 98765 shows whether the price is really put
    // back. The stock limit level is not among the reset keys, so its saved value has to survive.
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].upgradeLevel = i < 4 ? static_cast<int32_t>(12 - i) : 0;
        lines[i].unLockState = i < 4;
        lines[i].stockNum = i < 4 ? 400.0 + static_cast<double>(i) : 0.0;
        lines[i].currentUpgradeCost = 98765;
        lines[i].productStockLimitLevel = i == 0 ? 2 : 0;
    }
    lines[0].productionSpeedMultiplier = 1.5f;
    store_->BaseResource()->goldNum = 1.5e9;
    store_->BaseResource()->diamondNum = 777;
    store_->BaseResource()->stockCardNum = 5;
    store_->BaseResource()->buildCardNum = 6;
    std::vector<SellLineData>& shops = *store_->SellLineData();
    // The three costs are made-up values that must return to those of the shop's table row.
    // sellLimitLevel is set too but is not on the list of reset keys: the rebuild puts back the
    // cost and leaves the level.
    for (size_t i = 0; i < shops.size(); ++i) {
        shops[i].transportLevel = i < 4 ? 6 : 0;
        shops[i].sellLevel = i < 4 ? 7 : 0;
        shops[i].isUnlocked = i < 4;
        shops[i].transportUpgradeCost = 5555;
        shops[i].sellUpgradeCost = 6666;
        shops[i].sellLimitUpgradeCost = 77;
        shops[i].saleStockNum = i < 4 ? 30 : 0;
        shops[i].sellLimitLevel = 2;
    }
    PeopleData& people = *store_->PeopleData();
    // Departments 1 to 6 get 1 to 6 people, 21 in all. With 2 in sales, 3 in transport and 4 in
    // design, 30 are at work, and 3 more are in training.
    for (int32_t d = 1; d <= 6; ++d) people.SetProductPeople(d, d);
    people.Sell_People = 2;
    people.Transport_People = 3;
    people.Design_People = 4;
    people.Train_People = 3;
    people.Total_PeopleLimit = 40;
    people.CohesionNum = 55;
    engine::GameObject::Create("People_Middle")->AddComponent<PeopleLogic>();
    store_->PlayerBattleData()->LastFormation = {0, 1, 2};
    store_->ResearchData()->researchPoint = 321;
    store_->AdData()->adCardNum = 9;
    (*store_->BuffData())[0].buffGetTimes = 1;
    // Moment 1 grants one card, so the 2 here become the 3 expected in the save. The shop level
    // set next to it has to stay.
    Rebuild().rebuildCardNum = 2;
    Rebuild().ShopProgress[1] = 3;
    (*store_->TaskData())[0].getState = 3;
    // A design running on the fashion pages, and one unlocked with failures and a stake.
    FashionLogic* tab = engine::GameObject::Create("Fashion_Middle")->AddComponent<FashionLogic>();
    FashionLogic* page = engine::GameObject::Create("FashionDesign")->AddComponent<FashionLogic>();
    // The rebuild cancels only the running design. This entry is not touched by the key lists, so
    // its unlock, its failures and its stake must come out as they went in.
    FashionDesignData& unlocked = (*store_->FashionDesigns())[5];
    unlocked.unlockState = true;
    unlocked.failureCount = 2;
    unlocked.designDiamondNum = 120;
    ASSERT_TRUE(page->BeginDesign(1, 0));
    Defeat({"1-5"});
    ASSERT_TRUE(store_->SaveAllData());
    const nlohmann::json before = SavedJson();

    // Listening starts only now, so the setup's own events are not recorded.
    EventLog events;
    events.Listen({E_EventType::E_Rebuild_Completed, E_EventType::E_BaseResource_Updated,
                   E_EventType::E_ProductData_Updated, E_EventType::E_SellLine_Updated,
                   E_EventType::E_PeopleData_Updated, E_EventType::E_FashionData_Updated,
                   E_EventType::E_FashionDesign_FinishTipShow});
    EXPECT_EQ(RebuildManager::Instance()->ExecuteRebuild(), std::optional<int32_t>(1));
    // The whole order is fixed: the design is cancelled first, then the rebuild is announced, then
    // the four record updates follow. The finish tip is listened for as well, and its absence
    // shows that a cancelled design does not count as finished.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"E_FashionData_Updated", "E_Rebuild_Completed",
                                                        "E_BaseResource_Updated", "E_ProductData_Updated",
                                                        "E_SellLine_Updated", "E_PeopleData_Updated"}));

    // The reset records, read in the runtime records.
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].upgradeLevel, i == 0 ? 1 : 0);
        EXPECT_EQ(lines[i].unLockState, i == 0);
        EXPECT_EQ(lines[i].stockNum, i == 0 ? 100.0 : 0.0);
        // The price is compared with the line's own base cost, so the check holds whatever the
        // tables say.
        EXPECT_EQ(lines[i].currentUpgradeCost, lines[i].baseUpgradeCost());
    }
    for (size_t i = 0; i < shops.size(); ++i) {
        SCOPED_TRACE(i);
        const SellLineConfig& row = store_->GetSellLineConfigs()[i];
        // Shops and table rows are paired by index. Should their order ever differ, the test stops
        // here instead of comparing a shop with another shop's costs.
        ASSERT_EQ(row.id, shops[i].id);
        EXPECT_EQ(shops[i].transportLevel, i == 0 ? 1 : 0);
        EXPECT_EQ(shops[i].sellLevel, i == 0 ? 1 : 0);
        EXPECT_EQ(shops[i].isUnlocked, i == 0);
        EXPECT_EQ(shops[i].transportUpgradeCost, row.transportUpgradeCost);
        EXPECT_EQ(shops[i].sellUpgradeCost, row.sellUpgradeCost);
        EXPECT_EQ(shops[i].sellLimitUpgradeCost, row.sellLimitUpgradeCost);
        EXPECT_EQ(shops[i].saleStockNum, 0.0);
    }
    EXPECT_EQ(store_->BaseResource()->goldNum, 5000.0);
    EXPECT_EQ(people.Free_People, people.Total_People) << "every employee idle, none lost";
    // 40 is the limit set above, and the 3 in training are not part of the total. The 30 at work
    // go back to idle and the course keeps its people.
    EXPECT_EQ(people.Total_People, 40 - 3);
    EXPECT_TRUE(store_->PlayerBattleData()->LastFormation.empty());
    const FashionDesignData& shirt = (*store_->FashionDesigns())[0];
    EXPECT_FALSE(shirt.isDesigning);
    EXPECT_EQ(shirt.designStartTimeStamp, 0);
    EXPECT_FALSE(tab->IsDesigning());
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 0) << "no page times the cancelled design";

    // The save, area by area: what the rebuild resets is exactly what moved.
    nlohmann::json after = SavedJson();
    nlohmann::json expected = before;
    // Copies the named keys from the new save into the expected one, which makes the final
    // comparison pass for them whatever they hold. Their values therefore need checks of their
    // own, as given here and in the runtime records above. The keys must exist in the source,
    // since reading a missing key from a const json object is undefined.
    auto take = [&](nlohmann::json& to, const nlohmann::json& from, std::initializer_list<const char*> keys) {
        for (const char* k : keys) to[k] = from[k];
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        take(expected["ProductLinesSave"]["AllProductSaveData"][i], after["ProductLinesSave"]["AllProductSaveData"][i],
             {"upgradeLevel", "unLockState", "currentUpgradeCost", "stockNum"});
        EXPECT_EQ(after["ProductLinesSave"]["AllProductSaveData"][i]["stockNum"], i == 0 ? 100 : 0);
    }
    for (size_t i = 0; i < shops.size(); ++i)
        take(expected["SellLineSave"][i], after["SellLineSave"][i],
             {"transportLevel", "sellLevel", "isUnlocked", "transportUpgradeCost", "sellUpgradeCost",
              "sellLimitUpgradeCost", "saleStockNum"});
    take(expected["BaseResourceSave"], after["BaseResourceSave"], {"goldNum"});
    EXPECT_EQ(after["BaseResourceSave"]["goldNum"], 5000);
    // Train_People is left out on purpose of this list: it must be the same before and after.
    take(expected["PeopleSave"], after["PeopleSave"],
         {"Product_1_People", "Product_2_People", "Product_3_People", "Product_4_People", "Product_5_People",
          "Product_6_People", "Sell_People", "Transport_People", "Design_People"});
    take(expected["FashionDesignsSave"][0], after["FashionDesignsSave"][0],
         {"isDesigning", "isCompleted", "designStartTimeStamp", "designTotalDuration", "designRemainTime"});
    take(expected["PlayerBattleSave"], after["PlayerBattleSave"], {"LastFormation"});
    EXPECT_EQ(after["PlayerBattleSave"]["LastFormation"], nlohmann::json::array());
    // ShopProgress is not listed, so levels bought with cards have to survive the rebuild.
    take(expected["RebuildSave"], after["RebuildSave"], {"rebuildCardNum", "lastRebuildEnemyId"});
    EXPECT_EQ(after["RebuildSave"]["rebuildCardNum"], 3);
    // The loop below walks only the areas of the new save, so an area that vanished would go
    // unnoticed without this count.
    ASSERT_EQ(after.size(), before.size());
    for (auto& [area, value] : after.items()) EXPECT_EQ(value, expected[area]) << area;
    for (const char* k : {"Product_1_People", "Product_6_People", "Sell_People", "Transport_People", "Design_People"})
        EXPECT_EQ(after["PeopleSave"][k], 0) << k;
    EXPECT_EQ(after["PeopleSave"]["Train_People"], 3);

    // The cancelled design never finishes, on either page.
    Play(120);
    EXPECT_EQ(events.Count(E_EventType::E_FashionDesign_FinishTipShow), 0u);
    EXPECT_FALSE(page->HasDesignFinished());
}

// The rows run in order on one record: levels bought in one row remain for the later ones unless
// levelBefore overwrites them. Prices and levels after the loop rest on this as well.
TEST_F(RebuildManagerTest, TheFourShopBonusesAreBoughtWithCardsAndReadBackThroughTheMultipliers) {
    RebuildManager* rebuild = RebuildManager::Instance();
    using P = RebuildManager::ShopPurchase;
    EventLog events;
    events.Listen({E_EventType::E_RebuildData_Updated});
    struct Case {
        const char* name;
        int32_t type, cards, levelBefore;  // −1: never bought
        P result;
        int32_t cardsAfter, levelAfter;
        float multiplier;
    };
    // Type 1 levels cost 1, 2, 4, 6, 10 (then the top); the others likewise from level 1.
    const std::vector<Case> cases = {
        {"gold gain, level 1 to 2", 1, 3, -1, P::Bought, 2, 2, 1.25f},
        {"gold gain, level 2 to 3", 1, 2, 2, P::Bought, 0, 3, 1.6f},
        {"gold gain, too few cards", 1, 3, 3, P::NotEnoughCards, 3, 3, 1.6f},
        {"research speed", 2, 1, -1, P::Bought, 0, 2, 1.2f},
        {"research limit", 3, 5, -1, P::Bought, 4, 2, 1.2f},
        {"battle power, level 0 counts as 1", 4, 1, 0, P::Bought, 0, 2, 1.15f},
        {"gold gain at the top", 1, 50, 6, P::TopLevel, 50, 6, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.Clear();
        Rebuild().rebuildCardNum = c.cards;
        if (c.levelBefore >= 0) Rebuild().ShopProgress[c.type] = c.levelBefore;
        // The multipliers are stored values worked out from the levels. The levels were just
        // written directly, so they are brought up to date before the purchase is tried.
        store_->UpdateRebuildBuffs();
        EXPECT_EQ(rebuild->BuyRebuildShopLevel(c.type), c.result);
        EXPECT_EQ(Rebuild().rebuildCardNum, c.cardsAfter);
        EXPECT_EQ(rebuild->GetRebuildShopLevel(c.type), c.levelAfter);
        // In the order of the bonus types 1 to 4, hence the index type - 1.
        const float multipliers[] = {Rebuild().GoldGainMultiplier, Rebuild().ResearchSpeedMultiplier,
                                     Rebuild().ResearchLimitMultiplier, Rebuild().BattlePowerMultiplier};
        EXPECT_EQ(multipliers[c.type - 1], c.multiplier);
        EXPECT_EQ(events.Count(E_EventType::E_RebuildData_Updated), c.result == P::Bought ? 1u : 0u);
        if (c.result == P::Bought) {
            // A purchase writes the save itself: nothing in this loop calls SaveAllData.
            EXPECT_EQ(SavedJson()["RebuildSave"]["rebuildCardNum"], c.cardsAfter);
        }
    }
    // The last row left type 1 at its top level, where -1 stands for no price. Type 2 was bought
    // once and is at level 2, which costs 2.
    EXPECT_EQ(rebuild->GetRebuildShopPrice(1), -1);
    EXPECT_EQ(rebuild->GetRebuildShopPrice(2), 2);

    // Bought levels are kept and read back through the multipliers after a relaunch.
    Rebuild().ShopProgress[1] = 3;
    ASSERT_TRUE(store_->SaveAllData());
    Restart();
    store_ = Load();
    EXPECT_EQ(Rebuild().GoldGainMultiplier, 1.6f);
    EXPECT_EQ(Rebuild().ResearchSpeedMultiplier, 1.2f);
    EXPECT_EQ(Rebuild().ResearchLimitMultiplier, 1.2f);
    EXPECT_EQ(Rebuild().BattlePowerMultiplier, 1.15f);
    // The tolerance of 1 leaves room for a limit rounded to a whole number.
    EXPECT_NEAR(static_cast<double>(store_->ResearchData()->CurrentResearchLimit()),
                store_->ResearchData()->baseResearchLimit * 1.2, 1.0);
}

// What the other pages are doing when the rebuild comes: a trip on the road,
// a promotion, a training course, the research ad boost.
class RebuildUnderWayTest : public RebuildManagerTest {
protected:
    // Builds the pages for the current store. Records must be set or loaded before it is called,
    // and it is called again after a relaunch, which also replaces the component pointers of the
    // earlier run.
    void Launch() {
        OpenProductionAndSales();
        engine::GameObject* staffPage = engine::GameObject::Create("People_Middle");
        staffPage->AddComponent<PeopleLogic>();
        train_ = staffPage->AddComponent<TrainLogic>();
        train_->InitializeData();
        research_ = engine::GameObject::Create("GameManager")->AddComponent<ResearchLogic>();
    }
    TrainLogic* train_ = nullptr;
    ResearchLogic* research_ = nullptr;
};

// Everything that runs on a timer is started, the rebuild is taken, and the save it left is loaded
// five seconds later. The trip is dropped by the rebuild, while the promotion, the course and the
// boost are kept and must go on counting down across the relaunch.
TEST_F(RebuildUnderWayTest, ARebuildMidTripPromotionTrainingAndBoostLeavesEachInItsStateAfterARelaunch) {
    store_->GuideTaskData()->currentTaskId = 5;  // sales open, the first line on its own cycles
    store_->BaseResource()->goldNum = 1e7;
    store_->BaseResource()->diamondNum = 500;
    store_->PeopleData()->Train_People = 5;
    store_->PeopleData()->Total_PeopleLimit = 20;
    for (size_t i = 0; i < 3; ++i) {
        ProductData& line = (*store_->ProductData())[i];
        line.unLockState = true;
        line.upgradeLevel = 5;
        line.stockNum = 50;
        (*store_->SellLineData())[i].isUnlocked = true;
    }
    Launch();
    // Long enough for a trip to be on the road with goods of the second line. Without them the
    // rebuild would have nothing to drop.
    Play(1.5);
    ASSERT_TRUE(sales_->isTransporting);
    ASSERT_GT((*store_->ProductData())[1].inTransitNum, 0.0);
    sales_->StartSale();
    ASSERT_TRUE(sales_->IsOnSale());
    store_->TrainData()->TrainPeopleNum = 2;
    ASSERT_TRUE(train_->TryStartTraining());
    research_->ActivateResearchSystem();
    // The second argument is in minutes, so the boost lasts 600 seconds.
    research_->ApplyAdBoost(2, 10);
    Play(3);
    // Read directly before the rebuild, as the base for the later times.
    const double promotionLeft = (*store_->SellLineData())[0].remainingSaleTime;

    Defeat({"1-5"});
    ASSERT_EQ(RebuildManager::Instance()->ExecuteRebuild(), std::optional<int32_t>(1));
    // What a player killing the game right now would find: the goods of the
    // dropped trip are not in the reset factory.
    nlohmann::json saved = SavedJson()["ProductLinesSave"]["AllProductSaveData"];
    EXPECT_EQ(saved[0]["stockNum"], 100);
    EXPECT_EQ(saved[1]["stockNum"], 0);
    EXPECT_FALSE(sales_->isTransporting);
    EXPECT_EQ(production_->productionTimerIds.size(), 1u) << "only the first line produces";
    EXPECT_TRUE(sales_->IsOnSale()) << "the promotion is kept";
    EXPECT_TRUE(train_->IsTraining());
    EXPECT_TRUE(store_->ResearchData()->isAdBoostActive);

    // Killed and started again five seconds later.
    const std::string killed = SavedText();
    Restart();
    WriteSave(killed);
    // The clock moves before the load, so the five seconds count as time spent closed.
    device_.AdvanceSeconds(5);
    store_ = Load();
    Launch();
    EXPECT_EQ((*store_->ProductData())[0].stockNum, 100.0);
    EXPECT_EQ((*store_->ProductData())[1].stockNum, 0.0);
    EXPECT_FALSE((*store_->ProductData())[1].unLockState);
    EXPECT_FALSE(sales_->isTransporting);
    EXPECT_TRUE(sales_->IsOnSale());
    Play(1.5);
    // Five seconds closed and 1.5 played make 6.5. The tolerance is a little over one second.
    EXPECT_NEAR((*store_->SellLineData())[0].remainingSaleTime, promotionLeft - 6.5, 1.01);
    EXPECT_TRUE(train_->IsTraining());
    EXPECT_NE(train_->TimerId(), -1);
    EXPECT_TRUE(store_->ResearchData()->isAdBoostActive);
    EXPECT_NE(research_->AdBoostTimerId(), -1);
    // The other lines are locked again and must have no timer; the first may or may not be in a
    // cycle at this moment.
    EXPECT_LE(production_->productionTimerIds.size(), 1u);

    // Each runs out as it would have without the rebuild.
    Play(promotionLeft - 5);
    EXPECT_FALSE(sales_->IsOnSale());
    // The boost's full length, part of which has already gone by, so it has certainly ended.
    Play(600);
    EXPECT_FALSE(store_->ResearchData()->isAdBoostActive);
    EXPECT_EQ(research_->AdBoostTimerId(), -1);
    // Read only now, so the test need not know how long a course takes.
    const double trainLeft = store_->TrainData()->RemainingTrainTime;
    Play(trainLeft + 2);
    EXPECT_TRUE(train_->IsTrainingCompleted());
    // The locked lines made nothing in all that time, and the goods of the dropped trip never came
    // back to them.
    for (size_t i = 1; i < store_->ProductData()->size(); ++i) EXPECT_EQ((*store_->ProductData())[i].stockNum, 0.0);
}

}  // namespace
}  // namespace companytest
