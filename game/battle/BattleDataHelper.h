#pragma once
// BattleDataHelper: the one place where the battle mode turns the company's
// economy into battle numbers. A line is a product of the data store's
// product list (by index); its capacity and price make its damage, its stock
// limit and price the health it brings, both together its combat power. It
// also sums these over a line-up (entries below 0 are empty slots), gives the
// rival's health and power from its row, and grades a battle's result.
//
// It holds no state: every call reads the live records.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/framework/SingletonAutoMono.h"

class EnemyData;
class PlayerBattleData;
class ProductData;
namespace engine {
class TextureAsset;
}

class BattleDataHelper : public SingletonAutoMono<BattleDataHelper> {
public:
    // The data store exists and holds its product list.
    bool CheckInitialization() const;

    // ---- line lookups (an index outside the product list is out of range) ----
    int32_t GetUnlockedProductCount() const;
    int32_t GetClothTypeByIndex(int32_t index) const;         // −1 out of range
    double GetProductCapacity(int32_t index) const;           // 0 out of range
    // The price damage, health and power are built on: the unlocked design of
    // the line's garment with the highest id, else the garment's sell line.
    float GetProductPrice(int32_t lineIndex) const;
    double GetProductStock(int32_t index) const;              // the stock limit, not the stock held
    std::string GetProductName(int32_t index) const;
    // (cloth type, name, design index) of the line's newest unlocked style.
    std::tuple<int32_t, std::string, int32_t> GetLatestFashionStyle(int32_t productIndex) const;
    bool HasUnlockedFashionDesign(int32_t productIndex) const;
    std::vector<int32_t> GetUnlockedFashionIds(int32_t productIndex) const;

    // ---- figures ----
    double CalculateCombatPower(int32_t lineIndex) const;
    double CalculateTotalCombatPower(const std::vector<int32_t>& lineIndices) const;
    // The player's maximum health: 100 for an empty list, 0 for one of empty slots only.
    double CalculateTotalHealthPoints(const std::vector<int32_t>& lineIndices) const;
    // 0 without a battle record or for an empty list.
    double CalculatePlayerTotalPower(const std::vector<int32_t>& productLines,
                                     const PlayerBattleData* playerBattleData) const;
    double CalculateEnemyTotalHealth(const EnemyData* enemyData) const;
    double CalculateEnemyTotalPower(const EnemyData* enemyData) const;

    // ---- grades ----
    static double CalculateHealthPercentage(double currentHealth, double maxHealth);
    static int32_t GetWinEvaluationLevel(double playerHealthPercent);
    static int32_t GetFailEvaluationLevel(double enemyHealthPercent);
    static std::string GetWinEvaluationText(int32_t evaluationLevel);
    static std::string GetFailEvaluationText(int32_t evaluationLevel);

    // ---- queries nothing in the game calls ----
    // The garment picture "ClothImage{0}" of the built-in folder; none out of range.
    std::shared_ptr<engine::TextureAsset> GetProductSprite(int32_t index) const;
    double GetProductPower(int32_t index) const;       // capacity × price, no rebuild factor
    double CalculateHealthPoints(int32_t lineIndex) const;
    double GetProductionCapacity(int32_t lineIndex) const;
    bool HasPolicyBonus(int32_t productIndex) const;

private:
    // The product at `index`, or null (no store, no list, out of range).
    const ProductData* Product(int32_t index) const;
};
