#pragma once
// What the runtime records share: the modifier read M(X), the policy read,
// and the whole-number conversions of their formulas.
#include <cstdint>
#include <optional>

#include "game/data/buff/ModifierType.h"

class PolicyData;

namespace records {

// The buff registry's value of a modifier; while the registry is gone (the
// application is shutting down) the neutral value it would have answered.
float Modifier(ModifierType type);
// The modifier of garment k in the family with this base (ModifierFamily);
// `otherwise` for any k outside 1..12.
float GarmentModifier(int32_t familyBase, int32_t garment, float otherwise = 1.0f);

// The first policy of the data store with this id, or null.
const PolicyData* FirstPolicy(int32_t id);
// The current buff of the first policy with this id while it is owned; with
// `notCountingDown` also only while its switching countdown is not running.
std::optional<float> OwnedPolicyBuff(int32_t id, bool notCountingDown);

// Conversions that drop the fraction and clamp to the target's range (NaN
// gives 0) instead of overflowing.
int32_t ToInt32Clamped(double value);
int64_t ToInt64Clamped(double value);
// The sum, clamped to the 32-bit range.
int32_t AddClamped(int32_t a, int32_t b);

}  // namespace records
