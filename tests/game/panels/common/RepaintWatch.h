#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/WindowPresenter.h"

namespace testsupport {

// The window's painter on the game's screen as it stands: each Frame paints
// what changed since the last one (the way the window does), Difference
// tells whether the picture kept is the one a whole repaint gives.
class RepaintWatch {
public:
    // A window of this size, the frame filling it: the screen takes its
    // size, as the window's layout makes it.
    RepaintWatch(int width, int height);
    // Paints one frame; its figures.
    const engine::WindowPresenter::Stats& Frame();
    // The first pixel where the kept picture and a whole repaint differ, as
    // text, or where a frame's drawing copied in part from the frame before
    // differs from a fresh recording; empty when they are the same.
    std::string Difference();
    // What a run of frames painted.
    struct Tally {
        int frames = 0;
        uint64_t most = 0;   // pixels of the frame that painted most
        uint64_t total = 0;  // pixels of them all
        int mostAt = -1;     // that frame's number
        std::string difference;  // the first found against a whole repaint
    };
    // Runs `frames` frames, `step` (given the frame's number) before each
    // paint; every `checkEvery`-th frame and the last are compared with a
    // whole repaint.
    Tally Run(int frames, const std::function<void(int)>& step, int checkEvery = 10);

    int width() const { return w_; }
    int height() const { return h_; }
    uint64_t windowPixels() const { return static_cast<uint64_t>(w_) * static_cast<uint64_t>(h_); }
    engine::WindowPresenter& presenter() { return presenter_; }

private:
    int w_, h_;
    engine::WindowPresenter presenter_;
    engine::OffscreenTarget whole_;
};

}  // namespace testsupport
