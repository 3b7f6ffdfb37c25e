#pragma once
#include <cstdint>
#include <utility>
#include <string>

// Payload of a skill taking effect or ending.
class SkillEventData {
public:
    SkillEventData(int32_t id, std::string name, bool enemy)
        : skillId(id), skillName(std::move(name)), isEnemySkill(enemy) {}

    int32_t skillId;
    std::string skillName;
    bool isEnemySkill;  // the skill belongs to the rival
};
