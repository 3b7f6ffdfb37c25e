// The main screen's pages painted by the software target with its drawing
// shortcuts and without them (every picture and fill written whole, pixel by
// pixel): the two frames are the same to the pixel, and the shortcuts write
// far fewer pixels.
#include <cstring>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "game/panels/main/MainScreenFixture.h"

namespace mainscreentest {
namespace {

struct Frame {
    std::vector<uint32_t> pixels;
    uint64_t written = 0;
};

Frame Paint(engine::OffscreenTarget& off, bool shortcuts) {
    off.target().SetShortcuts(shortcuts);
    off.Render(engine::Color::Black());
    Frame f;
    f.written = off.target().PixelsWritten();
    const SDL_Surface* s = off.surface();
    f.pixels.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&f.pixels[static_cast<size_t>(y) * s->w], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return f;
}

TEST_F(MainScreenTest, EveryPagePaintsTheSameWithAndWithoutTheDrawingShortcuts) {
    InstallUnlocks();
    OpenScreen();
    engine::OffscreenTarget off(1080, 1920, engine::Renderer::Fonts());
    ASSERT_TRUE(off.ok());
    // The home page first: the screen the shortcuts were made for.
    for (int tab : {3, 1, 2, 4, 5}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        ASSERT_TRUE(ui.Click("BottomResource/BottomChoice" + std::to_string(tab))) << ui.last();
        ui.Frames(3);
        const Frame whole = Paint(off, false);
        const Frame fast = Paint(off, true);
        ASSERT_EQ(fast.pixels.size(), whole.pixels.size());
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < fast.pixels.size(); ++i)
            if (fast.pixels[i] != whole.pixels[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "first at x " << first % 1080 << " y " << first / 1080 << std::hex << ": "
                                 << fast.pixels[first] << " with shortcuts, " << whole.pixels[first] << " without";
        // The full-screen background alone is as many pixels as the screen.
        EXPECT_GT(whole.written, 2u * 1080 * 1920);
        EXPECT_LT(fast.written, whole.written * 3 / 4) << "covered drawing is cut away";
    }
}

}  // namespace
}  // namespace mainscreentest
