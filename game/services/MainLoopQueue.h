#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Hands work from a service's thread to the game's main loop: Post from any
// thread, Drain on the main loop runs what was posted, in posting order.
// Nothing posted here touches game state before Drain runs it.
class MainLoopQueue {
public:
    void Post(std::function<void()> job);
    // Main loop only. Jobs posted while it runs wait for the next Drain.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};
