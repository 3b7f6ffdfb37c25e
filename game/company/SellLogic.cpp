/*
 * Moves goods from the factory to the sell lines in timed trips, sells them for gold, upgrades the
 * lines and runs paid promotions with a cool-down. One repeating timer looks for a load and starts
 * a trip, which Update animates and hands to ProcessTransport on arrival; a second timer turns
 * shop stock into gold. Both work on the records held by CompanyStore. Trips need InitTransportUI
 * to have run first, while sales need no display. A promotion passes from StartSale through
 * EndSaleAt to OnIntervalEnd on offline timers, and RestorePromotionStates rebuilds that state
 * from saved timestamps.
 */
#include "game/company/SellLogic.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/company/CompanyStore.h"
#include "game/company/FiniteMoney.h"
#include "game/company/ISellDisplay.h"
#include "game/framework/EventCenter.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/SingletonRegistry.h"
#include "game/framework/TimerMgr.h"
#include "game/framework/util/FormatNumData.h"

namespace {

constexpr int32_t kSellStepMs = 1000;
constexpr int32_t kDispatchStepMs = 1000;

void Raise(E_EventType event) { EventCenter::Instance()->EventTrigger(event); }

// Promotion and cool-down stamps are taken from the offline timers' own clock, so they can be
// subtracted from one another and handed back to RestoreTimer.
int64_t DeviceNow() { return OfflineTimerMgr::OfflineTimerItem::CurrentDeviceTimestamp(); }

// The pointer aims into the store's own vector, so writes change the live record and it must not
// be kept across anything that resizes the list. Null means no store, no list or no such id.
ProductData* ProductLineById(int32_t id) {
    SaveLoadDatas* store = CompanyStore();
    std::vector<ProductData>* lines = store ? store->ProductData() : nullptr;
    if (!lines) return nullptr;
    for (ProductData& line : *lines)
        if (line.id == id) return &line;
    return nullptr;
}

void SaveSellLines() {
    if (SaveLoadDatas* store = CompanyStore()) store->SaveSellLineData();
}

}  // namespace

// ---- records and display ----

std::vector<SellLineData>* SellLogic::SellLines() {
    SaveLoadDatas* store = CompanyStore();
    return store ? store->SellLineData() : nullptr;
}

// display_ is a raw pointer, so the life record is what tells whether its object still exists. A
// display that is not an engine::Object has no such record and counts as present until it is
// replaced. Fetch it through here on each use rather than keeping the result.
ISellDisplay* SellLogic::Display() const {
    if (!display_ || (displayLife_ && !displayLife_->alive)) return nullptr;
    return display_;
}

void SellLogic::SetSellSystemUnlockedQuery(std::function<bool()> query) {
    // The query is static and would outlive this component, so a clearing action is registered
    // when it goes from empty to set. Replacing one query with another registers nothing more.
    if (!sellSystemUnlockedQuery_ && query) SingletonRegistry::Add([] { sellSystemUnlockedQuery_ = nullptr; });
    sellSystemUnlockedQuery_ = std::move(query);
}

bool SellLogic::IsSellSystemUnlocked() const {
    // An installed query decides alone. Without one, the guide's current task must have reached 4,
    // and a missing store or guide record counts as locked.
    if (sellSystemUnlockedQuery_) return sellSystemUnlockedQuery_();
    SaveLoadDatas* store = CompanyStore();
    const GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
    return guide && guide->currentTaskId >= 4;
}

bool SellLogic::IsOnSale() const {
    std::vector<SellLineData>* lines = SellLines();
    // The first line answers for all of them, because StartSale and EndSaleAt write the same
    // promotion state to every line.
    return lines && !lines->empty() && lines->front().isOnSale;
}

