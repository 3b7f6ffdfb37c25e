/*
 * Prices raw materials and stores quantities that range from fractions to 10^30. A purchase gear
 * picks the batch, price() applies the cost modifier, and Write chooses the integer or the double
 * half of the pair.
 */
#include "game/data/runtime/Materials.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/RecordLookup.h"

namespace {

// Material names and the modifier that lowers their cost; two names of the
// same cloth share one.
struct CostModifier {
    const char* name;
    ModifierType modifier;
};
constexpr std::array<CostModifier, 7> kCostModifiers = {{
    {"棉布", ModifierType::CotoonMaterialsCostReduce},
    {"丝绸", ModifierType::SilkMaterialsCostReduce},
    {"羊毛", ModifierType::WoolMaterialsCostReduce},
    {"皮革", ModifierType::LeatherMaterialsCostReduce},
    {"涤纶", ModifierType::FiberMaterialsCostReduce},
    {"纤维", ModifierType::FiberMaterialsCostReduce},
    {"纱布", ModifierType::GauzeMaterialsCostReduce},
}};

constexpr std::array<double, 16> kGears = {20,   500,  1e4,  1e6,  1e8,  1e10, 1e12, 1e14,
                                           1e16, 1e18, 1e20, 1e22, 1e24, 1e26, 1e28, 1e30};

}  // namespace

void Materials::Write(double value, int64_t& whole, double& other) {
    // The integer half takes whole numbers in [−2^63, 2^63): 2^63 itself is
    // one past the largest 64-bit integer and goes to the double.
    const bool integral = std::isfinite(value) && std::floor(value) == value;
    // A batch of 10^18 fits the integer; 10^20 and 2.5 go to the double. Infinity and NaN also end
    // up there.
    if (integral && value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
        whole = static_cast<int64_t>(value);
        // Marks the integer as the half in use. A quantity of −1 still reads correctly, since it
        // is whole and lands in the integer.
        other = -1;
    } else {
        other = value;
        whole = 0;
    }
}

float Materials::price() const {
    if (!BuffSystem::Instance()) return basePrice;
    // A name outside the table keeps factor 1 and so costs its base price.
    float factor = 1.0f;
    for (const CostModifier& c : kCostModifiers)
        if (name == c.name) {
            factor = records::Modifier(c.modifier);
            break;
        }
    return std::max(0.01f, factor * basePrice);
}

double Materials::GetGearValueByIndex(int32_t gear) {
    if (gear < 1 || gear > static_cast<int32_t>(kGears.size())) return kGears[0];
    // Gears count from 1, the array from 0: gear 3 reads element 2, which is 10^4.
    return kGears[static_cast<size_t>(gear - 1)];
}

// The total is a stored snapshot while price() is computed on each call, so run this again after a
// change of gear or modifier. Gear 2 at 1.5 gold gives 750.
void Materials::UpdateTotalPrice() {
    SetActualTotalPrice(GetGearValueByIndex(numLaber) * static_cast<double>(price()));
}

Materials Materials::FromConfig(const MaterialConfig& row) {
    Materials out;
    out.id = row.id;
    out.name = row.name;
    out.basePrice = row.basePrice;
    return out;
}
