#pragma once
#include <cstdint>
#include <string>

#include "game/data/config/StaffConfigs.h"
#include "game/data/buff/ResearchType.h"

// The research-point pool, the draw counters of the three tiers and the
// research ad boost: the first "tbresearch" row and the saved state.
class ResearchData {
public:
    // A record holding the configuration row's columns (saved state left at its defaults).
    static ResearchData FromConfig(const ResearchConfig& row);

    // From the row.
    int32_t id = 0;
    float baseResearchSpeed = 0;  // points per game day
    int32_t baseResearchLimit = 0;
    int32_t silverStartResearch = 0;
    int32_t silverAddResearch = 0;
    int32_t silverFinalResearch = 0;
    int32_t goldStartResearch = 0;
    int32_t goldAddResearch = 0;
    int32_t goldFinalResearch = 0;
    int32_t diamondStartResearch = 0;
    int32_t diamondAddResearch = 0;
    int32_t diamondFinalResearch = 0;
    std::string diamondLockBattleCondition;  // rival to defeat; empty = none

    // Saved.
    float researchPoint = 0;
    int32_t silverResearchNum = 0;
    int32_t goldResearchNum = 0;
    int32_t diamondResearchNum = 0;
    bool isResearchSystemActivated = false;
    bool isDiamondResearchUnlock = false;
    bool isAdBoostActive = false;
    int64_t adBoostStartTimestamp = 0;  // UTC Unix seconds
    float adBoostDuration = 0;          // seconds

    // What the next draw of the tier is charged: min(start + (draws + 1) ×
    // step, ceiling), the same figure the research logic takes, so nothing
    // shows a draw as affordable that the draw then refuses. Any other tier
    // costs the largest float, so it is never affordable.
    float GetCurrentResearchCost(ResearchType tier) const;
    // Points per game day with the ad boost (while it runs), policy 9 (while
    // owned) and the rebuild bonus.
    float CurrentResearchSpeed() const;
    // The point cap with policy 10 and the rebuild bonus, rounded half to even.
    int32_t CurrentResearchLimit() const;
};
