#include "game/company/ResearchLogic.h"

#include <algorithm>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "game/company/CompanyStore.h"
#include "game/framework/EventCenter.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/TimerMgr.h"

namespace {

SaveLoadDatas* Store() { return CompanyStore(); }
ResearchData* Research() { return Store() ? Store()->ResearchData() : nullptr; }
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }

}  // namespace

void ResearchLogic::Awake() {
    CheckAndRestoreAdBoost();
    // The game ended during a draw: its cards are gone, so it is given back.
    RefundOpenDraw();
    if (const ResearchData* r = Research(); r && r->isResearchSystemActivated) StartResearchTimer();
}

void ResearchLogic::OnDestroy() {
    StopResearchTimer();
    StopAdBoostTimer();
}

int64_t ResearchLogic::GetCurrentTimeMillis() { return engine::DeviceClock::UtcMilliseconds(); }

// ---- points ----

void ResearchLogic::ActivateResearchSystem() {
    ResearchData* r = Research();
    if (!r || r->isResearchSystemActivated) return;
    engine::Log::Info("[ResearchLogic] 激活研究系统，开始研究点增长");
    r->isResearchSystemActivated = true;
    Store()->SaveResearchData();
    StartResearchTimer();
    Raise(E_EventType::E_ResearchData_Updated);
}

bool ResearchLogic::IsResearchSystemActivated() {
    const ResearchData* r = Research();
    return r && r->isResearchSystemActivated;
}

void ResearchLogic::UpdateResearchPoint() {
    ResearchData* r = Research();
    if (!r || !r->isResearchSystemActivated) return;
    const float limit = static_cast<float>(r->CurrentResearchLimit());
    if (r->researchPoint >= limit) return;
    r->researchPoint += r->CurrentResearchSpeed() / 5.0f;
    if (r->researchPoint > limit) r->researchPoint = limit;
    Raise(E_EventType::E_ResearchData_Updated);
}

int32_t ResearchLogic::GetCurrentResearchCost(ResearchType type) {
    const ResearchData* r = Research();
    if (!r) return 0;
    int64_t start = 0, step = 0, ceiling = 0, n = 0;
    switch (type) {
        case ResearchType::Silver:
            start = r->silverStartResearch, step = r->silverAddResearch, ceiling = r->silverFinalResearch;
            n = r->silverResearchNum;
            break;
        case ResearchType::Gold:
            start = r->goldStartResearch, step = r->goldAddResearch, ceiling = r->goldFinalResearch;
            n = r->goldResearchNum;
            break;
        case ResearchType::Diamond:
            start = r->diamondStartResearch, step = r->diamondAddResearch, ceiling = r->diamondFinalResearch;
            n = r->diamondResearchNum;
            break;
        default: return 0;
    }
    // In 64 bits, so that a long run of draws cannot wrap below the ceiling.
    return static_cast<int32_t>(std::min(start + (n + 1) * step, ceiling));
}

void ResearchLogic::PerformResearch(ResearchType type) {
    ResearchData* r = Research();
    if (!r) return;
    const int32_t charge = GetCurrentResearchCost(type);
    switch (type) {
        case ResearchType::Silver: r->silverResearchNum += 1; break;
        case ResearchType::Gold: r->goldResearchNum += 1; break;
        case ResearchType::Diamond: r->diamondResearchNum += 1; break;
        default: break;
    }
    r->researchPoint -= static_cast<float>(charge);
    if (r->researchPoint < 0) r->researchPoint = 0;
    Raise(E_EventType::E_ResearchData_Updated);
}

int32_t ResearchLogic::PayForDraw(ResearchType type) {
    ResearchData* r = Research();
    if (!r) return 0;
    const int32_t charge = GetCurrentResearchCost(type);
    PerformResearch(type);
    r->pendingResearchType = static_cast<int32_t>(type);
    r->pendingResearchCost = charge;
    Store()->SaveResearchData();
    return charge;
}

void ResearchLogic::CloseOpenDraw() {
    if (ResearchData* r = Research()) {
        r->pendingResearchType = -1;
        r->pendingResearchCost = 0;
    }
}

bool ResearchLogic::HasOpenDraw() {
    const ResearchData* r = Research();
    return r && r->pendingResearchType >= 0;
}

