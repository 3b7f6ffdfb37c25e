#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus {
    Ok,
    Missing,     // no file at the path
    Unreadable,  // something is there but could not be read (a folder, no permission, an I/O error)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string data;   // the whole file when Ok
    std::string error;  // why, when not Ok
    bool Ok() const { return status == ReadStatus::Ok; }
};

struct WriteResult {
    bool ok = false;
    std::string error;  // why, when not ok
    bool Ok() const { return ok; }
    explicit operator bool() const { return ok; }
};

// Whole-file access for everything the game keeps in its data folder.
// Nothing here throws; every failure comes back as a result with a reason.
class FileStorage {
public:
    static ReadResult ReadAll(const std::filesystem::path& path);

    // Replaces the file at `path` with `data` so that a reader (or the next
    // launch after a crash or power loss) sees either the old file whole or
    // the new one whole: the data goes to a temporary file in the same folder,
    // is flushed to disk, renamed over the old file, and the folder is flushed.
    // On failure the old file is untouched and the temporary file is removed.
    static WriteResult WriteAtomic(const std::filesystem::path& path, std::string_view data);
};

}  // namespace engine
