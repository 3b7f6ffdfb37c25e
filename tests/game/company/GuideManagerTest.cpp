// The guide: from step 1 to past its last step with the calls the production
// page makes, the automatic production of the first line after step 2, the
// money progress, the one-time hints, and a guide without its table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/company/CompanyTest.h"
#include "game/company/GuideManager.h"
#include "game/company/ProductLogic.h"
#include "game/company/SellLogic.h"
#include "game/company/SystemUnlockManager.h"

namespace companytest {
namespace {

class GuideManagerTest : public CompanyTest {
protected:
    GuideManager* Guide() { return GuideManager::Instance(); }
    GuideTaskSaveData& Record() { return *store_->GuideTaskData(); }
    nlohmann::json SavedGuide() { return SavedJson()["GuideTaskSave"]; }
    // What the production page does when the player confirms a finished step.
    void ConfirmIfDone() {
        const GuideTaskConfig* step = Guide()->GetCurrentTaskConfig();
        ASSERT_NE(step, nullptr);
        ASSERT_TRUE(Guide()->ShouldShowGuide("Product_Middle"));
        ASSERT_GE(Guide()->GetCurrentProgress(*step), static_cast<float>(step->targetValue)) << "step " << step->id;
        Guide()->CompleteCurrentTask();
    }
    EventLog events_;
};

TEST_F(GuideManagerTest, TheGuideRunsFromItsFirstStepToPastItsLast) {
    NewGame();
    ASSERT_TRUE(Guide()->IsInitialized());
    SystemUnlockManager* unlocks = SystemUnlockManager::Instance();
    std::vector<ProductData>& lines = *store_->ProductData();
    events_.Listen({E_EventType::E_SystemUnlock_Updated, E_EventType::E_GuideTaskData_Updated,
                    E_EventType::E_Production_Completed});

    // Step 1 (an introduction) is confirmed at once.
    EXPECT_EQ(Guide()->GetCurrentTaskId(), 1);
    EXPECT_FALSE(Guide()->ShouldShowGuide("People_Middle"));
    ConfirmIfDone();
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"E_SystemUnlock_Updated", "E_GuideTaskData_Updated"}));

    // Step 2: five manual productions, each counted and saved.
    const GuideTaskConfig* step2 = Guide()->GetCurrentTaskConfig();
    ASSERT_EQ(step2->GetTaskType(), GuideTaskType::ManualProduction);
    for (int i = 0; i < 5; ++i) Guide()->IncrementManualProduction();
    EXPECT_EQ(Guide()->GetCurrentProgress(*step2), 5.0f);
    EXPECT_EQ(SavedGuide()["manualProductionCount"], 5);
    ASSERT_EQ(lines[0].upgradeLevel, 0);
    events_.Clear();
    ConfirmIfDone();
    // Automatic production of the first line opens at level 1.
    EXPECT_EQ(lines[0].upgradeLevel, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(lines[0].capacity), lines[0].capacityStart * lines[0].upgradeBuff);
    EXPECT_EQ(events_.Count(E_EventType::E_Production_Completed), 1u);
    EXPECT_EQ(SavedJson()["ProductLinesSave"]["AllProductSaveData"][0]["upgradeLevel"], 1);
    EXPECT_FALSE(unlocks->IsSellSystemUnlocked());

    // Steps 3 to 7 follow the lines' levels.
    for (int stepId = 3; stepId <= 7; ++stepId) {
        const GuideTaskConfig* step = Guide()->GetCurrentTaskConfig();
        ASSERT_EQ(step->id, stepId);
        ASSERT_EQ(step->GetTaskType(), GuideTaskType::ProductionLevel);
        ProductData& line = lines[static_cast<size_t>(step->productLineIndex)];
        line.upgradeLevel = step->targetValue - 1;
        EXPECT_LT(Guide()->GetCurrentProgress(*step), static_cast<float>(step->targetValue));
        line.upgradeLevel = step->targetValue;
        ConfirmIfDone();
    }
    EXPECT_TRUE(unlocks->IsSellSystemUnlocked());
    EXPECT_TRUE(unlocks->IsBattleSystemUnlocked());
    EXPECT_TRUE(unlocks->IsResearchSystemUnlocked());  // at step 8

    // Step 8: the highest gold seen while it is current.
    const GuideTaskConfig* money = Guide()->GetCurrentTaskConfig();
    ASSERT_EQ(money->GetTaskType(), GuideTaskType::Money);
    for (double gold : {500.0, 250000.0, 300.0}) {
        store_->BaseResource()->goldNum = gold;
        EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    }
    EXPECT_EQ(Guide()->GetCurrentProgress(*money), 250000.0f);
    EXPECT_EQ(SavedGuide()["maxMoneyAchieved"], 250000.0);
    ConfirmIfDone();

    // The ordinary steps end before the table's row count (the hint rows
    // 100 and 101 count): no step shows, the flag stays false, and the step
    // number is past everything the guide gates.
    EXPECT_EQ(Guide()->GetCurrentTaskId(), 9);
    EXPECT_FALSE(Guide()->IsGuideCompleted());
    EXPECT_EQ(Guide()->GetCurrentTaskConfig(), nullptr);
    EXPECT_FALSE(Guide()->ShouldShowGuide("Product_Middle"));
    events_.Clear();
    Guide()->UpdateProgress();
    EXPECT_TRUE(events_.Names().empty());
    EXPECT_EQ(SavedGuide()["currentTaskId"], 9);
}

