/*
 * Works directly on the records of the shared data store, which each public method fetches anew,
 * so no progress is held in fields here. Two lookups scan the reward rows against the last moment
 * taken; ExecuteRebuild takes the available one, resets the economy records in place, cancels
 * running designs, saves, and only then raises the events for the reset records. The shop methods
 * share one level lookup and one row lookup, so the price shown and the price charged come from
 * the same row. A missing store or rebuild record yields null, a default level, −1 or Unavailable.
 */
#include "game/company/RebuildManager.h"

#include <set>
#include <string>

#include "game/company/CompanyStore.h"
#include "game/company/FashionLogic.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/EventCenter.h"

namespace {

SaveLoadDatas* Store() { return CompanyStore(); }
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }

// The shop row of a bonus type at a level, or null.
const RebuildShopConfig* ShopRow(const RebuildData& rebuild, int32_t type, int32_t level) {
    // The first matching row wins. The result points into AllShopConfigs, so it is valid only
    // while that list is left unchanged.
    for (const RebuildShopConfig& row : rebuild.AllShopConfigs)
        if (row.rebuildShopType == type && row.rebuildShopLevel == level) return &row;
    return nullptr;
}

}  // namespace

// ---- moments ----

const RebuildRewardConfig* RebuildManager::GetCurrentAvailableRebuildMoment() {
    SaveLoadDatas* store = Store();
    if (!store) return nullptr;
    const ::RebuildData* rebuild = store->RebuildData();
    const std::vector<::EnemyData>* enemies = store->EnemyData();
    if (!rebuild || !enemies || rebuild->AllRewardConfigs.empty()) return nullptr;
    std::set<std::string> defeated;
    // Rivals and reward rows are joined by name, not by id.
    for (const ::EnemyData& e : *enemies)
        if (e.IsDefeated) defeated.insert(e.EnemyName);
    if (defeated.empty()) return nullptr;
    // With 2 as the last id taken and the rivals of rows 3 and 5 defeated, row 5 is chosen. Taking
    // it stores 5, so row 3 can no longer be chosen.
    const RebuildRewardConfig* best = nullptr;
    for (const RebuildRewardConfig& row : rebuild->AllRewardConfigs)
        if (defeated.count(row.rebuildEnemyName) && row.id > rebuild->lastRebuildEnemyId && (!best || row.id > best->id))
            best = &row;
    return best;
}

const RebuildRewardConfig* RebuildManager::GetNextKeyRebuildMoment() {
    SaveLoadDatas* store = Store();
    const ::RebuildData* rebuild = store ? store->RebuildData() : nullptr;
    if (!rebuild) return nullptr;
    // Defeat is not checked here, so the goal may be a moment that can already be taken.
    const RebuildRewardConfig* next = nullptr;
    for (const RebuildRewardConfig& row : rebuild->AllRewardConfigs)
        if (row.rebuildCondition == 1 && row.id > rebuild->lastRebuildEnemyId && (!next || row.id < next->id))
            next = &row;
    return next;
}

// ---- the rebuild ----

std::optional<int32_t> RebuildManager::ExecuteRebuild() {
    const RebuildRewardConfig* available = GetCurrentAvailableRebuildMoment();
    if (!available) return std::nullopt;
    // Copied because the pointer leads into the store's own list, while the values are still
    // needed after the store has been changed and saved.
    const RebuildRewardConfig moment = *available;
    // No null checks are needed here: a moment was found, so the store and its rebuild record
    // exist.
    SaveLoadDatas* store = Store();
    ::RebuildData& rebuild = *store->RebuildData();

    rebuild.rebuildCardNum = records::AddClamped(rebuild.rebuildCardNum, moment.rebuildCardReward);
    rebuild.lastRebuildEnemyId = moment.id;

    // Gold is replaced, not added to; whatever the player held before is gone.
    if (::BaseResource* base = store->BaseResource()) base->goldNum = static_cast<double>(moment.rebuildGoldNum);

    if (std::vector<::ProductData>* lines = store->ProductData()) {
        for (size_t i = 0; i < lines->size(); ++i) {
            ::ProductData& line = (*lines)[i];
            // The starting line is the first by list position. It restarts unlocked at level 1
            // with 100 in stock; the others are locked and empty at level 0.
            const bool first = i == 0;
            line.upgradeLevel = first ? 1 : 0;
            line.unLockState = first;
            line.stockNum = first ? 100.0 : 0.0;
            line.currentUpgradeCost = line.baseUpgradeCost();
            // Goods on the truck go with the reset factory; the save counts
            // them in the factory stock, so they must not outlive it there.
            line.inTransitNum = 0;
        }
    }

    if (std::vector<::SellLineData>* shops = store->SellLineData()) {
        const std::vector<SellLineConfig>& rows = store->GetSellLineConfigs();
        for (size_t i = 0; i < shops->size(); ++i) {
            ::SellLineData& shop = (*shops)[i];
            const bool first = i == 0;
            shop.transportLevel = first ? 1 : 0;
            shop.sellLevel = first ? 1 : 0;
            shop.isUnlocked = first;
            // Starting costs come from the config row with the shop's id. A shop without such a
            // row keeps its present costs.
            for (const SellLineConfig& row : rows)
                if (row.id == shop.id) {
                    shop.transportUpgradeCost = row.transportUpgradeCost;
                    shop.sellUpgradeCost = row.sellUpgradeCost;
                    shop.sellLimitUpgradeCost = row.sellLimitUpgradeCost;
                    break;
                }
            shop.saleStockNum = 0;
        }
    }

    if (::PeopleData* people = store->PeopleData()) {
        // Product staff slots are numbered from 1 to 6, not from 0.
        for (int32_t d = 1; d <= 6; ++d) people->SetProductPeople(d, 0);
        people->Sell_People = 0;
        people->Transport_People = 0;
        people->Design_People = 0;
    }

    if (::PlayerBattleData* battle = store->PlayerBattleData()) battle->LastFormation.clear();

    // Must come before the save, so that the saved state no longer holds the cancelled designs as
    // running.
    StopAllDesigningFashion();
    // The loop above opens a shop by position, this call by id 1, so that shop ends up open
    // wherever it stands in the list.
    EnsureSellSystemUnlocked();

    store->SaveAllData();

    // Raised after every reset and the save, so handlers that read the store see the finished
    // state.
    Raise(E_EventType::E_Rebuild_Completed);
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_ProductData_Updated);
    Raise(E_EventType::E_SellLine_Updated);
    Raise(E_EventType::E_PeopleData_Updated);
    return moment.rebuildCardReward;
}

