#pragma once
#include <string>

// Amounts as the economy pages show them, always through the number
// display. A value that is not a real number (a broken save, a runaway
// factor) reads 0 instead of "NaN" or "Infinity", and a stock never reads
// below 0.
namespace pagenumbers {

std::string Amount(double value);
std::string Stock(double value);
// Whole amounts (prices in diamonds or cards, cards owned).
std::string Count(long long value);

}  // namespace pagenumbers
