#include "sdk/platform/DisplayName.h"

#include <cstdint>

namespace sdk::platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 character at the start of `s`, with
// its code point; 0 when the first byte starts none.
std::size_t Decode(std::string_view s, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t length;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and anything past U+10FFFF are not UTF-8.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return length;
}

// C0, DEL and C1: they move the cursor, end lines or start escape sequences.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::string DisplayName::Clean(std::string_view name) {
    std::string out;
    std::size_t kept = 0;
    while (!name.empty() && kept < kMaxLength) {
        char32_t cp = 0;
        const std::size_t length = Decode(name, cp);
        if (length == 0) {
            out += kReplacement;
            ++kept;
            name.remove_prefix(1);
            continue;
        }
        if (!IsControl(cp)) {
            out.append(name.substr(0, length));
            ++kept;
        }
        name.remove_prefix(length);
    }
    return out;
}

}  // namespace sdk::platform
