/*
 * Decodes UTF-8 one code point at a time and measures or cuts text in UTF-16 units on top of that.
 * Both measuring functions loop on DecodeUtf8, which moves their pointer by at least one byte, so
 * they finish on malformed text too.
 */
#include "game/framework/json/Utf8.h"

namespace jsonmap {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

char32_t DecodeUtf8(const char*& p, const char* end) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    unsigned char c = s[0];
    if (c < 0x80) {
        ++p;
        return c;
    }
    int extra;
    char32_t cp;
    char32_t min;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so neither
    // group is accepted as a lead byte.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        ++p;
        return kReplacement;
    }
    // Checked before any continuation byte is read. E2 82 at the end of the text therefore yields
    // two replacements, one per byte.
    if (e - s <= extra) {
        ++p;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        if (!IsContinuation(s[i])) {
            ++p;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC builds 2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++p;
        return kReplacement;
    }
    p += extra + 1;
    return cp;
}

std::size_t Utf16Length(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    std::size_t units = 0;
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            ++units;
            continue;
        }
        units += DecodeUtf8(p, end) >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view text, std::size_t units) {
    const char* begin = text.data();
    const char* p = begin;
    const char* end = p + text.size();
    std::size_t used = 0;
    while (p < end) {
        const char* start = p;
        std::size_t n = DecodeUtf8(p, end) >= 0x10000 ? 2 : 1;
        // With a limit of 2, "a" followed by U+1F600 would need 3 units, so the result is just
        // "a". The view points into the caller's text.
        if (used + n > units) return text.substr(0, static_cast<std::size_t>(start - begin));
        used += n;
    }
    return text;
}

}  // namespace jsonmap
