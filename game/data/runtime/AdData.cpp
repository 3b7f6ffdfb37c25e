/*
 * Scales the ad boosts on demand: the four getters multiply a row value by a factor requested at
 * each call and store nothing. A factor of 1.5 turns 10 minutes into 15.
 */
#include "game/data/runtime/AdData.h"

#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/RecordLookup.h"

float AdData::productAdLastTime() const {
    return records::Modifier(ModifierType::AdProductLastTimeAdd) * originalProductAdLastTime;
}

float AdData::researchAdLastTime() const {
    return records::Modifier(ModifierType::AdResearchLastTimeAdd) * originalResearchAdLastTime;
}

float AdData::productAdEffect() const {
    return records::Modifier(ModifierType::AdProductEffectAdd) * originalProductAdEffect;
}

float AdData::researchAdEffect() const {
    return records::Modifier(ModifierType::AdResearchEffectAdd) * originalResearchAdEffect;
}
