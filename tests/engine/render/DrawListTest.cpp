// Where two frames' drawings differ: the rectangles a window repaints.
#include <algorithm>
#include <cstdint>
#include <random>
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

// How many of the rectangles cover each pixel of a small area.
std::vector<int> Coverage(const std::vector<SDL_Rect>& rects, int w, int h) {
    std::vector<int> n(static_cast<size_t>(w) * h, 0);
    for (const SDL_Rect& r : rects)
        for (int y = std::max(0, r.y); y < std::min(h, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(w, r.x + r.w); ++x) ++n[static_cast<size_t>(y) * w + x];
    return n;
}

TEST(SplitOverlaps, EveryPixelOfTheRectanglesIsInExactlyOnePiece) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> at(0, 90), size(1, 40), count(1, 12);
    for (int round = 0; round < 300; ++round) {
        std::vector<SDL_Rect> rects(static_cast<size_t>(count(rng)));
        for (SDL_Rect& r : rects) r = SDL_Rect{at(rng), at(rng), size(rng), size(rng)};
        if (round % 10 == 0) rects.push_back(rects.front());  // the same twice
        if (round % 10 == 1) rects.push_back(SDL_Rect{rects[0].x + 1, rects[0].y + 1, 1, 1});  // inside another
        const std::vector<int> before = Coverage(rects, 140, 140);
        std::vector<SDL_Rect> pieces = rects;
        engine::SplitOverlaps(pieces);
        const std::vector<int> after = Coverage(pieces, 140, 140);
        for (size_t i = 0; i < before.size(); ++i) {
            ASSERT_EQ(after[i], before[i] > 0 ? 1 : 0) << "round " << round << " pixel " << i % 140 << "," << i / 140;
        }
        for (const SDL_Rect& p : pieces) ASSERT_TRUE(p.w > 0 && p.h > 0) << "round " << round;
    }
    // Apart ones stay as they are; past the most pieces, all stay as they were.
    std::vector<SDL_Rect> apart{{0, 0, 10, 10}, {20, 0, 10, 10}};
    engine::SplitOverlaps(apart);
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[1].x, 20);
    std::vector<SDL_Rect> crossing{{0, 10, 100, 10}, {10, 0, 10, 100}, {40, 0, 10, 100}};
    const std::vector<SDL_Rect> given = crossing;
    engine::SplitOverlaps(crossing, 3);
    ASSERT_EQ(crossing.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&crossing[i], &given[i])) << i;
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

// Whether every pixel outside `out` is drawn by the same commands in the
// same order in both frames: what a repaint of `out` alone relies on.
bool ExactOutside(const engine::DrawList& before, const engine::DrawList& after, const std::vector<SDL_Rect>& out,
                  const SDL_Rect& area) {
    auto in = [](const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            bool repainted = false;
            for (const SDL_Rect& r : out) repainted = repainted || in(r, x, y);
            if (repainted) continue;
            std::vector<size_t> b, a;
            for (size_t i = 0; i < before.size(); ++i)
                if (in(before[i].bounds, x, y)) b.push_back(i);
            for (size_t i = 0; i < after.size(); ++i)
                if (in(after[i].bounds, x, y)) a.push_back(i);
            if (a.size() != b.size()) return false;
            for (size_t k = 0; k < a.size(); ++k)
                if (!before.Same(before[b[k]], after, after[a[k]])) return false;
        }
    return true;
}

TEST(Changes, RunsCopiedFromTheLastFrameAreMatchedAsTheyStandAndTheAnswerStaysExact) {
    // A frame that kept most of the last one's drawing: runs of it copied in
    // order, some out of order (a page moved before its sibling), new and
    // moved drawing between them. Every answer must leave nothing stale.
    std::mt19937 rng(17);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const SDL_Rect area{0, kH - 80, 100, 80};
    for (int round = 0; round < 200; ++round) {
        engine::DrawList before, after;
        before.Clear();
        after.Clear();
        const int count = 5 + pick(40);
        for (int i = 0; i < count; ++i)
            Square(before, static_cast<float>(pick(90)), static_cast<float>(pick(70)), 3.0f + pick(20));
        size_t at = 0;
        while (at < before.size()) {
            const size_t run = 1 + static_cast<size_t>(pick(8));
            switch (pick(5)) {
                case 0: Square(after, static_cast<float>(pick(90)), static_cast<float>(pick(70)), 4); break;
                case 1: at += run; break;  // gone
                case 2: after.AppendFrom(before, static_cast<size_t>(pick(static_cast<int>(before.size()))), run); break;
                default: after.AppendFrom(before, at, run), at += run;
            }
        }
        if (!after.copies().empty()) ASSERT_EQ(after.copiedFrom(), before.serial());
        std::vector<SDL_Rect> out;
        ASSERT_TRUE(engine::Changes(before, after, out));
        ASSERT_TRUE(ExactOutside(before, after, out, area)) << "round " << round;
    }
}

