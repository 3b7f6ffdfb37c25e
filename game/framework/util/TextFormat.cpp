/*
 * Turns numbers and caption patterns into display text without asking the machine's locale. Format
 * walks the pattern once and gives each item's argument and spec to ApplySpec, which picks Fixed,
 * Digits or DefaultText. Fixed and the floating-point DefaultText both start from
 * SignificantDigits, which rounds the value to decimal digits held as text; later rounding works
 * on those characters, so binary noise can no longer tip a half. The functions keep no state
 * between calls.
 */
#include "game/framework/util/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

namespace textformat {
namespace {

// The value's digits to `sig` significant places (correctly rounded) as a
// digit string and a decimal exponent: value ≈ 0.d1d2d3... × 10^exp10.
struct Digits15 {
    std::string digits;  // no leading zeros, `sig` digits long; empty for zero
    int exp10 = 0;       // position of the decimal point after digit 0 is exp10 + 1
    bool negative = false;
};

// Lets fmt do the rounding in exponent form and then takes the text apart. 1234.5 at 15 digits
// becomes "1.23450000000000e+03", so digits is "123450000000000" and exp10 is 3. A rounding carry
// needs no care here, since 9.99 at two digits already arrives as "1.0e+01".
Digits15 SignificantDigits(double v, int sig) {
    Digits15 d;
    d.negative = std::signbit(v) && v != 0;
    double a = std::fabs(v);
    if (a == 0) return d;
    std::string s = fmt::format("{:.{}e}", a, sig - 1);  // d.ddddde±XX
    auto e = s.find('e');
    std::string mant = s.substr(0, e);
    d.exp10 = std::atoi(s.c_str() + e + 1);
    for (char c : mant)
        if (c != '.') d.digits.push_back(c);
    return d;
}

// Rounds a digit string representation at `decimals` places, halves away from zero.
std::string FixedFromDigits(const Digits15& d, int decimals) {
    if (decimals < 0) decimals = 0;
    // Digits placed on a grid: integer part then fraction.
    std::string intPart, frac;
    if (d.digits.empty()) {
        intPart = "0";
    } else if (d.exp10 >= 0) {
        // The first exp10 + 1 digits are the integer part. 1e20 has 15 digits but needs 21 places,
        // so six zeros are added and no fraction is left.
        size_t n = static_cast<size_t>(d.exp10) + 1;
        if (d.digits.size() <= n) {
            intPart = d.digits + std::string(n - d.digits.size(), '0');
        } else {
            intPart = d.digits.substr(0, n);
            frac = d.digits.substr(n);
        }
    } else {
        intPart = "0";
        // 0.00123 has exp10 -3, so two zeros go in front of its digits.
        frac = std::string(static_cast<size_t>(-d.exp10 - 1), '0') + d.digits;
    }
    // Must be read before the resize below cuts the digit off. One dropped digit decides, since
    // the text is already decimal: 1.005 at two places has the fraction "00500...", its third
    // digit is 5, and "100" becomes "101".
    bool roundUp = frac.size() > static_cast<size_t>(decimals) && frac[static_cast<size_t>(decimals)] >= '5';
    frac.resize(static_cast<size_t>(decimals), '0');
    std::string all = intPart + frac;
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        // Carries leftwards through nines. 9.99 at one place turns "99" into "00" and runs off the
        // front, so a 1 is put before it and the result is "10.0".
        for (; i >= 0; --i) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
    }
    size_t intLen = all.size() - static_cast<size_t>(decimals);
    std::string out = all.substr(0, intLen);
    // Strip leading zeros of the integer part, keeping one.
    size_t nz = out.find_first_not_of('0');
    out = nz == std::string::npos ? "0" : out.substr(nz);
    if (decimals > 0) out += "." + all.substr(intLen);
    // A value that rounds to nothing loses its minus: -0.04 at one place gives "0.0".
    bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (d.negative && !allZero) out.insert(out.begin(), '-');
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

std::string GeneralText(double v, int precision) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return "0";
    Digits15 d = SignificantDigits(v, precision);
    // Drop trailing zeros of the significant digits.
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string out;
    // Tested on the rounded exponent. With precision 15, 1e14 is written out and 1e15 becomes
    // "1E+15"; on the small side 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (d.exp10 >= precision || d.exp10 <= -5) {
        out = d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += d.exp10 < 0 ? "E-" : "E+";
        out += fmt::format("{:02d}", std::abs(d.exp10));
    } else if (d.exp10 >= 0) {
        size_t n = static_cast<size_t>(d.exp10) + 1;
        // Trailing zeros were dropped above, so 1200 arrives as "12" with four integer places and
        // gets its two zeros back.
        if (d.digits.size() <= n)
            out = d.digits + std::string(n - d.digits.size(), '0');
        else
            out = d.digits.substr(0, n) + "." + d.digits.substr(n);
    } else {
        out = "0." + std::string(static_cast<size_t>(-d.exp10 - 1), '0') + d.digits;
    }
    if (d.negative) out.insert(out.begin(), '-');
    return out;
}

