#pragma once
// While it lives, every atomic write of a file with this name that runs off
// the test's own thread (a background writer) stops before its first byte
// until Release(): the old file stays as it is, as a kill at that moment
// would find it. Writes made on the test's thread are let through and
// counted, so a test can tell the main thread never wrote.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/FileOps.h"

namespace testsupport {

class HeldWrites {
public:
    explicit HeldWrites(const std::string& fileName) : mark_("." + fileName + ".tmp-") {
        engine::FileOps ops = engine::FileOps::System();
        const engine::FileOps real = engine::FileOps::System();
        ops.open = [this, real](const std::string& path, int flags, mode_t mode) {
            const int fd = real.open(path, flags, mode);
            if (fd >= 0 && path.find(mark_) != std::string::npos) {
                std::lock_guard lock(mutex_);
                ++opened_;
                if (std::this_thread::get_id() == testThread_)
                    ++onTestThread_;
                else
                    fds_.insert(fd);
            }
            return fd;
        };
        ops.write = [this, real](int fd, const void* buf, size_t n) -> ssize_t {
            {
                std::unique_lock lock(mutex_);
                if (fds_.erase(fd)) {
                    ++held_;
                    changed_.notify_all();
                    // A few seconds at most: a test whose save waits for the
                    // held write fails instead of hanging.
                    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return free_; });
                }
            }
            return real.write(fd, buf, n);
        };
        ops.close = [this, real](int fd) {
            {
                std::lock_guard lock(mutex_);
                fds_.erase(fd);
            }
            return real.close(fd);
        };
        scope_ = std::make_unique<engine::FileOps::ScopedOverride>(ops);
    }
    ~HeldWrites() {
        Release();
        // A held write finishes before the table it runs through goes.
        engine::BackgroundWriter::WaitForAll();
    }
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

    void Release() {
        std::lock_guard lock(mutex_);
        free_ = true;
        changed_.notify_all();
    }
    // Blocks until a writer stands held in this many writes (false when none
    // comes within a few seconds).
    bool WaitUntilHeld(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ >= count; });
    }
    // Writes of the file begun, and those begun on the test's thread.
    int Opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    int OnTestThread() const {
        std::lock_guard lock(mutex_);
        return onTestThread_;
    }

private:
    const std::string mark_;
    const std::thread::id testThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<int> fds_;
    bool free_ = false;
    int opened_ = 0, onTestThread_ = 0, held_ = 0;
    std::unique_ptr<engine::FileOps::ScopedOverride> scope_;
};

}  // namespace testsupport
