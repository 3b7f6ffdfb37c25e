/*
 * Checks reading and atomic writing of files in real temporary folders, with single system calls
 * replaced where a failure has to be forced or an order observed. A test fills a FileOps with
 * lambdas and installs it through a ScopedOverride; calls it leaves unset still reach the system.
 * A write goes to a temporary file that is flushed, closed and renamed over the target, after
 * which the folder is flushed. A failure up to the rename must leave the old file and no
 * temporary, while a failed folder flush only warns.
 */
#include "engine/storage/FileStorage.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "support/TestSupport.h"

using engine::FileOps;
using engine::FileStorage;
using engine::ReadStatus;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The iterator gives entries in no fixed order, hence the sort. Hidden files are listed too, so a
// leftover temporary shows up in a comparison.
std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(FileStorageRead, TellsContentMissingAndUnreadableApart) {
    TempDir dir;
    // Binary content larger than one read chunk, with NUL bytes inside.
    std::string big(200'000, 'x');
    // The first NUL is at index 0, so a reader that took the content for a C string would return
    // nothing at all.
    for (size_t i = 0; i < big.size(); i += 997) big[i] = '\0';
    WriteFile(dir / "big.bin", big);
    std::filesystem::create_directory(dir / "folder");

    auto ok = FileStorage::ReadAll(dir / "big.bin");
    EXPECT_EQ(ok.status, ReadStatus::Ok);
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.data, big);
    EXPECT_TRUE(ok.error.empty());

    WriteFile(dir / "empty.json", "");
    // An empty file is a successful read. Callers must go by the status to tell it from a missing
    // one, as data is empty in both cases.
    auto empty = FileStorage::ReadAll(dir / "empty.json");
    EXPECT_EQ(empty.status, ReadStatus::Ok);
    EXPECT_EQ(empty.data, "");

    struct Case {
        std::filesystem::path path;
        ReadStatus expected;
    };
    const Case cases[] = {
        {dir / "nothing.json", ReadStatus::Missing},
        {dir / "no-such-folder" / "nothing.json", ReadStatus::Missing},
        {dir / "big.bin" / "inside.json", ReadStatus::Missing},  // a file is not a folder
        {dir / "folder", ReadStatus::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto r = FileStorage::ReadAll(c.path);
        EXPECT_EQ(r.status, c.expected);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.data.empty());
        // The message must name the path, also when the file itself does not exist.
        EXPECT_NE(r.error.find(c.path.string()), std::string::npos) << r.error;
    }
}

// A refusal of the path says the file is no use as it is; an I/O error or a
// refused permission says only that it could not be read now (its content
// is unknown, and the player's file must not be taken for damaged).
TEST(FileStorageRead, APathNoUseAsItIsIsUnreadableAndAnIoErrorOrNoPermissionIsAFailedRead) {
    TempDir dir;
    WriteFile(dir / "save.json", "{\"a\":1}");
    struct Case {
        const char* name;
        bool failOpen;
        int err;
        ReadStatus status;
    };
    const Case cases[] = {{"a loop of links", true, ELOOP, ReadStatus::Unreadable},
                          {"no permission to open", true, EACCES, ReadStatus::ReadFailed},
                          {"open not permitted", true, EPERM, ReadStatus::ReadFailed},
                          {"read error", false, EIO, ReadStatus::ReadFailed},
                          {"open fails with an I/O error", true, EIO, ReadStatus::ReadFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileOps ops;
        // Without failOpen the real open succeeds, so the error comes from the read of an open
        // file. The lambdas keep the system call contract: errno is set and -1 returned.
        if (c.failOpen)
            ops.open = [&](const std::string&, int, mode_t) { errno = c.err; return -1; };
        else
            ops.read = [&](int, void*, size_t) -> ssize_t { errno = c.err; return -1; };
        FileOps::ScopedOverride scoped(ops);
        auto r = FileStorage::ReadAll(dir / "save.json");
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(std::strerror(c.err)), std::string::npos) << r.error;
    }
    // The override is gone again.
    EXPECT_EQ(FileStorage::ReadAll(dir / "save.json").data, "{\"a\":1}");
}

TEST(FileStorageWrite, CreatesAndReplacesLeavingOnlyTheTarget) {
    TempDir dir;
    auto target = dir / "gameSave.json";
    ASSERT_TRUE(FileStorage::WriteAtomic(target, "first").Ok());
    EXPECT_EQ(ReadFile(target), "first");
    // The length of 15 is 6 + 1 + 8 bytes. Without it the string would end at the NUL and the test
    // would write just "second".
    auto r = FileStorage::WriteAtomic(target, std::string("second\0with nul", 15));
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(ReadFile(target), std::string("second\0with nul", 15));
    ASSERT_TRUE(FileStorage::WriteAtomic(target, "").Ok());
    EXPECT_EQ(ReadFile(target), "");
    // Three writes have gone through temporaries by now, and none of them may remain.
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"gameSave.json"});
}

