/*
 * Prices a training batch and works out its length from the parameters FromConfig copies and the
 * batch size in TrainPeopleNum. The two time getters share TrainDays and differ only in growth
 * factor, days per trainee and speed modifier. The normal cost also depends on the company's
 * headcount, read from the current data store at each call, so it can change while this record
 * does not. Results are rounded first and clamped into their integer type last.
 */
#include "game/data/runtime/TrainData.h"

#include <cmath>

#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/PeopleData.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/util/TextFormat.h"

namespace {

// A training-speed modifier divides the time. One that no multiplicative
// buff row feeds reads 0 (or a broken table makes it negative): the time
// then stays undivided instead of becoming infinite.
float SpeedDivisor(ModifierType type) {
    const float m = records::Modifier(type);
    return m > 0.0f ? m : 1.0f;
}

int32_t TrainDays(float growth, int32_t n, int32_t daysEach, ModifierType speed) {
    // Single precision throughout, the power taken as a float power of floats.
    const float power = static_cast<float>(std::pow(static_cast<double>(growth), static_cast<double>(n)));
    // The product is taken in 64 bits because two int32 factors can overflow 32. With growth 1.5,
    // n 3, 2 days each and a divisor of 1, this gives 3.375 × 6 = 20.25, so 20 days.
    const float base = static_cast<float>(static_cast<int64_t>(n) * daysEach);
    const float days = power * base / SpeedDivisor(speed);
    return records::ToInt32Clamped(static_cast<double>(textformat::RoundHalfEven(days)));
}

}  // namespace

int64_t TrainData::GetNormalTrainCost() const {
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    const PeopleData* people = store ? store->GetPeopleData() : nullptr;
    // Without a store or a people record the headcount is 0, and the power of 0 turns its factor
    // into 1, leaving the price without a headcount surcharge.
    const int32_t headcount = people ? people->Total_People : 0;
    const int32_t n = TrainPeopleNum;
    const double gold = std::pow(static_cast<double>(SingleTrainNumBuff), n) *
                        (std::pow(static_cast<double>(TotalPeopleTrainBuff), headcount) *
                         (static_cast<double>(NormalOnceCost) * n));
    return records::ToInt64Clamped(textformat::RoundHalfEven(gold));
}

int32_t TrainData::GetNormalTrainTime() const {
    return TrainDays(SingleTrainTimeBuff, TrainPeopleNum, NormalOnceTime, ModifierType::NormalTrainSpeedAdd);
}

int64_t TrainData::GetHighTrainCost() const {
    const int32_t n = TrainPeopleNum;
    const double diamonds =
        std::pow(static_cast<double>(HighSingleTrainNumBuff), n) * (static_cast<double>(HighOnceCost) * n);
    return records::ToInt64Clamped(textformat::RoundHalfEven(diamonds));
}

int32_t TrainData::GetHighTrainTime() const {
    return TrainDays(HighSingleTrainTimeBuff, TrainPeopleNum, HighOnceTime, ModifierType::HighTrainSpeedAdd);
}

// The new record keeps TrainPeopleNum at 0, so a batch must be chosen before the getters give
// useful figures.
TrainData TrainData::FromConfig(const TrainConfig& row) {
    TrainData out;
    out.TrainOnceLimit = row.TrainOnceLimit;
    out.NormalOnceCost = row.NormalOnceCost;
    out.NormalOnceTime = row.NormalOnceTime;
    out.HighOnceCost = row.HighOnceCost;
    out.HighOnceTime = row.HighOnceTime;
    out.AdReduceTrainTime = row.AdReduceTrainTime;
    out.TotalPeopleTrainBuff = row.TotalPeopleTrainBuff;
    out.SingleTrainNumBuff = row.SingleTrainNumBuff;
    out.SingleTrainTimeBuff = row.SingleTrainTimeBuff;
    out.HighSingleTrainNumBuff = row.HighSingleTrainNumBuff;
    out.HighSingleTrainTimeBuff = row.HighSingleTrainTimeBuff;
    return out;
}
