/*
 * Computes a sell line's unit price, truck and selling speeds, promotion times and stock cap. For
 * the price, the unlocked design with the highest DesignIndex supplies the base, PriceFromDesign
 * applies the modifier and rounds, and FinalSellPrice takes off the discount while a sale runs.
 * The same discount speeds up both transport and selling through PromotionSpeedFactor. Designs,
 * staff and buffs are fetched at each call and nothing is cached, so a changed level or staff
 * count shows at the next read.
 */
#include "game/data/runtime/SellLineData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/FashionDesignData.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/PeopleData.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/util/TextFormat.h"

namespace {

const std::vector<FashionDesignData>* Designs() {
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    return store ? store->GetFashionDesigns() : nullptr;
}

const PeopleData* People() {
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    return store ? store->GetPeopleData() : nullptr;
}

}  // namespace

float SellLineData::GetPriceBuffMultiplier() const { return records::GarmentModifier(ModifierFamily::PriceAdd, id); }

float SellLineData::BuffedInitialFashionPrice() const { return initialFashionPrice * GetPriceBuffMultiplier(); }

float SellLineData::TheoreticalPrice() const {
    const std::vector<FashionDesignData>* designs = Designs();
    if (!designs) return initialFashionPrice * GetPriceBuffMultiplier();
    // Stays null when the garment has no unlocked design, which PriceFromDesign answers with the
    // initial price. Of two designs with the same index, the first in the list wins.
    const FashionDesignData* best = nullptr;
    for (const FashionDesignData& d : *designs)
        if (d.unlockState && d.FashionId == id && (!best || d.DesignIndex > best->DesignIndex)) best = &d;
    return PriceFromDesign(best);
}

// Has to choose designs by the same test as TheoreticalPrice, so a change to the selection belongs
// in both.
void SellLineData::TheoreticalPrices(const std::vector<SellLineData>& lines, std::vector<float>& prices) {
    // Existing contents are overwritten, so a caller can pass the same vector again and reuse its
    // storage.
    prices.resize(lines.size());
    const std::vector<FashionDesignData>* designs = Designs();
    if (!designs) {
        // Delegating keeps the batch equal to the single price when there is no design list.
        for (size_t i = 0; i < lines.size(); ++i) prices[i] = lines[i].TheoreticalPrice();
        return;
    }
    // Entry i belongs to lines[i]. The pointers lead into the store's design list and are used
    // only within this call.
    std::vector<const FashionDesignData*> best(lines.size(), nullptr);
    for (const FashionDesignData& d : *designs) {
        if (!d.unlockState) continue;
        // The scan goes on after a match, so lines sharing an id would each get the design.
        for (size_t i = 0; i < lines.size(); ++i)
            if (d.FashionId == lines[i].id && (!best[i] || d.DesignIndex > best[i]->DesignIndex)) best[i] = &d;
    }
    for (size_t i = 0; i < lines.size(); ++i) prices[i] = lines[i].PriceFromDesign(best[i]);
}

float SellLineData::PriceFromDesign(const FashionDesignData* best) const {
    const float base = best ? static_cast<float>(best->baseClothPrice) : initialFashionPrice;
    // A base of 10 at a modifier of 1.25 gives 12.5, which the rounding below turns into 12.
    const float product = base * GetPriceBuffMultiplier();
    // Through a 32-bit whole number, as the shop has always priced; a product
    // beyond its range sells at the range's end rather than wrapping round.
    return static_cast<float>(records::ToInt32Clamped(textformat::RoundHalfEven(static_cast<double>(product))));
}

float SellLineData::FinalSellPrice() const {
    const float price = TheoreticalPrice();
    // The discount comes after the rounding, so a sale price can be fractional: 15 at 0.5 sells
    // for 7.5.
    return isOnSale ? price * discountNum : price;
}

float SellLineData::GetPreviewSpeedBuff(float discount) const {
    // The discount is the share of the price still paid. At 0.8 the factor is 8 / 4.2, about 1.9;
    // at 0.5 it is 15.5 / 4.2, about 3.7. Above roughly 0.952 the quotient falls below 1, and the
    // floor keeps a slight discount from slowing the line.
    const float factor = std::max(1.0f, (28.0f - 25.0f * discount) / 4.2f);
    return factor * records::Modifier(ModifierType::SalePlaneSellAdd);
}

double SellLineData::PromotionSpeedFactor() const {
    // Outside a sale the factor is exactly 1, so neither discountNum nor the sale modifier affects
    // the speeds.
    return isOnSale ? static_cast<double>(GetPreviewSpeedBuff(discountNum)) : 1.0;
}

