/*
 * Runs one design attempt and derives its price, chance and base time from buffs. StartDesign
 * opens the run, outside code lowers designRemainTime, CompleteDesign makes the result claimable,
 * and CleanupDesign returns the record to idle. The stake and failureCount survive the cleanup.
 */
#include "game/data/runtime/FashionDesignData.h"

#include <algorithm>

#include "engine/core/DeviceClock.h"
#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/util/TextFormat.h"

float FashionDesignData::clothPrice() const {
    return records::GarmentModifier(ModifierFamily::PriceAdd, FashionId, 0.0f) * static_cast<float>(baseClothPrice);
}

float FashionDesignData::chanceAddBuff() const {
    return records::GarmentModifier(ModifierFamily::DesignChanceAdd, FashionId, 0.0f);
}

float FashionDesignData::baseDesignTime() const {
    const int32_t garment = (FashionId >= 2 && FashionId <= 12) ? FashionId : 1;
    const float timeFactor = records::Modifier(ModifierFamily::Of(ModifierFamily::DesignTimeReduce, garment));
    // A policy is in force from its publishing on, its switching cooldown included.
    const float policy = 1.0f - records::OwnedPolicyBuff(2, false).value_or(0.0f);
    return timeFactor * policy * originalDesignTime;
}

void FashionDesignData::StartDesign(double seconds) {
    isDesigning = true;
    isCompleted = false;
    designTotalDuration = seconds;
    designRemainTime = seconds;
    designStartTimeStamp = engine::DeviceClock::UtcSeconds();
}

// Leaves isDesigning set, because CanClaimResult needs both flags.
void FashionDesignData::CompleteDesign() {
    isCompleted = true;
    designRemainTime = 0;
}

void FashionDesignData::CleanupDesign() {
    isDesigning = false;
    isCompleted = false;
    designTotalDuration = 0;
    designRemainTime = 0;
    designStartTimeStamp = 0;
}

void FashionDesignData::AdjustDiamondNum(int32_t delta) {
    if (isDesigning) return;
    // The sum is taken in 64 bits so that a large delta cannot overflow before the clamp; 190 plus
    // 20 ends at 200.
    const int64_t stake = static_cast<int64_t>(designDiamondNum) + delta;
    designDiamondNum = static_cast<int32_t>(std::clamp<int64_t>(stake, 0, MaxDesignDiamond));
}

float FashionDesignData::GetProgress() const {
    if (!isDesigning) return 0.0f;
    if (isCompleted || designRemainTime <= 0 || designTotalDuration <= 0) return 1.0f;
    // With 200 seconds in total and 50 left this gives 0.75. The clamp covers a remaining time
    // above the total, which would give a negative share.
    const double done = (designTotalDuration - designRemainTime) / designTotalDuration;
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

bool FashionDesignData::CanStartDesign(int32_t headcount, int32_t diamonds) const {
    return headcount >= unlockPeopleNum && diamonds >= designDiamondNum && !isDesigning;
}

// Tests the same three conditions as CanStartDesign; change both together, or the button state and
// the message disagree.
std::string FashionDesignData::GetStartDesignFailReason(int32_t headcount, int32_t diamonds) const {
    if (headcount < unlockPeopleNum) return textformat::Fmt("总人口需到达{0}", unlockPeopleNum);
    if (diamonds < designDiamondNum) return textformat::Fmt("钻石不足(需要{0})", designDiamondNum);
    if (isDesigning) return "正在设计中";
    return "";
}
