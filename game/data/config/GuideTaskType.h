#pragma once
#include <cstdint>

// The kind of a guide step, from its "taskType" text.
enum class GuideTaskType : int32_t {
    Introduction = 0,
    ManualProduction = 1,
    ProductionLevel = 2,
    Money = 3,
    SpecialPeople = 4,
    SpecialSell = 5,
};