TEST(Changes, OneMovedDrawingAmongCopiedRunsRepaintsOnlyWhereItWasAndIs) {
    engine::DrawList before, after;
    before.Clear();
    after.Clear();
    for (int i = 0; i < 100; ++i) Square(before, static_cast<float>(i % 10) * 50, static_cast<float>(i / 10) * 90, 40);
    // The 51st moved by ten pixels, the rest copied around it.
    after.AppendFrom(before, 0, 50);
    Square(after, 10 + 50 * 0 + 10, 5 * 90, 40);
    after.AppendFrom(before, 51, 49);
    std::vector<SDL_Rect> out;
    ASSERT_TRUE(engine::Changes(before, after, out));
    EXPECT_TRUE(Inside(before[50].bounds, out));
    EXPECT_TRUE(Inside(after[50].bounds, out));
    EXPECT_LT(Pixels(out), 70u * 60u);
}

TEST(DrawList, RunsCopiedFromTwoListsTellNothing) {
    engine::DrawList one, two, mixed;
    one.Clear();
    two.Clear();
    mixed.Clear();
    Square(one, 0, 0, 10);
    Square(two, 20, 0, 10);
    mixed.AppendFrom(one, 0, 1);
    EXPECT_EQ(mixed.copiedFrom(), one.serial());
    ASSERT_EQ(mixed.copies().size(), 1u);
    mixed.AppendFrom(two, 0, 1);
    EXPECT_EQ(mixed.copiedFrom(), 0u);
    EXPECT_TRUE(mixed.copies().empty());
    mixed.AppendFrom(one, 0, 1);
    EXPECT_EQ(mixed.copiedFrom(), 0u) << "not until the list is cleared";
    mixed.Clear();
    mixed.AppendFrom(two, 0, 1);
    EXPECT_EQ(mixed.copiedFrom(), two.serial());
}

}  // namespace

TEST(Changes, ThePiecesOfABreathingButtonAreWeighedAsAFewBoxes) {
    // Two framed buttons (nine pieces, a label and an icon each) breathing
    // in and out between two frames, at two corners of the screen: their
    // twenty-two changed pieces a side come out one after another (too few
    // to be gathered on a grid first).
    auto button = [](engine::DrawList& l, float x, float y, float grow) {
        const float w = 120 + grow, h = 60 + grow, edge = 20;
        x -= grow / 2;
        y -= grow / 2;
        const float xs[3] = {x, x + edge, x + w - edge}, ws[3] = {edge, w - 2 * edge, edge};
        const float ys[3] = {y, y + edge, y + h - edge}, hs[3] = {edge, h - 2 * edge, edge};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                engine::DrawList::Command piece;
                piece.kind = engine::DrawList::Kind::Fill;
                piece.color = engine::Color(0.9f, 0.6f, 0.2f, 1.0f);
                piece.corners[0] = {xs[c], ys[r]};
                piece.corners[1] = {xs[c], ys[r] + hs[r]};
                piece.corners[2] = {xs[c] + ws[c], ys[r] + hs[r]};
                piece.corners[3] = {xs[c] + ws[c], ys[r]};
                l.Add(piece, kH, kWhole);
            }
        Square(l, x + 30, y + 15, 30);  // the label and the icon
        Square(l, x + 70, y + 10, 40);
    };
    engine::DrawList before, after;
    for (engine::DrawList* l : {&before, &after}) Square(*l, 0, 0, 540);
    const float at[2][2] = {{20, 40}, {380, 850}};
    for (const auto& p : at) {
        button(before, p[0], p[1], 0);
        button(after, p[0], p[1], 4);
    }
    std::vector<SDL_Rect> out;
    const uint64_t weighed = engine::MergeCostsWorkedOut();
    ASSERT_TRUE(engine::Changes(before, after, out));
    // Four boxes (each button before and after) weigh six pairs and a few
    // more as they merge; the forty-four pieces would weigh some 1 800.
    EXPECT_LE(engine::MergeCostsWorkedOut() - weighed, 20u) << "a few boxes, not forty-four pieces";
    for (size_t i = 1; i < after.size(); ++i) EXPECT_TRUE(Inside(after[i].bounds, out)) << i;
    for (size_t i = 1; i < before.size(); ++i) EXPECT_TRUE(Inside(before[i].bounds, out)) << i;
    EXPECT_LT(Pixels(out), 2u * 130u * 70u) << "about the two buttons' own boxes";
}