void RebuildManager::StopAllDesigningFashion() {
    SaveLoadDatas* store = Store();
    std::vector<::FashionDesignData>* designs = store ? store->FashionDesigns() : nullptr;
    if (!designs || designs->empty()) return;
    // Timers are stopped and the event raised only if a design was actually running.
    bool cleaned = false;
    for (::FashionDesignData& d : *designs)
        if (d.isDesigning) {
            d.CleanupDesign();
            cleaned = true;
        }
    if (!cleaned) return;
    // Every fashion page's timer: no cancelled attempt may complete later.
    FashionLogic::StopAllFashionTimers();
    Raise(E_EventType::E_FashionData_Updated);
}

void RebuildManager::EnsureSellSystemUnlocked() {
    SaveLoadDatas* store = Store();
    std::vector<::SellLineData>* shops = store ? store->SellLineData() : nullptr;
    if (!shops) return;
    for (::SellLineData& shop : *shops)
        if (shop.id == 1) {
            shop.isUnlocked = true;
            return;
        }
}

// ---- the rebuild shop ----

int32_t RebuildManager::GetRebuildShopLevel(int32_t shopType) {
    SaveLoadDatas* store = Store();
    const ::RebuildData* rebuild = store ? store->RebuildData() : nullptr;
    if (!rebuild) return 1;
    auto it = rebuild->ShopProgress.find(shopType);
    // A stored 0 is treated like a missing entry and reads as level 1.
    return (it != rebuild->ShopProgress.end() && it->second != 0) ? it->second : 1;
}

int32_t RebuildManager::GetRebuildShopPrice(int32_t shopType) {
    SaveLoadDatas* store = Store();
    const ::RebuildData* rebuild = store ? store->RebuildData() : nullptr;
    if (!rebuild) return -1;
    const RebuildShopConfig* row = ShopRow(*rebuild, shopType, GetRebuildShopLevel(shopType));
    // A row holds the cost of leaving its level, so a negative cost marks the top one. The caller
    // gets −1 for that and for a missing row alike; BuyRebuildShopLevel tells them apart.
    if (!row || row->rebuildCostNum < 0) return -1;
    return row->rebuildCostNum;
}

RebuildManager::ShopPurchase RebuildManager::BuyRebuildShopLevel(int32_t shopType) {
    SaveLoadDatas* store = Store();
    ::RebuildData* rebuild = store ? store->RebuildData() : nullptr;
    if (!rebuild) return ShopPurchase::Unavailable;
    const int32_t level = GetRebuildShopLevel(shopType);
    const RebuildShopConfig* row = ShopRow(*rebuild, shopType, level);
    if (!row) return ShopPurchase::Unavailable;
    if (row->rebuildCostNum < 0) return ShopPurchase::TopLevel;
    // Holding exactly the price is enough. At level 3 with a cost of 20 and 25 cards, 5 cards
    // remain and level 4 is stored.
    if (rebuild->rebuildCardNum < row->rebuildCostNum) return ShopPurchase::NotEnoughCards;
    rebuild->rebuildCardNum -= row->rebuildCostNum;
    rebuild->ShopProgress[shopType] = level + 1;
    // Has to follow the new level, and precede the event so that listeners find the recomputed
    // bonuses.
    store->UpdateRebuildBuffs();
    store->SaveAllData();
    Raise(E_EventType::E_RebuildData_Updated);
    return ShopPurchase::Bought;
}
