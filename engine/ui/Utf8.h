#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at s[i] and moves i past it. A broken sequence
// yields U+FFFD and moves one byte, so decoding never stalls or overreads.
char32_t Next(std::string_view s, size_t& i);
void Append(std::string& out, char32_t cp);
size_t Count(std::string_view s);
// Removes the last code point (not just its last byte).
void PopBack(std::string& s);
// The first `maxCodePoints` code points.
std::string Truncate(std::string_view s, size_t maxCodePoints);
// Well-formed UTF-8 with broken sequences replaced by U+FFFD and, when
// `dropControls` is set, control characters (line breaks and tabs included)
// removed.
std::string Sanitize(std::string_view s, bool dropControls);
// Full-width characters (CJK ideographs, kana, hangul, full-width forms).
bool IsWide(char32_t cp);

}  // namespace engine::utf8
