/*
 * Checks how the engine drives its frames and finds components by type. Hooks registered per phase
 * are added and removed while their own pass runs, and the log they push into shows who ran and in
 * what order. The real-time loop runs against a hand-moved clock, so its waits can be counted
 * without real time passing. The component cast is compared, pointer for pointer, with
 * dynamic_cast.
 */
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestSupport.h"

namespace {

using V = std::vector<std::string>;

class FrameLoop : public testsupport::EngineTest {};

// A clock that only moves when the loop sleeps, and counts the sleeps.
class ManualFrameClock : public engine::FrameClock {
public:
    double now = 100.0;
    std::vector<double> sleeps;  // at the frame count of each sleep
    double Now() override { return now; }
    void SleepUntil(double t) override {
        sleeps.push_back(static_cast<double>(engine::Time::FrameCount()));
        // An earlier target leaves the clock alone, so time never runs backwards. Since nothing
        // else advances it, the final reading is the sum of the waits.
        if (t > now) now = t;
    }
};

TEST_F(FrameLoop, HooksChangedDuringTheirPassRunInPlace) {
    V runs;
    int second = 0, added = 0;
    // The lambda holds second by reference because that id is assigned only further down; by the
    // time a frame runs it names the real hook.
    const int first = engine::Engine::AddHook(engine::FramePhase::Tweens, [&] {
        runs.push_back("first");
        // Removing the next hook and adding one while the pass runs.
        engine::Engine::RemoveHook(second);
        // Zero stands for not added yet, so later frames, which run this hook again, don't
        // register another copy.
        if (!added)
            added = engine::Engine::AddHook(engine::FramePhase::Tweens, [&] { runs.push_back("added"); });
    });
    second = engine::Engine::AddHook(engine::FramePhase::Tweens, [&] { runs.push_back("second"); });
    const int third = engine::Engine::AddHook(engine::FramePhase::Tweens, [&] { runs.push_back("third"); });
    Frames(1);
    EXPECT_EQ(runs, (V{"first", "third"})) << "a hook removed during the pass does not run; one added waits";
    runs.clear();
    Frames(1);
    EXPECT_EQ(runs, (V{"first", "third", "added"}));

    // A hook that removes itself while it runs is gone afterwards.
    runs.clear();
    // From here the Tweens phase holds third and added. The self-removing hook sits in Render,
    // which runs later in the frame, so "once" follows them in the first of the three frames and
    // is then missing.
    engine::Engine::RemoveHook(first);
    int self = 0;
    self = engine::Engine::AddHook(engine::FramePhase::Render, [&] {
        runs.push_back("once");
        engine::Engine::RemoveHook(self);
    });
    Frames(3);
    EXPECT_EQ(runs, (V{"third", "added", "once", "third", "added", "third", "added"}));
    // These hooks refer to locals of this test, so they must be gone before it returns; the empty
    // frame below proves that none is left.
    engine::Engine::RemoveHook(third);
    engine::Engine::RemoveHook(added);
    runs.clear();
    Frames(1);
    EXPECT_TRUE(runs.empty());
}

TEST_F(FrameLoop, TheRealTimeLoopEndsInTheQuittingFrameWithoutAnotherWait) {
    struct Case {
        int quitAt;
        int64_t maxFrames;
        int64_t expectFrames;
    };
    // A quitAt of 0 never quits and a maxFrames of 0 sets no limit, so the first two cases end by
    // quitting and the third by its frame cap.
    for (const Case c : {Case{3, 0, 3}, Case{1, 0, 1}, Case{0, 4, 4}}) {
        SCOPED_TRACE(c.quitAt);
        // Each case needs a fresh frame count and no pending quit; otherwise the last case could
        // not record its final sleep at count 3.
        engine::Engine::Shutdown();
        ManualFrameClock clock;
        const int hook = engine::Engine::AddHook(engine::FramePhase::Platform, [&] {
            if (c.quitAt > 0 && engine::Time::FrameCount() >= c.quitAt) engine::Application::Quit();
        });
        const int64_t frames = engine::Engine::RunRealtime(10.0f, c.maxFrames, clock);
        // The hook refers to this iteration's case, so it must not outlive it.
        engine::Engine::RemoveHook(hook);
        EXPECT_EQ(frames, c.expectFrames);
        // One wait between two frames, none after the last one.
        ASSERT_EQ(clock.sleeps.size(), static_cast<size_t>(c.expectFrames - 1));
        // The one-frame case never sleeps, and back() on an empty vector is undefined.
        if (!clock.sleeps.empty()) {
            EXPECT_EQ(clock.sleeps.back(), static_cast<double>(c.expectFrames - 1));
        }
        // At 10 frames per second each wait adds 0.1 s: three frames have two waits and end at
        // 100.2. The tolerance absorbs floating-point rounding.
        EXPECT_NEAR(clock.now, 100.0 + 0.1 * static_cast<double>(c.expectFrames - 1), 1e-9);
    }
}

TEST_F(FrameLoop, ComponentCastAnswersAsDynamicCastDoes) {
    auto* go = engine::GameObject::Create("Ui");
    auto* text = go->AddComponent<engine::Text>();
    auto* group = go->AddComponent<engine::VerticalLayoutGroup>();
    auto* rt = go->transform();
    // Asked twice: the second answer comes from what the class remembers.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(engine::ComponentCast<engine::Graphic>(text), dynamic_cast<engine::Graphic*>(text));
        EXPECT_EQ(engine::ComponentCast<engine::ILayoutElement>(text), dynamic_cast<engine::ILayoutElement*>(text));
        EXPECT_EQ(engine::ComponentCast<engine::ILayoutElement>(group), dynamic_cast<engine::ILayoutElement*>(group));
        EXPECT_EQ(engine::ComponentCast<engine::ILayoutController>(group),
                  dynamic_cast<engine::ILayoutController*>(group));
        // Rules out the comparison above passing merely because both casts gave null.
        EXPECT_NE(engine::ComponentCast<engine::ILayoutController>(group), nullptr);
        EXPECT_EQ(engine::ComponentCast<engine::ILayoutController>(text), nullptr);
        EXPECT_EQ(engine::ComponentCast<engine::Image>(text), nullptr);
        EXPECT_EQ(engine::ComponentCast<engine::RectTransform>(rt), dynamic_cast<engine::RectTransform*>(rt));
        EXPECT_EQ(engine::ComponentCast<const engine::Text>(text), text);
        EXPECT_EQ(go->GetComponent<engine::ILayoutController>(), dynamic_cast<engine::ILayoutController*>(group));
    }
}

}  // namespace
