/*
 * Turns the stored product, design and rival records into the figures a battle uses: price,
 * attack, health, power, and the grade and text of the result. The player's side starts from a
 * line index, which Product resolves to a record; capacity or stock is then multiplied by the
 * price from GetProductPrice. The rival's side reads up to three slots from its EnemyData with
 * similar sums. Nothing is cached: the store is asked again on each call, and absent records lead
 * to neutral values rather than errors.
 */
#include "game/battle/BattleDataHelper.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ResMgr.h"
#include "game/framework/util/TextFormat.h"

namespace {

SaveLoadDatas* Store() { return SaveLoadDatas::Instance(); }

// The rebuild factor on the player's power, when the store has its record.
double PowerMultiplier() {
    SaveLoadDatas* store = Store();
    const RebuildData* rebuild = store ? store->RebuildData() : nullptr;
    // Without a record the factor is 1, which leaves the power as it is.
    return rebuild ? static_cast<double>(rebuild->BattlePowerMultiplier) : 1.0;
}

// (stock, price, capacity) of a rival's garment slot 1..3.
struct Slot {
    double stock, price, capacity;
};
Slot SlotOf(const EnemyData& e, int32_t k) {
    switch (k) {
        case 1: return {e.EnemyStockNum_1, e.EnemyPriceNum_1, e.EnemyCapityNum_1};
        case 2: return {e.EnemyStockNum_2, e.EnemyPriceNum_2, e.EnemyCapityNum_2};
        case 3: return {e.EnemyStockNum_3, e.EnemyPriceNum_3, e.EnemyCapityNum_3};
        // An unknown slot number gives zeros, which add nothing to a sum.
        default: return {0, 0, 0};
    }
}

}  // namespace

// Methods that call Store() again without a null test rely on this having returned true first.
bool BattleDataHelper::CheckInitialization() const {
    SaveLoadDatas* store = Store();
    return store && store->ProductData();
}

// The pointer leads into the store's own vector, so use it at once and do not keep it across
// changes to the product list. The sign is tested before the cast, since a negative index would
// turn into a huge size_t.
const ProductData* BattleDataHelper::Product(int32_t index) const {
    SaveLoadDatas* store = Store();
    const std::vector<ProductData>* products = store ? store->ProductData() : nullptr;
    if (!products || index < 0 || static_cast<size_t>(index) >= products->size()) return nullptr;
    return &(*products)[static_cast<size_t>(index)];
}

int32_t BattleDataHelper::GetUnlockedProductCount() const {
    if (!CheckInitialization()) return 0;
    const auto& products = *Store()->ProductData();
    return static_cast<int32_t>(std::count_if(products.begin(), products.end(),
                                              [](const ProductData& p) { return p.unLockState; }));
}

int32_t BattleDataHelper::GetClothTypeByIndex(int32_t index) const {
    const ProductData* p = Product(index);
    // -1 marks a missing product; the design lookups below turn it away with their tests on cloth.
    return p ? p->cloth : -1;
}

double BattleDataHelper::GetProductCapacity(int32_t index) const {
    const ProductData* p = Product(index);
    return p ? p->capacity : 0.0;
}

// The price comes from the unlocked design with the highest id for this cloth, else from the sell
// line with that id, else it is 0. With designs 5 and 9 unlocked and 12 locked, design 9 sets the
// price.
float BattleDataHelper::GetProductPrice(int32_t lineIndex) const {
    if (!CheckInitialization()) return 0.0f;
    const int32_t cloth = GetClothTypeByIndex(lineIndex);
    SaveLoadDatas* store = Store();
    if (const std::vector<FashionDesignData>* designs = store->FashionDesigns()) {
        const FashionDesignData* best = nullptr;
        for (const FashionDesignData& d : *designs)
            if (d.FashionId == cloth && d.unlockState && (!best || d.id > best->id)) best = &d;
        if (best) return best->clothPrice();
    }
    if (const std::vector<SellLineData>* lines = store->SellLineData())
        for (const SellLineData& line : *lines)
            if (line.id == cloth) return line.TheoreticalPrice();
    return 0.0f;
}

double BattleDataHelper::GetProductStock(int32_t index) const {
    if (!CheckInitialization()) return 0.0;
    const ProductData* p = Product(index);
    // The stock used in battle is the product's stockNumLimit(), and the health sums build on it.
    return p ? p->stockNumLimit() : 0.0;
}

std::string BattleDataHelper::GetProductName(int32_t index) const {
    const ProductData* p = Product(index);
    return p ? p->clothName : std::string();
}

