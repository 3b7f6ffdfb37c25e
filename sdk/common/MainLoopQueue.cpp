/*
 * Stores posted jobs under a mutex until Drain runs them, called by the owner or by the hook that
 * the phase constructor adds.
 */
#include "sdk/common/MainLoopQueue.h"

#include "engine/core/Time.h"

namespace sdk {

MainLoopQueue::MainLoopQueue(engine::FramePhase phase) {
    hook_ = engine::Engine::AddHook(phase, [this] {
        Drain();
        if (ticker_) ticker_(engine::Time::UnscaledDeltaTime());
    });
}

MainLoopQueue::~MainLoopQueue() {
    // A default-constructed queue has no hook to remove.
    if (hook_) engine::Engine::RemoveHook(*hook_);
}

void MainLoopQueue::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void MainLoopQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        // Jobs run outside the lock, so they may call Post themselves.
        jobs.swap(jobs_);
    }
    for (auto& job : jobs)
        if (job) job();
}

bool MainLoopQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty();
}

// ticker_ has no lock, so set it on the main loop.
void MainLoopQueue::SetTicker(std::function<void(float)> ticker) { ticker_ = std::move(ticker); }

}  // namespace sdk
