#pragma once
#include <cstdint>

// The skill table's coded columns.

// "type": a skill's kind.
enum class E_SkillType : int32_t {
    Passive = 0,
    Triggered = 1,
    Timed = 2,
};

// "trigger": what sets a skill off; "triggerValue" is its parameter.
enum class E_TriggerCondition : int32_t {
    None = 0,
    BattleStart = 1,
    TimePassed = 2,       // seconds, against the remaining battle time
    HealthThreshold = 3,  // fraction of the owner's maximum health
    OnHit = 4,
    OnCritical = 5,
    OnDodge = 6,
    OnTakeDamage = 7,
    Periodic = 8,         // period in seconds
};

// "effect1_target" / "effect2_target": the side an effect acts on, seen from the skill's owner.
enum class E_EffectTarget : int32_t {
    Self = 0,
    Enemy = 1,
    Both = 2,
};

// "effect1_type" / "effect2_type": an effect's kind.
enum class E_EffectType : int32_t {
    AttackSpeed = 0,
    Damage = 1,
    DodgeRate = 2,
    CritRate = 3,
    PeriodicHeal = 4,
    DisableLine = 5,
    DamageReduction = 6,
    FlatDamageReduction = 7,
    CounterDamage = 8,
    ItemTypeDamageFilter = 9,
    LifeSteal = 10,
    RelativeAttackSpeed = 11,
    PeriodicSelfDamage = 12,
    AfterEffectDisableAttack = 13,
    TemporaryEffect = 14,
    ReduceMaxHealth = 15,
    SetHealingReduction = 16,
    FixedAttackSpeed = 17,
    FixedDodgeRate = 18,
    FixedCritRate = 19,
    DisableAttack = 20,
    CritDamage = 21,
    ReduceEnemyDamage = 22,
};
