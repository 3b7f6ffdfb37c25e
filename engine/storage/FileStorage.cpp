#include "engine/storage/FileStorage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// A name no other writer (this process or another) is using at the moment.
std::filesystem::path TemporaryPath(const std::filesystem::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    auto name = fmt::format(".{}.tmp-{}-{}-{}", target.filename().string(), ::getpid(), counter++, attempt);
    return target.parent_path() / name;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The writing process of a name TemporaryPath made, or 0 when the name is
// not of that pattern: "." + file name + ".tmp-" + pid + "-" + n + "-" + attempt.
pid_t TemporaryFileWriter(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark < 2) return 0;
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    long long numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const char* end = rest.data() + rest.size();
        auto [ptr, ec] = std::from_chars(rest.data(), end, numbers[i]);
        if (ec != std::errc() || ptr == rest.data() || numbers[i] < 0) return 0;
        rest.remove_prefix(static_cast<size_t>(ptr - rest.data()));
        if (i < 2) {
            if (rest.empty() || rest[0] != '-') return 0;
            rest.remove_prefix(1);
        }
    }
    if (!rest.empty() || numbers[0] <= 0 || numbers[0] > std::numeric_limits<pid_t>::max()) return 0;
    return static_cast<pid_t>(numbers[0]);
}

bool ProcessRuns(pid_t pid) {
    if (pid == ::getpid()) return true;
    // EPERM: it runs, under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Warns about a folder that could not be flushed once per distinct failure,
// and again only after a flush went well; an empty text notes a good flush.
void ReportFlushFailure(const std::string& text) {
    static std::mutex mutex;
    static std::string last;
    std::lock_guard<std::mutex> lock(mutex);
    if (text == last) return;
    last = text;
    if (!text.empty()) Log::Warning(text);
}

bool WriteFully(const FileOps& ops, int fd, std::string_view data, int& err) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ops.write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing and reports no error would loop forever.
            err = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

// Failures of the system rather than of the file: a later try may succeed.
// A refused permission is one of them: the file is there and may be whole,
// only this process may not read it now (a wrong owner, a changed mode).
// Taking it for damage would set the player's file aside and start afresh.
bool TransientError(int err) {
    return err == EIO || err == EINTR || err == EAGAIN || err == ENOMEM || err == EMFILE || err == ENFILE ||
           err == EBUSY || err == ETIMEDOUT || err == EACCES || err == EPERM;
}

}  // namespace

ReadResult FileStorage::ReadAll(const std::filesystem::path& path) {
    const FileOps& ops = FileOps::Current();
    ReadResult result;
    // Without blocking: opening a pipe that no one writes to would wait for ever.
    int fd = ops.open(path.string(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        int err = errno;
        result.status = (err == ENOENT || err == ENOTDIR) ? ReadStatus::Missing
                        : TransientError(err)            ? ReadStatus::ReadFailed
                                                         : ReadStatus::Unreadable;
        result.error = fmt::format("cannot open {}: {}", path.string(), ErrnoText(err));
        return result;
    }
    auto refuse = [&](std::string why) {
        ops.close(fd);
        result.status = ReadStatus::Unreadable;
        result.error = std::move(why);
        return result;
    };
    struct stat info {};
    if (ops.fstat(fd, &info) != 0) {
        const int err = errno;
        ops.close(fd);
        result.status = ReadStatus::ReadFailed;
        result.error = fmt::format("cannot read {}: {}", path.string(), ErrnoText(err));
        return result;
    }
    if (!S_ISREG(info.st_mode)) return refuse(fmt::format("cannot read {}: not a regular file", path.string()));
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > kMaxReadBytes)
        return refuse(fmt::format("cannot read {}: larger than {} bytes", path.string(), kMaxReadBytes));
    std::string data;
    data.reserve(static_cast<size_t>(info.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ops.read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ops.close(fd);
            result.status = ReadStatus::ReadFailed;
            result.error = fmt::format("cannot read {}: {}", path.string(), ErrnoText(err));
                return result;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same cap.
        if (data.size() + static_cast<size_t>(n) > kMaxReadBytes)
            return refuse(fmt::format("cannot read {}: larger than {} bytes", path.string(), kMaxReadBytes));
        data.append(buf, static_cast<size_t>(n));
    }
    ops.close(fd);
    result.status = ReadStatus::Ok;
    result.data = std::move(data);
    return result;
}

WriteResult FileStorage::WriteAtomic(const std::filesystem::path& path, std::string_view data) {
    const FileOps& ops = FileOps::Current();
    WriteResult result;
    if (path.filename().empty()) {
        result.error = fmt::format("cannot write {}: not a file name", path.string());
        return result;
    }
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";

    std::filesystem::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = TemporaryPath(path, attempt);
        fd = ops.open(tmp.string(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.error = fmt::format("cannot create a temporary file beside {}: {}", path.string(), ErrnoText(errno));
        return result;
    }

    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ops.close(fd);
        ops.unlink(tmp.string());
        result.ok = false;
        result.error = fmt::format("cannot write {} ({} failed): {}", path.string(), step, ErrnoText(err));
        return result;
    };

    int err = 0;
    if (!WriteFully(ops, fd, data, err)) return fail("write", err);
    if (ops.fsync(fd) != 0) return fail("fsync", errno);
    int closeResult = ops.close(fd);
    fd = -1;
    if (closeResult != 0) return fail("close", errno);
    if (ops.rename(tmp.string(), path.string()) != 0) return fail("rename", errno);

    // The new contents are in place now. Flushing the folder makes the rename
    // itself survive a power loss; when that is not possible (some file systems
    // refuse it) the write has still happened, so it is only worth a warning.
    int dirFd = ops.open(dir.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0) {
        ReportFlushFailure(
            fmt::format("[FileStorage] cannot open folder {} to flush it: {}", dir.string(), ErrnoText(errno)));
    } else {
        if (ops.fsync(dirFd) != 0 && errno != EINVAL)
            ReportFlushFailure(fmt::format("[FileStorage] cannot flush folder {}: {}", dir.string(), ErrnoText(errno)));
        else
            ReportFlushFailure({});
        ops.close(dirFd);
    }
    result.ok = true;
    return result;
}

int FileStorage::RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        const pid_t writer = TemporaryFileWriter(name);
        if (writer == 0 || ProcessRuns(writer)) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (FileOps::Current().unlink(it->path().string()) == 0) {
            ++removed;
        } else {
            Log::Warningf("[FileStorage] cannot remove the stale temporary file {}: {}", it->path().string(),
                          ErrnoText(errno));
        }
    }
    if (removed > 0)
        Log::Infof("[FileStorage] removed {} stale temporary file(s) from {}", removed, folder.string());
    return removed;
}

}  // namespace engine