std::tuple<int32_t, std::string, int32_t> BattleDataHelper::GetLatestFashionStyle(int32_t productIndex) const {
    const ProductData* p = Product(productIndex);
    if (!p) return {-1, std::string(), 0};
    // Starts with the product's own name and design index 0, which stand when no design is
    // unlocked for its cloth.
    std::tuple<int32_t, std::string, int32_t> style{p->cloth, p->clothName, 0};
    if (const std::vector<FashionDesignData>* designs = Store()->FashionDesigns()) {
        const FashionDesignData* best = nullptr;
        for (const FashionDesignData& d : *designs)
            if (d.FashionId == p->cloth && d.unlockState && (!best || d.id > best->id)) best = &d;
        // The id picks the newest design, but the tuple carries its DesignIndex; the two are
        // separate fields.
        if (best) {
            std::get<1>(style) = best->clothName;
            std::get<2>(style) = best->DesignIndex;
        }
    }
    return style;
}

bool BattleDataHelper::HasUnlockedFashionDesign(int32_t productIndex) const {
    if (!CheckInitialization()) return false;
    const int32_t cloth = GetClothTypeByIndex(productIndex);
    const std::vector<FashionDesignData>* designs = Store()->FashionDesigns();
    // Cloth numbers start at 1 here, so both 0 and the -1 of a missing product mean no design.
    if (cloth <= 0 || !designs) return false;
    return std::any_of(designs->begin(), designs->end(),
                       [cloth](const FashionDesignData& d) { return d.unlockState && d.FashionId == cloth; });
}

// Returns DesignIndex values in store order, not the designs' id fields.
std::vector<int32_t> BattleDataHelper::GetUnlockedFashionIds(int32_t productIndex) const {
    std::vector<int32_t> ids;
    if (!CheckInitialization()) return ids;
    const int32_t cloth = GetClothTypeByIndex(productIndex);
    const std::vector<FashionDesignData>* designs = Store()->FashionDesigns();
    if (cloth < 1 || !designs) return ids;
    for (const FashionDesignData& d : *designs)
        if (d.unlockState && d.FashionId == cloth) ids.push_back(d.DesignIndex);
    return ids;
}

double BattleDataHelper::CalculateCombatPower(int32_t lineIndex) const {
    // Capacity 10 at price 5 with a factor of 1.2 gives a power of 60.
    return GetProductCapacity(lineIndex) * static_cast<double>(GetProductPrice(lineIndex)) * PowerMultiplier();
}

// Negative entries are skipped, so a caller can pass a list with unfilled places.
double BattleDataHelper::CalculateTotalCombatPower(const std::vector<int32_t>& lineIndices) const {
    double total = 0.0;
    for (int32_t i : lineIndices)
        if (i >= 0) total += CalculateCombatPower(i);
    return total;
}

double BattleDataHelper::CalculateTotalHealthPoints(const std::vector<int32_t>& lineIndices) const {
    // An empty list gives a fixed 100. A list holding just negative entries is not empty and adds
    // up to 0.
    if (lineIndices.empty()) return 100.0;
    double total = 0.0;
    for (int32_t i : lineIndices)
        if (i >= 0) total += GetProductStock(i) * static_cast<double>(GetProductPrice(i));
    SaveLoadDatas* store = Store();
    // HpRateBonus is a whole factor, not an addition: 1.2 turns 500 into 600. A value of 0 or
    // below counts as 1, so an unset bonus does not wipe out the health.
    if (const PlayerBattleData* battle = store ? store->PlayerBattleData() : nullptr)
        total *= battle->HpRateBonus > 0.0f ? static_cast<double>(battle->HpRateBonus) : 1.0;
    return total;
}

// Attack speed comes from the record passed in, while the rebuild factor comes from the store.
// HpRateBonus plays no part in this figure.
double BattleDataHelper::CalculatePlayerTotalPower(const std::vector<int32_t>& productLines,
                                                   const PlayerBattleData* playerBattleData) const {
    if (!playerBattleData || productLines.empty()) return 0.0;
    double attack = 0.0, health = 0.0;
    for (int32_t i : productLines) {
        if (i < 0) continue;
        const double price = static_cast<double>(GetProductPrice(i));
        attack += GetProductCapacity(i) * price;
        health += GetProductStock(i) * price;
    }
    // Speed scales the attack alone, and health counts for a twentieth. Capacity 10, stock 200,
    // price 5 and speed 2 give 50 * 2 + 1000 / 20 = 150 before the rebuild factor.
    return (attack * static_cast<double>(playerBattleData->AttackSpeed) + health / 20.0) * PowerMultiplier();
}

double BattleDataHelper::CalculateEnemyTotalHealth(const EnemyData* enemyData) const {
    if (!enemyData) return 100.0;
    double total = 0.0;
    // EnemyTypeNum is capped at the three slots the record has; at 0 or below the loop does not
    // run and the fallback of 100 applies.
    for (int32_t k = 1; k <= std::min(enemyData->EnemyTypeNum, 3); ++k) {
        const Slot s = SlotOf(*enemyData, k);
        total += s.stock * s.price;
    }
    // A table fault (nothing counted, or figures that are not numbers) fights with 100.
    return total > 0.0 ? total : 100.0;
}

