#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

class Materials;
class ProductData;

// The factory side of the economy: every unlocked production line runs a
// repeating cycle on a millisecond timer that turns bought materials into
// stock up to the line's stock limit; lines are levelled up with gold, which
// raises their capacity and unlocks the next line; materials are bought by
// hand or automatically when one runs out; and the money speeds the pages
// show are kept here.
//
// A line is addressed by its position in the data store's production-line
// list. The component runs while it is enabled; the production page carries
// it for the rest of the game, but any object can.
//
// Capacity is per cycle: speed factors shorten the cycle instead. A line
// whose speed factor is not a positive finite number gets no cycle at all
// (logged once) rather than an infinite one.
class ProductLogic : public engine::Behaviour {
public:
    static constexpr float BASE_PRODUCTION_INTERVAL = 5.0f;

    // Line index → key of its production timer.
    std::map<int32_t, int32_t> productionTimerIds;
    int32_t autoMaterialCheckTimerId = -1;
    float adBoostMultiplier = 1.0f;
    std::array<float, 12> lastProductionSpeedBuffs{};

    // The game-wide production speed factor, kept on the first line's record
    // (and saved with the lines); 1 without lines.
    float productionSpeedMultiplier() const;
    // Stores and saves a positive finite value; anything else is ignored.
    void productionSpeedMultiplier(float value);
    float PRODUCTION_INTERVAL() const { return BASE_PRODUCTION_INTERVAL / productionSpeedMultiplier(); }

    // ---- production ----
    void UpgradeProduction(int32_t lineIndex);
    void SetAdBoostMultiplier(float multiplier);
    void SetProductionSpeedMultiplier(float multiplier);
    float GetProductionSpeedMultiplier() const { return productionSpeedMultiplier(); }
    void ForceStartProductionTimer(int32_t lineIndex);
    void UpdateProductionProgress(int32_t lineIndex);
    bool HasSufficientMaterials(int32_t lineIndex) const;
    bool IsStockFull(int32_t lineIndex) const;
    double GetActualCapacity(int32_t lineIndex) const;
    // Gold per game day the line earns now; 0 for a line without a running
    // cycle (never started, locked again by a rebuild, or without a valid
    // speed factor) and for an index outside the list.
    double GetActualMoneySpeed(int32_t lineIndex) const;
    double GetTotalActualMoneySpeed() const;
    float GetFinalProductionSpeedMultiplier(int32_t lineIndex) const;
    void ProductionCycle(int32_t lineIndex) { ProduceProduct(lineIndex); }
    void ProduceProduct(int32_t lineIndex);
    void StartAllProductionTimers();
    void StopAllProductionTimers();
    bool ShouldStartAutoProduction(int32_t lineIndex) const;
    void StartProductionTimer(int32_t lineIndex);
    // Seconds of one cycle: 5 / the final speed factor.
    float GetProductionInterval(int32_t lineIndex) const;
    void UpdateMoneySpeed(int32_t lineIndex);
    void UpdateMoneyTotalSpeedMax();
    void CheckUnlockConditions();
    void InitializeAllProductUpgradeCosts();

    // ---- event handlers ----
    void OnBuffDataUpdated();
    void UpdateAllProductCapacities();
    void OnSellLineUpdated() {
        totalStale_ = true;
        UpdateAllProductionStates();
    }
    void UpdateAllProductionStates();
    void OnRebuildCompleted();

    // ---- materials ----
    void BuyMaterial(int32_t materialIndex);
    void CheckAllMaterialsForAutoPurchase();
    bool CheckAnyProductLineNeedsMaterials();
    bool IsMaterialShortageForProduction(int32_t materialId) const;
    static double GetGearValueByIndex(int32_t gearIndex);
    void StartAutoMaterialCheck();
    void StopAutoMaterialCheck();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<ProductData>* Lines();
    static std::vector<Materials>* MaterialList();
    ProductData* Line(int32_t lineIndex) const;
    // The material a recipe names (ids are 1-based positions), or null.
    static Materials* RecipeMaterial(int32_t materialId);
    // The cycle in ms, or none when the line's speed factor cannot make one
    // (logged once per line until the factor is valid again).
    std::optional<int32_t> CycleLengthMs(int32_t lineIndex);
    bool HasValidSpeedFactor(int32_t lineIndex) const;
    bool HasTimer(int32_t lineIndex) const { return productionTimerIds.count(lineIndex) != 0; }
    void CreateProductionTimer(int32_t lineIndex);
    void RestartAllProductionTimers();
    void FillSpeedBuffCache();
    // A purchase gear read from the save outside 1..16 counts as gear 1.
    static int32_t UsableGear(const Materials& material);
    // Pays one batch of the material when gold covers it; true when bought.
    static bool PayForBatch(Materials& material);
    void ListenToEvents(bool listen);

    void UpdateMoneySpeed(int32_t lineIndex, bool blocked);
    // UpdateMoneyTotalSpeedMax, unless this frame's sum still holds.
    void RefreshMoneyTotalSpeedMax();

    std::vector<bool> invalidSpeedLogged_;
    std::vector<float> priceScratch_;
    int64_t totalFrame_ = -1;
    bool totalStale_ = true;
};
