#include "game/company/ProductLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/company/CompanyStore.h"
#include "game/company/FiniteMoney.h"
#include "game/framework/EventCenter.h"
#include "game/framework/TimerMgr.h"
#include "game/framework/util/TextFormat.h"

using textformat::Fmt;

namespace {

constexpr int32_t kProgressStepMs = 100;
constexpr int32_t kAutoMaterialCheckMs = 2000;

void Raise(E_EventType event) { EventCenter::Instance()->EventTrigger(event); }


const SellLineData* SellLineAt(int32_t index) {
    SaveLoadDatas* store = CompanyStore();
    std::vector<SellLineData>* lines = store ? store->SellLineData() : nullptr;
    if (!lines || index < 0 || index >= static_cast<int32_t>(lines->size())) return nullptr;
    return &(*lines)[static_cast<size_t>(index)];
}

}  // namespace

// ---- records ----

std::vector<ProductData>* ProductLogic::Lines() {
    SaveLoadDatas* store = CompanyStore();
    return store ? store->ProductData() : nullptr;
}

std::vector<Materials>* ProductLogic::MaterialList() {
    SaveLoadDatas* store = CompanyStore();
    return store ? store->Materials() : nullptr;
}

ProductData* ProductLogic::Line(int32_t lineIndex) const {
    std::vector<ProductData>* lines = Lines();
    if (!lines || lineIndex < 0 || lineIndex >= static_cast<int32_t>(lines->size())) return nullptr;
    return &(*lines)[static_cast<size_t>(lineIndex)];
}

Materials* ProductLogic::RecipeMaterial(int32_t materialId) {
    std::vector<Materials>* materials = MaterialList();
    if (!materials || materialId < 1 || materialId > static_cast<int32_t>(materials->size())) return nullptr;
    return &(*materials)[static_cast<size_t>(materialId - 1)];
}

float ProductLogic::productionSpeedMultiplier() const {
    const ProductData* first = Line(0);
    return first ? first->productionSpeedMultiplier : 1.0f;
}

void ProductLogic::productionSpeedMultiplier(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) return;
    ProductData* first = Line(0);
    if (!first) return;
    first->productionSpeedMultiplier = value;
    CompanyStore()->SaveProductData();
}

// ---- speed and cycle ----

float ProductLogic::GetFinalProductionSpeedMultiplier(int32_t lineIndex) const {
    const ProductData* line = Line(lineIndex);
    if (!line) return 0.0f;
    const float s = line->GetSpeedAddMultiplier();
    const float m = productionSpeedMultiplier();
    return s * (m * adBoostMultiplier);
}

bool ProductLogic::HasValidSpeedFactor(int32_t lineIndex) const {
    const float f = GetFinalProductionSpeedMultiplier(lineIndex);
    return std::isfinite(f) && f > 0.0f;
}

float ProductLogic::GetProductionInterval(int32_t lineIndex) const {
    return BASE_PRODUCTION_INTERVAL / GetFinalProductionSpeedMultiplier(lineIndex);
}

