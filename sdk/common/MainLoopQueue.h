#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"

namespace sdk {

// Hands work from a service's thread to the game's main loop: Post from any
// thread; a drain on the main loop runs what was posted, in posting order.
// Jobs posted while a drain runs wait for the next one. Nothing posted here
// touches game state before a drain runs it.
//
// Each owner names the moment its queue is drained: the engine drains it at
// the start of a frame phase (the stand-in services, before input and
// updates), or the owner calls Drain itself from its own update.
class MainLoopQueue {
public:
    // Drained only by the owner's calls to Drain.
    MainLoopQueue() = default;
    // Also drained by the engine at the start of `phase` in every frame.
    explicit MainLoopQueue(engine::FramePhase phase);
    ~MainLoopQueue();
    MainLoopQueue(const MainLoopQueue&) = delete;
    MainLoopQueue& operator=(const MainLoopQueue&) = delete;

    // Any thread.
    void Post(std::function<void()> job);
    // Main loop only.
    void Drain();
    bool Empty() const;
    // Runs after the jobs of every drain the engine does (a countdown, say).
    void SetTicker(std::function<void(float unscaledDt)> ticker);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
    std::function<void(float)> ticker_;
    std::optional<int> hook_;
};

}  // namespace sdk
