#pragma once
#include <cstdint>
#include <string>

// One row of the skill table "tbskill", bound by member name; a key missing
// from a row leaves its member at 0 or empty.
class SkillDataTable {
public:
    int32_t id = 0;
    std::string name;
    std::string description;
    int32_t type = 0;
    int32_t trigger = 0;
    float triggerValue = 0;
    float duration = 0;
    float cooldown = 0;
    int32_t effect1_target = 0;
    int32_t effect1_type = 0;
    float effect1_value = 0;
    int32_t effect1_isMultiplier = 0;
    int32_t effect2_target = 0;
    int32_t effect2_type = 0;
    float effect2_value = 0;
    int32_t effect2_isMultiplier = 0;
};