double BattleDataHelper::CalculateEnemyTotalPower(const EnemyData* enemyData) const {
    if (!enemyData || enemyData->EnemyTypeNum <= 0) return 0.0;
    double attack = 0.0, health = 0.0;
    for (int32_t k = 1; k <= std::min(enemyData->EnemyTypeNum, 3); ++k) {
        const Slot s = SlotOf(*enemyData, k);
        attack += s.price * s.capacity;
        health += s.price * s.stock;
    }
    // Keeps the same weights as CalculatePlayerTotalPower, so the two powers can be compared;
    // change them together. The rebuild factor is the player's alone.
    return attack * static_cast<double>(enemyData->EnemyAttackSpeed) + health / 20.0;
}

double BattleDataHelper::CalculateHealthPercentage(double currentHealth, double maxHealth) {
    // Written as a negated test so that NaN fails it too, as well as zero and negative maximums.
    if (!(maxHealth > 0.0)) return 0.0;
    const double percent = currentHealth / maxHealth * 100.0;
    // The result stays within 0 to 100: 30 of 120 gives 25, overkill gives 0 and health above the
    // maximum gives 100.
    if (!(percent > 0.0)) return 0.0;
    return percent > 100.0 ? 100.0 : percent;
}

// Level 1 is the clearest win. Exactly 50 and exactly 20 both fall in level 2.
int32_t BattleDataHelper::GetWinEvaluationLevel(double playerHealthPercent) {
    if (playerHealthPercent > 50.0) return 1;
    if (playerHealthPercent >= 20.0) return 2;
    return 3;
}

// Runs the other way from the win levels, as it looks at the rival's remaining health: 10 percent
// left is a near miss and gives 1, 80 percent gives 3.
int32_t BattleDataHelper::GetFailEvaluationLevel(double enemyHealthPercent) {
    if (enemyHealthPercent > 50.0) return 3;
    if (enemyHealthPercent >= 20.0) return 2;
    return 1;
}

// Expects a level from GetWinEvaluationLevel; other numbers get the plain word for victory.
std::string BattleDataHelper::GetWinEvaluationText(int32_t evaluationLevel) {
    switch (evaluationLevel) {
        case 1: return "轻松拿捏";
        case 2: return "稳操胜券";
        case 3: return "险胜一筹";
        default: return "胜利";
    }
}

// Goes with GetFailEvaluationLevel, so 1 is the narrow defeat and 3 the heavy one.
std::string BattleDataHelper::GetFailEvaluationText(int32_t evaluationLevel) {
    switch (evaluationLevel) {
        case 1: return "功败垂成";
        case 2: return "再接再厉";
        case 3: return "一败涂地";
        default: return "失败";
    }
}

std::shared_ptr<engine::TextureAsset> BattleDataHelper::GetProductSprite(int32_t index) const {
    const ProductData* p = Product(index);
    if (!p) return nullptr;
    // The texture is named after the cloth, not the list index: cloth 4 loads "ClothImage4".
    return ResMgr::Instance()->Load<engine::TextureAsset>(textformat::Fmt("ClothImage{0}", p->cloth));
}

// The bare product of capacity and price; CalculateCombatPower adds the rebuild factor on top.
double BattleDataHelper::GetProductPower(int32_t index) const {
    return GetProductCapacity(index) * static_cast<double>(GetProductPrice(index));
}

// One line's health without HpRateBonus, which CalculateTotalHealthPoints applies to the sum.
double BattleDataHelper::CalculateHealthPoints(int32_t lineIndex) const {
    return GetProductStock(lineIndex) * static_cast<double>(GetProductPrice(lineIndex));
}

double BattleDataHelper::GetProductionCapacity(int32_t lineIndex) const { return GetProductCapacity(lineIndex); }

bool BattleDataHelper::HasPolicyBonus(int32_t productIndex) const {
    SaveLoadDatas* store = Store();
    const std::vector<PolicyData>* policies = store ? store->PolicyData() : nullptr;
    if (!policies) return false;
    const std::string number = textformat::DefaultText(productIndex);
    const std::string name = GetProductName(productIndex);
    for (const PolicyData& p : *policies) {
        // A policy counts while it is owned and not cooling down; others are passed over before
        // their texts are searched.
        if (!p.ownState || p.isInCooldown) continue;
        if (p.policyDescribe.find(number) != std::string::npos) return true;
        if (p.policyTitle.find(name) != std::string::npos) return true;
    }
    return false;
}