std::optional<int32_t> ProductLogic::CycleLengthMs(int32_t lineIndex) {
    if (static_cast<size_t>(lineIndex) >= invalidSpeedLogged_.size())
        invalidSpeedLogged_.resize(static_cast<size_t>(lineIndex) + 1, false);
    if (!HasValidSpeedFactor(lineIndex)) {
        // 5 / 0 is infinite, and an infinite length has no whole number of ms.
        if (!invalidSpeedLogged_[static_cast<size_t>(lineIndex)]) {
            invalidSpeedLogged_[static_cast<size_t>(lineIndex)] = true;
            engine::Log::Warning(Fmt("[ProductLogic] 生产线 {0} 的速度系数无效 ({1})，不开始生产周期", lineIndex,
                                     static_cast<double>(GetFinalProductionSpeedMultiplier(lineIndex))));
        }
        return std::nullopt;
    }
    invalidSpeedLogged_[static_cast<size_t>(lineIndex)] = false;
    const float ms = GetProductionInterval(lineIndex) * 1000.0f;
    // A vanishing factor gives a cycle longer than a timer can count: it
    // waits as long as a timer can.
    if (!(ms < static_cast<float>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(ms);
}

bool ProductLogic::ShouldStartAutoProduction(int32_t lineIndex) const {
    if (lineIndex == 0) {
        // The first line is made by hand during the first two guide steps.
        SaveLoadDatas* store = CompanyStore();
        const GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
        if (guide && guide->currentTaskId <= 2 && !guide->isGuideCompleted) return false;
    }
    const ProductData* line = Line(lineIndex);
    return line && line->unLockState && line->upgradeLevel > 0;
}

void ProductLogic::StartProductionTimer(int32_t lineIndex) {
    if (!ShouldStartAutoProduction(lineIndex)) return;
    CreateProductionTimer(lineIndex);
}

void ProductLogic::ForceStartProductionTimer(int32_t lineIndex) {
    if (!Line(lineIndex)) return;
    CreateProductionTimer(lineIndex);
}

void ProductLogic::CreateProductionTimer(int32_t lineIndex) {
    TimerMgr* timers = TimerMgr::Instance();
    if (auto it = productionTimerIds.find(lineIndex); it != productionTimerIds.end()) {
        timers->RemoveTimer(it->second);
        productionTimerIds.erase(it);
    }
    const std::optional<int32_t> cycleMs = CycleLengthMs(lineIndex);
    if (!cycleMs) {
        if (ProductData* line = Line(lineIndex)) line->moneySpeed = 0;
        UpdateProductionProgress(lineIndex);
        return;
    }
    const int32_t key = timers->CreateTimer(
        false, *cycleMs, engine::Callback<>::FromFunction([this, lineIndex] { ProduceProduct(lineIndex); }, this),
        kProgressStepMs,
        engine::Callback<>::FromFunction([this, lineIndex] { UpdateProductionProgress(lineIndex); }, this), true);
    productionTimerIds[lineIndex] = key;
    // Created running; the step pauses it when the line is blocked.
    UpdateProductionProgress(lineIndex);
}

void ProductLogic::StartAllProductionTimers() {
    std::vector<ProductData>* lines = Lines();
    if (!lines) return;
    for (int32_t i = 0; i < static_cast<int32_t>(lines->size()); ++i) {
        if ((*lines)[static_cast<size_t>(i)].unLockState) StartProductionTimer(i);
        // A line that no longer runs (locked again by a rebuild) earns nothing.
        if (!HasTimer(i)) (*lines)[static_cast<size_t>(i)].moneySpeed = 0;
    }
}

void ProductLogic::StopAllProductionTimers() {
    if (!productionTimerIds.empty()) {
        TimerMgr* timers = TimerMgr::Instance();
        for (const auto& [line, key] : productionTimerIds) timers->RemoveTimer(key);
    }
    productionTimerIds.clear();
}

void ProductLogic::RestartAllProductionTimers() {
    totalStale_ = true;
    StopAllProductionTimers();
    StartAllProductionTimers();
}

void ProductLogic::SetAdBoostMultiplier(float multiplier) {
    if (!(multiplier > 0.0f) || !std::isfinite(multiplier)) return;
    adBoostMultiplier = multiplier;
    RestartAllProductionTimers();
}

void ProductLogic::SetProductionSpeedMultiplier(float multiplier) {
    if (!(multiplier > 0.0f) || !std::isfinite(multiplier)) return;
    productionSpeedMultiplier(multiplier);
    RestartAllProductionTimers();
}

// ---- the cycle ----

bool ProductLogic::HasSufficientMaterials(int32_t lineIndex) const {
    const ProductData* line = Line(lineIndex);
    if (!line) return false;
    const size_t n = std::min(line->costMaterialId.size(), line->costMaterialNum.size());
    for (size_t k = 0; k < n; ++k) {
        const Materials* material = RecipeMaterial(line->costMaterialId[k]);
        if (!material || material->ActualNum() < static_cast<double>(line->costMaterialNum[k])) return false;
    }
    return true;
}

bool ProductLogic::IsStockFull(int32_t lineIndex) const {
    const ProductData* line = Line(lineIndex);
    return line && line->stockNum >= line->stockNumLimit();
}

void ProductLogic::UpdateProductionProgress(int32_t lineIndex) {
    auto it = productionTimerIds.find(lineIndex);
    if (it == productionTimerIds.end()) {
        EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Progress_Updated,
                                              TaggedValueList{lineIndex, 0.0f, false, false});
        return;
    }
    TimerMgr* timers = TimerMgr::Instance();
    const bool isShort = !HasSufficientMaterials(lineIndex);
    const bool isFull = IsStockFull(lineIndex);
    const bool blocked = isShort || isFull;
    const bool running = timers->IsTimerRunning(it->second);
    if (blocked && running)
        timers->StopTimer(it->second);
    else if (!blocked && !running)
        timers->StartTimer(it->second);
    const float progress = blocked ? 0.0f : timers->GetTimerProgress(it->second);

    // The sum first: the line's money speed then reads the prices it priced
    // (neither depends on the other).
    RefreshMoneyTotalSpeedMax();
    UpdateMoneySpeed(lineIndex, blocked);
    if (isShort) CheckAnyProductLineNeedsMaterials();
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Progress_Updated,
                                          TaggedValueList{lineIndex, progress, isShort, isFull});
}

