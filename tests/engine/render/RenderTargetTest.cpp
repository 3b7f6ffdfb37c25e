#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "support/TestSupport.h"

using engine::Color;
using engine::OffscreenTarget;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr int kW = 64, kH = 48;

struct Rgb {
    int r, g, b;
};
Rgb Unpack(uint32_t argb) { return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255), static_cast<int>(argb & 255)}; }

// Pixel checks take screen coordinates (origin bottom left) like the drawing calls.
#define EXPECT_RGB_NEAR(target, sx, sy, R, G, B)                                     \
    do {                                                                             \
        Rgb px_ = Unpack((target).PixelAt((sx), kH - 1 - (sy)));                     \
        EXPECT_NEAR(px_.r, (R), 2) << "at " << (sx) << "," << (sy);                  \
        EXPECT_NEAR(px_.g, (G), 2) << "at " << (sx) << "," << (sy);                  \
        EXPECT_NEAR(px_.b, (B), 2) << "at " << (sx) << "," << (sy);                  \
    } while (0)

void Quad(Vec2 out[4], Rect r) {
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.yMax()};
    out[2] = {r.xMax(), r.yMax()};
    out[3] = {r.xMax(), r.y};
}

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(off.ok());
        off.target().Begin(SDL_Rect{0, 0, kW, kH}, Color::Black());
    }
    OffscreenTarget off{kW, kH, nullptr};
};

// A texture of two columns: red on the left, blue on the right.
SDL_Texture* TwoColumnTexture(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<uint32_t*>(s->pixels)[0] = 0xFFFF0000u;
    static_cast<uint32_t*>(s->pixels)[1] = 0xFF0000FFu;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

TEST_F(RenderTargetTest, FillsRectanglesFromTheBottomLeftWithBlending) {
    Vec2 q[4];
    Quad(q, {4, 2, 10, 6});  // near the bottom
    off.target().FillQuad(q, Color(1, 0, 0, 1));
    Quad(q, {30, 30, 20, 10});
    off.target().FillQuad(q, Color(1, 1, 1, 0.5f));
    Quad(q, {0, 0, kW, kH});
    off.target().FillQuad(q, Color(0, 1, 0, 0));  // fully transparent: nothing

    EXPECT_RGB_NEAR(off, 5, 3, 255, 0, 0);
    EXPECT_RGB_NEAR(off, 13, 7, 255, 0, 0);
    EXPECT_RGB_NEAR(off, 14, 3, 0, 0, 0);  // just right of it
    EXPECT_RGB_NEAR(off, 5, 8, 0, 0, 0);   // just above it
    EXPECT_RGB_NEAR(off, 40, 35, 128, 128, 128);
}

TEST_F(RenderTargetTest, RotatedQuadsAndClipRectangles) {
    // A diamond around (20, 24): its centre is covered, the corners of its
    // bounding box are not.
    Vec2 diamond[4] = {{10, 24}, {20, 34}, {30, 24}, {20, 14}};
    off.target().FillQuad(diamond, Color(0, 0, 1, 1));
    EXPECT_RGB_NEAR(off, 20, 24, 0, 0, 255);
    EXPECT_RGB_NEAR(off, 11, 15, 0, 0, 0);
    EXPECT_RGB_NEAR(off, 29, 33, 0, 0, 0);

    off.target().SetClip({40, 10, 10, 10});
    Vec2 all[4];
    Quad(all, {32, 0, 32, kH});
    off.target().FillQuad(all, Color(0, 1, 0, 1));
    off.target().NoClip();
    EXPECT_RGB_NEAR(off, 45, 15, 0, 255, 0);
    EXPECT_RGB_NEAR(off, 39, 15, 0, 0, 0);
    EXPECT_RGB_NEAR(off, 45, 21, 0, 0, 0);
    EXPECT_RGB_NEAR(off, 55, 15, 0, 0, 0);

    // An empty clip hides everything until lifted.
    off.target().SetClip({60, 60, 0, 5});
    off.target().FillQuad(all, Color(1, 1, 1, 1));
    EXPECT_RGB_NEAR(off, 35, 5, 0, 0, 0);
}

TEST_F(RenderTargetTest, TexturesAreTintedMirroredAndRotated) {
    SDL_Texture* tex = TwoColumnTexture(off.target().sdl());
    ASSERT_NE(tex, nullptr);
    Vec2 q[4];
    const Rect full{0, 0, 1, 1};

    Quad(q, {0, 0, 20, 10});
    off.target().DrawTexture(tex, q, full, Color::White());
    EXPECT_RGB_NEAR(off, 4, 5, 255, 0, 0);
    EXPECT_RGB_NEAR(off, 15, 5, 0, 0, 255);

    // Mirrored (negative x scale): the columns swap.
    Vec2 m[4] = {{40, 0}, {40, 10}, {20, 10}, {20, 0}};
    off.target().DrawTexture(tex, m, full, Color::White());
    EXPECT_RGB_NEAR(off, 24, 5, 0, 0, 255);
    EXPECT_RGB_NEAR(off, 35, 5, 255, 0, 0);

    // Tint and alpha: the blue column at half alpha over black.
    Quad(q, {0, 20, 20, 10});
    off.target().DrawTexture(tex, q, Rect{0.5f, 0, 0.5f, 1}, Color(1, 1, 1, 0.5f));
    EXPECT_RGB_NEAR(off, 10, 25, 0, 0, 128);

    // Rotated by 90 degrees counter-clockwise.
    Vec2 r[4] = {{60, 20}, {40, 20}, {40, 40}, {60, 40}};
    off.target().DrawTexture(tex, r, full, Color(1, 1, 1, 1));
    EXPECT_RGB_NEAR(off, 50, 24, 255, 0, 0);  // the left edge is now at the bottom
    EXPECT_RGB_NEAR(off, 50, 36, 0, 0, 255);
    SDL_DestroyTexture(tex);
}

TEST_F(RenderTargetTest, PngIsWrittenWholeOrNotAtAll) {
    testsupport::TempDir dir;
    Vec2 q[4];
    Quad(q, {8, 8, 8, 8});
    off.target().FillQuad(q, Color(1, 0.5f, 0, 1));
    SDL_RenderPresent(off.target().sdl());

    auto path = dir / "frame.png";
    ASSERT_TRUE(off.SavePng(path));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame.png.part"));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(back);
    ASSERT_EQ(argb->w, kW);
    ASSERT_EQ(argb->h, kH);
    auto at = [&](int x, int y) {
        return static_cast<uint32_t*>(argb->pixels)[static_cast<size_t>(y) * (argb->pitch / 4) + x];
    };
    EXPECT_EQ(at(10, kH - 1 - 10), 0xFFFF8000u);
    EXPECT_EQ(at(30, 5), 0xFF000000u);
    SDL_FreeSurface(argb);

    engine::LogCapture log;
    EXPECT_FALSE(off.SavePng(dir / "missing-folder" / "frame.png"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "screenshot"));
}
