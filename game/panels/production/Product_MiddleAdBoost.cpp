// The production ad boost on the production page: once the second product
// has reached level 10 an ad button is offered for a while and then hidden
// for a while, over and over; a boost bought with an ad speeds up every line
// and survives a restart on the wall clock.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/ProductLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/TimerMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/production/ProductAdBoost.h"
#include "game/panels/production/Product_Middle.h"

namespace {
// Null when there is no store yet or the store hands back no record, so callers test the result
// before using it.
AdData* Ads() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store ? store->AdData() : nullptr;
}

// Turns minutes into whole milliseconds, so 1.5 becomes 90000. Zero, negative and non-finite input
// gives 0. From about 35791.4 minutes upward the result is held at the int32 maximum, because
// casting a double beyond that range is undefined.
int32_t MinutesToMs(float minutes) {
    const double ms = static_cast<double>(minutes) * 60.0 * 1000.0;
    if (!std::isfinite(ms) || ms <= 0) return 0;
    return ms >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(ms);
}

void SetShown(const engine::Ref<engine::TextGraphic>& label, bool shown) {
    if (engine::TextGraphic* t = label.Get()) t->gameObject()->SetActive(shown);
}
}  // namespace

// Index 1 is the second product. A missing list or one with a single entry counts as not reached;
// level 10 itself counts, level 9 does not.
bool Product_Middle::IsWorkClothReachedLevel10() const {
    const std::vector<::ProductData>* products = ProductData();
    return products && products->size() > 1 && (*products)[1].upgradeLevel >= 10;
}

// Hides the button first, so the page opens in the hidden half of the cycle and the first offer
// comes only after a full interval.
void Product_Middle::InitAdButton() {
    if (engine::GameObject* btn = productAdBoostBtn.Get()) {
        if (auto* b = btn->GetComponent<engine::Button>())
            b->onClick.AddListener(engine::Callback<>::Make(this, &Product_Middle::OnAdBoostButtonClick));
        btn->SetActive(false);
        SetShown(adLastTimeText, false);
    }
    SetShown(boostTmp, false);
    if (IsWorkClothReachedLevel10()) {
        // Set here too, so that CheckWorkClothLevelForAdUnlock does not start the interval over
        // for a product that was already at level 10.
        hasAdButtonUnlocked = true;
        StartAdIntervalTimer();
    }
}

// Can be called repeatedly: the flag lets only the first call at level 10 through. Without it each
// call would replace the pending interval timer and push the offer further away.
void Product_Middle::CheckWorkClothLevelForAdUnlock() {
    if (hasAdButtonUnlocked || !IsWorkClothReachedLevel10()) return;
    hasAdButtonUnlocked = true;
    StartAdIntervalTimer();
}

void Product_Middle::StartAdIntervalTimer() {
    if (!IsWorkClothReachedLevel10()) return;
    const AdData* ad = Ads();
    if (!ad) return;
    TimerMgr* timers = TimerMgr::Instance();
    // An id of -1 means no timer is held. A pending one is removed before its id is overwritten,
    // otherwise it could no longer be cancelled and two cycles would run side by side.
    if (adIntervalTimerId != -1) timers->RemoveTimer(adIntervalTimerId);
    adIntervalTimerId = timers->CreateTimer(false, MinutesToMs(ad->productAdIntervalTime),
                                            engine::Callback<>::Make(this, &Product_Middle::OnAdIntervalEnd));
    timers->StartTimer(adIntervalTimerId);
}

void Product_Middle::OnAdIntervalEnd() {
    // This timer has fired, so its id is dropped before the next phase starts and
    // StopAdCycleTimers will not try to remove it.
    adIntervalTimerId = -1;
    StartAdShowTimer();
}

