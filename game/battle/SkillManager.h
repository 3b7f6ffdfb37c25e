#pragma once
// SkillManager: the skill catalogue. It files the data store's skill records
// by id (the records themselves, not copies), fills the placeholders of their
// descriptions once, and makes the per-battle skill instances.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/battle/SkillInstance.h"
#include "game/framework/SingletonAutoMono.h"

namespace SkillSystem {

class SkillManager : public SingletonAutoMono<SkillManager> {
public:
    // Empties the cache and files every record of the store (a later record
    // of an id replaces an earlier one), formatting each description in place.
    void LoadSkillData();
    // The record of an id, or null; an empty cache is filled first.
    SkillData* GetSkillData(int32_t skillId);
    // The formatted description, or "未知技能" for an id not filed.
    std::string GetSkillDescription(int32_t skillId) const;
    // One instance per id with a record, in order; unknown ids are skipped.
    std::vector<SkillInstance> CreateSkillInstances(const std::vector<int32_t>& skillIds, bool isEnemy);
    // Fills "{dur}", "{e1v}", "{e1v%}", "{e2v}", "{e2v%}", "{cd}", "{tv}" and
    // "{tv%}"; a placeholder the skill has no value for stays as written.
    static std::string FormatSkillDescription(const SkillData* skillData);

    std::map<int32_t, SkillData*> skillDataCache;

protected:
    void SingletonAwake() override { LoadSkillData(); }
};

}  // namespace SkillSystem
