#include "engine/core/MonotonicClock.h"

#include <time.h>

#include <chrono>

namespace engine {
namespace MonotonicClock {
namespace {
std::function<int64_t()>& Source() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

int64_t Milliseconds() {
    if (Source()) return Source()();
    // The boot-time clock goes on while the machine is suspended (the plain
    // monotonic clock stops then); neither jumps when the user sets the time.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return static_cast<int64_t>(ts.tv_sec) * 1000 + static_cast<int64_t>(ts.tv_nsec / 1'000'000);
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double Seconds() { return static_cast<double>(Milliseconds()) / 1000.0; }

void SetSource(std::function<int64_t()> millis) { Source() = std::move(millis); }
}  // namespace MonotonicClock

ManualMonotonicClock::ManualMonotonicClock(int64_t startMillis) : now_(startMillis) {
    MonotonicClock::SetSource([this] { return now_; });
}
ManualMonotonicClock::~ManualMonotonicClock() { MonotonicClock::SetSource(nullptr); }

}  // namespace engine
