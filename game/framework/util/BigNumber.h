#pragma once
#include <cstdint>
#include <string>

// A number as mantissa × 10^exponent, for values past the range of a double.
// After normalising, 1 ≤ |mantissa| < 10, or the mantissa is 0.
struct BigNumber {
    double mantissa = 0;
    int32_t exponent = 0;

    BigNumber() = default;
    // A value that is not finite becomes 0: it has no digits to keep.
    BigNumber(double value);  // NOLINT: converts like the number it holds
    BigNumber(double mantissa, int32_t exponent);
    // Empty or unparsable text gives 0.
    BigNumber(const std::string& value);  // NOLINT
    BigNumber(const char* value) : BigNumber(std::string(value ? value : "")) {}  // NOLINT

    void Normalize();
    double ToDouble() const;
    explicit operator double() const { return ToDouble(); }
    std::string ToDisplayString() const;
    std::string ToString() const { return ToDisplayString(); }

    int CompareTo(const BigNumber& other) const;
    bool Equals(const BigNumber& other) const { return CompareTo(other) == 0; }
    size_t GetHashCode() const;

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    // Throws std::domain_error("Cannot divide by zero") for a zero divisor.
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
    friend bool operator<(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) < 0; }
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) > 0; }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) >= 0; }
    friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) == 0; }
    friend bool operator!=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) != 0; }
};
