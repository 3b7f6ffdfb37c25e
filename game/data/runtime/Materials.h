#pragma once
#include <cstdint>
#include <string>

#include "game/data/config/EconomyConfigs.h"

// One raw material: a "tbmaterials" row with its saved stock and purchase gear.
//
// Stock and batch price are held as a pair: the 64-bit integer while the
// quantity is a whole number the integer can hold exactly, otherwise the
// double (fractions, and the astronomic batches of the top gears, up to
// 10^30). The double reads −1 while the integer is in use. Read and write
// the quantities through ActualNum / ActualTotalPrice only.
class Materials {
public:
    // A record holding the configuration row's columns (saved state left at its defaults).
    static Materials FromConfig(const MaterialConfig& row);

    int32_t id = 0;
    std::string name;      // also selects the cost modifier
    float basePrice = 0;
    int64_t num = 0;          // saved
    double numDouble = -1;    // saved
    int32_t numLaber = 1;     // saved: purchase gear 1..16
    int64_t totalPrice = 0;
    double totalPriceDouble = -1;

    // Production takes a recipe's share of the stock in floating point, so a
    // material that was used up can be left with a remainder such as 1e-14.
    // Anything below a millionth of a unit is none: the strip, the save and
    // the shortage checks then all see 0.
    static constexpr double kNoneBelow = 1e-6;
    double ActualNum() const { return AsStock(Read(num, numDouble)); }
    void SetActualNum(double value) { Write(AsStock(value), num, numDouble); }
    double ActualTotalPrice() const { return Read(totalPrice, totalPriceDouble); }
    void SetActualTotalPrice(double value) { Write(value, totalPrice, totalPriceDouble); }

    // Gold per unit after the material's cost modifier, at least 0.01; the
    // plain base price while the buff registry is gone (shutdown).
    float price() const;
    // Batch size of a purchase gear: 20, 500, then 10^4, 10^6, ... 10^30 for
    // gears 3 to 16; 20 for any other gear.
    static double GetGearValueByIndex(int32_t gear);
    // ActualTotalPrice = batch of the chosen gear × price.
    void UpdateTotalPrice();

private:
    static double AsStock(double value) { return value > -kNoneBelow && value < kNoneBelow ? 0.0 : value; }
    static double Read(int64_t whole, double other) { return other != -1.0 ? other : static_cast<double>(whole); }
    static void Write(double value, int64_t& whole, double& other);
};
