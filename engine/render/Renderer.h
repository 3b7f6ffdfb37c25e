#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RendererOptions.h"

namespace engine {

class FontLibrary;
class WindowPresenter;

// The program's renderer. Either a window (painted in software by the
// engine's own painter, only where the picture changed; the canvas
// letterboxed inside a resizable window, the background running on beside it)
// or headless (nothing drawn each frame, but fonts open so that layout
// measures real text). In both modes any frame can be written to PNG with the
// software renderer, without a display.
//
//   engine::Renderer::StartWindow();       // or StartHeadless()
//   ... frames run; each one is drawn in the render phase ...
//   engine::Renderer::SaveScreenshot("x.png");
//   engine::Renderer::Shutdown();          // also done by Engine::Shutdown()
class Renderer {
public:
    // Opens the window and hooks the event pump (platform phase) and the
    // drawing (render phase) into the frame. Returns false, with the reason
    // in LastError(), when there is no display or no renderer.
    static bool StartWindow(const RendererOptions& options = {});
    // Opens the fonts and sets the screen size; draws nothing per frame.
    static bool StartHeadless(const RendererOptions& options = {});
    static void Shutdown();

    static bool IsStarted();
    static bool IsWindowed();
    // "x11", "dummy"... for a window; empty when headless.
    static std::string VideoDriver();
    // "software" for a window; empty when headless.
    static std::string RendererName();
    static std::string LastError();

    // Draws the current state of every canvas to the window (nothing when
    // headless or minimised). Runs in the render phase.
    static void RenderFrame();

    // Renders the current frame at the screen size with the software
    // renderer and writes it as PNG (written aside first, then renamed).
    static bool SaveScreenshot(const std::filesystem::path& path);

    // Colour behind the canvases inside the drawing area.
    static void SetClearColor(Color c);
    static Color ClearColor();

    // The open fonts (null before a start); the text measurer uses them.
    static FontLibrary* Fonts();
    // What puts the frames on the window (null when headless).
    static const WindowPresenter* Presenter();
};

}  // namespace engine
