/*
 * Passes file contents from callers to one worker thread per writer through a single pending slot,
 * which a newer submission overwrites. Submissions are numbered, and the worker records the
 * highest number written successfully, so callers can ask about progress without blocking. The
 * writer's mutex guards the slot, flags and counters, and a global registry serves lookups by
 * path. Where both locks are held, the registry's is taken first.
 */
#include "engine/storage/BackgroundWriter.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {
struct Registry {
    std::mutex mutex;
    std::unordered_set<BackgroundWriter*> writers;
};
// Never destroyed: a writer that lives in a static (the preferences') leaves
// the registry at exit, after function-local statics made before it are gone.
Registry& Writers() {
    static Registry* r = new Registry;
    return *r;
}
}  // namespace

BackgroundWriter::BackgroundWriter(std::filesystem::path path) : path_(std::move(path)) {
    std::lock_guard lock(Writers().mutex);
    Writers().writers.insert(this);
}

void BackgroundWriter::WaitForAll() {
    // Held through all the waits, so no writer can be destroyed meanwhile: its destructor needs
    // this lock to leave the set.
    std::lock_guard lock(Writers().mutex);
    for (BackgroundWriter* w : Writers().writers) w->Wait();
}

uint64_t BackgroundWriter::NextNumberFor(const std::filesystem::path& path) {
    std::lock_guard lock(Writers().mutex);
    for (BackgroundWriter* w : Writers().writers) {
        std::lock_guard own(w->mutex_);
        // With three writes submitted, the next one carries 4.
        if (w->path_ == path) return w->submitted_ + 1;
    }
    return 1;
}

bool BackgroundWriter::IsWrittenFor(const std::filesystem::path& path, uint64_t number) {
    std::lock_guard lock(Writers().mutex);
    for (BackgroundWriter* w : Writers().writers) {
        std::lock_guard own(w->mutex_);
        if (w->path_ == path) return w->writtenThrough_ >= number;
    }
    return false;
}

// Leaves the registry first, so that lookups by path no longer reach a writer being torn down.
BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(Writers().mutex);
        Writers().writers.erase(this);
    }
    {
        std::unique_lock lock(mutex_);
        // What was handed over is written before the writer goes.
        done_.wait(lock, [this] { return !pending_ && !running_; });
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::SetPath(std::filesystem::path path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
}

uint64_t BackgroundWriter::Submit(std::string data) {
    uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        if (pending_) ++coalesced_;
        number = ++submitted_;
        // If write 1 is running, 2 fills the slot and 3 then replaces it: one write is coalesced,
        // and the numbers on disk go from 1 to 3.
        pending_.emplace(Pending{path_, std::move(data), number});
        // Started on the first write: a store that never saves costs no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return number;
}

void BackgroundWriter::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_ && !running_; });
}

std::optional<WriteResult> BackgroundWriter::TakeResult() {
    std::lock_guard lock(mutex_);
    return std::exchange(result_, std::nullopt);
}

bool BackgroundWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return pending_ || running_;
}

uint64_t BackgroundWriter::Written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

uint64_t BackgroundWriter::Coalesced() const {
    std::lock_guard lock(mutex_);
    return coalesced_;
}

uint64_t BackgroundWriter::Submitted() const {
    std::lock_guard lock(mutex_);
    return submitted_;
}

uint64_t BackgroundWriter::WrittenThrough() const {
    std::lock_guard lock(mutex_);
    return writtenThrough_;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        // Tested on pending_ rather than stop_, so a queued write is still carried out when
        // stopping.
        if (!pending_) return;  // stopping, nothing left
        Pending job = std::move(*pending_);
        pending_.reset();
        // Set under the same lock that empties the slot, so Wait never sees the writer as idle
        // between the two.
        running_ = true;
        // Unlocked during the disk work, so Submit can queue newer content meanwhile.
        lock.unlock();
        WriteResult r = FileStorage::WriteAtomic(job.path, job.data);
        lock.lock();
        running_ = false;
        ++written_;
        // A failure leaves the mark where it was, though written_ counts that attempt too.
        if (r.Ok()) writtenThrough_ = std::max(writtenThrough_, job.number);
        result_ = std::move(r);
        done_.notify_all();
    }
}

}  // namespace engine