// The order matters for crash safety: the data must be on disk before the
// rename makes it the file, and the folder is flushed after the rename.
TEST(FileStorageWrite, FlushesTheTemporaryBeforeRenamingItOverTheTargetInTheSameFolder) {
    TempDir dir;
    auto target = dir / "gameSave.json";
    WriteFile(target, "old");
    std::vector<std::string> steps;
    std::string renamedFrom, renamedTo;
    int tmpFd = -1;
    // The real calls, to which the recording lambdas pass everything on, so that the write truly
    // happens.
    const FileOps real = FileOps::System();
    FileOps ops;
    ops.open = [&](const std::string& p, int flags, mode_t mode) {
        int fd = real.open(p, flags, mode);
        // The flag tells the two opens apart: the folder is opened as a directory, the temporary
        // is not.
        if (flags & O_DIRECTORY) {
            steps.push_back("open folder");
        } else {
            steps.push_back("open temporary");
            tmpFd = fd;
        }
        return fd;
    };
    ops.write = [&](int fd, const void* b, size_t n) {
        steps.push_back(fd == tmpFd ? "write temporary" : "write other");
        return real.write(fd, b, n);
    };
    ops.fsync = [&](int fd) {
        steps.push_back(fd == tmpFd ? "fsync temporary" : "fsync folder");
        return real.fsync(fd);
    };
    ops.close = [&](int fd) {
        steps.push_back(fd == tmpFd ? "close temporary" : "close folder");
        // The system may give the freed number to the folder, opened next. -2 matches no
        // descriptor, so the later calls are recorded as the folder's. The step above is recorded
        // first, while the number still matches.
        if (fd == tmpFd) tmpFd = -2;
        return real.close(fd);
    };
    ops.rename = [&](const std::string& from, const std::string& to) {
        steps.push_back("rename");
        renamedFrom = from;
        renamedTo = to;
        return real.rename(from, to);
    };
    {
        FileOps::ScopedOverride scoped(ops);
        auto r = FileStorage::WriteAtomic(target, "new");
        ASSERT_TRUE(r.Ok()) << r.error;
    }
    const std::vector<std::string> expected = {"open temporary", "write temporary", "fsync temporary",
                                               "close temporary", "rename", "open folder",
                                               "fsync folder", "close folder"};
    EXPECT_EQ(steps, expected);
    // The temporary must be in the target's own folder because a rename cannot cross file systems.
    EXPECT_EQ(std::filesystem::path(renamedFrom).parent_path(), dir.path());
    EXPECT_NE(std::filesystem::path(renamedFrom).filename(), "gameSave.json");
    EXPECT_EQ(renamedTo, target.string());
    EXPECT_EQ(ReadFile(target), "new");
}

TEST(FileStorageWrite, ShortWritesAreContinuedUntilEverythingIsWritten) {
    TempDir dir;
    auto target = dir / "save.json";
    const FileOps real = FileOps::System();
    FileOps ops;
    int calls = 0;
    ops.write = [&](int fd, const void* b, size_t n) -> ssize_t {
        ++calls;
        // An interrupted call has written nothing and must be repeated, not reported as a failure.
        if (calls % 3 == 0) {  // an interrupted call now and then
            errno = EINTR;
            return -1;
        }
        return real.write(fd, b, std::min<size_t>(n, 7));
    };
    FileOps::ScopedOverride scoped(ops);
    const std::string text = "a text much longer than seven bytes, written in pieces";
    ASSERT_TRUE(FileStorage::WriteAtomic(target, text).Ok());
    EXPECT_EQ(ReadFile(target), text);
    // The text has 54 bytes, so at 7 a call it takes 8 writes that succeed. Calls 3, 6 and 9 are
    // interrupted, which makes 11 in all.
    EXPECT_GT(calls, 8);
}