void ProductLogic::ProduceProduct(int32_t lineIndex) {
    ProductData* line = Line(lineIndex);
    if (!line || IsStockFull(lineIndex) || !HasSufficientMaterials(lineIndex)) return;

    double amount = std::min(line->capacity, line->stockNumLimit() - line->stockNum);
    const size_t n = std::min(line->costMaterialId.size(), line->costMaterialNum.size());
    for (size_t k = 0; k < n; ++k) {
        const Materials* material = RecipeMaterial(line->costMaterialId[k]);
        const double perUnit = static_cast<double>(line->costMaterialNum[k]);
        if (material && perUnit > 0) amount = std::min(amount, material->ActualNum() / perUnit);
    }
    if (!(amount > 0)) return;

    line->stockNum = KeepFinite(line->stockNum + amount, "[ProductLogic] stockNum");
    for (size_t k = 0; k < n; ++k) {
        Materials* material = RecipeMaterial(line->costMaterialId[k]);
        if (!material) continue;
        const double need = amount * static_cast<double>(line->costMaterialNum[k]);
        const double held = material->ActualNum();
        material->SetActualNum(held < need ? 0.0 : held - need);
    }
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_Materials_Updated);
    Raise(E_EventType::E_Production_Completed);
}

// ---- money speeds ----

void ProductLogic::UpdateMoneySpeed(int32_t lineIndex) {
    UpdateMoneySpeed(lineIndex, !HasSufficientMaterials(lineIndex) || IsStockFull(lineIndex));
}

void ProductLogic::UpdateMoneySpeed(int32_t lineIndex, bool blocked) {
    ProductData* line = Line(lineIndex);
    if (!line) return;
    if (blocked) {
        line->moneySpeed = 0;
        return;
    }
    float price = 0.0f;
    float discount = 1.0f;
    if (const SellLineData* sell = SellLineAt(lineIndex)) {
        const bool priced = totalFrame_ == engine::Time::FrameCount() && !totalStale_ &&
                            static_cast<size_t>(lineIndex) < priceScratch_.size();
        price = priced ? priceScratch_[static_cast<size_t>(lineIndex)] : sell->TheoreticalPrice();
        if (sell->isOnSale) discount = sell->discountNum;
    }
    float materialCost = 0.0f;
    const size_t n = std::min(line->costMaterialId.size(), line->costMaterialNum.size());
    for (size_t k = 0; k < n; ++k)
        if (const Materials* material = RecipeMaterial(line->costMaterialId[k]))
            materialCost += material->price() * static_cast<float>(line->costMaterialNum[k]);
    const float margin = price * discount - materialCost;
    line->moneySpeed = KeepFinite(line->capacity * static_cast<double>(margin), "[ProductLogic] moneySpeed");
}

void ProductLogic::RefreshMoneyTotalSpeedMax() {
    // Each line's 100 ms step refreshes the sum, and its inputs (unlocks,
    // capacities, prices, speed factors) do not move between the steps of
    // one timer pass: one sum a frame serves all twelve. Whatever changes an
    // input here marks the sum stale.
    if (engine::Time::FrameCount() == totalFrame_ && !totalStale_) return;
    UpdateMoneyTotalSpeedMax();
}

