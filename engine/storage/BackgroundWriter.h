#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/FileStorage.h"

namespace engine {

// Writes one file on a thread of its own, so the frame that asks for the
// write hands over the bytes and never waits for the disk.
//
// Each write is FileStorage::WriteAtomic's (temporary file, flushed, renamed
// over the old one): a kill in the middle loses at most the writes not yet
// finished, never the previous file. Writes that queue up while one is
// running are coalesced: only the last one is written. Wait() blocks until
// everything handed over is on disk (the quit path calls it); the
// destructor waits too, so nothing handed over is lost on a normal exit.
//
//   BackgroundWriter writer(dataFolder / "gameSave.json");
//   writer.Submit(std::move(text));                // returns at once
//   if (auto r = writer.TakeResult()) ...          // how the last write went
//   writer.Wait();                                  // before quitting
class BackgroundWriter {
public:
    explicit BackgroundWriter(std::filesystem::path path);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Points later writes at another file (earlier ones go where they were
    // meant to).
    void SetPath(std::filesystem::path path);

    // Hands over the file's new content; replaces a write not yet started.
    // Returns the write's number: 1 for the first handed over, then one more
    // for each.
    uint64_t Submit(std::string data);
    // Blocks until every write handed over is finished.
    void Wait();
    // The result of the last write finished since the last call, if any.
    std::optional<WriteResult> TakeResult();
    // Whether a write is queued or running.
    bool Busy() const;

    // Waits for every writer alive (a reader of the files, a test, a quit).
    static void WaitForAll();
    // For the writer of `path` among those alive: the number its next write
    // will carry (1 while no writer writes that file), and whether that
    // write, or a later one, is on disk. A change made to what a file holds
    // is written by the next write at the latest, so a caller can learn when
    // the disk holds it without waiting.
    static uint64_t NextNumberFor(const std::filesystem::path& path);
    static bool IsWrittenFor(const std::filesystem::path& path, uint64_t number);

    // Writes done, and writes dropped because a newer one replaced them.
    uint64_t Written() const;
    uint64_t Coalesced() const;
    // The number of the last write handed over (0 before the first).
    uint64_t Submitted() const;
    // The number of the newest write that is on disk (0 before the first).
    // A write replaced by a newer one counts as on disk once the newer one
    // is, since the newer content supersedes it; a failed write does not.
    uint64_t WrittenThrough() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::filesystem::path path_;
    struct Pending {
        std::filesystem::path path;
        std::string data;
        uint64_t number = 0;
    };
    std::optional<Pending> pending_;
    bool running_ = false;  // a write is under way
    bool stop_ = false;
    std::optional<WriteResult> result_;
    uint64_t written_ = 0, coalesced_ = 0;
    uint64_t submitted_ = 0, writtenThrough_ = 0;
    std::thread thread_;
};

}  // namespace engine