void SellLogic::InitTransportUI(ISellDisplay* display) {
    if (!display) return;
    display_ = display;
    carNumShownOn_ = nullptr;
    auto* object = dynamic_cast<engine::Object*>(display);
    // The life record is taken from the same object as the pointer; the two must change together,
    // or Display() would judge one object by another's life.
    displayLife_ = object ? object->Life() : nullptr;
    initialCarPosX = display->GetCarPosX();
    // A trip bound to an earlier display goes back to the factory, not nowhere.
    for (const TransportInfo& load : currentTransports) {
        if (ProductData* line = ProductLineById(load.productId)) {
            // With 100 in stock and 30 on the road, a returned load of 30 gives 130 in stock and 0
            // in transit. The floor at 0 keeps a mismatched record from going negative.
            line->stockNum += load.amount;
            line->inTransitNum = std::max(0.0, line->inTransitNum - load.amount);
        }
    }
    currentTransports.clear();
    isTransporting = false;
    nextTransportAmount = 0;
    transportProgress = 0.0f;
    ResetTransportUI();
    // Opens the gate in CheckAndStartTransport: until a display has been bound here, the dispatch
    // timer ticks without starting a trip.
    isInitialized = true;
}

void SellLogic::ResetTransportUI() {
    ISellDisplay* display = Display();
    if (!display) return;
    display->SetCarPosX(initialCarPosX);
    display->SetCarNumText("0");
    carNumShownOn_ = nullptr;  // the next trip shows its load afresh
}

void SellLogic::UpdateTransportUI(float progress) {
    ISellDisplay* display = Display();
    if (!display || !isTransporting) return;
    // The offset is always measured from the starting position, not from the last one, so errors
    // do not add up: progress 0.5 puts the car half of TRANSPORT_DISTANCE along.
    const float x = initialCarPosX + TRANSPORT_DISTANCE * std::clamp(progress, 0.0f, 1.0f);
    display->SetCarPosX(x);
    display->UpdateCarShakeBasePosition(x, display->GetCarPosY());
    // Update comes here every frame of a trip, so the number is formatted and set only when the
    // amount or the display differs from what was last shown.
    if (carNumShownOn_ != display || carNumShown_ != nextTransportAmount) {
        display->SetCarNumText(FormatNumData::Instance()->FormatNumber(nextTransportAmount));
        carNumShown_ = nextTransportAmount;
        carNumShownOn_ = display;
    }
}

// ---- lifecycle ----

void SellLogic::OnEnable() {
    StartTransportTimer();
    StartSellTimer();
    ListenToEvents(true);
}

void SellLogic::Start() {
    // The sales page this component sits on, for the gain display.
    if (!Display())
        if (ISellDisplay* page = GetComponent<ISellDisplay>()) {
            // This binds the page but leaves isInitialized alone, so it is enough for the money
            // animation, while trips still wait for InitTransportUI.
            display_ = page;
            displayLife_ = dynamic_cast<engine::Object*>(page)->Life();
        }
}

void SellLogic::OnDisable() {
    // A trip under way is not cancelled: its loads and start time stay, and the car is only drawn
    // back at its start. When Update runs again, progress is worked out from that same start time.
    StopTransportTimer();
    StopSellTimer();
    ListenToEvents(false);
}

void SellLogic::ListenToEvents(bool listen) {
    EventCenter* events = EventCenter::Instance();
    if (!events) return;
    if (listen) {
        // Adding and removing must name the same event, object and method, so a listener added in
        // one branch needs its twin in the other.
        events->AddEventListener(E_EventType::E_FashionDesignPrice_Updated, this,
                                 &SellLogic::OnFashionDesignPriceUpdated);
        events->AddEventListener(E_EventType::E_Rebuild_Completed, this, &SellLogic::OnRebuildCompleted);
    } else {
        events->RemoveEventListener(E_EventType::E_FashionDesignPrice_Updated, this,
                                    &SellLogic::OnFashionDesignPriceUpdated);
        events->RemoveEventListener(E_EventType::E_Rebuild_Completed, this, &SellLogic::OnRebuildCompleted);
    }
}

void SellLogic::Update() {
    if (!isTransporting) return;
    // Progress comes from the start time rather than from summed frames, so a slow frame cannot
    // lengthen a trip. The last position is drawn before ProcessTransport, which sends the car
    // home.
    const double elapsed = engine::Time::TotalTime() - transportStartTime;
    const float progress = std::clamp(static_cast<float>(elapsed / ANIMATION_DURATION), 0.0f, 1.0f);
    UpdateTransportUI(progress);
    if (progress >= 1.0f) ProcessTransport();
}

