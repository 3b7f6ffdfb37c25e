#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The operating-system steps that file storage is made of. Storage code calls
// them only through FileOps::Current(), so a test can make any single step
// fail (a full disk on write, a failing fsync, a refused rename) and check
// that nothing on disk is left half done.
struct FileOps {
    // Each returns what the system call returns (-1 on failure, with errno set).
    std::function<int(const std::string& path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buf, size_t n)> read;
    std::function<ssize_t(int fd, const void* buf, size_t n)> write;
    std::function<int(int fd, struct stat* info)> fstat;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const std::string& from, const std::string& to)> rename;
    std::function<int(const std::string& path)> unlink;

    // The real system calls.
    static FileOps System();
    // The table in use now (the system one unless a ScopedOverride lives).
    static const FileOps& Current();

    // Installs a table while it lives; restores the previous one on destruction.
    // Overrides nest.
    class ScopedOverride {
    public:
        explicit ScopedOverride(FileOps ops);
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        const FileOps* previous_;
        std::unique_ptr<FileOps> ops_;
    };
};

}  // namespace engine
