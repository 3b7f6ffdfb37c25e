// The software target's shortcuts (covered drawing cut away, flat parts of
// pictures filled, opaque ones copied) must give the very pixels that
// drawing everything whole gives.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/ImageLibrary.h"
#include "engine/render/PixelOps.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SurfacePictures.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

// Small on purpose: a screen is 96 * 80 = 7680 pixels, and the random test draws 300 of them twice
// and compares each pixel.
constexpr int kW = 96, kH = 80;

using rendertest::At;
using rendertest::NewSurface;
using rendertest::Picture;
using rendertest::Quad;

// The pictures of a screen: a nine-sliced frame (flat opaque middle, soft
// edges whose rows or columns are one colour), a translucent flat panel, an
// opaque photo, opaque stripes, a sprite with holes, a soft shadow.
struct Pictures {
    // `edge` is the distance to the nearest side. Alpha climbs 60, 108, 156, 204 over the outer
    // four pixels, and from 4 on the pixel is opaque white, which leaves x and y 4 to 7 as the
    // solid middle. The part tables below rely on these thirds.
    std::shared_ptr<engine::DecodedImage> frame = Picture(9001, 12, 12, [](int x, int y) -> uint32_t {
        const int edge = std::min(std::min(x, 11 - x), std::min(y, 11 - y));
        if (edge >= 4) return 0xFFFFFFFFu;
        return (uint32_t(60 + edge * 48) << 24) | 0x00F0E0D0u;
    });
    std::shared_ptr<engine::DecodedImage> panel = Picture(9002, 4, 4, [](int, int) { return 0x80336699u; });
    // Neighbours differ along both axes, so no part wider than one pixel has rows of one colour.
    std::shared_ptr<engine::DecodedImage> photo =
        Picture(9003, 16, 16, [](int x, int y) { return 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 77u; });
    std::shared_ptr<engine::DecodedImage> stripes =
        Picture(9004, 8, 8, [](int, int y) { return 0xFF000000u | uint32_t(y * 30) << 16 | 0x4020u; });
    // Alpha must fit in eight bits before the shift. The sum's largest value, 20 * 9 + 9 * 9 =
    // 261, falls at (9, 9), where x + y = 18 divides by 3 and gives 0 instead.
    std::shared_ptr<engine::DecodedImage> sprite = Picture(9005, 10, 10, [](int x, int y) -> uint32_t {
        const uint32_t a = (x + y) % 3 == 0 ? 0 : (x * y) % 4 == 0 ? 255 : uint32_t(20 * x + 9 * y);
        return a << 24 | uint32_t(25 * x) << 16 | uint32_t(25 * y) << 8 | 200u;
    });
    // Alpha depends on y alone, from 40 at the outer rows to 100 at the middle two, so each row is
    // one colour but none is opaque.
    std::shared_ptr<engine::DecodedImage> shadow = Picture(9006, 8, 8, [](int, int y) {
        return uint32_t(40 + 20 * std::min(y, 7 - y)) << 24 | 0x00402010u;
    });
    // Draw picks from this list with pick(6), so the two counts must change together; a shorter
    // list would be indexed past its end.
    std::vector<std::shared_ptr<engine::DecodedImage>> all() const { return {frame, panel, photo, stripes, sprite, shadow}; }
};

