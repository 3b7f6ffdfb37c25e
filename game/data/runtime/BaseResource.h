#pragma once
#include <cstdint>

// The currencies and the game clock; every field is saved.
class BaseResource {
public:
    int32_t id = 0;
    int32_t timeNum = 0;      // game seconds, 5 to a game day
    double goldNum = 0;
    int32_t diamondNum = 0;
    int32_t stockCardNum = 0;
    int32_t buildCardNum = 0;
};
