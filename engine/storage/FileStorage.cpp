#include "engine/storage/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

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

ReadResult FileStorage::ReadAll(const std::filesystem::path& path) {
    const FileOps& ops = FileOps::Current();
    ReadResult result;
    int fd = ops.open(path.string(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        int err = errno;
        result.status = (err == ENOENT || err == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
        result.error = fmt::format("cannot open {}: {}", path.string(), ErrnoText(err));
        return result;
    }
    std::string data;
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ops.read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ops.close(fd);
            result.status = ReadStatus::Unreadable;
            result.error = fmt::format("cannot read {}: {}", path.string(), ErrnoText(err));
            return result;
        }
        if (n == 0) break;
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
        Log::Warningf("[FileStorage] cannot open folder {} to flush it: {}", dir.string(), ErrnoText(errno));
    } else {
        if (ops.fsync(dirFd) != 0 && errno != EINVAL)
            Log::Warningf("[FileStorage] cannot flush folder {}: {}", dir.string(), ErrnoText(errno));
        ops.close(dirFd);
    }
    result.ok = true;
    return result;
}

}  // namespace engine