void SellLogic::DropTrip() {
    // Unlike InitTransportUI, this gives nothing back to stock: the load is lost and the product's
    // whole in-transit count is zeroed.
    for (const TransportInfo& load : currentTransports)
        if (ProductData* line = ProductLineById(load.productId)) line->inTransitNum = 0;
    currentTransports.clear();
    isTransporting = false;
    nextTransportAmount = 0;
}

void SellLogic::OnRebuildCompleted() {
    engine::Log::Info("[SellLogic] 重建完成，重置并重启运输/销售逻辑...");
    // The trip must be dropped before the timers restart, since a set isTransporting would make
    // CheckAndStartTransport refuse new trips. The car needs no reset here, because
    // StartTransportTimer stops the old timer first and that resets it.
    DropTrip();  // the rebuild has reset the factory: the load goes with it
    if (ISellDisplay* display = Display()) display->StopCarShake();
    StartTransportTimer();
    StartSellTimer();
}

// ---- timers ----

void SellLogic::StartSellTimer() {
    // Stopping first means repeated starts, as from OnEnable and then a rebuild, leave one timer
    // rather than two selling side by side. An id of 0 stands for no timer.
    StopSellTimer();
    sellTimerId = TimerMgr::Instance()->CreateTimer(false, kSellStepMs,
                                                    engine::Callback<>::Make(this, &SellLogic::UpdateSellLogic), 0,
                                                    {}, true);
}

void SellLogic::StopSellTimer() {
    if (sellTimerId != 0) TimerMgr::Instance()->RemoveTimer(sellTimerId);
    sellTimerId = 0;
}

void SellLogic::StartTransportTimer() {
    StopTransportTimer();
    transportTimerId = TimerMgr::Instance()->CreateTimer(
        false, kDispatchStepMs, engine::Callback<>::Make(this, &SellLogic::CheckAndStartTransport), 0, {}, true);
}

void SellLogic::StopTransportTimer() {
    if (transportTimerId != 0) TimerMgr::Instance()->RemoveTimer(transportTimerId);
    transportTimerId = 0;
    transportProgress = 0.0f;
    ResetTransportUI();
}

// ---- trips ----

double SellLogic::LoadOf(int32_t sellLineIndex) const {
    std::vector<SellLineData>* lines = SellLines();
    if (!lines || sellLineIndex < 0 || sellLineIndex >= static_cast<int32_t>(lines->size())) return 0;
    const SellLineData& sell = (*lines)[static_cast<size_t>(sellLineIndex)];
    const ProductData* factory = ProductLineById(sell.id);
    if (!factory) return 0;
    // The load is the least of factory stock, carrying capacity and shop room: stock 50, capacity
    // 20 and room 15 give 15. Room is negative when the shop holds more than its limit, and so is
    // the result, which is why callers take only loads above 0.
    const double room = sell.SellNumLimit() - sell.saleStockNum;
    const double carried = sell.ActualTransportSpeed() * LOGIC_CALCULATION_INTERVAL;
    return std::min(factory->stockNum, std::min(carried, room));
}

void SellLogic::CalculateNextTransportAmount() {
    std::vector<SellLineData>* lines = SellLines();
    double total = 0;
    if (lines)
        for (int32_t i = 0; i < static_cast<int32_t>(lines->size()); ++i)
            if (const double load = LoadOf(i); load > 0) total += load;
    nextTransportAmount = KeepFinite(total, "[SellLogic] nextTransportAmount");
}

void SellLogic::CheckAndStartTransport() {
    if (isTransporting || !isInitialized) return;
    if (!IsSellSystemUnlocked()) return;
    CalculateNextTransportAmount();
    // Written as a negated comparison so that a NaN total is refused as well as zero.
    if (!(nextTransportAmount > 0)) return;
    StartNewTransport();
}

void SellLogic::StartNewTransport() {
    // The total has to be taken before DeductProductsFromStock, because LoadOf reads the factory
    // stock which that call lowers; afterwards the car would show a different number.
    CalculateNextTransportAmount();
    if (!(nextTransportAmount > 0)) return;
    isTransporting = true;
    transportProgress = 0.0f;
    transportStartTime = engine::Time::TotalTime();
    DeductProductsFromStock();
    // The reset writes "0" and forgets the shown amount, so the update after it is sure to print
    // the real load. That update does nothing unless isTransporting is already set.
    ResetTransportUI();
    UpdateTransportUI(0.0f);
    if (ISellDisplay* display = Display()) display->StartCarShake();
    Raise(E_EventType::E_SellLine_Updated);
}

