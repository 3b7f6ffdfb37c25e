#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class ISellDisplay;
class SellLineData;

// Moves finished goods from the factory to the shops and turns them into
// gold. One truck shuttles between the two: when idle it is loaded from the
// factory stock of every line, drives 6 seconds across the sales page and
// unloads into the shops; every second each sell line sells part of its
// shop stock. It also buys the shared transport and sell upgrades and runs
// the sales promotion and its cool-down on wall-clock timers.
//
// Goods on the truck have left the factory stock but still count in it when
// the game is saved, so quitting during a trip loses nothing.
class SellLogic : public engine::Behaviour {
public:
    static constexpr float SELL_INTERVAL = 1.0f;
    static constexpr float DISPATCH_INTERVAL = 1.0f;
    static constexpr float LOGIC_CALCULATION_INTERVAL = 10.0f;
    static constexpr float ANIMATION_DURATION = 6.0f;
    static constexpr float TRANSPORT_DISTANCE = 440.0f;

    enum class UpgradeType : int32_t { Transport = 0, Sell = 1 };

    // One sell line's share of a trip.
    struct TransportInfo {
        double amount = 0;
        int32_t productId = 0;      // the production line's id
        int32_t sellLineIndex = 0;  // position in the sell-line list
    };

    float transportProgress = 0.0f;
    double nextTransportAmount = 0;
    float initialCarPosX = 0.0f;
    int32_t sellTimerId = 0;
    int32_t transportTimerId = 0;
    std::vector<TransportInfo> currentTransports;
    bool isTransporting = false;
    double transportStartTime = 0;  // scaled game seconds
    bool isInitialized = false;

    // Binds the truck display; trips may start from then on.
    void InitTransportUI(ISellDisplay* display);

    // ---- upgrades ----
    void UpgradeAllOrderSpeed() { UpgradeAllSellLines(UpgradeType::Transport); }
    void UpgradeAllTransportSpeed() { UpgradeAllSellLines(UpgradeType::Transport); }
    void UpgradeAllSellSpeed() { UpgradeAllSellLines(UpgradeType::Sell); }
    bool UpgradeAllSellLines(UpgradeType type);
    bool UpgradeSellLine(int32_t sellLineIndex, UpgradeType type);
    void UpgradeTransportSpeed(int32_t i) { UpgradeSellLine(i, UpgradeType::Transport); }
    void UpgradeOrderSpeed(int32_t i) { UpgradeSellLine(i, UpgradeType::Transport); }
    void UpgradeSellSpeed(int32_t i) { UpgradeSellLine(i, UpgradeType::Sell); }

    // ---- trips and sales ----
    bool IsOnSale() const;
    bool IsSellSystemUnlocked() const;
    void ProcessSales();
    void UpdateSellLogic();
    void CheckAndStartTransport();
    void CalculateNextTransportAmount();
    void StartNewTransport();
    void DeductProductsFromStock();
    void ProcessTransport();
    void StartSellTimer();
    void StopSellTimer();
    void StartTransportTimer();
    void StopTransportTimer();
    void ResetTransportUI();
    void UpdateTransportUI(float progress);
    void UpdateClothPrice(int32_t /*fashionId*/, float /*newPrice*/) {}

    // ---- promotions ----
    void StartSale();
    void EndSale();
    void StartIntervalTimer();
    void RestorePromotionStates();

    // Who answers whether the sales system is unlocked (the system-unlock
    // manager installs itself here). Without an answerer the guide's
    // progress decides: the sales system opens at guide step 4.
    static void SetSellSystemUnlockedQuery(std::function<bool()> query);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static std::vector<SellLineData>* SellLines();
    ISellDisplay* Display() const;
    // What the sell line at this index takes on the next trip, and from which production line.
    double LoadOf(int32_t sellLineIndex) const;
    void OnRebuildCompleted();
    void OnFashionDesignPriceUpdated(const std::pair<int32_t, float>& /*price*/) {}
    void DropTrip();
    // Ends the promotion at `endTimestamp`; the cool-down is measured from
    // there (now, or the real end of a promotion that ran out while the
    // game was closed).
    void EndSaleAt(int64_t endTimestamp, bool endsNow);
    void OnSaleTimeUpdate(double remaining);
    void OnIntervalTimeUpdate(double remaining);
    void OnIntervalEnd();
    void ListenToEvents(bool listen);

    ISellDisplay* display_ = nullptr;
    std::shared_ptr<engine::LifeToken> displayLife_;  // set when the display is an engine object
    // The load the truck label shows, and on which display: the label is
    // formatted again only when either changes, not every frame of a trip.
    double carNumShown_ = 0;
    const ISellDisplay* carNumShownOn_ = nullptr;
    static inline std::function<bool()> sellSystemUnlockedQuery_;
};
