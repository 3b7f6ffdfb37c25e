/*
 * Fills a buff's card text with its value and copies a configuration row into a fresh record.
 */
#include "game/data/buff/BuffData.h"

#include <cmath>

#include "game/framework/util/TextFormat.h"

std::string BuffData::FullDescription() const {
    const float magnitude = std::fabs(buffEffectValue);
    if (buffEffectValueType == 2) return textformat::Fmt(buffDescribe, magnitude);
    if (buffEffectValueType == 1) {
        const float percent = magnitude * 100.0f;
        // The number is formatted first and the percent sign appended, then the finished piece
        // goes into the card text: −0.15 loses its sign, becomes 15 and reads "15%".
        return textformat::Fmt(buffDescribe, textformat::Fmt("{0:F0}", percent) + "%");
    }
    return buffDescribe;
}

BuffData BuffData::FromConfig(const BuffConfig& row) {
    BuffData out;
    out.id = row.id;
    out.buffName = row.buffName;
    out.buffDescribe = row.buffDescribe;
    out.buffType = static_cast<BuffType>(row.buffType);
    out.buffWeight = row.buffWeight;
    out.buffUnlockCondition = row.buffUnlockCondition;
    out.buffGetTimesLimit = row.buffGetTimesLimit;
    out.buffEffect = static_cast<BuffEffect>(row.buffEffect);
    out.buffEffectValue = row.buffEffectValue;
    out.buffEffectValueType = row.buffEffectValueType;
    out.pictureId = row.pictureId;
    return out;
}
