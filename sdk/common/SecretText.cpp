/*
 * Walks the UTF-8 bytes twice, first to count characters, then to copy or star each.
 */
#include "sdk/common/SecretText.h"

std::string SecretText::Mask(std::string_view text) {
    // Counted in characters, not bytes, so a typed text never splits.
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    const size_t shown = count > 6 ? 2 : 0;
    std::string out;
    size_t index = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool starts = (c & 0xC0) != 0x80;
        if (starts) ++index;
        // Continuation bytes keep their character's index, so a shown character is copied whole
        // and a hidden one gives one star.
        if (index <= shown)
            out += text[i];
        else if (starts)
            out += '*';
    }
    return out;
}