void ProductLogic::UpdateMoneyTotalSpeedMax() {
    totalFrame_ = engine::Time::FrameCount();
    totalStale_ = false;
    std::vector<ProductData>* lines = Lines();
    if (!lines || lines->empty()) return;
    // The sell line at the same index prices each line's garment.
    const std::vector<SellLineData>* sellLines = CompanyStore()->SellLineData();
    if (sellLines)
        SellLineData::TheoreticalPrices(*sellLines, priceScratch_);
    else
        priceScratch_.clear();
    const float m = productionSpeedMultiplier();
    double total = 0;
    for (size_t i = 0; i < lines->size(); ++i) {
        const ProductData& line = (*lines)[i];
        if (!line.unLockState) continue;
        const float f = line.GetSpeedAddMultiplier() * (m * adBoostMultiplier);
        if (!std::isfinite(f) || !(f > 0.0f)) continue;
        const double price = i < priceScratch_.size() ? static_cast<double>(priceScratch_[i]) : 0.0;
        total += line.capacity * price * static_cast<double>(f);
    }
    lines->front().moneyTotalSpeedMax = KeepFinite(total, "[ProductLogic] moneyTotalSpeedMax");
}

double ProductLogic::GetActualCapacity(int32_t lineIndex) const {
    const ProductData* line = Line(lineIndex);
    if (!line || !HasValidSpeedFactor(lineIndex)) return 0.0;
    return KeepFinite(line->capacity * static_cast<double>(GetFinalProductionSpeedMultiplier(lineIndex)),
                      "[ProductLogic] actual capacity");
}

double ProductLogic::GetActualMoneySpeed(int32_t lineIndex) const {
    const ProductData* line = Line(lineIndex);
    if (!line || !HasTimer(lineIndex) || !HasValidSpeedFactor(lineIndex)) return 0.0;
    return KeepFinite(line->moneySpeed * static_cast<double>(GetFinalProductionSpeedMultiplier(lineIndex)),
                      "[ProductLogic] actual money speed");
}

double ProductLogic::GetTotalActualMoneySpeed() const {
    std::vector<ProductData>* lines = Lines();
    if (!lines) return 0.0;
    double total = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(lines->size()); ++i) total += GetActualMoneySpeed(i);
    return KeepFinite(total, "[ProductLogic] total money speed");
}

// ---- upgrades and unlocks ----

void ProductLogic::UpgradeProduction(int32_t lineIndex) {
    ProductData* line = Line(lineIndex);
    SaveLoadDatas* store = CompanyStore();
    if (!line || !store || !store->BaseResource()) return;
    BaseResource& money = *store->BaseResource();
    const double cost = line->upgradeCost();
    if (!(money.goldNum >= cost) || !std::isfinite(cost)) return;

    money.goldNum = std::max(0.0, money.goldNum - cost);
    line->upgradeLevel += 1;
    line->UpdateUpgradeCostAfterUpgrade();
    line->currentUpgradeCost = KeepFinite(line->currentUpgradeCost, "[ProductLogic] currentUpgradeCost");
    line->CalculateCapacity(store->PeopleData());
    line->capacity = KeepFinite(line->capacity, "[ProductLogic] capacity");
    // A running line keeps its timer: the cycle does not depend on the level.
    if (!HasTimer(lineIndex)) StartProductionTimer(lineIndex);
    UpdateMoneyTotalSpeedMax();
    store->SaveProductData();
    Raise(E_EventType::E_BaseResource_Updated);
    CheckUnlockConditions();
}

void ProductLogic::CheckUnlockConditions() {
    std::vector<ProductData>* lines = Lines();
    if (!lines || lines->size() < 2) return;
    SaveLoadDatas* store = CompanyStore();
    bool unlocked = false;
    // Ascending: a line unlocked here at level 1 can unlock the next one.
    for (size_t i = 0; i + 1 < lines->size(); ++i) {
        ProductData& next = (*lines)[i + 1];
        if (next.unLockState || (*lines)[i].upgradeLevel < next.unlockCondition) continue;
        next.unLockState = true;
        next.upgradeLevel = 1;
        next.CalculateCapacity(store->PeopleData());
        next.capacity = KeepFinite(next.capacity, "[ProductLogic] capacity");
        StartProductionTimer(static_cast<int32_t>(i + 1));
        unlocked = true;
    }
    if (!unlocked) return;
    UpdateMoneyTotalSpeedMax();
    Raise(E_EventType::E_Materials_Updated);
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_Production_Unlocked);
    store->SaveProductData();
}

void ProductLogic::InitializeAllProductUpgradeCosts() {
    std::vector<ProductData>* lines = Lines();
    if (!lines) return;
    bool changed = false;
    for (ProductData& line : *lines) {
        if (line.currentUpgradeCost > 0) continue;
        line.InitializeCurrentUpgradeCost();
        changed = changed || line.currentUpgradeCost > 0;
    }
    if (changed) CompanyStore()->SaveProductData();
}

