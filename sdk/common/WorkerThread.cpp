/*
 * Queues jobs under one mutex for a single thread: Post wakes Run, which takes them from the front
 * and wakes WaitIdle once none remain.
 */
#include "sdk/common/WorkerThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace sdk {

// The thread starts here; thread_ is declared last, so everything Run uses is already constructed.
WorkerThread::WorkerThread() : thread_([this] { Run(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WorkerThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void WorkerThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            if (stopping_) break;
            continue;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, or WaitIdle could see an empty queue while the last job still
        // runs.
        busy_ = true;
        // Unlocked so that a job can itself call Post.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Errorf("[SDK] worker job failed: {}", e.what());
        } catch (...) {
            engine::Log::Error("[SDK] worker job failed");
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace sdk
