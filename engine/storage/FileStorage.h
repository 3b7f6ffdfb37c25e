#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus {
    Ok,
    Missing,     // no file at the path
    Unreadable,  // something is there that is no file to read (a folder, a pipe, too large)
    ReadFailed,  // a file is there but the system failed to read it now (an I/O error, no permission):
                 // its content is unknown, not damaged, and it may read on a later try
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
    // Larger files are refused as unreadable: nothing the game keeps comes
    // near it, and a reader must not take in memory without end.
    static constexpr std::size_t kMaxReadBytes = 64u * 1024 * 1024;

    // The whole file. Only a regular file is read (a link is followed):
    // a folder, a pipe, a device or anything larger than kMaxReadBytes is
    // Unreadable. The open never blocks (a pipe with no writer).
    static ReadResult ReadAll(const std::filesystem::path& path);

    // Replaces the file at `path` with `data` so that a reader (or the next
    // launch after a crash or power loss) sees either the old file whole or
    // the new one whole: the data goes to a temporary file in the same folder,
    // is flushed to disk, renamed over the old file, and the folder is flushed.
    // On failure the old file is untouched and the temporary file is removed.
    // A folder that cannot be flushed after the rename is logged once per
    // distinct failure (a file system that refuses it would otherwise warn
    // at every save).
    static WriteResult WriteAtomic(const std::filesystem::path& path, std::string_view data);

    // Removes the temporary files that WriteAtomic left in `folder` when the
    // process that wrote them died before renaming them (a crash, a kill):
    // only names of WriteAtomic's own pattern whose writing process no
    // longer runs. Returns how many were removed.
    static int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
};

}  // namespace engine
