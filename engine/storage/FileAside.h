#pragma once
// Keeps a file that exists but cannot be used: it is renamed, in its own
// folder, to "<stem>.<label>-<UTC time><extension>" (time as YYYYMMDDTHHMMSSZ
// from the device clock; "-2", "-3", ... are added when that name is taken),
// so that a fresh file written in its place cannot replace it and whatever
// it held can still be recovered by hand.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct AsideResult {
    bool ok = false;
    std::filesystem::path keptAs;  // when ok
    std::string error;             // when not ok
};

// Fails when the file cannot be renamed (nothing is changed then).
AsideResult SetFileAside(const std::filesystem::path& file, std::string_view label);
// "20231114T221320Z" for 1700000000.
std::string UtcFileStamp(int64_t unixSeconds);

}  // namespace engine
