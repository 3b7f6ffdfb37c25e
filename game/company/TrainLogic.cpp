/*
 * Runs one training course at a time over the saved TrainData record. TryStartTraining checks,
 * pays through ConsumeResource and hands over to StartTraining, which fills the record and creates
 * the timer. Timer ticks go to OnTrainingTick, the end goes to OnTrainingComplete, and the course
 * then waits until TrainingCompleteButton settles the headcount. CheckTrainingState and
 * ReduceTrainingTime rebuild the timer from a start timestamp and the full length, so those two
 * values must stay consistent with each other. trainTimerId is −1 whenever no timer is held.
 */
#include "game/company/TrainLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/company/CompanyStore.h"
#include "game/framework/EventCenter.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/util/TextFormat.h"

using textformat::Fmt;

namespace {

SaveLoadDatas* Store() { return CompanyStore(); }
// Looked up anew on every call and null without a store, which is why the methods below test the
// result before they use it.
TrainData* Train() { return Store() ? Store()->TrainData() : nullptr; }
PeopleData* People() { return Store() ? Store()->PeopleData() : nullptr; }
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }
const char* Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

TrainData* TrainLogic::GetTrainData() { return Train(); }
bool TrainLogic::IsTraining() { return Train() && Train()->IsTraining; }
bool TrainLogic::IsTrainingCompleted() { return Train() && Train()->IsTrainingCompleted; }

void TrainLogic::OnDestroy() { RemoveTimer(); }

void TrainLogic::OnApplicationPause(bool paused) {
    // Only going into pause saves; coming back changes nothing here.
    if (paused) SaveTrainingState();
}

void TrainLogic::OnApplicationQuit() { SaveTrainingState(); }

void TrainLogic::RemoveTimer() {
    // The id is reset even when the manager is already gone, so a second call returns at once.
    if (trainTimerId == -1) return;
    if (OfflineTimerMgr* timers = OfflineTimerMgr::Instance()) timers->RemoveTimer(trainTimerId);
    trainTimerId = -1;
}

// ---- the batch ----

void TrainLogic::ClampBatch() {
    TrainData* t = Train();
    const PeopleData* p = People();
    if (!t || !p) return;
    // The outer max keeps the cap from going below 0, since std::clamp needs its lower bound not
    // to exceed the upper. With a limit of 10, 4 untrained places and a batch of 7, the batch
    // becomes 4; with no untrained places it becomes 0.
    const int32_t cap = std::max(0, std::min(t->TrainOnceLimit, p->Train_People));
    t->TrainPeopleNum = std::clamp(t->TrainPeopleNum, 0, cap);
}

bool TrainLogic::AddTrainPeople() {
    TrainData* t = Train();
    const PeopleData* p = People();
    if (!t || !p) return false;
    ClampBatch();
    // ClampBatch may already have lowered the batch, so it can change even when this returns
    // false.
    if (t->TrainPeopleNum >= std::min(t->TrainOnceLimit, p->Train_People)) return false;
    t->TrainPeopleNum += 1;
    return true;
}

bool TrainLogic::ReduceTrainPeople() {
    TrainData* t = Train();
    if (!t) return false;
    ClampBatch();
    // A batch that was clamped to 0 also stops here, so the count never goes negative.
    if (t->TrainPeopleNum <= 1) return false;
    t->TrainPeopleNum -= 1;
    return true;
}

bool TrainLogic::CanStartTraining() {
    const TrainData* t = Train();
    const PeopleData* p = People();
    // A finished course blocks a new one until it is confirmed, because its TrainingPeopleNum is
    // still needed for the headcount.
    if (!t || !p || t->IsTraining || t->IsTrainingCompleted) return false;
    const int32_t n = t->TrainPeopleNum;
    return n >= 1 && n <= p->Train_People && n <= t->TrainOnceLimit;
}

// ---- paying ----

bool TrainLogic::CheckResource() {
    const TrainData* t = Train();
    const BaseResource* money = Store() ? Store()->BaseResource() : nullptr;
    if (!t || !money) return false;
    // Type 1 pays in gold and every other value in diamonds; ConsumeResource and GetCurrentCost
    // split the same way, and the three must agree.
    if (t->TrainType == 1) return money->goldNum >= static_cast<double>(t->GetNormalTrainCost());
    return static_cast<int64_t>(money->diamondNum) >= t->GetHighTrainCost();
}

