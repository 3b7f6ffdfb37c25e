/*
 * Runs fashion design attempts, one at a time. BeginDesign takes the stake and starts a wall-clock
 * timer, OnDesignUpdate stores the time left, OnDesignComplete announces the finish, and
 * ClaimDesignResult draws success or failure and frees the slot. Live components share one Book
 * with the running index and timer id, and timer callbacks reach the first living member through
 * it. The design records carry the attempt itself, so RestoreInProgressDesign can rebuild the Book
 * from them when a component awakes.
 */
#include "game/company/FashionLogic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/company/CompanyStore.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/EventCenter.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/util/TextFormat.h"

// The running attempt as every live instance sees it.
struct FashionLogic::Book {
    int32_t designingIndex = -1;  // global index of the running attempt, −1 for none
    int32_t fashionTimerId = -1;  // its wall-clock timer, −1 for none
    bool finishAnnounced = false; // its finish tip has been raised
    bool claiming = false;        // a claim is being resolved
    // Not owned. Awake adds a component through JoinBook and OnDestroy erases it, so no dangling
    // pointer stays behind.
    std::vector<FashionLogic*> members;
};

namespace {

SaveLoadDatas* Store() { return CompanyStore(); }
std::vector<FashionDesignData>* Designs() { return Store() ? Store()->FashionDesigns() : nullptr; }
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }

void RemoveWallClockTimer(int32_t& timerId) {
    // The id is taken by reference and set back to −1, so a repeated call does nothing.
    if (timerId == -1) return;
    if (OfflineTimerMgr* timers = OfflineTimerMgr::Instance()) timers->RemoveTimer(timerId);
    timerId = -1;
}

}  // namespace

// ---- the shared bookkeeping ----

std::weak_ptr<FashionLogic::Book>& FashionLogic::SharedBook() {
    // Held weakly, so the Book goes away with the last component that shares it, and the next
    // component to awake starts a fresh one.
    static std::weak_ptr<Book> book;
    return book;
}

std::shared_ptr<FashionLogic::Book> FashionLogic::JoinBook(FashionLogic* member) {
    std::shared_ptr<Book> book = SharedBook().lock();
    if (!book) {
        book = std::make_shared<Book>();
        SharedBook() = book;
    }
    book->members.push_back(member);
    return book;
}

void FashionLogic::DispatchComplete(const std::weak_ptr<Book>& weak) {
    std::shared_ptr<Book> book = weak.lock();
    if (!book) return;
    // One member handles the call for all, otherwise each component would raise the same events.
    // Returning straight after the call also matters: a listener may add or remove members, which
    // would invalidate this loop.
    for (FashionLogic* member : book->members)
        if (member->IsAlive()) {
            member->OnDesignComplete();
            return;
        }
}

void FashionLogic::DispatchUpdate(const std::weak_ptr<Book>& weak, double remaining) {
    std::shared_ptr<Book> book = weak.lock();
    if (!book) return;
    for (FashionLogic* member : book->members)
        if (member->IsAlive()) {
            member->OnDesignUpdate(remaining);
            return;
        }
}

void FashionLogic::Awake() {
    // Joining comes first, because the restore does nothing without a Book.
    book_ = JoinBook(this);
    RestoreInProgressDesign();
}

void FashionLogic::OnDestroy() {
    if (!book_) return;
    // This component leaves before the survivors are checked, so it cannot count itself. When none
    // is alive the timer stops, but the record is left untouched and a later Awake can resume the
    // attempt.
    std::erase(book_->members, this);
    const bool last = std::none_of(book_->members.begin(), book_->members.end(),
                                   [](FashionLogic* m) { return m->IsAlive(); });
    if (last) StopFashionTimer();
    book_.reset();
}

void FashionLogic::StopAllFashionTimers() {
    std::shared_ptr<Book> book = SharedBook().lock();
    if (!book) return;
    RemoveWallClockTimer(book->fashionTimerId);
    // Only the Book is cleared. The records keep their isDesigning flags, and Designing() finds
    // nothing until an attempt is restored or begun.
    book->designingIndex = -1;
    book->finishAnnounced = false;
}

void FashionLogic::SetResultPresenter(ResultPresenter presenter) { resultPresenter_ = std::move(presenter); }