bool ResearchLogic::RefundOpenDraw() {
    ResearchData* r = Research();
    if (!r || r->pendingResearchType < 0) return false;
    int32_t* count = nullptr;
    switch (static_cast<ResearchType>(r->pendingResearchType)) {
        case ResearchType::Silver: count = &r->silverResearchNum; break;
        case ResearchType::Gold: count = &r->goldResearchNum; break;
        case ResearchType::Diamond: count = &r->diamondResearchNum; break;
        default: break;
    }
    const int32_t cost = std::max(0, r->pendingResearchCost);
    if (count && *count > 0) *count -= 1;
    if (count) r->researchPoint += static_cast<float>(cost);
    engine::Log::Infof("[ResearchLogic] 研究抽卡未完成，返还研究点 {}", cost);
    r->pendingResearchType = -1;
    r->pendingResearchCost = 0;
    Store()->SaveResearchData();
    Raise(E_EventType::E_ResearchData_Updated);
    return true;
}

void ResearchLogic::StartResearchTimer() {
    StopResearchTimer();
    researchTimerId = TimerMgr::Instance()->CreateTimer(
        false, static_cast<int32_t>(UPDATE_INTERVAL * 1000), engine::Callback<>::Make(this, &ResearchLogic::UpdateResearchPoint),
        0, {}, true);
}

void ResearchLogic::StopResearchTimer() {
    if (researchTimerId == -1) return;
    if (TimerMgr* timers = TimerMgr::Instance()) timers->RemoveTimer(researchTimerId);
    researchTimerId = -1;
}

// ---- the ad boost ----

void ResearchLogic::ApplyAdBoost(float, float lastTimeMinutes) {
    ResearchData* r = Research();
    if (!r) return;
    OnAdBoostTimeEnd();
    r->isAdBoostActive = true;
    r->adBoostStartTimestamp = engine::DeviceClock::UtcSeconds();
    r->adBoostDuration = lastTimeMinutes * 60.0f;
    adBoostTimerId = OfflineTimerMgr::Instance()->CreateTimer(
        r->adBoostDuration, engine::Callback<>::Make(this, &ResearchLogic::OnAdBoostTimeEnd),
        engine::Callback<double>::Make(this, &ResearchLogic::OnBoostTick), "ResearchAdBoost");
    Store()->SaveResearchData();
    Raise(E_EventType::E_ResearchAdBoost_Start);
}

void ResearchLogic::OnBoostTick(double remaining) {
    EventCenter::Instance()->EventTrigger(E_EventType::E_ResearchAdBoost_TimeUpdate, TaggedValueList{remaining});
}

void ResearchLogic::OnAdBoostTimeEnd() {
    ResearchData* r = Research();
    if (!r || !r->isAdBoostActive) return;
    StopAdBoostTimer();
    r->isAdBoostActive = false;
    r->adBoostStartTimestamp = 0;
    r->adBoostDuration = 0;
    Store()->SaveResearchData();
    Raise(E_EventType::E_ResearchAdBoost_End);
}

void ResearchLogic::StopAdBoostTimer() {
    if (adBoostTimerId == -1) return;
    if (OfflineTimerMgr* timers = OfflineTimerMgr::Instance()) timers->RemoveTimer(adBoostTimerId);
    adBoostTimerId = -1;
}

float ResearchLogic::GetRemainingBoostTime() {
    const ResearchData* r = Research();
    if (!r || !r->isAdBoostActive) return 0;
    const double left = static_cast<double>(r->adBoostDuration) -
                        static_cast<double>(engine::DeviceClock::UtcSeconds() - r->adBoostStartTimestamp);
    return static_cast<float>(std::max(0.0, left));
}

void ResearchLogic::CheckAndRestoreAdBoost() {
    const ResearchData* r = Research();
    if (!r || !r->isAdBoostActive) return;
    StopAdBoostTimer();
    const int32_t id = OfflineTimerMgr::Instance()->RestoreTimer(
        r->adBoostStartTimestamp, r->adBoostDuration, engine::Callback<>::Make(this, &ResearchLogic::OnAdBoostTimeEnd),
        engine::Callback<double>::Make(this, &ResearchLogic::OnBoostTick), "ResearchAdBoost_Restored");
    // −1: the boost ran out while the game was closed and has just ended.
    adBoostTimerId = id;
}
