#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/Callback.h"
#include "game/framework/CallbackList.h"
#include "game/framework/SingletonAutoMono.h"

// The game clock. One game second passes per second of scaled frame time,
// five game seconds make a game day and 365 days a year. Each new day index
// raises OnDailyUpdate (wages, cohesion); every 2 seconds the whole state is
// written; gold never stays below 200; a running welfare plan counts down.
//
// Only time the game runs counts: the time away is the offline earnings'
// business. The first day check after every launch fires, because the last
// processed day is not saved.
class TimeManager : public SingletonAutoMono<TimeManager> {
public:
    static constexpr float DayToSecond = 5.0f;
    static constexpr float SaveInterval = 2.0f;
    static constexpr double MIN_GOLD_AMOUNT = 200.0;

    using DailyUpdateHandler = engine::Callback<>;
    // The daily event. It belongs to the class: handlers may be added before
    // the clock exists, and run in the order they were added.
    static inline CallbackList<> OnDailyUpdate;

    // (years, day of year) of the current game time.
    std::pair<int32_t, int32_t> GetFormattedTimeComponents() const;
    // The day index: game seconds / 5, rounded down.
    int32_t GetCurrentGameDays() const;

    // Starts the welfare countdown of `duration` seconds and saves it.
    void StartWelfarePlan(float duration);
    bool IsWelfarePlanActive() const { return isWelfarePlanActive; }
    float GetWelfareRemainingTime() const { return welfareRemainingTime; }

    int32_t GetLocalGameTime() const { return localGameTime; }

    // Benchmarks measure the simulation without the disk: while suspended
    // the autosave keeps counting but writes nothing.
    void SuspendAutosaveForBenchmark(bool suspended) { autosaveSuspended_ = suspended; }

protected:
    void SingletonAwake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void CheckDailyUpdate();
    void ApplyGoldFloor();
    void OnCohesionDailyStep();
    void UpdateWelfareCountdown(float deltaTime);
    void CompleteWelfarePlan();
    static int32_t DayIndexOf(int32_t gameSeconds);

    int32_t localGameTime = 0;
    float accumulatedTime = 0.0f;
    float timeSinceLastSave = 0.0f;
    int32_t lastProcessedDay = -1;
    bool isWelfarePlanActive = false;
    float welfareRemainingTime = 0.0f;
    // The whole-second mark of the countdown that was last saved, so each
    // mark (… 20, 10, 0) saves once.
    int64_t lastWelfareSavedMark_ = INT64_MIN;
    bool autosaveSuspended_ = false;
};
