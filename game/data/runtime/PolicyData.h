#pragma once
#include <cstdint>
#include <string>

#include "game/data/config/StaffConfigs.h"

// One HR policy with five levels: a "tbpolicy" row and its saved state.
class PolicyData {
public:
    // A record holding the configuration row's columns (saved state left at its defaults).
    static PolicyData FromConfig(const PolicyConfig& row);

    // From the row.
    int32_t id = 0;                  // 1..10, selects the effect
    int32_t policyIntervalTime = 0;  // publishing countdown in game days
    std::string policyTitle;
    std::string policyDescribe;      // "{0}" the current level's buff, "{1}" level 2's
    float policyBuff1 = 0;
    float policyBuff2 = 0;
    float policyBuff3 = 0;
    float policyBuff4 = 0;
    float policyBuff5 = 0;
    int32_t cohesionUpgradeNum1 = 0;  // cohesion to reach level 2 ...
    int32_t cohesionUpgradeNum2 = 0;
    int32_t cohesionUpgradeNum3 = 0;
    int32_t cohesionUpgradeNum4 = 0;  // ... and level 5

    // Saved.
    bool ownState = false;
    bool unLockState = false;  // kept, read by nothing
    bool isInCooldown = false;
    double remainingTime = 0;
    int32_t currentLevel = 1;

    float GetCurrentBuffValue() const { return GetBuffValueForLevel(currentLevel); }
    // Level 2..5's buff; level 1's for any other level.
    float GetBuffValueForLevel(int32_t level) const;
    std::string GetFormattedDescription() const;
    // With "{0}" from the level's own buff for a level 1..5; any other level
    // gives GetFormattedDescription().
    std::string GetFormattedDescriptionForLevel(int32_t level) const;
    int32_t GetCurrentLevel() const { return currentLevel; }
    int32_t GetMaxLevel() const { return 5; }
    bool IsMaxLevel() const { return currentLevel > 4; }
    // Cohesion to reach level 2..5; 0 for any other level.
    int32_t GetUpgradeCostForLevel(int32_t level) const;
    // Raises the level by one up to 5; whether it was below 5.
    bool Upgrade();
    void SaveCooldownState(double remaining);
    void ClearCooldownState();
    double GetRemainingTime() const { return isInCooldown ? remainingTime : 0.0; }
    bool IsTimeUp() const { return !isInCooldown || remainingTime <= 0; }

private:
    std::string Describe(float current) const;
};
