/*
 * Runs WebRequest against a real HTTP server on the loopback interface and checks what a caller
 * sees: status, body, headers, error, completion callbacks and the count of active requests. The
 * fixture owns the server, which answers on its own thread, while the test thread steps the engine
 * until a request is done or a time limit passes. One route withholds its answer, which gives the
 * time-out, abort, drop and shutdown tests a request that stays in flight. The suite is compiled
 * only where CC_HAVE_HTTPLIB is defined.
 */
#include "engine/net/WebRequest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "support/TestSupport.h"

#ifdef CC_HAVE_HTTPLIB
#include <httplib.h>

namespace {

using engine::WebRequest;

// The same moment as text and as Unix seconds; the routine test parses the first and expects the
// second, so change both together.
constexpr const char* kDate = "Tue, 14 Nov 2023 22:13:20 GMT";
constexpr int64_t kDateSeconds = 1700000000;

// A web server on 127.0.0.1 for the requests to talk to. It runs on its own
// thread (it is the far end, not part of the engine).
class LoopbackServer {
public:
    // Routes are registered and the port is bound before the listening thread starts, so port_ is
    // already set when a test builds a URL.
    LoopbackServer() {
        // One request per connection: nothing lingers when the server stops.
        server_.set_keep_alive_max_count(1);
        server_.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_header("X-Repeated", "one");
            res.set_header("X-Repeated", "two");
            res.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_header("Date", kDate);
            res.set_content("not here", "text/plain");
        });
        server_.Get("/old", [](const httplib::Request&, httplib::Response& res) {
            // Both hops send X-Stage and Date with different values, so anything kept from the
            // redirect itself shows up in the test.
            res.set_header("X-Stage", "first");
            res.set_header("Date", "Mon, 01 Jan 2001 00:00:00 GMT");
            res.set_redirect("/new");
        });
        server_.Get("/new", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Stage", "final");
            res.set_header("Date", kDate);
            res.set_content("moved", "text/plain");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // wait_for gives the mutex up while it sleeps, so several stalled requests can be held
            // at once and the destructor can still take the lock.
            std::unique_lock lock(mutex_);
            ++stalled_;
            // Bounded, so a broken test cannot hang the server forever.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_header("Date", kDate);
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only works on a running server; wait (bounded) for it to run.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: stalled handlers are let go first, or stopping could drag on until their
    // 20-second bound. The join comes last and can't be left out, since destroying a joinable
    // std::thread terminates the process.
    ~LoopbackServer() {
        {
            // Set under the mutex so that a handler which has just checked release_ and is about
            // to sleep can't miss the notification.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    bool Ready() const { return port_ > 0 && server_.is_running(); }
    std::string Url(const char* path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    int stalled_ = 0;
};

// A port on which nothing listens.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Zero lets the system pick a free port, and getsockname reads back which one. The socket
    // never listens, so a connection to that number is refused.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// The server is a member, so each test has its own, built before SetUp and destroyed after
// TearDown: requests still in flight during teardown keep a live far end.
class WebRequestTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server_.Ready());
    }
    // Transfers run on the wall clock, so frames are stepped with short real
    // pauses in between until `done` holds; false if it never does in time.
    bool StepUntil(const std::function<bool()>& done, double limitSeconds = 15.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        // The condition is tested before the first step, so a request that is already done costs
        // no frame. Each pass hands the engine 1/60 s but may take little more than 2 ms, so
        // engine time can run about eight times faster than the transfers.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // True means done, not successful: a failed or timed-out request ends the wait too.
    bool Finish(const std::shared_ptr<WebRequest>& r) { return StepUntil([&] { return r->IsDone(); }); }

    LoopbackServer server_;
};

// A component that reads the network time the way the game does: a routine
// waits for the request, then reads the Date header.
class DateFetcher : public engine::Component {
public:
    // Filled in by the tests after AddComponent, which works because Start runs later, during a
    // step.
    std::string url;
    // Raised last, so a test that sees it true can read the other results.
    bool finished = false;
    long status = 0;
    std::string error;
    // Stays empty if the answer has no Date header or its text can't be parsed.
    std::optional<int64_t> seconds;

    void Start() override { engine::StartRoutine(this, Fetch()); }

private:
    engine::Routine Fetch() {
        // The local pointer keeps the request alive while the routine is suspended.
        auto request = WebRequest::Get(url, 5.0f);
        co_await request;
        status = request->Status();
        error = request->Error();
        if (auto date = request->Header("Date")) seconds = engine::ParseHttpDate(*date);
        finished = true;
    }
};

TEST_F(WebRequestTest, ARoutineWaitsForTheAnswerAndReadsTheDate) {
    auto* fetcher = engine::GameObject::Create("Clock")->AddComponent<DateFetcher>();
    fetcher->url = server_.Url("/time");
    ASSERT_TRUE(StepUntil([&] { return fetcher->finished; }));
    EXPECT_EQ(fetcher->status, 200);
    EXPECT_EQ(fetcher->error, "");
    ASSERT_TRUE(fetcher->seconds.has_value());
    EXPECT_EQ(*fetcher->seconds, kDateSeconds);
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, GivesStatusBodyAndHeadersOfTheAnswer) {
    auto ok = WebRequest::Get(server_.Url("/time"), 5.0f);
    auto missing = WebRequest::Get(server_.Url("/missing"), 5.0f);
    int completions = 0;
    ok->OnCompleted([&] { ++completions; });
    // No frame has been stepped since Get, so even a quick local answer must not show yet.
    EXPECT_FALSE(ok->IsDone());
    ASSERT_TRUE(Finish(ok));
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(completions, 1);

    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->Status(), 200);
    EXPECT_EQ(ok->Body(), "hello");
    EXPECT_FALSE(ok->TimedOut());
    EXPECT_EQ(ok->Progress(), 1.0f);
    // HTTP header names ignore case, so every spelling must find the same value.
    for (const char* name : {"Date", "date", "DATE", "dAtE"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ok->Header(name).has_value());
        EXPECT_EQ(*ok->Header(name), kDate);
    }
    // The server sends "one" and then "two"; a lookup by name gives the first.
    EXPECT_EQ(ok->Header("x-repeated").value_or(""), "one");
    EXPECT_FALSE(ok->Header("X-Not-Sent").has_value());
    EXPECT_FALSE(ok->Header("").has_value());

    // An HTTP error status is still an answer; the caller decides what it means.
    EXPECT_TRUE(missing->Succeeded());
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_EQ(missing->Body(), "not here");
    EXPECT_EQ(missing->Header("Date").value_or(""), kDate);
}

TEST_F(WebRequestTest, HeadersComeFromTheFinalAnswerAfterARedirect) {
    auto r = WebRequest::Get(server_.Url("/old"), 5.0f);
    ASSERT_TRUE(Finish(r));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Status(), 200);
    EXPECT_EQ(r->Body(), "moved");
    EXPECT_EQ(r->Header("X-Stage").value_or(""), "final");
    EXPECT_EQ(r->Header("Date").value_or(""), kDate);
    // Header() gives a single value, so only this count proves that the redirect's "first" is gone
    // and not merely hidden behind "final".
    EXPECT_EQ(std::count_if(r->Headers().begin(), r->Headers().end(),
                            [](const auto& h) { return h.first == "X-Stage"; }),
              1);
}

