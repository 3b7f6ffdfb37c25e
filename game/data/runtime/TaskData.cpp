/*
 * Adds the task-reward modifier to the base diamonds in single precision, then converts the sum to
 * a clamped int32.
 */
#include "game/data/runtime/TaskData.h"

#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/RecordLookup.h"

int32_t TaskData::ActualRewardNum() const {
    const float reward = static_cast<float>(rewardNum) + records::Modifier(ModifierType::TaskRewardDiamondAdd);
    return records::ToInt32Clamped(static_cast<double>(reward));
}
