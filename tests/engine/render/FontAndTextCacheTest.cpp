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

namespace {
// The alpha summed over "服装公司" rendered at 48 px.
uint64_t Ink(FontLibrary& fonts, int style) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(fonts.Get(48, style), "服装公司", SDL_Color{0, 0, 0, 255});
    if (!s) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    uint64_t sum = 0;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            sum += static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] >> 24;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return sum;
}
}  // namespace

TEST(FontLibrary, EverySizeAndStyleSharesOneFacePerFile) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Open(FontOptions{}));
    EXPECT_EQ(fonts.BoldPath(), FontOptions{}.boldPath.string());
    const int first24 = fonts.Width("服装公司 Ab", 24), first48 = fonts.Width("服装公司 Ab", 48);
    for (int size = 8; size <= 120; size += 7)
        for (int style = 0; style < 4; ++style) EXPECT_GT(fonts.Width("服装公司 Ab", size, style), 0);
    EXPECT_EQ(fonts.OpenFaceCount(), 2) << "the regular and the bold face, whatever the sizes";
    // Switching sizes back and forth measures as the first time.
    EXPECT_EQ(fonts.Width("服装公司 Ab", 24), first24);
    EXPECT_EQ(fonts.Width("服装公司 Ab", 48), first48);
    EXPECT_LT(fonts.Height(24), fonts.Height(48));
    EXPECT_EQ(TTF_FontHeight(fonts.Get(48)), fonts.Height(48));
    EXPECT_EQ(TTF_FontHeight(fonts.Get(100000)), TTF_FontHeight(fonts.Get(FontLibrary::kMaxSize)));

    // Bold carries more ink than regular; the real bold face's outlines are
    // not the thickened regular ones (no bold file, or one of another family).
    const uint64_t regular = Ink(fonts, 0), bold = Ink(fonts, FontLibrary::kBold);
    EXPECT_GT(bold, regular * 11 / 10);
    struct Case {
        const char* what;
        const char* boldPath;
    } cases[] = {{"missing", "/nonexistent/bold.ttc"},
                 {"another family", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        FontOptions opt;
        opt.boldPath = c.boldPath;
        opt.boldFace = 0;
        FontLibrary thickened;
        ASSERT_TRUE(thickened.Open(opt)) << c.what;
        EXPECT_EQ(thickened.BoldPath(), "") << c.what;
        EXPECT_EQ(thickened.OpenFaceCount(), 1) << c.what;
        const uint64_t thick = Ink(thickened, FontLibrary::kBold);
        EXPECT_GT(thick, regular * 11 / 10) << c.what;
        EXPECT_NE(thick, bold) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "bold") || log.Contains(engine::LogLevel::Info, "bold"))
            << c.what;
    }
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
