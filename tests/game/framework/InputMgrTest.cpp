/*
 * Drives InputMgr with simulated keys and mouse buttons and checks the events it raises. A test
 * sets the raw state in engine::Input, steps the engine by one frame, and reads what the Listener
 * received through EventCenter. The mapping from inputs to events has to be switched on first,
 * whereas capturing the next press works without it. Results depend on frame boundaries, because a
 * change of key state is noticed only when a frame is stepped.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/framework/EventCenter.h"
#include "game/framework/InputMgr.h"
#include "game/support/GameTest.h"

namespace {

using Type = InputInfo::E_InputType;

// Counts the events the input mapping raises.
struct Listener {
    int fired = 0;
    // One entry per event, so the length tells how many frames reported and the values tell what
    // they reported.
    std::vector<float> horizontal, vertical;
    void OnFire() { ++fired; }
    void OnHorizontal(const float& v) { horizontal.push_back(v); }
    void OnVertical(const float& v) { vertical.push_back(v); }
};

// An event borrowed as the target of the bindings. Its handler takes no arguments, unlike those of
// the axis events.
constexpr E_EventType kBound = E_EventType::E_Game_Initialized;

// Subscribes the listener before a test steps a frame, so no event is missed. The raw input state
// is global and is cleared in TearDown.
class InputMgrTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EventCenter* events = EventCenter::Instance();
        events->AddEventListener(kBound, &listener_, &Listener::OnFire);
        events->AddEventListener(E_EventType::E_Input_Horizontal, &listener_, &Listener::OnHorizontal);
        events->AddEventListener(E_EventType::E_Input_Vertical, &listener_, &Listener::OnVertical);
        // Creates the manager now, so that it exists before the first frame is stepped.
        input();
    }
    void TearDown() override {
        // A key left down by one test would otherwise still be held when the next one starts.
        engine::Input::Reset();
        GameTest::TearDown();
    }
    static InputMgr* input() { return InputMgr::Instance(); }
    static void Frame() { engine::Engine::Step(1.0f / 60.0f); }

    Listener listener_;
};

TEST_F(InputMgrTest, BoundEventsFollowTheirInputType) {
    struct Case {
        const char* name;
        bool mouse;
        Type type;
        // A key held for three frames gives 3 for Always, while Down and Up give 1 each, at the
        // press and at the release.
        int want;  // raises over: press, held two frames, release, one frame after
    };
    const Case cases[] = {
        {"key down: once per press", false, Type::Down, 1},
        {"key up: once per release", false, Type::Up, 1},
        {"key always: every frame it is held", false, Type::Always, 3},
        {"button down", true, Type::Down, 1},
        {"button always", true, Type::Always, 3},
    };
    input()->StartOrCloseInputMgr(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case binds the same event again, which replaces the previous binding, so nothing
        // needs removing between cases.
        if (c.mouse)
            input()->ChangeMouseInfo(kBound, 1, c.type);
        else
            input()->ChangeKeyboardInfo(kBound, 'j', c.type);
        listener_.fired = 0;
        auto press = [&](bool down) {
            if (c.mouse)
                engine::Input::SetMouseButton(1, down);
            else
                engine::Input::SetKey('j', down);
        };
        press(true);
        Frame();
        Frame();
        Frame();
        press(false);
        Frame();
        // One more frame after the release shows that Up does not fire twice and that Always has
        // stopped.
        Frame();
        EXPECT_EQ(listener_.fired, c.want);
    }
}

// An event has one binding, whatever the device: giving it a mouse button drops the key it had.
TEST_F(InputMgrTest, RebindingKeepsOneBindingPerEvent) {
    input()->StartOrCloseInputMgr(true);
    input()->ChangeKeyboardInfo(kBound, 'k', Type::Down);
    input()->ChangeMouseInfo(kBound, 0, Type::Down);
    auto info = input()->FindInputInfo(kBound);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->keyOrMouse, InputInfo::E_KeyOrMouse::Mouse);
    EXPECT_EQ(info->mouseID, 0);
    // The old key stays down for the rest of the test, so the single event counted later can only
    // come from the mouse button.
    engine::Input::SetKey('k', true);
    Frame();
    EXPECT_EQ(listener_.fired, 0) << "the key no longer counts";
    engine::Input::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(listener_.fired, 1);
    input()->RemoveInputInfo(kBound);
    EXPECT_FALSE(input()->FindInputInfo(kBound));
}

// Both keys are held before the mapping is on. The two frames stepped while it is off must leave
// no trace, and the two after it starts give exactly two reports.
TEST_F(InputMgrTest, TheAxesAreReportedEveryFrameOnlyWhileTheMappingRuns) {
    input()->ChangeKeyboardInfo(kBound, 'j', Type::Always);
    engine::Input::SetKey('j', true);
    engine::Input::SetKey('d', true);
    Frame();
    Frame();
    EXPECT_EQ(listener_.fired, 0);
    EXPECT_TRUE(listener_.horizontal.empty());
    input()->StartOrCloseInputMgr(true);
    Frame();
    Frame();
    EXPECT_EQ(listener_.fired, 2);
    EXPECT_EQ(listener_.horizontal, (std::vector<float>{1, 1}));
    // With no vertical key held the axis still reports, as 0, once per frame.
    EXPECT_EQ(listener_.vertical, (std::vector<float>{0, 0}));
}

// A capture skips the frame right after the call, then waits for a new press, answers once and
// disarms itself.
TEST_F(InputMgrTest, CaptureTakesTheNextPressAfterTheCall) {
    struct Case {
        const char* name;
        std::vector<int> keys;     // pressed together, after the capture is armed
        std::vector<int> buttons;  // mouse buttons pressed in the same frame
        InputInfo want;
    };
    const Case cases[] = {
        {"the lowest key code of a frame", {'x', 'b'}, {}, InputInfo::ForKey(Type::Down, 'b')},
        {"a mouse button beats a key in the same frame", {'x'}, {2}, InputInfo::ForMouse(Type::Down, 2)},
        {"the first button in order", {}, {2, 1}, InputInfo::ForMouse(Type::Down, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys of the previous case are still down. Clearing them and stepping a frame lets
        // the same key, such as 'x', count as a new press.
        engine::Input::Reset();
        Frame();
        std::vector<std::optional<InputInfo>> got;
        input()->GetInputInfo([&](std::optional<InputInfo> info) { got.push_back(info); });
        // The press that led to the call, in the next frame, is not taken.
        engine::Input::SetKey('q', true);
        // This frame sees 'q' go down and must ignore it; the next one sees it released. The
        // capture is therefore still waiting when the real presses come.
        Frame();
        engine::Input::SetKey('q', false);
        Frame();
        EXPECT_TRUE(got.empty());
        EXPECT_TRUE(input()->IsCapturing());
        // The order of pressing does not matter: 'x' is set before 'b', yet 'b' is reported
        // because its code is lower. Buttons 2 and 1 give 1 in the same way.
        for (int k : c.keys) engine::Input::SetKey(k, true);
        for (int b : c.buttons) engine::Input::SetMouseButton(b, true);
        Frame();
        ASSERT_EQ(got.size(), 1u);
        ASSERT_TRUE(got[0]);
        EXPECT_EQ(*got[0], c.want);
        EXPECT_FALSE(input()->IsCapturing());
        // The inputs are still held, and the finished capture must not answer a second time.
        Frame();
        EXPECT_EQ(got.size(), 1u);
    }
}

TEST_F(InputMgrTest, ACaptureCallbackMayAskForTheNextCapture) {
    std::vector<int> keys;
    // A named std::function is needed because the callback passes itself on; a lambda held by auto
    // could not refer to itself in its own initializer. It asks again only after the first key, so
    // it ends at two.
    std::function<void(std::optional<InputInfo>)> onPress = [&](std::optional<InputInfo> info) {
        keys.push_back(info ? info->key : -1);
        if (keys.size() < 2) input()->GetInputInfo(onPress);
    };
    input()->GetInputInfo(onPress);
    // Two idle frames get past the one that a new capture ignores.
    Frame();
    Frame();
    for (int key : {'a', 'z'}) {
        engine::Input::SetKey(key, true);
        Frame();
        engine::Input::SetKey(key, false);
        Frame();
        // The press of 'a' arms the second capture from inside the callback. The release and this
        // extra frame use up its ignored frame before 'z' is pressed.
        Frame();
    }
    EXPECT_EQ(keys, (std::vector<int>{'a', 'z'}));
}

TEST_F(InputMgrTest, CaptureWorksWithTheMappingOff) {
    ASSERT_FALSE(input()->IsStarted());
    int got = 0;
    input()->GetInputInfo([&](std::optional<InputInfo>) { ++got; });
    Frame();
    Frame();
    engine::Input::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(got, 1);
    // The frames ran without axis events, so capturing did not switch the mapping on.
    EXPECT_TRUE(listener_.horizontal.empty());
}

}  // namespace