TEST_F(WebRequestTest, AClosedPortFailsWithoutWaitingForTheTimeout) {
    // A long time-out: the request must fail on the refused connection, not on time.
    auto r = WebRequest::Get(fmt::format("http://127.0.0.1:{}/time", ClosedPort()), 600.0f);
    // Finish gives up after 15 seconds, far short of the 600-second time-out, so waiting for the
    // time-out would fail here.
    ASSERT_TRUE(Finish(r));
    EXPECT_FALSE(r->Succeeded());
    EXPECT_FALSE(r->TimedOut());
    EXPECT_EQ(r->Status(), 0);
    EXPECT_FALSE(r->Error().empty());
    EXPECT_NE(r->Error(), "timeout");
    EXPECT_FALSE(r->Header("Date").has_value());
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, AStalledServerTimesOut) {
    // Whatever the caller asks for, a request never waits for ever.
    const float timeouts[] = {0.3f, 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()};
    // Only 0.3 is a usable limit. Zero, a negative number and NaN must still end in a time-out
    // within the 15 seconds Finish allows, and the server's own 20-second bound is longer, so its
    // late answer can't end the wait instead.
    for (float t : timeouts) {
        SCOPED_TRACE(t);
        auto r = WebRequest::Get(server_.Url("/stall"), t);
        ASSERT_TRUE(Finish(r));
        EXPECT_FALSE(r->Succeeded());
        EXPECT_TRUE(r->TimedOut());
        EXPECT_EQ(r->Error(), "timeout");
        EXPECT_EQ(r->Status(), 0);
        EXPECT_EQ(r->Body(), "");
        EXPECT_TRUE(r->Headers().empty());
    }
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // Two other schemes, two strings with no scheme and one address with no host. Each must still
    // yield a request that completes, with its reason in Error().
    const char* urls[] = {"file:///etc/hostname", "ftp://127.0.0.1/", "", "not a url", "http://"};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url, 5.0f);
        ASSERT_TRUE(Finish(r));
        EXPECT_FALSE(r->Succeeded());
        EXPECT_FALSE(r->Error().empty());
        EXPECT_EQ(r->Body(), "");
    }
}