// ---- lifecycle and events ----

void ProductLogic::FillSpeedBuffCache() {
    std::vector<ProductData>* lines = Lines();
    if (!lines) return;
    const size_t n = std::min(lines->size(), lastProductionSpeedBuffs.size());
    for (size_t i = 0; i < n; ++i) lastProductionSpeedBuffs[i] = (*lines)[i].GetSpeedAddMultiplier();
}

void ProductLogic::OnEnable() {
    if (std::vector<Materials>* materials = MaterialList()) {
        for (Materials& material : *materials) {
            if (UsableGear(material) == material.numLaber) continue;
            engine::Log::Warning(Fmt("[ProductLogic] 材料 {0} 的采购档位 {1} 无效，按档位 1 处理", material.id,
                                     material.numLaber));
            material.numLaber = 1;
            material.UpdateTotalPrice();
        }
    }
    InitializeAllProductUpgradeCosts();
    FillSpeedBuffCache();
    StartAllProductionTimers();
    StartAutoMaterialCheck();
    ListenToEvents(true);
    CheckAnyProductLineNeedsMaterials();
}

void ProductLogic::OnDisable() {
    StopAllProductionTimers();
    StopAutoMaterialCheck();
    ListenToEvents(false);
}

void ProductLogic::ListenToEvents(bool listen) {
    EventCenter* events = EventCenter::Instance();
    if (!events) return;
    if (listen) {
        events->AddEventListener(E_EventType::E_PeopleData_Updated, this, &ProductLogic::UpdateAllProductCapacities);
        events->AddEventListener(E_EventType::E_SellLine_Updated, this, &ProductLogic::OnSellLineUpdated);
        events->AddEventListener(E_EventType::E_BuffData_Updated, this, &ProductLogic::OnBuffDataUpdated);
        events->AddEventListener(E_EventType::E_Rebuild_Completed, this, &ProductLogic::OnRebuildCompleted);
    } else {
        events->RemoveEventListener(E_EventType::E_PeopleData_Updated, this,
                                    &ProductLogic::UpdateAllProductCapacities);
        events->RemoveEventListener(E_EventType::E_SellLine_Updated, this, &ProductLogic::OnSellLineUpdated);
        events->RemoveEventListener(E_EventType::E_BuffData_Updated, this, &ProductLogic::OnBuffDataUpdated);
        events->RemoveEventListener(E_EventType::E_Rebuild_Completed, this, &ProductLogic::OnRebuildCompleted);
    }
}

void ProductLogic::OnBuffDataUpdated() {
    totalStale_ = true;  // prices may have moved too
    std::vector<ProductData>* lines = Lines();
    if (!lines) return;
    bool changed = false;
    for (size_t i = 0; i < lines->size(); ++i) {
        if (i >= lastProductionSpeedBuffs.size()) {
            changed = true;
            continue;
        }
        const float now = (*lines)[i].GetSpeedAddMultiplier();
        if (std::fabs(now - lastProductionSpeedBuffs[i]) > 0.001f) {
            lastProductionSpeedBuffs[i] = now;
            changed = true;
        }
    }
    if (changed) RestartAllProductionTimers();
}

void ProductLogic::UpdateAllProductCapacities() {
    totalStale_ = true;
    std::vector<ProductData>* lines = Lines();
    if (!lines) return;
    const PeopleData* people = CompanyStore()->PeopleData();
    for (ProductData& line : *lines) {
        line.CalculateCapacity(people);
        line.capacity = KeepFinite(line.capacity, "[ProductLogic] capacity");
    }
}

void ProductLogic::UpdateAllProductionStates() {
    std::vector<ProductData>* lines = Lines();
    if (!lines) return;
    for (int32_t i = 0; i < static_cast<int32_t>(lines->size()); ++i)
        if ((*lines)[static_cast<size_t>(i)].unLockState) UpdateProductionProgress(i);
}

void ProductLogic::OnRebuildCompleted() { RestartAllProductionTimers(); }

// ---- materials ----

double ProductLogic::GetGearValueByIndex(int32_t gearIndex) { return Materials::GetGearValueByIndex(gearIndex); }

