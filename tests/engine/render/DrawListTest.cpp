// Where two frames' drawings differ: the rectangles a window repaints.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

namespace {

constexpr int kH = 960;
const SDL_Rect kWhole{0, 0, 540, kH};

// A filled square of `size` at (x, y) from the bottom left, drawn under `clip`.
void Square(engine::DrawList& list, float x, float y, float size, const SDL_Rect& clip = kWhole) {
    engine::DrawList::Command c;
    c.kind = engine::DrawList::Kind::Fill;
    c.color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    c.corners[0] = {x, y};
    c.corners[1] = {x, y + size};
    c.corners[2] = {x + size, y + size};
    c.corners[3] = {x + size, y};
    list.Add(c, kH, clip);
}

uint64_t Pixels(const std::vector<SDL_Rect>& rects) {
    uint64_t n = 0;
    for (const SDL_Rect& r : rects) n += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
    return n;
}

bool Inside(const SDL_Rect& small, const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& r : rects)
        if (small.x >= r.x && small.y >= r.y && small.x + small.w <= r.x + r.w && small.y + small.h <= r.y + r.h)
            return true;
    return false;
}

TEST(MergeRects, ManySmallChangesInTwoPlacesStayTwoPlaces) {
    // Forty little changes at the top left, forty at the bottom right (more
    // than are merged pair by pair): not one box over the screen between.
    std::vector<SDL_Rect> rects, given;
    for (int i = 0; i < 40; ++i) {
        rects.push_back(SDL_Rect{10 + (i % 8) * 6, 10 + (i / 8) * 6, 4, 4});
        rects.push_back(SDL_Rect{480 + (i % 8) * 6, 900 + (i / 8) * 6, 4, 4});
    }
    given = rects;
    engine::MergeRects(rects, 8);
    EXPECT_LE(rects.size(), 8u);
    for (const SDL_Rect& r : given) EXPECT_TRUE(Inside(r, rects)) << r.x << "," << r.y;
    EXPECT_LT(Pixels(rects), 2u * 60u * 40u) << "about the two groups' own boxes";
}

// The merge as it was first written, one pair at a time with every cost
// worked out afresh: what the kept costs must give, box for box.
void MergeOneByOne(std::vector<SDL_Rect>& rects, size_t most) {
    auto area = [](const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; };
    auto unite = [](const SDL_Rect& a, const SDL_Rect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return SDL_Rect{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
    };
    auto overlap = [&](const SDL_Rect& a, const SDL_Rect& b) {
        const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        return w > 0 && h > 0 ? static_cast<int64_t>(w) * h : 0;
    };
    for (;;) {
        size_t bi = 0, bj = 0;
        int64_t best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t cost =
                    area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]) + overlap(rects[i], rects[j]);
                if (best < 0 || cost < best) best = cost, bi = i, bj = j;
            }
        if (best < 0 || (best > 64 * 64 && rects.size() <= most)) return;
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

TEST(MergeRects, GivesTheBoxesOfAMergeOfOnePairAtATime) {
    std::mt19937 rng(77);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Up to the most merged pair by pair without the grid, some in
        // clusters, some alike (ties), some overlapping.
        std::vector<SDL_Rect> rects;
        const int count = 2 + static_cast<int>(rng() % 63);
        for (int i = 0; i < count; ++i) {
            const int cluster = static_cast<int>(rng() % 4);
            const int w = 1 + static_cast<int>(rng() % (round % 3 == 0 ? 8 : 90));
            rects.push_back(SDL_Rect{cluster * 120 + static_cast<int>(rng() % 60),
                                     cluster * 200 + static_cast<int>(rng() % 80), w, round % 5 == 0 ? w : 1 + static_cast<int>(rng() % 40)});
        }
        std::vector<SDL_Rect> expected = rects;
        std::erase_if(expected, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
        const size_t most = 1 + rng() % 10;
        MergeOneByOne(expected, most);
        engine::MergeRects(rects, most);
        ASSERT_EQ(rects.size(), expected.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].x, expected[i].x);
            EXPECT_EQ(rects[i].y, expected[i].y);
            EXPECT_EQ(rects[i].w, expected[i].w);
            EXPECT_EQ(rects[i].h, expected[i].h);
        }
    }
}

TEST(Changes, CommandsCutAwayByTheirClipDoNotCount) {
    // A scrolled list: hundreds of items moved, all but one out of sight
    // (their clip cuts them away), and that one moved a little.
    engine::DrawList before, after;
    const SDL_Rect none{0, 0, 0, 0};
    for (engine::DrawList* l : {&before, &after}) Square(*l, 0, 0, 540);  // the background
    for (int i = 0; i < 600; ++i) {
        Square(before, 100.0f + i, 100, 20, none);
        Square(after, 100.5f + i, 100, 20, none);
    }
    Square(before, 200, 500, 30);
    Square(after, 190, 500, 30);
    std::vector<SDL_Rect> out;
    ASSERT_TRUE(engine::Changes(before, after, out)) << "compared, not given up";
    ASSERT_FALSE(out.empty());
    EXPECT_TRUE(Inside(after[after.size() - 1].bounds, out));
    EXPECT_TRUE(Inside(before[before.size() - 1].bounds, out));
    EXPECT_LT(Pixels(out), 60u * 60u) << "only where the one in sight moved";
}

TEST(Changes, PastTheSearchOnlyWhatLiesBetweenTheSharedStartAndEndCounts) {
    // Three hundred popups near the top left all moved (far more edits than
    // are searched one by one), the background and a badge far away shared.
    engine::DrawList before, after;
    for (engine::DrawList* l : {&before, &after}) Square(*l, 0, 0, 540);
    for (int i = 0; i < 300; ++i) {
        Square(before, 20.0f + (i % 20) * 5, 800.0f + (i / 20) * 5, 6);
        Square(after, 20.5f + (i % 20) * 5, 800.5f + (i / 20) * 5, 6);
    }
    for (engine::DrawList* l : {&before, &after}) Square(*l, 400, 100, 40);
    std::vector<SDL_Rect> out;
    ASSERT_TRUE(engine::Changes(before, after, out, 8, 256)) << "not the whole area";
    for (size_t i = 1; i + 1 < after.size(); ++i) EXPECT_TRUE(Inside(after[i].bounds, out)) << i;
    for (size_t i = 1; i + 1 < before.size(); ++i) EXPECT_TRUE(Inside(before[i].bounds, out)) << i;
    EXPECT_LT(Pixels(out), 130u * 110u) << "about the popups' own box";
}

}  // namespace
