/*
 * Runs coroutine routines on a host component and checks in which frame each of their segments
 * runs. A routine runs up to its first unfinished wait inside StartRoutine, and the Frames calls
 * then advance the engine, which resumes it when its wait is over. Steps go into a shared Trace
 * that the tests compare as a whole. Routines take the trace and some test locals by reference, so
 * those must live until the routine has ended or been stopped.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/TestSupport.h"

namespace {

class Host : public engine::Behaviour {};

struct Trace {
    std::vector<std::string> steps;
    // The frame count is part of the step, as in "end@3", so one comparison checks both order and
    // timing.
    void Mark(const std::string& s) { steps.push_back(s + "@" + std::to_string(engine::Time::FrameCount())); }
};

class Routines : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    Trace t;
};

using V = std::vector<std::string>;

// A coroutine keeps a reference parameter as a reference, so the trace must outlive the wait. A
// kind without a case would reach "end" without waiting.
engine::Routine Waits(Trace& t, int kind) {
    t.Mark("begin");
    switch (kind) {
        case 0: co_await engine::NextFrame(); break;
        case 1: co_await engine::WaitSeconds(0.25f); break;
        case 2: co_await engine::WaitSecondsRealtime(0.25f); break;
        case 3: co_await engine::EndOfFrame(); break;
    }
    t.Mark("end");
}

TEST_F(Routines, FirstSegmentRunsInsideStart) {
    engine::StartRoutine(host, Waits(t, 0));
    EXPECT_EQ(t.steps, (V{"begin@0"}));
}

TEST_F(Routines, EachTimedWaitResumesOnTheFirstFrameItsTimeHasPassed) {
    struct Case {
        int kind;
        float timeScale;
        std::string expectEnd;
    };
    // Frames are 0.1 s long. A quarter second has passed at frame 3; with the
    // time scale at 0.5 scaled time needs frame 5, real time does not care.
    const Case cases[] = {
        {0, 1.0f, "end@1"}, {1, 1.0f, "end@3"}, {1, 0.5f, "end@5"},
        {2, 0.5f, "end@3"}, {3, 1.0f, "end@1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " scale " + std::to_string(c.timeScale));
        // The cases expect "begin@0", so each needs an engine whose frame count starts over. The
        // host belonged to the engine state that was shut down and is made anew.
        engine::Engine::Shutdown();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
        engine::Time::SetTimeScale(c.timeScale);
        t.steps.clear();
        engine::StartRoutine(host, Waits(t, c.kind));
        // Eight frames are more than the longest expected wait of five, so a routine that resumes
        // late still records its end and the failure shows the frame.
        Frames(8, 0.1f);
        EXPECT_EQ(t.steps, (V{"begin@0", c.expectEnd}));
    }
}

TEST_F(Routines, EndOfFrameResumesAfterUpdatesOfTheSameFrame) {
    struct Order : engine::Behaviour {
        Trace* t = nullptr;
        bool started = false;
        void Update() override {
            t->Mark("update");
            // Started once only, so that the second frame shows the plain update and late update
            // with no routine between them.
            if (!started) {
                started = true;
                // Started from inside Update, the first segment runs before this object's
                // LateUpdate. The end-of-frame segment must follow that LateUpdate and still carry
                // frame 1.
                engine::StartRoutine(this, Waits(*t, 3));
            }
        }
        void LateUpdate() override { t->Mark("late"); }
    };
    auto* o = engine::GameObject::Create("O")->AddComponent<Order>();
    o->t = &t;
    Frames(2);
    EXPECT_EQ(t.steps, (V{"update@1", "begin@1", "late@1", "end@1", "update@2", "late@2"}));
}

// Both forms wait for the same thing, a true flag. The conditions read the caller's variable by
// reference at each check, so it must live until the routine is done.
engine::Routine UntilFlag(Trace& t, bool& flag, bool useWhile) {
    if (useWhile)
        co_await engine::WaitWhile([&] { return !flag; });
    else
        co_await engine::WaitUntil([&] { return flag; });
    t.Mark("done");
}

TEST_F(Routines, ConditionWaitsCheckEveryFrame) {
    for (bool useWhile : {false, true}) {
        bool flag = false;
        t.steps.clear();
        engine::StartRoutine(host, UntilFlag(t, flag, useWhile));
        Frames(3);
        EXPECT_TRUE(t.steps.empty());
        flag = true;
        Frames(1);
        // The frame count runs on from the first pass to the second, so the number of steps is
        // checked and not their frame.
        ASSERT_EQ(t.steps.size(), 1u);
    }
}

engine::Routine Child(Trace& t) {
    t.Mark("child-begin");
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    t.Mark("child-end");
}

engine::Routine Parent(Trace& t) {
    t.Mark("parent-begin");
    co_await Child(t);
    t.Mark("parent-end");
}

// The child's two waits end in frames 1 and 2. The parent must go on in frame 2 too, without
// losing a frame to the hand-over.
TEST_F(Routines, NestedRoutineRunsEagerlyAndParentResumesInTheFrameItEnds) {
    engine::StartRoutine(host, Parent(t));
    EXPECT_EQ(t.steps, (V{"parent-begin@0", "child-begin@0"}));
    Frames(4);
    EXPECT_EQ(t.steps, (V{"parent-begin@0", "child-begin@0", "child-end@2", "parent-end@2"}));
}

engine::Routine Forever(Trace& t, int& counter) {
    // Lives in the coroutine's own frame, so its destructor shows when that frame is released. The
    // loop has no exit, which leaves stopping as the way to get there.
    struct Guard {
        Trace* t;
        explicit Guard(Trace* tr) : t(tr) {}
        ~Guard() { t->steps.push_back("destroyed"); }
    } g(&t);
    for (;;) {
        ++counter;
        co_await engine::NextFrame();
    }
}

TEST_F(Routines, StopByHandleStopAllAndWithTheHost) {
    enum How { ByHandle, StopAll, HostDestroyed, HostDeactivated, ObjectOfHostDestroyed };
    for (How how : {ByHandle, StopAll, HostDestroyed, HostDeactivated, ObjectOfHostDestroyed}) {
        SCOPED_TRACE(static_cast<int>(how));
        engine::Engine::Shutdown();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
        t.steps.clear();
        int counter = 0;
        auto h = engine::StartRoutine(host, Forever(t, counter));
        Frames(2);
        // One count comes from the segment inside StartRoutine and one from each of the two
        // frames.
        EXPECT_EQ(counter, 3);
        EXPECT_TRUE(h.IsRunning());
        switch (how) {
            case ByHandle: engine::StopRoutine(h); break;
            case StopAll: engine::StopAllRoutines(host); break;
            case HostDestroyed: engine::Destroy(host); break;
            case HostDeactivated: host->gameObject()->SetActive(false); break;
            case ObjectOfHostDestroyed: engine::Destroy(host->gameObject()); break;
        }
        // Checked before another frame runs: every way of stopping must take effect within the
        // call itself.
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(t.steps, (V{"destroyed"})) << "locals are released when the routine stops";
        Frames(2);
        EXPECT_EQ(counter, 3);
        // The host is touched again only in this case, since in others it has been destroyed.
        if (how == HostDeactivated) {
            host->gameObject()->SetActive(true);
            Frames(2);
            EXPECT_EQ(counter, 3) << "a stopped routine does not come back with its host";
        }
    }
}

TEST_F(Routines, StoppingAParentStopsItsNestedChild) {
    auto h = engine::StartRoutine(host, Parent(t));
    engine::StopRoutine(h);
    Frames(4);
    EXPECT_EQ(t.steps, (V{"parent-begin@0", "child-begin@0"}));
    // A child left behind in the scheduler would still be counted here, even if it recorded no
    // step.
    EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0u);
}

// The handle is passed by pointer because it is assigned only when StartRoutine returns. The first
// segment runs before that, so it must not be read until after the first wait.
engine::Routine StopsItself(Trace& t, engine::RoutineHandle* self) {
    t.Mark("a");
    co_await engine::NextFrame();
    engine::StopRoutine(*self);
    t.Mark("b");  // the current segment finishes; nothing after the next wait runs
    co_await engine::NextFrame();
    t.Mark("c");
}

TEST_F(Routines, RoutineCanStopItself) {
    engine::RoutineHandle h;
    h = engine::StartRoutine(host, StopsItself(t, &h));
    Frames(3);
    EXPECT_EQ(t.steps, (V{"a@0", "b@1"}));
    EXPECT_FALSE(h.IsRunning());
}

engine::Routine WaitOp(Trace& t, engine::AsyncOperationPtr op) {
    co_await op;
    t.Mark("op");
}

TEST_F(Routines, AsyncOperationWaitResumesOnTheFrameAfterCompletion) {
    auto op = std::make_shared<engine::AsyncOperation>();
    engine::StartRoutine(host, WaitOp(t, op));
    Frames(2);
    EXPECT_TRUE(t.steps.empty());
    // Completed between frames 2 and 3, so the waiter resumes in frame 3.
    op->Complete();
    Frames(1);
    EXPECT_EQ(t.steps, (V{"op@3"}));
}

engine::Routine WaitOther(Trace& t, engine::RoutineHandle other) {
    co_await other;
    t.Mark("other-done");
}

TEST_F(Routines, WaitForAnotherRunningRoutine) {
    int counter = 0;
    auto forever = engine::StartRoutine(host, Forever(t, counter));
    engine::StartRoutine(host, WaitOther(t, forever));
    Frames(2);
    EXPECT_EQ(t.steps.size(), 0u);
    // Being stopped counts as over for a waiting routine. The stop records "destroyed" at once,
    // while the waiter goes on in the next frame.
    engine::StopRoutine(forever);
    Frames(1);
    EXPECT_EQ(t.steps, (V{"destroyed", "other-done@3"}));
}

engine::Routine Throws(Trace& t) {
    t.Mark("x");
    // Moves the throw out of StartRoutine into frame 1, where the engine has to catch it while
    // running the frame.
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
    engine::LogCapture logs;
    auto h = engine::StartRoutine(host, Throws(t));
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(Routines, CannotStartOnInactiveHost) {
    engine::LogCapture logs;
    host->gameObject()->SetActive(false);
    auto h = engine::StartRoutine(host, Waits(t, 0));
    EXPECT_FALSE(h.IsRunning());
    // Not even the first segment may run, so "begin" is missing too. The refusal shows in the
    // handle and in one warning.
    EXPECT_TRUE(t.steps.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
