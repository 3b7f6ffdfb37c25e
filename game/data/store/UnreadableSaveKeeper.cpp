/*
 * Sets a file aside through the engine's helper under the fixed label "unreadable" and copies the
 * outcome into the class's own Result type.
 */
#include "game/data/store/UnreadableSaveKeeper.h"

#include "engine/storage/FileAside.h"

std::string UnreadableSaveKeeper::UtcStamp(int64_t unixSeconds) { return engine::UtcFileStamp(unixSeconds); }

UnreadableSaveKeeper::Result UnreadableSaveKeeper::SetAside(const std::filesystem::path& file) {
    const engine::AsideResult kept = engine::SetFileAside(file, "unreadable");
    Result result;
    result.ok = kept.ok;
    result.keptAs = kept.keptAs;
    result.error = kept.error;
    return result;
}
