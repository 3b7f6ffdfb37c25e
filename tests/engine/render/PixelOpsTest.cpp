#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/render/PixelOps.h"

using namespace engine;

namespace {

struct Px {
    double a, r, g, b;
};
Px Split(uint32_t p) { return {double(p >> 24), double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)}; }

// Straight-alpha "blend" as SDL defines it, in floating point.
uint32_t Reference(uint32_t src, uint32_t dst, SDL_Color mod) {
    Px s = Split(src), d = Split(dst);
    double a = s.a * mod.a / 255.0 / 255.0;
    auto ch = [&](double sc, double m, double dc) { return std::lround(sc * m / 255.0 * a + dc * (1 - a)); };
    long outA = std::lround(a * 255 + d.a * (1 - a));
    return (uint32_t(outA) << 24) | (uint32_t(ch(s.r, mod.r, d.r)) << 16) | (uint32_t(ch(s.g, mod.g, d.g)) << 8) |
           uint32_t(ch(s.b, mod.b, d.b));
}

bool Close(uint32_t x, uint32_t y) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((x >> shift) & 255) - int((y >> shift) & 255)) > 1) return false;
    return true;
}

SDL_Surface* Surface(int w, int h, uint32_t fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, fill);
    return s;
}
uint32_t& At(SDL_Surface* s, int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }

}  // namespace

// Rows of odd widths run both the four-pixel and the one-pixel paths.
TEST(PixelOps, BlendsLikeTheFormulaForEveryAlphaAndTint) {
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {0, 255, 128, 255}, {200, 100, 50, 77}};
    for (SDL_Color mod : tints) {
        SDL_Surface* src = Surface(11, 1, 0);
        for (int x = 0; x < 11; ++x)  // clear, opaque and everything between
            At(src, x, 0) = (uint32_t(x * 255 / 10) << 24) | (uint32_t(40 + x * 20) << 16) | (uint32_t(250 - x * 7) << 8) | 9u;
        SDL_Surface* dst = Surface(11, 1, 0xC0306090u);
        PixelOps::Blit(dst, SDL_Rect{0, 0, 11, 1}, src, SDL_Rect{0, 0, 11, 1}, 0, 0, 11, 1, false, false, mod);
        for (int x = 0; x < 11; ++x)
            EXPECT_TRUE(Close(At(dst, x, 0), Reference(At(src, x, 0), 0xC0306090u, mod)))
                << "x " << x << " tint " << int(mod.r) << "," << int(mod.a) << std::hex << " got " << At(dst, x, 0)
                << " want " << Reference(At(src, x, 0), 0xC0306090u, mod);
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
    for (int alpha : {0, 1, 77, 128, 254, 255}) {
        SDL_Surface* dst = Surface(7, 2, 0xFF204060u);
        SDL_Color c{250, 10, 130, static_cast<Uint8>(alpha)};
        PixelOps::Fill(dst, SDL_Rect{0, 0, 7, 2}, c);
        uint32_t src = (uint32_t(alpha) << 24) | (250u << 16) | (10u << 8) | 130u;
        for (int x = 0; x < 7; ++x) EXPECT_TRUE(Close(At(dst, x, 1), Reference(src, 0xFF204060u, {255, 255, 255, 255}))) << alpha;
        SDL_FreeSurface(dst);
    }
}

TEST(PixelOps, ScalesMirrorsAndStaysInsideTheClip) {
    SDL_Surface* src = Surface(2, 2, 0);
    At(src, 0, 0) = 0xFFFF0000u;  // red   green
    At(src, 1, 0) = 0xFF00FF00u;  // blue  white
    At(src, 0, 1) = 0xFF0000FFu;
    At(src, 1, 1) = 0xFFFFFFFFu;
    SDL_Surface* dst = Surface(10, 10, 0xFF000000u);
    // Doubled into 4 × 4 at (1, 1), mirrored left to right, clipped to x < 4.
    PixelOps::Blit(dst, SDL_Rect{0, 0, 4, 10}, src, SDL_Rect{0, 0, 2, 2}, 1, 1, 5, 5, true, false, {255, 255, 255, 255});
    EXPECT_EQ(At(dst, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(At(dst, 2, 2), 0xFF00FF00u);
    EXPECT_EQ(At(dst, 3, 1), 0xFFFF0000u);
    EXPECT_EQ(At(dst, 1, 4), 0xFFFFFFFFu);
    EXPECT_EQ(At(dst, 3, 4), 0xFF0000FFu);
    EXPECT_EQ(At(dst, 4, 1), 0xFF000000u);  // clipped
    EXPECT_EQ(At(dst, 0, 0), 0xFF000000u);
    EXPECT_EQ(At(dst, 1, 5), 0xFF000000u);
    // Pixels are covered by their centres: 0.4 .. 2.6 covers columns 0, 1 and 2.
    SDL_Rect r = PixelOps::Covered(SDL_Rect{0, 0, 10, 10}, 0.4f, 0.4f, 2.6f, 1.4f);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.w, 3);
    EXPECT_EQ(r.h, 1);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

TEST(PixelOps, PicturesDrawnNearTheirSizeReadNeighbouringPixelsTogether) {
    // A translucent picture 48 pixels wide drawn 45 and 51 wide (a garment
    // badge a little smaller or larger than the size it was rendered at):
    // most groups of four pixels sample four neighbours and are read at
    // once; the pixels are those of sampling each one by its centre.
    SDL_Surface* src = Surface(48, 6, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 48; ++x)
            At(src, x, y) = (uint32_t((x * 37 + y * 11) % 256) << 24) | (uint32_t(x * 5) << 16) | (uint32_t(y * 40) << 8) | 99u;
    for (float width : {45.0f, 51.0f}) {
        SDL_Surface* dst = Surface(60, 6, 0xFF405060u);
        const float x0 = 2.3f, x1 = x0 + width;
        const uint64_t before = PixelOps::GatheredPixels();
        PixelOps::Blit(dst, SDL_Rect{0, 0, 60, 6}, src, SDL_Rect{0, 0, 48, 6}, x0, 0, x1, 6, false, false,
                       {255, 255, 255, 255});
        const SDL_Rect drawn = PixelOps::Covered(SDL_Rect{0, 0, 60, 6}, x0, 0, x1, 6);
        const uint64_t gathered = PixelOps::GatheredPixels() - before;
        EXPECT_LT(gathered * 3, static_cast<uint64_t>(drawn.w) * drawn.h) << "width " << width;
        for (int y = 0; y < 6; ++y)
            for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
                const int u = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f - x0) * 48.0f / width), 0, 47);
                ASSERT_TRUE(Close(At(dst, x, y), Reference(At(src, u, y), 0xFF405060u, {255, 255, 255, 255})))
                    << "width " << width << " x " << x << " y " << y;
            }
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(src);
}

