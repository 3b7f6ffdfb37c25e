#pragma once
// The rebuild: the game's prestige reset. Defeating certain rivals opens a
// rebuild moment; taking it resets production and sales to their starting
// state, sets the gold to the moment's amount and grants rebuild cards. The
// rebuild shop turns the cards into four permanent bonuses (gold gain,
// research speed, research limit, battle power). Moments are taken at most
// once each, in rising id order; taking one passes over every lower one.
//
// The rebuild panel shows the moments and calls ExecuteRebuild and
// BuyRebuildShopLevel; the shop's purchase rule lives here so that it holds
// whatever shows it.
#include <cstdint>
#include <optional>

#include "game/framework/SingletonAutoMono.h"

class RebuildRewardConfig;

class RebuildManager : public SingletonAutoMono<RebuildManager> {
public:
    // The moment the player can take now: the highest id above the last one
    // taken whose rival is defeated; null when there is none.
    const RebuildRewardConfig* GetCurrentAvailableRebuildMoment();
    // The next announced goal: the lowest id above the last one taken among
    // the moments marked as key; null when there is none.
    const RebuildRewardConfig* GetNextKeyRebuildMoment();
    // Performs the rebuild of the available moment and answers the rebuild
    // cards it granted; none (and nothing changed) when no moment is
    // available, so a moment that grants no card still reads as performed.
    std::optional<int32_t> ExecuteRebuild();
    // Cancels every running fashion design; the stakes are not returned.
    void StopAllDesigningFashion();
    void EnsureSellSystemUnlocked();

    // ---- the rebuild shop ----
    enum class ShopPurchase {
        Bought,
        NotEnoughCards,  // "提示" / "重建卡数量不足" on the panel
        TopLevel,        // the bonus has no further level
        Unavailable,     // no rebuild record, or no shop row for the type and level
    };
    // The level owned of a bonus type (1 to 4); a missing level counts as 1.
    int32_t GetRebuildShopLevel(int32_t shopType);
    // Rebuild cards the next level of the type costs; −1 when there is none.
    int32_t GetRebuildShopPrice(int32_t shopType);
    // Raises the bonus by one level for its price in rebuild cards, has the
    // data store recompute the rebuild multipliers, saves the whole state and
    // raises E_RebuildData_Updated. Any other answer changes nothing.
    ShopPurchase BuyRebuildShopLevel(int32_t shopType);
};
