/*
 * Drives the static Renderer without a real display: windows open on SDL's dummy video driver,
 * events go in through SDL's own queue, and the window's surface is read back pixel by pixel. The
 * tests share static state in Renderer, Screen, Application, TextInput and ImageLibrary, so the
 * fixture resets part of it and the painting tests unregister their pictures at the end. A resize
 * or a queued event shows its effect once a frame has run, hence the Frames call between such a
 * change and its checks. The painting tests build a page from JSON, then compare pixels and the
 * presenter's statistics with what the page's geometry predicts.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/WindowPresenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextInput.h"
#include "support/TestSupport.h"

using engine::Renderer;
using engine::RendererOptions;

namespace {

// Screen's size is static and starting a renderer changes it, so it is reset on both sides of a
// test; otherwise one test's size would carry over into the next.
class RendererTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
    }
    void TearDown() override {
        // The focus is static too and may point at a receiver on a test's stack, so it is dropped
        // before the engine is torn down.
        engine::TextInput::Reset();
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    // A dummy driver named in the options is accepted, while RefusesAWindowThatNobodyCanSee
    // expects it to be refused when the environment picks it. The size is the window's, not the
    // drawing area's: 600 × 960 still draws in 540 × 960.
    static RendererOptions DummyWindow(int w, int h) {
        RendererOptions o;
        o.videoDriver = "dummy";
        o.width = w;
        o.height = h;
        return o;
    }
};

// The window id stays 0 from the zeroed event, so the tests rely on the engine acting on the kind
// without matching an id. SDL copies the event into its queue, so the local may go out of scope
// before the next frame pumps it.
void PushWindowEvent(Uint8 kind, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    SDL_PushEvent(&e);
}

}  // namespace

TEST_F(RendererTest, RefusesAWindowThatNobodyCanSee) {
    // What SDL picks when no display answers; the environment names it here
    // so that the test never opens a real window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::LogCapture log;
    EXPECT_FALSE(Renderer::StartWindow());
    EXPECT_FALSE(Renderer::IsStarted());
    EXPECT_NE(Renderer::LastError().find("no display"), std::string::npos) << Renderer::LastError();
    // The message must also point to the way out, the switch that runs without a window.
    EXPECT_NE(Renderer::LastError().find("--headless"), std::string::npos);
    Frames(3);  // no hook of the failed start is left behind
}

TEST_F(RendererTest, WindowPumpsEventsAndFollowsItsSize) {
    ASSERT_TRUE(Renderer::StartWindow(DummyWindow(600, 960))) << Renderer::LastError();
    EXPECT_TRUE(Renderer::IsWindowed());
    EXPECT_EQ(Renderer::VideoDriver(), "dummy");
    EXPECT_FALSE(Renderer::RendererName().empty());
    ASSERT_NE(Renderer::Fonts(), nullptr);
    EXPECT_TRUE(Renderer::Fonts()->IsOpen());
    // The drawing area keeps the portrait aspect inside the wider window.
    EXPECT_EQ(engine::Screen::width(), 540);
    // The full height is kept and the width follows from 9:16, 960 × 9 / 16 = 540, which leaves 60
    // of the 600 columns for the bars.
    EXPECT_EQ(engine::Screen::height(), 960);

    // The clipboard goes through SDL now.
    engine::Application::SetClipboardText("群号 123456");
    // Asking SDL directly shows that the text left the engine; the engine's own getter further
    // down would also pass with a private copy. SDL allocates the string, so it has to go back
    // through SDL_free.
    char* sdlText = SDL_GetClipboardText();
    EXPECT_STREQ(sdlText, "群号 123456");
    SDL_free(sdlText);
    EXPECT_EQ(engine::Application::GetClipboardText(), "群号 123456");
    {
        engine::LogCapture log;
        // Only the refusal is tested, so no browser is started: the scheme is not a web one, the
        // call returns false and a warning says why.
        EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a web link"));
    }

    // Text input runs only while a field has the focus.
    struct Field : engine::TextInputReceiver {
        // The receiver ignores its input, as the test needs it just as something that can hold the
        // focus.
        void OnTextInput(std::string_view) override {}
        void OnBackspace() override {}
        void OnSubmit() override {}
    } field;
    // SDL 2 may switch text input on by itself when video starts, so this also checks that it is
    // off before a field asks for it.
    EXPECT_FALSE(SDL_IsTextInputActive());
    engine::TextInput::Focus(&field);
    EXPECT_TRUE(SDL_IsTextInputActive());
    engine::TextInput::Unfocus(&field);
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Resizing keeps the portrait area whole, letterboxed.
    SDL_Window* window = nullptr;
    // SDL numbers its windows from 1 and returns null for an id without a window, so the loop
    // stops at the lowest live one. The bound of 1000 ends the search if there is none.
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    struct Size {
        int w, h, screenW, screenH;
    } sizes[] = {{1080, 1920, 1080, 1920}, {1600, 900, 507, 900}, {540, 1500, 540, 960}};
    // The limiting side decides. 1080 × 1920 fits exactly; 1600 × 900 is limited by height, and
    // 900 × 9 / 16 = 506.25 is expected as 507, not 506; 540 × 1500 is limited by width, so the
    // height becomes 540 × 16 / 9 = 960.
    for (const auto& sz : sizes) {
        SDL_SetWindowSize(window, sz.w, sz.h);
        Frames(1);
        EXPECT_EQ(engine::Screen::width(), sz.screenW) << sz.w << "x" << sz.h;
        EXPECT_EQ(engine::Screen::height(), sz.screenH) << sz.w << "x" << sz.h;
    }

    // Focus and pause are separate states: losing the focus clears IsFocused, while minimising and
    // restoring switch IsPaused. Each event gets its own frame so that its effect is seen alone.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_FALSE(engine::Application::IsFocused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(engine::Application::IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(engine::Application::IsPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Step is called directly because its return value is the point: false tells the main loop to
    // end once a quit event has been pumped.
    EXPECT_FALSE(engine::Engine::Step(1.0f / 60));
}

TEST_F(RendererTest, EngineShutdownClosesTheRenderer) {
    ASSERT_TRUE(Renderer::StartWindow(DummyWindow(540, 960)));
    Frames(2);
    engine::Engine::Shutdown();
    EXPECT_FALSE(Renderer::IsStarted());
    // The fonts go with the renderer, so a pointer taken from Fonts() must not be kept across a
    // shutdown.
    EXPECT_EQ(Renderer::Fonts(), nullptr);
    // Back to the in-memory clipboard, and frames run without a window.
    engine::Application::SetClipboardText("x");
    EXPECT_EQ(engine::Application::GetClipboardText(), "x");
    Frames(2);
}

TEST_F(RendererTest, HeadlessOpensFontsAndWritesScreenshots) {
    RendererOptions o;
    o.width = 360;
    o.height = 640;
    ASSERT_TRUE(Renderer::StartHeadless(o));
    EXPECT_FALSE(Renderer::IsWindowed());
    EXPECT_EQ(engine::Screen::width(), 360);
    EXPECT_EQ(engine::Screen::height(), 640);
    ASSERT_NE(Renderer::Fonts(), nullptr);
    // Pins the family that was really opened, so the test also depends on this font being found on
    // the machine.
    EXPECT_EQ(Renderer::Fonts()->FamilyName(), "Noto Sans CJK SC");
    Frames(2);

    // The colour changes after the last frame, and no frame runs before the screenshot. The blue
    // pixel below therefore shows that SaveScreenshot uses the current clear colour rather than
    // that of an earlier picture.
    Renderer::SetClearColor(engine::Color(0, 0, 1, 1));
    testsupport::TempDir dir;
    ASSERT_TRUE(Renderer::SaveScreenshot(dir / "shot.png"));
    SDL_Surface* s = IMG_Load((dir / "shot.png").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 640);
    // The PNG loader chooses its own pixel layout, so the picture is converted before it is read
    // as 32-bit words. Opaque blue in ARGB is then 0xFF0000FF.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(static_cast<uint32_t*>(argb->pixels)[0], 0xFF0000FFu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);

    engine::LogCapture log;
    // A missing folder is reported as false, so a caller has to create the path first.
    EXPECT_FALSE(Renderer::SaveScreenshot(dir / "no" / "such" / "folder.png"));
}

namespace {

// A page with a background picture (red on the left, blue on the right)
// over the whole canvas and a small badge on it.
const char* kBackdropPanel = R"({
  "name": "BackdropPanel",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Background",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
      "components": [ { "type": "Image", "fields": { "sprite": "Ramp" } } ] },
    { "name": "Badge",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [100, 200], "sizeDelta": [120, 80] } },
      "components": [ { "type": "Image", "fields": { "color": "#20D020" } } ] }
  ]
})";
// Without coordinates an SVG gradient runs from left to right, so the colour tells the column. The
// last literal needs its own delimiter because url(#g)" contains the two characters that would end
// a plain raw string.
const char* kRamp =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><defs><linearGradient id="g">)"
    R"(<stop offset="0" stop-color="#FF0000"/><stop offset="1" stop-color="#0000FF"/></linearGradient></defs>)"
    R"svg(<rect width="16" height="16" fill="url(#g)"/></svg>)svg";

// A page drawn under another: its own full-screen picture (flat green) and
// a few badges, then the top page's background (the ramp) and its badge.
const char* kCoveredPage = R"({
  "name": "CoveredPage",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Under",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
      "components": [ { "type": "Image", "fields": { "sprite": "Flat" } } ] },
    { "name": "Badge1", "transform": { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [100, 300], "sizeDelta": [40, 40] } },
      "components": [ { "type": "Image", "fields": { "color": "#D02020" } } ] },
    { "name": "Badge2", "transform": { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [200, 300], "sizeDelta": [40, 40] } },
      "components": [ { "type": "Image", "fields": { "color": "#D02020" } } ] },
    { "name": "Badge3", "transform": { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [300, 300], "sizeDelta": [40, 40] } },
      "components": [ { "type": "Image", "fields": { "color": "#D02020" } } ] },
    { "name": "Background",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
      "components": [ { "type": "Image", "fields": { "sprite": "Ramp" } } ] },
    { "name": "Badge",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [100, 200], "sizeDelta": [120, 80] } },
      "components": [ { "type": "Image", "fields": { "color": "#20D020" } } ] }
  ]
})";
// Pure green has neither red nor blue, so it cannot pass for either end of the ramp.
const char* kFlat =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#00FF00"/></svg>)";

// Gives null if no window with an id below 1000 exists; callers check that before they read
// pixels.
SDL_Window* TheWindow() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    return window;
}
// The surface is fetched anew on each call because SDL invalidates it when the window is resized.
// The pitch counts bytes, so the row is found before the cast to 32-bit pixels, and the mask drops
// the top byte, which carries no colour. x and y count from the window's top left, bars included,
// and must lie inside it.
uint32_t WindowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
}

// A window showing the backdrop panel, two frames in; null (and a failure) if it could not.
engine::GameObject* ShowBackdropPanel(const RendererOptions& window) {
    // The component types and the picture are registered before the panel is made, since its JSON
    // refers to both by name. The picture outlives this function: a test that calls it unregisters
    // "Ramp" itself.
    engine::RegisterEngineComponents();
    if (!engine::ImageLibrary::Register("Ramp", kRamp) || !Renderer::StartWindow(window)) {
        ADD_FAILURE() << "no window: " << Renderer::LastError();
        return nullptr;
    }
    auto tmpl = engine::TemplateAsset::Parse({"BackdropPanel", "BackdropPanel.json", "test/BackdropPanel.json"},
                                             kBackdropPanel);
    engine::GameObject* panel = tmpl ? tmpl->Instantiate() : nullptr;
    if (!panel) ADD_FAILURE() << "the panel was not made";
    // Frames belongs to the fixture and is out of reach here, so the engine is stepped directly. A
    // caller has to check for null before using the panel.
    for (int i = 0; i < 2; ++i) engine::Engine::Step(1.0f / 60.0f);
    return panel;
}

}  // namespace

TEST_F(RendererTest, TheWindowSendsOnlyWhatChangedAndTheBackgroundFillsTheBars) {
    // 60 pixels wider than the portrait frame: a 30-pixel bar on each side.
    engine::GameObject* panel = ShowBackdropPanel(DummyWindow(600, 960));
    ASSERT_NE(panel, nullptr);
    const engine::WindowPresenter* presenter = Renderer::Presenter();
    ASSERT_NE(presenter, nullptr);
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);

    // Inside the frame: the painting. Beside it: the background mirrored
    // about the frame's edges, red on the left, blue on the right, no black.
    for (int y : {5, 480, 950}) {
        // The frame covers columns 30 to 569. A mirrored pair on the left adds up to 59 (29 and
        // 30, 0 and 59), on the right to 1139 (570 and 569, 599 and 540).
        EXPECT_EQ(WindowPixel(window, 29, y), WindowPixel(window, 30, y)) << y;
        EXPECT_EQ(WindowPixel(window, 0, y), WindowPixel(window, 59, y)) << y;
        EXPECT_EQ(WindowPixel(window, 570, y), WindowPixel(window, 569, y)) << y;
        EXPECT_EQ(WindowPixel(window, 599, y), WindowPixel(window, 540, y)) << y;
        EXPECT_GT(WindowPixel(window, 10, y) >> 16, 0xC0u) << std::hex << WindowPixel(window, 10, y);
        EXPECT_GT(WindowPixel(window, 590, y) & 0xFF, 0xC0u) << std::hex << WindowPixel(window, 590, y);
    }
    // The badge: 120 × 80 canvas units at (100, 200) from the bottom left, half size on screen.
    EXPECT_EQ(WindowPixel(window, 30 + 80, 960 - 130), 0x20D020u);

    // Nothing changes: nothing is painted or sent.
    Frames(1);
    EXPECT_FALSE(presenter->LastStats().presented);
    EXPECT_EQ(presenter->LastStats().pixels, 0u);
    // The commands are still counted, so the frame was drawn up and found equal to the last one,
    // not skipped.
    EXPECT_GT(presenter->LastStats().commands, 0u);

    // The badge moves: only around where it was and where it is now.
    auto* badge = panel->FindChild("Badge")->GetComponent<engine::RectTransform>();
    ASSERT_NE(badge, nullptr);
    // At half size the badge moves from columns 50..110 of the frame to 200..260, so the probe at
    // 230 hits the new place and the one at 80 the old.
    badge->SetAnchoredPosition({400, 200});
    Frames(1);
    EXPECT_TRUE(presenter->LastStats().presented);
    EXPECT_FALSE(presenter->LastStats().whole);
    // The limit is 51840 pixels. The two places of the badge take 60 × 40 each, 4800 together,
    // which leaves ample room for margins.
    EXPECT_LT(presenter->LastStats().pixels, 540u * 960u / 10u);
    EXPECT_EQ(WindowPixel(window, 30 + 230, 960 - 130), 0x20D020u);
    EXPECT_NE(WindowPixel(window, 30 + 80, 960 - 130), 0x20D020u) << "the old place is painted over";

    // A new size is painted whole, bars above and below now.
    SDL_SetWindowSize(window, 540, 1100);
    // 1100 − 960 leaves 140 rows, 70 above and 70 below, so the frame covers rows 70 to 1029 and
    // the checks compare the pixels on both sides of its edges.
    Frames(1);
    EXPECT_TRUE(presenter->LastStats().whole);
    EXPECT_EQ(WindowPixel(window, 270, 69), WindowPixel(window, 270, 70));
    EXPECT_EQ(WindowPixel(window, 270, 1030), WindowPixel(window, 270, 1029));
    engine::ImageLibrary::Unregister("Ramp");
}

TEST_F(RendererTest, TheWindowIsPaintedInItsOwnPixelsAndShowsAWholePaintAfterEveryChangeAndResize) {
    engine::GameObject* panel = ShowBackdropPanel(DummyWindow(540, 960));
    ASSERT_NE(panel, nullptr);
    auto* badge = panel->FindChild("Badge")->GetComponent<engine::RectTransform>();
    ASSERT_NE(badge, nullptr);
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    const engine::WindowPresenter* presenter = Renderer::Presenter();
    ASSERT_NE(presenter, nullptr);
    // Both pointers are looked up on each call, as a resize replaces the surface and an address
    // kept from before would no longer count.
    auto drawsIntoTheWindow = [&] {
        return presenter->Pixels() && presenter->Pixels()->pixels == SDL_GetWindowSurface(window)->pixels;
    };
    // What the window shows against the same frame painted whole off screen.
    auto wrongPixels = [&] {
        // The reference uses the same fonts and clear colour, so a difference points to the
        // window's partial painting. Window and frame coordinates match only at 540 × 960, where
        // there are no bars; the lambda must not be used at another size.
        engine::OffscreenTarget whole(540, 960, Renderer::Fonts());
        whole.Render(Renderer::ClearColor());
        int wrong = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) wrong += WindowPixel(window, x, y) != (whole.PixelAt(x, y) & 0xFFFFFFu);
        return wrong;
    };
    EXPECT_TRUE(drawsIntoTheWindow()) << "the window's own pixels, not a copy of them";
    EXPECT_EQ(wrongPixels(), 0);

    // The steps of 61 and 23 canvas units are 30.5 and 11.5 pixels on screen, so odd moves put the
    // badge's edges on half pixels. It is 60 pixels wide, so the old and new places overlap too.
    for (int i = 0; i < 5; ++i) {
        badge->SetAnchoredPosition({160.0f + 61.0f * static_cast<float>(i), 220.0f + 23.0f * static_cast<float>(i)});
        Frames(1);
        EXPECT_TRUE(presenter->LastStats().presented) << i;
        EXPECT_FALSE(presenter->LastStats().whole) << i;
        EXPECT_EQ(wrongPixels(), 0) << "after move " << i;
    }
    // The window gives new pixels on a resize, even back to the same size
    // within one frame: they are painted whole.
    SDL_SetWindowSize(window, 600, 960);
    SDL_SetWindowSize(window, 540, 960);
    badge->SetAnchoredPosition({300, 500});
    Frames(1);
    EXPECT_TRUE(presenter->LastStats().whole);
    EXPECT_TRUE(drawsIntoTheWindow());
    EXPECT_EQ(wrongPixels(), 0) << "after the resize";
    engine::ImageLibrary::Unregister("Ramp");
}

TEST_F(RendererTest, TheBarsShowTheTopmostFullScreenPictureWhereverItIsDrawn) {
    engine::RegisterEngineComponents();
    ASSERT_TRUE(engine::ImageLibrary::Register("Ramp", kRamp));
    ASSERT_TRUE(engine::ImageLibrary::Register("Flat", kFlat));
    ASSERT_TRUE(Renderer::StartWindow(DummyWindow(600, 960))) << Renderer::LastError();
    auto tmpl = engine::TemplateAsset::Parse({"CoveredPage", "CoveredPage.json", "test/CoveredPage.json"}, kCoveredPage);
    ASSERT_NE(tmpl, nullptr);
    // The flat picture is the first child and the ramp comes after three badges, so taking the
    // first full-screen picture found would give the wrong bars.
    ASSERT_NE(tmpl->Instantiate(), nullptr);
    Frames(2);
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    // The ramp, drawn sixth over the covered page, mirrored: red on the
    // left, blue on the right; not the green nobody sees in the frame.
    for (int y : {5, 480, 950}) {
        EXPECT_EQ(WindowPixel(window, 29, y), WindowPixel(window, 30, y)) << y;
        EXPECT_EQ(WindowPixel(window, 570, y), WindowPixel(window, 569, y)) << y;
        // Flat green in the bars would give 0 in both the red and the blue check, so these fail if
        // the covered picture is chosen.
        EXPECT_GT(WindowPixel(window, 10, y) >> 16, 0xC0u) << std::hex << WindowPixel(window, 10, y);
        EXPECT_GT(WindowPixel(window, 590, y) & 0xFF, 0xC0u) << std::hex << WindowPixel(window, 590, y);
    }
    engine::ImageLibrary::Unregister("Ramp");
    engine::ImageLibrary::Unregister("Flat");
}
