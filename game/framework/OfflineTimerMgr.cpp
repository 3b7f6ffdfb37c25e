/*
 * Runs countdowns against the device clock and separately keeps a network-based current time; the
 * two never mix, as no timer reads the network time. The constructor starts two routines on the
 * MonoMgr hub: CheckLoop, which calls CheckTimers after each one-second wait, and a first network
 * fetch. Timers are shared records in a map by id, so a callback may stop, remove or create timers
 * while a check is walking them. A fetch goes from InitNetworkTime through FetchNetworkTime to
 * ReceiveNetworkTime, whose cached value GetCurrentTimestamp then advances.
 */
#include "game/framework/OfflineTimerMgr.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "game/framework/GameSettings.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/RealTimeStamp.h"

using Item = OfflineTimerMgr::OfflineTimerItem;

// The start is the moment of construction, in whole seconds; RestoreTimer overwrites it, together
// with remainingTime, after building the record.
Item::OfflineTimerItem(int32_t id_, double duration, const engine::Callback<>& onComplete_,
                       const engine::Callback<double>& onUpdate_, std::string type)
    : id(id_),
      startTimestamp(CurrentDeviceTimestamp()),
      totalDuration(duration),
      remainingTime(duration),
      onComplete(onComplete_),
      onUpdate(onUpdate_),
      isActive(true),
      timerType(std::move(type)) {}

int64_t Item::CurrentDeviceTimestamp() { return engine::DeviceClock::UtcSeconds(); }

