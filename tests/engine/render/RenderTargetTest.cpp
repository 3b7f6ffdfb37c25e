#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SurfacePictures.h"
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
#define EXPECT_RGB_NEAR(t, sx, sy, R, G, B)                                          \
    do {                                                                             \
        Rgb px_ = Unpack((t).PixelAt((sx), (sy)));                                   \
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

// A picture of two columns: red on the left, blue on the right.
std::shared_ptr<engine::DecodedImage> TwoColumns() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<uint32_t*>(s->pixels)[0] = 0xFFFF0000u;
    static_cast<uint32_t*>(s->pixels)[1] = 0xFF0000FFu;
    return std::make_shared<engine::DecodedImage>(1000, s);
}

// The same drawing through the renderer only, and with upright shapes
// written straight into the pixels: both must give the same picture.
class RenderTargetTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        target = std::make_unique<engine::RenderTarget>(renderer, nullptr, GetParam() ? surface : nullptr);
        target->Begin(SDL_Rect{0, 0, kW, kH}, Color::Black());
    }
    void TearDown() override {
        target.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t PixelAt(int x, int y) {
        target->End();
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(kH - 1 - y) * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::RenderTarget> target;
};

}  // namespace

TEST_P(RenderTargetTest, FillsRectanglesFromTheBottomLeftWithBlending) {
    Vec2 q[4];
    Quad(q, {4, 2, 10, 6});  // near the bottom
    target->FillQuad(q, Color(1, 0, 0, 1));
    Quad(q, {30, 30, 20, 10});
    target->FillQuad(q, Color(1, 1, 1, 0.5f));
    Quad(q, {0, 0, kW, kH});
    target->FillQuad(q, Color(0, 1, 0, 0));  // fully transparent: nothing

    EXPECT_RGB_NEAR(*this, 5, 3, 255, 0, 0);
    EXPECT_RGB_NEAR(*this, 13, 7, 255, 0, 0);
    EXPECT_RGB_NEAR(*this, 14, 3, 0, 0, 0);  // just right of it
    EXPECT_RGB_NEAR(*this, 5, 8, 0, 0, 0);   // just above it
    EXPECT_RGB_NEAR(*this, 40, 35, 128, 128, 128);
}

TEST_P(RenderTargetTest, RotatedQuadsAndClipRectangles) {
    // A diamond around (20, 24): its centre is covered, the corners of its
    // bounding box are not.
    Vec2 diamond[4] = {{10, 24}, {20, 34}, {30, 24}, {20, 14}};
    target->FillQuad(diamond, Color(0, 0, 1, 1));
    EXPECT_RGB_NEAR(*this, 20, 24, 0, 0, 255);
    EXPECT_RGB_NEAR(*this, 11, 15, 0, 0, 0);
    EXPECT_RGB_NEAR(*this, 29, 33, 0, 0, 0);

    target->SetClip({40, 10, 10, 10});
    Vec2 all[4];
    Quad(all, {32, 0, 32, kH});
    target->FillQuad(all, Color(0, 1, 0, 1));
    target->NoClip();
    EXPECT_RGB_NEAR(*this, 45, 15, 0, 255, 0);
    EXPECT_RGB_NEAR(*this, 39, 15, 0, 0, 0);
    EXPECT_RGB_NEAR(*this, 45, 21, 0, 0, 0);
    EXPECT_RGB_NEAR(*this, 55, 15, 0, 0, 0);

    // An empty clip hides everything until lifted.
    target->SetClip({60, 60, 0, 5});
    target->FillQuad(all, Color(1, 1, 1, 1));
    EXPECT_RGB_NEAR(*this, 35, 5, 0, 0, 0);
}

