/*
 * Checks how three kinds of singleton are made, found and dropped: a plain object made on first
 * access, a component that creates its own scene object, and a component that must be placed in
 * the scene by hand. Global counters record constructions, awakes and routine steps, because an
 * instance that was replaced can no longer be asked. Tests that need a fresh run reset the
 * registry, and those that destroy objects mostly run a frame before they look again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseManager.h"
#include "game/framework/SingletonAutoMono.h"
#include "game/framework/SingletonMono.h"
#include "game/framework/SingletonRegistry.h"
#include "game/support/GameTest.h"

// Named, so the test sees the namespace in the singleton's object name.
namespace singletontest {

int g_plainConstructed = 0;

// The constructor is private and the base class is a friend, so only the base can make the
// instance.
class PlainManager : public BaseManager<PlainManager> {
public:
    int value = 0;

private:
    friend class BaseManager<PlainManager>;
    PlainManager() { ++g_plainConstructed; }
};

// Its parameterless constructor is public: anybody could make a second one.
class PublicManager : public BaseManager<PublicManager> {
public:
    PublicManager() = default;
};

int g_autoAwakes = 0;
int g_autoRoutineSteps = 0;

// Counts its awakes twice: awakeCount belongs to one instance, while g_autoAwakes adds up all
// instances of a test.
class AutoSingleton : public SingletonAutoMono<AutoSingleton> {
public:
    int awakeCount = 0;

protected:
    void SingletonAwake() override {
        ++awakeCount;
        ++g_autoAwakes;
        engine::StartRoutine(this, Tick());
    }

private:
    // The routine never ends by itself. Waiting for the next frame in each round is what gives
    // control back; without it the loop would hang the program.
    engine::Routine Tick() {
        for (;;) {
            ++g_autoRoutineSteps;
            co_await engine::NextFrame();
        }
    }
};

int g_sceneAwakes = 0;

class SceneSingleton : public SingletonMono<SceneSingleton> {
protected:
    void SingletonAwake() override { ++g_sceneAwakes; }
};

class SingletonTest : public testsupport::GameTest {
protected:
    // The counters are globals and would otherwise carry over from the test before.
    void SetUp() override {
        GameTest::SetUp();
        g_plainConstructed = 0;
        g_autoAwakes = 0;
        g_autoRoutineSteps = 0;
        g_sceneAwakes = 0;
    }
};

TEST_F(SingletonTest, PlainManagerIsMadeOnceOnFirstAccessAndResetForTheNextTest) {
    PlainManager* first = PlainManager::Instance();
    ASSERT_NE(first, nullptr);
    first->value = 7;
    EXPECT_EQ(PlainManager::Instance(), first);
    EXPECT_EQ(g_plainConstructed, 1);

    // After this, first must not be used any more. The checks look at the value and the
    // construction count instead of comparing pointers, since a new object may get the old
    // address.
    SingletonRegistry::ResetAll();
    PlainManager* fresh = PlainManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(g_plainConstructed, 2);
}

TEST_F(SingletonTest, PlainManagerWithPublicConstructorGetsNoInstanceAndEveryAccessLogs) {
    engine::LogCapture log;
    EXPECT_EQ(PublicManager::Instance(), nullptr);
    EXPECT_EQ(PublicManager::Instance(), nullptr);
    // The failure is not remembered: each access tries again and logs again, so two accesses give
    // two errors.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "没有得到对应的无参构造函数"), 2u);
}

TEST_F(SingletonTest, AutoSingletonLivesOnItsOwnObjectAcrossSceneLoads) {
    engine::SceneManager::RegisterScene("Other", [] { engine::GameObject::Create("SceneThing"); });
    AutoSingleton* s = AutoSingleton::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "singletontest::AutoSingleton");  // the full type name
    EXPECT_EQ(s->awakeCount, 1);
    EXPECT_EQ(AutoSingleton::Instance(), s);

    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    Frames(1);
    EXPECT_EQ(AutoSingleton::Instance(), s);
    EXPECT_TRUE(s->IsAlive());
    // Still one awake: the instance was carried over the load, not made again.
    EXPECT_EQ(g_autoAwakes, 1);
}

TEST_F(SingletonTest, AutoSingletonIsMadeAgainAfterItsObjectWasDestroyed) {
    AutoSingleton* first = AutoSingleton::Instance();
    engine::Destroy(first->gameObject());
    Frames(1);
    AutoSingleton* second = AutoSingleton::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    // The new instance has awoken once itself, while the total of 2 includes the destroyed one.
    EXPECT_EQ(second->awakeCount, 1);
    EXPECT_EQ(g_autoAwakes, 2);
}

// A second copy takes its whole object down with it, child included, because such a singleton owns
// the object it lives on. This happens inside AddComponent, before any frame runs.
TEST_F(SingletonTest, SecondAutoSingletonDestroysItsObjectAndStartsNothing) {
    AutoSingleton* first = AutoSingleton::Instance();
    Frames(1);
    // Taken after one frame, when the first routine is already running, so the difference below
    // counts whole frames. A second routine would make it 6 instead of 3.
    const int stepsBefore = g_autoRoutineSteps;

    engine::GameObject* other = engine::GameObject::Create("Placed");
    engine::GameObject::Create("Child", other);
    AutoSingleton* second = other->AddComponent<AutoSingleton>();

    EXPECT_FALSE(other->IsAlive());
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(second->awakeCount, 0);  // its own creation work never ran
    EXPECT_EQ(g_autoAwakes, 1);
    EXPECT_EQ(AutoSingleton::Instance(), first);

    Frames(3);
    // Only the first instance's routine runs, once per frame.
    EXPECT_EQ(g_autoRoutineSteps - stepsBefore, 3);
    EXPECT_EQ(AutoSingleton::Instance(), first);
}

TEST_F(SingletonTest, NoAutoSingletonIsCreatedOnceTheApplicationQuits) {
    AutoSingleton* live = AutoSingleton::Instance();
    engine::Application::Quit();
    engine::Engine::Step(1.0f / 60.0f);  // the quit hooks run in this frame
    ASSERT_TRUE(engine::Application::IsQuitting());

    // The live instance still answers (quit handlers save through it) ...
    EXPECT_EQ(AutoSingleton::Instance(), live);
    EXPECT_TRUE(AutoSingleton::IsQuittingFlagSet());
    // ... but once it is gone, none is made again during shutdown.
    engine::Destroy(live->gameObject());
    // Without the quitting flag this access would create a new object in the middle of shutdown.
    EXPECT_EQ(AutoSingleton::Instance(), nullptr);
    EXPECT_EQ(g_autoAwakes, 1);

    // A new run (the next test) starts with the flag cleared.
    engine::Engine::Shutdown();
    // The reset also clears the quitting flag; the next access then makes the second instance of
    // this test.
    SingletonRegistry::ResetAll();
    EXPECT_FALSE(AutoSingleton::IsQuittingFlagSet());
    ASSERT_NE(AutoSingleton::Instance(), nullptr);
    EXPECT_EQ(g_autoAwakes, 2);
}

// Unlike the self-creating kind, a duplicate here removes only its own component, since the object
// was placed by someone else and may carry other things. The first one registers itself and has
// its object kept across scene loads.
TEST_F(SingletonTest, SceneSingletonRegistersTheFirstAndRemovesOnlyTheLaterComponent) {
    EXPECT_EQ(SceneSingleton::Instance(), nullptr);  // never creates one

    engine::GameObject* a = engine::GameObject::Create("A");
    SceneSingleton* first = a->AddComponent<SceneSingleton>();
    EXPECT_EQ(SceneSingleton::Instance(), first);

    engine::GameObject* b = engine::GameObject::Create("B");
    SceneSingleton* second = b->AddComponent<SceneSingleton>();
    EXPECT_FALSE(second->IsAlive());
    EXPECT_TRUE(b->IsAlive());  // the object stays
    EXPECT_EQ(g_sceneAwakes, 1);
    EXPECT_EQ(SceneSingleton::Instance(), first);

    Frames(1);
    // The component is dead at once but is looked up only after a frame has passed.
    EXPECT_EQ(b->GetComponent<SceneSingleton>(), nullptr);
    EXPECT_TRUE(b->IsAlive());
    EXPECT_TRUE(a->keepAcrossLoads());
}

}  // namespace singletontest