void TrainLogic::ConsumeResource() {
    TrainData* t = Train();
    BaseResource* money = Store() ? Store()->BaseResource() : nullptr;
    // Both checks are repeated because this method can be called on its own. They also mean that
    // the diamond price is narrowed to 32 bits only once the diamonds held are known to cover it.
    if (!t || !money || !CanStartTraining() || !CheckResource()) return;
    if (t->TrainType == 1)
        money->goldNum -= static_cast<double>(t->GetNormalTrainCost());
    else
        money->diamondNum -= static_cast<int32_t>(t->GetHighTrainCost());
    Store()->SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
}

bool TrainLogic::TryStartTraining() {
    if (!CanStartTraining() || !CheckResource()) return false;
    // Payment comes first and itself changes only gold or diamonds, not the batch or the course
    // flags that StartTraining checks again.
    ConsumeResource();
    StartTraining();
    return true;
}

int64_t TrainLogic::GetCurrentCost() {
    const TrainData* t = Train();
    if (!t) return 0;
    return t->TrainType == 1 ? t->GetNormalTrainCost() : t->GetHighTrainCost();
}

float TrainLogic::GetCurrentTrainTimeInMinutes() {
    const TrainData* t = Train();
    if (!t) return 0;
    const int32_t days = t->TrainType == 1 ? t->GetNormalTrainTime() : t->GetHighTrainTime();
    // A game day lasts 5 seconds: 24 days are 120 seconds, or 2 minutes.
    return static_cast<float>(days) * 5.0f / 60.0f;
}

// ---- the course ----

void TrainLogic::StartTraining() {
    TrainData* t = Train();
    if (!t || t->IsTraining) return;
    // A batch outside what can be trained never starts, paid or not.
    if (!CanStartTraining()) return;
    const int32_t days = t->TrainType == 1 ? t->GetNormalTrainTime() : t->GetHighTrainTime();
    // The length is kept twice: the member drives the timer and the progress, the record's copy
    // lets a later launch restore them. 12 days give 60 seconds.
    totalTrainSeconds = static_cast<double>(days) * 5.0;
    t->totalTrainSeconds = totalTrainSeconds;
    t->IsTraining = true;
    t->RemainingTrainTime = records::ToInt32Clamped(totalTrainSeconds);
    t->TrainStartTimestamp = OfflineTimerMgr::OfflineTimerItem::CurrentDeviceTimestamp();
    // The running batch gets its own copy, so the player can change TrainPeopleNum during the
    // course without affecting the result.
    t->TrainingPeopleNum = t->TrainPeopleNum;
    runningTrainType_ = t->TrainType == 1 ? 1 : 2;
    Store()->SaveTrainData();
    // A negative argument asks for the whole length. The event follows last, so listeners find the
    // record saved and the timer in place.
    StartTrainingTimer(-1);
    Raise(E_EventType::E_Training_Started);
}

void TrainLogic::StartTrainingTimer(double customRemainingTime) {
    // Dropping the old timer first keeps a single course timer; otherwise its id would be
    // overwritten and it could no longer be removed.
    RemoveTimer();
    const double duration = customRemainingTime >= 0 ? customRemainingTime : totalTrainSeconds;
    trainTimerId = OfflineTimerMgr::Instance()->CreateTimer(
        duration, engine::Callback<>::Make(this, &TrainLogic::OnTrainingComplete),
        engine::Callback<double>::Make(this, &TrainLogic::OnTimerUpdate), "TrainingTimer");
}

void TrainLogic::OnTrainingTick(int32_t remainingTime) {
    TrainData* t = Train();
    // A tick without a held timer is ignored, so a late one cannot overwrite the state of an ended
    // course. Ticks update the record in memory only; SaveTrainingState writes it.
    if (trainTimerId == -1 || !t) return;
    t->RemainingTrainTime = std::max(0, remainingTime);
    engine::Log::Info(Fmt("[TrainLogic] 培训计时器更新，剩余时间: {0}秒", t->RemainingTrainTime));
    Raise(E_EventType::E_Training_Progress);
}

