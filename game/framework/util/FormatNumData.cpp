#include "game/framework/util/FormatNumData.h"

#include <cmath>

#include "game/framework/util/TextFormat.h"

namespace {
// A negative amount gets its sign, except when it shows as zero: "-0" would
// read as a different number.
std::string Signed(bool negative, std::string text) {
    if (negative && text != "0") return "-" + text;
    return text;
}
}  // namespace

std::string FormatNumData::FormatSmartDecimal(double number, int maxDecimalPlaces) const {
    std::string s = textformat::Fixed(number, maxDecimalPlaces);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string FormatNumData::FormatLargeNumber(double number) const {
    int i = 0;
    double v = number;
    if (v >= 1000) {
        while (v >= 1000 && i < kSuffixCount - 1) {
            ++i;
            v /= 1000;
        }
    }
    if (v >= 100) return FormatSmartDecimal(v, 0) + suffixes[i];
    return FormatSmartDecimal(v, v >= 10 ? 1 : 2) + suffixes[i];
}

std::string FormatNumData::FormatIntegerType(int64_t number) const {
    if (number == 0) return "0";
    bool negative = number < 0;
    // The magnitude as unsigned: the most negative value has no positive twin.
    uint64_t mag = negative ? (~static_cast<uint64_t>(number) + 1) : static_cast<uint64_t>(number);
    std::string text = mag <= 999 ? std::to_string(mag) : FormatLargeNumber(static_cast<double>(mag));
    return Signed(negative, text);
}

std::string FormatNumData::FormatFloatType(double number) const {
    // Not finite amounts never come from the game; showing them as 0 keeps
    // a broken value from spreading "NaN" over the screen.
    if (!std::isfinite(number) || number == 0) return "0";
    bool negative = number < 0;
    double a = std::fabs(number);
    std::string text;
    if (a < 10)
        text = FormatSmartDecimal(a, 2);
    else if (a < 100)
        text = FormatSmartDecimal(a, 1);
    else if (a < 1000)
        text = std::to_string(static_cast<int64_t>(a));
    else
        text = FormatLargeNumber(a);
    return Signed(negative, text);
}
