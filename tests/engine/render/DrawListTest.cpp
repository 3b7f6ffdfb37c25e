// Where two frames' drawings differ: the rectangles a window repaints.
#include <cstdint>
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