void TrainLogic::OnTrainingComplete() {
    TrainData* t = Train();
    if (!t) return;
    // The wall-clock manager also calls this when a restored course is
    // already over, before it answers −1: the course ends once.
    if (!t->IsTraining && t->IsTrainingCompleted) {
        // A timer may still be held at this point, so it is dropped, but nothing is saved or
        // raised a second time.
        RemoveTimer();
        return;
    }
    engine::Log::Info("[TrainLogic] 培训完成，开始处理完成逻辑");
    if (trainTimerId != -1) {
        RemoveTimer();
        engine::Log::Info("[TrainLogic] 已清除培训计时器");
    }
    // The two flags change together: running becomes waiting for confirmation. The save comes
    // before the event, so listeners react to a state that is already stored.
    t->IsTraining = false;
    t->IsTrainingCompleted = true;
    t->RemainingTrainTime = 0;
    engine::Log::Info(Fmt("[TrainLogic] 培训状态已更新 - IsTraining: {0}, IsTrainingCompleted: {1}",
                          Flag(t->IsTraining), Flag(t->IsTrainingCompleted)));
    Store()->SaveTrainData();
    engine::Log::Info("[TrainLogic] 触发培训完成事件");
    Raise(E_EventType::E_Training_Completed);
}

void TrainLogic::TrainingCompleteButton() {
    TrainData* t = Train();
    PeopleData* p = People();
    if (!t || !p) return;
    // The trained places leave the untrained headcount here, not when the course ends. This must
    // come before TrainingPeopleNum is zeroed; a repeated call then subtracts 0.
    p->Train_People -= t->TrainingPeopleNum;
    t->IsTrainingCompleted = false;
    t->TrainingPeopleNum = 0;
    runningTrainType_ = 0;
    // The smaller headcount can leave the chosen batch too large: with 10 places and 6 just
    // trained, 4 remain and a batch of 6 drops to 4.
    ClampBatch();
    Store()->SavePeopleData();
    Store()->SaveTrainData();
    Raise(E_EventType::E_PeopleData_Updated);
}

void TrainLogic::ReduceTrainingTime() {
    TrainData* t = Train();
    if (!t || !(t->IsTraining || t->IsTrainingCompleted)) return;
    RemoveTimer();
    const int32_t before = t->RemainingTrainTime;
    // The ad's cut is in minutes and is multiplied in 64 bits to avoid overflow. With a cut of 1
    // minute, 200 seconds become 140, while 50 become 0 and end the course.
    const int64_t cut = static_cast<int64_t>(t->AdReduceTrainTime) * 60;
    t->RemainingTrainTime = static_cast<int32_t>(std::max<int64_t>(0, before - cut));
    engine::Log::Info(Fmt("[TrainLogic] 广告加速减少时间: {0} -> {1} (减少{2}秒)", before, t->RemainingTrainTime,
                          static_cast<int64_t>(before) - t->RemainingTrainTime));
    if (t->RemainingTrainTime <= 0) {
        OnTrainingComplete();
        return;
    }
    // The member is still 0 if no course was started or restored in this run, so the saved length
    // is used.
    if (totalTrainSeconds <= 0) totalTrainSeconds = t->totalTrainSeconds;
    t->IsTrainingCompleted = false;
    t->IsTraining = true;
    OfflineTimerMgr* timers = OfflineTimerMgr::Instance();
    // The start is moved back instead of shortening the course, so progress still refers to the
    // full length. With 300 seconds in total and 140 left, the course counts as started 160
    // seconds ago.
    t->TrainStartTimestamp =
        OfflineTimerMgr::OfflineTimerItem::CurrentDeviceTimestamp() - static_cast<int64_t>(totalTrainSeconds - t->RemainingTrainTime);
    t->totalTrainSeconds = totalTrainSeconds;
    Store()->SaveTrainData();
    trainTimerId = timers->RestoreTimer(t->TrainStartTimestamp, totalTrainSeconds,
                                        engine::Callback<>::Make(this, &TrainLogic::OnTrainingComplete),
                                        engine::Callback<double>::Make(this, &TrainLogic::OnTimerUpdate),
                                        "TrainingTimer_AdAccelerated");
    engine::Log::Info(Fmt("[TrainLogic] 广告加速后重新创建计时器，剩余时间: {0}秒", t->RemainingTrainTime));
    if (trainTimerId == -1) {
        engine::Log::Info("[TrainLogic] 广告加速后RestoreTimer返回-1，培训已完成");
        // If the manager has already reported the end, this call stops at the guard in
        // OnTrainingComplete.
        OnTrainingComplete();
    }
}

