/*
 * Turns values into JSON tokens and appends them to a string the caller owns. A floating-point
 * number passes through Finite, which swaps a value JSON cannot hold and logs its member, then
 * through AppendGeneral, which lays out the digits. Strings and keys share AppendEscaped, which
 * relies on the UTF-8 decoder for bytes above 127. The writer does not track commas or brackets:
 * the caller emits them and surrounds each nested container with Enter and Leave. Once Enter
 * refuses a level the failure sticks, and text already appended stays in the string.
 */
#include "game/framework/json/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/framework/json/Utf8.h"

namespace jsonmap {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Bytes that go into a string as they are.
constexpr std::array<bool, 256> MakePlainTable() {
    // Quote and backslash lie inside the printable range, so they are cleared after the loop has
    // set it.
    std::array<bool, 256> t{};
    for (int c = 32; c <= 126; ++c) t[static_cast<std::size_t>(c)] = true;
    t['"'] = false;
    t['\\'] = false;
    return t;
}
constexpr std::array<bool, 256> kPlain = MakePlainTable();

void AppendUnit(std::string& out, unsigned unit) {
    char buf[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                   kHex[unit & 0xF]};
    out.append(buf, 6);
}

// Writes a finite number in the general number format: fixed notation while
// the decimal exponent lies between -5 and the type's precision (or the
// number of significant digits, when that is larger), scientific otherwise
// with a sign and at least two exponent digits.
template <class F>
void AppendGeneral(std::string& out, F value, int precision, bool markDouble) {
    char sci[48];
    // to_chars does all the rounding here; the code below merely rearranges its digits.
    auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char* p = sci;
    const char* end = res.ptr;
    char buf[64];
    char* o = buf;
    if (*p == '-') {
        *o++ = '-';
        ++p;
    }
    char digits[40];
    int n = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    int exponent = 0;
    if (p < end) {
        ++p;  // 'e'
        bool negative = *p == '-';
        ++p;
        for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    while (n > 1 && digits[n - 1] == '0') --n;
    // For 1234.5 the digits are 12345 and the exponent is 3, so scale is 4 and n is 5: the last
    // branch writes 1234, a point and 5. For 0.00012 scale is -3, which gives "0.", three zeros
    // and 12.
    const int scale = exponent + 1;  // digits before the point
    bool marked = false;             // the text has a "." or an "E"
    // Taking the larger of n and precision keeps the float 12345678 in fixed form: it has 8 digits
    // at scale 8, although the precision is 7.
    if (scale > std::max(n, precision) || scale < -3) {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            for (int i = 1; i < n; ++i) *o++ = digits[i];
        }
        *o++ = 'E';
        int e = scale - 1;
        *o++ = e < 0 ? '-' : '+';
        e = std::abs(e);
        // Pads 7 to 07; an exponent of two or three digits is written as it is.
        if (e < 10) *o++ = '0';
        o = std::to_chars(o, buf + sizeof buf, e).ptr;
        marked = true;
    } else if (scale <= 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -scale; ++i) *o++ = '0';
        for (int i = 0; i < n; ++i) *o++ = digits[i];
        marked = true;
    } else if (scale >= n) {
        for (int i = 0; i < n; ++i) *o++ = digits[i];
        for (int i = n; i < scale; ++i) *o++ = '0';
    } else {
        for (int i = 0; i < scale; ++i) *o++ = digits[i];
        *o++ = '.';
        for (int i = scale; i < n; ++i) *o++ = digits[i];
        marked = true;
    }
    if (markDouble && !marked) {
        *o++ = '.';
        *o++ = '0';
    }
    out.append(buf, static_cast<std::size_t>(o - buf));
}

template <class F>
F Finite(F value, const WritePath* at, std::string_view context, const char* typeName) {
    if (std::isfinite(value)) return value;
    // The negative case needs lowest(), because min() of a floating-point type is its smallest
    // positive normal value.
    F replacement = std::isnan(value) ? F(0)
                    : value > 0       ? std::numeric_limits<F>::max()
                                      : std::numeric_limits<F>::lowest();
    const char* what = std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    std::string shown;
    if constexpr (std::is_same_v<F, double>)
        AppendDouble(shown, replacement);
    else
        AppendFloat(shown, replacement);
    std::string member = PathText(at);
    if (member.empty()) member = "(根)";
    if (context.empty())
        engine::Log::Errorf("[JsonMgr] 成员 {} 的{}值为 {}，JSON 无法表示，已写为 {}", member, typeName, what, shown);
    else
        engine::Log::Errorf("[JsonMgr] {} 的成员 {} 的{}值为 {}，JSON 无法表示，已写为 {}", context, member, typeName,
                            what, shown);
    return replacement;
}

}  // namespace

