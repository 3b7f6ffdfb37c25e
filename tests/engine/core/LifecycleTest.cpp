#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> g_events;

// Records every hook it receives, tagged with its label.
class Probe : public engine::Behaviour {
public:
    std::string label = "p";
    std::function<void(Probe&)> onUpdate;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Log(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    void Log(const std::string& e) {
        if (!IsAlive() && e != "OnDisable" && e != "OnDestroy") e_dead_hook = true;
        g_events.push_back(label + ":" + e);
    }

public:
    static inline bool e_dead_hook = false;
};

class Lifecycle : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
        Probe::e_dead_hook = false;
    }
    Probe* Make(const std::string& name, const std::string& label, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* p = go->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    std::vector<std::string> Take() {
        auto e = g_events;
        g_events.clear();
        return e;
    }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, AddComponentRunsCreationHooksAtOnceAndStartBeforeFirstUpdate) {
    // The label is set after AddComponent returns, so the hooks inside it log the default.
    Make("A", "a");
    EXPECT_EQ(Take(), (V{"p:Awake", "p:OnEnable"}));
    Frames(2);
    EXPECT_EQ(Take(), (V{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDeactivationDisables) {
    auto* go = engine::GameObject::Create("Parent");
    go->SetActive(false);
    auto* child = engine::GameObject::Create("Child", go);
    child->AddComponent<Probe>()->label = "c";
    EXPECT_TRUE(Take().empty()) << "no hook runs while the parent is inactive";
    Frames(1);
    EXPECT_TRUE(Take().empty());

    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"c:Start", "c:Update", "c:LateUpdate"}));

    go->SetActive(false);
    EXPECT_EQ(Take(), (V{"c:OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty()) << "an inactive object gets no updates";
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"c:OnEnable"})) << "awake and start run only once";
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakeButNotEnabled) {
    auto* go = engine::GameObject::Create("A");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->label = "x";
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"x:Awake"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (V{"x:OnEnable", "x:Start", "x:Update", "x:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringUpdatePassIsDeadAtOnceAndFreedAtFrameEnd) {
    Probe* a = Make("A", "a");
    Probe* b = Make("B", "b");
    engine::Ref<Probe> refB(b);
    Frames(1);
    Take();
    // a runs first and destroys b: b must not update in the same pass.
    a->onUpdate = [&](Probe&) { engine::Destroy(b->gameObject()); };
    Frames(1);
    EXPECT_EQ(Take(), (V{"a:Update", "a:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(Probe::e_dead_hook);
    EXPECT_EQ(engine::GameObject::Find("B"), nullptr);
}

TEST_F(Lifecycle, DestroyedObjectReadsDeadImmediatelyWithItsSubtree) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root);
    auto* p = child->AddComponent<Probe>();
    engine::Ref<engine::GameObject> refRoot(root), refChild(child);
    engine::Ref<Probe> refP(p);
    engine::Destroy(root);
    EXPECT_FALSE(refRoot);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refP);
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Child"), nullptr);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (V{"p:OnDisable", "p:OnDestroy"}));
    EXPECT_TRUE(engine::World::Get().Roots().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Probe* a = Make("A", "a");
    auto* go = a->gameObject();
    engine::Destroy(a);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (V{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(go->components().size(), 1u) << "only the transform remains";
}

TEST_F(Lifecycle, SceneLoadDestroysAllButKeptObjects) {
    engine::SceneManager::RegisterScene("Next", [] { engine::GameObject::Create("FromNext"); });
    Probe* kept = Make("Kept", "k");
    Probe* gone = Make("Gone", "g");
    engine::DontDestroyOnLoad(kept->gameObject());
    engine::Ref<Probe> refKept(kept), refGone(gone);
    Frames(1);
    Take();
    gone->onUpdate = [](Probe&) { engine::SceneManager::LoadScene("Next"); };
    Frames(1);
    EXPECT_TRUE(refKept);
    EXPECT_FALSE(refGone);
    EXPECT_NE(engine::GameObject::Find("FromNext"), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
    auto e = Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "g:OnDestroy"), e.end());
    EXPECT_EQ(std::find(e.begin(), e.end(), "k:OnDestroy"), e.end());
}

TEST_F(Lifecycle, AsyncSceneLoadReportsProgressAndCompletesLater) {
    engine::SceneManager::RegisterScene("Async", [] { engine::GameObject::Create("InAsync"); });
    auto op = engine::SceneManager::LoadSceneAsync("Async");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());
    int frames = 0;
    float lastProgress = 0;
    while (!op->IsDone() && frames < 10) {
        Frames(1);
        ++frames;
        EXPECT_GE(op->Progress(), lastProgress);
        lastProgress = op->Progress();
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_GT(frames, 1) << "an asynchronous load takes more than one frame";
    EXPECT_NE(engine::GameObject::Find("InAsync"), nullptr);
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Nope"), nullptr);
}

TEST_F(Lifecycle, ApplicationHooksReachInactiveComponentsAndQuitStopsTheLoop) {
    Probe* a = Make("A", "a");
    Probe* b = Make("B", "b");
    b->gameObject()->SetActive(false);
    Take();
    engine::Application::SetPaused(true);
    engine::Application::SetFocused(false);
    EXPECT_EQ(Take(), (V{"a:Pause", "b:Pause", "a:Blur", "b:Blur"}));
    engine::Application::Quit();
    EXPECT_FALSE(engine::Engine::Step(0.016f));
    auto e = Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "a:Quit"), e.end());
    EXPECT_NE(std::find(e.begin(), e.end(), "b:Quit"), e.end());
    EXPECT_FALSE(engine::Engine::Step(0.016f)) << "no frame runs after quitting";
    (void)a;
}

TEST_F(Lifecycle, FindByNamePathAndType) {
    auto* root = engine::GameObject::Create("Canvas");
    auto* a = engine::GameObject::Create("TaskScroll", root);
    auto* b = engine::GameObject::Create("Viewport", a);
    auto* c = engine::GameObject::Create("Content", b);
    c->AddComponent<Probe>();
    EXPECT_EQ(root->FindChild("TaskScroll/Viewport/Content"), c);
    EXPECT_EQ(root->FindChild("TaskScroll/Nope"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Canvas/TaskScroll/Viewport"), b);
    EXPECT_EQ(engine::GameObject::Find("Content"), c);
    EXPECT_EQ(c->Path(), "Canvas/TaskScroll/Viewport/Content");
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), c->GetComponent<Probe>());
    b->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("Content"), nullptr) << "global find sees active objects only";
    EXPECT_EQ(root->FindChild("TaskScroll/Viewport/Content"), c) << "path find includes inactive ones";
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(true), c->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>(true).size(), 4u);
}

