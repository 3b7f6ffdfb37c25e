#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A clock of the machine that only runs forward and that the user cannot set:
// it measures real time passed, also across stalled frames, slow loads and a
// suspended machine (where the frame clock, capped per frame, falls behind).
// Tests inject their own source.
namespace MonotonicClock {
// Milliseconds since an arbitrary fixed moment.
int64_t Milliseconds();
double Seconds();
// Replaces the source; empty restores the machine's clock.
void SetSource(std::function<int64_t()> millis);
}  // namespace MonotonicClock

// A monotonic clock a test moves by hand; installs itself while it lives.
class ManualMonotonicClock {
public:
    explicit ManualMonotonicClock(int64_t startMillis = 1'000'000);
    ~ManualMonotonicClock();
    ManualMonotonicClock(const ManualMonotonicClock&) = delete;
    ManualMonotonicClock& operator=(const ManualMonotonicClock&) = delete;
    void AdvanceMillis(int64_t ms) { now_ += ms; }
    void AdvanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1000.0); }
    int64_t Millis() const { return now_; }

private:
    int64_t now_;
};

}  // namespace engine
