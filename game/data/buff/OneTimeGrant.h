#pragma once
// What one draw of a one-time buff grants, applied to whichever records hold
// the granted values: the runtime records, and (through the data store) the
// save record of an area that keeps its saved state. The runtime and save
// records name the granted members alike.
#include <cstdint>

#include "game/data/buff/BuffEffect.h"
#include "game/data/runtime/RecordLookup.h"

namespace onetimegrant {

// The whole number a grant gives: the value rounded half to even.
int32_t Amount(float value);

// Adds the grant of `effect` (with the row's value) to the records given; a
// null record is skipped. True when a department limit changed.
template <class Base, class People, class Research, class Ad>
bool Apply(BuffEffect effect, float value, Base* base, People* people, Research* research, Ad* ad) {
    const int32_t n = Amount(value);
    switch (effect) {
        case BuffEffect::DiamondGetNum:
            if (base) base->diamondNum = records::AddClamped(base->diamondNum, n);
            return false;
        case BuffEffect::NewPeopleGetNum:
            // Newcomers arrive untrained.
            if (people) {
                people->Total_PeopleLimit = records::AddClamped(people->Total_PeopleLimit, n);
                people->Train_People = records::AddClamped(people->Train_People, n);
            }
            return false;
        case BuffEffect::ResearchPointsGetNum:
            if (research) research->researchPoint += value;
            return false;
        case BuffEffect::AdCardGetNum:
            if (ad) ad->adCardNum = records::AddClamped(ad->adCardNum, n);
            return false;
        default: break;
    }
    if (!people) return false;
    int32_t* limit = nullptr;
    switch (effect) {
        case BuffEffect::ProductPeopleLimitAdd: limit = &people->Product_PeopleLimit; break;
        case BuffEffect::TransportPeopleLimitAdd: limit = &people->Transport_PeopleLimit; break;
        case BuffEffect::SellPeopleLimitAdd: limit = &people->Sell_PeopleLimit; break;
        case BuffEffect::DesignPeopleLimitAdd: limit = &people->Design_PeopleLimit; break;
        default: return false;
    }
    *limit = records::AddClamped(*limit, n);
    return true;
}

}  // namespace onetimegrant
