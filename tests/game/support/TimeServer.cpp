/*
 * Answers HTTP requests with a fixed date on a loopback port, and steps the engine while a
 * transfer is under way. The date text is made before the server thread starts and doesn't change
 * afterwards, so the handlers read it without a lock.
 */
#include "game/support/TimeServer.h"

#ifdef CC_HAVE_HTTPLIB
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "game/framework/OfflineTimerMgr.h"

namespace testsupport {

TimeServer::TimeServer(int64_t dateSeconds) : date_(HttpDate(dateSeconds)) {
    // Each connection closes after one request, so the destructor doesn't wait for an idle
    // kept-alive one.
    server_.set_keep_alive_max_count(1);
    server_.Get("/date", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", date_);
        res.set_content("ok", "text/plain");
    });
    server_.Get("/nodate", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    server_.Get("/baddate", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "yesterday, more or less");
        res.set_content("ok", "text/plain");
    });
    server_.Get("/error", [this](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_header("Date", date_);
    });
    // Binding here, before the thread starts, gives port_ its value in time for Url(). A failed
    // bind leaves it negative, which Ready() turns into false.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Gives up after 2000 pauses of 1 ms without reporting it; Ready() tells whether the server
    // runs.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TimeServer::~TimeServer() {
    server_.stop();
    // A std::thread still joinable at its destruction ends the program.
    thread_.join();
}

std::string TimeServer::Url(const char* path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

std::string TimeServer::SitesSetting() const {
    // fmt prints a doubled brace as a single one.
    return fmt::format(R"({{ "networkTimeSites": ["{}"] }})", Url("/date"));
}

std::string TimeServer::HttpDate(int64_t seconds) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", kDays[utc.tm_wday], utc.tm_mday, kMonths[utc.tm_mon],
                       utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::Engine::Step(0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AwaitNetworkTime() {
    OfflineTimerMgr* timers = OfflineTimerMgr::Instance();
    return timers && StepUntil([timers] { return timers->IsNetworkTimeValid(); });
}

}  // namespace testsupport

#endif  // CC_HAVE_HTTPLIB
