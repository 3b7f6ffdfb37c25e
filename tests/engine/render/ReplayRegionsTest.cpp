// A frame's drawing replayed over several regions in one pass must leave
// the very pixels one replay per region leaves (inside the regions and,
// untouched, outside them), while a turned picture goes into the pixels
// directly, cut to the regions, never through the renderer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SurfacePictures.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr int kW = 120, kH = 90;

using rendertest::At;
using rendertest::NewSurface;
using rendertest::Picture;
using rendertest::Quad;

// A rectangle of `w` × `h` about `centre`, turned by `degrees`.
void Turned(Vec2 out[4], Vec2 centre, float w, float h, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const Vec2 local[4] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
    for (int i = 0; i < 4; ++i)
        out[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
}

struct Pictures {
    // A garment on a round badge: soft edges, holes, colour.
    std::shared_ptr<engine::DecodedImage> badge = Picture(9101, 24, 24, [](int x, int y) -> uint32_t {
        const int dx = x - 12, dy = y - 12, r2 = dx * dx + dy * dy;
        const uint32_t a = r2 > 144 ? 0 : r2 > 110 ? 120 : 255;
        return a << 24 | uint32_t(10 * x) << 16 | uint32_t(10 * y) << 8 | 90u;
    });
    std::shared_ptr<engine::DecodedImage> photo =
        Picture(9102, 16, 16, [](int x, int y) { return 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 77u; });
    std::shared_ptr<engine::DecodedImage> panel = Picture(9103, 4, 4, [](int, int) { return 0x80336699u; });
};

// A screen's drawing, recorded: a background, panels, pictures upright and
// turned (some across the whole width), a skewed one, fills, clips.
void Record(engine::RenderTarget& target, engine::DrawList& list, const Pictures& pics, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto coord = [&](int most) { return static_cast<float>(pick(most * 4)) / 4.0f; };
    target.StartRecording(list, SDL_Rect{0, 0, kW, kH});
    Vec2 q[4];
    Quad(q, Rect{0, 0, kW, kH});
    target.DrawImage(pics.photo, q, Rect{0, 0, 1, 1}, Color::White());
    const Color tints[] = {Color::White(), Color(1, 1, 1, 0.5f), Color(0.9f, 0.6f, 0.3f, 1), Color(0.5f, 0.8f, 1, 0.7f)};
    const int count = 6 + pick(30);
    for (int i = 0; i < count; ++i) {
        const Color tint = tints[pick(4)];
        switch (pick(8)) {
            case 0:
                Quad(q, Rect{coord(kW), coord(kH), 4 + coord(kW / 2), 4 + coord(kH / 2)});
                target.FillQuad(q, tint);
                break;
            case 1: target.SetClip(Rect{coord(kW / 2), coord(kH / 2), 20 + coord(kW), 20 + coord(kH)}); break;
            case 2: target.NoClip(); break;
            case 3: {  // skewed: two triangles through the renderer
                const Vec2 s[4] = {{20, 10}, {30, 40}, {70, 50}, {50, 12}};
                target.DrawImage(pics.badge, s, Rect{0, 0, 1, 1}, tint);
                break;
            }
            case 4:
            case 5: {  // turned, small or across much of the screen
                const float size = pick(3) == 0 ? 70.0f : 12.0f + coord(20);
                Turned(q, Vec2{coord(kW), coord(kH)}, size, size, 5.0f + coord(80));
                target.DrawImage(pics.badge, q, Rect{0, 0, 1, 1}, tint);
                break;
            }
            default:
                Quad(q, Rect{coord(kW), coord(kH), 4 + coord(kW / 2), 4 + coord(kH / 2)});
                target.DrawImage(pick(2) ? pics.panel : pics.badge, q, Rect{0, 0, 1, 1}, tint);
        }
    }
    target.NoClip();
    target.StopRecording();
}

// The surface as it stood before the frame: something else entirely.
void Stale(SDL_Surface* s) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) At(s, x, y) = 0xFF000000u | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | 0x33u;
}


struct Painted {
    std::vector<uint32_t> pixels;
    uint64_t rendererDraws = 0;
};

// The list replayed over `regions`, in one pass or one replay per region.
Painted Replay(const Pictures& pics, unsigned seed, const std::vector<SDL_Rect>& regions, bool onePass) {
    SDL_Surface* surface = NewSurface(kW, kH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Painted out;
    {
        engine::RenderTarget target(renderer, nullptr, surface);
        engine::DrawList list;
        Record(target, list, pics, seed);
        Stale(surface);
        const Color clear(0.1f, 0.2f, 0.3f, 1);
        if (onePass) {
            target.Replay(list, clear, regions);
            out.rendererDraws = target.RendererDraws();
        } else {
            for (const SDL_Rect& r : regions) {
                target.Replay(list, clear, r);
                out.rendererDraws += target.RendererDraws();
            }
        }
        out.pixels = rendertest::PixelsOf(surface);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace

TEST(ReplayRegions, OnePassPaintsWhatOneReplayPerRegionPaints) {
    const Pictures pics;
    std::mt19937 rng(5);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::vector<SDL_Rect> regions;
        const int n = 2 + static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i) {
            const int x = static_cast<int>(rng() % kW), y = static_cast<int>(rng() % kH);
            regions.push_back(SDL_Rect{x - 10, y - 10, 8 + static_cast<int>(rng() % 50), 8 + static_cast<int>(rng() % 40)});
        }
        const Painted each = Replay(pics, seed, regions, false);
        const Painted once = Replay(pics, seed, regions, true);
        ASSERT_EQ(once.pixels, each.pixels) << "screen " << seed;
    }
}

TEST(ReplayRegions, APictureTurnedAcrossRegionsIsDrawnIntoThePixelsWithinThem) {
    // Over the three regions the change fell into, one garment turned
    // across all of them.
    const Pictures pics;
    SDL_Surface* surface = NewSurface(kW, kH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::RenderTarget target(renderer, nullptr, surface);
        engine::DrawList list;
        target.StartRecording(list, SDL_Rect{0, 0, kW, kH});
        Vec2 q[4];
        Quad(q, Rect{0, 0, kW, kH});
        target.DrawImage(pics.photo, q, Rect{0, 0, 1, 1}, Color::White());
        Turned(q, Vec2{60, 45}, 60, 60, 30);
        target.DrawImage(pics.badge, q, Rect{0, 0, 1, 1}, Color::White());
        target.StopRecording();
        const std::vector<SDL_Rect> regions{{20, 10, 30, 30}, {55, 15, 30, 30}, {30, 50, 60, 20}};
        const uint32_t stale = 0xFF123456u;
        SDL_FillRect(surface, nullptr, stale);
        target.Replay(list, Color::Black(), regions);
        EXPECT_EQ(target.RendererDraws(), 0u);
        int outsideTouched = 0, insideStale = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool inside = false;
                for (const SDL_Rect& r : regions) inside = inside || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
                (inside ? insideStale : outsideTouched) += (At(surface, x, y) == stale) == inside;
            }
        EXPECT_EQ(outsideTouched, 0);
        EXPECT_EQ(insideStale, 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
