#pragma once
#include <cstdint>
#include <string>

#include "game/framework/BaseManager.h"

// The number display of every panel: small values with at most two
// decimals, large ones as a mantissa with a suffix per step of 1000
// (K, M, B, T, then AA to AZ). Integers and reals differ below 1000: the
// integer rule prints the integer, the real rule trims decimals and
// truncates from 100 on.
class FormatNumData : public BaseManager<FormatNumData> {
    friend class BaseManager<FormatNumData>;

public:
    static constexpr int kSuffixCount = 31;
    const std::string suffixes[kSuffixCount] = {"",   "K",  "M",  "B",  "T",  "AA", "AB", "AC", "AD", "AE", "AF",
                                                "AG", "AH", "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP", "AQ",
                                                "AR", "AS", "AT", "AU", "AV", "AW", "AX", "AY", "AZ"};

    std::string FormatNumber(float number) const { return FormatFloatType(static_cast<double>(number)); }
    std::string FormatNumber(int32_t number) const { return FormatIntegerType(number); }
    std::string FormatNumber(int64_t number) const { return FormatIntegerType(number); }
    std::string FormatNumber(double number) const { return FormatFloatType(number); }
    std::string FormatDoubleNumber(double number) const { return FormatFloatType(number); }
    std::string FormatIntegerType(int64_t number) const;
    std::string FormatFloatType(double number) const;
    std::string FormatLargeNumber(double number) const;
    std::string FormatSmartDecimal(double number, int maxDecimalPlaces) const;

private:
    FormatNumData() = default;
};
