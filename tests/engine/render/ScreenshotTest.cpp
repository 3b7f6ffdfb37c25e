/*
 * Takes a page from JSON template to PNG file and checks the picture at known places. The template
 * is parsed and instantiated under a headless renderer, a few frames run, and the screenshot is
 * loaded back through SDL_image, so layout, drawing, text and file writing are tested together.
 * Expected positions come from halving canvas units and turning y over, as the canvas counts from
 * the bottom and the picture from the top.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A panel as the game's templates describe one: a white page, a red badge
// and a Chinese caption, on a 1080 × 1920 canvas (half size on the 540 × 960 screen).
const char* kPanel = R"({
  "name": "ProbePanel",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Page",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
      "components": [ { "type": "Image", "fields": { "color": "#FFFFFF" } } ] },
    { "name": "Badge",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [100, 200], "sizeDelta": [300, 200] } },
      "components": [ { "type": "Image", "fields": { "color": "#D02020" } } ] },
    { "name": "Caption",
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [100, 1000], "sizeDelta": [880, 200] } },
      "components": [ { "type": "Text", "fields": { "text": "服装公司", "fontSize": 90, "color": "#000000",
                                                     "alignment": "MiddleCenter" } } ] },
    { "name": "Hidden", "active": false,
      "transform": { "type": "RectTransform",
                     "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [600, 200], "sizeDelta": [300, 200] } },
      "components": [ { "type": "Image", "fields": { "color": "#0000FF" } } ] }
  ]
})";

// The components must be registered before a test parses its template, which names them by type.
// Screen is static and is reset before and after.
class ScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        RegisterEngineComponents();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }
};

// Owns the converted surface. If loading fails, surface stays null, which SDL_FreeSurface accepts
// but At does not, so a test checks it first.
struct Picture {
    explicit Picture(const std::filesystem::path& p) {
        if (SDL_Surface* raw = IMG_Load(p.c_str())) {
            surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    // (x, y) from the top left of the picture, as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, hence the division; the conversion to
        // ARGB8888 in the constructor makes this valid.
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFFu;
    }
    SDL_Surface* surface = nullptr;
};

}  // namespace

TEST_F(ScreenshotTest, HeadlessFrameOfATemplateIsWrittenAsPng) {
    // No options are given, so the 540 × 960 checked below is the default size.
    ASSERT_TRUE(Renderer::StartHeadless());
    auto tmpl = TemplateAsset::Parse({"ProbePanel", "ProbePanel.json", "test/ProbePanel.json"}, kPanel);
    ASSERT_NE(tmpl, nullptr);
    ASSERT_NE(tmpl->Instantiate(), nullptr);
    Frames(3);

    testsupport::TempDir dir;
    const auto file = dir / "frame.png";
    ASSERT_TRUE(Renderer::SaveScreenshot(file)) << Renderer::LastError();
    Picture png(file);
    ASSERT_NE(png.surface, nullptr) << IMG_GetError();
    ASSERT_EQ(png.surface->w, 540);
    ASSERT_EQ(png.surface->h, 960);

    // The badge covers screen x 50..200, y 100..200 from the bottom: rows 760..860 from the top.
    EXPECT_EQ(png.At(60, 850), 0xD02020u);
    EXPECT_EQ(png.At(195, 765), 0xD02020u);
    EXPECT_EQ(png.At(45, 810), 0xFFFFFFu);
    EXPECT_EQ(png.At(205, 810), 0xFFFFFFu);
    // The hidden object would cover x 300..450 in the same rows, so a blue pixel here would mean
    // it was drawn.
    EXPECT_EQ(png.At(400, 810), 0xFFFFFFu) << "the inactive object is not drawn";

    // The caption's rect: x 50..490, rows 360..460. Its glyphs leave dark
    // pixels there, and nowhere else on the page.
    auto darkIn = [&](int x0, int y0, int x1, int y1) {
        // The low byte is blue: 255 on the white page, 0 in black text. The red badge has 0x20
        // there and would count as dark as well, so the last region ends at row 760, where the
        // badge begins.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((png.At(x, y) & 0xFF) < 128) ++n;
        return n;
    };
    EXPECT_GT(darkIn(50, 360, 490, 460), 2000);
    EXPECT_EQ(darkIn(0, 0, 540, 350), 0);
    EXPECT_EQ(darkIn(0, 470, 540, 760), 0);
}
