// Waits for work that is over go on at once, and waits for work that ends
// during a frame go on in that frame, in the order the routines run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/TestSupport.h"

namespace {

using V = std::vector<std::string>;

class Host : public engine::Behaviour {};

class SameFrameWaits : public testsupport::EngineTest {
public:
    // Public because the routines below are free functions that record through a pointer to the
    // fixture.
    void Mark(const std::string& s) { steps.push_back(s + "@" + std::to_string(engine::Time::FrameCount())); }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    V steps;
};

// The co_return makes this a coroutine although it waits for nothing, so it is over as soon as it
// has been started.
engine::Routine Quick(V* steps) {
    steps->push_back("quick");
    co_return;
}

engine::Routine WaitsForFinishedWork(V* steps, engine::AsyncOperationPtr done, engine::RoutineHandle ended) {
    steps->push_back("begin");
    co_await done;
    steps->push_back("after done operation");
    co_await Quick(steps);
    steps->push_back("after quick child");
    co_await ended;
    steps->push_back("after ended routine");
}

TEST_F(SameFrameWaits, FinishedWorkIsNotWaitedFor) {
    auto done = std::make_shared<engine::AsyncOperation>();
    done->Complete();
    // Takes the step of the routine that has to be over beforehand, so that steps holds only what
    // the waiting routine causes.
    V other;
    auto ended = engine::StartRoutine(host, Quick(&other));
    ASSERT_FALSE(ended.IsRunning());
    engine::StartRoutine(host, WaitsForFinishedWork(&steps, done, ended));
    EXPECT_EQ(steps, (V{"begin", "after done operation", "quick", "after quick child", "after ended routine"}))
        << "all of it inside the start call";
}

// The name is taken by value so that the coroutine owns it. A reference would point to the
// caller's temporary string, which is gone when the wait ends.
engine::Routine WaitFor(SameFrameWaits* t, std::string name, engine::AsyncOperationPtr op) {
    co_await op;
    t->Mark(name);
}

engine::Routine CompleteNextFrame(SameFrameWaits* t, engine::AsyncOperationPtr op) {
    co_await engine::NextFrame();
    t->Mark("complete");
    op->Complete();
}

engine::Routine ChildOverNextFrame(SameFrameWaits* t) {
    co_await engine::NextFrame();
    t->Mark("child end");
}

engine::Routine Parent(SameFrameWaits* t) {
    co_await ChildOverNextFrame(t);
    t->Mark("parent after child");
    // This child starts in frame 1, in the same segment that follows the first child, so its
    // next-frame wait ends in frame 2.
    co_await ChildOverNextFrame(t);
    t->Mark("parent after second child");
}

TEST_F(SameFrameWaits, WorkEndingDuringAFrameIsTakenUpInThatFrameInRoutineOrder) {
    auto op = std::make_shared<engine::AsyncOperation>();
    // Both wait before the routine that completes the operation runs.
    engine::StartRoutine(host, WaitFor(this, "first waiter", op));
    engine::StartRoutine(host, WaitFor(this, "second waiter", op));
    engine::StartRoutine(host, CompleteNextFrame(this, op));
    engine::StartRoutine(host, Parent(this));
    Frames(3);
    // In frame 1 the two next-frame waits end first. The three routines waiting on that work then
    // go on in the order they were started, although both operation waiters were started before
    // the routine that completes it. The third frame adds nothing.
    EXPECT_EQ(steps, (V{"complete@1", "child end@1", "first waiter@1", "second waiter@1", "parent after child@1",
                        "child end@2", "parent after second child@2"}));
}

}  // namespace
