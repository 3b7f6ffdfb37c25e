/*
 * Checks the timers that are counted down in passes of 100 ms, with one loop for game time and one
 * for real time. CreateTimer returns a key, and later calls use it to pause, reset, remove or ask
 * about the timer. Within a pass the timers are stepped in the order they were made, each with its
 * interval callback before its end callback, and finished records go back to the object pool.
 * Tests run frames of 0.1 s, so one frame is normally one pass. Much of the file is about
 * callbacks that change timers, throw, or outlive their owner.
 */
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/framework/PoolMgr.h"
#include "game/framework/TimerMgr.h"
#include "game/support/GameTest.h"

namespace {

// The callback has no owner, so nothing stops it from running after the locals it captured are
// gone; tests must let such timers end or remove them first.
engine::Callback<> Fn(std::function<void()> f) { return engine::Callback<>::FromFunction(std::move(f)); }

class TimerMgrTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        timers = TimerMgr::Instance();
        ASSERT_NE(timers, nullptr);
    }
    // One pass of each loop per frame of 0.1 s.
    void Passes(int n) { Frames(n, 0.1f); }

    TimerMgr* timers = nullptr;
};

// Each pass takes 100 ms off the time left, and a callback is due once that is 0 or less. An
// interval of 250 goes 150, 50, -50 and fires at the third pass; it then starts again from 250, so
// ten passes give three calls. In the last row a loop of 300 ms with interval 200 fires at passes
// 2 and 5, because the end at pass 3 refills the interval too; without that it would fire at 2, 4
// and 6.
TEST_F(TimerMgrTest, PassArithmetic) {
    struct Case {
        const char* name;
        int total;
        int interval;
        bool withIntervalCallback;
        bool loop;
        int passes;
        int wantInterval;
        int wantEnd;
        bool wantValid;
    };
    const Case cases[] = {
        {"one-shot 1000 ms, 9 passes", 1000, 0, false, false, 9, 0, 0, true},
        {"one-shot 1000 ms ends at its 10th pass", 1000, 0, false, false, 10, 0, 1, false},
        {"looping 1000 ms ends every 10 passes", 1000, 0, false, true, 30, 0, 3, true},
        {"2000 ms with 100 ms interval, 19 passes", 2000, 100, true, false, 19, 19, 0, true},
        {"2000 ms with 100 ms interval, 20 passes", 2000, 100, true, false, 20, 20, 1, false},
        {"interval 0 calls back at every pass", 1000, 0, true, false, 5, 5, 0, true},
        {"interval 250 calls back every third pass", 1000, 250, true, false, 10, 3, 1, false},
        {"total 0 ends at the first pass", 0, 0, false, false, 1, 0, 1, false},
        {"total 150, one pass", 150, 0, false, false, 1, 0, 0, true},
        {"total 150 ends at the second pass", 150, 0, false, false, 2, 0, 1, false},
        {"looping total 0 ends at every pass", 0, 0, false, true, 4, 0, 4, true},
        {"looping refills the interval too", 300, 200, true, true, 6, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int intervals = 0, ends = 0;
        const int key = timers->CreateTimer(false, c.total, Fn([&] { ++ends; }), c.interval,
                                            c.withIntervalCallback ? Fn([&] { ++intervals; }) : engine::Callback<>{},
                                            c.loop);
        Passes(c.passes);
        EXPECT_EQ(intervals, c.wantInterval);
        EXPECT_EQ(ends, c.wantEnd);
        EXPECT_EQ(timers->IsTimerValid(key), c.wantValid);
        // Looping and unfinished timers still hold references to this round's counters. Removal
        // takes effect at the next pass, hence the extra one; for a timer that has already ended
        // the call does nothing.
        timers->RemoveTimer(key);
        Passes(1);
        EXPECT_FALSE(timers->IsTimerValid(key));
    }
}

TEST_F(TimerMgrTest, EndCallbackFollowsTheIntervalCallbackOfTheSamePass) {
    std::vector<std::string> trace;
    timers->CreateTimer(false, 300, Fn([&] { trace.push_back("end"); }), 100, Fn([&] { trace.push_back("tick"); }));
    Passes(3);
    // At the third pass both are due, and the tick comes first.
    EXPECT_EQ(trace, (std::vector<std::string>{"tick", "tick", "tick", "end"}));
}

// A late frame is not made up for: 1.0 s still counts as one pass, or 100 of 1000 ms. Two frames
// of 0.05 s together complete one wait and so one more pass.
TEST_F(TimerMgrTest, EveryPassCountsOneHundredMillisecondsHoweverLongTheFrame) {
    const int key = timers->CreateTimer(false, 1000, Fn([] {}));
    Frames(1, 1.0f);  // one wait ended, one pass, however late
    EXPECT_FLOAT_EQ(timers->GetTimerProgress(key), 0.1f);
    Frames(1, 0.05f);  // the next wait has not ended yet
    EXPECT_FLOAT_EQ(timers->GetTimerProgress(key), 0.1f);
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(timers->GetTimerProgress(key), 0.2f);
}

// Three passes use 300 ms, and the five passes while paused take nothing. Six more make 900 ms, so
// the end comes at the seventh pass after the restart.
TEST_F(TimerMgrTest, PausedTimerKeepsItsTimeLeft) {
    int ends = 0;
    const int key = timers->CreateTimer(false, 1000, Fn([&] { ++ends; }));
    Passes(3);
    timers->StopTimer(key);
    EXPECT_FALSE(timers->IsTimerRunning(key));
    Passes(5);
    EXPECT_FLOAT_EQ(timers->GetTimerProgress(key), 0.3f);
    timers->StartTimer(key);
    EXPECT_TRUE(timers->IsTimerRunning(key));
    Passes(6);
    EXPECT_EQ(ends, 0);
    Passes(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timers->IsTimerValid(key));
}

TEST_F(TimerMgrTest, GameTimeAndRealTimeLoopsAreIndependent) {
    int gameEnds = 0, realEnds = 0;
    timers->CreateTimer(false, 200, Fn([&] { ++gameEnds; }));
    const int cooldown = timers->CreateTimer(true, 200, Fn([&] { ++realEnds; }));
    // A scale of 0 stops game time but not real time, so only the cooldown moves during the next
    // two passes. The game timer then still needs its full 200 ms.
    engine::Time::SetTimeScale(0.0f);
    Passes(2);
    EXPECT_EQ(realEnds, 1);
    EXPECT_EQ(gameEnds, 0);
    EXPECT_FALSE(timers->IsTimerValid(cooldown));
    engine::Time::SetTimeScale(1.0f);
    Passes(2);
    EXPECT_EQ(gameEnds, 1);
}

TEST_F(TimerMgrTest, CallbacksThatChangeTimersDuringAPass) {
    // In rows with one timer b keeps the key -1, which is never valid, so its checks expect false
    // and its removal does nothing.
    struct Probe {
        int key = -1;
        int intervals = 0;
        int ends = 0;
    };
    struct Case {
        const char* name;
        // Makes the timers; `a` and `b` are filled with their keys and counts.
        std::function<void(TimerMgr*, Probe&, Probe&)> setUp;
        int passes;
        Probe wantA, wantB;
        bool wantAValid, wantBValid;
    };
    const std::vector<Case> cases = {
        {"a looping timer removed by its own end callback stays removed",
         [](TimerMgr* t, Probe& a, Probe&) {
             // The end at pass 2 would normally refill the loop and come again at passes 4 and 6.
             // The removal has to win over the refill, leaving one end in six passes.
             a.key = t->CreateTimer(false, 200, Fn([t, &a] { ++a.ends; t->RemoveTimer(a.key); }), 0, {}, true);
         },
         6, {0, 0, 1}, {}, false, false},
        {"a timer removed by its own interval callback gets no end callback",
         [](TimerMgr* t, Probe& a, Probe&) {
             // Both callbacks are due at pass 1. The interval callback runs first and removes the
             // timer, so the end callback must be skipped although its time is up.
             a.key = t->CreateTimer(false, 100, Fn([&a] { ++a.ends; }), 100,
                                    Fn([t, &a] { ++a.intervals; t->RemoveTimer(a.key); }));
         },
         3, {0, 1, 0}, {}, false, false},
        {"removing a timer not yet stepped deletes it in this pass, uncalled",
         [](TimerMgr* t, Probe& a, Probe& b) {
             // Timer a is stepped before b and removes it in the first pass. With interval 0 b
             // would tick in that same pass, so 0 intervals shows that it was never stepped.
             a.key = t->CreateTimer(false, 100, Fn([t, &a, &b] { ++a.ends; t->RemoveTimer(b.key); }));
             b.key = t->CreateTimer(false, 1000, Fn([&b] { ++b.ends; }), 0, Fn([&b] { ++b.intervals; }));
         },
         1, {0, 0, 1}, {0, 0, 0}, false, false},
        {"removing a timer already stepped deletes it at the next pass",
         [](TimerMgr* t, Probe& a, Probe& b) {
             // Here a has already ticked when b removes it. It stays valid until the next pass,
             // which this row does not run.
             a.key = t->CreateTimer(false, 1000, Fn([] {}), 0, Fn([&a] { ++a.intervals; }));
             b.key = t->CreateTimer(false, 100, Fn([t, &a, &b] { ++b.ends; t->RemoveTimer(a.key); }));
         },
         1, {0, 1, 0}, {0, 0, 1}, true, false},
        {"a reset from the interval callback refills the whole length",
         [](TimerMgr* t, Probe& a, Probe&) {
             // Without the reset the timer would end at pass 5. Refilled during pass 3, it is
             // still going after pass 6 and has ticked at every pass.
             a.key = t->CreateTimer(false, 500, Fn([&a] { ++a.ends; }), 100, Fn([t, &a] {
                                        if (++a.intervals == 3) t->ResetTimer(a.key);
                                    }));
         },
         6, {0, 6, 0}, {}, true, false},
        {"a timer made inside a callback is first stepped at the next pass",
         [](TimerMgr* t, Probe& a, Probe& b) {
             // The new timer is just 100 ms long and would end in this very pass if the loop
             // reached it. It must stay valid with no end counted.
             a.key = t->CreateTimer(false, 100, Fn([t, &a, &b] {
                                        ++a.ends;
                                        b.key = t->CreateTimer(false, 100, Fn([&b] { ++b.ends; }));
                                    }));
         },
         1, {0, 0, 1}, {0, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe a, b;
        // The callbacks keep references to a and b, so both probes must stay in place until their
        // timers are gone.
        c.setUp(timers, a, b);
        Passes(c.passes);
        EXPECT_EQ(a.intervals, c.wantA.intervals);
        EXPECT_EQ(a.ends, c.wantA.ends);
        EXPECT_EQ(b.intervals, c.wantB.intervals);
        EXPECT_EQ(b.ends, c.wantB.ends);
        EXPECT_EQ(timers->IsTimerValid(a.key), c.wantAValid);
        EXPECT_EQ(timers->IsTimerValid(b.key), c.wantBValid);
        // Clean up before the probes go out of scope.
        timers->RemoveTimer(a.key);
        timers->RemoveTimer(b.key);
        Passes(1);
    }
}

// Removal only marks the timer: it stops running at once, but its key stays valid until the loop
// passes again and deletes the record.
TEST_F(TimerMgrTest, RemovedTimerIsValidButNotRunningUntilItsLoopPasses) {
    const int key = timers->CreateTimer(false, 1000, Fn([] {}));
    Passes(2);
    timers->RemoveTimer(key);
    EXPECT_TRUE(timers->IsTimerValid(key));
    EXPECT_FALSE(timers->IsTimerRunning(key));
    Passes(1);
    EXPECT_FALSE(timers->IsTimerValid(key));
}

TEST_F(TimerMgrTest, ReportsOnTimersAndUnknownKeys) {
    const int cooldown = timers->CreateTimer(true, 10000, Fn([] {}));
    EXPECT_EQ(timers->GetTimerInterval(cooldown), 10000);
    // With a total of 0 the progress would be 0 divided by 0, so this length needs an answer of
    // its own.
    const int empty = timers->CreateTimer(false, 0, Fn([] {}));
    EXPECT_EQ(timers->GetTimerProgress(empty), 0.0f);  // not NaN
    EXPECT_FALSE(std::isnan(timers->GetTimerProgress(empty)));

    // Keys start at 1, so -1 and 0 never belong to a timer, and 999 has not been given out.
    // Changing such a key does nothing, and asking about it gives 0 or false.
    for (int key : {-1, 0, 999}) {
        SCOPED_TRACE(key);
        timers->StopTimer(key);
        timers->StartTimer(key);
        timers->ResetTimer(key);
        timers->RemoveTimer(key);
        EXPECT_EQ(timers->GetTimerProgress(key), 0.0f);
        EXPECT_FALSE(timers->IsTimerRunning(key));
        EXPECT_FALSE(timers->IsTimerValid(key));
        EXPECT_EQ(timers->GetTimerInterval(key), 0);
    }
}

// Both loops draw from one counter. A finished timer's key is not given out again, so an old key
// kept by a caller can never reach somebody else's timer.
TEST_F(TimerMgrTest, KeysCountUpAndAreNeverReused) {
    const int first = timers->CreateTimer(false, 100, Fn([] {}));
    const int second = timers->CreateTimer(true, 100, Fn([] {}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    Passes(1);
    EXPECT_FALSE(timers->IsTimerValid(first));
    EXPECT_EQ(timers->CreateTimer(false, 100, Fn([] {})), 3);
}

TEST_F(TimerMgrTest, FinishedRecordsGoBackToThePoolWithoutTheirCallbacks) {
    timers->CreateTimer(false, 100, Fn([] {}), 0, Fn([] {}));
    Passes(1);
    // The pool had no other record of this type, so the one just finished comes out. Its keyID
    // survives the reset and identifies it, while both callbacks are empty and no longer hold on
    // to what they captured.
    std::unique_ptr<TimerItem> recycled = PoolMgr::Instance()->GetObj<TimerItem>();
    ASSERT_NE(recycled, nullptr);
    EXPECT_EQ(recycled->keyID, 1);  // the finished record itself
    EXPECT_FALSE(static_cast<bool>(recycled->overCallBack));
    EXPECT_FALSE(static_cast<bool>(recycled->callBack));
}

TEST_F(TimerMgrTest, AThrowingCallbackIsLoggedAndThePassGoesOn) {
    engine::LogCapture log;
    int laterEnds = 0, realEnds = 0, ticks = 0, tickerEnds = 0;
    // This timer is made first, so the ones after it show whether the pass survives the exception.
    // It is still removed as finished, and its key appears in the logged message.
    const int failing = timers->CreateTimer(false, 100, Fn([] { throw std::runtime_error("boom"); }));
    timers->CreateTimer(false, 100, Fn([&] { ++laterEnds; }));
    timers->CreateTimer(true, 100, Fn([&] { ++realEnds; }));
    // With interval 0 this one throws at every pass. It must keep counting all the same: three
    // passes give three ticks, three errors and then its normal end at 300 ms.
    const int ticker = timers->CreateTimer(false, 300, Fn([&] { ++tickerEnds; }), 0, Fn([&] {
                                               ++ticks;
                                               throw std::runtime_error("tick failed");
                                           }));
    Passes(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ID:" + std::to_string(failing) + ", 错误:boom"));
    EXPECT_EQ(laterEnds, 1);
    EXPECT_EQ(realEnds, 1);
    EXPECT_FALSE(timers->IsTimerValid(failing));

    Passes(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(tickerEnds, 1);
    EXPECT_FALSE(timers->IsTimerValid(ticker));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "tick failed"), 3u);

    // The records came back once each: new timers are independent.
    int x = 0, y = 0;
    // Had a record been returned to the pool twice, these two timers would share it and overwrite
    // each other's length and callback. Their ends at passes 1 and 2 show that they do not.
    const int kx = timers->CreateTimer(false, 100, Fn([&] { ++x; }));
    const int ky = timers->CreateTimer(true, 200, Fn([&] { ++y; }));
    Passes(1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(timers->IsTimerValid(kx));
    EXPECT_TRUE(timers->IsTimerValid(ky));
    Passes(1);
    EXPECT_EQ(y, 1);
}

// Counts through a pointer to a local of the test, so the count can still be read after the
// component is destroyed.
class Holder : public engine::Component {
public:
    int* ends = nullptr;
    void End() { ++*ends; }
};

TEST_F(TimerMgrTest, CallbackOfADestroyedHolderIsNotCalled) {
    int ends = 0;
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<Holder>();
    holder->ends = &ends;
    // Make ties the callback to the holder, unlike Fn, so it can tell that its target is gone. The
    // timer itself is not cancelled: it runs out after 200 ms and is removed without a call.
    const int key = timers->CreateTimer(false, 200, engine::Callback<>::Make(holder, &Holder::End));
    engine::Destroy(holder->gameObject());
    Passes(3);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(timers->IsTimerValid(key));
}

}  // namespace

namespace {

TEST_F(TimerMgrTest, WhatTimersOfOnePassAskForOnceIsDoneOnceWhenThePassIsOver) {
    // Five timers ending in the same pass each ask for the same refresh; it
    // runs once, after the last of them, and sees what all five did.
    std::vector<std::string> log;
    int ended = 0;
    bool asked = false;
    // Clearing asked lets a later pass ask for the refresh again. The number in the text is read
    // when the refresh runs, so it shows how many timers had ended by then.
    auto refresh = Fn([&] {
        asked = false;
        log.push_back("refresh after " + std::to_string(ended));
    });
    for (int i = 0; i < 5; ++i)
        timers->CreateTimer(false, 300, Fn([&] {
                                EXPECT_TRUE(TimerMgr::Passing());
                                ++ended;
                                // The flag lets only the first of the five queue the refresh. Run
                                // right here instead of after the pass, it would report 1.
                                if (!asked) TimerMgr::AfterPass(refresh);
                                asked = true;
                            }));
    Passes(2);
    EXPECT_TRUE(log.empty()) << "no timer has ended";
    Passes(1);
    EXPECT_EQ(log, (std::vector<std::string>{"refresh after 5"}));
    EXPECT_FALSE(TimerMgr::Passing());

    // Outside a pass it is done at once; asked from a call after the pass, too.
    log.clear();
    // No pass is going on, so the outer call runs before AfterPass returns, and so does the one it
    // makes.
    TimerMgr::AfterPass(Fn([&] {
        log.push_back("now");
        TimerMgr::AfterPass(Fn([&] { log.push_back("then at once"); }));
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"now", "then at once"}));

    // A call whose owner has gone by the end of the pass is not made.
    engine::GameObject* page = engine::GameObject::Create("Page");
    bool called = false;
    timers->CreateTimer(false, 100, Fn([&] {
                            // The page is passed as the owner of the call and destroyed before the
                            // pass ends. By the time the queued call is due its owner is dead, so
                            // it is dropped.
                            TimerMgr::AfterPass(engine::Callback<>::FromFunction([&] { called = true; }, page));
                            engine::Destroy(page);
                        }));
    Passes(1);
    EXPECT_FALSE(called);
}

}  // namespace
