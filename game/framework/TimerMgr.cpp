/*
 * Steps two tables of countdowns, one paced by WaitSeconds and one by WaitSecondsRealtime, taking
 * kStepMs off each running timer per pass. The control methods find a record by key in either
 * table and change only its fields. Removal is a mark: the record leaves its table at the end of a
 * pass and returns to PoolMgr. Work that must not happen during a pass goes through AfterPass.
 */
#include "game/framework/TimerMgr.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/PoolMgr.h"

TimerMgr::TimerMgr() { StartLoops(); }

TimerMgr::~TimerMgr() { StopLoops(); }

void TimerMgr::StartLoops() {
    // Stops earlier loops first, since two loops on one table would make its timers run twice as
    // fast.
    StopLoops();
    MonoMgr* hub = MonoMgr::Instance();
    if (!hub) return;
    timer = engine::StartRoutine(hub, StepLoop(false));
    realTimer = engine::StartRoutine(hub, StepLoop(true));
}

void TimerMgr::StopLoops() {
    engine::StopRoutine(timer);
    engine::StopRoutine(realTimer);
    timer = {};
    realTimer = {};
}

namespace {
// Depth of passes under way, shared by both tables; the queue below is run only when it is back at
// 0.
int g_passing = 0;
std::vector<engine::Callback<>> g_afterPass;

}  // namespace

bool TimerMgr::Passing() { return g_passing > 0; }

// Outside a pass the callback runs at once, within this call. Errors in these callbacks are logged
// under ID 0.
void TimerMgr::AfterPass(const engine::Callback<>& then) {
    if (g_passing > 0)
        g_afterPass.push_back(then);
    else
        Call(0, then);
}

engine::Routine TimerMgr::StepLoop(bool isRealTime) {
    for (;;) {
        if (isRealTime) {
            co_await engine::WaitSecondsRealtime(intervalTime);
            Pass(realTimerDic, realDelList);
        } else {
            co_await engine::WaitSeconds(intervalTime);
            Pass(timerDic, delList);
        }
    }
}

void TimerMgr::Call(int32_t keyID, const engine::Callback<>& callback) {
    if (!callback || !callback.OwnerAlive()) return;
    // An exception that escaped would cut the pass short, leaving the other timers unstepped and
    // g_passing raised.
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Log::Errorf("[TimerMgr] 计时器回调异常 ID:{}, 错误:{}", keyID, e.what());
    } catch (...) {
        engine::Log::Errorf("[TimerMgr] 计时器回调异常 ID:{}, 错误:{}", keyID, "unknown");
    }
}

void TimerMgr::Pass(Table& table, std::vector<TimerItem*>& dels) {
    // Records made during the pass wait for the next one; records are only
    // deleted after the whole copy has been stepped, so the pointers hold.
    std::vector<TimerItem*> copy;
    copy.reserve(table.size());
    for (auto& [key, item] : table) copy.push_back(item.get());
    ++g_passing;

    for (TimerItem* item : copy) {
        // Tested before isRuning, because RemoveTimer clears that flag too; the other way round, a
        // removed record would never leave the table.
        if (item->allTime == -1) {
            dels.push_back(item);
            continue;
        }
        if (!item->isRuning) continue;
        if (item->callBack) {
            item->intervalTime -= kStepMs;
            if (item->intervalTime <= 0) {
                Call(item->keyID, item->callBack);
                // Restarts from the full interval, so any overshoot is not carried into the next
                // one.
                item->intervalTime = item->maxIntervalTime;
            }
            // Removed by its own interval callback: gone, without an end callback.
            if (item->allTime == -1) {
                dels.push_back(item);
                continue;
            }
        }
        // Reached even if the interval callback has just stopped the timer; the stop takes effect
        // from the next pass. If the step were 100, a timer of 250 would go 150, 50, -50 and end
        // on the third pass.
        item->allTime -= kStepMs;
        if (item->allTime > 0) continue;
        // Run out. Kept at 0 while the end callback runs, so that -1 afterwards
        // can only mean the callback removed the timer.
        item->allTime = 0;
        Call(item->keyID, item->overCallBack);
        if (item->allTime == -1) {
            dels.push_back(item);
        } else if (item->isLoop) {
            // A loop re-arms completely, the running flag included, so from its own end callback
            // only RemoveTimer ends it.
            item->isRuning = true;
            item->allTime = item->maxAllTime;
            item->intervalTime = item->maxIntervalTime;
        } else {
            dels.push_back(item);
        }
    }

    PoolMgr* pool = PoolMgr::Instance();
    for (TimerItem* item : dels) {
        auto it = table.find(item->keyID);
        // Takes the record only if its key still leads to this very record in this table.
        if (it == table.end() || it->second.get() != item) continue;
        // Ownership moves out before the erase, which would otherwise destroy the record. Without
        // a pool it is freed at the end of this round.
        std::unique_ptr<TimerItem> owned = std::move(it->second);
        table.erase(it);
        if (pool) pool->PushObj<TimerItem>(std::move(owned));
    }
    dels.clear();
    if (--g_passing > 0) return;
    // What the pass's timers asked to be done once it is over; what those
    // ask for in turn is done at once.
    std::vector<engine::Callback<>> after;
    // Swapped out before running; g_passing is 0 by now, so an AfterPass made from one of these
    // runs directly instead of growing the list.
    after.swap(g_afterPass);
    for (const engine::Callback<>& then : after) Call(0, then);
}

