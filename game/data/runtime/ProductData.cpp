/*
 * Computes a production line's upgrade cost, capacity, speed factor and stock cap. Capacity is a
 * stored result, so CalculateCapacity has to run again after the level or the staff changes, while
 * cost, speed and cap read their modifiers at each call. The upgrade cost is seeded from the row's
 * text by InitializeCurrentUpgradeCost and then grown by UpdateUpgradeCostAfterUpgrade. The cost
 * reduction is applied only on reading, so it does not compound in the stored figure.
 */
#include "game/data/runtime/ProductData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/PeopleData.h"
#include "game/data/runtime/RecordLookup.h"

namespace {

// A decimal floating-point number ("1500", "1.5e3", " -2.5 "); anything
// else, including overflow to infinity, is no number.
std::optional<double> ParseDecimal(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::nullopt;
    size_t end = text.find_last_not_of(" \t\r\n") + 1;
    // std::from_chars takes a leading minus but no plus, so the plus is skipped here; a lone "+"
    // then leaves an empty range and is refused.
    if (text[begin] == '+') ++begin;
    if (begin >= end) return std::nullopt;
    double value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be consumed, so "12abc" is refused rather than read as 12. The finite
    // check turns away "inf" and "nan", which from_chars accepts.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double ProductData::baseUpgradeCost() const { return ParseDecimal(baseUpgradeCostString).value_or(0.0); }

double ProductData::upgradeCost() const {
    // The floor applies after the reduction: a stored 5 at a multiplier of 0.1 would be 0.5 and is
    // charged as 1.
    return std::max(1.0, currentUpgradeCost * static_cast<double>(GetCostReduceMultiplier()));
}

float ProductData::GetCostReduceMultiplier() const {
    return records::GarmentModifier(ModifierFamily::ProductCostReduce, id);
}

void ProductData::CalculateCapacity(const PeopleData* people) {
    int32_t staff = 0;
    const int32_t department = (id - 1) / 2 + 1;
    if (people && department >= 1 && department <= 6) staff = people->GetProductPeople(department);
    // With start 10, upgrade buff 1.5 at level 2, and a people buff of 2 with one worker, this is
    // 10 × 2.25 × 2 = 45. No staff makes the last factor 1.
    capacity = static_cast<double>(capacityStart) * std::pow(static_cast<double>(upgradeBuff), upgradeLevel) *
               std::pow(static_cast<double>(productPeopleBuff), staff);
}

float ProductData::GetSpeedAddMultiplier() const {
    return records::GarmentModifier(ModifierFamily::ProductSpeedAdd, id);
}

float ProductData::ActualProductionSpeedMultiplier() const {
    return productionSpeedMultiplier * GetSpeedAddMultiplier();
}

float ProductData::GetStockLimitAddMultiplier() const {
    return records::GarmentModifier(ModifierFamily::StockLimitAdd, id);
}

double ProductData::stockNumLimit() const {
    // Stays 1 at level 0 or with a buff of 1 or less, so stock levels cannot shrink the cap.
    double levels = 1.0;
    if (productStockLimitUpgradeBuff > 1.0f && productStockLimitLevel > 0)
        levels = std::pow(static_cast<double>(productStockLimitUpgradeBuff), productStockLimitLevel);
    // Policy 8 counts from the moment it is published, countdown or not.
    const float policy = 1.0f + records::OwnedPolicyBuff(8, false).value_or(0.0f);
    return static_cast<double>(policy) * (levels * static_cast<double>(originalStockNumLimit) *
                     static_cast<double>(GetStockLimitAddMultiplier()));
}

void ProductData::InitializeCurrentUpgradeCost() {
    // Only a cost that is not yet positive is seeded, so a saved cost survives a repeated call.
    if (currentUpgradeCost <= 0) currentUpgradeCost = baseUpgradeCost();
}

// Needs the seeding first, since multiplying 0 leaves 0.
void ProductData::UpdateUpgradeCostAfterUpgrade() { currentUpgradeCost *= static_cast<double>(upgradeCostBuff); }

// productStockLimitUpgradeBuff is not copied because it comes from the sell line; until it is set,
// its default of 1 leaves stock levels without effect.
ProductData ProductData::FromConfig(const ProductConfig& row) {
    ProductData out;
    out.id = row.id;
    out.type = row.type;
    out.clothName = row.clothName;
    out.cloth = row.cloth;
    out.originalStockNumLimit = row.originalStockNumLimit;
    out.costMaterialId = row.costMaterialId;
    out.costMaterialNum = row.costMaterialNum;
    out.upgradeBuff = row.upgradeBuff;
    out.upgradeCostBuff = row.upgradeCostBuff;
    out.capacityStart = row.capacityStart;
    out.productPeopleBuff = row.productPeopleBuff;
    out.unlockCondition = row.unlockCondition;
    out.baseUpgradeCostString = row.baseUpgradeCostString;
    return out;
}
