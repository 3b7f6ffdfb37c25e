#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/TextCache.h"

using engine::FontLibrary;
using engine::FontOptions;

TEST(FontLibrary, OpensTheChineseFaceOrTheFallback) {
    {
        FontLibrary fonts;
        ASSERT_TRUE(fonts.Open(FontOptions{}));
        EXPECT_EQ(fonts.FamilyName(), "Noto Sans CJK SC");
        // Full-width characters: about one em each, and wider with the size.
        int w24 = fonts.Width("服装公司", 24);
        EXPECT_NEAR(w24, 96, 4);
        EXPECT_GT(fonts.Width("服装公司", 48), w24 * 19 / 10);
        EXPECT_LT(fonts.Width("iiii", 24), w24 / 2);
        EXPECT_GT(fonts.LineSkip(24), 24);
    }
    {
        engine::LogCapture log;
        FontOptions opt;
        opt.path = "/nonexistent/font.ttc";
        FontLibrary fonts;
        ASSERT_TRUE(fonts.Open(opt));
        EXPECT_EQ(fonts.Path(), opt.fallbackPath.string());
        EXPECT_GT(fonts.Width("服装", 20), 30);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "/nonexistent/font.ttc"));
    }
    {
        engine::LogCapture log;
        FontOptions opt;
        opt.path = "/nonexistent/a.ttc";
        opt.fallbackPath = "/nonexistent/b.ttc";
        FontLibrary fonts;
        EXPECT_FALSE(fonts.Open(opt));
        EXPECT_FALSE(fonts.IsOpen());
        EXPECT_EQ(fonts.Width("服装", 20), 0);
        EXPECT_EQ(fonts.Get(20), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no usable font"));
    }
}

TEST(FontLibrary, AbsurdSizesAreClamped) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Open(FontOptions{}));
    EXPECT_EQ(fonts.Get(100000), fonts.Get(FontLibrary::kMaxSize));
    EXPECT_EQ(fonts.Get(-5), fonts.Get(FontLibrary::kMinSize));
    EXPECT_NE(fonts.Get(20, true), fonts.Get(20, false));
}

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fonts.Open(FontOptions{})); }
    FontLibrary fonts;
    engine::OffscreenTarget off{32, 32, &fonts};
};

TEST_F(TextCacheTest, RasterisesEachTextSizeAndColourOnce) {
    engine::TextCache& cache = off.target().texts();
    const auto* a = cache.Get("金币 100", 24, 0xFFFFFF);
    ASSERT_NE(a, nullptr);
    SDL_Texture* first = a->texture;
    EXPECT_GT(a->width, 40);
    EXPECT_GT(a->height, 24);
    EXPECT_EQ(cache.Get("金币 100", 24, 0xFFFFFF)->texture, first);
    EXPECT_EQ(cache.Hits(), 1u);
    EXPECT_EQ(cache.Misses(), 1u);

    // Each part of the key makes its own entry.
    cache.Get("金币 100", 25, 0xFFFFFF);
    cache.Get("金币 100", 24, 0xFF0000);
    cache.Get("金币 100", 24, 0xFFFFFF, true);
    cache.Get("金币 101", 24, 0xFFFFFF);
    EXPECT_EQ(cache.Count(), 5u);
    EXPECT_EQ(cache.Misses(), 5u);

    EXPECT_EQ(cache.Get("", 24, 0xFFFFFF), nullptr);
    EXPECT_EQ(cache.Count(), 5u);
}

TEST_F(TextCacheTest, DropsTheLeastRecentlyUsedPastItsLimits) {
    engine::TextCache& cache = off.target().texts();
    cache.SetLimits(3, SIZE_MAX);
    // One line a frame.
    for (const char* t : {"一", "二", "三", "一", "四"}) {
        cache.BeginFrame();
        cache.Get(t, 20, 0);
    }
    // "二" was the least recently used.
    EXPECT_EQ(cache.Count(), 3u);
    cache.BeginFrame();
    uint64_t misses = cache.Misses();
    cache.Get("一", 20, 0);
    cache.Get("三", 20, 0);
    cache.Get("四", 20, 0);
    EXPECT_EQ(cache.Misses(), misses);
    cache.Get("二", 20, 0);
    EXPECT_EQ(cache.Misses(), misses + 1);
    // Lines asked for in the frame being drawn stay past the limit until it ends.
    EXPECT_EQ(cache.Count(), 4u);
    cache.BeginFrame();
    cache.Get("五", 20, 0);
    EXPECT_EQ(cache.Count(), 3u);

    // A byte limit below one line keeps only the current frame's.
    cache.BeginFrame();
    cache.SetLimits(100, 1);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_NE(cache.Get("六", 20, 0), nullptr);
    EXPECT_EQ(cache.Count(), 1u);
}

TEST(TextCacheWithoutFonts, DrawsNothing) {
    engine::LogCapture log;
    FontOptions none;
    none.path = none.fallbackPath = "/nonexistent";
    FontLibrary fonts;
    fonts.Open(none);
    engine::OffscreenTarget off{8, 8, &fonts};
    EXPECT_EQ(off.target().texts().Get("字", 20, 0), nullptr);
}
