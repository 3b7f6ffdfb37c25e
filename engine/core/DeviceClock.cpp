#include "engine/core/DeviceClock.h"

#include <chrono>

namespace engine {
namespace DeviceClock {
namespace {
std::function<int64_t()>& Source() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

int64_t UtcMilliseconds() {
    if (Source()) return Source()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t UtcSeconds() {
    int64_t ms = UtcMilliseconds();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void SetSource(std::function<int64_t()> millis) { Source() = std::move(millis); }
}  // namespace DeviceClock

ManualDeviceClock::ManualDeviceClock(int64_t startMillis) : now_(startMillis) {
    DeviceClock::SetSource([this] { return now_; });
}
ManualDeviceClock::~ManualDeviceClock() { DeviceClock::SetSource(nullptr); }

}  // namespace engine
