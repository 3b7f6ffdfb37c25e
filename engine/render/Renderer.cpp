#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/EventPump.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Letterbox.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/PlatformServices.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WindowPresenter.h"

namespace engine {
namespace {

struct State {
    bool started = false;
    bool windowed = false;
    RendererOptions options;
    std::unique_ptr<FontLibrary> fonts;
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowPresenter> presenter;
    EventPump pump;
    Letterbox box;
    std::string driver, rendererName, lastError;
    bool videoStarted = false;
    std::vector<int> hooks;
    Color clear{0.0f, 0.0f, 0.0f, 1.0f};
};
State& S() {
    static State s;
    return s;
}

bool Fail(std::string message) {
    Log::Errorf("[Render] {}", message);
    S().lastError = std::move(message);
    return false;
}

// Drivers SDL picks when no display answers: a window there shows nothing.
bool IsInvisibleDriver(std::string_view d) { return d == "offscreen" || d == "dummy"; }

void UpdateLayout() {
    auto& s = S();
    int w = 0, h = 0;
    if (s.window) SDL_GetWindowSizeInPixels(s.window, &w, &h);
    Letterbox box = Letterbox::Fit(w, h, s.options.aspectWidth, s.options.aspectHeight);
    // A minimised window can report no size at all: the layout keeps the last one.
    if (box.width <= 0 || box.height <= 0) return;
    s.box = box;
    PlatformServices::SetScreenSize(s.box.width, s.box.height);
}

void OpenFonts() {
    auto& s = S();
    s.fonts = std::make_unique<FontLibrary>();
    s.fonts->Open(s.options.fonts);  // without fonts text is skipped, not fatal
    PlatformServices::InstallTextMeasurer(s.fonts.get());
}

void AddHooks() {
    auto& s = S();
    if (s.windowed) s.hooks.push_back(Engine::AddHook(FramePhase::Platform, [] { S().pump.Pump(); }));
    s.hooks.push_back(Engine::AddHook(FramePhase::Render, [] { Renderer::RenderFrame(); }));
    // A reset of the engine (the end of the program, or of a test) closes
    // the renderer too.
    s.hooks.push_back(Engine::AddHook(FramePhase::Shutdown, [] { Renderer::Shutdown(); }));
}

}  // namespace

bool Renderer::StartWindow(const RendererOptions& options) {
    Shutdown();
    auto& s = S();
    s.options = options;
    s.lastError.clear();
    // The program handles Ctrl-C and SIGTERM itself (an orderly quit).
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // The window's own pixels, not a texture of a renderer made behind our back.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // SDL_SetHint would lose to SDL_VIDEODRIVER in the environment. Without a
    // name, a driver forced by an earlier start no longer applies.
    if (!options.videoDriver.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail(std::string("no display: ") + SDL_GetError() + " (run with --headless)");
    s.videoStarted = true;
    const char* drv = SDL_GetCurrentVideoDriver();
    s.driver = drv ? drv : "";
    if (options.videoDriver.empty() ? IsInvisibleDriver(s.driver) : s.driver != options.videoDriver) {
        std::string d = s.driver;
        Shutdown();
        return Fail("no display: the video driver is \"" + d + "\" (run with --headless)");
    }
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width > 0 ? options.width : 540, options.height > 0 ? options.height : 960,
                                flags);
    if (!s.window) {
        std::string err = SDL_GetError();
        Shutdown();
        return Fail("window not created: " + err);
    }
    // The window shows what the engine's own painter draws, handed over
    // rectangle by rectangle as it changes: straight to the display's own
    // window pixels, not through a texture of an accelerated renderer (which
    // would redraw and upload the whole window at every change, and on a
    // machine without a working graphics driver rasterise it in software).
    s.rendererName = "software";
    s.started = true;
    s.windowed = true;
    OpenFonts();
    s.presenter = std::make_unique<WindowPresenter>(s.fonts.get());
    s.pump = EventPump{};
    s.pump.letterbox = [] { return S().box; };
    s.pump.pixelScale = [] {
        auto& st = S();
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(st.window, &ww, &wh);
        SDL_GetWindowSizeInPixels(st.window, &pw, &ph);
        if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return Vec2{1, 1};
        return Vec2{static_cast<float>(pw) / ww, static_cast<float>(ph) / wh};
    };
    s.pump.resized = [](int, int) {
        UpdateLayout();
        // The window's pixels are new (and may be where the old ones were).
        if (S().presenter) S().presenter->Invalidate();
    };
    s.pump.exposed = [] {
        if (S().presenter) S().presenter->Invalidate();
    };
    UpdateLayout();
    PlatformServices::InstallWindowHooks();
    AddHooks();
    Log::Infof("[Render] window {} x {} on \"{}\" with the {} renderer", options.width, options.height, s.driver,
               s.rendererName);
    return true;
}

bool Renderer::StartHeadless(const RendererOptions& options) {
    Shutdown();
    auto& s = S();
    s.options = options;
    s.lastError.clear();
    s.started = true;
    s.windowed = false;
    OpenFonts();
    const bool sized = options.width > 0 && options.height > 0;
    s.box = Letterbox::Fit(sized ? options.width : 540, sized ? options.height : 960, options.aspectWidth,
                           options.aspectHeight);
    PlatformServices::SetScreenSize(s.box.width, s.box.height);
    AddHooks();
    return true;
}

void Renderer::Shutdown() {
    auto& s = S();
    for (int id : s.hooks) Engine::RemoveHook(id);
    s.hooks.clear();
    if (s.started) {
        PlatformServices::RemoveTextMeasurer();
        if (s.windowed) PlatformServices::RemoveWindowHooks();
    }
    s.presenter.reset();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.videoStarted = false;
    s.fonts.reset();
    if (s.started) ImageLibrary::Clear();  // decoded pictures go with the renderer
    s.pump = EventPump{};
    s.started = false;
    s.windowed = false;
    s.driver.clear();
    s.rendererName.clear();
    s.clear = Color::Black();
}

bool Renderer::IsStarted() { return S().started; }
bool Renderer::IsWindowed() { return S().windowed; }
std::string Renderer::VideoDriver() { return S().driver; }
std::string Renderer::RendererName() { return S().rendererName; }
std::string Renderer::LastError() { return S().lastError; }
FontLibrary* Renderer::Fonts() { return S().fonts.get(); }
const WindowPresenter* Renderer::Presenter() { return S().presenter.get(); }
void Renderer::SetClearColor(Color c) { S().clear = c; }
Color Renderer::ClearColor() { return S().clear; }

void Renderer::RenderFrame() {
    auto& s = S();
    if (!s.windowed || !s.presenter || s.pump.minimised()) return;
    s.presenter->Present(s.window, s.box, s.clear);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    auto& s = S();
    Vec2 size = PlatformServices::ScreenSize();
    // Without a started renderer the fonts are opened for this picture only.
    std::unique_ptr<FontLibrary> ownFonts;
    FontLibrary* fonts = s.fonts.get();
    if (!fonts) {
        ownFonts = std::make_unique<FontLibrary>();
        ownFonts->Open(s.options.fonts);
        fonts = ownFonts.get();
    }
    OffscreenTarget off(static_cast<int>(size.x), static_cast<int>(size.y), fonts);
    if (!off.ok()) return Fail("screenshot: no off-screen renderer");
    off.Render(s.clear);
    if (!off.SavePng(path)) return Fail("screenshot " + path.string() + " not written");
    Log::Infof("[Render] screenshot written: {}", path.string());
    return true;
}

}  // namespace engine