void SellLogic::DeductProductsFromStock() {
    currentTransports.clear();
    std::vector<SellLineData>* lines = SellLines();
    if (!lines) return;
    for (int32_t i = 0; i < static_cast<int32_t>(lines->size()); ++i) {
        // The load is worked out afresh for each line, after earlier lines have taken theirs. Two
        // lines with the same product therefore cannot take more than it has: with 30 in stock and
        // 20 wanted by each, they get 20 and 10.
        const double load = LoadOf(i);
        if (!(load > 0)) continue;
        const int32_t productId = (*lines)[static_cast<size_t>(i)].id;
        // No null check is needed: LoadOf returns 0 for a product that is not found, and such a
        // line was skipped above.
        ProductData* factory = ProductLineById(productId);
        currentTransports.push_back({load, productId, i});
        factory->stockNum -= load;
        factory->inTransitNum += load;
    }
    if (currentTransports.empty()) return;
    CompanyStore()->SaveProductData();
    Raise(E_EventType::E_Production_Completed);
}

void SellLogic::ProcessTransport() {
    if (!isTransporting || currentTransports.empty()) return;
    std::vector<SellLineData>* lines = SellLines();
    for (const TransportInfo& load : currentTransports) {
        ProductData* factory = ProductLineById(load.productId);
        // The goods leave the in-transit count whether or not a shop takes them, so each load ends
        // up in exactly one place. The sell line is found by the index noted at departure, hence
        // the range check against the list as it is now.
        if (factory) factory->inTransitNum = std::max(0.0, factory->inTransitNum - load.amount);
        if (lines && load.sellLineIndex >= 0 && load.sellLineIndex < static_cast<int32_t>(lines->size())) {
            SellLineData& sell = (*lines)[static_cast<size_t>(load.sellLineIndex)];
            sell.saleStockNum = KeepFinite(sell.saleStockNum + load.amount, "[SellLogic] saleStockNum");
        } else if (factory) {
            factory->stockNum += load.amount;  // no shop to take it: it stays in the factory
        }
    }
    // The trip is fully cleared before the event goes out, so a listener sees the component idle
    // and the new shop stock in place.
    isTransporting = false;
    currentTransports.clear();
    nextTransportAmount = 0;
    transportProgress = 0.0f;
    ResetTransportUI();
    if (ISellDisplay* display = Display()) display->StopCarShake();
    Raise(E_EventType::E_SellLine_Updated);
}

// ---- sales ----

void SellLogic::UpdateSellLogic() {
    if (IsSellSystemUnlocked()) ProcessSales();
}

void SellLogic::ProcessSales() {
    std::vector<SellLineData>* lines = SellLines();
    SaveLoadDatas* store = CompanyStore();
    if (!lines || !store || !store->BaseResource()) return;
    BaseResource& money = *store->BaseResource();
    // Without a rebuild record the factor is 1, which leaves income unchanged.
    const double goldFactor = store->RebuildData() ? static_cast<double>(store->RebuildData()->GoldGainMultiplier) : 1.0;
    bool soldAny = false;
    double total = 0;
    for (SellLineData& sell : *lines) {
        // Sales stop at what the shop holds: stock 5 at speed 8 sells 5. At unit price 10,
        // discount 0.8 and gold factor 1.5 that earns 5 × 8 × 1.5 = 60. The discount multiplies
        // the price, so 0.8 means 80% of it is paid.
        const double sold = std::min(sell.saleStockNum, sell.ActualSellSpeed());
        if (!(sold > 0)) continue;
        soldAny = true;
        sell.saleStockNum -= sold;
        const float unitPrice = sell.TheoreticalPrice() * (sell.isOnSale ? sell.discountNum : 1.0f);
        const double income = KeepFinite(sold * static_cast<double>(unitPrice) * goldFactor, "[SellLogic] income");
        money.goldNum = KeepFinite(money.goldNum + income, "[SellLogic] goldNum");
        total = KeepFinite(total + income, "[SellLogic] income");
    }
    if (!soldAny) return;
    // Goods sold at a price of 0 still lower the stock and raise the events below, but play no
    // money animation.
    if (total > 0)
        if (ISellDisplay* display = Display()) display->PlayMoneyAnimation(KeepFiniteFloat(total, "[SellLogic] income"));
    Raise(E_EventType::E_SellLine_Updated);
    Raise(E_EventType::E_BaseResource_Updated);
}

