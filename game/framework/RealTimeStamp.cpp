/*
 * Judges stored moments by three clocks: the last network answer, the device clock and a monotonic
 * clock that measures the time in between. Store, NowFrom and Correct each note a key's stored
 * value in found_ before anything is written under it. NoteNetworkTime sets the reference the
 * other methods compare against and walks found_ to repair moments that were already stored.
 */
#include "game/framework/RealTimeStamp.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/framework/util/TextFormat.h"

RealTimeStamp::RealTimeStamp() : launchMs_(engine::MonotonicClock::Milliseconds()) {}
RealTimeStamp::~RealTimeStamp() = default;

void RealTimeStamp::NoteNetworkTime(int64_t seconds) {
    if (seconds <= 0) return;
    hasNetworkTime_ = true;
    networkSeconds_ = seconds;
    // Must be set before NetworkNow() is called below, or the time since the previous answer would
    // be added to the new one.
    receivedAtMs_ = engine::MonotonicClock::Milliseconds();
    const int64_t now = NetworkNow();
    for (const auto& entry : found_) {
        const std::string& key = entry.first;
        // Read afresh, because found_ holds the first value seen and Store may have written a
        // later one since.
        const int64_t stored = Read(key.c_str());
        if (!AheadOfNetwork(stored)) continue;
        engine::Log::Warningf("[RealTimeStamp] \"{}\" goes back from {} to the network clock's {}", key, stored, now);
        Write(key.c_str(), now);
    }
}

int64_t RealTimeStamp::NetworkNow() const {
    int64_t elapsedMs = engine::MonotonicClock::Milliseconds() - receivedAtMs_;
    if (elapsedMs < 0) elapsedMs = 0;
    // An answer of 1000 received at 5000 ms gives 1002 at 7900 ms; the part second is dropped.
    return networkSeconds_ + elapsedMs / 1000;
}

int64_t RealTimeStamp::Now() const {
    if (!hasNetworkTime_) return engine::DeviceClock::UtcSeconds();
    return NetworkNow();
}

int64_t RealTimeStamp::NowFrom(const char* key) {
    Found(key, Read(key));
    const int64_t now = Now();
    const int64_t found = found_[key];
    if (found <= 0) return now;
    int64_t sinceLaunchMs = engine::MonotonicClock::Milliseconds() - launchMs_;
    if (sinceLaunchMs < 0) sinceLaunchMs = 0;
    // With 5000 found and 90 s since the launch this is 5090, which wins over a device clock that
    // reads 4000.
    const int64_t played = found + sinceLaunchMs / 1000;
    // A found moment the network clock shows to lie ahead counts for nothing.
    if (AheadOfNetwork(played)) return now;
    return std::max(now, played);
}

bool RealTimeStamp::AheadOfNetwork(int64_t seconds) const {
    // Strictly more than the tolerance: against a network time of 10000, 11200 still passes and
    // 11201 is ahead.
    return hasNetworkTime_ && seconds - NetworkNow() > NETWORK_TOLERANCE;
}

int64_t RealTimeStamp::Read(const char* key) {
    return textformat::WholeInt64(engine::Preferences::GetString(key, "0"));
}

// try_emplace keeps the first value, so later writes by this process never shift the base NowFrom
// counts from.
void RealTimeStamp::Found(const std::string& key, int64_t stored) { found_.try_emplace(key, stored); }

void RealTimeStamp::Write(const char* key, int64_t seconds) {
    engine::Preferences::SetString(key, std::to_string(seconds));
    // Stamped every few seconds while playing: the disk is written off the
    // main thread, and the quit waits for it.
    engine::Preferences::SaveInBackground();
}

void RealTimeStamp::TellOnce(const char* key, const std::string& text) {
    if (keptLogged_.insert(key).second) engine::Log::Warning(text);
}

int64_t RealTimeStamp::Store(const char* key, int64_t seconds) {
    const int64_t stored = Read(key);
    Found(key, stored);
    if (hasNetworkTime_) {
        const int64_t network = NetworkNow();
        if (seconds - network > NETWORK_TOLERANCE) seconds = network;
        // Has to come before the stored > seconds test below, which would keep the very moment
        // that is to be brought back.
        if (AheadOfNetwork(stored)) {
            engine::Log::Warningf("[RealTimeStamp] \"{}\" goes back from {} to the network clock's {}", key, stored,
                                  seconds);
            Write(key, seconds);
            return seconds;
        }
    } else if (const int64_t device = engine::DeviceClock::UtcSeconds(); stored > device && seconds >= stored) {
        TellOnce(key, fmt::format("[RealTimeStamp] \"{}\" counts on from {}: the clock reads {}, earlier than the "
                                  "stored moment",
                                  key, stored, device));
    }
    if (stored > seconds) {
        TellOnce(key, fmt::format("[RealTimeStamp] \"{}\" keeps {}: the clock reads {}, earlier than the stored moment",
                                  key, stored, seconds));
        return stored;
    }
    Write(key, seconds);
    return seconds;
}

// Skips Store's rule of keeping a later stored moment; only floor holds the value up, so 5000 with
// a floor of 4800 stores 5000.
int64_t RealTimeStamp::Correct(const char* key, int64_t seconds, int64_t floor) {
    Found(key, Read(key));
    if (AheadOfNetwork(floor)) floor = 0;
    const int64_t value = std::max(seconds, floor);
    Write(key, value);
    return value;
}
