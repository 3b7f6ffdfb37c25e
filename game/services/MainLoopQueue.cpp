/*
 * Keeps a locked list of callbacks that Drain swaps out whole and runs unlocked, so a job may
 * itself call Post without deadlock.
 */
#include "game/services/MainLoopQueue.h"

void MainLoopQueue::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void MainLoopQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    for (auto& job : jobs)
        if (job) job();
}

bool MainLoopQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty();
}
