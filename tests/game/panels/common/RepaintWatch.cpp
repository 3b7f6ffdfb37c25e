/*
 * Paints the screen as a window would and compares the picture kept from those partial paints with
 * one painted whole. Run calls the caller's step, paints through Frame and asks Difference at
 * intervals. Both pictures start from black, and a Frame has to come before Difference for there
 * to be a kept picture to compare.
 */
#include "game/panels/common/RepaintWatch.h"

#include <cstdio>
#include <cstring>

#include "engine/render/Letterbox.h"
#include "engine/render/PlatformServices.h"
#include "engine/render/Renderer.h"

namespace testsupport {
// The class declares w_ and h_ before whole_, so they are already set when whole_ is built from
// them.
RepaintWatch::RepaintWatch(int width, int height)
    : w_(width), h_(height), presenter_(engine::Renderer::Fonts()), whole_(w_, h_, engine::Renderer::Fonts()) {
    engine::PlatformServices::SetScreenSize(w_, h_);
    // Every frame that copies parts of the last one is checked against a
    // fresh recording of the whole tree as well.
    presenter_.CheckKeptDrawing(true);
}

const engine::WindowPresenter::Stats& RepaintWatch::Frame() {
    presenter_.Paint(w_, h_, engine::Letterbox::Fit(w_, h_, w_, h_), engine::Color::Black());
    return presenter_.LastStats();
}

RepaintWatch::Tally RepaintWatch::Run(int frames, const std::function<void(int)>& step, int checkEvery) {
    Tally t;
    for (int f = 0; f < frames; ++f) {
        step(f);
        const uint64_t px = Frame().pixels;
        ++t.frames;
        t.total += px;
        // A tie keeps the earlier frame; if no frame paints a pixel, mostAt stays -1.
        if (px > t.most) t.most = px, t.mostAt = f;
        // With checkEvery 10 and 25 frames this compares frames 9, 19 and 24, stopping after the
        // first difference; checkEvery must not be 0.
        if (t.difference.empty() && (f % checkEvery == checkEvery - 1 || f == frames - 1)) {
            t.difference = Difference();
            if (!t.difference.empty()) t.difference = "frame " + std::to_string(f) + ": " + t.difference;
        }
    }
    return t;
}

std::string RepaintWatch::Difference() {
    if (!presenter_.KeptDrawingFault().empty()) return presenter_.KeptDrawingFault();
    const SDL_Surface* kept = presenter_.Pixels();
    if (!kept || !whole_.ok()) return "nothing painted";
    whole_.Render(engine::Color::Black());
    const SDL_Surface* w = whole_.surface();
    for (int y = 0; y < h_; ++y) {
        // Rows are stepped by pitch, which may be larger than four bytes times w_.
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(kept->pixels) + y * kept->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(w->pixels) + y * w->pitch);
        if (std::memcmp(a, b, static_cast<size_t>(w_) * 4) == 0) continue;
        for (int x = 0; x < w_; ++x)
            if (a[x] != b[x]) {
                char text[128];
                std::snprintf(text, sizeof text, "x %d y %d: region paint %08x, whole repaint %08x", x, y, a[x], b[x]);
                return text;
            }
    }
    return {};
}

}  // namespace testsupport
