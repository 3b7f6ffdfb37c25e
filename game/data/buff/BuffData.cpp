#include "game/data/buff/BuffData.h"

#include <cmath>

#include "game/framework/util/TextFormat.h"

std::string BuffData::FullDescription() const {
    const float magnitude = std::fabs(buffEffectValue);
    if (buffEffectValueType == 2) return textformat::Fmt(buffDescribe, magnitude);
    if (buffEffectValueType == 1) {
        const float percent = magnitude * 100.0f;
        return textformat::Fmt(buffDescribe, textformat::Fmt("{0:F0}", percent) + "%");
    }
    return buffDescribe;
}