int64_t Item::SecondsBetween(int64_t from, int64_t to) {
    int64_t passed = 0;
    if (!__builtin_sub_overflow(to, from, &passed)) return passed;
    // Only moments on opposite sides of the epoch, far apart, get here.
    return to > from ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// With a start of 1000 and a length of 60, this gives 15 at 1045 and 0 from 1060 on. Only the
// lower end is held: if the device clock is set back to 990, it gives 70.
double Item::RemainingAt(int64_t now) const {
    return std::max(0.0, totalDuration - static_cast<double>(SecondsBetween(startTimestamp, now)));
}

bool Item::IsCompleted() {
    // A stopped timer keeps the remainingTime of its last check and never counts as completed.
    if (!isActive) return false;
    remainingTime = RemainingAt(CurrentDeviceTimestamp());
    return remainingTime <= 0;
}

float Item::GetProgress() const {
    if (totalDuration <= 0) return 1.0f;
    // The clamp matters when the clock has gone back: 70 left of 60 would be a share below 0, and
    // gives 0 instead.
    const double share = (totalDuration - remainingTime) / totalDuration;
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

namespace {
// Rethrows the stored exception because its type can only be told apart by catching it. `failure`
// must not be null, so call this with std::current_exception() from inside a catch block.
std::string ErrorText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}
}  // namespace

OfflineTimerMgr::OfflineTimerMgr() {
    if (MonoMgr* hub = MonoMgr::Instance()) {
        checkRoutine = engine::StartRoutine(hub, CheckLoop());
        fetchRoutines.push_back(engine::StartRoutine(hub, InitNetworkTime(false)));
    }
}

OfflineTimerMgr::~OfflineTimerMgr() {
    // Both kinds of routine use this object's members when they resume, so they have to be stopped
    // before those members go.
    engine::StopRoutine(checkRoutine);
    for (auto& h : fetchRoutines) engine::StopRoutine(h);
}

// --- timers -----------------------------------------------------------------

int32_t OfflineTimerMgr::CreateTimer(double duration, const engine::Callback<>& onComplete,
                                     const engine::Callback<double>& onUpdate, const std::string& timerType) {
    // Ids count up from 1 and are shared with RestoreTimer, so none of them meets its -1 for a
    // finished timer. A length of 0 or less is not ended here; the next check does that.
    const int32_t id = nextTimerId++;
    activeTimers[id] = std::make_shared<OfflineTimerItem>(id, duration, onComplete, onUpdate, timerType);
    engine::Log::Infof("[OfflineTimerMgr] 创建计时器 ID:{}, 类型:{}, 持续时间:{}秒", id, timerType, duration);
    return id;
}

int32_t OfflineTimerMgr::RestoreTimer(int64_t startTimestamp, double totalDuration,
                                      const engine::Callback<>& onComplete, const engine::Callback<double>& onUpdate,
                                      const std::string& timerType) {
    // Start, what is left and the end are all measured on the device clock,
    // the clock the checks use: a restore on another clock would promise a
    // remainder that the checks do not keep.
    const int64_t now = OfflineTimerItem::CurrentDeviceTimestamp();
    if (startTimestamp > now) {
        // A start after now (a clock set back, a damaged save) would give
        // the timer more than its length, or one that never ends.
        engine::Log::Warningf("[OfflineTimerMgr] 恢复计时器的开始时间 {} 晚于当前时间 {}，按当前时间计 类型:{}",
                              startTimestamp, now, timerType);
        startTimestamp = now;
    }
    const double elapsed = static_cast<double>(OfflineTimerItem::SecondsBetween(startTimestamp, now));
    // With a start of 1000 and a present of 1045, 45 seconds have passed: a length of 60 goes on
    // with 15 left, a length of 40 ends here. In that case onComplete runs inside this call,
    // before the caller gets the -1, and no record is stored.
    if (totalDuration <= elapsed) {
        engine::Log::Infof("[OfflineTimerMgr] 恢复计时器时发现已完成 类型:{}, 经过时间:{}秒", timerType, elapsed);
        if (onComplete && onComplete.OwnerAlive()) onComplete();
        return -1;
    }
    const int32_t id = nextTimerId++;
    auto item = std::make_shared<OfflineTimerItem>(id, totalDuration, onComplete, onUpdate, timerType);
    item->startTimestamp = startTimestamp;
    item->remainingTime = totalDuration - elapsed;
    activeTimers[id] = item;
    engine::Log::Infof("[OfflineTimerMgr] 恢复计时器 ID:{}, 类型:{}, 剩余时间:{}秒", id, timerType,
                       item->remainingTime);
    return id;
}

void OfflineTimerMgr::StopTimer(int32_t timerId) {
    auto it = activeTimers.find(timerId);
    if (it == activeTimers.end()) return;
    // Only marks the record: IsTimerActive is false at once, but the id stays in the map until the
    // next check drops it.
    it->second->isActive = false;
    engine::Log::Infof("[OfflineTimerMgr] 停止计时器 ID:{}", timerId);
}

void OfflineTimerMgr::RemoveTimer(int32_t timerId) {
    // Works from within a callback too, since the copy held by CheckTimers keeps the record alive
    // until that check ends.
    if (activeTimers.erase(timerId) == 0) return;
    engine::Log::Infof("[OfflineTimerMgr] 移除计时器 ID:{}", timerId);
}

void OfflineTimerMgr::ClearAllTimers() {
    activeTimers.clear();
    engine::Log::Info("[OfflineTimerMgr] 清理所有计时器");
}

double OfflineTimerMgr::GetRemainingTime(int32_t timerId) {
    auto it = activeTimers.find(timerId);
    if (it == activeTimers.end()) return 0;
    // Worked out afresh from the clock, so it can be ahead of GetProgress, which uses the
    // remainder stored by the last check.
    return it->second->RemainingAt(OfflineTimerItem::CurrentDeviceTimestamp());
}

float OfflineTimerMgr::GetProgress(int32_t timerId) {
    auto it = activeTimers.find(timerId);
    return it == activeTimers.end() ? 0.0f : it->second->GetProgress();
}

bool OfflineTimerMgr::IsTimerActive(int32_t timerId) {
    auto it = activeTimers.find(timerId);
    return it != activeTimers.end() && it->second->isActive;
}

// Counts the records held, including stopped ones that the next check has yet to drop.
int32_t OfflineTimerMgr::GetActiveTimerCount() { return static_cast<int32_t>(activeTimers.size()); }

engine::Routine OfflineTimerMgr::CheckLoop() {
    for (;;) {
        // The wait comes first, so a new timer is not called back from within its creation. The
        // loop has no end of its own; the destructor stops it.
        co_await engine::WaitSeconds(1.0f);
        CheckTimers();
    }
}

void OfflineTimerMgr::CheckTimers() {
    // A nested check would clear timersToRemove while the outer one is still filling it.
    if (isUpdating) return;
    isUpdating = true;
    timersToRemove.clear();
    // Callbacks may change activeTimers, which would upset a walk over the map itself. The copy
    // also keeps each record, and the callback being run, alive if its timer is removed meanwhile;
    // timers created by a callback wait for the next check.
    const auto copy = activeTimers;
    for (const auto& [id, item] : copy) {
        // A timer removed (or cleared) by an earlier callback of this check is
        // gone: nothing more is said to its holder.
        auto held = activeTimers.find(id);
        if (held == activeTimers.end() || held->second != item) continue;
        if (!item->isActive) {
            timersToRemove.push_back(id);
            continue;
        }
        if (item->IsCompleted()) {
            // A finished timer is dropped even when its holder is gone or its callback throws. The
            // exception is caught here because letting it out would leave isUpdating set and block
            // later checks.
            if (item->onComplete && item->onComplete.OwnerAlive()) {
                try {
                    item->onComplete();
                } catch (...) {
                    engine::Log::Errorf("[OfflineTimerMgr] 计时器完成回调异常 ID:{}, 错误:{}", id,
                                        ErrorText(std::current_exception()));
                }
            }
            timersToRemove.push_back(id);
            continue;
        }
        if (item->onUpdate && item->onUpdate.OwnerAlive()) {
            try {
                // IsCompleted has just refreshed remainingTime, so the holder gets this check's
                // value, above 0.
                item->onUpdate(item->remainingTime);
            } catch (...) {
                engine::Log::Errorf("[OfflineTimerMgr] 计时器更新回调异常 ID:{}, 错误:{}", id,
                                    ErrorText(std::current_exception()));
            }
        }
    }
    for (int32_t id : timersToRemove) {
        // Only the record this check looked at: a callback cannot have put a
        // new one under an old id (ids are never reused), but be sure.
        auto it = activeTimers.find(id);
        if (it != activeTimers.end() && copy.count(id) && copy.at(id) == it->second) activeTimers.erase(it);
    }
    timersToRemove.clear();
    isUpdating = false;
}

// --- network time -------------------------------------------------------------

int64_t OfflineTimerMgr::GetCurrentTimestamp() {
    if (isNetworkTimeValid) {
        // The machine's monotonic clock, not the frame clock: frames are
        // capped in length, so a stalled frame or a suspended machine would
        // hold the game's time back.
        const int64_t passedMs = std::max<int64_t>(0, engine::MonotonicClock::Milliseconds() - networkTimeReceivedAtMs);
        int64_t now = 0;
        if (__builtin_add_overflow(cachedNetworkTime, passedMs / 1000, &now)) return std::numeric_limits<int64_t>::max();
        return now;
    }
    return OfflineTimerItem::CurrentDeviceTimestamp();
}

void OfflineTimerMgr::RefreshNetworkTime() {
    MonoMgr* hub = MonoMgr::Instance();
    if (!hub) return;
    // Drops the handles of finished fetches so that repeated refreshes do not make the list grow.
    // A fetch still running is kept, and whichever ends last sets the time.
    std::erase_if(fetchRoutines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    fetchRoutines.push_back(engine::StartRoutine(hub, InitNetworkTime(true)));
}

// `value` lives in this routine's frame, which outlasts the wait, so the pointer given to
// FetchNetworkTime stays good. `refresh` only chooses the log text.
engine::Routine OfflineTimerMgr::InitNetworkTime(bool refresh) {
    int64_t value = 0;
    co_await FetchNetworkTime(&value);
    ReceiveNetworkTime(value, refresh);
}

// Asks the sites one after another and stops at the first readable Date header; the page itself is
// not used. `*result` becomes Unix seconds, or 0 when no site gave a time.
engine::Routine OfflineTimerMgr::FetchNetworkTime(int64_t* result) {
    const std::vector<std::string> sites = GameSettings::Instance()->GetStringList(kSitesSetting);
    for (const std::string& site : sites) {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(site, kRequestTimeout);
        if (!request) {
            engine::Log::Warning("[OfflineTimerMgr] 服务器 " + site + " 请求失败: no request");
            continue;
        }
        co_await request;
        // An answer with an error status such as 404 is refused even if the transfer itself
        // succeeded.
        const bool httpError = request->Status() >= 400;
        if (!request->Succeeded() || httpError) {
            const std::string error =
                !request->Error().empty() ? request->Error() : "HTTP " + std::to_string(request->Status());
            engine::Log::Warning("[OfflineTimerMgr] 服务器 " + site + " 请求失败: " + error);
            continue;
        }
        const std::optional<std::string> date = request->Header("Date");
        if (!date || date->empty()) continue;
        const std::optional<int64_t> seconds = engine::ParseHttpDate(*date);
        if (!seconds) {
            engine::Log::Warning("[OfflineTimerMgr] 解析 " + site + " 时间失败: not an HTTP date: " + *date);
            continue;
        }
        engine::Log::Infof("[OfflineTimerMgr] 成功从 {} 获取网络时间: {}", site, *seconds);
        *result = *seconds;
        co_return;
    }
    engine::Log::Warning("[OfflineTimerMgr] 所有网络时间服务器都失败，使用本地时间");
    *result = 0;
}

void OfflineTimerMgr::ReceiveNetworkTime(int64_t value, bool refresh) {
    cachedNetworkTime = value;
    // 0 is the mark of a failed fetch. It also replaces a time received earlier, after which
    // GetCurrentTimestamp returns the device clock until a fetch succeeds.
    isNetworkTimeValid = value > 0;
    networkTimeReceivedAtMs = engine::MonotonicClock::Milliseconds();
    // The stored moments count on the best-known real time too.
    if (isNetworkTimeValid) RealTimeStamp::Instance()->NoteNetworkTime(value);
    const char* valid = isNetworkTimeValid ? "True" : "False";
    if (refresh)
        engine::Log::Infof("[OfflineTimerMgr] 刷新网络时间: {}, 有效: {}", value, valid);
    else
        engine::Log::Infof("[OfflineTimerMgr] 网络时间初始化: {}, 有效: {}", value, valid);
}
