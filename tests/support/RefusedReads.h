#pragma once
// While it lives, every open for reading of a file with this name fails with
// EACCES (a file this user may not read: chmod 000 does not stop root, which
// the tests may run as); everything else opens as usual.
#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/FileOps.h"

namespace testsupport {

class RefusedReads {
public:
    explicit RefusedReads(std::string fileName) : name_(std::move(fileName)) {
        engine::FileOps ops = engine::FileOps::System();
        const engine::FileOps real = engine::FileOps::System();
        ops.open = [this, real](const std::string& path, int flags, mode_t mode) {
            if ((flags & O_ACCMODE) == O_RDONLY && std::filesystem::path(path).filename() == name_) {
                ++refusals_;
                errno = EACCES;
                return -1;
            }
            return real.open(path, flags, mode);
        };
        scope_ = std::make_unique<engine::FileOps::ScopedOverride>(ops);
    }
    int Refusals() const { return refusals_; }

private:
    std::string name_;
    int refusals_ = 0;
    std::unique_ptr<engine::FileOps::ScopedOverride> scope_;
};

}  // namespace testsupport
