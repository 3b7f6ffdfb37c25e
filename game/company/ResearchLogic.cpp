#include "game/company/ResearchLogic.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Preferences.h"
#include "game/data/buff/BuffData.h"
#include "game/company/CompanyStore.h"
#include "game/framework/EventCenter.h"
#include "game/framework/JsonMgr.h"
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

namespace {

// What the preferences keep of an open draw: its tier, its charge, the
// tier's counter after the charge and the draws of the tier's bonuses before
// the pick; then the diamonds held when it was charged and what its re-rolls
// have paid. The counter and the draws tell, after a crash, whether the save
// holds the charge (and not yet the pick); the diamonds, how much of the
// re-rolls' pay the save holds (nothing else pays or takes diamonds while
// the draw covers the screen). A note of an older game has only the first
// four.
struct OpenDraw {
    int32_t type = -1, cost = 0, count = 0, picks = 0, diamondsAtCharge = 0, reRollsPaid = 0;
};

int32_t* CounterOf(ResearchData& r, int32_t type) {
    switch (static_cast<ResearchType>(type)) {
        case ResearchType::Silver: return &r.silverResearchNum;
        case ResearchType::Gold: return &r.goldResearchNum;
        case ResearchType::Diamond: return &r.diamondResearchNum;
    }
    return nullptr;
}

// Draws taken of every bonus of the tier, unlocked or not.
int32_t PicksOf(int32_t type) {
    const std::vector<BuffData>* rows = Store() ? Store()->BuffData() : nullptr;
    int64_t sum = 0;
    if (rows)
        for (const BuffData& b : *rows)
            if (static_cast<int32_t>(b.buffType) == type) sum += b.buffGetTimes;
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

int32_t Diamonds() {
    const BaseResource* money = Store() ? Store()->BaseResource() : nullptr;
    return money ? money->diamondNum : 0;
}

std::optional<OpenDraw> ReadOpenDraw() {
    if (!engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY)) return std::nullopt;
    const std::string text = engine::Preferences::GetString(ResearchLogic::OPEN_DRAW_KEY);
    OpenDraw d;
    char tail = 0;
    const int n = std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d%c", &d.type, &d.cost, &d.count, &d.picks,
                              &d.diamondsAtCharge, &d.reRollsPaid, &tail);
    if (n == 4) {
        d.diamondsAtCharge = d.reRollsPaid = 0;
        return d;
    }
    if (n != 6) return OpenDraw{};
    return d;
}

void WriteOpenDraw(const OpenDraw& d) {
    engine::Preferences::SetString(ResearchLogic::OPEN_DRAW_KEY,
                                   fmt::format("{},{},{},{},{},{}", d.type, d.cost, d.count, d.picks,
                                               d.diamondsAtCharge, d.reRollsPaid));
    engine::Preferences::Save();
}

void ForgetOpenDraw() {
    engine::Preferences::DeleteKey(ResearchLogic::OPEN_DRAW_KEY);
    engine::Preferences::Save();
}

// The background writer of the save knows which of its writes are on disk.
std::filesystem::path SaveFilePath() { return JsonMgr::DataFilePath(GameSaveData::kFileName); }

}  // namespace

void ResearchLogic::Update() {
    if (settledSave_ != 0 && engine::BackgroundWriter::IsWrittenFor(SaveFilePath(), settledSave_)) ForgetSettledDraw();
}

void ResearchLogic::ForgetSettledDraw() {
    settledSave_ = 0;
    ForgetOpenDraw();
}

void ResearchLogic::SettleOpenDraw() {
    SaveLoadDatas* store = Store();
    if (!store) {
        ForgetSettledDraw();
        return;
    }
    // The note stays until the disk holds what settles the draw: a kill
    // before that finds the note and the older save, and settles it again.
    settledSave_ = engine::BackgroundWriter::NextNumberFor(SaveFilePath());
    store->SaveResearchData();
}

int32_t ResearchLogic::PayForDraw(ResearchType type) {
    ResearchData* r = Research();
    if (!r) return 0;
    // The last draw's note still waits for its save: the writer is waited
    // for (a moment, and only on a slow disk) before this draw's note takes
    // its place.
    if (settledSave_ != 0) {
        Store()->WaitForSaves();
        ForgetSettledDraw();
    }
    const int32_t charge = GetCurrentResearchCost(type);
    PerformResearch(type);
    const int32_t t = static_cast<int32_t>(type);
    const int32_t* count = CounterOf(*r, t);
    WriteOpenDraw(OpenDraw{t, charge, count ? *count : 0, PicksOf(t), Diamonds(), 0});
    Store()->SaveResearchData();
    return charge;
}

void ResearchLogic::NoteReRollPaid(int32_t diamonds) {
    if (diamonds <= 0 || settledSave_ != 0) return;
    std::optional<OpenDraw> d = ReadOpenDraw();
    if (!d || d->type < 0) return;
    d->reRollsPaid = static_cast<int32_t>(std::min<int64_t>(int64_t{d->reRollsPaid} + diamonds, INT32_MAX));
    WriteOpenDraw(*d);
}

void ResearchLogic::CloseOpenDraw() {
    if (settledSave_ == 0 && engine::Preferences::HasKey(OPEN_DRAW_KEY)) SettleOpenDraw();
}

bool ResearchLogic::HasOpenDraw() { return settledSave_ == 0 && engine::Preferences::HasKey(OPEN_DRAW_KEY); }

bool ResearchLogic::RefundOpenDraw() {
    if (settledSave_ != 0) return false;
    const std::optional<OpenDraw> d = ReadOpenDraw();
    if (!d) return false;
    ResearchData* r = Research();
    int32_t* count = r ? CounterOf(*r, d->type) : nullptr;
    // Owed only while the save holds the charge and not the pick.
    const bool owed = count && *count == d->count && *count > 0 && PicksOf(d->type) == d->picks;
    if (owed) {
        const int32_t cost = std::max(0, d->cost);
        *count -= 1;
        // Given back as growth adds: never above the limit (nor taken from
        // points already above it).
        const float limit = static_cast<float>(r->CurrentResearchLimit());
        r->researchPoint = std::max(r->researchPoint, std::min(r->researchPoint + static_cast<float>(cost), limit));
        engine::Log::Infof("[ResearchLogic] 研究抽卡未完成，返还研究点 {}", cost);
        // What the re-rolls paid and the save holds goes back with the draw.
        if (BaseResource* money = Store()->BaseResource()) {
            const int64_t held = int64_t{money->diamondNum} - d->diamondsAtCharge;
            const auto back = static_cast<int32_t>(std::clamp<int64_t>(held, 0, std::max(0, d->reRollsPaid)));
            money->diamondNum -= back;
            if (back > 0) Raise(E_EventType::E_BaseResource_Updated);
        }
    }
    SettleOpenDraw();
    if (owed) Raise(E_EventType::E_ResearchData_Updated);
    return owed;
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
