#pragma once
// Training: turns a batch of untrained places of the headcount into
// employees. The player picks normal (gold) or advanced (diamonds) training
// and a batch, pays, and waits a number of game days on a wall-clock timer
// that keeps running while the game is closed; the staff page confirms the
// ended course. A rewarded ad shortens a running course. One course at a
// time.
//
// Checking the price, paying and starting are one step (TryStartTraining):
// a course that cannot start (one running or waiting for confirmation, a
// batch of 0 or larger than the untrained places) costs nothing, and the
// batch never exceeds the untrained places.
#include <cstdint>
#include <tuple>

#include "engine/core/Component.h"

class TrainData;

class TrainLogic : public engine::Behaviour {
public:
    void InitializeData() { CheckTrainingState(); }
    void CheckTrainingState();
    // Batch + 1 while below min(TrainOnceLimit, Train_People).
    bool AddTrainPeople();
    // Batch − 1 while above 1.
    bool ReduceTrainPeople();
    // Whether a course of the chosen batch may start now (price aside).
    bool CanStartTraining();
    // Normal: gold covers the batch's price; advanced: diamonds do.
    bool CheckResource();
    // Pays the chosen course; nothing when it cannot start or cannot be paid.
    void ConsumeResource();
    // The confirm button: checks, pays and starts in one step; false (and
    // nothing paid) when the course cannot start or cannot be paid.
    bool TryStartTraining();
    void StartTraining();
    void StartTrainingTimer(double customRemainingTime);
    void OnTrainingTick(int32_t remainingTime);
    void OnTrainingComplete();
    void TrainingCompleteButton();
    void ReduceTrainingTime();
    void SaveTrainingState();

    TrainData* GetTrainData();
    bool IsTraining();
    bool IsTrainingCompleted();
    float GetCurrentTrainTimeInMinutes();
    int64_t GetCurrentCost();
    // Hours, minutes, seconds left of a running course; zeros otherwise.
    std::tuple<int32_t, int32_t, int32_t> GetRemainingTime();
    float GetTrainingProgress();

    // The kind of the course that runs or waits for confirmation: 1 normal,
    // 2 advanced, 0 without one. The save holds no kind, so after a launch it
    // is read from the course's saved length: the mode whose length for that
    // batch is nearer (normal when both are the same).
    int32_t RunningTrainType();

    int32_t TimerId() const { return trainTimerId; }

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void RemoveTimer();
    void OnTimerUpdate(double remaining) { OnTrainingTick(static_cast<int32_t>(remaining)); }
    // The batch held within what can be trained now.
    void ClampBatch();

    int32_t trainTimerId = -1;
    double totalTrainSeconds = 0;
    // Kind of the course started in this run of the game (0: none or unknown).
    int32_t runningTrainType_ = 0;
};
