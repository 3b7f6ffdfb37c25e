/*
 * Computes the player's battle figures once, in the constructor, from a configuration row and the
 * buff values in force at that moment. Nothing here recomputes them, so a later buff change needs
 * a newly constructed record.
 */
#include "game/data/runtime/PlayerBattleData.h"

#include "game/data/buff/BuffSystem.h"
#include "game/data/config/BattleConfigs.h"
#include "game/data/runtime/RecordLookup.h"

PlayerBattleData::PlayerBattleData(const PlayerBattleConfig& config) {
    const BuffSystem* registry = BuffSystem::Instance();
    // Without a registry the speed bonus is 0 because it is added, and the crit factor is 1
    // because it multiplies.
    const float speedBonus = registry ? registry->GetAttackSpeedFragmentBonus() : 0.0f;
    const float critFactor = registry ? registry->GetCritDamageFragmentBonus() : 1.0f;
    id = config.id;
    AttackSpeed = config.baseAttackSpeed + speedBonus;
    CriticalRate = config.baseCriticalRate + records::Modifier(ModifierType::BattleCritRateAdd);
    CriticalDamage = config.baseCriticalDamage * critFactor;
    MissRate = config.baseMissRate + records::Modifier(ModifierType::BattleMissRateAdd);
    VampireRate = config.baseVampireRate + records::Modifier(ModifierType::BattleVampireRateAdd);
    DamageReduceRate = config.baseDamageReduceRate + records::Modifier(ModifierType::BattleDamageReduceRateAdd);
    CureReduceRate = config.baseCureReduceRate + records::Modifier(ModifierType::BattleCureReduceRateAdd);
    const float health = records::Modifier(ModifierType::BattleHpAdd);
    // The modifier is the whole factor, not an addition to 1: 1.2 stays 1.2.
    HpRateBonus = health > 0.0f ? health : 1.0f;
}
