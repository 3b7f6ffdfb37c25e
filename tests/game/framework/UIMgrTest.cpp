/*
 * These tests drive UIMgr through its public calls against a small archive written for each test.
 * Panels are requested with ShowPanel, engine frames are stepped until the load is answered, and
 * then the object tree, the manager's records, the log and the counters kept by UiTestPanel are
 * compared with what is expected. The class-wide counters are shared state, so they are cleared
 * before each test and between the cases of tables that reuse the panel. Order matters throughout:
 * a request made while a template is loading is queued, while one for a live panel is answered
 * inside the call.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/detail/DeferredLoads.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiFactory.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/UIMgr.h"
#include "game/framework/UiTestPanel.h"
#include "game/support/GameTest.h"

namespace {

using archivetest::StepUntil;

class UIMgrTest : public testsupport::GameTest {
protected:
    // The package has to exist and its path has to be set before BootArchives runs. The counters
    // are static and would otherwise carry over from the previous test. A failed assertion here
    // makes gtest skip the test body.
    void SetUp() override {
        GameTest::SetUp();
        archivetest::MakeTestPackage(package_.path());
        engine::Application::SetStreamingAssetsPath(package_.path());
        UiTestPanel::ResetCounts();
        ASSERT_TRUE(archivetest::BootArchives());
    }

    static UIMgr* ui() { return UIMgr::Instance(); }
    // The true flag takes in inactive objects, so a panel that is hidden but still cached counts
    // as live here.
    static std::vector<UiTestPanel*> LivePanels() { return engine::FindObjectsOfType<UiTestPanel>(true); }
    // Steps until no panel of the class is loading any more.
    template <class T>
    static bool Arrive() {
        // Also returns true when nothing was loading to begin with. One more frame is stepped
        // afterwards whether or not the wait succeeded, and the result tells only about the wait.
        bool ok = StepUntil([] { return !ui()->IsLoading(UIMgr::PanelKey<T>()); });
        engine::Engine::Step(1.0f / 60.0f);
        return ok;
    }

    // Forgets the loaded templates, so the next first request loads anew
    // (a cached template would be answered inside the call).
    static void ForgetTemplates() { ABMgr::Instance()->UnLoadAB("ui"); }
    // Destroys every test panel and its record.
    void Reset() {
        // The counters are cleared last because a destroying hide itself counts as a hide.
        // Clearing them earlier could leave a 1 in totalHides for the next case.
        for (auto* p : LivePanels()) engine::Destroy(p->gameObject());
        ui()->HidePanel<UiTestPanel>(true);
        ForgetTemplates();
        Frames(2);
        UiTestPanel::ResetCounts();
    }

    // Kept as a member so the directory lasts through the test body, where templates are still
    // being loaded after SetUp has returned.
    testsupport::TempDir package_;
};

// The log capture is opened before the first ui() call, because the message about a newly created
// EventSystem comes while the root is being set up.
TEST_F(UIMgrTest, TheRootIsBuiltOnceWithSevenLayersInValueOrder) {
    engine::LogCapture log;
    UIMgr* mgr = ui();
    ASSERT_NE(mgr->UiCanvas(), nullptr);
    ASSERT_NE(mgr->UiCamera(), nullptr);
    ASSERT_NE(mgr->UiEventSystem(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[UIMgr] 场景中无EventSystem，创建新的"));
    engine::GameObject* canvas = mgr->UiCanvas()->gameObject();
    const char* names[] = {"Ground", "Bottom", "Middle", "Top", "UpperTop", "UpMostTop", "System"};
    // The index picks the name, the enum value and the expected sibling position alike, so names
    // needs one entry for each layer, in value order. With i = 3 the layer must be called "Top"
    // and be the fourth child of the canvas.
    for (int i = 0; i < E_UILayer_Count; ++i) {
        engine::Transform* layer = mgr->GetLayerFather(static_cast<E_UILayer>(i));
        ASSERT_NE(layer, nullptr) << names[i];
        EXPECT_EQ(layer->gameObject()->name(), names[i]);
        EXPECT_EQ(layer->gameObject()->parent(), canvas);
        EXPECT_EQ(layer->gameObject()->GetSiblingIndex(), i) << "drawn in value order";
    }
    // Valid layers run from 0 to 6, so 7 is the first value past the end. Values outside the range
    // on either side give null.
    EXPECT_EQ(mgr->GetLayerFather(static_cast<E_UILayer>(7)), nullptr);
    EXPECT_EQ(mgr->GetLayerFather(static_cast<E_UILayer>(-1)), nullptr);
    EXPECT_TRUE(canvas->keepAcrossLoads());
}

// The EventSystem is put into the scene before UIMgr is first touched in this test. The final
// count of 1 shows that no second one was added beside it.
TEST_F(UIMgrTest, AnEventSystemAlreadyInTheSceneIsUsed) {
    engine::GameObject* existing = engine::UiFactory::CreateEventSystem("SceneEvents");
    engine::LogCapture log;
    EXPECT_EQ(ui()->UiEventSystem(), existing->GetComponent<engine::EventSystem>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[UIMgr] 发现现有EventSystem，复用现有的"));
    EXPECT_EQ(engine::FindObjectsOfType<engine::EventSystem>(true).size(), 1u);
}

// Each case is a short script of operations, run against a manager without a record or a cached
// template for the panel. The totals cover all instances made during the case, not only the one
// left at the end.
TEST_F(UIMgrTest, ShowAndHideFollowTheRecordsStates) {
    enum class Op { Show, Hide, Destroy, Arrive };
    struct Step {
        Op op;
        // Read only by Show, whose callback appends it to the string of callbacks that ran.
        const char* tag = "";
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string callbacks;  // tags in the order their callbacks ran
        int shows, hides, created;
        bool live;              // a live panel is kept at the end
        // Checked only when live is true, since otherwise there is no panel to ask.
        bool active;
    };
    // In the case that hides and shows again, the arrival gives one show and "A", the hide gives
    // one hide, and the second show adds "B" without another Arrive: two shows, one hide, one
    // panel created. The destroying case has the same shows and hides but creates two panels,
    // because its second show cannot reuse the first.
    const Case cases[] = {
        {"two shows before arrival: one load, one ShowMe, both callbacks in order",
         {{Op::Show, "A"}, {Op::Show, "B"}, {Op::Arrive}}, "AB", 1, 0, 1, true, true},
        {"show then hide before arrival: nothing is made",
         {{Op::Show, "A"}, {Op::Hide}, {Op::Arrive}}, "", 0, 0, 0, false, false},
        {"a show after a discarded load loads again",
         {{Op::Show, "A"}, {Op::Hide}, {Op::Arrive}, {Op::Show, "C"}, {Op::Arrive}}, "C", 1, 0, 1, true, true},
        {"show A, hide, show B before arrival: only B runs",
         {{Op::Show, "A"}, {Op::Hide}, {Op::Show, "B"}, {Op::Arrive}}, "B", 1, 0, 1, true, true},
        {"showing a live panel runs ShowMe and the callback again at once",
         {{Op::Show, "A"}, {Op::Arrive}, {Op::Show, "B"}}, "AB", 2, 0, 1, true, true},
        {"hiding keeps it cached; showing reactivates it",
         {{Op::Show, "A"}, {Op::Arrive}, {Op::Hide}, {Op::Show, "B"}}, "AB", 2, 1, 1, true, true},
        {"hiding deactivates it", {{Op::Show, "A"}, {Op::Arrive}, {Op::Hide}}, "A", 1, 1, 1, true, false},
        {"destroying forgets it; the next show makes a new one",
         {{Op::Show, "A"}, {Op::Arrive}, {Op::Destroy}, {Op::Show, "B"}, {Op::Arrive}}, "AB", 2, 1, 2, true, true},
        {"hiding a panel never shown does nothing", {{Op::Hide}, {Op::Destroy}}, "", 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the template matters as much as dropping the panel: with a cached template the
        // first Show would be answered at once, and the cases that act before arrival would test
        // nothing.
        Reset();
        std::string ran;
        for (const Step& s : c.steps) {
            switch (s.op) {
                case Op::Show: {
                    // The callback may run during a later step, when this scope is gone, so the
                    // lambda holds its own copy of the tag. ran is declared outside the step loop
                    // and can be captured by reference.
                    std::string tag = s.tag;
                    ui()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&ran, tag](UiTestPanel*) { ran += tag; });
                    break;
                }
                case Op::Hide: ui()->HidePanel<UiTestPanel>(); break;
                case Op::Destroy: ui()->HidePanel<UiTestPanel>(true); break;
                case Op::Arrive: ASSERT_TRUE(Arrive<UiTestPanel>()); break;
            }
        }
        // Two more frames pass before the checks, so a callback or a panel that turned up late
        // would still be noticed.
        Frames(2);
        EXPECT_EQ(ran, c.callbacks);
        EXPECT_EQ(UiTestPanel::totalShows, c.shows);
        EXPECT_EQ(UiTestPanel::totalHides, c.hides);
        EXPECT_EQ(UiTestPanel::created, c.created);
        auto live = LivePanels();
        // This must be fatal, because live[0] is read below. The record is expected exactly when a
        // panel is kept, hidden ones included.
        ASSERT_EQ(live.size(), c.live ? 1u : 0u);
        EXPECT_EQ(ui()->HasRecord("UiTestPanel"), c.live);
        if (c.live) {
            EXPECT_EQ(live[0]->gameObject()->activeSelf(), c.active);
            EXPECT_EQ(live[0]->gameObject()->parent(), ui()->GetLayerFather(E_UILayer::Middle)->gameObject());
        }
    }
}

// The second show names System, but the panel already exists, so it stays under Top and is merely
// activated again.
TEST_F(UIMgrTest, TheLayerOfTheFirstRequestIsKept) {
    ui()->ShowPanel<UiTestPanel>(E_UILayer::Top);
    ASSERT_TRUE(Arrive<UiTestPanel>());
    ui()->HidePanel<UiTestPanel>();
    ui()->ShowPanel<UiTestPanel>(E_UILayer::System);
    auto live = LivePanels();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->gameObject()->parent(), ui()->GetLayerFather(E_UILayer::Top)->gameObject());
    EXPECT_TRUE(live[0]->gameObject()->activeInHierarchy());
}

// Both shows are queued before the arrival, so the first callback changes the panel while the
// second is still waiting its turn. Hiding leaves the record, and "B" follows "A"; destroying
// removes it, and the run ends after "A".
TEST_F(UIMgrTest, ShowMeAndTheCallbacksMayShowOrHideThePanelAgain) {
    struct Case {
        const char* name;
        bool destroy;
        bool wantLive;
        std::string wantRan;
    };
    const Case cases[] = {
        {"a hide from the first callback deactivates the panel; the next callback still gets it", false, true,
         "AB"},
        {"a destroy from the first callback drops the record; the next callback is not run", true, false, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        std::string ran;
        ui()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel* p) {
            ran += "A";
            EXPECT_FALSE(ui()->IsLoading("UiTestPanel")) << "the panel is in its record before the callbacks";
            ui()->HidePanel<UiTestPanel>(c.destroy);
            // The panel is read after the hide in both cases, so even a destroying hide has to
            // leave the object readable at this point.
            EXPECT_EQ(p->hideCount, 1);
        });
        ui()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel*) { ran += "B"; });
        ASSERT_TRUE(Arrive<UiTestPanel>());
        EXPECT_EQ(ran, c.wantRan);
        EXPECT_EQ(UiTestPanel::totalHides, 1);
        auto live = LivePanels();
        ASSERT_EQ(live.size(), c.wantLive ? 1u : 0u);
        EXPECT_EQ(ui()->HasRecord("UiTestPanel"), c.wantLive);
        if (c.wantLive) {
            EXPECT_FALSE(live[0]->gameObject()->activeSelf());
            // Cached: the next show reactivates it without a load.
            ui()->ShowPanel<UiTestPanel>();
            EXPECT_TRUE(live[0]->gameObject()->activeSelf());
            EXPECT_EQ(UiTestPanel::created, 1);
        }
    }

    // A show from inside ShowMe of a live panel runs its callback at once too.
    ui()->ShowPanel<UiTestPanel>();
    // The destroying case ran last and left no record, so this show makes a new panel.
    ASSERT_TRUE(Arrive<UiTestPanel>());
    ASSERT_EQ(LivePanels().size(), 1u);
    UiTestPanel* panel = LivePanels()[0];
    int inner = 0;
    panel->onShow = [&](UiTestPanel* p) {
        // The hook is cleared first because the nested show runs ShowMe again and would otherwise
        // enter the hook without end.
        p->onShow = nullptr;
        ui()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel*) { ++inner; });
    };
    ui()->ShowPanel<UiTestPanel>();
    // No frame is stepped after the outer show, so the nested callback must have run inside that
    // call.
    EXPECT_EQ(inner, 1);
}

TEST_F(UIMgrTest, ATemplateThatCannotBeMadeIsReportedAndTriedAgainNextTime) {
    struct Case {
        const char* name;
        // ShowPanel takes the panel class as a template argument, which a table row cannot store.
        // Each row therefore wraps its own call in a lambda without captures, and the counter
        // comes in as a parameter.
        void (*show)(int& calls);
        const char* key;
        const char* error;
    };
    const Case cases[] = {
        {"no template in the archive",
         [](int& calls) { ui()->ShowPanel<UiMissingPanel>(E_UILayer::Middle, [&calls](UiMissingPanel*) { ++calls; }); },
         "UiMissingPanel", "[UIMgr] 面板模板加载失败: ui/UiMissingPanel"},
        {"the root does not carry the panel class",
         [](int& calls) {
             ui()->ShowPanel<UiRootlessPanel>(E_UILayer::Middle, [&calls](UiRootlessPanel*) { ++calls; });
         },
         "UiRootlessPanel", "[UIMgr] 面板模板 ui/UiRootlessPanel 的根物体上没有 UiRootlessPanel 组件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        int calls = 0;
        // The capture spans both attempts, so the error count must equal the attempt number: 1,
        // then 2. A count still at 1 after the second attempt would mean that the failure had been
        // remembered silently.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            c.show(calls);
            // The first attempt waits for the archive; the second finds the
            // asset known to be missing and is answered at once.
            if (attempt == 1) {
                EXPECT_TRUE(ui()->IsLoading(c.key));
            }
            ASSERT_TRUE(StepUntil([&] { return !ui()->HasRecord(c.key); })) << "the record is dropped";
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), static_cast<size_t>(attempt));
        }
        Frames(2);
        EXPECT_EQ(calls, 0);
        // In the second case a template does exist, so an empty layer also shows that no instance
        // lacking the component stays there.
        EXPECT_EQ(ui()->GetLayerFather(E_UILayer::Middle)->gameObject()->childCount(), 0) << "nothing is left behind";
    }
}

// GetPanel never starts a load. The counter follows the three states: 0 without a record, still 0
// while loading, 1 once the panel has arrived, and 2 for the cached hidden panel.
TEST_F(UIMgrTest, GetPanelHandsOutThePanelOnceItExists) {
    int calls = 0;
    ui()->GetPanel<UiTestPanel>([&](UiTestPanel*) { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0) << "never asked for: nothing";

    // Starts at -1 so that a callback that never ran differs from one that ran before ShowMe and
    // saw 0.
    int showsSeen = -1;
    ui()->ShowPanel<UiTestPanel>();
    ui()->GetPanel<UiTestPanel>([&](UiTestPanel* p) {
        ++calls;
        showsSeen = p->showCount;
    });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Arrive<UiTestPanel>());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(showsSeen, 1) << "after ShowMe";

    ui()->HidePanel<UiTestPanel>();
    ui()->GetPanel<UiTestPanel>([&](UiTestPanel* p) {
        ++calls;
        EXPECT_FALSE(p->gameObject()->activeSelf());
    });
    EXPECT_EQ(calls, 2) << "a hidden live panel is handed out at once";
}

TEST_F(UIMgrTest, ACustomPointerHandlerJoinsTheControlsOwnEvents) {
    UiTestPanel* panel = nullptr;
    ui()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel* p) { panel = p; });
    ASSERT_TRUE(Arrive<UiTestPanel>());
    ASSERT_NE(panel, nullptr);
    auto* button = panel->GetControl<engine::Button>("OkBtn");
    std::vector<std::string> seen;
    UIMgr::AddCustomEventListener(button, engine::EventTriggerType::PointerDown, [&](engine::PointerEventData&) {
        seen.push_back("down");
    });
    UIMgr::AddCustomEventListener(button, engine::EventTriggerType::PointerClick, [&](engine::PointerEventData&) {
        seen.push_back("click");
    });
    // The second listener must find and reuse the EventTrigger added by the first.
    EXPECT_EQ(button->gameObject()->GetComponents<engine::EventTrigger>().size(), 1u) << "one trigger, two entries";
    engine::UiTestDriver driver;
    // The path follows the object tree from the canvas through the layer and the panel to the
    // button, so it depends on the layer given to ShowPanel above.
    auto r = driver.Click("Canvas/Middle/UiTestPanel/OkBtn");
    ASSERT_TRUE(r) << r.message();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
    EXPECT_EQ(panel->clicks, std::vector<std::string>{"OkBtn"}) << "the button's own routing stays";
}

TEST_F(UIMgrTest, TemplatesReadAheadOneAFrameLetTheFirstShowBuildThePanelInsideTheCall) {
    using engine::detail::PendingLoadCount;
    ABMgr* loader = ABMgr::Instance();
    ui()->PrepareTemplates({"UiTestPanel", "NoSuchPanel", "UiNestingPanel"});
    EXPECT_EQ(PendingLoadCount(), 0u) << "nothing is read inside the call";

    // One read a frame at most, nothing built, and a missing template does
    // not stop the others.
    size_t most = 0;
    ASSERT_TRUE(StepUntil([&] {
        // The peak is sampled each time the wait condition is evaluated. Both the queue and the
        // running loads must be empty before the wait ends, so the cache checks below come after
        // the last read.
        most = std::max(most, PendingLoadCount());
        return ui()->PendingPreparations() == 0 && PendingLoadCount() == 0;
    }));
    EXPECT_EQ(most, 1u);
    EXPECT_TRUE(loader->IsCached("ui", "UiTestPanel"));
    // This name stands behind the missing one in the list, so finding it cached proves that the
    // queue went on.
    EXPECT_TRUE(loader->IsCached("ui", "UiNestingPanel"));
    EXPECT_EQ(UiTestPanel::created, 0);
    EXPECT_FALSE(ui()->HasRecord("UiTestPanel"));

    // The first show reads nothing: the panel is built and shown inside the call.
    UiTestPanel* shown = nullptr;
    ui()->ShowPanel<UiTestPanel>(E_UILayer::Top, [&](UiTestPanel* p) { shown = p; });
    // No frame is stepped between the show and these checks, so all they find was done inside the
    // call.
    EXPECT_EQ(PendingLoadCount(), 0u);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(ui()->IsLoading("UiTestPanel"));
    EXPECT_EQ(UiTestPanel::created, 1);
    EXPECT_EQ(shown->showCount, 1);
    EXPECT_EQ(shown->gameObject()->parent(), ui()->GetLayerFather(E_UILayer::Top)->gameObject());

    // Hidden and shown again it is the same panel, as after any first open.
    ui()->HidePanel<UiTestPanel>();
    ui()->ShowPanel<UiTestPanel>();
    EXPECT_EQ(LivePanels().size(), 1u);
    // These counts belong to the one instance, so 2 and 1 also confirm that shown still points to
    // the panel in use.
    EXPECT_EQ(shown->showCount, 2);
    EXPECT_EQ(shown->hideCount, 1);
}

}  // namespace