TEST_F(GuideManagerTest, CompletingStepTwoLeavesALineAlreadyAboveLevelZeroAndCountsItsWorkers) {
    NewGame();
    std::vector<ProductData>& lines = *store_->ProductData();
    store_->PeopleData()->Product_1_People = 2;
    Record().currentTaskId = 2;
    Guide()->CompleteCurrentTask();
    EXPECT_EQ(lines[0].upgradeLevel, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(lines[0].capacity),
                    lines[0].capacityStart * lines[0].upgradeBuff * lines[0].productPeopleBuff *
                        lines[0].productPeopleBuff);

    Guide()->ResetGuide();
    EXPECT_EQ(Record().currentTaskId, 1);
    lines[0].upgradeLevel = 5;
    events_.Listen({E_EventType::E_Production_Completed});
    Record().currentTaskId = 2;
    Guide()->CompleteCurrentTask();
    EXPECT_EQ(lines[0].upgradeLevel, 5);
    EXPECT_EQ(events_.Count(E_EventType::E_Production_Completed), 0u);
}

TEST_F(GuideManagerTest, TheCompletionFlagFollowsTheRowCount) {
    struct Case {
        int32_t savedStep;  // in the save before loading
        int32_t complete;   // steps completed after loading
        int32_t step;
        bool completed;
    };
    // The shipped guide has 10 rows.
    const Case cases[] = {
        {12, 0, 12, true},   // beyond the rows: marked completed and saved at start
        {10, 0, 10, false},  // the last row's number: not yet
        {10, 1, 11, true},   // completing step N
        {8, 1, 9, false},    // completing a step below N
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedStep);
        Restart();
        WriteSave(R"({"GuideTaskSave": {"currentTaskId": )" + std::to_string(c.savedStep) + "}}");
        NewGame();
        for (int i = 0; i < c.complete; ++i) Guide()->CompleteCurrentTask();
        EXPECT_EQ(Guide()->GetCurrentTaskId(), c.step);
        EXPECT_EQ(Guide()->IsGuideCompleted(), c.completed);
        if (c.completed) EXPECT_EQ(SavedGuide()["isGuideCompleted"], true);
    }
}

TEST_F(GuideManagerTest, OneTimeHintsAnswerTrueOnceAlsoAcrossARelaunch) {
    NewGame();
    events_.Listen({E_EventType::E_GuideTaskData_Updated});
    EXPECT_TRUE(Guide()->CheckAndMarkSpecialTask101());
    EXPECT_FALSE(Guide()->CheckAndMarkSpecialTask101());
    EXPECT_EQ(events_.Count(E_EventType::E_GuideTaskData_Updated), 1u);
    Restart();
    NewGame();
    EXPECT_FALSE(Guide()->CheckAndMarkSpecialTask101());
    EXPECT_TRUE(Guide()->CheckAndMarkSpecialTask100());

    Record().unlockTipEnabled = false;
    Record().shownUnlockTips = "Sell_Middle";
    Guide()->ResetUnlockTipStatus();
    EXPECT_TRUE(Record().unlockTipEnabled);
    EXPECT_EQ(SavedGuide()["shownUnlockTips"], "");
    // A reset of the guide keeps the unlock hints' fields.
    Record().shownUnlockTips = "Battle";
    Guide()->ResetGuide();
    EXPECT_EQ(Record().shownUnlockTips, "Battle");
    EXPECT_FALSE(Record().specialTask100Shown);
}