// ---- upgrades ----

namespace {

// Pays a price (whole gold, the fraction dropped); false when gold falls short.
bool PayUpgrade(BaseResource& money, double price) {
    // The check uses the full price and the charge the truncated one: at 10.7, a player with 10.5
    // gold is refused, while one with 11 pays 10 and keeps 1. A NaN price is refused too.
    if (!(money.goldNum >= price)) return false;
    money.goldNum = std::max(0.0, money.goldNum - std::trunc(price));
    return true;
}

void LevelUp(SellLineData& line, SellLogic::UpgradeType type, bool raisePrice) {
    if (type == SellLogic::UpgradeType::Transport) {
        line.transportLevel += 1;
        // The next price is the current one times its buff, so 100 with a buff of 1.5 becomes 150.
        // With raisePrice false the level rises and the line's stored price stays as it was.
        if (raisePrice)
            line.transportUpgradeCost = KeepFiniteFloat(
                static_cast<double>(line.transportUpgradeCost * line.transportUpgradeCostBuff),
                "[SellLogic] transportUpgradeCost");
    } else if (type == SellLogic::UpgradeType::Sell) {
        line.sellLevel += 1;
        if (raisePrice)
            line.sellUpgradeCost = KeepFiniteFloat(static_cast<double>(line.sellUpgradeCost * line.sellUpgradeCostBuff),
                                                   "[SellLogic] sellUpgradeCost");
    }
}

double PriceOf(const SellLineData& line, SellLogic::UpgradeType type) {
    switch (type) {
        case SellLogic::UpgradeType::Transport: return static_cast<double>(line.transportUpgradeCost);
        case SellLogic::UpgradeType::Sell: return static_cast<double>(line.sellUpgradeCost);
    }
    return 0.0;
}

void SaveUpgrade(SaveLoadDatas& store) {
    // An upgrade changes both gold and levels, so both records are saved before listeners are
    // told.
    store.SaveSellLineData();
    store.SaveBaseResource();
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_SellLine_Updated);
}

}  // namespace

bool SellLogic::UpgradeAllSellLines(UpgradeType type) {
    std::vector<SellLineData>* lines = SellLines();
    SaveLoadDatas* store = CompanyStore();
    // The store is not tested separately here or in the methods below: a non-null list can only
    // have come from a store that exists.
    if (!lines || lines->empty() || !store->BaseResource()) return false;
    // The first line carries the shared price.
    if (!PayUpgrade(*store->BaseResource(), PriceOf(lines->front(), type))) return false;
    for (size_t i = 0; i < lines->size(); ++i) LevelUp((*lines)[i], type, i == 0);
    SaveUpgrade(*store);
    return true;
}

bool SellLogic::UpgradeSellLine(int32_t sellLineIndex, UpgradeType type) {
    std::vector<SellLineData>* lines = SellLines();
    SaveLoadDatas* store = CompanyStore();
    if (!lines || sellLineIndex < 0 || sellLineIndex >= static_cast<int32_t>(lines->size()) ||
        !store->BaseResource())
        return false;
    SellLineData& line = (*lines)[static_cast<size_t>(sellLineIndex)];
    // Each line pays and raises its own price here. For index 0 that is also the price
    // UpgradeAllSellLines charges, so upgrading it alone makes the shared upgrade dearer.
    if (!PayUpgrade(*store->BaseResource(), PriceOf(line, type))) return false;
    LevelUp(line, type, true);
    SaveUpgrade(*store);
    return true;
}

// ---- promotions ----