int32_t ProductLogic::UsableGear(const Materials& material) {
    return material.numLaber >= 1 && material.numLaber <= 16 ? material.numLaber : 1;
}

bool ProductLogic::PayForBatch(Materials& material) {
    SaveLoadDatas* store = CompanyStore();
    if (!store || !store->BaseResource()) return false;
    BaseResource& money = *store->BaseResource();
    const double batch = GetGearValueByIndex(UsableGear(material));
    const double cost = batch * static_cast<double>(material.price());
    // Only with gold the player has: a cost that is not a real number buys nothing.
    if (!std::isfinite(cost) || cost < 0 || !(money.goldNum >= cost)) return false;
    material.SetActualNum(KeepFinite(material.ActualNum() + batch, "[ProductLogic] material stock"));
    money.goldNum = std::max(0.0, money.goldNum - cost);
    return true;
}

void ProductLogic::BuyMaterial(int32_t materialIndex) {
    std::vector<Materials>* materials = MaterialList();
    if (!materials || materialIndex < 0 || materialIndex >= static_cast<int32_t>(materials->size())) return;
    if (!PayForBatch((*materials)[static_cast<size_t>(materialIndex)])) return;
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_Materials_Updated);
    UpdateAllProductionStates();
    CheckAnyProductLineNeedsMaterials();
}

void ProductLogic::CheckAllMaterialsForAutoPurchase() {
    SaveLoadDatas* store = CompanyStore();
    const AdData* ad = store ? store->AdData() : nullptr;
    if (!ad || !ad->hasAutoMaterial || !ad->autoMaterialEnabled) return;
    std::vector<Materials>* materials = store->Materials();
    if (!materials) return;
    bool bought = false;
    // In list order; each purchase sees the gold the ones before it left.
    // An empty material is bought, and so is one that holds back a line's
    // next cycle: stock left below one cycle's need would otherwise starve
    // the line for good, since it never reaches 0 by itself.
    for (Materials& material : *materials)
        if ((material.ActualNum() <= 0 || IsMaterialShortageForProduction(material.id)) && PayForBatch(material))
            bought = true;
    if (!bought) return;
    store->SaveMaterials();
    store->SaveBaseResource();
    Raise(E_EventType::E_Materials_Updated);
    Raise(E_EventType::E_BaseResource_Updated);
    UpdateAllProductionStates();
    CheckAnyProductLineNeedsMaterials();
}

bool ProductLogic::CheckAnyProductLineNeedsMaterials() {
    bool starved = false;
    if (std::vector<ProductData>* lines = Lines()) {
        for (int32_t i = 0; i < static_cast<int32_t>(lines->size()) && !starved; ++i) {
            const ProductData& line = (*lines)[static_cast<size_t>(i)];
            starved = line.unLockState && !HasSufficientMaterials(i) && line.stockNum < line.stockNumLimit();
        }
    }
    EventCenter::Instance()->EventTrigger(E_EventType::E_Materials_Status_Changed, starved);
    return starved;
}

bool ProductLogic::IsMaterialShortageForProduction(int32_t materialId) const {
    const Materials* material = RecipeMaterial(materialId);
    std::vector<ProductData>* lines = Lines();
    if (!material || !lines) return false;
    for (const ProductData& line : *lines) {
        if (!line.unLockState || line.stockNum >= line.stockNumLimit()) continue;
        const size_t n = std::min(line.costMaterialId.size(), line.costMaterialNum.size());
        for (size_t k = 0; k < n; ++k)
            if (line.costMaterialId[k] == materialId &&
                material->ActualNum() < static_cast<double>(line.costMaterialNum[k]))
                return true;
    }
    return false;
}

void ProductLogic::StartAutoMaterialCheck() {
    TimerMgr* timers = TimerMgr::Instance();
    if (autoMaterialCheckTimerId != -1) timers->RemoveTimer(autoMaterialCheckTimerId);
    autoMaterialCheckTimerId = timers->CreateTimer(
        false, kAutoMaterialCheckMs, engine::Callback<>::Make(this, &ProductLogic::CheckAllMaterialsForAutoPurchase),
        0, {}, true);
}

void ProductLogic::StopAutoMaterialCheck() {
    if (autoMaterialCheckTimerId == -1) return;
    TimerMgr::Instance()->RemoveTimer(autoMaterialCheckTimerId);
    autoMaterialCheckTimerId = -1;
}
