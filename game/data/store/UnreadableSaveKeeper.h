#pragma once
// Keeps a save file that exists but cannot be read: it is renamed, in its
// own folder, to "<stem>.unreadable-<UTC time>.json" (time as
// YYYYMMDDTHHMMSSZ from the device clock; "-2", "-3", ... are added when that
// name is taken), so that a fresh game's first save cannot replace it and
// the player's progress can still be recovered by hand.
#include <cstdint>
#include <filesystem>
#include <string>

class UnreadableSaveKeeper {
public:
    struct Result {
        bool ok = false;
        std::filesystem::path keptAs;  // when ok
        std::string error;             // when not ok
    };

    // Renames `file` aside. Fails when the file cannot be renamed (nothing
    // is changed then).
    static Result SetAside(const std::filesystem::path& file);
    // "20231114T221320Z" for 1700000000.
    static std::string UtcStamp(int64_t unixSeconds);
};
