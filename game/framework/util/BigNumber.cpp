/*
 * Does arithmetic, comparison and display on a decimal mantissa and exponent. The constructors and
 * the operators that compute a new mantissa finish with Normalize, and CompareTo and the display
 * code rely on that form. Zero is recognised by its mantissa alone and may carry any exponent, so
 * the code tests for it before looking at exponents.
 */
#include "game/framework/util/BigNumber.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "game/framework/util/TextFormat.h"

BigNumber::BigNumber(double value) {
    if (!std::isfinite(value) || value == 0) return;
    // 1234 gives exponent 3 and mantissa 1.234. Rounding in log10 or pow can leave the mantissa
    // just outside its range, which Normalize corrects.
    exponent = static_cast<int32_t>(std::floor(std::log10(std::fabs(value))));
    mantissa = value / std::pow(10.0, exponent);
    Normalize();
}

BigNumber::BigNumber(double m, int32_t e) : mantissa(std::isfinite(m) ? m : 0), exponent(e) { Normalize(); }

BigNumber::BigNumber(const std::string& value) {
    if (value.empty()) return;
    char* end = nullptr;
    double d = std::strtod(value.c_str(), &end);
    // The whole text must be a number: "12abc" leaves end at "a" and the value stays 0.
    if (end == value.c_str() || *end != '\0') return;
    *this = BigNumber(d);
}

// The fields are public, so code that writes mantissa directly has to call this before comparing
// or displaying.
void BigNumber::Normalize() {
    if (mantissa == 0 || !std::isfinite(mantissa)) {
        if (!std::isfinite(mantissa)) mantissa = 0;
        return;
    }
    while (std::fabs(mantissa) >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    while (std::fabs(mantissa) < 1) {
        mantissa *= 10;
        --exponent;
    }
}

double BigNumber::ToDouble() const {
    if (exponent > 308) return mantissa < 0 ? -HUGE_VAL : HUGE_VAL;
    if (exponent < -308) return 0;
    return mantissa * std::pow(10.0, exponent);
}

std::string BigNumber::ToDisplayString() const {
    static const char* suffix[12] = {"", "K", "M", "B", "T", "Q", "Qi", "S", "Se", "O", "N", "D"};
    if (mantissa == 0) return "0";
    if (exponent >= -2 && exponent <= 5) return textformat::Fixed(ToDouble(), 2);
    int index = exponent / 3;
    if (index >= 0 && index <= 11) {
        // The remainder moves up to two more digits before the point: 2.5e7 has index 2 and
        // remainder 1, so it shows 25 with "M". Suffixes reach exponent 35; from 36 on the
        // exponent is printed.
        double shown = mantissa * std::pow(10.0, exponent % 3);
        return textformat::Fixed(shown, 2) + suffix[index];
    }
    return textformat::Fixed(mantissa, 2) + "e" + std::to_string(exponent);
}

int BigNumber::CompareTo(const BigNumber& o) const {
    if (mantissa == 0) {
        if (o.mantissa == 0) return 0;
        return o.mantissa > 0 ? -1 : 1;
    }
    if (o.mantissa == 0 || (mantissa > 0) != (o.mantissa > 0)) return mantissa > 0 ? 1 : -1;
    if (mantissa > 0) {
        // With normalised mantissas of the same sign the exponent decides first. Below zero the
        // order flips: -1e5 is less than -1e3.
        if (exponent != o.exponent) return exponent > o.exponent ? 1 : -1;
        return mantissa > o.mantissa ? 1 : (mantissa < o.mantissa ? -1 : 0);
    }
    if (exponent != o.exponent) return exponent > o.exponent ? -1 : 1;
    return mantissa > o.mantissa ? 1 : (mantissa < o.mantissa ? -1 : 0);
}

size_t BigNumber::GetHashCode() const {
    return std::hash<double>()(mantissa) ^ (std::hash<int32_t>()(exponent) << 1);
}

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    if (a.mantissa == 0) return b;
    if (b.mantissa == 0) return a;
    const BigNumber& big = a.exponent >= b.exponent ? a : b;
    const BigNumber& small = a.exponent >= b.exponent ? b : a;
    // Widened to 64 bits because the difference of two int32 exponents can overflow.
    int64_t diff = static_cast<int64_t>(big.exponent) - small.exponent;
    // Beyond 15 decimal places the smaller number is at the edge of what a double mantissa can
    // hold, so it is dropped.
    if (diff > 15) return big;
    BigNumber r;
    // 9e3 + 2e3 gives mantissa 11, which Normalize turns into 1.1e4.
    r.mantissa = big.mantissa + small.mantissa / std::pow(10.0, static_cast<double>(diff));
    r.exponent = big.exponent;
    r.Normalize();
    return r;
}

BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    BigNumber neg = b;
    neg.mantissa = -neg.mantissa;
    neg.Normalize();
    return a + neg;
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    if (a.mantissa == 0 || b.mantissa == 0) return BigNumber();
    return BigNumber(a.mantissa * b.mantissa, a.exponent + b.exponent);
}

BigNumber operator/(const BigNumber& a, const BigNumber& b) {
    // Tested before the zero dividend, so 0 / 0 throws as well.
    if (b.mantissa == 0) throw std::domain_error("Cannot divide by zero");
    if (a.mantissa == 0) return BigNumber();
    return BigNumber(a.mantissa / b.mantissa, a.exponent - b.exponent);
}
