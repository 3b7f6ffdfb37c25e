#pragma once
#include <cstdint>
#include <string>

#include "game/data/config/StaffConfigs.h"
#include "game/data/buff/BuffEffect.h"
#include "game/data/buff/BuffType.h"

// One research buff: a row of "tbbuff" joined with how often it has been drawn
// and whether its unlock condition held at the last check. Only those two are
// saved; every modifier value is rebuilt from the counts at load.
class BuffData {
public:
    // A record holding the configuration row's columns (saved state left at its defaults).
    static BuffData FromConfig(const BuffConfig& row);

    int32_t id = 0;
    std::string buffName;
    std::string buffDescribe;          // card text, may hold "{0}" for the value
    BuffType buffType = BuffType::Silver;
    float buffWeight = 0;              // draw weight within the tier
    int32_t buffUnlockCondition = 0;   // 0 always; 1..12 once that production line is unlocked
    bool buffUnlockState = false;      // saved
    int32_t buffGetTimesLimit = 0;
    int32_t buffGetTimes = 0;          // saved
    BuffEffect buffEffect = BuffEffect::CotoonMaterialsCostReduce;
    float buffEffectValue = 0;         // amount per draw
    int32_t buffEffectValueType = 0;   // 1 multiplies by (1 + value), 2 adds value; others do nothing
    int32_t pictureId = 0;

    // The card text with its value filled in: a multiplicative value as a
    // whole percentage ("15%" for 0.15), an additive one as its plain number,
    // both without sign; any other value type leaves the text as it is.
    std::string FullDescription() const;
};
