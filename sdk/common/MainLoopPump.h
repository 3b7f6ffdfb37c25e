#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// Work a service finishes on the game's main loop: each posted job runs at
// the start of a later frame (before input and updates), in posting order.
// Jobs posted while the pump runs wait for the next frame.
class MainLoopPump {
public:
    MainLoopPump();
    ~MainLoopPump();
    MainLoopPump(const MainLoopPump&) = delete;
    MainLoopPump& operator=(const MainLoopPump&) = delete;

    // Any thread.
    void Post(std::function<void()> job);
    // Also runs once per frame, next to the jobs (a countdown, say).
    void SetTicker(std::function<void(float unscaledDt)> ticker);

private:
    void Drain();

    std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
    std::function<void(float)> ticker_;
    int hook_ = 0;
};

}  // namespace sdk
