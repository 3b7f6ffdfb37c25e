#pragma once
// The game's one way of putting numbers into texts. Captions carry format
// items such as "{0}", "{0:F1}", "{1:D2}" and "{2:00}"; they are filled with
// invariant rules (a point as the decimal separator whatever the machine's
// language) and the rounding the phone game showed: a value is first taken to
// 15 significant digits, then rounded at the wanted decimal with halves away
// from zero. printf rounds differently (half to even on the binary value), so
// nothing player-facing goes through it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace textformat {

// One argument of a format: integers, floats, doubles, texts and switches
// keep their kind, since the default text of each differs.
struct Arg {
    std::variant<int64_t, float, double, std::string, bool> v;
    Arg(int v_) : v(static_cast<int64_t>(v_)) {}
    Arg(long v_) : v(static_cast<int64_t>(v_)) {}
    Arg(long long v_) : v(static_cast<int64_t>(v_)) {}
    Arg(unsigned v_) : v(static_cast<int64_t>(v_)) {}
    Arg(float v_) : v(v_) {}
    Arg(double v_) : v(v_) {}
    Arg(bool v_) : v(v_) {}
    Arg(const char* s) : v(std::string(s)) {}
    Arg(std::string s) : v(std::move(s)) {}
    Arg(std::string_view s) : v(std::string(s)) {}
};

// Fills "{index[:spec]}" items; "{{" and "}}" stand for braces. Specs: none
// (default text), "F<d>" (fixed, d decimals), "D<d>" (integer, at least d
// digits), and runs of "0" (at least that many digits, the value rounded to a
// whole number). An item naming a missing argument is left as written.
std::string Format(std::string_view pattern, const std::vector<Arg>& args);

template <class... A>
std::string Fmt(std::string_view pattern, A&&... a) {
    return Format(pattern, std::vector<Arg>{Arg(std::forward<A>(a))...});
}

// Fixed-point text with exactly `decimals` decimals (15 significant digits,
// then halves away from zero): Fixed(0.125, 2) == "0.13", Fixed(1.005, 2) == "1.01".
std::string Fixed(double value, int decimals);
// Whole number with at least `digits` digits, sign in front: Digits(-5, 2) == "-05".
std::string Digits(int64_t value, int digits);
// Default text form of a number: up to 15 significant digits for a double
// and 7 for a float, no trailing zeros, exponent form "1E+15" for very large
// or small values; "NaN", "Infinity", "-Infinity" for the non-finite.
std::string DefaultText(double value);
std::string DefaultText(float value);
std::string DefaultText(int64_t value);
inline std::string DefaultText(int value) { return DefaultText(static_cast<int64_t>(value)); }
inline std::string DefaultText(bool value) { return value ? "True" : "False"; }

// The whole text as a decimal 64-bit integer (an optional "-", digits and
// nothing else), or `fallback` when it is not one or does not fit.
int64_t WholeInt64(std::string_view text, int64_t fallback = 0);

// Rounds to a whole number with ties to even (the game's rounding of values).
double RoundHalfEven(double v);
float RoundHalfEven(float v);

}  // namespace textformat
