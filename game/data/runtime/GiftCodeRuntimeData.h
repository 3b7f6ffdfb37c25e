#pragma once
#include <cstdint>
#include <string>

#include "game/framework/json/JsonRecord.h"

class GiftCodeConfigData;

// One gift code with its redemption state; also the element of the saved
// gift-code list, which keeps every field.
class GiftCodeRuntimeData {
public:
    int32_t id = 0;
    std::string giftCodeStr;
    int32_t diamondNum = 0;
    int32_t adCardNum = 0;
    std::string description;
    bool isActive = false;
    bool isUsed = false;
    int64_t useTimestamp = 0;  // UTC Unix seconds

    // A new, unused record from a table row.
    static GiftCodeRuntimeData FromConfig(const GiftCodeConfigData& config);
    // "钻石{0}个" and "广告卡{0}个" for the parts above 0, joined by "；".
    std::string GetRewardDescription() const;

    CC_JSON_FIELDS(id, giftCodeStr, diamondNum, adCardNum, description, isActive, isUsed, useTimestamp)
};