// Pictures drawn eight pixels at a time (where the processor can) and four
// at a time give the very same pixels: random pictures of every kind of
// alpha, drawn at and near their size, mirrored, tinted, in rows of every
// width from one pixel up, and turned at every angle.
TEST(PixelOps, EightPixelsAtATimeGiveTheSamePixelsAsFourUprightAndTurned) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<uint32_t> any;
    std::uniform_int_distribution<int> pick(0, 5), width(1, 70), place(-6, 20);
    SDL_Surface* src = Surface(64, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = any(rng);
            // Runs of clear and opaque pixels as well as everything between.
            const int kind = (x / 8 + y) % 4;
            At(src, x, y) = kind == 0 ? (p & 0x00FFFFFFu) : kind == 1 ? (p | 0xFF000000u) : p;
        }
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 90}, {30, 200, 120, 255}, {200, 100, 50, 160}};
    SDL_Surface* narrow = Surface(96, 20, 0);
    SDL_Surface* wide = Surface(96, 20, 0);
    for (int round = 0; round < 400; ++round) {
        const uint32_t under = any(rng);
        SDL_FillRect(narrow, nullptr, under);
        SDL_FillRect(wide, nullptr, under);
        const int sw = 1 + pick(rng) * 12, w = round % 3 == 0 ? sw : width(rng);
        const float x0 = static_cast<float>(place(rng)) + 0.25f * static_cast<float>(round % 4);
        const SDL_Rect part{64 - sw, 2, sw, 12};
        const SDL_Rect clip{0, 0, 96, 20};
        const bool flip = round % 5 == 0;
        const SDL_Color tint = tints[static_cast<size_t>(round) % 4];
        PixelOps::UseWideLanes(false);
        PixelOps::Blit(narrow, clip, src, part, x0, 1, x0 + static_cast<float>(w), 17, flip, false, tint);
        PixelOps::UseWideLanes(true);
        PixelOps::Blit(wide, clip, src, part, x0, 1, x0 + static_cast<float>(w), 17, flip, false, tint);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 96; ++x)
                ASSERT_EQ(At(wide, x, y), At(narrow, x, y)) << "round " << round << " at " << x << "," << y;
    }
    // Turned, at every angle, in part of the surface as a region repaint draws it.
    std::uniform_real_distribution<float> angle(0.0f, 6.2832f), side(4.0f, 60.0f);
    for (int round = 0; round < 300; ++round) {
        const uint32_t under = any(rng);
        SDL_FillRect(narrow, nullptr, under);
        SDL_FillRect(wide, nullptr, under);
        const float a = angle(rng), w = side(rng), h = side(rng) / 3.0f;
        const SDL_FPoint o{48.0f + 0.3f * static_cast<float>(round % 3), 4.0f};
        const SDL_FPoint right{o.x + w * std::cos(a), o.y + w * std::sin(a)};
        const SDL_FPoint down{o.x - h * std::sin(a), o.y + h * std::cos(a)};
        PixelOps::Turn turn;
        ASSERT_TRUE(PixelOps::TurnOf(o, right, down, turn));
        const SDL_Rect clip{round % 7, round % 3, 96 - round % 7 - round % 5, 20 - round % 3};
        const SDL_Color tint = tints[static_cast<size_t>(round) % 4];
        const SDL_Rect part{static_cast<int>(round % 20), 1, 40, 14};
        PixelOps::UseWideLanes(false);
        PixelOps::BlitTurned(narrow, clip, src, part, turn, tint);
        PixelOps::UseWideLanes(true);
        PixelOps::BlitTurned(wide, clip, src, part, turn, tint);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 96; ++x)
                ASSERT_EQ(At(wide, x, y), At(narrow, x, y)) << "turned round " << round << " at " << x << "," << y;
    }
    PixelOps::UseWideLanes(true);
    SDL_FreeSurface(narrow);
    SDL_FreeSurface(wide);
    SDL_FreeSurface(src);
}
