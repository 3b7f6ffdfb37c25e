/*
 * Tests OfflineTimerMgr, which runs timers on the device clock and fetches a current time from web
 * sites. A hand-moved clock replaces the device clock, so a test moves time, runs a frame, and
 * then looks at callbacks, logged lines and the manager's queries. The second half builds only
 * with httplib: a local HTTP server plays the time sites, and a second manual clock stands in for
 * the monotonic one. Order matters there, as the site list must be written before the manager
 * first exists, and the log capture must be open by then to hold the lines of its creation.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/GameSettings.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/support/GameTest.h"

#ifdef CC_HAVE_HTTPLIB
#include <httplib.h>
#endif

namespace {

constexpr int64_t kT = 1'700'000'000;  // device clock at the start, whole seconds

engine::Callback<> Fn(std::function<void()> f) { return engine::Callback<>::FromFunction(std::move(f)); }
engine::Callback<double> Upd(std::function<void(double)> f) {
    return engine::Callback<double>::FromFunction(std::move(f));
}

class OfflineTimerMgrTest : public testsupport::GameTest {
protected:
    // The first call in a test creates the manager, which already starts its time fetch and may
    // log. Tests that look for those lines therefore open a LogCapture before calling this.
    OfflineTimerMgr* mgr() { return OfflineTimerMgr::Instance(); }
    // One check per second of game time; the device clock moves by `clockStep` first.
    void Check(int64_t clockStep = 1) {
        clock.AdvanceMillis(clockStep * 1000);
        // One frame of a full second brings one check, however far the device clock moved:
        // Check(0) checks with time standing still, and Check(5398) passes 5398 seconds in a
        // single check.
        Frames(1, 1.0f);
    }
    // Takes milliseconds, while the manager's timestamps are whole seconds.
    engine::ManualDeviceClock clock{kT * 1000};
};

TEST_F(OfflineTimerMgrTest, TimerCountsOnTheDeviceClockAndEndsAtItsLength) {
    struct Case {
        const char* name;
        std::vector<int64_t> clockSteps;  // device clock movement before each check
        std::vector<double> wantUpdates;
        int wantEndAtCheck;  // 1-based; 0: not within the steps
    };
    // Every timer lasts 3 seconds. With steps {1, 5} the first check reports 2 left; at the
    // second, 6 seconds have passed, so the timer ends without an update for that check. A clock
    // that never moves reports 3 each time and never ends.
    const Case cases[] = {
        {"one second per check", {1, 1, 1}, {2, 1}, 3},
        {"clock still at the first check", {0, 1, 1, 1}, {3, 2, 1}, 4},
        {"clock jumps past the end", {1, 5}, {2}, 2},
        {"clock stands still", {0, 0, 0}, {3, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> updates;
        int ends = 0, endedAt = 0;
        const int id = mgr()->CreateTimer(3.0, Fn([&] { ++ends; }), Upd([&](double left) { updates.push_back(left); }),
                                          "Case");
        for (size_t i = 0; i < c.clockSteps.size(); ++i) {
            Check(c.clockSteps[i]);
            // Keeps the first check that saw the end, counted from 1 so that 0 can mean it never
            // ended.
            if (ends && !endedAt) endedAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(updates, c.wantUpdates);
        EXPECT_EQ(ends, c.wantEndAtCheck ? 1 : 0);
        EXPECT_EQ(endedAt, c.wantEndAtCheck);
        EXPECT_EQ(mgr()->IsTimerActive(id), c.wantEndAtCheck == 0);
        // The callbacks hold references to this round's locals, so a timer still running, as in
        // the last case, must go before they leave scope.
        mgr()->ClearAllTimers();
    }
}

TEST_F(OfflineTimerMgrTest, IdsCountUpAndCreationIsLogged) {
    engine::LogCapture log;
    EXPECT_EQ(mgr()->CreateTimer(1.5, Fn([] {}), {}, "TrainingTimer"), 1);
    // Without a type name the log says Unknown, and a whole length is printed without decimals: 2,
    // not 2.0.
    EXPECT_EQ(mgr()->CreateTimer(2.0f, Fn([] {})), 2);
    EXPECT_TRUE(log.Contains("[OfflineTimerMgr] 创建计时器 ID:1, 类型:TrainingTimer, 持续时间:1.5秒"));
    EXPECT_TRUE(log.Contains("[OfflineTimerMgr] 创建计时器 ID:2, 类型:Unknown, 持续时间:2秒"));
}

TEST_F(OfflineTimerMgrTest, RestoringATimerThatIsAlreadyOverEndsItAtOnceWithoutAnId) {
    struct Case {
        const char* name;
        int64_t startAgo;
        double length;
        bool wantOver;
    };
    // The elapsed time is now minus the saved start. 600 of 600 seconds already counts as over,
    // while 590 of 600 leaves 10.
    const Case cases[] = {
        {"exactly over", 600, 600, true},
        {"long over", 5000, 600, true},
        {"ten seconds left", 590, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        std::vector<std::string> order;
        const int32_t id = mgr()->RestoreTimer(kT - c.startAgo, c.length, Fn([&] { order.push_back("complete"); }),
                                               {}, "SalePromotion_Restored");
        // Pushed after the call, so "complete" standing before it proves that the end callback
        // runs inside RestoreTimer, not at a later check.
        order.push_back("returned");
        if (c.wantOver) {
            EXPECT_EQ(id, -1);
            EXPECT_EQ(order, (std::vector<std::string>{"complete", "returned"}));
            EXPECT_TRUE(log.Contains(fmt::format(
                "[OfflineTimerMgr] 恢复计时器时发现已完成 类型:SalePromotion_Restored, 经过时间:{}秒", c.startAgo)));
        } else {
            EXPECT_GT(id, 0);
            EXPECT_EQ(order, (std::vector<std::string>{"returned"}));
            EXPECT_DOUBLE_EQ(mgr()->GetRemainingTime(id), 10.0);
            EXPECT_TRUE(log.Contains(fmt::format("恢复计时器 ID:{}, 类型:SalePromotion_Restored, 剩余时间:10秒", id)));
        }
    }
    // Only the timer that was not over used an id.
    EXPECT_EQ(mgr()->CreateTimer(1.0, Fn([] {})), 2);
}

TEST_F(OfflineTimerMgrTest, AbsurdSavedStartsNeitherOverflowNorMakeATimerThatNeverEnds) {
    struct Case {
        const char* name;
        int64_t start;
        bool wantOver;          // ends inside RestoreTimer
        bool wantFutureWarning;
    };
    // The extremes guard the subtraction: kT minus the smallest int64 does not fit in an int64,
    // yet that start must simply count as long over. The largest one must not leave a timer with
    // billions of years to run.
    const Case cases[] = {
        {"the smallest moment", std::numeric_limits<int64_t>::min(), true, false},
        {"before the epoch", -1'000'000, true, false},
        {"a little in the future", kT + 100, false, true},
        {"the largest moment", std::numeric_limits<int64_t>::max(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        int ends = 0;
        const int32_t id = mgr()->RestoreTimer(c.start, 3.0, Fn([&] { ++ends; }), {}, "ResearchAdBoost_Restored");
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[OfflineTimerMgr] 恢复计时器的开始时间"),
                  c.wantFutureWarning);
        if (c.wantOver) {
            EXPECT_EQ(id, -1);
            EXPECT_EQ(ends, 1);
            continue;
        }
        // A start in the future counts as now: the whole length is left, and
        // the timer ends after it.
        ASSERT_GT(id, 0);
        EXPECT_DOUBLE_EQ(mgr()->GetRemainingTime(id), 3.0);
        EXPECT_EQ(mgr()->GetProgress(id), 0.0f);
        // Two checks of one second leave 1 of the 3 seconds, and the third ends the timer. The
        // clock stays advanced for the next case, which is harmless because its start is still far
        // ahead.
        Check(1);
        Check(1);
        EXPECT_EQ(ends, 0);
        EXPECT_DOUBLE_EQ(mgr()->GetRemainingTime(id), 1.0);
        Check(1);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(mgr()->IsTimerActive(id));
    }
}

TEST_F(OfflineTimerMgrTest, StoppedTimerStaysCountedUntilTheNextCheckAndIsNotCalled) {
    int calls = 0;
    const int32_t id = mgr()->CreateTimer(1.0, Fn([&] { ++calls; }), Upd([&](double) { ++calls; }));
    mgr()->StopTimer(id);
    EXPECT_FALSE(mgr()->IsTimerActive(id));
    // Stopping only marks the timer; the entry stays in the count until a check drops it.
    EXPECT_EQ(mgr()->GetActiveTimerCount(), 1);
    // Five seconds is well past the timer's length of 1, so a stopped timer that was still
    // processed would show up in the call count.
    Check(5);
    EXPECT_EQ(mgr()->GetActiveTimerCount(), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(OfflineTimerMgrTest, ProgressMovesOnlyAtChecks) {
    const int32_t id = mgr()->CreateTimer(4.0, Fn([] {}));
    clock.AdvanceMillis(2000);
    EXPECT_EQ(mgr()->GetProgress(id), 0.0f);
    // The remaining time is worked out from the clock when asked, so it already shows 2 of 4
    // seconds, while the progress still holds the value of the last check.
    EXPECT_DOUBLE_EQ(mgr()->GetRemainingTime(id), 2.0);
    // A check without clock movement is enough to refresh the progress: 2 of 4 seconds gives 0.5.
    Check(0);
    EXPECT_FLOAT_EQ(mgr()->GetProgress(id), 0.5f);
    // A length of zero would make the progress a division by zero; it is reported as complete
    // instead. Unknown ids give 0 for both queries.
    const int32_t none = mgr()->CreateTimer(0.0, Fn([] {}));
    EXPECT_EQ(mgr()->GetProgress(none), 1.0f);
    EXPECT_EQ(mgr()->GetProgress(12345), 0.0f);
    EXPECT_EQ(mgr()->GetRemainingTime(12345), 0.0);
}

TEST_F(OfflineTimerMgrTest, TimerRemovedDuringACheckGetsNoCallbackAfterwards) {
    struct Case {
        const char* name;
        bool clearAll;
    };
    for (const Case& c : {Case{"removed", false}, Case{"all cleared", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        int32_t victim = -1;
        // Both timers fall due in the same check, and this one is handled first. Its callback
        // takes the victim's id by reference, because the id is known only after the next
        // CreateTimer.
        mgr()->CreateTimer(1.0, Fn([&] {
                               calls.push_back("first ends");
                               if (c.clearAll)
                                   mgr()->ClearAllTimers();
                               else
                                   mgr()->RemoveTimer(victim);
                           }));
        victim = mgr()->CreateTimer(1.0, Fn([&] { calls.push_back("victim ends"); }),
                                    Upd([&](double) { calls.push_back("victim update"); }));
        Check(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"first ends"}));
        // The first timer is gone because it ended, the victim because the callback took it out.
        // The manager must cope with its timers vanishing while it works through them.
        EXPECT_EQ(mgr()->GetActiveTimerCount(), 0);
        Check(1);
        EXPECT_EQ(calls.size(), 1u);
    }
}

TEST_F(OfflineTimerMgrTest, FailingCallbacksAreLoggedAndTheCheckGoesOn) {
    engine::LogCapture log;
    int laterEnds = 0;
    const int32_t failing = mgr()->CreateTimer(1.0, Fn([] { throw std::runtime_error("end broke"); }));
    const int32_t updating = mgr()->CreateTimer(5.0, Fn([] {}), Upd([](double) { throw std::runtime_error("upd"); }));
    // Created last, so it is reached only if the exceptions of the two timers before it do not
    // break off the check.
    mgr()->CreateTimer(1.0, Fn([&] { ++laterEnds; }));
    Check(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             fmt::format("[OfflineTimerMgr] 计时器完成回调异常 ID:{}, 错误:end broke", failing)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             fmt::format("[OfflineTimerMgr] 计时器更新回调异常 ID:{}, 错误:upd", updating)));
    EXPECT_EQ(laterEnds, 1);
    EXPECT_FALSE(mgr()->IsTimerActive(failing));  // dropped although its callback failed
    // A failed update does not cost the timer its place: it has 4 of its 5 seconds left and goes
    // on.
    EXPECT_TRUE(mgr()->IsTimerActive(updating));
}

TEST_F(OfflineTimerMgrTest, RemoveAndClearLogOnlyForHeldTimers) {
    engine::LogCapture log;
    const int32_t id = mgr()->CreateTimer(10.0, Fn([] {}));
    // Unknown ids are ignored without a log line, which the two negative checks below rely on, so
    // they must come before the real removal.
    mgr()->RemoveTimer(999);
    mgr()->StopTimer(999);
    EXPECT_FALSE(log.Contains("移除计时器"));
    EXPECT_FALSE(log.Contains("停止计时器"));
    mgr()->RemoveTimer(id);
    EXPECT_TRUE(log.Contains(fmt::format("[OfflineTimerMgr] 移除计时器 ID:{}", id)));
    EXPECT_EQ(mgr()->GetActiveTimerCount(), 0);
}

TEST_F(OfflineTimerMgrTest, WithoutSitesTheDeviceClockServes) {
    engine::LogCapture log;
    OfflineTimerMgr* m = mgr();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[OfflineTimerMgr] 所有网络时间服务器都失败，使用本地时间"));
    // Usable at once: until a network time is valid, the timestamp is the device clock in seconds.
    // The 0 reported for the failed fetch never reaches callers.
    EXPECT_EQ(m->GetCurrentTimestamp(), kT);
    Frames(1, 0.01f);  // the fetch reports on the next frame
    EXPECT_TRUE(log.Contains("[OfflineTimerMgr] 网络时间初始化: 0, 有效: False"));
    EXPECT_FALSE(m->IsNetworkTimeValid());
    EXPECT_EQ(m->GetCurrentTimestamp(), kT);
    clock.AdvanceMillis(42'000);
    EXPECT_EQ(m->GetCurrentTimestamp(), kT + 42);
}

#ifdef CC_HAVE_HTTPLIB

constexpr const char* kDate = "Tue, 14 Nov 2023 22:13:20 GMT";
// The same second as kDate, so the two must change together. It also equals kT, so a test must
// move the device clock away before a matching timestamp can tell the two sources apart.
constexpr int64_t kDateSeconds = 1'700'000'000;

// Public sites stand-in on 127.0.0.1 (the far end runs on its own thread).
class TimeServer {
public:
    TimeServer() {
        // One request per connection, so no idle connection keeps a server thread waiting when the
        // server stops.
        server_.set_keep_alive_max_count(1);
        server_.Get("/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_content("ok", "text/plain");
        });
        server_.Get("/nodate", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        server_.Get("/baddate", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "yesterday, more or less");
            res.set_content("ok", "text/plain");
        });
        // Carries a readable Date on purpose: the site must be rejected for its status, even
        // though the header alone would do.
        server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_header("Date", kDate);
        });
        // Binding happens before the thread starts, so the port is known and Url() works as soon
        // as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits about two seconds at most. If the server is still not running, Ready() returns
        // false and the fixture's SetUp fails the test.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TimeServer() {
        // Stopping makes listen_after_bind return; joining first would wait forever.
        server_.stop();
        thread_.join();
    }
    bool Ready() const { return port_ > 0 && server_.is_running(); }
    std::string Url(const char* path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

// Finds a port on which nothing listens: the zeroed address asks the system for a free one,
// getsockname tells which it was, and closing the socket leaves connections to it refused.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class OfflineTimerNetworkTest : public OfflineTimerMgrTest {
protected:
    void SetUp() override {
        OfflineTimerMgrTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not come up.
        ASSERT_TRUE(server_.Ready());
    }
    // Writes the list in the order given, for example "a", "b" inside the brackets. Sites are not
    // escaped, so they must hold no quotes or backslashes. Once the settings have been loaded, a
    // change needs GameSettings::Reload().
    void UseSites(const std::vector<std::string>& sites) {
        std::string list;
        for (const auto& s : sites) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        WriteUserSettings("{ \"networkTimeSites\": [" + list + "] }");
    }
    // The transfers run on the wall clock: step short frames, with short real
    // pauses, until the fetch has reported (bounded).
    bool StepUntilReceived(const engine::LogCapture& log) {
        // Uses the real steady clock, as mono_ moves only when a test advances it and would never
        // reach the limit.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!log.Contains("[OfflineTimerMgr] 网络时间初始化")) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    TimeServer server_;
    engine::ManualMonotonicClock mono_;
};

TEST_F(OfflineTimerNetworkTest, TriesTheSitesInOrderAndCountsOnFromTheNetworkTime) {
    // The list holds each way a site can fail, then the good one, then one that must not be
    // reached.
    const std::string refused = fmt::format("http://127.0.0.1:{}/", ClosedPort());
    UseSites({refused, server_.Url("/error"), server_.Url("/nodate"), server_.Url("/baddate"), server_.Url("/date"),
              server_.Url("/never")});
    engine::LogCapture log;
    OfflineTimerMgr* m = mgr();
    ASSERT_TRUE(StepUntilReceived(log));

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[OfflineTimerMgr] 服务器 " + refused + " 请求失败: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[OfflineTimerMgr] 服务器 " + server_.Url("/error") + " 请求失败: HTTP 503"));
    EXPECT_FALSE(log.Contains(server_.Url("/nodate")));  // no Date header: next site, silently
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[OfflineTimerMgr] 解析 " + server_.Url("/baddate") + " 时间失败: "));
    EXPECT_TRUE(log.Contains(
        fmt::format("[OfflineTimerMgr] 成功从 {} 获取网络时间: {}", server_.Url("/date"), kDateSeconds)));
    // The server has no such path, so asking for it would fail and log its address. Silence shows
    // that the search ended at the first good site.
    EXPECT_FALSE(log.Contains(server_.Url("/never")));
    EXPECT_TRUE(log.Contains(fmt::format("[OfflineTimerMgr] 网络时间初始化: {}, 有效: True", kDateSeconds)));
    EXPECT_TRUE(m->IsNetworkTimeValid());

    // 60 real seconds later, whatever the device clock says.
    const int64_t at = m->GetCurrentTimestamp();
    EXPECT_EQ(at, kDateSeconds);
    // Far from the network time, so any use of the device clock would show in the final timestamp.
    clock.SetSeconds(5);
    for (int i = 0; i < 60; ++i) {
        mono_.AdvanceSeconds(1.0);
        Frames(1, 1.0f);
    }
    EXPECT_EQ(m->GetCurrentTimestamp(), kDateSeconds + 60);
}

TEST_F(OfflineTimerNetworkTest, AStalledFrameAdvancesTheCurrentTimeByTheRealTimePassed) {
    UseSites({server_.Url("/date")});
    engine::LogCapture log;
    OfflineTimerMgr* m = mgr();
    ASSERT_TRUE(StepUntilReceived(log));
    ASSERT_EQ(m->GetCurrentTimestamp(), kDateSeconds);
    // One frame stalls for 4 s and the next takes 2 s; the engine caps each
    // frame at 0.25 s, the clock of the machine does not.
    mono_.AdvanceSeconds(4.0);
    Frames(1, 0.25f);
    mono_.AdvanceSeconds(2.0);
    // The two frames add up to only 0.5 seconds of game time, while the machine's clock moved by 4
    // + 2 = 6; the timestamp must follow the latter.
    Frames(1, 0.25f);
    EXPECT_EQ(m->GetCurrentTimestamp(), kDateSeconds + 6);
    // A suspended machine: an hour passes without a frame.
    mono_.AdvanceSeconds(3600.0);
    // Read without a frame in between, so the value has to come from the clock at the moment of
    // the call, not from a sum kept per frame.
    EXPECT_EQ(m->GetCurrentTimestamp(), kDateSeconds + 6 + 3600);
}

TEST_F(OfflineTimerNetworkTest, ARestoredTimerEndsWhenItsRemainingTimeSaysWhateverTheClocksDisagree) {
    UseSites({server_.Url("/date")});
    engine::LogCapture log;
    OfflineTimerMgr* m = mgr();
    ASSERT_TRUE(StepUntilReceived(log));
    // The device clock is an hour slow against the network.
    const int64_t deviceNow = kDateSeconds - 3600;
    clock.SetSeconds(deviceNow);
    int ends = 0;
    // On the device clock 600 of 6000 seconds have passed, leaving 5400. Measured against the
    // network time it would be 4200 passed and 1800 left, so the expected values show which clock
    // timers use.
    const int32_t id = m->RestoreTimer(deviceNow - 600, 6000.0, Fn([&] { ++ends; }), {}, "ProductAdBoost_Restored");
    ASSERT_GT(id, 0);
    EXPECT_TRUE(log.Contains(fmt::format("恢复计时器 ID:{}, 类型:ProductAdBoost_Restored, 剩余时间:5400秒", id)));
    EXPECT_DOUBLE_EQ(m->GetRemainingTime(id), 5400.0);
    // 5400 - 5398 leaves 2 seconds; the next check leaves 1, and the one after that ends the
    // timer.
    Check(5398);
    EXPECT_EQ(ends, 0);
    EXPECT_DOUBLE_EQ(m->GetRemainingTime(id), 2.0);
    Check(1);
    EXPECT_EQ(ends, 0);
    Check(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(OfflineTimerNetworkTest, RefreshFetchesAgainAndSaysSo) {
    UseSites({server_.Url("/nodate")});
    engine::LogCapture log;
    OfflineTimerMgr* m = mgr();
    ASSERT_TRUE(StepUntilReceived(log));
    EXPECT_FALSE(m->IsNetworkTimeValid());
    EXPECT_TRUE(log.Contains("[OfflineTimerMgr] 所有网络时间服务器都失败，使用本地时间"));

    UseSites({server_.Url("/date")});
    GameSettings::Instance()->Reload();
    // Drops the lines of the first fetch, so that whatever is found below comes from the refresh.
    log.Clear();
    m->RefreshNetworkTime();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // StepUntilReceived() does not fit here, since a refresh reports with a different line from
    // the first fetch. On a timeout the loop just ends and the expectations below fail.
    while (!log.Contains("[OfflineTimerMgr] 刷新网络时间") && std::chrono::steady_clock::now() < end) {
        engine::Engine::Step(0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Contains(fmt::format("[OfflineTimerMgr] 刷新网络时间: {}, 有效: True", kDateSeconds)));
    EXPECT_FALSE(log.Contains("网络时间初始化"));
    EXPECT_TRUE(m->IsNetworkTimeValid());
    EXPECT_EQ(m->GetCurrentTimestamp(), kDateSeconds);
}

#endif  // CC_HAVE_HTTPLIB

}  // namespace
