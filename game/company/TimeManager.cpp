/*
 * Advances the game clock from frame time and hangs the game's periodic work on it. Whole seconds
 * go into localGameTime, whose day index triggers OnDailyUpdate when it changes; the gold floor is
 * applied after the day's handlers. Separate accumulators in Update drive the autosave and the
 * welfare countdown. localGameTime is the working copy and reaches the save's timeNum only in the
 * autosave step. g_dailyCheck links CheckDailyUpdate with OnCohesionDailyStep, so that both can
 * agree on a single save.
 */
#include "game/company/TimeManager.h"

#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/storage/BackgroundWriter.h"
#include "game/company/CompanyStore.h"
#include "game/company/HrPolicyLogic.h"
#include "game/data/save/GameSaveData.h"
#include "game/framework/EventCenter.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/SingletonRegistry.h"

namespace {

SaveLoadDatas* Store() { return CompanyStore(); }

void SafeSave() {
    if (SaveLoadDatas* store = Store()) store->SafeSaveAllData();
}

// The number the save file's next write will carry: it moves with every
// whole save handed to the writer.
uint64_t NextSaveNumber() {
    return engine::BackgroundWriter::NextNumberFor(JsonMgr::DataFilePath(GameSaveData::kFileName));
}

// While the day's handlers run, the clock's own daily change waits for one
// save after it (the wage payment saves the whole state anyway), so a game
// day serialises the whole save once, not once per handler.
struct DailyCheck {
    // wantedAt is the number the next write would have had when the first change was made. If that
    // number has moved by the end, a whole save has already carried the change.
    bool running = false;
    bool saveWanted = false;
    uint64_t wantedAt = 0;
};
DailyCheck g_dailyCheck;

}  // namespace

// The fraction is cut off, so the first day is 0. A float holds every whole number only up to
// 16,777,216; beyond that the seconds are rounded, and calculating in double could shift a day's
// border.
int32_t TimeManager::DayIndexOf(int32_t gameSeconds) {
    // Single precision, as the calendar has always been counted.
    return static_cast<int32_t>(static_cast<float>(gameSeconds) / DayToSecond);
}

// Both parts count from 0 and every year has 365 days: day 800 gives year 2, day 70.
std::pair<int32_t, int32_t> TimeManager::GetFormattedTimeComponents() const {
    const int32_t days = GetCurrentGameDays();
    return {days / 365, days % 365};
}

int32_t TimeManager::GetCurrentGameDays() const { return DayIndexOf(localGameTime); }

void TimeManager::SingletonAwake() {
    // Handlers of a previous test run must not reach this one.
    SingletonRegistry::Add([] { OnDailyUpdate.Clear(); });

    SaveLoadDatas* store = Store();
    if (store && store->BaseResource()) localGameTime = store->BaseResource()->timeNum;
    OnDailyUpdate.Add(DailyUpdateHandler::Make(this, &TimeManager::OnCohesionDailyStep));

    if (store) {
        // A plan resumes only if it is marked active and has time left; the remaining seconds
        // continue from the saved value.
        if (PeopleData* people = store->PeopleData();
            people && people->IsWelfarePlanActive && people->WelfareRemainingTime > 0) {
            isWelfarePlanActive = true;
            welfareRemainingTime = people->WelfareRemainingTime;
        }
    }
    ApplyGoldFloor();
}

void TimeManager::OnDestroy() {
    // OnDailyUpdate is static and outlives this object, so the handler has to be taken out, using
    // the same object and method as in SingletonAwake.
    OnDailyUpdate.Remove(DailyUpdateHandler::Make(this, &TimeManager::OnCohesionDailyStep));
}

void TimeManager::Update() {
    const float deltaTime = engine::Time::DeltaTime();

    accumulatedTime += deltaTime;
    if (accumulatedTime >= 1.0f) {
        // A slow frame may bring several seconds at once. 0.9 plus a frame of 2.3 makes 3.2: the
        // clock moves by 3 and 0.2 is kept, so no time is lost.
        const float whole = std::floor(accumulatedTime);
        localGameTime += static_cast<int32_t>(whole);
        accumulatedTime -= whole;
        CheckDailyUpdate();
        // Comes after the daily check because the day's handlers may have taken gold away.
        ApplyGoldFloor();
    }

    timeSinceLastSave += deltaTime;
    if (timeSinceLastSave >= SaveInterval) {
        SaveLoadDatas* store = Store();
        // Done even while autosaving is suspended, so a save started elsewhere still carries a
        // recent time.
        if (store && store->BaseResource()) store->BaseResource()->timeNum = localGameTime;
        if (!autosaveSuspended_) {
            // Must come before the save, so that the remaining cool-down is part of it.
            HrPolicyLogic::WritePolicyCooldownRemaining();
            SafeSave();
        }
        timeSinceLastSave = 0.0f;  // the excess over 2 s is dropped
    }

    if (isWelfarePlanActive) UpdateWelfareCountdown(deltaTime);
}

