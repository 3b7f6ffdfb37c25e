/*
 * Gives the runtime records a common way to read modifiers and policies and to turn computed
 * values into whole numbers. The buff registry and the data store are looked up afresh at each
 * call, and an absent one yields a neutral value or no policy instead of a failure.
 */
#include "game/data/runtime/RecordLookup.h"

#include <cmath>
#include <limits>
#include <vector>

#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/PolicyData.h"

namespace records {

float Modifier(ModifierType type) {
    if (const BuffSystem* registry = BuffSystem::Instance()) return registry->GetModifiedValue(type);
    return BuffSystem::NeutralModifierValue(type);
}

float GarmentModifier(int32_t familyBase, int32_t garment, float otherwise) {
    // Checked first, so a family modifier is formed only for a valid garment index.
    if (!ModifierFamily::IsGarment(garment)) return otherwise;
    return Modifier(ModifierFamily::Of(familyBase, garment));
}

// The result points into the store's own vector, so use it at once: adding or removing policies
// can invalidate it.
const PolicyData* FirstPolicy(int32_t id) {
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    const std::vector<PolicyData>* policies = store ? store->GetPolicyData() : nullptr;
    if (!policies) return nullptr;
    for (const PolicyData& p : *policies)
        if (p.id == id) return &p;
    return nullptr;
}

std::optional<float> OwnedPolicyBuff(int32_t id, bool notCountingDown) {
    const PolicyData* policy = FirstPolicy(id);
    // An empty result is distinct from a buff of 0; callers choose their own fallback, such as
    // value_or(0.0f).
    if (!policy || !policy->ownState) return std::nullopt;
    if (notCountingDown && policy->isInCooldown) return std::nullopt;
    return policy->GetCurrentBuffValue();
}

int32_t ToInt32Clamped(double value) {
    // NaN compares false with everything, so without this test it would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // Both 32-bit limits are exact as doubles. 3e9 becomes 2147483647, and -2.7 reaches the cast
    // and becomes -2.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t ToInt64Clamped(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is the first double past the range; -2^63 itself still fits.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

int32_t AddClamped(int32_t a, int32_t b) {
    // One operand is widened before the addition; 2147483647 + 1 would otherwise overflow in 32
    // bits before it could be clamped.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace records
