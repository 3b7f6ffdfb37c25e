/*
 * Collects jobs under a mutex and runs them from an engine hook that lives as long as the object,
 * then calls the ticker with the frame's unscaled time.
 */
#include "sdk/common/MainLoopPump.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sdk {

MainLoopPump::MainLoopPump() {
    hook_ = engine::Engine::AddHook(engine::FramePhase::Platform, [this] { Drain(); });
}

MainLoopPump::~MainLoopPump() { engine::Engine::RemoveHook(hook_); }

void MainLoopPump::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void MainLoopPump::SetTicker(std::function<void(float)> ticker) { ticker_ = std::move(ticker); }

void MainLoopPump::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        // Taken out in one swap so that jobs run unlocked; a job that calls Post would otherwise
        // deadlock.
        jobs.swap(jobs_);
    }
    for (auto& job : jobs)
        if (job) job();
    if (ticker_) ticker_(engine::Time::UnscaledDeltaTime());
}

}  // namespace sdk
