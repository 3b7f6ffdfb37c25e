// A new company played headless on the real tables and save: the guide's
// hand-made first T-shirts, the first line's own cycles, the automatic
// purchase, the truck, sales, an upgrade that unlocks the second line, a
// promotion and its cool-down, and quitting in the middle of a trip and of
// a promotion. The clock, the production logic and the sales logic ride on
// plain objects, as the pages will carry them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "game/company/CompanyTest.h"
#include "game/company/FakeSellDisplay.h"
#include "game/company/ProductLogic.h"
#include "game/company/SellLogic.h"
#include "game/company/TimeManager.h"
#include "game/framework/TimerMgr.h"

namespace companytest {
namespace {

constexpr int64_t kStart = 1'760'000'000;

class CompanyPlayTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        device_.SetSeconds(kStart);
        NewGame();
    }

    // What the main screen's start does for these three.
    void Launch() {
        clock_ = TimeManager::Instance();
        OpenProductionAndSales();
        display_->onMoney = [this](float amount) { CheckSaleIncome(amount); };
        RememberShops();
        EventCenter::Instance()->AddEventListener(
            E_EventType::E_SellLine_Updated, engine::Callback<>::FromFunction([this] { RememberShops(); }));
    }
    void Relaunch() {
        Restart();
        store_ = Load();
        Launch();
    }

    // The production page's hand production: after its 2 seconds it takes one
    // unit's materials, adds one T-shirt and counts it for the guide.
    void MakeOneByHand() {
        ProductData& line = Line(0);
        for (size_t k = 0; k < line.costMaterialId.size(); ++k) {
            Materials& m = (*store_->Materials())[static_cast<size_t>(line.costMaterialId[k] - 1)];
            const double need = line.costMaterialNum[k];
            m.SetActualNum(m.ActualNum() >= need ? m.ActualNum() - need : 0.0);
        }
        line.stockNum += 1;
        store_->GuideTaskData()->manualProductionCount += 1;
        store_->SaveGuideTaskData();
        EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Completed);
        EventCenter::Instance()->EventTrigger(E_EventType::E_Materials_Updated);
    }
    // The guide's confirmation of its current step, and the production page's
    // answer when the second step hands the first line to automatic production.
    void CompleteGuideStep() {
        GuideTaskSaveData& guide = *store_->GuideTaskData();
        const int32_t done = guide.currentTaskId;
        guide.currentTaskId = done + 1;
        store_->SaveGuideTaskData();
        if (done == 2 && Line(0).upgradeLevel == 0) {
            ProductData& line = Line(0);
            line.upgradeLevel = 1;
            line.capacity = static_cast<float>(line.capacityStart * std::pow(line.upgradeBuff, 1.0f) *
                                               std::pow(line.productPeopleBuff, 0.0f));
            store_->SaveProductData();
            EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Completed);
            production_->ForceStartProductionTimer(0);
        }
    }

    // Each gain shown must be what the shops sold since the last change, at their prices.
    void RememberShops() {
        shops_.clear();
        for (const SellLineData& s : *store_->SellLineData()) shops_.push_back(s.saleStockNum);
    }
    void CheckSaleIncome(float shown) {
        double expected = 0;
        for (size_t i = 0; i < shops_.size(); ++i) {
            const SellLineData& s = (*store_->SellLineData())[i];
            const double sold = shops_[i] - s.saleStockNum;
            if (sold <= 0) continue;
            EXPECT_LE(sold, s.ActualSellSpeed() + 1e-9);
            const float unit = s.TheoreticalPrice() * (s.isOnSale ? s.discountNum : 1.0f);
            expected += sold * static_cast<double>(unit);
        }
        EXPECT_FLOAT_EQ(shown, static_cast<float>(expected));
        income_ += expected;
        ++saleSteps_;
    }

    ProductData& Line(size_t i) { return (*store_->ProductData())[i]; }
    Materials& Cotton() { return (*store_->Materials())[0]; }
    SellLineData& Shop(size_t i) { return (*store_->SellLineData())[i]; }
    nlohmann::json SavedLine(size_t i) const { return SavedJson()["ProductLinesSave"]["AllProductSaveData"][i]; }

    TimeManager* clock_ = nullptr;
    std::vector<double> shops_;
    double income_ = 0;
    int saleSteps_ = 0;
    EventLog events_;
};

