// What the shipped tables promise a player, read through the real store of
// a new game: the company areas bought with cards can all be paid with the
// cards the game hands out, and the first staff the guide points to (the
// 工装 line's department, when the staff page opens) earn more than their
// wages.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/company/CompanyTest.h"
#include "game/company/PeopleLogic.h"

namespace companytest {
namespace {

class ContentReachTest : public CompanyTest {};

TEST_F(ContentReachTest, EveryCardAreaCanBePaidWithTheCardsTheGameHandsOut) {
    NewGame();
    // What a new game holds and every rival pays when all its rewards are taken.
    int64_t buildCards = store_->BaseResource()->buildCardNum;
    int64_t diamonds = store_->BaseResource()->diamondNum;
    for (const EnemyData& rival : *store_->EnemyData()) {
        buildCards += rival.RewardBuildCard;
        diamonds += rival.RewardDiamond;
    }
    struct Case {
        const char* currency;
        int32_t buyType;
        int64_t handedOut;
    };
    const Case cases[] = {
        {"diamonds", 2, diamonds},
        {"build cards", 3, buildCards},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        int64_t price = 0;
        int areas = 0;
        for (const CompanyPeopleLimit& area : *store_->CompanyPeopleLimits())
            if (area.buyType == c.buyType) {
                price += area.buyNum;
                ++areas;
            }
        EXPECT_GT(areas, 0);
        EXPECT_LE(price, c.handedOut) << areas << " areas cost " << price << ", the game hands out " << c.handedOut;
    }
}

TEST_F(ContentReachTest, TheFirstStaffInTheGuidesDepartmentEarnMoreThanTheirWages) {
    NewGame();
    // The staff page opens at the guide step that asks for 工装 at its level;
    // T恤 has passed the level of the step before it.
    const std::vector<GuideTaskConfig>& steps = store_->GetAllGuideTaskConfigs();
    int32_t shirtLevel = 0, workwearLevel = 0;
    for (const GuideTaskConfig& step : steps) {
        if (step.GetTaskType() != GuideTaskType::ProductionLevel) continue;
        if (step.productLineIndex == 0 && shirtLevel == 0) shirtLevel = step.targetValue;
        if (step.productLineIndex == 1 && workwearLevel == 0) workwearLevel = step.targetValue;
    }
    ASSERT_GT(shirtLevel, 0);
    ASSERT_GT(workwearLevel, 0);
    std::vector<ProductData>& lines = *store_->ProductData();
    lines[0].upgradeLevel = shirtLevel;
    lines[1].unLockState = true;
    lines[1].upgradeLevel = workwearLevel;

    PeopleData& people = *store_->PeopleData();
    people.Train_People = 0;  // the first places trained
    PeopleLogic* staff = engine::GameObject::Create("People_Middle")->AddComponent<PeopleLogic>();
    staff->UpdatePeopleData();
    ASSERT_GE(people.Free_People, 5);
    // T恤 and 工装 share the first production department.
    const int32_t department = (lines[1].id - 1) / 2 + 1;
    ASSERT_EQ(department, (lines[0].id - 1) / 2 + 1);

    auto value = [&] {
        double perDay = 0;  // one cycle of 5 seconds is one game day
        for (size_t i = 0; i < 2; ++i) {
            lines[i].CalculateCapacity(&people);
            perDay += lines[i].capacity * static_cast<double>((*store_->SellLineData())[i].TheoreticalPrice());
        }
        return perDay;
    };
    const double before = value();
    for (int hired = 1; hired <= 5; ++hired) {
        SCOPED_TRACE(std::to_string(hired) + " staff");
        staff->AddPeople("Product", department);
        ASSERT_EQ(people.GetProductPeople(department), hired);
        const double wages = staff->CalculateProductWage(department);
        const double added = value() - before;
        EXPECT_LT(wages, added) << "T恤 level " << shirtLevel << ", 工装 level " << workwearLevel;
    }
}

}  // namespace
}  // namespace companytest
