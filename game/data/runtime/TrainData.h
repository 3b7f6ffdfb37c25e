#pragma once
#include <cstdint>
#include "game/data/config/StaffConfigs.h"

// Training parameters (the first "tbtrain" row) and the running training.
// n below is the batch chosen on the panel (TrainPeopleNum).
class TrainData {
public:
    // A record holding the configuration row's columns (saved state left at its defaults).
    static TrainData FromConfig(const TrainConfig& row);

    // From the row.
    int32_t TrainOnceLimit = 0;
    int32_t NormalOnceCost = 0;  // gold per trainee
    int32_t NormalOnceTime = 0;  // game days per trainee
    int32_t HighOnceCost = 0;    // diamonds per trainee
    int32_t HighOnceTime = 0;
    int32_t AdReduceTrainTime = 0;
    float TotalPeopleTrainBuff = 0;
    float SingleTrainNumBuff = 0;
    float SingleTrainTimeBuff = 0;
    float HighSingleTrainNumBuff = 0;
    float HighSingleTrainTimeBuff = 0;

    // Saved.
    bool IsTraining = false;
    bool IsTrainingCompleted = false;
    int32_t RemainingTrainTime = 0;   // seconds
    int64_t TrainStartTimestamp = 0;  // UTC Unix seconds
    int32_t TrainingPeopleNum = 0;
    double totalTrainSeconds = 0;

    // Runtime, chosen on the training panel. 1 is normal training (gold),
    // any other value high training (diamonds); every start of the game
    // begins with normal training.
    int32_t TrainType = 1;
    int32_t TrainPeopleNum = 0;

    // Gold: SingleTrainNumBuff^n × TotalPeopleTrainBuff^P × NormalOnceCost × n,
    // P the company's headcount, rounded half to even.
    int64_t GetNormalTrainCost() const;
    // Game days: SingleTrainTimeBuff^n × n × NormalOnceTime / M(NormalTrainSpeedAdd), rounded.
    int32_t GetNormalTrainTime() const;
    // Diamonds: HighSingleTrainNumBuff^n × HighOnceCost × n, rounded.
    int64_t GetHighTrainCost() const;
    // Game days: HighSingleTrainTimeBuff^n × n × HighOnceTime / M(HighTrainSpeedAdd), rounded.
    int32_t GetHighTrainTime() const;
};