bool ToDouble(const Arg& a, double& out) {
    if (auto* i = std::get_if<int64_t>(&a.v)) out = static_cast<double>(*i);
    else if (auto* f = std::get_if<float>(&a.v)) out = static_cast<double>(*f);
    else if (auto* d = std::get_if<double>(&a.v)) out = *d;
    else return false;
    return true;
}

std::string ApplySpec(const Arg& a, std::string_view spec) {
    if (spec.empty()) {
        return std::visit(
            [](const auto& x) -> std::string {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>) return x;
                else return DefaultText(x);
            },
            a.v);
    }
    char kind = spec[0];
    // At most two characters may follow the letter; "F123" goes on to the default text at the end.
    if ((kind == 'F' || kind == 'f' || kind == 'D' || kind == 'd') && spec.size() <= 3) {
        int n = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : (kind == 'D' || kind == 'd' ? 0 : 2);
        if (kind == 'F' || kind == 'f') {
            double v = 0;
            if (!ToDouble(a, v)) return std::visit([](const auto& x) { return fmt::format("{}", x); }, a.v);
            // A float argument is widened exactly like the phone game did: its
            // shortest text first, so 0.1f prints as 0.1 and not 0.100000001.
            if (auto* f = std::get_if<float>(&a.v)) v = std::strtod(DefaultText(*f).c_str(), nullptr);
            return Fixed(v, n);
        }
        if (auto* i = std::get_if<int64_t>(&a.v)) return Digits(*i, n);
        return ApplySpec(a, {});
    }
    // With "00", 7 gives "07" and 2.5 gives "03", since Fixed rounds halves away from zero. The
    // minus is taken off before padding so that -3 gives "-03" and not "0-3".
    if (spec.find_first_not_of('0') == std::string_view::npos) {
        double v = 0;
        if (!ToDouble(a, v)) return ApplySpec(a, {});
        std::string whole = Fixed(v, 0);
        bool neg = !whole.empty() && whole[0] == '-';
        if (neg) whole.erase(0, 1);
        if (whole.size() < spec.size()) whole.insert(0, spec.size() - whole.size(), '0');
        return neg ? "-" + whole : whole;
    }
    return ApplySpec(a, {});
}

}  // namespace

std::string Fixed(double value, int decimals) {
    // Infinity and NaN have to leave first, since they have no exponent form for SignificantDigits
    // to take apart.
    if (!std::isfinite(value)) return NonFinite(value);
    return FixedFromDigits(SignificantDigits(value, 15), decimals);
}

std::string Digits(int64_t value, int digits) {
    bool neg = value < 0;
    // The magnitude is formed in unsigned arithmetic, because the lowest int64_t has no positive
    // counterpart and negating it as signed would overflow.
    uint64_t mag = neg ? (~static_cast<uint64_t>(value) + 1) : static_cast<uint64_t>(value);
    std::string s = std::to_string(mag);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return neg ? "-" + s : s;
}

std::string DefaultText(double value) { return GeneralText(value, 15); }
std::string DefaultText(float value) { return GeneralText(static_cast<double>(value), 7); }
std::string DefaultText(int64_t value) { return std::to_string(value); }

int64_t WholeInt64(std::string_view text, int64_t fallback) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or "+". "12a" parses but stops before the end, an empty
    // text or a number too large sets ec, and each of these gives the fallback.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : fallback;
}

// nearbyint follows the current floating-point rounding mode, whose default is nearest with ties
// to even: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v) { return std::nearbyint(v); }
float RoundHalfEven(float v) { return std::nearbyint(v); }

std::string Format(std::string_view pattern, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are looked for before items, so "{{0}}" comes out as "{0}" and no
        // argument is read.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        size_t colon = item.find(':');
        std::string_view idx = item.substr(0, colon);
        std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        char* end = nullptr;
        std::string idxs(idx);
        long n = std::strtol(idxs.c_str(), &end, 10);
        // strtol must have used the whole index, so "{x}", "{}" and "{1a}" stay in the text with
        // their braces.
        if (idxs.empty() || *end || n < 0 || static_cast<size_t>(n) >= args.size()) {
            out.append(pattern.substr(i, close - i + 1));
        } else {
            out += ApplySpec(args[static_cast<size_t>(n)], spec);
        }
        // Goes on after the item; the inserted text is not scanned, so braces inside an argument
        // come out unchanged.
        i = close;
    }
    return out;
}

}  // namespace textformat
