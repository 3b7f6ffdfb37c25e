#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace engine {

class FontLibrary;
class RenderTarget;

// Puts the canvases on a window the way the off-screen target paints them
// (software, with its drawing shortcuts), repainting only what changed.
//
// Each frame the painter's drawing is recorded, not drawn, and compared
// with the last frame's: only the rectangles where the two differ are
// painted again, into the window's own pixels where their layout allows
// (else into a copy of them), and handed to the window
// (SDL_UpdateWindowSurfaceRects). A frame where nothing changed paints and
// sends nothing. A new window size, a new clear colour or a change too big
// to compare repaints everything.
//
// The bars beside the drawing area show the frame's backdrop (a picture
// that covers the whole area, such as a background: the topmost opaque one)
// mirrored outwards, so the background goes on past the portrait frame; the
// panels stay inside it.
class WindowPresenter {
public:
    explicit WindowPresenter(FontLibrary* fonts);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Paints what changed onto the window's surface and shows it. `box` is
    // the drawing area in window pixels.
    void Present(SDL_Window* window, const Letterbox& box, Color clear);
    // The painting half of Present, into Pixels() for a window of the given
    // size: the rectangles (window pixels) painted anew, none when nothing
    // changed. Needs no window.
    const std::vector<SDL_Rect>& Paint(int windowWidth, int windowHeight, const Letterbox& box, Color clear);
    // Forgets the last frame: the next one is painted whole.
    void Invalidate() { whole_ = true; }

    // What the last Present did, for checks and the benchmark.
    struct Stats {
        bool presented = false;    // anything was sent to the window
        bool whole = false;        // the whole window was painted
        size_t regions = 0;        // rectangles painted
        uint64_t pixels = 0;       // pixels inside them
        size_t commands = 0;       // drawing commands of the frame
        bool recorded = false;     // the canvases were walked and recorded anew
        uint64_t keptSubtrees = 0;  // subtrees copied from the last frame's recording
    };
    const Stats& LastStats() const { return stats_; }
    // The window-sized picture the window shows (null before the first
    // frame): a view of the window's own pixels when it draws into them.
    SDL_Surface* Pixels() const { return canvas_; }

    // For checks: each frame recorded with parts kept from the frame before
    // is recorded again afresh and the two compared; the first difference
    // found is told here (empty while they agree).
    void CheckKeptDrawing(bool on) { checkKept_ = on; }
    const std::string& KeptDrawingFault() const { return keptFault_; }

private:
    // `into`: the window's surface, drawn into directly when it can be.
    bool EnsureCanvas(int w, int h, SDL_Surface* into);
    const std::vector<SDL_Rect>& PaintInto(int windowWidth, int windowHeight, const Letterbox& box, Color clear,
                                           SDL_Surface* into);
    void PaintBars(const Letterbox& box, Color clear);
    // The backdrop command's index in the current list, or -1.
    int FindBackdrop(const Letterbox& box) const;

    // Everything the recorded picture depends on, by its change counters:
    // when none moved since the last recorded frame, that frame would be
    // recorded again exactly, so it is not.
    struct Marks {
        uint64_t seen = 0, screen = 0, measurer = 0, pictures = 0;
        bool operator==(const Marks&) const = default;
    };
    static Marks CurrentMarks();

    FontLibrary* fonts_;
    SDL_Surface* canvas_ = nullptr;
    SDL_Surface* viewOf_ = nullptr;  // the window surface canvas_ shows the pixels of, if it does
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderTarget> target_;
    DrawList lists_[2];
    int current_ = 0;
    bool whole_ = true;
    Letterbox lastBox_{};
    Color lastClear_{};
    Marks lastMarks_{};
    size_t lastCommands_ = 0;
    DrawList bars_, lastBars_;
    bool checkKept_ = false;
    DrawList afresh_;
    std::string keptFault_;
    std::vector<SDL_Rect> regions_, insides_, sent_;
    Stats stats_;
};

}  // namespace engine