// One random screen's drawing on a fresh target, shortcuts on or off; the
// surface's pixels afterwards.
std::vector<uint32_t> Draw(const Pictures& pics, unsigned seed, bool shortcuts, uint64_t* written = nullptr) {
    SDL_Surface* surface = NewSurface(kW, kH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<uint32_t> pixels;
    {
        // The target lives in its own block so that it is gone before the renderer and surface it
        // was given are destroyed.
        engine::RenderTarget target(renderer, nullptr, surface);
        target.SetShortcuts(shortcuts);
        // Both runs of a seed must draw the same screen, so nothing that takes a number from `rng`
        // may depend on `shortcuts`.
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Quarter-pixel steps around zero: for 96 it is pick(384) - 192 over 4, so -48 to 47.75.
        // Drawing thus starts off the screen and between pixels, and sizes built from it can be
        // zero or negative.
        auto coord = [&](int most) { return static_cast<float>(pick(most * 4) - most / 2 * 4) / 4.0f; };
        target.Begin(SDL_Rect{0, 0, kW, kH}, Color(0.1f, 0.2f, 0.3f, 1));
        const auto list = pics.all();
        // Parts in fractions of a picture: the whole, then three thirds of the 12-pixel frame
        // (middle and two edges), then one that straddles the frame's solid middle and its soft
        // border.
        const Rect nine[] = {{0, 0, 1, 1},           {4 / 12.f, 4 / 12.f, 4 / 12.f, 4 / 12.f},
                             {4 / 12.f, 0, 4 / 12.f, 4 / 12.f}, {0, 4 / 12.f, 4 / 12.f, 4 / 12.f},
                             {0.25f, 0.5f, 0.5f, 0.5f}};
        // White stands twice to come up more often; the last tint has the faintest alpha above
        // zero that eight bits hold.
        const Color tints[] = {Color::White(), Color::White(), Color(1, 1, 1, 0.5f), Color(0.9f, 0.6f, 0.3f, 1),
                               Color(0.5f, 0.8f, 1, 0.2f), Color(1, 1, 1, 1.0f / 255)};
        const int count = 4 + pick(40);
        for (int i = 0; i < count; ++i) {
            Vec2 q[4];
            Quad(q, Rect{coord(kW), coord(kH), 1 + coord(kW), 1 + coord(kH)});
            if (pick(4) == 0) std::swap(q[0], q[3]), std::swap(q[1], q[2]);  // mirrored
            const Color tint = tints[pick(6)];
            switch (pick(10)) {
                case 0: target.FillQuad(q, tint); break;
                case 1: target.SetClip(Rect{coord(kW), coord(kH), coord(kW), coord(kH)}); break;
                case 2: target.NoClip(); break;
                case 3: {
                    // Turned (into the pixels directly, among the upright
                    // drawing) or skewed (by the renderer, between two
                    // batches of direct drawing).
                    const Vec2 turned[4] = {{30, 10}, {10, 30}, {30, 50}, {50, 30}};
                    // Adjacent sides (-10, 20) and (20, 20) do not meet at a right angle, whereas
                    // those of `turned`, (-20, 20) and (20, 20), do.
                    const Vec2 skewed[4] = {{30, 10}, {20, 30}, {40, 50}, {50, 30}};
                    target.DrawImage(list[static_cast<size_t>(pick(6))], pick(2) ? turned : skewed, nine[0], tint);
                    break;
                }
                default: {
                    const auto& pic = list[static_cast<size_t>(pick(6))];
                    // The thirds are cut for the frame's 12 pixels, so the other pictures use just
                    // the whole or the straddling part.
                    const Rect uv = pic == pics.frame ? nine[pick(5)] : nine[pick(2) == 0 ? 0 : 4];
                    if (pick(3) == 0) {
                        // At its own size on whole pixels, the way unscaled copies go.
                        const float x = static_cast<float>(pick(kW)), y = static_cast<float>(pick(kH));
                        // One picture pixel per screen pixel: the frame's middle third is 4 / 12 *
                        // 12 = 4 wide.
                        Quad(q, Rect{x, y, uv.width * pic->width(), uv.height * pic->height()});
                    }
                    target.DrawImage(pic, q, uv, tint);
                }
            }
        }
        target.End();
        if (written) *written = target.PixelsWritten();
        // Copied out after End and before the surface is freed below.
        pixels = rendertest::PixelsOf(surface);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

}  // namespace

TEST(DrawShortcuts, RandomScreensComeOutTheSameToThePixel) {
    const Pictures pics;
    uint64_t withShortcuts = 0, without = 0;
    // The seed alone decides a screen, so the number in a failure message is enough to draw it
    // again.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        uint64_t a = 0, b = 0;
        const auto fast = Draw(pics, seed, true, &a);
        const auto whole = Draw(pics, seed, false, &b);
        withShortcuts += a;
        without += b;
        ASSERT_EQ(fast.size(), whole.size());
        for (size_t i = 0; i < fast.size(); ++i)
            ASSERT_EQ(fast[i], whole[i]) << "screen " << seed << " at x " << i % kW << " y " << i / kW << std::hex
                                         << " with shortcuts " << fast[i] << " without " << whole[i];
    }
    // Summed over all the screens, since a single one may have nothing covered to cut.
    EXPECT_LT(withShortcuts, without) << "covered drawing is cut away";
}

TEST(DrawShortcuts, WhatOpaqueDrawingCoversIsNotDrawn) {
    const Pictures pics;
    // Draws a background and one card over it, and returns how many pixels the target counted as
    // written.
    auto frame = [&](bool shortcuts, const std::shared_ptr<engine::DecodedImage>& top, Color tint) {
        SDL_Surface* surface = NewSurface(kW, kH);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        uint64_t written = 0;
        {
            engine::RenderTarget target(renderer, nullptr, surface);
            target.SetShortcuts(shortcuts);
            target.Begin(SDL_Rect{0, 0, kW, kH}, Color::Black());
            Vec2 q[4];
            Quad(q, Rect{0, 0, kW, kH});
            target.DrawImage(pics.photo, q, Rect{0, 0, 1, 1}, Color::White());  // a full-screen background
            Quad(q, Rect{8, 8, 48, 24});  // large enough to be worth cutting around
            target.DrawImage(top, q, Rect{0, 0, 1, 1}, tint);
            target.End();
            written = target.PixelsWritten();
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return written;
    };
    // With 7680 for the screen and 1152 for the card, drawing whole writes 2 * 7680 + 1152 =
    // 16512. With shortcuts each pixel is written once: 6528 of background and 1152 of card, 7680
    // again. A card that does not cover gives 8832, as the background stays whole beneath it.
    const uint64_t screen = kW * kH, card = 48 * 24;
    // Drawn whole: the clear, the background, the card.
    EXPECT_EQ(frame(false, pics.stripes, Color::White()), 2 * screen + card);
    // The clear under the opaque background and the background under the opaque card go.
    EXPECT_EQ(frame(true, pics.stripes, Color::White()), screen);
    // A tinted opaque card still covers; a faded or translucent one does not.
    EXPECT_EQ(frame(true, pics.stripes, Color(0.5f, 0.5f, 0.5f, 1)), screen);
    EXPECT_EQ(frame(true, pics.stripes, Color(1, 1, 1, 0.9f)), screen + card);
    EXPECT_EQ(frame(true, pics.panel, Color::White()), screen + card);
}

TEST(DrawShortcuts, PartsOfPicturesAreKnownOpaqueOrFlat) {
    const Pictures pics;
    // `rowsUniform` asks for one colour within each row, not across rows. The frame's top edge
    // passes because its alpha changes with y alone, while the left edge fades along x and fails.
    // A part that is empty or reaches past the picture is expected to be neither.
    struct Case {
        const char* what;
        std::shared_ptr<engine::DecodedImage> pic;
        SDL_Rect part;
        bool opaque, rowsUniform;
    } cases[] = {
        {"frame middle", pics.frame, {4, 4, 4, 4}, true, true},
        {"frame top edge", pics.frame, {4, 0, 4, 4}, false, true},
        {"frame left edge", pics.frame, {0, 4, 4, 4}, false, false},
        {"frame middle and one edge pixel", pics.frame, {3, 4, 5, 4}, false, false},
        {"whole frame", pics.frame, {0, 0, 12, 12}, false, false},
        {"translucent panel", pics.panel, {0, 0, 4, 4}, false, true},
        {"photo", pics.photo, {0, 0, 16, 16}, true, false},
        {"one photo column", pics.photo, {5, 0, 1, 16}, true, true},
        {"stripes", pics.stripes, {0, 0, 8, 8}, true, true},
        {"outside the picture", pics.stripes, {4, 4, 8, 8}, false, false},
        {"nothing", pics.stripes, {0, 0, 0, 8}, false, false},
    };
    for (const Case& c : cases) {
        // The second pass asks the same question again, so a remembered answer must equal the
        // first one.
        for (int pass = 0; pass < 2; ++pass) {  // found, then kept
            const engine::PixelOps::Shape shape = c.pic->ShapeOf(c.part);
            EXPECT_EQ(shape.opaque, c.opaque) << c.what;
            EXPECT_EQ(shape.rowsUniform, c.rowsUniform) << c.what;
        }
    }
}