void TrainLogic::CheckTrainingState() {
    TrainData* t = Train();
    if (!t) return;
    engine::Log::Info(Fmt("[TrainLogic] 检查培训状态 - IsTraining: {0}, IsTrainingCompleted: {1}",
                          Flag(t->IsTraining), Flag(t->IsTrainingCompleted)));
    if (t->IsTraining) {
        totalTrainSeconds = t->totalTrainSeconds;
        // Without a positive length there is nothing to time or to measure progress against, so
        // the course is ended.
        if (totalTrainSeconds <= 0) {
            engine::Log::Warning("[TrainLogic] 恢复时总时长无效，强制完成培训");
            OnTrainingComplete();
            return;
        }
        if (t->RemainingTrainTime <= 0) {
            engine::Log::Info("[TrainLogic] 恢复时发现培训已完成");
            OnTrainingComplete();
            return;
        }
        RemoveTimer();
        // The start timestamp and full length decide what is left, not the saved remaining
        // seconds, so time spent away counts towards the course.
        trainTimerId = OfflineTimerMgr::Instance()->RestoreTimer(
            t->TrainStartTimestamp, totalTrainSeconds, engine::Callback<>::Make(this, &TrainLogic::OnTrainingComplete),
            engine::Callback<double>::Make(this, &TrainLogic::OnTimerUpdate), "TrainingTimerRestored");
        engine::Log::Info(Fmt("[TrainLogic] 继续未完成的培训，剩余时间: {0}秒", t->RemainingTrainTime));
        if (trainTimerId == -1) {
            engine::Log::Info("[TrainLogic] RestoreTimer返回-1，培训已完成");
            OnTrainingComplete();
        }
        return;
    }
    if (t->IsTrainingCompleted) {
        engine::Log::Info("[TrainLogic] 培训已完成但未确认，触发完成事件");
        // The course ended earlier but was not confirmed; raising the event again lets listeners
        // offer the confirmation after a launch.
        Raise(E_EventType::E_Training_Completed);
        return;
    }
    engine::Log::Info("[TrainLogic] 无培训状态");
}

void TrainLogic::SaveTrainingState() {
    TrainData* t = Train();
    // Only a running course with a live timer is saved, since the remaining time is asked from
    // that timer.
    if (!t || !t->IsTraining || trainTimerId == -1) return;
    t->RemainingTrainTime = static_cast<int32_t>(OfflineTimerMgr::Instance()->GetRemainingTime(trainTimerId));
    t->totalTrainSeconds = totalTrainSeconds;
    Store()->SaveTrainData();
    engine::Log::Info(Fmt("[TrainLogic] 保存培训状态 - 剩余时间: {0}秒, 开始时间戳: {1}", t->RemainingTrainTime,
                          t->TrainStartTimestamp));
}

std::tuple<int32_t, int32_t, int32_t> TrainLogic::GetRemainingTime() {
    const TrainData* t = Train();
    if (!t || !t->IsTraining || t->IsTrainingCompleted) return {0, 0, 0};
    const int32_t s = std::max(0, t->RemainingTrainTime);
    // 3725 seconds give 1 hour, 2 minutes and 5 seconds.
    return {s / 3600, (s % 3600) / 60, s % 60};
}

float TrainLogic::GetTrainingProgress() {
    const TrainData* t = Train();
    if (!t) return 0;
    if (!t->IsTraining) return t->IsTrainingCompleted ? 1.0f : 0.0f;
    // Guards the division below while no length is known. With 300 seconds in total and 75 left,
    // the result is 0.75.
    if (totalTrainSeconds <= 0) return 0;
    const double p = (totalTrainSeconds - t->RemainingTrainTime) / totalTrainSeconds;
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

int32_t TrainLogic::RunningTrainType() {
    TrainData* t = Train();
    if (!t || !(t->IsTraining || t->IsTrainingCompleted)) return 0;
    if (runningTrainType_ != 0) return runningTrainType_;
    const int32_t chosen = t->TrainPeopleNum;
    // The length getters take no batch argument, so the running batch stands in for the chosen one
    // during the two calls and the player's choice is put back afterwards.
    t->TrainPeopleNum = std::max(1, t->TrainingPeopleNum);
    const double normal = static_cast<double>(t->GetNormalTrainTime()) * 5.0;
    const double high = static_cast<double>(t->GetHighTrainTime()) * 5.0;
    t->TrainPeopleNum = chosen;
    const double total = t->totalTrainSeconds;
    // For a saved length of 110, with 60 for normal and 120 for advanced, the distances are 50 and
    // 10, so the answer is 2. The strict comparison gives a tie to normal.
    return std::abs(total - high) < std::abs(total - normal) ? 2 : 1;
}