TEST(FileStorageWrite, AFailingStepKeepsTheOldFileAndRemovesTheTemporary) {
    struct Case {
        const char* name;
        const char* step;  // as named in the error text
        int err;
        // Selects a write that returns 0 in place of one that fails with -1.
        bool writeReturnsZero = false;
    };
    const Case cases[] = {
        {"disk full on write", "write", ENOSPC},
        {"write that makes no progress", "write", EIO, true},
        {"fsync fails", "fsync", EIO},
        {"close fails", "close", EIO},
        {"rename refused", "rename", EACCES},
        {"rename across devices", "rename", EXDEV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto target = dir / "gameSave.json";
        WriteFile(target, "the old save");
        WriteFile(dir / "other.json", "unrelated");
        const FileOps real = FileOps::System();
        FileOps ops;
        const std::string step = c.step;
        std::vector<std::string> unlinked;
        if (step == "write") {
            ops.write = [&](int fd, const void* b, size_t n) -> ssize_t {
                // Returning 0 sets no errno, yet this case expects the text of EIO. The storage
                // has to supply that error itself and must not go on trying without end.
                if (c.writeReturnsZero) return 0;
                // Part of the data reaches the temporary before the disk fills.
                real.write(fd, b, n / 2);
                // Set after the real write, which could change errno itself.
                errno = c.err;
                return -1;
            };
        } else if (step == "fsync") {
            ops.fsync = [&](int) { errno = c.err; return -1; };
        } else if (step == "close") {
            ops.close = [&](int fd) {
                // The descriptor is really closed before the failure is reported, so the test
                // leaks none.
                real.close(fd);
                errno = c.err;
                return -1;
            };
        } else {
            // Also covers EXDEV: the storage must report it and leave the target alone, with no
            // fallback to copying over it.
            ops.rename = [&](const std::string&, const std::string&) { errno = c.err; return -1; };
        }
        // Records the path and still removes the file, so both the call and its effect on the
        // folder can be checked.
        ops.unlink = [&](const std::string& p) {
            unlinked.push_back(p);
            return real.unlink(p);
        };
        // Declared outside the block so that the result outlives the override and the checks run
        // with the system calls back in place.
        engine::WriteResult r;
        {
            FileOps::ScopedOverride scoped(ops);
            r = FileStorage::WriteAtomic(target, "the new save, which never lands");
        }
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(static_cast<bool>(r));
        // The message must name the failed step, the system's reason and the target, since the
        // status alone tells none of them.
        EXPECT_NE(r.error.find(step), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(std::strerror(c.err)), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(target.string()), std::string::npos) << r.error;
        EXPECT_EQ(ReadFile(target), "the old save");
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"gameSave.json", "other.json"}));
        // Exactly one removal is expected, and it must be the temporary's. The assertion also
        // guards the index below.
        ASSERT_EQ(unlinked.size(), 1u);
        EXPECT_NE(unlinked[0], target.string());
    }
}

TEST(FileStorageWrite, FailsWithoutHarmWhereNoFileCanBeWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    WriteFile(dir / "folder" / "keep.txt", "kept");

    auto intoMissing = FileStorage::WriteAtomic(dir / "missing" / "save.json", "x");
    EXPECT_FALSE(intoMissing.Ok());
    EXPECT_FALSE(intoMissing.error.empty());
    // A missing parent folder is an error for the caller and is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    // A folder where the file should be is never replaced.
    auto overFolder = FileStorage::WriteAtomic(dir / "folder", "x");
    EXPECT_FALSE(overFolder.Ok());
    EXPECT_EQ(ReadFile(dir / "folder" / "keep.txt"), "kept");
    // The refused write over a folder must not leave its temporary beside it either.
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"folder"});
}

TEST(FileStorageWrite, AFolderThatCannotBeFlushedOnlyWarns) {
    TempDir dir;
    auto target = dir / "save.json";
    const FileOps real = FileOps::System();
    int tmpFd = -1;
    FileOps ops;
    ops.open = [&](const std::string& p, int flags, mode_t mode) {
        int fd = real.open(p, flags, mode);
        if (!(flags & O_DIRECTORY)) tmpFd = fd;
        return fd;
    };
    ops.fsync = [&](int fd) {
        // The temporary's flush stays real, so the write gets as far as the folder, whose flush
        // then fails.
        if (fd == tmpFd) return real.fsync(fd);
        errno = EIO;
        return -1;
    };
    ops.close = [&](int fd) {
        if (fd == tmpFd) tmpFd = -2;  // the folder may get the same number next
        return real.close(fd);
    };
    engine::LogCapture log;
    FileOps::ScopedOverride scoped(ops);
    auto r = FileStorage::WriteAtomic(target, "content");
    // By the time the folder is flushed the rename has put the new content in place, so the write
    // counts as done and the failure goes to the log.
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(ReadFile(target), "content");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(FileOpsOverride, NestsAndRestores) {
    TempDir dir;
    WriteFile(dir / "a.txt", "abc");
    auto failRead = [](int err) {
        FileOps ops;
        // Captures err by value because the lambda is used after failRead has returned.
        ops.read = [err](int, void*, size_t) -> ssize_t { errno = err; return -1; };
        return ops;
    };
    {
        FileOps::ScopedOverride outer(failRead(EIO));
        {
            FileOps::ScopedOverride inner(failRead(EACCES));
            EXPECT_NE(FileStorage::ReadAll(dir / "a.txt").error.find(std::strerror(EACCES)), std::string::npos);
        }
        // The end of the inner scope must bring back the outer override, not the system calls: the
        // error is EIO again.
        EXPECT_NE(FileStorage::ReadAll(dir / "a.txt").error.find(std::strerror(EIO)), std::string::npos);
    }
    EXPECT_EQ(FileStorage::ReadAll(dir / "a.txt").data, "abc");
}
