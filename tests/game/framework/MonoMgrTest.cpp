#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "game/framework/MonoMgr.h"
#include "game/support/GameTest.h"

namespace {

// A plain listener, as the plain managers are.
struct Counter {
    std::vector<std::string>* trace = nullptr;
    std::string name;
    int calls = 0;
    void Tick() {
        ++calls;
        if (trace) trace->push_back(name);
    }
    void Other() {}
};

// A component listener that can die; it counts into a number that outlives it.
class Ticker : public engine::Component {
public:
    int* calls = nullptr;
    void Tick() { ++*calls; }
};

// Destroys a component when called.
struct Killer {
    engine::Component* target = nullptr;
    void Tick() {
        if (target) engine::Destroy(target->gameObject());
        target = nullptr;
    }
};

class MonoMgrTest : public testsupport::GameTest {
protected:
    static engine::Callback<> Cb(Counter& c) { return engine::Callback<>::Make(&c, &Counter::Tick); }
    MonoMgr* hub() { return MonoMgr::Instance(); }
};

TEST_F(MonoMgrTest, HubObjectIsNamedAfterItsClassAndKeptAcrossLoads) {
    engine::SceneManager::RegisterScene("Next", [] {});
    MonoMgr* mgr = hub();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->gameObject()->name(), "MonoMgr");
    engine::SceneManager::LoadScene("Next");
    EXPECT_EQ(MonoMgr::Instance(), mgr);
}

TEST_F(MonoMgrTest, EachListRunsInOrderOncePerFrameOrFixedStep) {
    std::vector<std::string> trace;
    Counter a{&trace, "a"}, b{&trace, "b"}, f{&trace, "fixed"}, l{&trace, "late"};
    engine::Time::SetFixedDeltaTime(0.02f);
    hub();
    Frames(1, 0.01f);  // the hub starts: from the next frame on it gets every pass
    hub()->AddLateUpdateListener(Cb(l));
    hub()->AddUpdateListener(Cb(a));
    hub()->AddUpdateListener(Cb(b));
    hub()->AddFixedUpdateListener(Cb(f));

    Frames(1, 0.04f);  // two fixed steps, one update, one late update
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "fixed", "a", "b", "late"}));
}

TEST_F(MonoMgrTest, DuplicatesRunTwiceAndRemovalTakesOneEntry) {
    struct Case {
        const char* name;
        int adds;
        int removes;
        bool removeUnknown;
        int callsPerFrame;
    };
    const Case cases[] = {
        {"added once", 1, 0, false, 1},
        {"added twice", 2, 0, false, 2},
        {"added twice, removed once", 2, 1, false, 1},
        {"added once, removed twice", 1, 2, false, 0},
        {"removing another method changes nothing", 1, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter counter;
        for (int i = 0; i < c.adds; ++i) hub()->AddUpdateListener(Cb(counter));
        // Freshly made callbacks for the same owner and method remove the originals.
        for (int i = 0; i < c.removes; ++i) hub()->RemoveUpdateListener(Cb(counter));
        if (c.removeUnknown) hub()->RemoveUpdateListener(engine::Callback<>::Make(&counter, &Counter::Other));
        Frames(2);
        EXPECT_EQ(counter.calls, 2 * c.callsPerFrame);
        // Leave the hub empty: the next case's counter may sit at the same address.
        for (int i = 0; i < c.adds; ++i) hub()->RemoveUpdateListener(Cb(counter));
        Frames(1);
        EXPECT_EQ(counter.calls, 2 * c.callsPerFrame);
    }
}

// A listener that changes the list during the call.
struct Mutator {
    MonoMgr* hub = nullptr;
    Counter* victim = nullptr;
    Counter* newcomer = nullptr;
    int calls = 0;
    void Tick() {
        if (calls++ > 0) return;
        if (victim) hub->RemoveUpdateListener(engine::Callback<>::Make(victim, &Counter::Tick));
        if (newcomer) hub->AddUpdateListener(engine::Callback<>::Make(newcomer, &Counter::Tick));
    }
};

TEST_F(MonoMgrTest, ChangesDuringACallCountFromTheNextFrame) {
    Counter victim, newcomer;
    Mutator m{hub(), &victim, &newcomer};
    hub()->AddUpdateListener(engine::Callback<>::Make(&m, &Mutator::Tick));
    hub()->AddUpdateListener(Cb(victim));

    Frames(1);
    EXPECT_EQ(victim.calls, 1);    // removed during the call, still called in it
    EXPECT_EQ(newcomer.calls, 0);  // added during the call, not yet
    Frames(1);
    EXPECT_EQ(victim.calls, 1);
    EXPECT_EQ(newcomer.calls, 1);
}

TEST_F(MonoMgrTest, ListenerDestroyedEarlierInTheSameCallIsNotCalled) {
    int calls = 0;
    auto* ticker = engine::GameObject::Create("T")->AddComponent<Ticker>();
    ticker->calls = &calls;
    Killer killer{ticker};
    hub()->AddUpdateListener(engine::Callback<>::Make(&killer, &Killer::Tick));
    hub()->AddUpdateListener(engine::Callback<>::Make(ticker, &Ticker::Tick));

    Frames(1);  // the killer runs first; the ticker is dead before its turn
    EXPECT_EQ(calls, 0);
    Frames(2);  // freed by now: its entry must not be called either
    EXPECT_EQ(calls, 0);
}

TEST_F(MonoMgrTest, RoutinesOnTheHubGoOnAcrossSceneLoads) {
    engine::SceneManager::RegisterScene("Next", [] {});
    int steps = 0;
    auto loop = [](int* counter) -> engine::Routine {
        for (;;) {
            ++*counter;
            co_await engine::NextFrame();
        }
    };
    engine::RoutineHandle h = engine::StartRoutine(hub(), loop(&steps));
    EXPECT_EQ(steps, 1);
    Frames(1);
    engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(steps, 4);
}

}  // namespace
