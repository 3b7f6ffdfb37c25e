#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/TextCache.h"

using engine::FontLibrary;
using engine::FontOptions;

// Allocations counted while a test asks for it (the whole test program
// allocates through here; counting is off otherwise). A sanitizer build
// keeps its own allocator.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CC_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CC_OWN_ALLOCATOR 1
#endif
namespace {
bool g_countAllocations = false;
size_t g_allocations = 0;
}  // namespace
#ifndef CC_OWN_ALLOCATOR
void* operator new(std::size_t n) {
    if (g_countAllocations) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The memory came from malloc above, whatever the compiler assumes of new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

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

TEST(FontLibrary, DrawnSizesKeepTheirOwnFacesWithinABound) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Open(FontOptions{}));
    const int height24 = fonts.Height(24), width24 = fonts.Width("服装公司 Ab", 24);
    // Drawing at another size or style leaves the face of 24 px as it was
    // (its rendered glyphs with it).
    TTF_Font* at24 = fonts.Get(24);
    ASSERT_NE(at24, nullptr);
    EXPECT_NE(fonts.Get(48), at24);
    fonts.Get(24, FontLibrary::kBold);
    fonts.Get(24, FontLibrary::kItalic);
    EXPECT_EQ(fonts.Get(24), at24);
    EXPECT_EQ(TTF_FontHeight(at24), height24);
    EXPECT_EQ(TTF_GetFontStyle(at24), TTF_STYLE_NORMAL);

    // A run of odd sizes closes the least recently used faces (a few MB
    // each, kMaxSizedFaces at most); measuring and drawing still give what they gave.
    for (int size = 8; size < 68; ++size) {
        for (int style = 0; style < 4; ++style) ASSERT_NE(fonts.Get(size, style), nullptr);
        EXPECT_LE(fonts.SizedFaceCount(), FontLibrary::kMaxSizedFaces) << size;
        EXPECT_LE(fonts.WarmFaceCount(), FontLibrary::kWarmFaces) << size;
    }
    EXPECT_EQ(fonts.Width("服装公司 Ab", 24), width24);
    EXPECT_EQ(fonts.Height(24), height24);
    EXPECT_EQ(TTF_FontHeight(fonts.Get(24)), height24);
    EXPECT_EQ(fonts.OpenFaceCount(), 2);
}

namespace {
// The pixels of one line drawn with the face of a size and style.
std::vector<uint32_t> Drawn(FontLibrary& fonts, int size, int style) {
    TTF_Font* f = fonts.Get(size, style);
    if (!f) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "服装公司 库存 12:05", SDL_Color{20, 30, 40, 255});
    if (!s) return {};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    std::vector<uint32_t> px{static_cast<uint32_t>(c->w), static_cast<uint32_t>(c->h)};
    for (int y = 0; y < c->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        px.insert(px.end(), row, row + c->w);
    }
    SDL_FreeSurface(c);
    return px;
}
}  // namespace

// Faces kept open but not used lately give up their rendered glyphs (most
// of a face's memory at large sizes), and draw exactly as before when used
// again, without being opened anew.
TEST(FontLibrary, FacesNotUsedLatelyDropTheirGlyphsAndStillDrawTheSame) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Open(FontOptions{}));
    const struct {
        int size, style;
    } first[] = {{48, FontLibrary::kBold}, {30, 0}, {22, FontLibrary::kItalic}};
    std::vector<std::vector<uint32_t>> before;
    for (auto f : first) before.push_back(Drawn(fonts, f.size, f.style));
    // Enough other faces to cool the first ones down, few enough to keep
    // them all open.
    for (int size = 60; size < 60 + static_cast<int>(FontLibrary::kMaxSizedFaces - std::size(first)); ++size) {
        ASSERT_FALSE(Drawn(fonts, size, 0).empty());
        EXPECT_LE(fonts.WarmFaceCount(), FontLibrary::kWarmFaces);
    }
    EXPECT_EQ(fonts.SizedFaceCount(), FontLibrary::kMaxSizedFaces);
    const uint64_t opens = fonts.SizedFaceOpens();
    for (size_t i = 0; i < std::size(first); ++i)
        EXPECT_EQ(Drawn(fonts, first[i].size, first[i].style), before[i]) << first[i].size;
    EXPECT_EQ(fonts.SizedFaceOpens(), opens);
    EXPECT_LE(fonts.WarmFaceCount(), FontLibrary::kWarmFaces);
}

// What the open faces hold stays bounded when many large sizes are drawn
// with many glyphs: at these sizes a face takes about 2.7 MB open and 1.4 MB
// more with its glyphs, so sixteen faces with their glyphs would hold 66 MB.
TEST(FontLibrary, TheOpenFacesHoldTheGlyphsOfAFewSizesOnly) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Open(FontOptions{}));
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) {
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    const size_t before = mallinfo2().uordblks;
    for (int size = 80; size < 84 + static_cast<int>(FontLibrary::kMaxSizedFaces); ++size) {
        TTF_Font* f = fonts.Get(size);
        ASSERT_NE(f, nullptr);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, many.c_str(), SDL_Color{0, 0, 0, 255});
        ASSERT_NE(s, nullptr);
        SDL_FreeSurface(s);
    }
    const double heldMb = static_cast<double>(mallinfo2().uordblks - before) / 1e6;
    EXPECT_LT(heldMb, 45.0);
    EXPECT_EQ(fonts.SizedFaceCount(), FontLibrary::kMaxSizedFaces);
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