TEST_F(GuideManagerTest, AProductionLevelStepFollowsTheLineAndALineOutsideTheListHasNoProgress) {
    NewGame();
    GuideTaskConfig step;
    step.taskType = "ProductionLevel";
    step.productLineIndex = 1;
    (*store_->ProductData())[1].upgradeLevel = 7;
    EXPECT_EQ(Guide()->GetCurrentProgress(step), 7.0f);
    (*store_->ProductData())[1].upgradeLevel = 0;  // a rebuild
    EXPECT_EQ(Guide()->GetCurrentProgress(step), 0.0f);
    step.productLineIndex = 40;
    EXPECT_EQ(Guide()->GetCurrentProgress(step), 0.0f);
    step.productLineIndex = -1;
    EXPECT_EQ(Guide()->GetCurrentProgress(step), 0.0f);
}

TEST_F(GuideManagerTest, WithoutGuideRowsTheManagerNeverStartsAndDoesNothing) {
    UseShippedTables();
    // A package folder of our own whose guide table is empty.
    testsupport::TempDir pkg;
    std::filesystem::copy(CC_STREAMING_DIR "/Json", pkg / "Json");
    testsupport::WriteFile(pkg / "Json" / "tbguidetask.json", "[]");
    engine::Application::SetStreamingAssetsPath(pkg.path());
    store_ = Load();
    GuideManager* guide = Guide();
    EXPECT_FALSE(guide->IsInitialized());
    events_.Listen({E_EventType::E_GuideTaskData_Updated, E_EventType::E_SystemUnlock_Updated});
    guide->CompleteCurrentTask();
    guide->IncrementManualProduction();
    EXPECT_FALSE(guide->CheckAndMarkSpecialTask100());
    EXPECT_FALSE(guide->ShouldShowGuide("Product_Middle"));
    EXPECT_TRUE(events_.Names().empty());
    EXPECT_EQ(Record().currentTaskId, 1);
    EXPECT_EQ(Record().manualProductionCount, 0);
    EXPECT_EQ(guide->GetCurrentTaskId(), 1);
}

TEST_F(GuideManagerTest, TheFirstLineIsMadeByHandUntilStepTwoIsConfirmedAndThenRunsByItself) {
    NewGame();
    auto* production = engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
    ProductData& line = (*store_->ProductData())[0];
    Materials& cotton = (*store_->Materials())[static_cast<size_t>(line.costMaterialId[0] - 1)];
    // The production page: the first line waits for the player's hands.
    auto makeOneByHand = [&] {
        cotton.SetActualNum(cotton.ActualNum() - line.costMaterialNum[0]);
        line.stockNum += 1;
        Guide()->IncrementManualProduction();
    };
    // ... and starts its timer when the guide hands it over.
    struct Page {
        ProductLogic* production;
        void OnProductionCompleted() {
            if (production->ShouldStartAutoProduction(0) && !production->productionTimerIds.count(0))
                production->ForceStartProductionTimer(0);
        }
    } page{production};
    EventCenter::Instance()->AddEventListener(
        E_EventType::E_Production_Completed, engine::Callback<>::FromFunction([&page] { page.OnProductionCompleted(); }));

    ConfirmIfDone();  // step 1
    for (int i = 0; i < 5; ++i) makeOneByHand();
    Run(12.0, 0.1f);
    EXPECT_EQ(line.stockNum, 5.0);  // nothing made by itself
    EXPECT_EQ(production->productionTimerIds.count(0), 0u);
    ConfirmIfDone();  // step 2
    EXPECT_EQ(line.upgradeLevel, 1);
    EXPECT_EQ(production->productionTimerIds.count(0), 1u);
    Run(5.1, 0.1f);  // one cycle
    EXPECT_DOUBLE_EQ(line.stockNum, 5.0 + line.capacity);

    // The sales logic asks the unlock manager: closed until step 4.
    auto* sales = engine::GameObject::Create("Sell_Middle")->AddComponent<SellLogic>();
    SystemUnlockManager::Instance();
    EXPECT_FALSE(sales->IsSellSystemUnlocked());
    Record().currentTaskId = 4;
    EXPECT_TRUE(sales->IsSellSystemUnlocked());
}

}  // namespace
}  // namespace companytest