TEST_F(Lifecycle, TypeRegistryCreatesRegisteredComponentsByName) {
    engine::TypeRegistry::Register<Probe>("Probe");
    auto* go = engine::GameObject::Create("A");
    auto c = engine::TypeRegistry::Create("Probe");
    ASSERT_TRUE(c);
    auto* raw = go->AttachComponent(std::move(c));
    EXPECT_EQ(raw->TypeName(), "Probe");
    EXPECT_EQ(go->GetComponent<Probe>(), raw);
    EXPECT_FALSE(engine::TypeRegistry::Create("Unknown"));
}

TEST_F(Lifecycle, ReparentingAndSiblingOrder) {
    auto* p = engine::GameObject::Create("P");
    auto* a = engine::GameObject::Create("A", p);
    auto* b = engine::GameObject::Create("B", p);
    auto* c = engine::GameObject::Create("C", p);
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->children(), (std::vector<engine::GameObject*>{c, a, b}));
    a->SetAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<engine::GameObject*>{c, b, a}));
    b->SetParent(a);
    EXPECT_EQ(a->GetChild(0), b);
    p->SetParent(b);  // would be a cycle: refused
    EXPECT_EQ(p->parent(), nullptr);
}

}  // namespace

namespace {

// A component with no steps of its own, next to probes that have them.
class Quiet : public engine::Behaviour {};

}  // namespace

