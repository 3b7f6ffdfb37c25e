// Modifier reads: every price, speed and cap the screens show asks the buff
// registry for one or more modifiers, many times a frame. The registry holds
// 300 drawn buffs spread over every modifier; the target is well under 20 ns
// per read (a table lookup, not a scan of the buffs).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/SellLineData.h"

namespace {

constexpr int kAcquiredBuffs = 300;

// A data store holding only the buff rows.
class BuffOnlyStore : public IRuntimeDataStore {
public:
    std::vector<BuffData> buffs;
    std::vector<BuffData>* GetBuffData() override { return &buffs; }
    std::vector<ProductData>* GetProductData() override { return nullptr; }
    BaseResource* GetBaseResource() override { return nullptr; }
    PeopleData* GetPeopleData() override { return nullptr; }
    std::vector<FashionDesignData>* GetFashionDesigns() override { return nullptr; }
    ResearchData* GetResearchData() override { return nullptr; }
    std::vector<PolicyData>* GetPolicyData() override { return nullptr; }
    AdData* GetAdData() override { return nullptr; }
    RebuildData* GetRebuildData() override { return nullptr; }
    void SaveBuffData() override {}
    void RefreshPlayerBattleData() override {}
};

// 300 drawn rows over the 106 effects that feed a modifier by number and the
// battle figures, alternately multiplicative and additive.
BuffOnlyStore& Store() {
    static BuffOnlyStore store = [] {
        BuffOnlyStore s;
        for (int i = 0; i < kAcquiredBuffs; ++i) {
            BuffData b;
            b.id = i + 1;
            b.buffType = static_cast<BuffType>(i % 3);
            b.buffEffect = static_cast<BuffEffect>(i % 112);
            b.buffEffectValue = 0.01f * static_cast<float>(1 + i % 7);
            b.buffEffectValueType = 1 + i % 2;
            b.buffGetTimesLimit = 10;
            b.buffGetTimes = 1 + i % 5;
            b.buffUnlockState = true;
            s.buffs.push_back(b);
        }
        return s;
    }();
    return store;
}

BuffSystem* Registry() {
    engine::Application::SetHeadless(true);
    IRuntimeDataStore::SetCurrent(&Store());
    BuffSystem* registry = BuffSystem::Instance();
    registry->RecalculateAllModifiers();
    registry->InitializeBuffCache();
    return registry;
}

// The read itself, on a registry in hand.
void BM_GetModifiedValue(benchmark::State& state) {
    const BuffSystem* registry = Registry();
    int32_t type = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry->GetModifiedValue(static_cast<ModifierType>(type)));
        type = type == ModifierType_Count - 1 ? 0 : type + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetModifiedValue);

// What a record's read costs: the singleton access plus the read.
void BM_GetModifiedValueThroughInstance(benchmark::State& state) {
    Registry();
    int32_t type = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuffSystem::Instance()->GetModifiedValue(static_cast<ModifierType>(type)));
        type = type == ModifierType_Count - 1 ? 0 : type + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetModifiedValueThroughInstance);

// A garment's price factor as the sales page reads it.
void BM_SellLinePriceFactor(benchmark::State& state) {
    Registry();
    SellLineData line;
    int32_t garment = 1;
    for (auto _ : state) {
        line.id = garment;
        benchmark::DoNotOptimize(line.GetPriceBuffMultiplier());
        garment = garment == 12 ? 1 : garment + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SellLinePriceFactor);

}  // namespace
