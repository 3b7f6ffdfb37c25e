#pragma once
// Moments the game stores to measure time away by: the exit time and the
// daily ad-limit stamp. Both are taken from the best-known real time and
// never move backwards, except when a network clock shows them to lie in
// the future.
//
// The best-known real time is the network clock's last answer advanced by
// the real time since it came (on the monotonic clock, which the user cannot
// set); every network answer of the process counts, the wall-clock timers'
// as well as the offline check's. Without one it is the device clock.
//
// A moment renewed while the game runs (the exit time) moves with the time
// actually played: never earlier than the moment found stored at the
// launch, advanced by the real time since. That moment was real, so a
// device clock behind it is wrong; standing still at it instead would make
// the next honest launch pay the session again as time away.
//
// A stored moment is never replaced by an earlier one: a launch with the
// clock set back would otherwise store the false moment, and the next
// honest launch would count the stretch in between as time away. Once a
// network clock has answered, a stored moment ahead of it by more than
// the tolerance is brought back to its time (a clock that was ahead for a
// while must not lock the daily ads, or show the tampering notice at every
// later launch), and no moment is stored past it.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "game/framework/BaseManager.h"

class RealTimeStamp : public BaseManager<RealTimeStamp> {
public:
    // How far the device clock may differ from the network clock; a stored
    // moment up to this far ahead of the network's time is not wrong.
    static constexpr int64_t NETWORK_TOLERANCE = 1200;

    // A network clock's answer (UTC Unix seconds), received just now. The
    // moments this process has stored that lie ahead of it by more than the
    // tolerance are brought back to it at once.
    void NoteNetworkTime(int64_t seconds);
    bool HasNetworkTime() const { return hasNetworkTime_; }
    // UTC Unix seconds.
    int64_t Now() const;
    // Now(), but never earlier than what `key` held when this process first
    // stored it, advanced by the real time since the launch; never past the
    // network clock's time once it has answered.
    int64_t NowFrom(const char* key);

    // The preference `key` as UTC Unix seconds; 0 when absent or not a number.
    static int64_t Read(const char* key);
    // Stores `seconds` under `key` and hands the preferences to their
    // background writer (the quit waits for it), unless the stored moment
    // is later: then it is kept (logged once per key and process). Returns
    // the moment stored.
    int64_t Store(const char* key, int64_t seconds);
    // Stores `seconds`, but never earlier than `floor`, whatever is stored
    // now: for a moment that a better clock has just shown to be wrong (the
    // device clock's, written before the network clock answered). A floor
    // ahead of the network's time by more than the tolerance counts for
    // nothing. Returns the moment stored.
    int64_t Correct(const char* key, int64_t seconds, int64_t floor);

    ~RealTimeStamp();

private:
    friend class BaseManager<RealTimeStamp>;
    RealTimeStamp();

    int64_t NetworkNow() const;
    // Whether a network clock has shown `seconds` to lie in the future.
    bool AheadOfNetwork(int64_t seconds) const;
    // The first time this process stores `key`: what is stored then was
    // written before the launch.
    void Found(const std::string& key, int64_t stored);
    void Write(const char* key, int64_t seconds);
    void TellOnce(const char* key, const std::string& text);

    bool hasNetworkTime_ = false;
    int64_t networkSeconds_ = 0;
    int64_t receivedAtMs_ = 0;  // engine::MonotonicClock
    int64_t launchMs_ = 0;      // engine::MonotonicClock
    std::map<std::string, int64_t> found_;  // key → the moment found stored
    std::set<std::string> keptLogged_;
};