TEST_F(WebRequestTest, AbortingInFlightCompletesOnceWithAnError) {
    auto r = WebRequest::Get(server_.Url("/stall"), 30.0f);
    int completions = 0;
    r->OnCompleted([&] { ++completions; });
    Frames(3);
    ASSERT_FALSE(r->IsDone());
    EXPECT_EQ(WebRequest::ActiveCount(), 1u);
    // No frame is stepped before the checks below, so Abort itself must finish the request and run
    // the callback.
    r->Abort();
    EXPECT_TRUE(r->IsDone());
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->Error(), "aborted");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    // Neither a second abort nor later frames may run the callback again or change the error.
    r->Abort();
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(r->Error(), "aborted");

    // Aborting an answered request changes nothing.
    auto done = WebRequest::Get(server_.Url("/time"), 5.0f);
    ASSERT_TRUE(Finish(done));
    done->Abort();
    EXPECT_TRUE(done->Succeeded());
    EXPECT_EQ(done->Body(), "hello");
}

TEST_F(WebRequestTest, DroppingARequestInFlightCancelsIt) {
    auto r = WebRequest::Get(server_.Url("/stall"), 30.0f);
    Frames(3);
    EXPECT_EQ(WebRequest::ActiveCount(), 1u);
    // Drops the test's only reference; the count must fall at once, without a step.
    r.reset();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    Frames(5);
    // The hub still works afterwards.
    auto next = WebRequest::Get(server_.Url("/time"), 5.0f);
    ASSERT_TRUE(Finish(next));
    EXPECT_EQ(next->Status(), 200);
}

TEST_F(WebRequestTest, ACompletionMayStartAndDropOtherRequests) {
    std::shared_ptr<WebRequest> second;
    auto bystander = WebRequest::Get(server_.Url("/stall"), 30.0f);
    auto first = WebRequest::Get(server_.Url("/time"), 5.0f);
    // Starts one request and drops another from inside a completion, so the set of active requests
    // changes while the engine is still delivering a result.
    first->OnCompleted([&] {
        second = WebRequest::Get(server_.Url("/new"), 5.0f);
        bystander.reset();
    });
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(second);
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(second->Body(), "moved");
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, ShutdownAbortsTransfersInFlightAndLaterRequestsStillWork) {
    auto r = WebRequest::Get(server_.Url("/stall"), 30.0f);
    auto* fetcher = engine::GameObject::Create("Clock")->AddComponent<DateFetcher>();
    fetcher->url = server_.Url("/stall");
    Frames(3);
    // One is r, the other belongs to the component's routine, which shows that Start has run
    // within the three frames.
    EXPECT_EQ(WebRequest::ActiveCount(), 2u);
    // The test still holds r, so it can see that shutdown completed the request as aborted and
    // didn't just forget it.
    engine::Engine::Shutdown();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), "aborted");

    // Nothing restarts the engine explicitly: a new request and the steps in Finish must be enough
    // after a shutdown.
    auto after = WebRequest::Get(server_.Url("/time"), 5.0f);
    ASSERT_TRUE(Finish(after));
    EXPECT_EQ(after->Status(), 200);
    EXPECT_EQ(after->Header("Date").value_or(""), kDate);
}

}  // namespace
#endif
