// HTTP dates as servers send them in the Date header. Three forms exist; the
// first is the one every current server sends, the others are still accepted
// by careful clients:
//   IMF-fixdate  "Sun, 06 Nov 1994 08:49:37 GMT"
//   RFC 850      "Sunday, 06-Nov-94 08:49:37 GMT"
//   asctime      "Sun Nov  6 08:49:37 1994"
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kShortDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> kLongDays = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                        "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Compares without regard to case. The casts matter because tolower is undefined for a negative
// char.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads the text left to right; every step either consumes what it expects
// or fails.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool AtEnd() const { return s_.empty(); }

    // substr cuts off at the end of the text, so a text shorter than the literal simply fails to
    // match. Case counts here, unlike in the names.
    bool Literal(std::string_view lit) {
        if (s_.substr(0, lit.size()) != lit) return false;
        s_.remove_prefix(lit.size());
        return true;
    }
    bool Spaces() {  // one or more
        if (s_.empty() || s_.front() != ' ') return false;
        while (!s_.empty() && s_.front() == ' ') s_.remove_prefix(1);
        return true;
    }
    // Exactly `count` digits.
    bool Digits(int count, int& out) {
        // Nothing is consumed and out stays untouched unless all the digits are there.
        if (s_.size() < static_cast<size_t>(count)) return false;
        int v = 0;
        for (int i = 0; i < count; ++i) {
            char c = s_[static_cast<size_t>(i)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        s_.remove_prefix(static_cast<size_t>(count));
        out = v;
        return true;
    }
    // One or two digits.
    bool ShortNumber(int& out) {
        // The second character decides: "6 08" reads 6, "16 08" reads 16.
        if (s_.size() >= 2 && std::isdigit(static_cast<unsigned char>(s_[1]))) return Digits(2, out);
        return Digits(1, out);
    }
    // Takes the whole run of letters, so "Sunday" never passes for "Sun". Without a letter the
    // word is empty and matches no name.
    std::string_view Word() {
        size_t n = 0;
        while (n < s_.size() && std::isalpha(static_cast<unsigned char>(s_[n]))) ++n;
        auto w = s_.substr(0, n);
        s_.remove_prefix(n);
        return w;
    }
    template <size_t N>
    bool OneOf(const std::array<std::string_view, N>& names, int& index) {
        auto w = Word();
        for (size_t i = 0; i < N; ++i)
            if (SameText(w, names[i])) {
                index = static_cast<int>(i);
                return true;
            }
        return false;
    }
    bool Time(int& h, int& m, int& sec) {
        return Digits(2, h) && Literal(":") && Digits(2, m) && Literal(":") && Digits(2, sec);
    }
    bool Gmt() {
        auto w = Word();
        return SameText(w, "GMT");
    }

private:
    std::string_view s_;
};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so that yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0. For 6 November the month counts as 8: (153 * 8 + 2)
    // / 5 = 245, plus 6 - 1 gives 250.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1994-11-06, era 4 and doe 144155 give 584388 + 144155 - 719468 = 9075.
    return era * 146097 + doe - 719468;
}

std::optional<int64_t> Assemble(int year, int month, int day, int h, int m, int s) {
    // The month has to be checked before DaysInMonth uses it as an index.
    if (year < 1 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    // 60 is a leap second; it reads as the first second of the next minute.
    if (h > 23 || m > 59 || s > 60) return std::nullopt;
    // The day count is 64-bit, so the product does not overflow an int. With day 9075, 08:49:37
    // gives 784111777.
    return DaysFromCivil(year, month, day) * 86400 + h * 3600 + m * 60 + s;
}

std::optional<int64_t> ParseFixdate(std::string_view text) {
    Reader r(text);
    // wd only shows that a day name was there; it is not compared with the date.
    int wd, day, month, year, h, m, s;
    if (r.OneOf(kShortDays, wd) && r.Literal(", ") && r.Digits(2, day) && r.Literal(" ") && r.OneOf(kMonths, month) &&
        r.Literal(" ") && r.Digits(4, year) && r.Literal(" ") && r.Time(h, m, s) && r.Literal(" ") && r.Gmt() &&
        r.AtEnd())
        return Assemble(year, month + 1, day, h, m, s);
    return std::nullopt;
}

// Two-digit years below 69 fall in the 2000s, the rest in the 1900s: 68 is 2068, 94 is 1994.
std::optional<int64_t> ParseRfc850(std::string_view text) {
    Reader r(text);
    int wd, day, month, yy, h, m, s;
    if (r.OneOf(kLongDays, wd) && r.Literal(", ") && r.Digits(2, day) && r.Literal("-") && r.OneOf(kMonths, month) &&
        r.Literal("-") && r.Digits(2, yy) && r.Literal(" ") && r.Time(h, m, s) && r.Literal(" ") && r.Gmt() &&
        r.AtEnd())
        return Assemble(yy < 69 ? 2000 + yy : 1900 + yy, month + 1, day, h, m, s);
    return std::nullopt;
}

// This form names no zone, and its time is taken as UTC like the others. Runs of spaces are
// accepted because a one-digit day is padded with a second space.
std::optional<int64_t> ParseAsctime(std::string_view text) {
    Reader r(text);
    int wd, day, month, year, h, m, s;
    if (r.OneOf(kShortDays, wd) && r.Spaces() && r.OneOf(kMonths, month) && r.Spaces() && r.ShortNumber(day) &&
        r.Spaces() && r.Time(h, m, s) && r.Spaces() && r.Digits(4, year) && r.AtEnd())
        return Assemble(year, month + 1, day, h, m, s);
    return std::nullopt;
}

}  // namespace

// Gives seconds since 1970-01-01 UTC, or nothing if no form fits the whole trimmed text. Each
// attempt reads from the start with its own Reader, so a failed one leaves nothing behind for the
// next.
std::optional<int64_t> ParseHttpDate(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    if (auto t = ParseFixdate(text)) return t;
    if (auto t = ParseRfc850(text)) return t;
    return ParseAsctime(text);
}

}  // namespace engine
