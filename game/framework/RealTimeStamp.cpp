#include "game/framework/RealTimeStamp.h"

#include <algorithm>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/framework/util/TextFormat.h"

RealTimeStamp::RealTimeStamp() = default;
RealTimeStamp::~RealTimeStamp() = default;

void RealTimeStamp::NoteNetworkTime(int64_t seconds) {
    if (seconds <= 0) return;
    hasNetworkTime_ = true;
    networkSeconds_ = seconds;
    receivedAtMs_ = engine::MonotonicClock::Milliseconds();
}

int64_t RealTimeStamp::Now() const {
    if (!hasNetworkTime_) return engine::DeviceClock::UtcSeconds();
    int64_t elapsedMs = engine::MonotonicClock::Milliseconds() - receivedAtMs_;
    if (elapsedMs < 0) elapsedMs = 0;
    return networkSeconds_ + elapsedMs / 1000;
}

int64_t RealTimeStamp::Read(const char* key) {
    return textformat::WholeInt64(engine::Preferences::GetString(key, "0"));
}

int64_t RealTimeStamp::Store(const char* key, int64_t seconds) {
    const int64_t stored = Read(key);
    if (stored > seconds) {
        if (keptLogged_.insert(key).second)
            engine::Log::Warningf("[RealTimeStamp] \"{}\" keeps {}: the clock reads {}, earlier than the stored moment",
                                  key, stored, seconds);
        return stored;
    }
    engine::Preferences::SetString(key, std::to_string(seconds));
    engine::Preferences::Save();
    return seconds;
}

int64_t RealTimeStamp::Correct(const char* key, int64_t seconds, int64_t floor) {
    const int64_t value = std::max(seconds, floor);
    engine::Preferences::SetString(key, std::to_string(value));
    engine::Preferences::Save();
    return value;
}
