#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseManager.h"

// Long countdowns on the wall clock, for things that go on while the game is
// closed. A timer remembers its UTC start (device clock) and its length; start,
// what is left and the end are all measured on the device clock. Once
// a second the manager works out what is left, tells the holder, and calls the
// end callback when nothing is left. Holders save start and length and restore
// the timer after a restart.
//
// When created it also fetches a network time from the sites of the setting
// "networkTimeSites" (tried in order) and offers it as the current time.
class OfflineTimerMgr : public BaseManager<OfflineTimerMgr> {
public:
    class OfflineTimerItem {
    public:
        OfflineTimerItem(int32_t id, double duration, const engine::Callback<>& onComplete,
                         const engine::Callback<double>& onUpdate, std::string type);

        int32_t id;
        int64_t startTimestamp;  // UTC Unix seconds, device clock
        double totalDuration;
        double remainingTime;    // as of the last check
        engine::Callback<> onComplete;
        engine::Callback<double> onUpdate;
        bool isActive;
        std::string timerType;

        // Updates remainingTime from the device clock; false once stopped.
        bool IsCompleted();
        // Seconds left at the device-clock moment `now`, at least 0.
        double RemainingAt(int64_t now) const;
        // to − from, held at the ends of the 64-bit range instead of overflowing.
        static int64_t SecondsBetween(int64_t from, int64_t to);
        // Elapsed share as of the last check, 0 to 1 (1 for a length of 0 or less).
        float GetProgress() const;
        // The device clock's current UTC time in Unix seconds.
        static int64_t CurrentDeviceTimestamp();
    };

    int32_t CreateTimer(double duration, const engine::Callback<>& onComplete,
                        const engine::Callback<double>& onUpdate = {}, const std::string& timerType = "Unknown");
    // The new id, or -1 (after calling onComplete) when the timer is already
    // over. The time passed is measured on the device clock, like the checks;
    // a start after now counts as now (logged).
    int32_t RestoreTimer(int64_t startTimestamp, double totalDuration, const engine::Callback<>& onComplete,
                         const engine::Callback<double>& onUpdate = {}, const std::string& timerType = "Restored");
    // The next check drops the timer without callback.
    void StopTimer(int32_t timerId);
    // Drops the timer at once, without callback.
    void RemoveTimer(int32_t timerId);
    double GetRemainingTime(int32_t timerId);
    float GetProgress(int32_t timerId);
    bool IsTimerActive(int32_t timerId);
    int32_t GetActiveTimerCount();
    void ClearAllTimers();

    // The network time advanced by the real time since it was received (on
    // the machine's monotonic clock), or the device clock's time when no
    // network time is held; UTC Unix seconds.
    int64_t GetCurrentTimestamp();
    void RefreshNetworkTime();
    bool IsNetworkTimeValid() const { return isNetworkTimeValid; }

    static constexpr const char* kSitesSetting = "networkTimeSites";
    static constexpr float kRequestTimeout = 5.0f;

    ~OfflineTimerMgr() override;

private:
    friend class BaseManager<OfflineTimerMgr>;
    OfflineTimerMgr();

    engine::Routine CheckLoop();
    void CheckTimers();
    engine::Routine InitNetworkTime(bool refresh);
    engine::Routine FetchNetworkTime(int64_t* result);
    void ReceiveNetworkTime(int64_t value, bool refresh);

    std::map<int32_t, std::shared_ptr<OfflineTimerItem>> activeTimers;
    std::vector<int32_t> timersToRemove;
    int32_t nextTimerId = 1;
    bool isUpdating = false;
    int64_t cachedNetworkTime = 0;
    bool isNetworkTimeValid = false;
    int64_t networkTimeReceivedAtMs = 0;  // engine::MonotonicClock

    engine::RoutineHandle checkRoutine;
    std::vector<engine::RoutineHandle> fetchRoutines;
};
