#pragma once
// A player's display name comes from outside (the platform, a file the
// player may edit, a system user name): any bytes at any length. This is the
// form in which it is kept and shown.
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk::platform {

class DisplayName {
public:
    // Room for any real name, in characters (UTF-8 code points), not bytes.
    static constexpr std::size_t kMaxLength = 32;

    // The name as valid UTF-8 (each byte that is not, as U+FFFD), without
    // control characters (newline, tab, escape, NUL, ...), and cut after
    // kMaxLength characters, never inside one.
    static std::string Clean(std::string_view name);
};

}  // namespace sdk::platform
