// The rectangles a window repaints are merged pair by pair, the cheapest
// pair first: each pair is weighed once, and again only when a merge grew
// one of its two, with the very result of weighing every pair afresh.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

namespace {

// Merging as the rule says: every pair weighed afresh before each merge.
std::vector<SDL_Rect> Expected(std::vector<SDL_Rect> rects, size_t most) {
    auto area = [](const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; };
    auto unite = [](const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect u;
        SDL_UnionRect(&a, &b, &u);
        return u;
    };
    auto cost = [&](const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect both;
        const int64_t overlap = SDL_IntersectRect(&a, &b, &both) ? area(both) : 0;
        return area(unite(a, b)) - area(a) - area(b) + overlap;
    };
    for (;;) {
        size_t bi = 0, bj = 0;
        int64_t best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (const int64_t c = cost(rects[i], rects[j]); best < 0 || c < best) best = c, bi = i, bj = j;
        if (best < 0 || (best > 64 * 64 && rects.size() <= most)) return rects;
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

std::vector<SDL_Rect> Scattered(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back(SDL_Rect{static_cast<int>(rng() % 500), static_cast<int>(rng() % 900),
                                 1 + static_cast<int>(rng() % 70), 1 + static_cast<int>(rng() % 70)});
    return rects;
}

// Rectangles of a few sizes in four clusters: many pairs cost the same, so
// the order in which ties are broken shows.
std::vector<SDL_Rect> Clustered(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < count; ++i) {
        const int cluster = static_cast<int>(rng() % 4), size = 4 << (rng() % 3);
        rects.push_back(SDL_Rect{cluster * 120 + static_cast<int>(rng() % 8) * 8,
                                 cluster * 200 + static_cast<int>(rng() % 8) * 8, size, size});
    }
    return rects;
}

bool Same(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const SDL_Rect& x, const SDL_Rect& y) {
               return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h;
           });
}

}  // namespace

TEST(MergeRectsWork, EachPairIsWeighedOnceAndAgainOnlyWhenGrown) {
    // Sixty-four changes over the screen (as many as are merged pair by
    // pair) down to eight: weighing all pairs afresh before each of the 56
    // merges would weigh some 44 000 pairs.
    std::vector<SDL_Rect> rects = Scattered(3, 64);
    const std::vector<SDL_Rect> expected = Expected(rects, 8);
    const uint64_t before = engine::MergeCostsWorkedOut();
    engine::MergeRects(rects, 8);
    EXPECT_TRUE(Same(rects, expected));
    EXPECT_LE(engine::MergeCostsWorkedOut() - before, 64u * 63u / 2u + 56u * 63u);
}

TEST(MergeRectsWork, TheResultIsThatOfWeighingEveryPairAfresh) {
    for (unsigned seed = 1; seed <= 40; ++seed)
        for (size_t most : {1u, 3u, 8u})
            for (bool ties : {false, true}) {
                const int count = ties ? 2 + static_cast<int>(seed * 7 % 63) : 2 + static_cast<int>(seed % 40);
                std::vector<SDL_Rect> rects = ties ? Clustered(seed, count) : Scattered(seed, count);
                const std::vector<SDL_Rect> expected = Expected(rects, most);
                engine::MergeRects(rects, most);
                EXPECT_TRUE(Same(rects, expected)) << "seed " << seed << ", at most " << most << (ties ? ", ties" : "");
            }
}