double SellLineData::ActualTransportSpeed() const {
    const PeopleData* people = People();
    const int32_t staff = people ? people->Transport_People : 0;
    // With speed 2, an upgrade buff of 1.5 at level 2, and a people buff of 2 with one worker, an
    // ordinary day gives 2 × 2.25 × 2 = 9. Without staff the people factor is 1, so the truck
    // still runs.
    return transportSpeed * std::pow(static_cast<double>(transportUpgradeBuff), transportLevel) *
           std::pow(static_cast<double>(transportPeopleBuff), staff) * PromotionSpeedFactor();
}

double SellLineData::ActualSellSpeed() const {
    const PeopleData* people = People();
    const int32_t staff = people ? people->Sell_People : 0;
    // Same shape as ActualTransportSpeed but with the selling staff and level, so transport
    // upgrades leave it unchanged.
    return sellSpeed * std::pow(static_cast<double>(sellUpgradeBuff), sellLevel) *
           std::pow(static_cast<double>(sellPeopleBuff), staff) * PromotionSpeedFactor();
}

double SellLineData::SaleLastTime() const {
    // The default 20 diamonds buy 200 seconds; a modifier of 1.5 then makes it 300.
    const float seconds = static_cast<float>(salePutInDiamond) * PROMOTION_SECONDS_PER_DIAMOND;
    return static_cast<double>(seconds * records::Modifier(ModifierType::AddSaleLastTime));
}

double SellLineData::SaleIntervalBaseTime() const {
    // The modifier is a factor, not a number of seconds taken off: 0.5 turns an interval of 600
    // into 300, and 1 leaves it as it is.
    return static_cast<double>(records::Modifier(ModifierType::ReduceSaleIntervals) * originalSaleIntervalTime);
}

float SellLineData::GetStockLimitAddMultiplier() const {
    // Reads the same family and index as ProductData::GetStockLimitAddMultiplier, so one modifier
    // moves both the factory and the shop cap of a garment.
    return records::GarmentModifier(ModifierFamily::StockLimitAdd, id);
}

double SellLineData::SellNumLimit() const {
    // Passing false counts policy 8 even during its countdown, as ProductData::stockNumLimit does;
    // an unowned policy leaves the factor at 1.
    const float policy = 1.0f + records::OwnedPolicyBuff(8, false).value_or(0.0f);
    return originalSellNumLimit * std::pow(static_cast<double>(sellLimitUpgradeBuff), sellLimitLevel) *
           static_cast<double>(GetStockLimitAddMultiplier()) * static_cast<double>(policy);
}

int32_t SellLineData::GetCurrentFashionId() const {
    const std::vector<FashionDesignData>* designs = Designs();
    // Ids of 0 or below are turned away, so a result of 0 can only mean that there is no garment
    // to show.
    if (!designs || id <= 0) return 0;
    // An existence test, so the first unlocked design is enough; the result is the line's own id,
    // not a design index.
    for (const FashionDesignData& d : *designs)
        if (d.unlockState && d.FashionId == id) return id;
    return 0;
}

// The three running upgrade costs for transport, selling and the sell limit are not set here and
// start at 0 in a fresh record.
SellLineData SellLineData::FromConfig(const SellLineConfig& row) {
    SellLineData out;
    out.id = row.id;
    out.clothName = row.clothName;
    out.transportSpeed = row.transportSpeed;
    out.sellSpeed = row.sellSpeed;
    out.initialFashionPrice = row.initialFashionPrice;
    out.originalSellNumLimit = row.originalSellNumLimit;
    out.transportPeopleBuff = row.transportPeopleBuff;
    out.sellPeopleBuff = row.sellPeopleBuff;
    out.transportUpgradeBuff = row.transportUpgradeBuff;
    out.sellUpgradeBuff = row.sellUpgradeBuff;
    out.sellLimitUpgradeBuff = row.sellLimitUpgradeBuff;
    out.transportUpgradeCostBuff = row.transportUpgradeCostBuff;
    out.sellUpgradeCostBuff = row.sellUpgradeCostBuff;
    out.sellLimitUpgradeCostBuff = row.sellLimitUpgradeCostBuff;
    out.productStockLimitUpgradeBuff = row.productStockLimitUpgradeBuff;
    out.productStockLimitUpgradeCost = row.productStockLimitUpgradeCost;
    out.originalSaleIntervalTime = row.originalSaleIntervalTime;
    return out;
}
