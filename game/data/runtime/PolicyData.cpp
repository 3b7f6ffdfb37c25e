/*
 * Answers what one policy is worth, costs and reads like at a given level, and keeps its level and
 * cooldown state. The buff is looked up from the level at each read, so raising the level is
 * enough to change it. Upgrade neither checks nor deducts cohesion; the caller settles the cost
 * first.
 */
#include "game/data/runtime/PolicyData.h"

#include "game/framework/util/TextFormat.h"

float PolicyData::GetBuffValueForLevel(int32_t level) const {
    switch (level) {
        case 2: return policyBuff2;
        case 3: return policyBuff3;
        case 4: return policyBuff4;
        case 5: return policyBuff5;
        default: return policyBuff1;
    }
}

std::string PolicyData::Describe(float current) const {
    // Buffs are stored as fractions, so 0.25 is shown as 25%.
    const std::string now = textformat::Fmt("{0}%", current * 100.0f);
    const std::string second = textformat::Fmt("{0}%", policyBuff2 * 100.0f);
    return textformat::Fmt(policyDescribe, now, second);
}

std::string PolicyData::GetFormattedDescription() const { return Describe(GetCurrentBuffValue()); }

std::string PolicyData::GetFormattedDescriptionForLevel(int32_t level) const {
    if (level < 1 || level > 5) return GetFormattedDescription();
    return Describe(GetBuffValueForLevel(level));
}

int32_t PolicyData::GetUpgradeCostForLevel(int32_t level) const {
    switch (level) {
        // The cost fields are numbered one behind the level they lead to: reaching level 2 reads
        // cohesionUpgradeNum1.
        case 2: return cohesionUpgradeNum1;
        case 3: return cohesionUpgradeNum2;
        case 4: return cohesionUpgradeNum3;
        case 5: return cohesionUpgradeNum4;
        default: return 0;
    }
}

bool PolicyData::Upgrade() {
    // Taken before the increment, so the step from 4 to 5 still reports true.
    const bool below = currentLevel < 5;
    if (currentLevel <= 4) ++currentLevel;
    return below;
}

void PolicyData::SaveCooldownState(double remaining) {
    // Ending the countdown leaves ownState alone, so an owned policy stays owned.
    if (remaining <= 0) {
        isInCooldown = false;
        remainingTime = 0;
        return;
    }
    isInCooldown = true;
    // A running countdown implies ownership, which lets records::OwnedPolicyBuff find the buff for
    // callers that ignore the countdown.
    ownState = true;
    remainingTime = remaining;
}

void PolicyData::ClearCooldownState() {
    isInCooldown = false;
    remainingTime = 0;
}

PolicyData PolicyData::FromConfig(const PolicyConfig& row) {
    PolicyData out;
    out.id = row.id;
    out.policyIntervalTime = row.policyIntervalTime;
    out.policyTitle = row.policyTitle;
    out.policyDescribe = row.policyDescribe;
    out.policyBuff1 = row.policyBuff1;
    out.policyBuff2 = row.policyBuff2;
    out.policyBuff3 = row.policyBuff3;
    out.policyBuff4 = row.policyBuff4;
    out.policyBuff5 = row.policyBuff5;
    out.cohesionUpgradeNum1 = row.cohesionUpgradeNum1;
    out.cohesionUpgradeNum2 = row.cohesionUpgradeNum2;
    out.cohesionUpgradeNum3 = row.cohesionUpgradeNum3;
    out.cohesionUpgradeNum4 = row.cohesionUpgradeNum4;
    return out;
}
