#pragma once
#include <cstdint>

// Ad tuning (the first "tbad" row), the ad cards and daily ad count, the
// automatic material purchase and the production ad boost. Times in minutes
// unless named otherwise.
class AdData {
public:
    // From the row.
    int32_t id = 0;
    float productAdIntervalTime = 0;
    float productAdShowTime = 0;
    float originalProductAdLastTime = 0;
    float originalProductAdEffect = 0;
    float originalResearchAdLastTime = 0;
    float originalResearchAdEffect = 0;
    float designAdReduceTime = 0;
    int32_t adDailyLimit = 0;
    int32_t adDiamondNum = 0;
    float adGoldTimeNum = 0;
    float adResearchTimeNum = 0;
    int32_t adResetTime = 0;
    int32_t AutoMaterualCardNum = 0;

    // Saved.
    int32_t adCardNum = 0;
    int32_t adTodayGetNum = 0;
    bool hasAutoMaterial = false;
    bool autoMaterialEnabled = false;
    int64_t productAdBoostStartTimestamp = 0;
    double productAdBoostDuration = 0;  // seconds
    bool isProductAdBoostActive = false;

    // The boosts after their buff factors.
    float productAdLastTime() const;
    float researchAdLastTime() const;
    float productAdEffect() const;
    float researchAdEffect() const;
};
