#pragma once
// Saved state of the staff areas: staff and welfare, the purchasable company
// areas, the HR policies and the running training.
#include <cstdint>

#include "game/framework/json/JsonRecord.h"

// Staff per department, the department limits, cohesion and welfare.
class PeopleSaveData {
public:
    int32_t id = 1;
    int32_t Product_1_People = 0;
    int32_t Product_2_People = 0;
    int32_t Product_3_People = 0;
    int32_t Product_4_People = 0;
    int32_t Product_5_People = 0;
    int32_t Product_6_People = 0;
    int32_t Sell_People = 0;
    int32_t Transport_People = 0;
    int32_t Design_People = 0;
    int32_t Train_People = 8;  // recruits waiting for training
    int32_t Product_PeopleLimit = 5;
    int32_t Sell_PeopleLimit = 5;
    int32_t Transport_PeopleLimit = 5;
    int32_t Design_PeopleLimit = 5;
    int32_t Total_PeopleLimit = 10;
    int32_t HireNum = 0;  // kept as the file has it; nothing reads or writes it
    float CohesionNum = 0;
    int32_t CohesionNumLimit = 20;
    float CurrentWelfareValue = 0;
    bool IsWelfarePlanActive = false;
    float WelfareRemainingTime = 0;  // seconds, counted while the game runs

    CC_JSON_FIELDS(id, Product_1_People, Product_2_People, Product_3_People, Product_4_People, Product_5_People,
                   Product_6_People, Sell_People, Transport_People, Design_People, Train_People,
                   Product_PeopleLimit, Sell_PeopleLimit, Transport_PeopleLimit, Design_PeopleLimit,
                   Total_PeopleLimit, HireNum, CohesionNum, CohesionNumLimit, CurrentWelfareValue,
                   IsWelfarePlanActive, WelfareRemainingTime)
};

// One purchasable company area.
class CompanyPeopleLimitSaveData {
public:
    int32_t id = 0;
    bool ownState = false;

    CC_JSON_FIELDS(id, ownState)
};

// One HR policy. Every member starts at 0 / false; the store gives a policy
// it adds for a new table row level 1.
class PolicySaveData {
public:
    int32_t id = 0;
    bool ownState = false;
    bool unLockState = false;
    bool isInCooldown = false;
    double remainingTime = 0;  // seconds of cooldown left when the game paused or quit
    int32_t currentLevel = 0;

    CC_JSON_FIELDS(id, ownState, unLockState, isInCooldown, remainingTime, currentLevel)
};

// The running training.
class TrainSaveData {
public:
    int32_t id = 1;  // never changed
    bool IsTraining = false;
    bool IsTrainingCompleted = false;
    int32_t RemainingTrainTime = 0;   // seconds
    int64_t TrainStartTimestamp = 0;  // UTC Unix seconds
    int32_t TrainingPeopleNum = 0;
    double totalTrainSeconds = 0;

    CC_JSON_FIELDS(id, IsTraining, IsTrainingCompleted, RemainingTrainTime, TrainStartTimestamp, TrainingPeopleNum,
                   totalTrainSeconds)
};