int32_t FashionLogic::FashionTimerId() const { return book_ ? book_->fashionTimerId : -1; }

FashionDesignData* FashionLogic::Designing() {
    std::vector<FashionDesignData>* list = Designs();
    if (!book_ || !list) return nullptr;
    const int32_t i = book_->designingIndex;
    if (i < 0 || i >= static_cast<int32_t>(list->size())) return nullptr;
    FashionDesignData& design = (*list)[static_cast<size_t>(i)];
    // The index alone is not enough: the record must also be flagged as designing, so an index
    // that no longer fits the list's contents yields null.
    return design.isDesigning ? &design : nullptr;
}

void FashionLogic::SaveAndNotify() {
    if (SaveLoadDatas* store = Store()) store->SaveFashionDesigns();
    Raise(E_EventType::E_FashionData_Updated);
}

// ---- parameters and stake ----

void FashionLogic::CalculateDesignParameters(FashionDesignData& design) {
    const ::PeopleData* people = Store() ? Store()->PeopleData() : nullptr;
    const float P = people ? static_cast<float>(people->Design_People) : 0.0f;
    const float D = static_cast<float>(design.designDiamondNum);

    // A staff weight that adds up to nothing counts as one designer instead
    // of an endless design.
    const float weight = design.designNumBuffA + P;
    // Worked example: a weight of 3 gives 15 / 3 = 5. With designDiamondBuffA 0.01 and a stake of
    // 20 the factor is 0.8, so t becomes 4, and a base time of 60 gives 240.
    float t = (weight > 0.0f && std::isfinite(weight)) ? 15.0f / weight : 15.0f;
    t = t * (1.0f - design.designDiamondBuffA * D);
    // However large the stake, the time does not fall below a tenth of the base time. A result
    // that is not finite or not positive becomes 0.
    const float time = design.baseDesignTime() * std::max(t, 0.1f);
    design.designTime = (std::isfinite(time) && time > 0.0f) ? static_cast<double>(time) : 0.0;

    // Worked example: designNumBuffB 0.1, 5 designers, a stake of 10 and designDiamondBuffB 0.02
    // give 1.5 × 10 × 1.2 = 18. With designStartChance 0.02 and a chance buff of 1 that is 0.36,
    // and two failures at 0.05 each raise it to 0.46. A stake of 0 leaves only the share from
    // failures.
    const float stakeTerm = (design.designNumBuffB * P + 1.0f) * D * (design.designDiamondBuffB * D + 1.0f);
    float chance = design.failChanceAdd * static_cast<float>(design.failureCount) +
                   design.designStartChance * stakeTerm * design.chanceAddBuff();
    chance = std::min(1.0f, chance);
    if (!(chance >= 0.0f)) chance = 0.0f;  // below 0, or not a number
    design.designChance = chance;
}

void FashionLogic::AdjustDesignDiamond(int32_t fashionId, int32_t designIndex, int32_t delta) {
    std::vector<FashionDesignData*> designs = GetFashionDesignsByFashionId(fashionId);
    if (designIndex < 0 || designIndex >= static_cast<int32_t>(designs.size())) return;
    // designIndex counts within one fashion's designs, so it is translated to the place in the
    // whole list before the record is changed.
    const int32_t global = GetGlobalIndex(*designs[static_cast<size_t>(designIndex)]);
    if (global == -1) return;
    FashionDesignData& design = (*Designs())[static_cast<size_t>(global)];
    design.AdjustDiamondNum(delta);  // ignored while it runs
    CalculateDesignParameters(design);
    SaveAndNotify();
}

// ---- an attempt ----

