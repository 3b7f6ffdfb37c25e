// The data folder as a player's machine may leave it: things at a file's
// path that are not files, leftovers of writes that a crash cut short, and a
// file system that refuses to flush folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/FileStorage.h"
#include "support/TestSupport.h"

using engine::FileOps;
using engine::FileStorage;
using engine::ReadStatus;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FileStorageHardening, OnlyRegularFilesAreReadAndNothingBlocks) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    std::filesystem::create_directory(dir / "folder.json");
    // A device read without end must not be read at all: past a little the
    // reads fail, so a reader that tries shows a read error, not a refusal.
    size_t readTotal = 0;
    FileOps guarded;
    guarded.read = [&](int fd, void* buf, size_t n) -> ssize_t {
        if (readTotal > (1u << 20)) {
            errno = EIO;
            return -1;
        }
        const ssize_t got = ::read(fd, buf, n);
        if (got > 0) readTotal += static_cast<size_t>(got);
        return got;
    };
    FileOps::ScopedOverride scope(guarded);

    for (const char* name : {"fifo.json", "zero.json", "/dev/null", "folder.json"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = name[0] == '/' ? std::filesystem::path(name) : dir / name;
        auto pending = std::async(std::launch::async, [&] { return FileStorage::ReadAll(path); });
        if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the blocked reader go before failing.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << "reading blocked";
            continue;
        }
        const engine::ReadResult result = pending.get();
        EXPECT_EQ(result.status, ReadStatus::Unreadable);
        if (std::string(name) != "folder.json") {
            EXPECT_NE(result.error.find("not a regular file"), std::string::npos) << result.error;
        }
    }
    EXPECT_EQ(readTotal, 0u);
}

TEST(FileStorageHardening, AFileLargerThanTheCapIsUnreadable) {
    TempDir dir;
    const auto path = dir / "huge.json";
    WriteFile(path, "");
    std::filesystem::resize_file(path, FileStorage::kMaxReadBytes + 1);  // sparse: costs no disk
    const auto huge = FileStorage::ReadAll(path);
    EXPECT_EQ(huge.status, ReadStatus::Unreadable);
    EXPECT_NE(huge.error.find("larger than"), std::string::npos) << huge.error;
    EXPECT_TRUE(huge.data.empty());
    // A link to a regular file is read like the file.
    WriteFile(dir / "small.json", "{}");
    std::filesystem::create_symlink(dir / "small.json", dir / "link.json");
    const auto linked = FileStorage::ReadAll(dir / "link.json");
    EXPECT_TRUE(linked.Ok());
    EXPECT_EQ(linked.data, "{}");
}

TEST(FileStorageHardening, StaleTemporaryFilesOfEndedWritersAreRemovedAndNothingElse) {
    TempDir dir;
    const pid_t ended = EndedProcess();
    const std::string stale1 = fmt::format(".gameSave.json.tmp-{}-0-0", ended);
    const std::string stale2 = fmt::format(".prefs.json.tmp-{}-17-3", ended);
    const std::string mine = fmt::format(".gameSave.json.tmp-{}-2-0", ::getpid());
    const std::string parent = fmt::format(".gameSave.json.tmp-{}-0-0", ::getppid());
    const std::vector<std::string> kept = {
        mine,                                             // this process may be writing it now
        parent,                                           // a live process
        fmt::format("gameSave.json.tmp-{}-0-0", ended),   // not hidden: not ours
        fmt::format(".gameSave.json.tmp-{}-0", ended),    // a number short
        fmt::format(".gameSave.json.tmp-{}-0-0x", ended), // trailing text
        ".gameSave.json.tmp--1-0-0",                      // no process id
        "gameSave.json",
    };
    WriteFile(dir / stale1, "half a save");
    WriteFile(dir / stale2, "half");
    for (const auto& name : kept) WriteFile(dir / name, "x");
    // A folder of the pattern is not a leftover of ours either.
    const std::string folder = fmt::format(".cache.tmp-{}-0-0", ended);
    std::filesystem::create_directory(dir / folder);

    engine::LogCapture log;
    EXPECT_EQ(FileStorage::RemoveStaleTemporaryFiles(dir.path()), 2);
    std::vector<std::string> want = kept;
    want.push_back(folder);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Names(dir.path()), want);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "removed 2 stale temporary file(s)"));
    EXPECT_EQ(FileStorage::RemoveStaleTemporaryFiles(dir / "no such folder"), 0);
}

TEST(FileStorageHardening, AFolderThatCannotBeFlushedIsReportedOncePerDistinctFailure) {
    TempDir dir;
    int folderFd = -1;
    int failure = EIO;
    FileOps ops;
    ops.open = [&](const std::string& path, int flags, mode_t mode) {
        const int fd = ::open(path.c_str(), flags, mode);
        if (flags & O_DIRECTORY) folderFd = fd;
        return fd;
    };
    ops.fsync = [&](int fd) {
        if (fd == folderFd) {
            folderFd = -1;  // the number goes to another file once closed
            if (failure != 0) {
                errno = failure;
                return -1;
            }
        }
        return ::fsync(fd);
    };
    FileOps::ScopedOverride scope(ops);
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(FileStorage::WriteAtomic(dir / "gameSave.json", "{}").Ok());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot flush folder"), 1u);
    failure = EROFS;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(FileStorage::WriteAtomic(dir / "gameSave.json", "{}").Ok());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot flush folder"), 2u);
    // After a good flush the same failure is news again.
    failure = 0;
    EXPECT_TRUE(FileStorage::WriteAtomic(dir / "gameSave.json", "{}").Ok());
    failure = EROFS;
    EXPECT_TRUE(FileStorage::WriteAtomic(dir / "gameSave.json", "{}").Ok());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot flush folder"), 3u);
}

}  // namespace
