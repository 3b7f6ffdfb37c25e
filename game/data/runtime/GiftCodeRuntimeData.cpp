/*
 * Builds a redeemable gift code from its table row and words its reward for display. FromConfig
 * resets the redemption state, so saved use has to be restored afterwards.
 */
#include "game/data/runtime/GiftCodeRuntimeData.h"

#include <vector>

#include "game/data/config/EconomyConfigs.h"
#include "game/framework/util/TextFormat.h"

GiftCodeRuntimeData GiftCodeRuntimeData::FromConfig(const GiftCodeConfigData& config) {
    GiftCodeRuntimeData data;
    data.id = config.id;
    data.giftCodeStr = config.giftCodeStr;
    data.diamondNum = config.diamondNum;
    data.adCardNum = config.adCardNum;
    data.description = config.description;
    data.isActive = config.isActive;
    data.isUsed = false;
    data.useTimestamp = 0;
    return data;
}

std::string GiftCodeRuntimeData::GetRewardDescription() const {
    std::vector<std::string> parts;
    if (diamondNum > 0) parts.push_back(textformat::Fmt("钻石{0}个", diamondNum));
    if (adCardNum > 0) parts.push_back(textformat::Fmt("广告卡{0}个", adCardNum));
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The separator goes in front of later parts, so a lone part has none; 100 diamonds and 2
        // cards give "钻石100个；广告卡2个", and no reward gives an empty string.
        if (i > 0) text += "；";
        text += parts[i];
    }
    return text;
}
