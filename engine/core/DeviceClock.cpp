#include "engine/core/DeviceClock.h"

#include <time.h>

#include <chrono>

namespace engine {
namespace {
std::function<int64_t()>& DeviceSource() {
    static std::function<int64_t()> s;
    return s;
}
std::function<int64_t()>& MonotonicSource() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

namespace DeviceClock {
int64_t UtcMilliseconds() {
    if (DeviceSource()) return DeviceSource()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t UtcSeconds() {
    int64_t ms = UtcMilliseconds();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void SetSource(std::function<int64_t()> millis) { DeviceSource() = std::move(millis); }
}  // namespace DeviceClock

namespace MonotonicClock {
int64_t Milliseconds() {
    if (MonotonicSource()) return MonotonicSource()();
    // The boot-time clock goes on while the machine is suspended (the plain
    // monotonic clock stops then); neither jumps when the user sets the time.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return static_cast<int64_t>(ts.tv_sec) * 1000 + static_cast<int64_t>(ts.tv_nsec / 1'000'000);
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetSource(std::function<int64_t()> millis) { MonotonicSource() = std::move(millis); }
}  // namespace MonotonicClock

ManualClock::ManualClock(Install install, int64_t startMillis) : install_(install), now_(startMillis) {
    install_([this] { return now_; });
}
ManualClock::~ManualClock() { install_(nullptr); }

}  // namespace engine
