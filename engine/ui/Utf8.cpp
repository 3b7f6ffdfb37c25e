/*
 * Reads and writes UTF-8 one code point at a time. Next is the single decoder: counting, cutting,
 * deleting and cleaning all step through the text with it, so they agree on where a character
 * ends, even in broken input. Append is its inverse, and Sanitize joins the two.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

// Needs i < s.size(), as the first byte is read unchecked. E4 BD A0 builds 0x4, then 0x13D, then
// 0x4F60.
char32_t Next(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // A continuation byte in lead position, or one from F8 up, gets length 0 and is skipped alone.
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < static_cast<size_t>(len); ++k) {
        // A cut-off sequence is one broken character, whatever its length.
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Skips just the bytes that fitted, so the one that broke the sequence is read afresh:
            // E4 BD 41 gives U+FFFD, then "A".
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length: C0 80 decodes to 0, below the 0x80 a two-byte form must reach.
    if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        Next(s, i);
        ++n;
    }
    return n;
}

void PopBack(std::string& s) {
    if (s.empty()) return;
    // Step back over continuation bytes to the lead byte, then check that
    // the lead byte really starts a sequence reaching the end.
    size_t i = s.size() - 1;
    size_t steps = 0;
    // Three steps are enough, as a sequence has at most four bytes.
    while (i > 0 && steps < 3 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        --i;
        ++steps;
    }
    size_t k = i;
    Next(s, k);
    // With "A" and a stray 80, Next stops after "A", so just the stray byte goes.
    if (k == s.size())
        s.resize(i);
    else
        s.pop_back();
}

std::string Truncate(std::string_view s, size_t maxCodePoints) {
    size_t i = 0, n = 0;
    while (i < s.size() && n < maxCodePoints) {
        Next(s, i);
        ++n;
    }
    // The cut falls between characters; broken bytes before it are kept as they are.
    return std::string(s.substr(0, i));
}

std::string Sanitize(std::string_view s, bool dropControls) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = Next(s, i);
        if (dropControls && (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0))) continue;
        Append(out, cp);
    }
    return out;
}

bool IsWide(char32_t cp) {
    // Half-width forms from U+FF61 are left out on purpose of width: they take one column.
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3040 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace engine::utf8
