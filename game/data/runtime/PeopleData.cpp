/*
 * Gives numbered access to the six production departments and computes cohesion speed from its
 * base and a buff factor. Reads and writes share one switch, so both reject the same indexes.
 */
#include "game/data/runtime/PeopleData.h"

#include <stdexcept>

#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/RecordLookup.h"

float PeopleData::CohesionSpeed() const {
    return BaseCohesionSpeed * records::Modifier(ModifierType::CohesionSpeedAdd);
}

int32_t* PeopleData::ProductField(int32_t productIndex) {
    switch (productIndex) {
        case 1: return &Product_1_People;
        case 2: return &Product_2_People;
        case 3: return &Product_3_People;
        case 4: return &Product_4_People;
        case 5: return &Product_5_People;
        case 6: return &Product_6_People;
        default: throw std::out_of_range("Invalid product index");
    }
}

int32_t PeopleData::GetProductPeople(int32_t productIndex) const {
    // The cast lets the const getter reuse ProductField; the pointer is only read through here.
    return *const_cast<PeopleData*>(this)->ProductField(productIndex);
}

// Stores the value as given and leaves Total_People, Free_People and Work_People alone, so the
// caller has to update them.
void PeopleData::SetProductPeople(int32_t productIndex, int32_t value) { *ProductField(productIndex) = value; }