std::string PathText(const WritePath* at) {
    // Collect from the leaf up, then write from the root down.
    const WritePath* chain[JsonWriter::kMaxDepth * 2 + 2];
    std::size_t n = 0;
    // Walking up from the leaf means that a chain longer than the array loses the nodes nearest
    // the root and keeps the member itself. A null path gives an empty text, which callers replace
    // with a word for the root.
    for (const WritePath* p = at; p && n < std::size(chain); p = p->parent) chain[n++] = p;
    std::string text;
    for (std::size_t i = n; i-- > 0;) {
        const WritePath* p = chain[i];
        if (p->isIndex) {
            text += fmt::format("[{}]", p->index);
        } else {
            // A point goes before a name but not before an index, so the nodes a, 2, b read
            // "a[2].b".
            if (!text.empty()) text += '.';
            text.append(p->name);
        }
    }
    return text;
}

void AppendDouble(std::string& out, double value) { AppendGeneral(out, value, 15, true); }

void AppendFloat(std::string& out, float value) { AppendGeneral(out, value, 7, false); }

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    const char* p = text.data();
    const char* end = p + text.size();
    // Marks the first byte not yet copied. Plain bytes pile up behind p and are appended in one go
    // when an escape or the end is reached.
    const char* run = p;
    while (p < end) {
        auto c = static_cast<unsigned char>(*p);
        if (kPlain[c]) {
            ++p;
            continue;
        }
        out.append(run, static_cast<std::size_t>(p - run));
        switch (c) {
            case '"': out.append("\\\"", 2); ++p; break;
            case '\\': out.append("\\\\", 2); ++p; break;
            case '\n': out.append("\\n", 2); ++p; break;
            case '\r': out.append("\\r", 2); ++p; break;
            case '\t': out.append("\\t", 2); ++p; break;
            case '\f': out.append("\\f", 2); ++p; break;
            case '\b': out.append("\\b", 2); ++p; break;
            default:
                if (c < 0x80) {
                    AppendUnit(out, c);
                    ++p;
                } else {
                    // DecodeUtf8 advances p itself, by one byte on malformed input, so this branch
                    // has no ++p.
                    char32_t cp = DecodeUtf8(p, end);
                    if (cp >= 0x10000) {
                        // U+1F600 leaves 0xF600: its upper bits 0x3D give D83D and its low ten
                        // bits 0x200 give DE00.
                        cp -= 0x10000;
                        AppendUnit(out, 0xD800 + static_cast<unsigned>(cp >> 10));
                        AppendUnit(out, 0xDC00 + static_cast<unsigned>(cp & 0x3FF));
                    } else {
                        AppendUnit(out, static_cast<unsigned>(cp));
                    }
                }
                break;
        }
        run = p;
    }
    out.append(run, static_cast<std::size_t>(p - run));
    out.push_back('"');
}

// Keeps a reference to the string and a view of the context, so both must outlive the writer.
JsonWriter::JsonWriter(std::string& out, std::string_view context) : out_(out), context_(context) {}

void JsonWriter::Int(std::int64_t value) {
    // The longest 64-bit value takes 20 characters, sign included. to_chars writes no terminator,
    // so the length comes from res.ptr.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, static_cast<std::size_t>(res.ptr - buf));
}

void JsonWriter::UInt(std::uint64_t value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, static_cast<std::size_t>(res.ptr - buf));
}

void JsonWriter::Double(double value, const WritePath* at) {
    // Finite has to run first: AppendGeneral would take the letters of "inf" for digits.
    AppendDouble(out_, Finite(value, at, context_, "double"));
}

void JsonWriter::Float(float value, const WritePath* at) { AppendFloat(out_, Finite(value, at, context_, "float")); }

void JsonWriter::Key(std::string_view name) {
    AppendEscaped(out_, name);
    out_.push_back(':');
}

bool JsonWriter::Enter(const WritePath* at) {
    if (failed_) return false;
    // Level 128 still opens and the next one is refused. A refusal leaves depth_ unchanged, so it
    // must not be paired with Leave, and the first error text is kept because later calls return
    // above.
    if (depth_ >= kMaxDepth) {
        failed_ = true;
        std::string where = PathText(at);
        error_ = fmt::format("nesting deeper than {} levels at {}", kMaxDepth, where.empty() ? "(root)" : where);
        return false;
    }
    ++depth_;
    return true;
}

}  // namespace jsonmap
