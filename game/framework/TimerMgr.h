#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseManager.h"
#include "game/framework/TimerItem.h"

// Short countdowns in milliseconds, stepped together every 0.1 s by two loops
// on the update hub: one in game (scaled) time, one in real time. Every pass
// counts exactly 100 ms per running timer, however long the wait really took.
// Keys count up from 1 across both tables and are never given out twice.
//
// Callbacks are owner + method (or engine::Callback<>::FromFunction with an
// owner for liveness); a callback whose owner has died is not called. A
// callback that throws is logged; the pass goes on.
class TimerMgr : public BaseManager<TimerMgr> {
public:
    static constexpr float intervalTime = 0.1f;  // seconds between passes
    static constexpr int32_t kStepMs = 100;      // what one pass counts

    int32_t CreateTimer(bool isRealTime, int32_t allTime, const engine::Callback<>& overCallBack,
                        int32_t intervalTime = 0, const engine::Callback<>& callBack = {}, bool isLoop = false);
    // Marks the timer for deletion; its loop deletes it at its next pass.
    void RemoveTimer(int32_t keyID);
    // Back to its full length, running.
    void ResetTimer(int32_t keyID);
    void StartTimer(int32_t keyID);
    void StopTimer(int32_t keyID);
    // Elapsed share of the total, 0 to 1 (0 for a timer of no length).
    float GetTimerProgress(int32_t timerId);
    bool IsTimerRunning(int32_t keyID);
    bool IsTimerValid(int32_t keyID);
    // The timer's total length in ms.
    int32_t GetTimerInterval(int32_t keyID);

    // Whether a pass is calling its timers now.
    static bool Passing();
    // Calls `then` once when the pass now running is over, at once outside a
    // pass: for what many timers of one pass each ask for (a page refreshed
    // once, however many of its lines ended in the pass). Not called when its
    // owner has gone.
    static void AfterPass(const engine::Callback<>& then);

    // Starts both loops on the update hub (the constructor does); stops them.
    void StartLoops();
    void StopLoops();

    ~TimerMgr() override;

private:
    friend class BaseManager<TimerMgr>;
    TimerMgr();

    using Table = std::map<int32_t, std::unique_ptr<TimerItem>>;

    TimerItem* Find(int32_t keyID);
    engine::Routine StepLoop(bool isRealTime);
    void Pass(Table& table, std::vector<TimerItem*>& delList);
    // Calls a timer's callback (or, as key 0, what a pass asked for), unless
    // its owner has gone; what it throws is logged.
    static void Call(int32_t keyID, const engine::Callback<>& callback);

    int32_t TIMER_KEY = 0;
    Table timerDic;
    Table realTimerDic;
    // Each loop keeps its own deletion list.
    std::vector<TimerItem*> delList;
    std::vector<TimerItem*> realDelList;
    engine::RoutineHandle timer;
    engine::RoutineHandle realTimer;
};