// The visible half of the cycle: offers the button, then leaves it to OnAdShowEnd to hide it and
// start the next interval.
void Product_Middle::StartAdShowTimer() {
    if (!IsWorkClothReachedLevel10()) return;
    const AdData* ad = Ads();
    if (!ad) return;
    if (engine::GameObject* btn = productAdBoostBtn.Get()) {
        btn->SetActive(true);
        if (auto* b = btn->GetComponent<engine::Button>()) {
            // Undoes the lock that ShowBoostingButton puts on the button during a boost.
            b->SetInteractable(true);
            ButtonUtils::AddShakeEffect(b, 15, 0.2f, 3);
        }
    }
    SetShown(boostTmp, true);
    SetShown(adLastTimeText, false);
    TimerMgr* timers = TimerMgr::Instance();
    if (adShowTimerId != -1) timers->RemoveTimer(adShowTimerId);
    adShowTimerId = timers->CreateTimer(false, MinutesToMs(ad->productAdShowTime),
                                        engine::Callback<>::Make(this, &Product_Middle::OnAdShowEnd));
    timers->StartTimer(adShowTimerId);
}

void Product_Middle::OnAdShowEnd() {
    if (engine::GameObject* btn = productAdBoostBtn.Get()) {
        btn->SetActive(false);
        if (auto* b = btn->GetComponent<engine::Button>()) ButtonUtils::RemoveShakeEffect(b);
    }
    SetShown(boostTmp, false);
    adShowTimerId = -1;
    // Closes the loop: interval, show, interval again, until StopAdCycleTimers breaks it or the
    // level or the ad data is missing.
    StartAdIntervalTimer();
}

// Called before a boost takes over the button. A show timer left running would reach OnAdShowEnd
// and hide the button in the middle of the countdown.
void Product_Middle::StopAdCycleTimers() {
    if (adShowTimerId == -1 && adIntervalTimerId == -1) return;
    TimerMgr* timers = TimerMgr::Instance();
    if (adShowTimerId != -1) timers->RemoveTimer(adShowTimerId);
    if (adIntervalTimerId != -1) timers->RemoveTimer(adIntervalTimerId);
    adShowTimerId = adIntervalTimerId = -1;
}

void Product_Middle::OnAdBoostButtonClick() {
    // The callback holds a Ref and checks it instead of using this directly, so it does nothing if
    // the page is gone when the dialog is handed over.
    engine::Ref<Product_Middle> self(this);
    UIMgr::Instance()->ShowPanel<ProductAdBoost>(E_UILayer::Top, [self](ProductAdBoost* dialog) {
        if (Product_Middle* me = self.Get())
            dialog->InitData(me->productAdBoostBtn.Get(), me->adLastTimeText.Get(), me->productLogic.Get());
    });
}

// Takes seconds and cuts the fraction: 125.9 reads 02:05. Minutes do not roll over into hours, so
// 3725 reads 62:05. Negative or non-finite input reads 00:00 and never reaches the integer cast.
std::string Product_Middle::CountdownText(double remaining) {
    if (!std::isfinite(remaining) || remaining < 0) remaining = 0;
    const int64_t r = static_cast<int64_t>(remaining);
    return textformat::Fmt("{0:D2}:{1:D2}", r / 60, r % 60);
}

// Shared by a fresh and a restored boost: the button stays visible to carry the countdown but
// cannot be pressed, so no second ad can be started from it.
void Product_Middle::ShowBoostingButton(double remaining) {
    if (engine::GameObject* btn = productAdBoostBtn.Get()) {
        btn->SetActive(true);
        if (auto* b = btn->GetComponent<engine::Button>()) {
            b->SetInteractable(false);
            ButtonUtils::RemoveShakeEffect(b);
        }
    }
    SetShown(boostTmp, false);
    if (engine::TextGraphic* t = adLastTimeText.Get()) {
        t->SetText(CountdownText(remaining));
        t->gameObject()->SetActive(true);
    }
}

