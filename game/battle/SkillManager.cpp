/*
 * Builds an id lookup over the store's skill records and turns their description templates into
 * finished text. LoadSkillData formats and files the records, GetSkillData loads on demand, and
 * CreateSkillInstances wraps the records found for a battle. Cache and instances point at the
 * store's records, so that list must not reallocate while they are in use.
 */
#include "game/battle/SkillManager.h"

#include <cmath>

#include "game/data/runtime/RecordLookup.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/util/TextFormat.h"

namespace SkillSystem {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement is never itself searched. The
    // text to find must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// x × 100 in single precision, rounded half to even, and "%".
std::string PercentText(float x) {
    // For example 0.15 gives "15%", and 0.125 gives 12.5, which rounds to the even "12%".
    const float hundredfold = x * 100.0f;
    return textformat::DefaultText(records::ToInt64Clamped(textformat::RoundHalfEven(static_cast<double>(hundredfold)))) + "%";
}

}  // namespace

void SkillManager::LoadSkillData() {
    skillDataCache.clear();
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    std::vector<SkillData>* skills = store ? store->SkillData() : nullptr;
    if (!skills || skills->empty()) return;
    for (SkillData& skill : *skills) {
        // The template is overwritten, so a second load finds the filled placeholders gone and
        // leaves those numbers as they are.
        skill.description = FormatSkillDescription(&skill);
        skillDataCache[skill.id] = &skill;
    }
}

SkillData* SkillManager::GetSkillData(int32_t skillId) {
    if (skillDataCache.empty()) LoadSkillData();
    auto it = skillDataCache.find(skillId);
    return it == skillDataCache.end() ? nullptr : it->second;
}

std::string SkillManager::GetSkillDescription(int32_t skillId) const {
    // Unlike GetSkillData, this const lookup does not fill an empty cache.
    auto it = skillDataCache.find(skillId);
    return it == skillDataCache.end() ? std::string("未知技能") : it->second->description;
}

std::vector<SkillInstance> SkillManager::CreateSkillInstances(const std::vector<int32_t>& skillIds, bool isEnemy) {
    std::vector<SkillInstance> instances;
    instances.reserve(skillIds.size());
    for (int32_t id : skillIds)
        if (const SkillData* data = GetSkillData(id)) instances.emplace_back(data, isEnemy);
    return instances;
}

std::string SkillManager::FormatSkillDescription(const SkillData* skillData) {
    if (!skillData || skillData->description.empty()) return std::string();
    std::string text = skillData->description;
    const bool periodic = skillData->trigger == E_TriggerCondition::Periodic;
    // For a periodic skill "{dur}" shows the trigger value in place of the duration.
    ReplaceAll(text, "{dur}", textformat::DefaultText(periodic ? skillData->triggerValue : skillData->duration));
    if (!skillData->effects.empty()) {
        // The sign is dropped, so an effect of -0.2 reads "20%" and the wording must say whether
        // it raises or lowers.
        const float v = std::fabs(skillData->effects[0].value);
        ReplaceAll(text, "{e1v}", textformat::DefaultText(v));
        ReplaceAll(text, "{e1v%}", PercentText(v));
    }
    if (skillData->effects.size() >= 2) {
        const float v = std::fabs(skillData->effects[1].value);
        ReplaceAll(text, "{e2v}", textformat::DefaultText(v));
        ReplaceAll(text, "{e2v%}", PercentText(v));
    }
    ReplaceAll(text, "{cd}", textformat::DefaultText(skillData->cooldown));
    ReplaceAll(text, "{tv}", textformat::DefaultText(skillData->triggerValue));
    ReplaceAll(text, "{tv%}", PercentText(skillData->triggerValue));
    return text;
}

}  // namespace SkillSystem
