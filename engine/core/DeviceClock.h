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

// A device clock a test moves by hand; installs itself while it lives.
class ManualDeviceClock {
public:
    explicit ManualDeviceClock(int64_t startMillis = 1'700'000'000'000);
    ~ManualDeviceClock();
    ManualDeviceClock(const ManualDeviceClock&) = delete;
    ManualDeviceClock& operator=(const ManualDeviceClock&) = delete;
    void SetMillis(int64_t ms) { now_ = ms; }
    void SetSeconds(int64_t s) { now_ = s * 1000; }
    void AdvanceMillis(int64_t ms) { now_ += ms; }
    void AdvanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1000.0); }
    int64_t Millis() const { return now_; }

private:
    int64_t now_;
};

}  // namespace engine
