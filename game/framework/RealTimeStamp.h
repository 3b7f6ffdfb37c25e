#pragma once
// Moments the game stores to measure time away by: the exit time and the
// daily ad-limit stamp. Both are taken from the best-known real time and
// never move backwards.
//
// The best-known real time is the network clock's last answer advanced by
// the real time since it came (on the monotonic clock, which the user cannot
// set), or the device clock when no network clock has answered in this
// process. A stored moment is never replaced by an earlier one: a launch
// with the clock set back would otherwise store the false moment, and the
// next honest launch would count the stretch in between as time away.
#include <cstdint>
#include <set>
#include <string>

#include "game/framework/BaseManager.h"

class RealTimeStamp : public BaseManager<RealTimeStamp> {
public:
    // A network clock's answer (UTC Unix seconds), received just now.
    void NoteNetworkTime(int64_t seconds);
    bool HasNetworkTime() const { return hasNetworkTime_; }
    // UTC Unix seconds.
    int64_t Now() const;

    // The preference `key` as UTC Unix seconds; 0 when absent or not a number.
    static int64_t Read(const char* key);
    // Stores `seconds` under `key` and flushes the preferences, unless the
    // stored moment is later: then it is kept (logged once per key and
    // process). Returns the moment stored.
    int64_t Store(const char* key, int64_t seconds);
    // Stores `seconds`, but never earlier than `floor`, whatever is stored
    // now: for a moment that a better clock has just shown to be wrong (the
    // device clock's, written before the network clock answered). Returns
    // the moment stored.
    int64_t Correct(const char* key, int64_t seconds, int64_t floor);

    ~RealTimeStamp();

private:
    friend class BaseManager<RealTimeStamp>;
    RealTimeStamp();

    bool hasNetworkTime_ = false;
    int64_t networkSeconds_ = 0;
    int64_t receivedAtMs_ = 0;  // engine::MonotonicClock
    std::set<std::string> keptLogged_;
};