bool FashionLogic::BeginDesign(int32_t /*fashionId*/, int32_t globalIndex) {
    std::vector<FashionDesignData>* list = Designs();
    SaveLoadDatas* store = Store();
    if (!list || !book_ || globalIndex < 0 || globalIndex >= static_cast<int32_t>(list->size())) return false;
    // One attempt blocks every other design, whichever component started it, because the Book is
    // shared.
    if (IsDesigning()) return false;
    ::PeopleData* people = store->PeopleData();
    ::BaseResource* base = store->BaseResource();
    if (!people || !base) return false;
    FashionDesignData& design = (*list)[static_cast<size_t>(globalIndex)];
    if (people->Total_People < design.unlockPeopleNum) return false;
    // All the refusals come before the first write, so a refused attempt costs nothing and changes
    // nothing.
    if (base->diamondNum < design.designDiamondNum) return false;
    // Catches a record still flagged as designing that the Book does not track, as after
    // StopAllFashionTimers.
    if (design.isDesigning) return false;

    base->diamondNum -= design.designDiamondNum;
    CalculateDesignParameters(design);
    // The index and StartDesign come before the timer, since its callbacks act only on an attempt
    // that Designing() can find.
    book_->designingIndex = globalIndex;
    book_->finishAnnounced = false;
    design.StartDesign(design.designTime);
    StartDesignTimer(design, design.designTime, "FashionDesign_{0}_{1}");
    store->SaveFashionDesigns();
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_FashionData_Updated);
    return true;
}

void FashionLogic::StartDesignTimer(const FashionDesignData& design, double seconds, const char* namePattern) {
    // Any earlier timer goes first, so the single id in the Book does not lose track of one still
    // running.
    StopFashionTimer();
    OfflineTimerMgr* timers = OfflineTimerMgr::Instance();
    if (!timers || !book_) return;
    // The callbacks hold the Book weakly and name no component, so a timer neither keeps the Book
    // alive nor calls a component that has been destroyed.
    std::weak_ptr<Book> weak = book_;
    book_->fashionTimerId = timers->CreateTimer(
        seconds, engine::Callback<>::FromFunction([weak] { DispatchComplete(weak); }),
        engine::Callback<double>::FromFunction([weak](double left) { DispatchUpdate(weak, left); }),
        textformat::Fmt(namePattern, design.FashionId, design.id));
}

void FashionLogic::OnDesignUpdate(double remainingTime) {
    // A tick that arrives after the timer was removed is ignored and cannot overwrite the
    // remaining time.
    if (!book_ || book_->fashionTimerId == -1) return;
    FashionDesignData* design = Designing();
    if (!design) return;
    design->designRemainTime = remainingTime;
    Raise(E_EventType::E_FashionData_Updated);
}

void FashionLogic::OnDesignComplete() {
    FashionDesignData* design = Designing();
    if (!design) return;
    // The timer has ended, or the ad-boost dialog cut the time to nothing:
    // either way no timer may announce this attempt a second time.
    RemoveWallClockTimer(book_->fashionTimerId);
    // Both flags are needed. An attempt restored after finishing is already completed but not yet
    // announced in this Book, so it must pass once; a second call finds both set and stops.
    if (design->isCompleted && book_->finishAnnounced) return;
    design->CompleteDesign();
    book_->finishAnnounced = true;
    Raise(E_EventType::E_FashionDesign_FinishTipShow);
    Raise(E_EventType::E_FashionData_Updated);
}

void FashionLogic::ClaimDesignResult() {
    // The events raised below reach listeners while the attempt still counts as running. This flag
    // keeps a listener that claims again from drawing a second result.
    if (!book_ || book_->claiming) return;
    FashionDesignData* found = Designing();
    if (!found || !found->CanClaimResult()) return;
    FashionDesignData& design = *found;
    std::shared_ptr<Book> book = book_;  // a listener may destroy this component
    book->claiming = true;
    // Clears the flag on every way out, exceptions included. It is declared after the local Book
    // pointer and so destroyed before it, which keeps the reference valid.
    struct Release {
        Book& b;
        ~Release() { b.claiming = false; }
    } release{*book};

    // The chance is not saved: work it out for the staff and stake of now.
    CalculateDesignParameters(design);
    const float r = engine::Random::Value();
    // With a chance of 0.46 a draw of 0.3 succeeds and 0.6 fails. The separate test against 0 is
    // needed because a draw of exactly 0 would otherwise win with no chance at all.
    const bool success = design.designChance > 0.0f && r <= design.designChance;
    if (success) {
        design.unlockState = true;
        Raise(E_EventType::E_FashionDesignUnlocked);
        EventCenter::Instance()->EventTrigger(E_EventType::E_FashionDesignPrice_Updated,
                                              std::pair<int32_t, float>(design.FashionId, design.clothPrice()));
    } else {
        // Each failure raises the chance of the next attempt through failChanceAdd; the count
        // stops at its limit and does not overflow.
        design.failureCount = records::AddClamped(design.failureCount, 1);
    }
    // Sent after success and failure alike. On success unlockState is already set, so the index
    // has moved past this design if another is still locked.
    EventCenter::Instance()->EventTrigger(
        E_EventType::E_FashionDesign_IndexUpdated,
        std::pair<int32_t, int32_t>(design.FashionId, UpdateCurrentDesignIndex(design.FashionId)));
    // The presenter runs before the cleanup, while the record still holds the data of the attempt.
    if (resultPresenter_) resultPresenter_(success, design, *this);

    design.CleanupDesign();
    // The slot is freed before the last events, so their listeners find no running attempt.
    book->designingIndex = -1;
    book->finishAnnounced = false;
    RemoveWallClockTimer(book->fashionTimerId);
    Raise(E_EventType::E_FashionDesign_FinishTipHide);
    SaveAndNotify();
}

