#pragma once
#include <cstdint>

// Staff counts, department limits, wages, cohesion and welfare: the first
// "tbpeople" row and the saved staff state. Production department d (1..6)
// serves lines 2d − 1 and 2d.
class PeopleData {
public:
    // From the row.
    int32_t id = 0;
    double Product_PeopleCost = 0;
    double Sell_PeopleCost = 0;
    double Transport_PeopleCost = 0;
    double Design_PeopleCost = 0;
    double Free_PeopleCost = 0;
    int32_t DismissDayNum = 0;
    double Product_WageFactor = 0;
    double Sell_WageFactor = 0;
    double Design_WageFactor = 0;
    double Transport_WageFactor = 0;
    float WelfareMin = 0;
    float WelfareMax = 0;
    float WelfareIntervalTime = 0;
    float CohesionWelfareBuff = 0;
    int32_t CohesionLimt2 = 0;
    int32_t CohesionLimt3 = 0;
    int32_t CohesionLimt4 = 0;
    int32_t CohesionLimtDiamond2 = 0;
    int32_t CohesionLimtDiamond3 = 0;
    int32_t CohesionLimtDiamond4 = 0;

    // Saved.
    int32_t Product_1_People = 0;
    int32_t Product_2_People = 0;
    int32_t Product_3_People = 0;
    int32_t Product_4_People = 0;
    int32_t Product_5_People = 0;
    int32_t Product_6_People = 0;
    int32_t Sell_People = 0;
    int32_t Transport_People = 0;
    int32_t Design_People = 0;
    int32_t Train_People = 0;  // not yet trained, cannot be assigned
    int32_t Product_PeopleLimit = 0;
    int32_t Sell_PeopleLimit = 0;
    int32_t Transport_PeopleLimit = 0;
    int32_t Design_PeopleLimit = 0;
    int32_t Total_PeopleLimit = 0;
    float CohesionNum = 0;
    int32_t CohesionNumLimit = 0;
    float CurrentWelfareValue = 0;
    bool IsWelfarePlanActive = false;
    float WelfareRemainingTime = 0;

    // Runtime, kept by the staff and HR logic.
    int32_t Total_People = 0;
    int32_t Free_People = 0;
    int32_t Work_People = 0;
    double Total_PeopleCost = 0;
    float BaseCohesionSpeed = 0;

    float CohesionSpeed() const;
    // Staff of production department 1..6; any other number throws
    // std::out_of_range ("Invalid product index").
    int32_t GetProductPeople(int32_t productIndex) const;
    void SetProductPeople(int32_t productIndex, int32_t value);

private:
    int32_t* ProductField(int32_t productIndex);
};