TEST_F(CompanyPlayTest, ANewCompanyGrowsFromHandMadeShirtsToTwoLinesAPromotionAndARelaunch) {
    Launch();
    const double startGold = store_->BaseResource()->goldNum;
    ASSERT_EQ(startGold, 1000.0);  // the shipped starting gold

    // Guide steps 1 and 2: the first line waits for the player's hands.
    Play(5);
    EXPECT_TRUE(production_->productionTimerIds.empty());
    EXPECT_EQ(Line(0).stockNum, 0.0);
    CompleteGuideStep();
    for (int i = 0; i < 5; ++i) {
        MakeOneByHand();
        Play(2);
    }
    EXPECT_EQ(Line(0).stockNum, 5.0);
    EXPECT_EQ(Cotton().ActualNum(), 195.0);
    EXPECT_EQ(SavedJson()["MaterialsSave"][0]["num"], 195);  // the autosave wrote the hand work

    // Step 2 done: the first line makes capacity per 5-second cycle on its own.
    CompleteGuideStep();
    ASSERT_EQ(production_->productionTimerIds.size(), 1u);
    const double capacity = Line(0).capacity;
    EXPECT_EQ(capacity, static_cast<double>(2.0f * 1.1f));
    EXPECT_EQ(TimerMgr::Instance()->GetTimerInterval(production_->productionTimerIds.at(0)), 5000);
    Play(5);
    EXPECT_DOUBLE_EQ(Line(0).stockNum, 5 + capacity);
    EXPECT_DOUBLE_EQ(Cotton().ActualNum(), 195 - capacity);
    // Sales are locked before guide step 4: nothing leaves the factory.
    EXPECT_FALSE(sales_->isTransporting);
    CompleteGuideStep();  // step 3 done: the sales system opens
    EXPECT_EQ(store_->GuideTaskData()->currentTaskId, 4);

    // The truck loads everything (less than ten seconds of transport) and drives.
    Play(1);
    ASSERT_TRUE(sales_->isTransporting);
    const double load = sales_->nextTransportAmount;
    EXPECT_DOUBLE_EQ(load, 5 + capacity);
    EXPECT_EQ(Line(0).stockNum, 0.0);
    // On the truck: saved as delivered to the shop.
    EXPECT_DOUBLE_EQ(SavedLine(0)["stockNum"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(SavedJson()["SellLineSave"][0]["saleStockNum"].get<double>(), load);

    // Quit three seconds into the trip: the goods are in the shop.
    Play(3);
    const double madeMeanwhile = Line(0).stockNum;
    Relaunch();
    EXPECT_DOUBLE_EQ(Line(0).stockNum, madeMeanwhile);
    EXPECT_DOUBLE_EQ(Shop(0).saleStockNum, load);
    EXPECT_FALSE(sales_->isTransporting);

    // Relaunched: the shop sells them, 2 a second at 5 gold.
    Play(9);
    EXPECT_GT(saleSteps_, 0);
    EXPECT_GT(store_->BaseResource()->goldNum, startGold);
    EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum, startGold + income_);

    // The automatic purchase: cotton runs out and a batch of 20 is bought within 2 s.
    store_->AdData()->hasAutoMaterial = true;
    store_->AdData()->autoMaterialEnabled = true;
    for (Materials& m : *store_->Materials()) m.SetActualNum(1);  // only cotton will run out
    Cotton().SetActualNum(0);
    double boughtAt = -1;
    EventCenter::Instance()->AddEventListener(E_EventType::E_Materials_Updated,
                                              engine::Callback<>::FromFunction([&] {
                                                  if (boughtAt < 0 && Cotton().ActualNum() == 20.0)
                                                      boughtAt = Cotton().ActualNum();
                                              }));
    const double goldBeforePurchase = store_->BaseResource()->goldNum;
    const double incomeBeforePurchase = income_;
    Play(2.1);
    EXPECT_EQ(boughtAt, 20.0);
    EXPECT_DOUBLE_EQ(store_->BaseResource()->goldNum,
                     goldBeforePurchase - 20 * static_cast<double>(Cotton().price()) + (income_ - incomeBeforePurchase));

    // Levelling the first line to 10 unlocks the second; events and saves in order.
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        return engine::Callback<>::FromFunction([&, what] {
            const nlohmann::json lines = SavedJson()["ProductLinesSave"]["AllProductSaveData"];
            order.push_back(std::string(what) + " saved:" + std::to_string(lines[0]["upgradeLevel"].get<int>()) +
                            (lines[1]["unLockState"].get<bool>() ? "+2" : ""));
        });
    };
    store_->BaseResource()->goldNum = 1000;
    double expectedGold = 1000;
    double cost = 20;
    for (int level = 1; level < 9; ++level) {
        production_->UpgradeProduction(0);
        expectedGold -= cost;
        cost *= static_cast<double>(1.15f);
        EXPECT_NEAR(store_->BaseResource()->goldNum, expectedGold, 1e-9);
        EXPECT_NEAR(Line(0).currentUpgradeCost, cost, 1e-9);
    }
    EXPECT_FALSE(Line(1).unLockState);
    const auto onGold = note("gold"), onMaterials = note("materials"), onUnlocked = note("unlocked");
    EventCenter* events = EventCenter::Instance();
    events->AddEventListener(E_EventType::E_BaseResource_Updated, onGold);
    events->AddEventListener(E_EventType::E_Materials_Updated, onMaterials);
    events->AddEventListener(E_EventType::E_Production_Unlocked, onUnlocked);
    production_->UpgradeProduction(0);
    events->RemoveEventListener(E_EventType::E_BaseResource_Updated, onGold);
    events->RemoveEventListener(E_EventType::E_Materials_Updated, onMaterials);
    events->RemoveEventListener(E_EventType::E_Production_Unlocked, onUnlocked);
    // The upgrade is saved before its event; the unlock's events come before its save
    // (the buff registry, which hears the unlock first, may save on its own).
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"gold saved:10", "materials saved:10", "gold saved:10"}));
    EXPECT_EQ(order[3].rfind("unlocked saved:10", 0), 0u);
    EXPECT_TRUE(SavedLine(1)["unLockState"].get<bool>());
    EXPECT_EQ(Line(0).upgradeLevel, 10);
    EXPECT_NEAR(Line(0).capacity, 2.0 * std::pow(static_cast<double>(1.1f), 10), 1e-9);
    EXPECT_TRUE(Line(1).unLockState);
    EXPECT_EQ(Line(1).upgradeLevel, 1);
    EXPECT_EQ(Line(1).capacity, 3.2f * std::pow(static_cast<double>(1.1f), 1));
    EXPECT_EQ(production_->productionTimerIds.count(1), 1u);

    // The second line needs denim as well; with its materials bought it runs on its own.
    (*store_->Materials())[4].SetActualNum(100);
    Cotton().SetActualNum(1000);
    double soldOfLine2 = 0;
    display_->onMoney = [&](float amount) {
        soldOfLine2 += shops_[1] - Shop(1).saleStockNum;
        CheckSaleIncome(amount);
    };
    Play(5);
    // One cycle of the second line: its capacity, whether still in the factory, on the truck or in the shop.
    EXPECT_DOUBLE_EQ(Line(1).stockNum + Line(1).inTransitNum + Shop(1).saleStockNum + soldOfLine2, Line(1).capacity);
    EXPECT_GT(production_->GetActualMoneySpeed(1), 0.0);
    EXPECT_DOUBLE_EQ(production_->GetTotalActualMoneySpeed(),
                     production_->GetActualMoneySpeed(0) + production_->GetActualMoneySpeed(1));

    // A promotion: 20 diamonds for 200 s of discounted, faster selling.
    const int32_t diamonds = store_->BaseResource()->diamondNum;
    sales_->StartSale();
    EXPECT_EQ(store_->BaseResource()->diamondNum, diamonds - 20);
    EXPECT_TRUE(sales_->IsOnSale());
    Play(100);
    EXPECT_TRUE(sales_->IsOnSale());

    // Quit in the middle of the promotion (and of whatever trip is under way).
    const double goodsBefore = Line(0).stockNum + Line(0).inTransitNum + Shop(0).saleStockNum;
    Relaunch();
    EXPECT_DOUBLE_EQ(Line(0).stockNum + Shop(0).saleStockNum, goodsBefore);
    EXPECT_TRUE(sales_->IsOnSale());
    EXPECT_EQ(Shop(0).discountNum, 0.8f);
    Play(2);
    EXPECT_NEAR(Shop(0).remainingSaleTime, 98, 1.0);
    Play(99);
    EXPECT_FALSE(sales_->IsOnSale());
    const double coolDown = Shop(0).SaleIntervalBaseTime();
    EXPECT_EQ(coolDown, 300.0);
    EXPECT_NEAR(Shop(0).saleIntervalTime, coolDown, 1.0);
    EXPECT_GT(Shop(0).intervalStartTimestamp, kStart);
    Play(coolDown + 1);
    EXPECT_EQ(Shop(0).saleIntervalTime, 0.0);
    EXPECT_EQ(SavedJson()["SellLineSave"][0]["intervalStartTimestamp"], 0);

    // The clock went on through all of it and never let gold below its floor.
    EXPECT_GE(store_->BaseResource()->goldNum, 200.0);
    EXPECT_EQ(SavedJson()["BaseResourceSave"]["timeNum"].get<int>(), clock_->GetLocalGameTime() -
                                                                          clock_->GetLocalGameTime() % 2);
}

}  // namespace
}  // namespace companytest