void FashionLogic::RestartDesignTimer(FashionDesignData& design) {
    FashionDesignData* running = Designing();
    // Compares addresses, so the caller must pass the record inside the store's list; a copy is
    // ignored.
    if (running != &design) return;  // only the running attempt has a timer
    StartDesignTimer(design, design.designRemainTime, "FashionDesign_Restarted_{0}_{1}");
}

void FashionLogic::StopFashionTimer() {
    if (book_) RemoveWallClockTimer(book_->fashionTimerId);
}

void FashionLogic::RestoreInProgressDesign() {
    std::vector<FashionDesignData>* list = Designs();
    if (!book_ || !list) return;
    int32_t first = -1;
    // The records decide what is running. If several are flagged, the first in list order is
    // taken.
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].isDesigning) {
            first = static_cast<int32_t>(i);
            break;
        }
    if (first == -1) {
        StopFashionTimer();
        book_->designingIndex = -1;
        book_->finishAnnounced = false;
        return;
    }
    // Another instance has restored or started this attempt already.
    if (first == book_->designingIndex) {
        // The attempt is left alone if its timer still runs or its finish was announced. Otherwise
        // the Book knows the index but nothing would ever complete the attempt, so it is set up
        // again below.
        OfflineTimerMgr* timers = OfflineTimerMgr::Instance();
        const bool timed = timers && book_->fashionTimerId != -1 && timers->IsTimerActive(book_->fashionTimerId);
        if (timed || book_->finishAnnounced) return;
    }
    StopFashionTimer();
    book_->designingIndex = first;
    book_->finishAnnounced = false;
    FashionDesignData& design = (*list)[static_cast<size_t>(first)];
    // Finished but not yet claimed: no timer is needed, only the finish tip again. Clearing
    // finishAnnounced above is what lets OnDesignComplete raise it.
    if (design.isCompleted) {
        OnDesignComplete();
        return;
    }
    OfflineTimerMgr* timers = OfflineTimerMgr::Instance();
    if (!timers) return;
    std::weak_ptr<Book> weak = book_;
    // Answers −1 after completing the attempt at once when its time is over.
    const int32_t id = timers->RestoreTimer(
        design.designStartTimeStamp, design.designTotalDuration,
        engine::Callback<>::FromFunction([weak] { DispatchComplete(weak); }),
        engine::Callback<double>::FromFunction([weak](double left) { DispatchUpdate(weak, left); }),
        textformat::Fmt("FashionDesign_Restored_{0}_{1}", design.FashionId, design.id));
    book_->fashionTimerId = id;
}

// ---- queries ----

bool FashionLogic::IsDesigning() { return Designing() != nullptr; }

bool FashionLogic::HasDesignFinished() {
    const FashionDesignData* design = Designing();
    return design && design->isCompleted;
}

int32_t FashionLogic::GetDesigningFashionId() {
    const FashionDesignData* design = Designing();
    return design ? design->FashionId : -1;
}

// Reads the Book alone and, unlike GetDesigningFashionId, does not check the record's flag.
int32_t FashionLogic::GetDesigningIndex() { return book_ ? book_->designingIndex : -1; }

int32_t FashionLogic::GetCompletedDesignFashionId() {
    // Scans the records and not the Book, so it also finds a finished attempt that has not been
    // restored.
    if (std::vector<FashionDesignData>* list = Designs())
        for (const FashionDesignData& d : *list)
            if (d.isDesigning && d.isCompleted) return d.FashionId;
    return -1;
}