// The frame's passes skip what has nothing to do (no component waiting to
// start, classes without a step, no gaps to close): after frames at rest,
// each way a component becomes due must still start it and run its steps
// beside components that have none.
TEST_F(Lifecycle, AfterFramesAtRestEveryWayOfBecomingDueStillStartsAndUpdates) {
    struct Scene {
        Probe* off = nullptr;
        engine::GameObject* sleeping = nullptr;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> make;  // leaves a probe labelled "n" due
        int updates;                                   // in the three frames that follow
    };
    const Case cases[] = {
        {"added to an active object", [this](Scene&) { Make("N", "n"); }, 3},
        {"its behaviour switched on", [](Scene& s) { s.off->SetEnabled(true); }, 3},
        {"its object activated", [](Scene& s) { s.sleeping->SetActive(true); }, 3},
        {"made during another's update",
         [this](Scene&) {
             auto* maker = Make("Maker", "m");
             maker->onUpdate = [this](Probe& self) {
                 self.onUpdate = nullptr;
                 Make("N", "n");
             };
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Get().DestroyAll();
        Scene scene;
        engine::GameObject::Create("Quiet")->AddComponent<Quiet>();
        scene.off = Make("Off", "n");
        scene.off->SetEnabled(false);
        scene.sleeping = engine::GameObject::Create("Sleeping");
        scene.sleeping->SetActive(false);
        scene.sleeping->AddComponent<Probe>()->label = "n";
        // An enabled component destroyed before it starts must not keep the
        // start pass busy for it, nor stop it for the others.
        engine::Destroy(Make("Gone", "g")->gameObject());
        Frames(3);
        Take();
        c.make(scene);
        Frames(3);
        const V events = Take();
        const auto count = [&events](const char* e) { return std::count(events.begin(), events.end(), e); };
        EXPECT_EQ(count("n:Start"), 1) << ::testing::PrintToString(events);
        EXPECT_EQ(count("n:Update"), c.updates) << ::testing::PrintToString(events);
        EXPECT_EQ(count("n:LateUpdate"), c.updates);
        EXPECT_EQ(count("g:Start"), 0);
    }
}

namespace {

// Has a fixed step and nothing else; logs into the same record as Probe.
class Stepper : public engine::Behaviour {
public:
    std::string label = "s";

protected:
    void FixedUpdate() override { g_events.push_back(label + ":Fixed"); }
};

template <class T>
bool Walks(engine::World::Pass pass, const T* c) {
    auto members = engine::World::Get().PassMembers(pass);
    return std::find(members.begin(), members.end(), c) != members.end();
}

}  // namespace

// Each pass walks only the components that have its step: a class without one
// leaves that pass's list after its first call, while one that has it stays,
// even while it cannot run (disabled, or on an inactive object, never started).
TEST_F(Lifecycle, PassListsKeepOnlyComponentsWithThatStep) {
    using Pass = engine::World::Pass;
    engine::Time::SetFixedDeltaTime(1.0f / 120.0f);
    auto* quiet = engine::GameObject::Create("Quiet")->AddComponent<Quiet>();
    Probe* probe = Make("P", "p");
    auto* stepper = engine::GameObject::Create("S")->AddComponent<Stepper>();
    Frames(2);  // started in the first, every step called in the second
    // Made once its class is known to have no fixed step (whatever ran
    // before): it joins only the passes its class has.
    Probe* off = Make("Off", "o");
    off->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(Walks(Pass::Update, quiet));
    EXPECT_FALSE(Walks(Pass::FixedUpdate, quiet));
    EXPECT_FALSE(Walks(Pass::LateUpdate, quiet));
    EXPECT_FALSE(Walks(Pass::Update, quiet->transform()));
    EXPECT_TRUE(Walks(Pass::Update, probe));
    EXPECT_TRUE(Walks(Pass::LateUpdate, probe));
    EXPECT_FALSE(Walks(Pass::FixedUpdate, probe));
    EXPECT_TRUE(Walks(Pass::FixedUpdate, stepper));
    EXPECT_FALSE(Walks(Pass::Update, stepper));
    EXPECT_FALSE(Walks(Pass::LateUpdate, stepper));
    EXPECT_TRUE(Walks(Pass::Update, off));
    EXPECT_TRUE(Walks(Pass::LateUpdate, off));
    // Only the ones with a step are left to walk.
    EXPECT_EQ(engine::World::Get().PassMembers(Pass::Update), (std::vector<engine::Component*>{probe, off}));
    EXPECT_EQ(engine::World::Get().PassMembers(Pass::FixedUpdate), (std::vector<engine::Component*>{stepper}));
    const V events = Take();
    EXPECT_GE(std::count(events.begin(), events.end(), "s:Fixed"), 3) << ::testing::PrintToString(events);
    // A later component of a class known to have no step never joins.
    auto* later = engine::GameObject::Create("Later")->AddComponent<Quiet>();
    EXPECT_FALSE(Walks(Pass::Update, later));
    EXPECT_FALSE(Walks(Pass::FixedUpdate, later));
    EXPECT_FALSE(Walks(Pass::LateUpdate, later));
    EXPECT_TRUE(Walks(Pass::Update, Make("P2", "p2")));
    engine::Destroy(probe->gameObject());
    Frames(1);
    EXPECT_EQ(engine::World::Get().PassMembers(Pass::Update).size(), 2u);
    EXPECT_FALSE(Walks(Pass::Update, probe));
}

// However a component becomes due, the pass calls the due ones in the order
// they were added, leaves out what was added during the pass until the next
// one and what was destroyed during it at once.
TEST_F(Lifecycle, EveryWayOfBecomingDueKeepsTheOrderComponentsWereAdded) {
    struct Scene {
        Probe* a = nullptr;
        Probe* b = nullptr;  // switched off
        engine::GameObject* sleeping = nullptr;  // holds c, inactive
        Probe* d = nullptr;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> act;
        V firstFrame, secondFrame;  // the updates of the two frames after the act
    };
    const Case cases[] = {
        {"switched on", [](Scene& s) { s.b->SetEnabled(true); }, {"a", "b", "d"}, {"a", "b", "d"}},
        {"its object activated", [](Scene& s) { s.sleeping->SetActive(true); }, {"a", "c", "d"}, {"a", "c", "d"}},
        {"switched off and on again",
         [](Scene& s) {
             s.a->SetEnabled(false);
             s.a->SetEnabled(true);
         },
         {"a", "d"},
         {"a", "d"}},
        {"added during the pass",
         [this](Scene& s) {
             s.a->onUpdate = [this](Probe& self) {
                 self.onUpdate = nullptr;
                 Make("E", "e");
             };
         },
         {"a", "d"},
         {"a", "d", "e"}},
        {"destroyed during the pass",
         [](Scene& s) {
             s.a->onUpdate = [d = s.d](Probe& self) {
                 self.onUpdate = nullptr;
                 engine::Destroy(d->gameObject());
             };
         },
         {"a"},
         {"a"}},
        {"one leaves, another comes back in front",
         [](Scene& s) {
             s.d->SetEnabled(false);
             s.b->SetEnabled(true);
             s.sleeping->SetActive(true);
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Get().DestroyAll();
        Scene s;
        engine::GameObject::Create("Quiet")->AddComponent<Quiet>();
        s.a = Make("A", "a");
        s.b = Make("B", "b");
        s.b->SetEnabled(false);
        s.sleeping = engine::GameObject::Create("Sleeping");
        s.sleeping->SetActive(false);
        s.sleeping->AddComponent<Probe>()->label = "c";
        engine::GameObject::Create("Quiet2")->AddComponent<Quiet>();
        s.d = Make("D", "d");
        Frames(3);
        Take();
        c.act(s);
        const auto updates = [this] {
            V out;
            for (const std::string& e : Take())
                if (e.ends_with(":Update")) out.push_back(e.substr(0, e.find(':')));
            return out;
        };
        Frames(1);
        EXPECT_EQ(updates(), c.firstFrame);
        Frames(1);
        EXPECT_EQ(updates(), c.secondFrame);
    }
}

namespace {

TEST_F(Lifecycle, DestroyingAFewAtATimeOverManyFramesKeepsEveryHookAndCountRight) {
    // A screen that destroys a few things each frame and makes new ones (a
    // battle's popups): the components left get their hooks in the order
    // they were added, new ones start, and the count is the live ones.
    engine::World::Get().DestroyAll();
    const size_t before = engine::World::Get().ComponentCount();
    std::vector<Probe*> live;
    int made = 0;
    auto make = [&] {
        Probe* p = Make("P" + std::to_string(made), "p" + std::to_string(made));
        ++made;
        live.push_back(p);
    };
    for (int i = 0; i < 40; ++i) make();
    for (int frame = 0; frame < 30; ++frame) {
        // Destroy two of the oldest and one in the middle; add two.
        for (size_t k : {size_t{0}, size_t{0}, live.size() / 2}) {
            engine::Destroy(live[std::min(k, live.size() - 1)]->gameObject());
            live.erase(live.begin() + static_cast<long>(std::min(k, live.size() - 1)));
        }
        make();
        make();
        Frames(1);
    }
    // Each object holds a transform and a probe.
    EXPECT_EQ(engine::World::Get().ComponentCount(), before + 2 * live.size());
    Take();
    engine::World::Get().BroadcastPause(true);
    V expected;
    for (Probe* p : live) expected.push_back(p->label + ":Pause");
    EXPECT_EQ(Take(), expected);
    EXPECT_FALSE(Probe::e_dead_hook);
    // The last two added have started and update with the rest.
    Frames(1);
    V updates;
    for (const std::string& e : Take())
        if (e.ends_with(":Update")) updates.push_back(e.substr(0, e.find(':')));
    V labels;
    for (Probe* p : live) labels.push_back(p->label);
    EXPECT_EQ(updates, labels);
}

}  // namespace

namespace {

// Runs `onStart` from its Start.
class Starter : public engine::Behaviour {
public:
    std::string label;
    std::function<void()> onStart;

protected:
    void Start() override {
        g_events.push_back(label + ":Start");
        if (onStart) onStart();
    }
    void Update() override { g_events.push_back(label + ":Update"); }
};

TEST_F(Lifecycle, AStartThatMakesAnotherDueStartsItThisFrameWhenAheadAndNextFrameWhenBehind) {
    auto make = [](const std::string& label, bool enabled) {
        auto* s = engine::GameObject::Create(label)->AddComponent<Starter>();
        s->label = label;
        s->SetEnabled(enabled);
        return s;
    };
    auto fresh = [this] {
        engine::World::Get().DestroyAll();
        Take();
    };
    {
        fresh();
        Starter* a = make("a", true);
        Starter* c = make("c", false);
        a->onStart = [c] { c->SetEnabled(true); };  // added after a: ahead of it
        Frames(1);
        EXPECT_EQ(Take(), (V{"a:Start", "c:Start", "a:Update", "c:Update"}));
    }
    {
        fresh();
        Starter* a = make("a", false);
        Starter* c = make("c", true);
        c->onStart = [a] { a->SetEnabled(true); };  // added before c: already walked past
        Frames(2);
        EXPECT_EQ(Take(), (V{"c:Start", "c:Update", "a:Start", "a:Update", "c:Update"}));
    }
    {
        // Due and destroyed before the pass, or due, switched off and on
        // again (queued twice): no start for the first, one for the second.
        fresh();
        Starter* gone = make("gone", true);
        Starter* twice = make("twice", true);
        twice->SetEnabled(false);
        twice->SetEnabled(true);
        engine::Destroy(gone->gameObject());
        Frames(2);
        EXPECT_EQ(Take(), (V{"twice:Start", "twice:Update", "twice:Update"}));
    }
    {
        // A Start that destroys one due after it and makes another due.
        fresh();
        Starter* a = make("a", true);
        Starter* b = make("b", true);
        Starter* c = make("c", false);
        a->onStart = [b, c] {
            engine::Destroy(b->gameObject());
            c->SetEnabled(true);
        };
        Frames(1);
        EXPECT_EQ(Take(), (V{"a:Start", "c:Start", "a:Update", "c:Update"}));
    }
}

}  // namespace