void SellLogic::StartSale() {
    std::vector<SellLineData>* lines = SellLines();
    SaveLoadDatas* store = CompanyStore();
    if (!lines || lines->empty() || !store->BaseResource()) return;
    const SellLineData& first = lines->front();
    // A running promotion or an unfinished cool-down refuses silently; only a lack of diamonds
    // shows a message. Nothing is charged until all these checks have passed.
    if (first.isOnSale || first.saleIntervalTime > 0) return;
    BaseResource& money = *store->BaseResource();
    if (money.diamondNum < first.salePutInDiamond) {
        if (ISellDisplay* display = Display()) display->ShowTextTips("钻石不足", 2.0f);
        return;
    }
    money.diamondNum -= first.salePutInDiamond;
    const double duration = first.SaleLastTime();
    // One timestamp and one duration serve all lines, which keeps them in step and lets other
    // methods read the first line alone.
    const int64_t now = DeviceNow();
    for (SellLineData& line : *lines) {
        line.isOnSale = true;
        line.remainingSaleTime = duration;
        line.saleStartTimestamp = now;
        line.saleTotalDuration = duration;  // a restore after a relaunch keeps this length
    }
    OfflineTimerMgr::Instance()->CreateTimer(
        duration, engine::Callback<>::Make(this, &SellLogic::EndSale),
        engine::Callback<double>::Make(this, &SellLogic::OnSaleTimeUpdate), "SalePromotion");
    store->SaveSellLineData();
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_SellLine_Updated);
}

void SellLogic::OnSaleTimeUpdate(double remaining) {
    if (std::vector<SellLineData>* lines = SellLines())
        for (SellLineData& line : *lines) line.remainingSaleTime = remaining;
    Raise(E_EventType::E_SellLine_Updated);
}

void SellLogic::EndSale() { EndSaleAt(DeviceNow(), true); }

void SellLogic::EndSaleAt(int64_t endTimestamp, bool endsNow) {
    std::vector<SellLineData>* lines = SellLines();
    // Ending twice is harmless: the first call clears isOnSale, so a second returns here without
    // restarting the cool-down.
    if (!lines || lines->empty() || !lines->front().isOnSale) return;
    const double base = lines->front().SaleIntervalBaseTime();
    // For a sale that ended earlier, the time since then is taken off the cool-down: a base of 600
    // that began 200 ago leaves 400, and 900 ago gives -300, stored as 0. The restored timer is
    // given the end stamp and the full base, not this remainder.
    const double left = endsNow ? base : base - static_cast<double>(DeviceNow() - endTimestamp);
    // The lines are written before the timer is made, because a restored timer that is already
    // over runs OnIntervalEnd, and its zeroes must not be overwritten by these values.
    for (SellLineData& line : *lines) {
        line.isOnSale = false;
        line.remainingSaleTime = 0;
        line.saleStartTimestamp = 0;
        line.saleTotalDuration = 0;
        line.saleIntervalTime = std::max(0.0, left);
        line.intervalStartTimestamp = endTimestamp;
    }
    if (endsNow) {
        StartIntervalTimer();
    } else {
        // Already over: completes at once, clears the cool-down and saves.
        OfflineTimerMgr::Instance()->RestoreTimer(
            endTimestamp, base, engine::Callback<>::Make(this, &SellLogic::OnIntervalEnd),
            engine::Callback<double>::Make(this, &SellLogic::OnIntervalTimeUpdate), "SaleInterval_Restored");
    }
    SaveSellLines();
    Raise(E_EventType::E_SellLine_Updated);
}

void SellLogic::StartIntervalTimer() {
    std::vector<SellLineData>* lines = SellLines();
    if (!lines || lines->empty()) return;
    OfflineTimerMgr::Instance()->CreateTimer(
        lines->front().SaleIntervalBaseTime(), engine::Callback<>::Make(this, &SellLogic::OnIntervalEnd),
        engine::Callback<double>::Make(this, &SellLogic::OnIntervalTimeUpdate), "SaleInterval");
}

void SellLogic::OnIntervalTimeUpdate(double remaining) {
    // StartSale refuses while this value is above 0, so the countdown is also what holds back the
    // next promotion.
    if (std::vector<SellLineData>* lines = SellLines())
        for (SellLineData& line : *lines) line.saleIntervalTime = remaining;
    Raise(E_EventType::E_SellLine_Updated);
}

void SellLogic::OnIntervalEnd() {
    if (std::vector<SellLineData>* lines = SellLines()) {
        for (SellLineData& line : *lines) {
            // Both fields must go: the zero time lets StartSale run again, and the zero stamp
            // tells RestorePromotionStates that there is no cool-down to resume.
            line.intervalStartTimestamp = 0;
            line.saleIntervalTime = 0;
        }
    }
    SaveSellLines();
    Raise(E_EventType::E_SellLine_Updated);
}

