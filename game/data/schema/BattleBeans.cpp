/*
 * Ties the JSON keys of the three battle tables to the members of their row classes. Each class
 * has one column list, and both directions run through it: the constructor hands it to ReadColumns
 * to fill the row from a node, and ToString hands it to FormatColumns to print the row. A member
 * added to a class therefore also needs an entry in its list, or it keeps its default and is
 * missing from the text. The Deserialize functions only wrap the constructor in a shared pointer.
 */
#include "game/data/schema/BattleBeans.h"

#include "game/data/schema/BeanColumns.h"

namespace cfg {

std::span<const detail::Column<Enemy>> Enemy::Columns() {
    // The list must be static: the function returns a span, which owns nothing, and a plain local
    // array would be gone once the call ends. It is built once and shared by all rows. The keys
    // have to match the data files letter by letter, so spellings such as "CallengeDiamondNum" and
    // "EnemyCapityNum_1" cannot be tidied here alone.
    static const detail::Column<Enemy> columns[] = {
        {"id", &Enemy::Id},
        {"EnemyName", &Enemy::EnemyName},
        {"ChapterId", &Enemy::ChapterId},
        {"EnemyTypeNum", &Enemy::EnemyTypeNum},
        {"EnemyAttackSpeed", &Enemy::EnemyAttackSpeed},
        {"EnemyClothType_1", &Enemy::EnemyClothType1},
        {"EnemyStockNum_1", &Enemy::EnemyStockNum1},
        {"EnemyPriceNum_1", &Enemy::EnemyPriceNum1},
        {"EnemyCapityNum_1", &Enemy::EnemyCapityNum1},
        {"EnemyClothType_2", &Enemy::EnemyClothType2},
        {"EnemyStockNum_2", &Enemy::EnemyStockNum2},
        {"EnemyPriceNum_2", &Enemy::EnemyPriceNum2},
        {"EnemyCapityNum_2", &Enemy::EnemyCapityNum2},
        {"EnemyClothType_3", &Enemy::EnemyClothType3},
        {"EnemyStockNum_3", &Enemy::EnemyStockNum3},
        {"EnemyPriceNum_3", &Enemy::EnemyPriceNum3},
        {"EnemyCapityNum_3", &Enemy::EnemyCapityNum3},
        {"RewardDiamond", &Enemy::RewardDiamond},
        {"RewardStockCard", &Enemy::RewardStockCard},
        {"RewardBuildCard", &Enemy::RewardBuildCard},
        {"CallengeDiamondNum", &Enemy::CallengeDiamondNum},
        {"BattleTime", &Enemy::BattleTime},
        {"PlayerLineNum", &Enemy::PlayerLineNum},
        {"ChapterName", &Enemy::ChapterName},
        {"CriticalRate", &Enemy::CriticalRate},
        {"CriticalDamage", &Enemy::CriticalDamage},
        {"MissRate", &Enemy::MissRate},
        {"VampireRate", &Enemy::VampireRate},
        {"DamageReduceRate", &Enemy::DamageReduceRate},
        {"CureReduceRate", &Enemy::CureReduceRate},
        {"Skill1Id", &Enemy::Skill1Id},
        {"Skill2Id", &Enemy::Skill2Id},
        {"Skill3Id", &Enemy::Skill3Id},
    };
    return columns;
}

// The members already hold their defaults when the body runs, and the columns then overwrite them.
// If reading throws, construction does not finish, so no half-filled row reaches the caller.
Enemy::Enemy(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Enemy> Enemy::DeserializeEnemy(const JsonNode& node) { return std::make_shared<Enemy>(node); }

std::string Enemy::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<PlayerBattle>> PlayerBattle::Columns() {
    // Most keys here start with a small letter while the members start with a capital;
    // "HpRateBonus" is the exception and is spelled the same on both sides.
    static const detail::Column<PlayerBattle> columns[] = {
        {"id", &PlayerBattle::Id},
        {"baseAttackSpeed", &PlayerBattle::BaseAttackSpeed},
        {"baseCriticalRate", &PlayerBattle::BaseCriticalRate},
        {"baseCriticalDamage", &PlayerBattle::BaseCriticalDamage},
        {"baseMissRate", &PlayerBattle::BaseMissRate},
        {"baseVampireRate", &PlayerBattle::BaseVampireRate},
        {"baseDamageReduceRate", &PlayerBattle::BaseDamageReduceRate},
        {"baseCureReduceRate", &PlayerBattle::BaseCureReduceRate},
        {"HpRateBonus", &PlayerBattle::HpRateBonus},
    };
    return columns;
}

PlayerBattle::PlayerBattle(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<PlayerBattle> PlayerBattle::DeserializePlayerBattle(const JsonNode& node) { return std::make_shared<PlayerBattle>(node); }

std::string PlayerBattle::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<Skill>> Skill::Columns() {
    // The effect keys carry an underscore that the member names drop: "effect1_isMultiplier" fills
    // Effect1IsMultiplier. Both effect groups list target, type, value and multiplier in the same
    // order.
    static const detail::Column<Skill> columns[] = {
        {"id", &Skill::Id},
        {"name", &Skill::Name},
        {"description", &Skill::Description},
        {"type", &Skill::Type},
        {"trigger", &Skill::Trigger},
        {"triggerValue", &Skill::TriggerValue},
        {"duration", &Skill::Duration},
        {"cooldown", &Skill::Cooldown},
        {"effect1_target", &Skill::Effect1Target},
        {"effect1_type", &Skill::Effect1Type},
        {"effect1_value", &Skill::Effect1Value},
        {"effect1_isMultiplier", &Skill::Effect1IsMultiplier},
        {"effect2_target", &Skill::Effect2Target},
        {"effect2_type", &Skill::Effect2Type},
        {"effect2_value", &Skill::Effect2Value},
        {"effect2_isMultiplier", &Skill::Effect2IsMultiplier},
    };
    return columns;
}

Skill::Skill(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

// Each call makes a new row object; an exception from the constructor passes through make_shared
// to the caller.
std::shared_ptr<Skill> Skill::DeserializeSkill(const JsonNode& node) { return std::make_shared<Skill>(node); }

std::string Skill::ToString() const { return detail::FormatColumns(*this, Columns()); }

}  // namespace cfg
