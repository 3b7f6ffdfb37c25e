#pragma once
#include <cstdint>

// A company area that raises staff limits once bought: a
// "tbcompanypeoplelimit" row and whether it is owned.
class CompanyPeopleLimit {
public:
    int32_t id = 0;
    int32_t pictureId = 0;
    int32_t qualityType = 0;
    int32_t buyType = 0;  // 1 gold, 2 diamonds, 3 build cards
    int32_t buyNum = 0;
    int32_t totalLimitBuff = 0;
    int32_t productLimitBuff = 0;
    int32_t transportLimitBuff = 0;
    int32_t sellLimitBuff = 0;
    int32_t designLimitBuff = 0;
    int32_t areaProductLine = 0;  // the line that must be unlocked first
    bool ownState = false;        // saved
};
