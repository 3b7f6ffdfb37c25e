#pragma once
// Saved state of research, the research buffs and the fashion designs.
#include <cstdint>

#include "game/framework/json/JsonRecord.h"

// Research points, the draws of the three tiers and the research ad boost.
class ResearchSaveData {
public:
    int32_t id = 1;
    float researchPoint = 50;
    int32_t silverResearchNum = 0;
    int32_t goldResearchNum = 0;
    int32_t diamondResearchNum = 0;
    bool isResearchSystemActivated = false;
    bool isDiamondResearchUnlock = false;
    bool isAdBoostActive = false;
    int64_t adBoostStartTimestamp = 0;  // UTC Unix seconds
    double adBoostDuration = 0;         // seconds

    CC_JSON_FIELDS(id, researchPoint, silverResearchNum, goldResearchNum, diamondResearchNum,
                   isResearchSystemActivated, isDiamondResearchUnlock, isAdBoostActive, adBoostStartTimestamp,
                   adBoostDuration)
};

// One research buff. Every member starts at 0 / false.
class BuffSaveData {
public:
    int32_t id = 0;
    bool buffUnlockState = false;
    int32_t buffGetTimes = 0;

    CC_JSON_FIELDS(id, buffUnlockState, buffGetTimes)
};

// One design style and its running design attempt. Every member starts at
// 0 / false.
class FashionDesignSaveData {
public:
    int32_t id = 0;
    bool unlockState = false;
    int32_t failureCount = 0;
    int32_t designDiamondNum = 0;
    bool isDesigning = false;
    bool isCompleted = false;
    // UTC Unix seconds; a floating-point number in the file, whole seconds at run time.
    double designStartTimeStamp = 0;
    double designTotalDuration = 0;  // seconds
    double designRemainTime = 0;     // seconds

    CC_JSON_FIELDS(id, unlockState, failureCount, designDiamondNum, isDesigning, isCompleted, designStartTimeStamp,
                   designTotalDuration, designRemainTime)
};
