/*
 * Declares the row types of the enemy, player battle and skill tables, each a plain set of public
 * values built from one JSON node. Columns() describes a type's members once, for reading and for
 * printing. Through BeanBase a row can be printed and asked for its type id without knowing its
 * class. The number in ID identifies the type, whereas the member Id identifies the row.
 */
#pragma once
// Row beans of the battle tables.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/schema/Bean.h"
#include "game/data/schema/JsonNode.h"

namespace cfg {

namespace detail {
// A forward declaration is enough to name the span type in the declarations below; code that walks
// the columns needs the full definition from BeanColumns.h.
template <class B>
struct Column;
}  // namespace detail

// One row of "tbenemy".
class Enemy final : public BeanBase {
public:
    // Hashed at compile time from the literal, not from the class itself, so renaming the class
    // alone leaves the type id as it was.
    static constexpr int32_t ID = TypeIdOf("Enemy");

    // Declaring this constructor removes the default one, so a row cannot be created empty and
    // filled later.
    explicit Enemy(const JsonNode& node);
    static std::shared_ptr<Enemy> DeserializeEnemy(const JsonNode& node);

    int32_t Id = 0;
    std::string EnemyName;
    int32_t ChapterId = 0;
    int32_t EnemyTypeNum = 0;
    float EnemyAttackSpeed = 0;
    // First of three groups of type, stock, price and capacity, numbered 1 to 3. The type is an
    // integer, the other figures are doubles.
    int32_t EnemyClothType1 = 0;
    double EnemyStockNum1 = 0;
    double EnemyPriceNum1 = 0;
    double EnemyCapityNum1 = 0;
    int32_t EnemyClothType2 = 0;
    double EnemyStockNum2 = 0;
    double EnemyPriceNum2 = 0;
    double EnemyCapityNum2 = 0;
    int32_t EnemyClothType3 = 0;
    double EnemyStockNum3 = 0;
    double EnemyPriceNum3 = 0;
    double EnemyCapityNum3 = 0;
    int32_t RewardDiamond = 0;
    int32_t RewardStockCard = 0;
    int32_t RewardBuildCard = 0;
    double CallengeDiamondNum = 0;
    int32_t BattleTime = 0;
    int32_t PlayerLineNum = 0;
    std::string ChapterName;
    float CriticalRate = 0;
    float CriticalDamage = 0;
    float MissRate = 0;
    float VampireRate = 0;
    float DamageReduceRate = 0;
    float CureReduceRate = 0;
    // Plain numbers: ResolveRef does nothing, so loading a row links it to no Skill object.
    int32_t Skill1Id = 0;
    int32_t Skill2Id = 0;
    int32_t Skill3Id = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Enemy>> Columns();
};

// One row of "tbplayerbattle".
class PlayerBattle final : public BeanBase {
public:
    // Twelve letters overflow 32 bits, so this id depends on the hash's unsigned wrap-around.
    static constexpr int32_t ID = TypeIdOf("PlayerBattle");

    explicit PlayerBattle(const JsonNode& node);
    static std::shared_ptr<PlayerBattle> DeserializePlayerBattle(const JsonNode& node);

    int32_t Id = 0;
    float BaseAttackSpeed = 0;
    float BaseCriticalRate = 0;
    float BaseCriticalDamage = 0;
    float BaseMissRate = 0;
    float BaseVampireRate = 0;
    float BaseDamageReduceRate = 0;
    float BaseCureReduceRate = 0;
    float HpRateBonus = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<PlayerBattle>> Columns();
};

// One row of "tbskill".
class Skill final : public BeanBase {
public:
    // The five letters take the hash through 83, 2680, 83185 and 2578843 to 79944241, which fits
    // without wrapping.
    static constexpr int32_t ID = TypeIdOf("Skill");

    explicit Skill(const JsonNode& node);
    static std::shared_ptr<Skill> DeserializeSkill(const JsonNode& node);

    int32_t Id = 0;
    std::string Name;
    std::string Description;
    int32_t Type = 0;
    int32_t Trigger = 0;
    float TriggerValue = 0;
    float Duration = 0;
    float Cooldown = 0;
    int32_t Effect1Target = 0;
    int32_t Effect1Type = 0;
    float Effect1Value = 0;
    // Stored as an int32 rather than a bool, like its counterpart in the second effect group.
    int32_t Effect1IsMultiplier = 0;
    int32_t Effect2Target = 0;
    int32_t Effect2Type = 0;
    float Effect2Value = 0;
    int32_t Effect2IsMultiplier = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Skill>> Columns();
};

}  // namespace cfg
