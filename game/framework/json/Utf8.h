#pragma once
#include <cstddef>
#include <string_view>

namespace jsonmap {

// Decodes one code point of UTF-8 starting at `p` (p < end) and advances `p`.
// A byte that does not start a well-formed sequence (a stray continuation
// byte, an overlong form, an encoded surrogate, a truncated sequence, a value
// above U+10FFFF) decodes as U+FFFD and consumes that one byte, so text that
// is not valid UTF-8 can still be measured and escaped without losing sync.
char32_t DecodeUtf8(const char*& p, const char* end);

// Length of the text in UTF-16 code units, the unit the game's log lines and
// previews count in (a code point above U+FFFF counts two).
std::size_t Utf16Length(std::string_view text);

// The longest prefix of `text` that holds at most `units` UTF-16 code units
// and ends on a whole code point.
std::string_view Utf16Prefix(std::string_view text, std::size_t units);

}  // namespace jsonmap
