/*
 * Keeps one process-wide pointer to the table of file system calls in use. Current() follows it,
 * or falls back to a table of the real calls, built once on first need. A ScopedOverride points it
 * at its own table and later puts the former pointer back, so nested overrides must end in reverse
 * order.
 */
#include "engine/storage/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {
namespace {
// Returned by reference so that an override can assign through it; null means none is installed.
const FileOps*& Installed() {
    static const FileOps* current = nullptr;
    return current;
}
}  // namespace

FileOps FileOps::System() {
    FileOps ops;
    ops.open = [](const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); };
    ops.read = [](int fd, void* buf, size_t n) { return ::read(fd, buf, n); };
    ops.write = [](int fd, const void* buf, size_t n) { return ::write(fd, buf, n); };
    ops.fstat = [](int fd, struct stat* info) { return ::fstat(fd, info); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); };
    ops.unlink = [](const std::string& path) { return ::unlink(path.c_str()); };
    return ops;
}

// The reference is good only while the override that owns the table lives.
const FileOps& FileOps::Current() {
    if (const FileOps* ops = Installed()) return *ops;
    static const FileOps system = System();
    return system;
}

FileOps::ScopedOverride::ScopedOverride(FileOps ops)
    : previous_(Installed()), ops_(std::make_unique<FileOps>(std::move(ops))) {
    // A step the test left empty behaves like the one in use before.
    const FileOps& base = FileOps::Current();
    // Filled before the pointer moves: a nested override that sets only write keeps the fsync of
    // the outer one.
    FileOps& o = *ops_;
    if (!o.open) o.open = base.open;
    if (!o.read) o.read = base.read;
    if (!o.write) o.write = base.write;
    if (!o.fstat) o.fstat = base.fstat;
    if (!o.fsync) o.fsync = base.fsync;
    if (!o.close) o.close = base.close;
    if (!o.rename) o.rename = base.rename;
    if (!o.unlink) o.unlink = base.unlink;
    Installed() = ops_.get();
}

FileOps::ScopedOverride::~ScopedOverride() { Installed() = previous_; }

}  // namespace engine