std::vector<FashionDesignData*> FashionLogic::GetFashionDesignsByFashionId(int32_t fashionId) {
    std::vector<FashionDesignData*> out;
    if (std::vector<FashionDesignData>* list = Designs())
        for (FashionDesignData& d : *list)
            if (d.FashionId == fashionId) out.push_back(&d);
    return out;
}

int32_t FashionLogic::GetGlobalIndex(const FashionDesignData& design) {
    // Matches by id and FashionId together, not by address, so a copy of a record finds its place
    // too.
    if (std::vector<FashionDesignData>* list = Designs())
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].id == design.id && (*list)[i].FashionId == design.FashionId) return static_cast<int32_t>(i);
    return -1;
}

int32_t FashionLogic::GetUnlockedDesignsCountByFashionId(int32_t fashionId) {
    int32_t n = 0;
    for (const FashionDesignData* d : GetFashionDesignsByFashionId(fashionId))
        if (d->unlockState) ++n;
    return n;
}

int32_t FashionLogic::GetTotalDesignsCountByFashionId(int32_t fashionId) {
    return static_cast<int32_t>(GetFashionDesignsByFashionId(fashionId).size());
}

int32_t FashionLogic::GetFirstUnlockedDesignIndexByFashionId(int32_t fashionId) {
    const std::vector<FashionDesignData*> designs = GetFashionDesignsByFashionId(fashionId);
    // Looks for the first design still locked: unlocked, locked, locked gives 1. The index counts
    // within this fashion, and −1 means that none is locked or none exists.
    for (size_t i = 0; i < designs.size(); ++i)
        if (!designs[i]->unlockState) return static_cast<int32_t>(i);
    return -1;
}

int32_t FashionLogic::UpdateCurrentDesignIndex(int32_t fashionId) {
    const int32_t count = GetTotalDesignsCountByFashionId(fashionId);
    if (count == 0) return 0;
    const int32_t next = GetFirstUnlockedDesignIndexByFashionId(fashionId);
    // Once everything is unlocked the index rests on the last design: 4 designs give 3.
    return next == -1 ? count - 1 : next;
}

int32_t FashionLogic::GetFailureCountForDesign(const FashionDesignData& design) { return design.failureCount; }

float FashionLogic::GetCurrentDesignPrice(int32_t fashionId) {
    const FashionDesignData* best = nullptr;
    // The highest id among the unlocked designs sets the price, whatever their order in the list;
    // with none unlocked it is 0.
    for (const FashionDesignData* d : GetFashionDesignsByFashionId(fashionId))
        if (d->unlockState && (!best || d->id > best->id)) best = d;
    return best ? best->clothPrice() : 0.0f;
}

float FashionLogic::GetNextDesignPrice(int32_t fashionId, int32_t currentDesignIndex) {
    const std::vector<FashionDesignData*> designs = GetFashionDesignsByFashionId(fashionId);
    if (currentDesignIndex < 0 || currentDesignIndex >= static_cast<int32_t>(designs.size())) return 0.0f;
    // Nothing is added to the index passed in, as UpdateCurrentDesignIndex already answers with
    // the first locked design.
    return designs[static_cast<size_t>(currentDesignIndex)]->clothPrice();
}

void FashionLogic::ResetDesignFailureCount(const FashionDesignData& design) {
    // The argument may be a copy, so the store's own record is looked up and changed.
    const int32_t global = GetGlobalIndex(design);
    if (global == -1) return;
    FashionDesignData& record = (*Designs())[static_cast<size_t>(global)];
    record.failureCount = 0;
    SaveAndNotify();
    engine::Log::Info("[FashionLogic] 已重置设计" + record.clothName + "的失败次数");
}

void FashionLogic::PublicResetFailureCountForFashionType(int32_t fashionId) {
    // Each design is saved and announced separately, so a fashion with 4 designs causes 4 saves
    // and 4 events.
    for (const FashionDesignData* d : GetFashionDesignsByFashionId(fashionId)) ResetDesignFailureCount(*d);
    engine::Log::Info(textformat::Fmt("[FashionLogic] 已重置时装类型{0}的所有设计失败次数", fashionId));
}
