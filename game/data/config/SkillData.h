#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/config/SkillEnums.h"

// One effect of a skill.
class SkillEffect {
public:
    E_EffectTarget target = E_EffectTarget::Self;
    E_EffectType effectType = E_EffectType::AttackSpeed;
    float value = 0;
    bool isMultiplier = false;
};

// A skill definition as the data store builds it from a table row.
class SkillData {
public:
    int32_t id = 0;
    std::string name;
    std::string description;
    E_SkillType type = E_SkillType::Passive;
    E_TriggerCondition trigger = E_TriggerCondition::None;
    float triggerValue = 0;
    float duration = 0;   // seconds active; 0 or less: for the rest of the battle
    float cooldown = 0;
    std::vector<SkillEffect> effects;  // 0 to 2, first effect first
};