void SellLogic::RestorePromotionStates() {
    std::vector<SellLineData>* lines = SellLines();
    if (!lines || lines->empty()) return;
    // This is a reference into the list, not a copy, so the corrected timestamps written by the
    // loops below are what the later tests and RestoreTimer calls read through it.
    const SellLineData& first = lines->front();
    OfflineTimerMgr* timers = OfflineTimerMgr::Instance();
    if (first.isOnSale) {
        const double length = first.saleTotalDuration > 0 ? first.saleTotalDuration : first.SaleLastTime();
        if (first.saleStartTimestamp <= 0) {
            // No usable start (a clock at 1970 east of UTC gives a negative
            // one): over long ago, and so is its cool-down, or it would stay
            // on sale for ever.
            engine::Log::Warningf("[SellLogic] 促销开始时间无效（{}），按已结束处理", first.saleStartTimestamp);
            // The end is placed just beyond a whole cool-down ago: a base of 600 gives now - 601,
            // so EndSaleAt finds -1 left and stores 0.
            EndSaleAt(DeviceNow() - static_cast<int64_t>(std::ceil(first.SaleIntervalBaseTime())) - 1, false);
            return;
        }
        if (first.saleStartTimestamp > DeviceNow()) {
            // Started on a clock that was ahead: it counts from now, and the
            // save says so, or every launch would start it again at full length.
            const int64_t now = DeviceNow();
            engine::Log::Warningf("[SellLogic] 促销开始时间晚于当前时间（{}），改为当前时间", first.saleStartTimestamp);
            for (SellLineData& line : *lines) line.saleStartTimestamp = now;
            SaveSellLines();
        }
        // The length it was started with; a save without it gets today's.
        const int64_t end = first.saleStartTimestamp + static_cast<int64_t>(std::ceil(length));
        // Whole timestamps meet a length that may have a fraction. Start 1000 and length 60.5 give
        // an end of 1061: at 1060 the sale still runs, at 1061 it is over. Rounding up this way
        // never puts the end later than now once this test passes.
        if (static_cast<double>(DeviceNow() - first.saleStartTimestamp) >= length) {
            // It ran out while the game was closed: the cool-down began at its end.
            EndSaleAt(end, false);
            return;
        }
        // The timer gets the original start and the full length, so the time that passed while the
        // game was closed counts as used.
        timers->RestoreTimer(first.saleStartTimestamp, length, engine::Callback<>::Make(this, &SellLogic::EndSale),
                             engine::Callback<double>::Make(this, &SellLogic::OnSaleTimeUpdate),
                             "SalePromotion_Restored");
        return;
    }
    // Both parts of the test matter: a stamp of 0 with no time left is the ordinary idle state,
    // and it falls through to the end without a timer or a save.
    if (first.intervalStartTimestamp <= 0 && first.saleIntervalTime > 0) {
        // A cool-down with no usable start (one that began at 1970 east of
        // UTC) is over: kept, it would refuse every promotion for ever.
        engine::Log::Warningf("[SellLogic] 促销冷却开始时间无效（{}），按已结束处理", first.intervalStartTimestamp);
        OnIntervalEnd();
        return;
    }
    if (first.intervalStartTimestamp > DeviceNow()) {
        // Begun on a clock that was ahead: it counts from now, in the save too.
        const int64_t now = DeviceNow();
        engine::Log::Warningf("[SellLogic] 促销冷却开始时间晚于当前时间（{}），改为当前时间",
                              first.intervalStartTimestamp);
        // Moving the stamp to now makes the whole cool-down run from this launch, and the restore
        // just below picks up the new value.
        for (SellLineData& line : *lines) line.intervalStartTimestamp = now;
        SaveSellLines();
    }
    if (first.intervalStartTimestamp > 0) {
        timers->RestoreTimer(first.intervalStartTimestamp, first.SaleIntervalBaseTime(),
                             engine::Callback<>::Make(this, &SellLogic::OnIntervalEnd),
                             engine::Callback<double>::Make(this, &SellLogic::OnIntervalTimeUpdate),
                             "SaleInterval_Restored");
    }
}
