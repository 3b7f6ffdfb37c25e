/*
 * Works out what a research draw costs, how fast points accrue and how many can be held. Speed and
 * limit start from the row's base values and multiply in the policy and rebuild factors, plus the
 * ad boost for speed. These reads leave the stored values untouched, so repeating them does not
 * compound a bonus. When the store or one of its records is absent, the factor it would supply is
 * left out.
 */
#include "game/data/runtime/ResearchData.h"

#include <algorithm>
#include <limits>

#include "game/data/runtime/AdData.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/RebuildData.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/util/TextFormat.h"

namespace {

const RebuildData* Rebuild() {
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    return store ? store->GetRebuildData() : nullptr;
}

}  // namespace

// The result is a float, so costs above 16777216 may lose their last digits.
float ResearchData::GetCurrentResearchCost(ResearchType tier) const {
    // With start 100, step 50 and ceiling 300, the first draw costs 150 because one step is
    // already included; after three draws the cost is 300, and after four the computed 350 is held
    // at 300.
    int64_t start = 0, step = 0, ceiling = 0, taken = 0;
    switch (tier) {
        case ResearchType::Silver:
            start = silverStartResearch, step = silverAddResearch, ceiling = silverFinalResearch;
            taken = silverResearchNum;
            break;
        case ResearchType::Gold:
            start = goldStartResearch, step = goldAddResearch, ceiling = goldFinalResearch;
            taken = goldResearchNum;
            break;
        case ResearchType::Diamond:
            start = diamondStartResearch, step = diamondAddResearch, ceiling = diamondFinalResearch;
            taken = diamondResearchNum;
            break;
        default: return std::numeric_limits<float>::max();
    }
    // In 64 bits: a long run of draws cannot wrap the sum round below the ceiling.
    return static_cast<float>(std::min(start + (taken + 1) * step, ceiling));
}

// The bonuses multiply rather than add: base 100 with an ad effect of 2, a policy buff of 0.5 and
// a rebuild factor of 1.5 gives 100 × 2 × 1.5 × 1.5 = 450.
float ResearchData::CurrentResearchSpeed() const {
    float speed = baseResearchSpeed;
    // Only the flag is consulted, not the start time or duration, so the boost counts here until
    // the flag is cleared.
    if (isAdBoostActive) {
        IRuntimeDataStore* store = IRuntimeDataStore::Current();
        if (const AdData* ad = store ? store->GetAdData() : nullptr) speed *= ad->researchAdEffect();
    }
    // A policy is in force from its publishing on, its switching cooldown
    // included; the HR logic leaves the base values alone for 9 and 10.
    if (auto buff = records::OwnedPolicyBuff(9, false)) speed *= 1.0f + *buff;
    if (const RebuildData* rebuild = Rebuild()) speed *= rebuild->ResearchSpeedMultiplier;
    return speed;
}

int32_t ResearchData::CurrentResearchLimit() const {
    // Kept as a float through both factors and rounded once at the end; rounding in between could
    // shift the result.
    float limit = static_cast<float>(baseResearchLimit);
    if (auto buff = records::OwnedPolicyBuff(10, false)) limit *= 1.0f + *buff;
    if (const RebuildData* rebuild = Rebuild()) limit *= rebuild->ResearchLimitMultiplier;
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. The clamp comes last,
    // so an oversized product ends at the 32-bit maximum instead of an undefined cast.
    return records::ToInt32Clamped(static_cast<double>(textformat::RoundHalfEven(limit)));
}

ResearchData ResearchData::FromConfig(const ResearchConfig& row) {
    ResearchData out;
    out.id = row.id;
    out.baseResearchSpeed = row.baseResearchSpeed;
    out.baseResearchLimit = row.baseResearchLimit;
    out.silverStartResearch = row.silverStartResearch;
    out.silverAddResearch = row.silverAddResearch;
    out.silverFinalResearch = row.silverFinalResearch;
    out.goldStartResearch = row.goldStartResearch;
    out.goldAddResearch = row.goldAddResearch;
    out.goldFinalResearch = row.goldFinalResearch;
    out.diamondStartResearch = row.diamondStartResearch;
    out.diamondAddResearch = row.diamondAddResearch;
    out.diamondFinalResearch = row.diamondFinalResearch;
    out.diamondLockBattleCondition = row.diamondLockBattleCondition;
    return out;
}