int32_t TimerMgr::CreateTimer(bool isRealTime, int32_t allTime, const engine::Callback<>& overCallBack,
                              int32_t intervalTime, const engine::Callback<>& callBack, bool isLoop) {
    // One counter serves both tables, which lets Find look a key up without being told which clock
    // the timer uses.
    const int32_t key = ++TIMER_KEY;
    PoolMgr* pool = PoolMgr::Instance();
    std::unique_ptr<TimerItem> item = pool ? pool->GetObj<TimerItem>() : std::make_unique<TimerItem>();
    item->InitInfo(key, allTime, overCallBack, intervalTime, callBack, isLoop);
    (isRealTime ? realTimerDic : timerDic)[key] = std::move(item);
    return key;
}

TimerItem* TimerMgr::Find(int32_t keyID) {
    if (auto it = timerDic.find(keyID); it != timerDic.end()) return it->second.get();
    if (auto it = realTimerDic.find(keyID); it != realTimerDic.end()) return it->second.get();
    return nullptr;
}

// Only marks the record, since a running pass may hold a pointer to it. IsTimerValid stays true
// until the table's next clean-up.
void TimerMgr::RemoveTimer(int32_t keyID) {
    if (TimerItem* item = Find(keyID)) {
        item->isRuning = false;
        item->allTime = -1;
    }
}

void TimerMgr::ResetTimer(int32_t keyID) {
    if (TimerItem* item = Find(keyID)) item->ResetTimer();
}

void TimerMgr::StartTimer(int32_t keyID) {
    if (TimerItem* item = Find(keyID)) item->isRuning = true;
}

void TimerMgr::StopTimer(int32_t keyID) {
    if (TimerItem* item = Find(keyID)) item->isRuning = false;
}

float TimerMgr::GetTimerProgress(int32_t timerId) {
    TimerItem* item = Find(timerId);
    if (!item || item->maxAllTime <= 0) return 0.0f;
    // With 250 of 1000 ms left this is 0.75. A removed timer's -1 would give slightly more than 1,
    // which the clamp cuts off.
    const float progress = 1.0f - static_cast<float>(item->allTime) / static_cast<float>(item->maxAllTime);
    return std::clamp(progress, 0.0f, 1.0f);
}

bool TimerMgr::IsTimerRunning(int32_t keyID) {
    TimerItem* item = Find(keyID);
    return item && item->isRuning;
}

bool TimerMgr::IsTimerValid(int32_t keyID) { return Find(keyID) != nullptr; }

int32_t TimerMgr::GetTimerInterval(int32_t keyID) {
    TimerItem* item = Find(keyID);
    // The full length of the countdown, not the period of its interval callback; 0 for an unknown
    // key.
    return item ? item->maxAllTime : 0;
}