TEST_P(RenderTargetTest, PicturesAreTintedMirroredAndTurned) {
    auto pic = TwoColumns();
    Vec2 q[4];
    const Rect full{0, 0, 1, 1};

    Quad(q, {0, 0, 20, 10});
    target->DrawImage(pic, q, full, Color::White());
    EXPECT_RGB_NEAR(*this, 4, 5, 255, 0, 0);
    EXPECT_RGB_NEAR(*this, 15, 5, 0, 0, 255);

    // Mirrored (negative x scale): the columns swap.
    Vec2 m[4] = {{40, 0}, {40, 10}, {20, 10}, {20, 0}};
    target->DrawImage(pic, m, full, Color::White());
    EXPECT_RGB_NEAR(*this, 24, 5, 0, 0, 255);
    EXPECT_RGB_NEAR(*this, 35, 5, 255, 0, 0);

    // Part of the picture, tinted and at half alpha over black and over white.
    Quad(q, {0, 20, 20, 10});
    target->DrawImage(pic, q, Rect{0.5f, 0, 0.5f, 1}, Color(1, 1, 1, 0.5f));
    EXPECT_RGB_NEAR(*this, 10, 25, 0, 0, 128);
    Quad(q, {20, 20, 10, 10});
    target->FillQuad(q, Color::White());
    target->DrawImage(pic, q, full, Color(0, 1, 1, 0.5f));  // red × cyan: black at half alpha
    EXPECT_RGB_NEAR(*this, 22, 25, 128, 128, 128);
    EXPECT_RGB_NEAR(*this, 28, 25, 128, 128, 255);

    // Turned a quarter counter-clockwise: the left edge is now at the bottom.
    Vec2 r[4] = {{60, 20}, {40, 20}, {40, 40}, {60, 40}};
    target->DrawImage(pic, r, full, Color(1, 1, 1, 1));
    EXPECT_RGB_NEAR(*this, 50, 24, 255, 0, 0);
    EXPECT_RGB_NEAR(*this, 50, 36, 0, 0, 255);

    // Drawn after the turned one (which goes through the renderer), an
    // upright rectangle still lands on top.
    Quad(q, {45, 30, 10, 10});
    target->FillQuad(q, Color(0, 1, 0, 1));
    EXPECT_RGB_NEAR(*this, 50, 36, 0, 255, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, RenderTargetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DirectPixels" : "RendererOnly"; });

// A turned picture goes into the pixels directly instead of through the
// renderer's turning. Each pixel whose centre lies inside the turned
// rectangle takes the picture's pixel under that centre: checked against
// that rule worked out here, and against the renderer's own turning (the
// same picture, the renderer rounding its edges and samples half a pixel
// differently).
TEST(TurnedPictures, EachPixelTakesThePictureUnderItsCentreAsTheRendererTurnsIt) {
    constexpr int w = 128, h = 96;
    // Four quarters of a picture, one of them see-through.
    auto quarter = [](double u, double v) -> uint32_t {
        if (u < 0.5) return v < 0.5 ? 0xFFFF0000u : 0xFF00FF00u;
        return v < 0.5 ? 0xFF0000FFu : 0x80FFFF00u;
    };
    auto pic = rendertest::Picture(1200, 16, 12, [&](int x, int y) { return quarter(x / 16.0, y / 12.0); });
    struct Case {
        float degrees;
        bool mirrored;
        Color tint;
        double halfWidth = 24, halfHeight = 18;
    };
    const Case cases[] = {{10, false, Color::White()},
                          {30, false, Color::White()},
                          {45, true, Color::White()},
                          {77, false, Color(1, 0.5f, 0.5f, 1)},
                          {135, false, Color(1, 1, 1, 0.5f)},
                          {200, true, Color::White()},
                          {300, false, Color::White()},
                          {33, false, Color(0.5f, 1, 1, 0.75f), 400, 300},  // over all the surface and far beyond
                          {60, false, Color::White(), 30, 0.4}};            // a thread thinner than a pixel
    for (const Case& k : cases) {
        const double a = k.degrees * 3.14159265358979 / 180.0, c = std::cos(a), sn = std::sin(a);
        const double hw = k.mirrored ? -k.halfWidth : k.halfWidth, hh = k.halfHeight;
        const bool usual = k.halfWidth == 24;
        const double local[4][2] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
        double corner[4][2];
        Vec2 q[4];
        for (int i = 0; i < 4; ++i) {
            corner[i][0] = 64 + local[i][0] * c - local[i][1] * sn;
            corner[i][1] = 48 + local[i][0] * sn + local[i][1] * c;
            q[i] = {static_cast<float>(corner[i][0]), static_cast<float>(corner[i][1])};
        }
        std::vector<uint32_t> pixels[2];
        uint64_t rendererDraws[2] = {};
        for (int direct = 0; direct < 2; ++direct) {
            SDL_Surface* surface = rendertest::NewSurface(w, h);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            {
                engine::RenderTarget target(renderer, nullptr, direct ? surface : nullptr);
                target.Begin(SDL_Rect{0, 0, w, h}, Color::Black());
                target.DrawImage(pic, q, Rect{0, 0, 1, 1}, k.tint);
                target.End();
                rendererDraws[direct] = target.RendererDraws();
            }
            pixels[direct] = rendertest::PixelsOf(surface);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        EXPECT_EQ(rendererDraws[1], 0u) << k.degrees;
        // The rule: the picture's top-left corner is corner 1, its top edge
        // runs to corner 2 and its left edge down to corner 0 (screen y up).
        const double ox = corner[1][0], oy = corner[1][1];
        const double ax = corner[2][0] - ox, ay = corner[2][1] - oy, dx = corner[0][0] - ox, dy = corner[0][1] - oy;
        const double det = ax * dy - ay * dx;
        int wrong = 0, unlikeRenderer = 0, drawn = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double px = x + 0.5 - ox, py = (h - (y + 0.5)) - oy;
                const double u = (px * dy - py * dx) / det, v = (ax * py - ay * px) / det;
                auto nearEdge = [](double t) {
                    return std::fabs(t) < 1e-3 || std::fabs(t - 0.5) < 1e-3 || std::fabs(t - 1) < 1e-3;
                };
                if (nearEdge(u) || nearEdge(v)) continue;
                Rgb want{0, 0, 0};
                if (u >= 0 && u < 1 && v >= 0 && v < 1) {
                    const uint32_t p = quarter(u, v);
                    const double alpha = (p >> 24) / 255.0 * k.tint.a;
                    want = Rgb{static_cast<int>(std::lround(((p >> 16) & 255) * k.tint.r * alpha)),
                               static_cast<int>(std::lround(((p >> 8) & 255) * k.tint.g * alpha)),
                               static_cast<int>(std::lround((p & 255) * k.tint.b * alpha))};
                    ++drawn;
                }
                const size_t i = static_cast<size_t>(y) * w + x;
                const Rgb got = Unpack(pixels[1][i]), sdl = Unpack(pixels[0][i]);
                wrong += std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 || std::abs(got.b - want.b) > 2;
                unlikeRenderer += std::abs(got.r - sdl.r) > 6 || std::abs(got.g - sdl.g) > 6 || std::abs(got.b - sdl.b) > 6;
            }
        EXPECT_EQ(wrong, 0) << k.degrees << (k.mirrored ? " mirrored" : "");
        if (!usual) continue;
        EXPECT_NEAR(drawn, 48 * 36, 48 * 36 / 20) << k.degrees;
        // The renderer's half pixel shows along the edges and the quarters'
        // borders (about 250 pixels long) only: a picture turned the other
        // way, mirrored or moved by a pixel would differ in far more.
        EXPECT_LT(unlikeRenderer, drawn * 15 / 100) << k.degrees << (k.mirrored ? " mirrored" : "");
    }
}

TEST(OffscreenTarget, PngIsWrittenWholeOrNotAtAll) {
    testsupport::TempDir dir;
    OffscreenTarget off(kW, kH, nullptr);
    ASSERT_TRUE(off.ok());
    off.target().Begin(SDL_Rect{0, 0, kW, kH}, Color::Black());
    Vec2 q[4];
    Quad(q, {8, 8, 8, 8});
    off.target().FillQuad(q, Color(1, 0.5f, 0, 1));
    off.target().End();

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
