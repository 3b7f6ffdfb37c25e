/*
 * Feeds hand-built SDL events to an EventPump and checks what reaches the engine's input,
 * application and text-input state. The helper functions each fill in only the fields of one event
 * kind, and the fixture supplies the pump's callbacks plus a component that counts application
 * hooks. Pointer position, pause, focus, quit and typed text are checked straight after Handle,
 * whereas button and key edges and scroll deltas are read after Frames has run.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/EventPump.h"
#include "engine/ui/TextInput.h"
#include "support/TestSupport.h"

using engine::Application::IsFocused;
using engine::Application::IsPaused;
using engine::Application::IsQuitRequested;
using engine::Input::MousePosition;

namespace {

SDL_Event WindowEvent(Uint8 kind, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}
// A repeat of 0 is a fresh press and a nonzero one is the keyboard's auto-repeat. No modifier is
// set here, so a test that needs Ctrl fills in keysym.mod itself.
SDL_Event Key(SDL_Keycode k, bool down, int repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}
SDL_Event Button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Fills both the precise and the whole-number fields, as SDL does. The casts cut towards zero, so
// -1.25 becomes -1 and 0.5 becomes 0, which lets a test tell which pair the pump read.
SDL_Event Wheel(float x, float y, int mouseX, int mouseY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    return e;
}

// Records what typing delivers to the focused field.
class Typist : public engine::TextInputReceiver {
public:
    std::string text;
    int backspaces = 0, submits = 0;
    void OnTextInput(std::string_view utf8) override { text += utf8; }
    void OnBackspace() override { ++backspaces; }
    void OnSubmit() override { ++submits; }
};

// The event holds its text in a fixed array, so sizeof gives the capacity and SDL_strlcpy cuts
// longer input to fit, terminator included. Keep test strings short, since a cut could fall inside
// a multi-byte character.
SDL_Event Typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// Counts the application hooks every component receives.
class AppWatcher : public engine::Component {
public:
    int pauses = 0, resumes = 0, focusLost = 0, focusGained = 0;

protected:
    // The conditional picks one of the two counters itself, not a copy, so the increment lands on
    // pauses for true and on resumes for false.
    void OnApplicationPause(bool p) override { (p ? pauses : resumes)++; }
    void OnApplicationFocus(bool f) override { (f ? focusGained : focusLost)++; }
};

// Sets up the engine first, then the pump's callbacks and the watcher, and tears down in the
// reverse direction. Text focus is global state, so it is reset before the base class shuts down.
class EventPumpTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A 1000 x 960 window: the 540 x 960 area sits at x 230..770.
        pump.letterbox = [] { return engine::Letterbox::Fit(1000, 960, 1080, 1920); };
        pump.resized = [this](int w, int h) { resizes.push_back({w, h}); };
        watcher = engine::GameObject::Create("Watcher")->AddComponent<AppWatcher>();
    }
    void TearDown() override {
        engine::TextInput::Reset();
        EngineTest::TearDown();
    }
    engine::EventPump pump;
    std::vector<std::pair<int, int>> resizes;
    // Borrowed from the GameObject that AddComponent put it on; the fixture never deletes it.
    AppWatcher* watcher = nullptr;
};

}  // namespace

TEST_F(EventPumpTest, MouseGoesThroughTheLetterboxToBottomLeftScreenPixels) {
    pump.Handle(Motion(230, 959));  // bottom-left pixel of the area
    // Positions refer to pixel centres: x is 230 + 0.5 - 230 = 0.5, and y is flipped, 960 - 959.5
    // = 0.5.
    EXPECT_EQ(MousePosition(), (engine::Vec2{0.5f, 0.5f}));
    // No motion event comes first, so the button event must move the pointer by itself: 500.5 -
    // 230 = 270.5 and 960 - 240.5 = 719.5.
    pump.Handle(Button(SDL_BUTTON_LEFT, true, 500, 240));
    EXPECT_EQ(MousePosition(), (engine::Vec2{270.5f, 719.5f}));
    Frames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    // One release and two presses share a frame, so one button's change must not hide another's.
    // Left, right and middle are read back as 0, 1 and 2.
    pump.Handle(Button(SDL_BUTTON_LEFT, false, 500, 240));
    pump.Handle(Button(SDL_BUTTON_RIGHT, true, 500, 240));
    pump.Handle(Button(SDL_BUTTON_MIDDLE, true, 500, 240));
    Frames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_TRUE(engine::Input::GetMouseButton(1));
    EXPECT_TRUE(engine::Input::GetMouseButton(2));
    // On the bar left of the area: off screen.
    pump.Handle(Motion(10, 100));
    // The position is not clamped to the area: 10.5 - 230 gives -219.5.
    EXPECT_LT(MousePosition().x, 0.0f);

    // High-density windows report points; the area is in pixels.
    pump.pixelScale = [] { return engine::Vec2{2, 2}; };
    pump.letterbox = [] { return engine::Letterbox::Fit(2000, 1920, 1080, 1920); };
    pump.Handle(Motion(250, 240));
    // The half pixel is added before scaling: (250 + 0.5) * 2 = 501, less the 460 bar, gives 41,
    // and (240 + 0.5) * 2 = 481 from the top gives 1439 from the bottom.
    EXPECT_EQ(MousePosition(), (engine::Vec2{501 - 460, 1920 - 481}));
}

TEST_F(EventPumpTest, WheelTurnsAddUpForOneFrameWhereThePointerIs) {
    pump.Handle(Wheel(0, -1, 500, 240));
    pump.Handle(Wheel(0.5f, -1.25f, 500, 240));  // a touchpad's fractions
    EXPECT_EQ(MousePosition(), (engine::Vec2{270.5f, 719.5f}));
    EXPECT_EQ(engine::Input::MouseScrollDelta(), (engine::Vec2{}));  // not before the frame
    Frames(1);
    // The two events sum to 0 + 0.5 and -1 - 1.25. The whole-number fields would have given 0 and
    // -2.
    EXPECT_EQ(engine::Input::MouseScrollDelta(), (engine::Vec2{0.5f, -2.25f}));
    Frames(1);
    EXPECT_EQ(engine::Input::MouseScrollDelta(), (engine::Vec2{}));
}

TEST_F(EventPumpTest, KeysPassThroughAndRepeatsAreIgnored) {
    pump.Handle(Key(SDLK_a, true));
    pump.Handle(Key(SDLK_RETURN, true));
    pump.Handle(Key(SDLK_LEFT, true));
    Frames(1);
    EXPECT_TRUE(engine::Input::GetKeyDown('a'));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Return));
    EXPECT_EQ(engine::Input::GetAxisRaw("Horizontal"), -1.0f);
    // The key is still held from the first press, so a repeat must leave GetKey true without
    // producing a second down edge.
    pump.Handle(Key(SDLK_a, true, 1));
    Frames(1);
    EXPECT_FALSE(engine::Input::GetKeyDown('a'));
    EXPECT_TRUE(engine::Input::GetKey('a'));
    pump.Handle(Key(SDLK_a, false));
    Frames(1);
    EXPECT_TRUE(engine::Input::GetKeyUp('a'));
    EXPECT_FALSE(engine::Input::GetKey('a'));
}

TEST_F(EventPumpTest, WindowEventsReachTheApplication) {
    Frames(1);
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // told twice, paused once
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(pump.minimised());
    // Both events can announce that the window is back, yet only one resume may reach the
    // components.
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(watcher->pauses, 1);
    EXPECT_EQ(watcher->resumes, 1);

    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(IsFocused());
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(IsFocused());
    EXPECT_EQ(watcher->focusLost, 1);
    EXPECT_EQ(watcher->focusGained, 1);

    pump.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    // Also shows that none of the minimise, restore, show or focus events above called resized.
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0], (std::pair<int, int>{800, 600}));

    EXPECT_FALSE(IsQuitRequested());
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_FALSE(engine::Engine::Step(1.0f / 60));  // the frame quits in order
}

TEST_F(EventPumpTest, QuitEventQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    pump.Handle(e);
    EXPECT_TRUE(IsQuitRequested());
}

TEST_F(EventPumpTest, TypingReachesTheFocusedFieldOnly) {
    Typist field;
    // Nothing has focus yet, so this text and the backspace are dropped, not queued for the next
    // field. That is why only two of the three backspaces are counted below.
    pump.Handle(Typed("lost"));
    pump.Handle(Key(SDLK_BACKSPACE, true));
    EXPECT_EQ(field.text, "");

    engine::TextInput::Focus(&field);
    pump.Handle(Typed("服装"));
    pump.Handle(Typed("A"));
    pump.Handle(Key(SDLK_BACKSPACE, true));
    pump.Handle(Key(SDLK_BACKSPACE, true, 1));  // held: deletes again
    engine::Application::SetClipboardText("粘贴");
    // Ctrl+V delivers the clipboard through OnTextInput, so the pasted text is appended after the
    // typed characters.
    SDL_Event paste = Key(SDLK_v, true);
    paste.key.keysym.mod = KMOD_LCTRL;
    pump.Handle(paste);
    pump.Handle(Key(SDLK_v, true));  // a plain v arrives as typed text, not a paste
    pump.Handle(Key(SDLK_RETURN, true));
    EXPECT_EQ(field.text, "服装A粘贴");
    EXPECT_EQ(field.backspaces, 2);
    EXPECT_EQ(field.submits, 1);

    // The field is a local variable and Focus was given its address, so it has to be unfocused
    // before the test body ends.
    engine::TextInput::Unfocus(&field);
    pump.Handle(Typed("late"));
    EXPECT_EQ(field.text, "服装A粘贴");
}