void TimeManager::CheckDailyUpdate() {
    const int32_t day = GetCurrentGameDays();
    if (day == lastProcessedDay) return;
    // One event per check, however many days the index moved.
    lastProcessedDay = day;
    g_dailyCheck = DailyCheck{true, false, 0};
    OnDailyUpdate.Invoke();
    // Copied and reset before the save, so that a cohesion step outside a daily check saves for
    // itself again.
    const DailyCheck done = g_dailyCheck;
    g_dailyCheck = DailyCheck{};
    // Example: the change was made when the next number was 41. If a later handler saved
    // everything, the next number is now 42 and no save is needed; if it is still 41, the change
    // is saved here.
    if (done.saveWanted && NextSaveNumber() == done.wantedAt) SafeSave();
}

void TimeManager::ApplyGoldFloor() {
    SaveLoadDatas* store = Store();
    if (!store || !store->BaseResource()) return;
    BaseResource& money = *store->BaseResource();
    // Written as a negation so that a NaN amount also returns here. Normally this is the exit, and
    // nothing is saved each second.
    if (!(money.goldNum < MIN_GOLD_AMOUNT)) return;
    money.goldNum = MIN_GOLD_AMOUNT;
    store->SafeSaveAllData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
}

void TimeManager::OnCohesionDailyStep() {
    SaveLoadDatas* store = Store();
    if (!store) return;
    PeopleData* people = store->PeopleData();
    if (!people) return;
    const float speed = people->CohesionSpeed();
    // Also stops on a NaN speed, which a plain test for zero or less would let through.
    if (!(speed > 0.0f)) return;
    const float raised = people->CohesionNum + speed;
    const float limit = static_cast<float>(people->CohesionNumLimit);
    // Capped at the limit: 98 plus 5 with a limit of 100 becomes 100.
    people->CohesionNum = raised < limit ? raised : limit;
    if (g_dailyCheck.running) {
        // Taken after the change and only for the first request. A save made earlier in the same
        // check does not contain the change and so must not count.
        if (!g_dailyCheck.saveWanted) g_dailyCheck.wantedAt = NextSaveNumber();
        g_dailyCheck.saveWanted = true;
    } else {
        store->SafeSaveAllData();
    }
    EventCenter::Instance()->EventTrigger(
        E_EventType::E_Welfare_Updated,
        std::array<float, 4>{people->CurrentWelfareValue, people->CohesionSpeed(), people->CohesionNum, limit});
}

// Replaces any running plan: the new duration overwrites the time left and is not added to it.
void TimeManager::StartWelfarePlan(float duration) {
    isWelfarePlanActive = true;
    welfareRemainingTime = duration;
    // No real mark has this value, so the new plan's first mark is saved even if it equals the
    // last one of the previous plan.
    lastWelfareSavedMark_ = INT64_MIN;
    SaveLoadDatas* store = Store();
    if (store && store->PeopleData()) {
        store->PeopleData()->IsWelfarePlanActive = true;
        store->PeopleData()->WelfareRemainingTime = duration;
    }
    SafeSave();
    EventCenter::Instance()->EventTrigger(E_EventType::E_WelfarePlan_Updated, std::array<float, 2>{1.0f, duration});
}

void TimeManager::UpdateWelfareCountdown(float deltaTime) {
    welfareRemainingTime -= deltaTime;
    SaveLoadDatas* store = Store();
    PeopleData* people = store ? store->PeopleData() : nullptr;
    if (people) people->WelfareRemainingTime = welfareRemainingTime;

    // Saved once as the countdown enters each ten-second mark.
    const int64_t wholeSeconds = static_cast<int64_t>(std::floor(welfareRemainingTime));
    // Rounding down means 20.4 already counts as mark 20, and the stored mark stops the following
    // frames from saving again. A long frame from 21.2 to 19.9 skips that mark. Negative values
    // are left to CompleteWelfarePlan, which saves for itself.
    if (wholeSeconds >= 0 && wholeSeconds % 10 == 0 && wholeSeconds != lastWelfareSavedMark_) {
        lastWelfareSavedMark_ = wholeSeconds;
        SafeSave();
        EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
    }
    EventCenter::Instance()->EventTrigger(E_EventType::E_WelfarePlan_Updated,
                                          std::array<float, 2>{1.0f, welfareRemainingTime});
    // Checked last, so listeners receive one more active update, with zero or less remaining,
    // before the one that reports the end.
    if (welfareRemainingTime <= 0.0f) CompleteWelfarePlan();
}

void TimeManager::CompleteWelfarePlan() {
    isWelfarePlanActive = false;
    welfareRemainingTime = 0.0f;
    SaveLoadDatas* store = Store();
    if (store && store->PeopleData()) {
        // The saved flag is cleared along with the local one; otherwise the save would still
        // describe an active plan.
        store->PeopleData()->IsWelfarePlanActive = false;
        store->PeopleData()->WelfareRemainingTime = 0.0f;
    }
    SafeSave();
    EventCenter::Instance()->EventTrigger(E_EventType::E_WelfarePlan_Updated, std::array<float, 2>{0.0f, 0.0f});
    EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
}

void TimeManager::OnApplicationPause(bool paused) {
    // Acts only on entering the pause, since the platform may end a paused game without returning
    // to it.
    if (!paused) return;
    SaveLoadDatas* store = Store();
    if (store && store->PeopleData()) store->PeopleData()->WelfareRemainingTime = welfareRemainingTime;
    SafeSave();
}