TEST_F(TextCacheTest, ALineFoundAgainCopiesNothing) {
#ifdef CC_OWN_ALLOCATOR
    GTEST_SKIP() << "allocations are not counted under the sanitizer's allocator";
#endif
    engine::TextCache& cache = off.target().texts();
    // Long enough that a copy of it would need memory of its own.
    const std::string line = "今日销售额 123456789 金币，库存充足";
    ASSERT_NE(cache.Get(line, 24, 0xFFFFFF), nullptr);
    g_allocations = 0;
    g_countAllocations = true;
    for (int frame = 0; frame < 10; ++frame) {
        cache.BeginFrame();
        cache.Get(line, 24, 0xFFFFFF);
    }
    g_countAllocations = false;
    EXPECT_EQ(g_allocations, 0u);
    EXPECT_EQ(cache.Hits(), 10u);
    EXPECT_EQ(cache.Count(), 1u);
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

TEST_F(TextCacheTest, ALineKeptForADrawingCopiedFromTheLastFrameStaysPastTheLimits) {
    engine::TextCache& cache = off.target().texts();
    cache.SetLimits(2, SIZE_MAX);
    cache.BeginFrame();
    engine::TextTexture* kept = cache.Get("旧", 20, 0);
    ASSERT_NE(kept, nullptr);
    const uint64_t serial = kept->serial;
    // The next frame copies the drawing that shows it and asks for others.
    cache.BeginFrame();
    cache.Keep(*kept);
    for (const char* t : {"一", "二", "三"}) ASSERT_NE(cache.Get(t, 20, 0), nullptr);
    const uint64_t misses = cache.Misses();
    EXPECT_EQ(cache.Get("旧", 20, 0), kept) << "dropped while its drawing was still in use";
    EXPECT_EQ(kept->serial, serial);
    EXPECT_EQ(cache.Misses(), misses);
    EXPECT_EQ(cache.Count(), 4u);
    // Kept by nothing in a later frame, it goes as any line does.
    cache.BeginFrame();
    cache.Get("四", 20, 0);
    cache.BeginFrame();
    cache.Get("五", 20, 0);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Get("旧", 20, 0)->serial == serial, false);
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

namespace {
// The line's pixels, as 0xAARRGGBB rows.
std::vector<uint32_t> PixelsOf(const engine::TextTexture* line) {
    std::vector<uint32_t> px;
    if (!line || !line->surface) return px;
    const SDL_Surface* s = line->surface;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        px.insert(px.end(), row, row + s->w);
    }
    return px;
}
}  // namespace

TEST_F(TextCacheTest, NoFrameReadsTheFontFilesOnceWarm) {
    engine::TextCache& cache = off.target().texts();
    const uint64_t atOpen = fonts.FileReads();
    EXPECT_GT(atOpen, 0u) << "the files are read when opened";
    // Warm-up: the sizes and styles of a screen, drawn and measured once.
    for (int size : {20, 24, 32, 48})
        for (int style = 0; style < 4; ++style) {
            cache.Get("服装公司", size, 0x202020, style);
            fonts.Width("服装公司", size, style);
        }
    EXPECT_EQ(fonts.FileReads(), atOpen);
    // Frames with new texts, glyphs not drawn before, sizes switched back
    // and forth and more sizes than faces are kept.
    const char* texts[] = {"金币 12345", "生产线 第3条", "销售额 ¥98,765", "研究 抽卡", "员工 工资", "战斗 胜利"};
    for (int frame = 0; frame < 60; ++frame) {
        cache.BeginFrame();
        const int size = 12 + (frame * 7) % 60;
        cache.Get(texts[frame % 6] + std::to_string(frame), size, 0xFFFFFF, frame % 4);
        fonts.Width(texts[(frame + 1) % 6], 24 + frame % 3, frame % 2);
        fonts.LineSkip(size + 1);
    }
    EXPECT_EQ(fonts.FileReads(), atOpen) << "a frame read the font files";
}

TEST_F(TextCacheTest, StaysWithinItsBoundAfterManyDistinctTextsAndDrawsThemRight) {
    // What a window left running meets: a counter that changes every frame,
    // as large lines or as many small ones. A busy screen holds about 200
    // lines, some 1.4 MB in the default window.
    struct Case {
        const char* what;
        const char* text;
        int size;
        int frames;
    } cases[] = {{"large lines", "第{}行：服装公司金币", 60, 700}, {"many small lines", "{}", 10, 1600}};
    for (const Case& c : cases) {
        engine::TextCache& cache = off.target().texts();
        cache.Clear();
        size_t mostLines = 0, mostBytes = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            cache.BeginFrame();
            std::string text = c.text;
            text.replace(text.find("{}"), 2, std::to_string(frame));
            ASSERT_NE(cache.Get("金币", c.size, 0xFFD700), nullptr);
            ASSERT_NE(cache.Get(text, c.size, 0xFFFFFF), nullptr);
            mostLines = std::max(mostLines, cache.Count());
            mostBytes = std::max(mostBytes, cache.Bytes());
        }
        EXPECT_LE(mostLines, 1024u) << c.what;
        EXPECT_LE(mostBytes, size_t{12} << 20) << c.what;

        // The line kept all along, and one dropped and drawn again, show
        // the pixels a fresh cache draws.
        engine::OffscreenTarget fresh{32, 32, &fonts};
        std::string first = c.text;
        first.replace(first.find("{}"), 2, "0");
        for (const char* t : {"金币", first.c_str()}) {
            const uint32_t rgb = std::strcmp(t, "金币") == 0 ? 0xFFD700 : 0xFFFFFF;
            const std::vector<uint32_t> want = PixelsOf(fresh.target().texts().Get(t, c.size, rgb));
            ASSERT_FALSE(want.empty()) << c.what;
            EXPECT_EQ(PixelsOf(cache.Get(t, c.size, rgb)), want) << c.what << ": " << t;
        }
    }
}
