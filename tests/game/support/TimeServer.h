#pragma once
// A stand-in for the network-clock sites on 127.0.0.1 (the far end runs on
// its own thread), for the tests of the wall-clock timers and of the
// features that count on them.
#ifdef CC_HAVE_HTTPLIB
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include <httplib.h>

namespace testsupport {

class TimeServer {
public:
    // "/date" answers with `dateSeconds` (UTC Unix seconds) in its Date
    // header, "/error" with HTTP 503 and that date, "/nodate" without a
    // Date header, "/baddate" with one that is not a date.
    explicit TimeServer(int64_t dateSeconds = kDefaultDateSeconds);
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    bool Ready() const { return port_ > 0 && server_.is_running(); }
    std::string Url(const char* path) const;
    // The user settings override that makes "/date" the only network-clock
    // site (written before the timer manager is first used).
    std::string SitesSetting() const;
    const std::string& Date() const { return date_; }

    static constexpr int64_t kDefaultDateSeconds = 1'700'000'000;  // Tue, 14 Nov 2023 22:13:20 GMT
    // An HTTP date (RFC 7231) for UTC Unix seconds.
    static std::string HttpDate(int64_t seconds);

private:
    std::string date_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

// The transfers run on the wall clock: steps short frames, with short real
// pauses, until `done` says so; false when it has not within 20 real seconds.
bool StepUntil(const std::function<bool()>& done);

// The wall-clock timer manager, created (once the settings point at a
// server) and stepped until it holds a network time; false if it does not.
bool AwaitNetworkTime();

}  // namespace testsupport

#endif  // CC_HAVE_HTTPLIB