// The first parameter is the length in minutes, the second an optional multiplier. Without the
// second, the multiplier is the ad effect plus one: an effect of 0.5 gives 1.5, and no ad data
// gives 1.
void Product_Middle::OnAdBoostStart(const TaggedValueList& parameters) {
    if (parameters.empty()) return;
    AdData* ad = Ads();
    // The value may arrive as float, double or int32; any other type reads as 0.
    auto number = [](const TaggedValue& v) -> float {
        if (const float* f = std::get_if<float>(&v)) return *f;
        if (const double* d = std::get_if<double>(&v)) return static_cast<float>(*d);
        if (const int32_t* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
        return 0.0f;
    };
    const float minutes = number(parameters[0]);
    const float multiplier =
        parameters.size() > 1 ? number(parameters[1]) : (ad ? ad->productAdEffect() : 0.0f) + 1.0f;
    // A boost already running is replaced, not extended. Its timer is stopped first so that its
    // finish callback does not cut the new boost short.
    if (adBoostTimerId != -1) OfflineTimerMgr::Instance()->StopTimer(adBoostTimerId);
    adBoostTimerId = -1;
    StopAdCycleTimers();
    if (ad) {
        ad->isProductAdBoostActive = true;
        // Start time and length in seconds are what RestoreAdBoostState rebuilds the countdown
        // from, so they are saved at once; 30 minutes is stored as 1800.
        ad->productAdBoostStartTimestamp = OfflineTimerMgr::OfflineTimerItem::CurrentDeviceTimestamp();
        ad->productAdBoostDuration = static_cast<double>(minutes) * 60.0;
        SaveLoadDatas::Instance()->SaveAdData();
    }
    if (ProductLogic* logic = productLogic.Get()) logic->SetAdBoostMultiplier(multiplier);
    ShowBoostingButton(static_cast<double>(minutes) * 60.0);
    adBoostTimerId = OfflineTimerMgr::Instance()->CreateTimer(
        static_cast<double>(minutes) * 60.0, engine::Callback<>::Make(this, &Product_Middle::OnAdBoostFinished),
        engine::Callback<double>::Make(this, &Product_Middle::OnAdBoostCountdown), "ProductAdBoost");
}

void Product_Middle::OnAdBoostCountdown(double remaining) {
    if (engine::TextGraphic* t = adLastTimeText.Get()) t->SetText(CountdownText(remaining));
}

void Product_Middle::OnAdBoostFinished() {
    // A multiplier of 1 is normal speed.
    if (ProductLogic* logic = productLogic.Get()) logic->SetAdBoostMultiplier(1);
    adBoostTimerId = -1;
    if (AdData* ad = Ads()) {
        // Clearing and saving the record makes RestoreAdBoostState return early next time, so a
        // finished boost is not brought back.
        ad->productAdBoostStartTimestamp = 0;
        ad->productAdBoostDuration = 0;
        ad->isProductAdBoostActive = false;
        SaveLoadDatas::Instance()->SaveAdData();
    }
    if (engine::GameObject* btn = productAdBoostBtn.Get()) {
        btn->SetActive(false);
        if (auto* b = btn->GetComponent<engine::Button>()) {
            b->SetInteractable(true);
            ButtonUtils::RemoveShakeEffect(b);
        }
    }
    SetShown(adLastTimeText, false);
    SetShown(boostTmp, false);
    StartAdIntervalTimer();
    // Raised last, so listeners find the multiplier, the saved record and the button already
    // reset.
    EventCenter::Instance()->EventTrigger(E_EventType::E_AdBoost_End);
}

// Stops the countdown only; the multiplier, the saved record and the button are left alone. Does
// nothing once OnAdBoostFinished has cleared the id.
void Product_Middle::OnAdBoostEnd() {
    if (adBoostTimerId == -1) return;
    OfflineTimerMgr::Instance()->StopTimer(adBoostTimerId);
    adBoostTimerId = -1;
}

// Needs the level, the active flag and a positive start time; otherwise it leaves the running ad
// cycle untouched.
void Product_Middle::RestoreAdBoostState() {
    const AdData* ad = Ads();
    if (!IsWorkClothReachedLevel10() || !ad || !ad->isProductAdBoostActive || ad->productAdBoostStartTimestamp <= 0)
        return;
    StopAdCycleTimers();
    // Set before the timer is restored, because OnAdBoostFinished puts it back to 1 and must have
    // the last word.
    if (ProductLogic* logic = productLogic.Get()) logic->SetAdBoostMultiplier(ad->productAdEffect() + 1.0f);
    const int32_t id = OfflineTimerMgr::Instance()->RestoreTimer(
        ad->productAdBoostStartTimestamp, ad->productAdBoostDuration,
        engine::Callback<>::Make(this, &Product_Middle::OnAdBoostFinished),
        engine::Callback<double>::Make(this, &Product_Middle::OnAdBoostCountdown), "ProductAdBoost_Restored");
    // No timer came back, so there is no countdown to show.
    if (id == -1) return;
    adBoostTimerId = id;
    ShowBoostingButton(OfflineTimerMgr::Instance()->GetRemainingTime(adBoostTimerId));
}
