#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The device's UTC wall clock. Tests inject their own source.
namespace DeviceClock {
int64_t UtcMilliseconds();
int64_t UtcSeconds();
// Replaces the source (milliseconds since the Unix epoch); empty restores the system clock.
void SetSource(std::function<int64_t()> millis);
}  // namespace DeviceClock

// A clock of the machine that only runs forward and that the user cannot set:
// it measures real time passed, also across stalled frames, slow loads and a
// suspended machine (where the frame clock, capped per frame, falls behind).
// Tests inject their own source.
namespace MonotonicClock {
// Milliseconds since an arbitrary fixed moment.
int64_t Milliseconds();
// Replaces the source; empty restores the machine's clock.
void SetSource(std::function<int64_t()> millis);
}  // namespace MonotonicClock

// A clock a test moves by hand; it is the source of the clock it was made
// for while it lives.
class ManualClock {
public:
    using Install = void (*)(std::function<int64_t()>);
    ManualClock(Install install, int64_t startMillis);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void SetMillis(int64_t ms) { now_ = ms; }
    void SetSeconds(int64_t s) { now_ = s * 1000; }
    void AdvanceMillis(int64_t ms) { now_ += ms; }
    void AdvanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1000.0); }
    int64_t Millis() const { return now_; }

private:
    Install install_;
    int64_t now_;
};

class ManualDeviceClock : public ManualClock {
public:
    explicit ManualDeviceClock(int64_t startMillis = 1'700'000'000'000)
        : ManualClock(&DeviceClock::SetSource, startMillis) {}
};

class ManualMonotonicClock : public ManualClock {
public:
    explicit ManualMonotonicClock(int64_t startMillis = 1'000'000)
        : ManualClock(&MonotonicClock::SetSource, startMillis) {}
};

}  // namespace engine
