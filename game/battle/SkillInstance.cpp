/*
 * Moves one skill through Ready, Active and Cooldown and back to Ready. Activate starts the cycle,
 * Update carries it on by the elapsed time, and Reset returns to Ready from any state. The record
 * passed in must not be null and must outlive the instance, as the timers are refilled from it.
 */
#include "game/battle/SkillInstance.h"

#include <cmath>

#include "game/data/runtime/RecordLookup.h"
#include "game/framework/util/TextFormat.h"

namespace SkillSystem {

SkillInstance::SkillInstance(const SkillData* skillData, bool belongsToEnemy)
    : data(skillData), remainingDuration(skillData->duration), isEnemySkill(belongsToEnemy) {}

bool SkillInstance::Activate() {
    if (state != E_SkillState::Ready) return false;
    state = E_SkillState::Active;
    hasTriggered = true;
    remainingDuration = data->duration;
    return true;
}

bool SkillInstance::Update(float deltaTime) {
    switch (state) {
        case E_SkillState::Active:
            if (data->duration <= 0.0f) return true;  // active for the rest of the battle
            remainingDuration -= deltaTime;
            if (remainingDuration <= 0.0f) {
                // Time beyond the end is dropped: with 0.1 left and a step of 0.3, the cooldown
                // still starts at its full length. Even a cooldown of 0 needs one more Update
                // before the skill is Ready.
                state = E_SkillState::Cooldown;
                remainingDuration = 0.0f;
                remainingCooldown = data->cooldown;
                return false;
            }
            return true;
        case E_SkillState::Cooldown:
            remainingCooldown -= deltaTime;
            if (remainingCooldown <= 0.0f) {
                state = E_SkillState::Ready;
                remainingCooldown = 0.0f;
            }
            return false;
        default:
            return false;
    }
}

void SkillInstance::Reset() {
    state = E_SkillState::Ready;
    remainingDuration = data->duration;
    remainingCooldown = 0.0f;
    hasTriggered = false;
    timeSinceLastTrigger = 0.0f;
    effectsInForce = false;
}

std::string SkillInstance::GetStatusText() const {
    switch (state) {
        case E_SkillState::Ready: return "就绪";
        case E_SkillState::Active:
            // Seconds are rounded up, so 0.2 left shows as 1 and not as 0.
            if (data->duration > 0.0f)
                return textformat::Fmt("激活中 ({0}秒)", records::ToInt64Clamped(std::ceil(remainingDuration)));
            return "已激活";
        case E_SkillState::Cooldown:
            return textformat::Fmt("冷却中 ({0}秒)", records::ToInt64Clamped(std::ceil(remainingCooldown)));
        case E_SkillState::Expired: return "已过期";
        default: return "未知状态";
    }
}

}  // namespace SkillSystem
