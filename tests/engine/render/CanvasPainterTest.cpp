#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// The screen is 540 × 960 and the canvas 1080 × 1920: one screen pixel is
// two canvas units. Boxes are placed from the canvas's bottom-left corner.
constexpr int kW = 540, kH = 960;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
bool Near(Rgb a, Rgb b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// A picture of two columns, red on the left and blue on the right, as PNG bytes.
std::string TwoColumnPng(const testsupport::TempDir& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
    auto path = dir / "two.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return testsupport::ReadFile(path);
}

class CanvasPainterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        ImageLibrary::Clear();
        ASSERT_TRUE(Renderer::StartHeadless());
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ImageLibrary::Clear();
        Screen::Reset();
    }

    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* go = CreateUiObject(name, nullptr);
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        return go;
    }
    // A box of canvas units (x, y from the bottom left, width, height).
    static GameObject* Box(GameObject* parent, const std::string& name, Rect r) {
        GameObject* go = CreateUiObject(name, parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.width, r.height});
        return go;
    }
    static Image* Fill(GameObject* parent, const std::string& name, Rect r, Color c) {
        auto* img = Box(parent, name, r)->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }

    // Draws the frame; pixels are then read in screen pixels from the bottom left.
    void Draw() {
        off = std::make_unique<OffscreenTarget>(kW, kH, Renderer::Fonts());
        off->Render(Color::Black());
    }
    Rgb At(int x, int y) const {
        uint32_t p = off->PixelAt(x, kH - 1 - y);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // Pixels in a screen rectangle that differ from a colour.
    int CountNot(Rect r, Rgb background) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (!Near(At(x, y), background, 8)) ++n;
        return n;
    }

    GameObject* canvas = nullptr;
    std::unique_ptr<OffscreenTarget> off;
};

}  // namespace

TEST_F(CanvasPainterTest, LayersBySortingOrderThenTreeOrder) {
    // Enabled first but sorted above: the layer of order 5 covers the other.
    GameObject* top = MakeCanvas("Top", 5);
    Fill(top, "TopBox", {0, 0, 200, 200}, Color(1, 0, 0));
    Fill(canvas, "Under", {100, 0, 200, 200}, Color(0, 0, 1));

    // Later siblings cover earlier ones; children cover their parent.
    Image* parent = Fill(canvas, "Parent", {400, 400, 400, 400}, Color(0, 1, 0));
    Fill(parent->gameObject(), "Child", {0, 0, 100, 100}, Color(1, 1, 1));
    Fill(canvas, "Sibling", {700, 700, 200, 200}, Color(0, 0, 1));

    // Hidden ones draw nothing.
    Fill(canvas, "Inactive", {0, 1000, 200, 200}, Color(1, 1, 1))->gameObject()->SetActive(false);
    Fill(canvas, "Disabled", {300, 1000, 200, 200}, Color(1, 1, 1))->SetEnabled(false);

    Draw();
    struct Probe {
        int x, y;
        Rgb want;
        const char* what;
    } probes[] = {
        {75, 50, kRed, "higher layer over lower"},
        {125, 50, kBlue, "lower layer where uncovered"},
        {250, 250, kGreen, "parent"},
        {210, 210, kWhite, "child over parent"},
        {375, 375, kBlue, "later sibling over earlier"},
        {50, 550, kBlack, "inactive object"},
        {200, 550, kBlack, "disabled image"},
    };
    for (const auto& p : probes) EXPECT_EQ(At(p.x, p.y), p.want) << p.what;
}

TEST_F(CanvasPainterTest, GroupsFadeMasksClipAndSortedCanvasesDrawAbove) {
    GameObject* faded = Box(canvas, "Faded", {0, 0, 1080, 400});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Fill(faded, "Half", {0, 0, 200, 200}, Color(1, 1, 1));
    GameObject* inner = Box(faded, "Inner", {400, 0, 200, 200});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Fill(inner, "Quarter", {0, 0, 200, 200}, Color(1, 1, 1));
    Fill(canvas, "Translucent", {800, 0, 200, 200}, Color(1, 1, 1, 0.5f));

    // A mask of 200 × 200 units over a child twice its size.
    GameObject* mask = Box(canvas, "Mask", {0, 800, 200, 200});
    mask->AddComponent<RectMask2D>();
    Fill(mask, "Big", {0, 0, 400, 400}, Color(0, 1, 0));

    // A canvas inside that sorts itself draws as a layer of its own, above
    // the later siblings of its parent tree.
    GameObject* nested = Box(canvas, "Popup", {400, 800, 200, 200});
    auto* popup = nested->AddComponent<Canvas>();
    popup->SetOverrideSorting(true);
    popup->SetSortingOrder(1);
    Fill(nested, "PopupBox", {0, 0, 200, 200}, Color(1, 0, 0));
    Fill(canvas, "LaterSibling", {400, 800, 400, 200}, Color(0, 0, 1));

    Draw();
    EXPECT_TRUE(Near(At(50, 50), {128, 128, 128})) << At(50, 50);
    EXPECT_TRUE(Near(At(250, 50), {64, 64, 64})) << At(250, 50);
    EXPECT_TRUE(Near(At(450, 50), {128, 128, 128})) << At(450, 50);
    EXPECT_EQ(At(50, 450), kGreen);   // inside the mask
    EXPECT_EQ(At(150, 450), kBlack);  // the child beyond the mask
    EXPECT_EQ(At(50, 550), kBlack);
    EXPECT_EQ(At(250, 450), kRed);    // the sorted canvas over the later sibling
    EXPECT_EQ(At(350, 450), kBlue);
}

TEST_F(CanvasPainterTest, SpritesAreTintedTurnedMirroredAndFilled) {
    testsupport::TempDir dir;
    ASSERT_TRUE(ImageLibrary::Register("Columns", TwoColumnPng(dir)));

    Image* plain = Fill(canvas, "Plain", {0, 0, 200, 100}, Color(1, 1, 1));
    plain->SetSprite(Sprite("Columns"));
    Image* tinted = Fill(canvas, "Tinted", {0, 200, 200, 100}, Color(0, 1, 1));  // red × cyan = black
    tinted->SetSprite(Sprite("Columns"));
    Image* mirrored = Fill(canvas, "Mirrored", {400, 0, 200, 100}, Color(1, 1, 1));
    mirrored->SetSprite(Sprite("Columns"));
    mirrored->transform()->SetLocalScale({-1, 1, 1});  // about the pivot: now spans 200..400
    Image* turned = Fill(canvas, "Turned", {600, 400, 200, 100}, Color(1, 1, 1));
    turned->SetSprite(Sprite("Columns"));
    turned->transform()->SetLocalEulerAngles({0, 0, 90});  // about its bottom-left corner: x 500..600
    Image* bar = Fill(canvas, "Bar", {0, 600, 400, 100}, Color(0, 1, 0));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Image* clock = Fill(canvas, "Clock", {600, 600, 200, 200}, Color(1, 1, 1));
    clock->SetType(Image::Type::Filled);
    clock->SetFillMethod(Image::FillMethod::Radial360);
    clock->SetFillOrigin(2);  // from the top, clockwise: the right half at 0.5
    clock->SetFillAmount(0.5f);

    Draw();
    EXPECT_EQ(At(25, 25), kRed);
    EXPECT_EQ(At(75, 25), kBlue);
    EXPECT_EQ(At(25, 125), kBlack);
    EXPECT_EQ(At(75, 125), kBlue);
    EXPECT_EQ(At(125, 25), kBlue);  // mirrored: blue on the left
    EXPECT_EQ(At(175, 25), kRed);
    EXPECT_EQ(At(275, 225), kRed);  // turned a quarter to the left: red at the bottom
    EXPECT_EQ(At(275, 275), kBlue);
    EXPECT_EQ(At(20, 325), kGreen);  // a quarter of the bar
    EXPECT_EQ(At(80, 325), kBlack);
    EXPECT_EQ(At(375, 350), kWhite);  // the clock's right half
    EXPECT_EQ(At(325, 350), kBlack);
}

TEST_F(CanvasPainterTest, MissingPicturesDrawTheirColourAndAreReportedOnce) {
    LogCapture log;
    Image* img = Fill(canvas, "Missing", {0, 0, 200, 200}, Color(0, 1, 0));
    img->SetSprite(Sprite("NoSuchPicture"));
    RawImage* raw = Box(canvas, "Raw", {400, 0, 200, 200})->AddComponent<RawImage>();
    raw->SetTexture("NoSuchPicture");
    raw->SetColor(Color(0, 0, 1));
    Draw();
    Draw();
    EXPECT_EQ(At(50, 50), kGreen);
    EXPECT_EQ(At(250, 50), kBlue);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NoSuchPicture"), 1u);
}

TEST_F(CanvasPainterTest, ChineseTextIsDrawnInItsRectAndCachedAcrossFrames) {
    Fill(canvas, "Paper", {0, 0, 1080, 1920}, Color(1, 1, 1));
    Text* label = Box(canvas, "Label", {100, 1000, 800, 200})->AddComponent<Text>();
    label->SetText("服装公司欢迎你");
    label->SetFontSize(80);
    label->SetColor(Color(0, 0, 0));
    label->SetAlignment(TextAnchor::MiddleCenter);
    RichText* rich = Box(canvas, "Rich", {100, 400, 800, 200})->AddComponent<RichText>();
    rich->SetText("<color=#FF0000>红色</color>文字");
    rich->SetFontSize(80);
    rich->SetColor(Color(0, 0, 0));

    // The glyphs are really in the font (not blank boxes).
    TTF_Font* font = Renderer::Fonts()->Get(40);
    for (char32_t cp : {U'服', U'装', U'公', U'司'}) EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp));

    Draw();
    const Rect labelOnScreen{50, 500, 400, 100};
    int ink = CountNot(labelOnScreen, kWhite);
    EXPECT_GT(ink, 1500) << "the label's rect holds its glyphs";
    EXPECT_EQ(CountNot({50, 610, 400, 40}, kWhite), 0) << "nothing above the label";
    EXPECT_EQ(CountNot({0, 0, 540, 190}, kWhite), 0) << "nothing far below the labels";

    int red = 0;
    for (int y = 200; y < 300; ++y)
        for (int x = 50; x < 450; ++x) {
            Rgb p = At(x, y);
            if (p.r > 200 && p.g < 60 && p.b < 60) ++red;
        }
    EXPECT_GT(red, 200) << "the markup colour shows";

    // The same labels in the next frame are copied, not drawn again.
    auto& cache = off->target().texts();
    uint64_t misses = cache.Misses();
    off->Render(Color::Black());
    EXPECT_EQ(cache.Misses(), misses);
    EXPECT_GT(cache.Hits(), 0u);
}

TEST_F(CanvasPainterTest, ParticlesAreDrawnWhereTheyFlew) {
    Fill(canvas, "Behind", {0, 0, 1080, 400}, Color(0, 0, 1));
    auto* fx = Box(canvas, "Burst", {200, 200, 0, 0})->AddComponent<ParticleEmitter>();
    fx->burstCount = 1;
    fx->startLifetime = {10, 10};
    fx->startSpeed = {400, 400};
    fx->direction = 0;  // to the right
    fx->spread = 0;
    fx->startSize = {40, 40};
    fx->startColor = fx->endColor = Color(1, 0, 0);
    fx->Play();
    fx->Simulate(0.5f);  // 200 units to the right: centre at (400, 200) units
    ASSERT_EQ(fx->particleCount(), 1u);
    // Drawn after the graphics before it, like any graphic.
    Fill(canvas, "Cover", {0, 0, 100, 100}, Color(0, 1, 0));

    Draw();
    EXPECT_EQ(At(200, 100), kRed);
    EXPECT_EQ(At(200 + 8, 100 + 8), kRed);
    EXPECT_EQ(At(200 + 12, 100), kBlue);  // beyond its 20 pixels
    EXPECT_EQ(At(100, 100), kBlue);       // nothing left at the start point
    EXPECT_EQ(At(25, 25), kGreen);

    fx->SetEnabled(false);
    Draw();
    EXPECT_EQ(At(200, 100), kBlue);
}

namespace {

// The window's presenter over a small scene of every kind of graphic: a
// frame where nothing changed must not walk the canvases again, and every
// kind of change must still be painted, exactly as a whole repaint paints it.
class IdleFrameTest : public CanvasPainterTest {
protected:
    void SetUp() override {
        CanvasPainterTest::SetUp();
        presenter = std::make_unique<WindowPresenter>(Renderer::Fonts());
        // A frame that copies parts of the last one is checked against a
        // fresh recording too.
        presenter->CheckKeptDrawing(true);
        testsupport::TempDir dir;
        ASSERT_TRUE(ImageLibrary::Register("Two", TwoColumnPng(dir)));
        back = Fill(canvas, "Back", {0, 0, 1080, 1920}, Color(0.1f, 0.1f, 0.1f));
        picture = Fill(canvas, "Picture", {100, 100, 400, 200}, Color(1, 1, 1));
        picture->SetSprite(Sprite("Two"));
        bar = Fill(canvas, "Bar", {100, 400, 400, 100}, Color(0, 1, 0));
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        bar->SetFillAmount(0.5f);
        raw = Box(canvas, "Raw", {600, 100, 400, 200})->AddComponent<RawImage>();
        raw->SetTexture("Two");
        GameObject* faded = Box(canvas, "Faded", {600, 400, 400, 200});
        group = faded->AddComponent<CanvasGroup>();
        group->SetAlpha(0.5f);
        Fill(faded, "InFaded", {0, 0, 400, 200}, Color(1, 0, 0));
        GameObject* clipped = Box(canvas, "Clipped", {100, 700, 400, 200});
        mask = clipped->AddComponent<RectMask2D>();
        Fill(clipped, "Wide", {-100, -100, 600, 400}, Color(0, 0, 1));
        label = Box(canvas, "Label", {100, 1000, 800, 200})->AddComponent<Text>();
        label->SetText("服装公司");
        label->SetFontSize(60);
        label->SetColor(Color(1, 1, 1));
        under = Fill(canvas, "Under", {600, 1300, 300, 300}, Color(1, 1, 0));
        Fill(canvas, "Over", {700, 1400, 300, 300}, Color(0, 1, 1));
        top = MakeCanvas("Top", 5);
        Fill(top, "TopBox", {100, 1300, 200, 200}, Color(1, 0, 1));
        fx = Box(canvas, "Burst", {800, 800, 0, 0})->AddComponent<ParticleEmitter>();
        fx->playOnAwake = false;
        fx->burstCount = 1;
        fx->startLifetime = {10, 10};
        fx->startSpeed = {100, 100};
        fx->spread = 0;
        fx->startSize = {40, 40};
        fx->startColor = fx->endColor = Color(1, 1, 1);
    }

    void TearDown() override {
        presenter.reset();  // it paints with the renderer's fonts
        CanvasPainterTest::TearDown();
    }

    // One frame of the window: how many rectangles it painted anew.
    size_t Paint() {
        return presenter->Paint(kW, kH, Letterbox::Fit(kW, kH, kW, kH), Color::Black()).size();
    }
    // Empty when the window's picture is what a whole repaint paints.
    std::string Difference() {
        Draw();
        const SDL_Surface* a = presenter->Pixels();
        const SDL_Surface* b = off->surface();
        for (int y = 0; y < kH; ++y) {
            const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
            const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < kW; ++x)
                if (ra[x] != rb[x]) return "x " + std::to_string(x) + " y " + std::to_string(y);
        }
        return {};
    }

    std::unique_ptr<WindowPresenter> presenter;
    Image *back = nullptr, *picture = nullptr, *bar = nullptr, *under = nullptr;
    RawImage* raw = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Text* label = nullptr;
    GameObject* top = nullptr;
    ParticleEmitter* fx = nullptr;
};

}  // namespace

TEST_F(IdleFrameTest, AFrameWithNothingChangedRecordsAndSendsNothing) {
    ASSERT_EQ(Paint(), 1u);
    EXPECT_TRUE(presenter->LastStats().recorded);
    const size_t commands = presenter->LastStats().commands;
    ASSERT_GT(commands, 5u);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Paint(), 0u);
        EXPECT_FALSE(presenter->LastStats().recorded) << "frame " << frame << ": the canvases were walked again";
        EXPECT_EQ(presenter->LastStats().commands, commands);
    }
    EXPECT_EQ(Difference(), "");
    // Told to forget its picture, it records and paints the whole again.
    presenter->Invalidate();
    EXPECT_EQ(Paint(), 1u);
    EXPECT_TRUE(presenter->LastStats().recorded);
    EXPECT_TRUE(presenter->LastStats().whole);
}

TEST_F(IdleFrameTest, EveryKindOfChangeAfterARestIsPainted) {
    auto rt = [](Component* c) { return static_cast<RectTransform*>(c->transform()); };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"position", [&] { rt(picture)->SetAnchoredPosition({150, 120}); }},
        // What takes no hits may move without the pointer looking again, but
        // it is still painted where it went.
        {"position of what takes no hits, once the pointer has listed its targets",
         [&] {
             picture->SetRaycastTarget(false);
             Paint();
             Transform::BeginHitMarks();
             rt(picture)->SetAnchoredPosition({150, 120});
         }},
        {"size", [&] { rt(picture)->SetSizeDelta({300, 250}); }},
        {"scale", [&] { rt(picture)->SetLocalScale({0.5f, 1, 1}); }},
        {"rotation", [&] { rt(picture)->SetLocalEulerAngles({0, 0, 30}); }},
        {"colour", [&] { picture->SetColor(Color(1, 0, 0)); }},
        {"alpha", [&] { picture->SetAlpha(0.25f); }},
        {"tint", [&] { picture->SetRendererColor(Color(0, 1, 0)); }},
        {"tint alpha", [&] { picture->SetRendererAlpha(0); }},
        {"sprite", [&] { picture->SetSprite(Sprite()); }},
        {"image type", [&] { bar->SetType(Image::Type::Simple); }},
        {"fill amount", [&] { bar->SetFillAmount(0.9f); }},
        {"fill origin", [&] { bar->SetFillOrigin(1); }},
        {"fill method", [&] { bar->SetFillMethod(Image::FillMethod::Vertical); }},
        {"raw texture", [&] { raw->SetTexture(""); }},
        {"raw uv rect", [&] { raw->SetUvRect({0.5f, 0, 0.5f, 1}); }},
        {"text", [&] { label->SetText("服装"); }},
        {"font size", [&] { label->SetFontSize(90); }},
        {"alignment", [&] { label->SetAlignment(TextAnchor::MiddleRight); }},
        {"text colour", [&] { label->SetColor(Color(1, 0, 0)); }},
        {"inactive", [&] { picture->gameObject()->SetActive(false); }},
        {"switched off", [&] { picture->SetEnabled(false); }},
        {"group alpha", [&] { group->SetAlpha(1); }},
        {"mask off", [&] { mask->SetEnabled(false); }},
        {"mask moved", [&] { rt(mask)->SetSizeDelta({200, 100}); }},
        {"sibling order", [&] { under->gameObject()->SetAsLastSibling(); }},
        {"canvas order", [&] { top->GetComponent<Canvas>()->SetSortingOrder(-5); }},
        {"destroyed", [&] { Destroy(picture->gameObject()); }},
        {"new object", [&] { Fill(canvas, "New", {300, 1500, 100, 100}, Color(1, 1, 1)); }},
        {"built under another canvas and moved here at once",
         [&] { Fill(top, "Moved", {300, 1500, 100, 100}, Color(1, 1, 1))->gameObject()->SetParent(canvas); }},
        {"particles", [&] { fx->Play(); }},
        {"picture registered",
         [&] {
             testsupport::TempDir dir;
             picture->SetSprite(Sprite("Later"));
             Paint();  // the picture is missing: its colour is drawn
             ASSERT_TRUE(ImageLibrary::Register("Later", TwoColumnPng(dir)));
         }},
        {"screen size", [&] { Screen::SetSize(270, 480); }},
    };
    bool first = true;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        if (!first) TearDown(), SetUp();  // each change alone, on a fresh scene
        first = false;
        Paint();
        ASSERT_EQ(Paint(), 0u) << "a rest frame first";
        change();
        EXPECT_GT(Paint(), 0u) << "the change is painted";
        EXPECT_TRUE(presenter->LastStats().recorded);
        EXPECT_EQ(presenter->KeptDrawingFault(), "");
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(Paint(), 0u) << "and then rests again";
    }
}

TEST_F(IdleFrameTest, AChangeDrawsAgainOnlyWhatItTouchesAndTheRestIsCopied) {
    auto rt = [](Component* c) { return static_cast<RectTransform*>(c->transform()); };
    // Each change, and whether the rest of the scene may be copied from the
    // frame before (not when every drawing depends on what changed).
    struct Case {
        std::string name;
        std::function<void()> change;
        bool restCopied;
    };
    const std::vector<Case> cases = {
        {"text", [&] { label->SetText("服装"); }, true},
        {"colour", [&] { picture->SetColor(Color(1, 0, 0)); }, true},
        {"moved", [&] { rt(picture)->SetAnchoredPosition({150, 120}); }, true},
        {"group alpha", [&] { group->SetAlpha(1); }, true},
        {"mask moved", [&] { rt(mask)->SetSizeDelta({200, 100}); }, true},
        {"switched off", [&] { picture->SetEnabled(false); }, true},
        {"screen size", [&] { Screen::SetSize(270, 480); }, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) TearDown(), SetUp();
        first = false;
        Paint();
        ASSERT_EQ(Paint(), 0u);
        c.change();
        EXPECT_GT(Paint(), 0u);
        const uint64_t kept = presenter->LastStats().keptSubtrees;
        if (c.restCopied)
            EXPECT_GE(kept, 8u) << "the untouched boxes are copied from the frame before";
        else
            EXPECT_EQ(kept, 0u);
        EXPECT_EQ(presenter->KeptDrawingFault(), "");
        EXPECT_EQ(Difference(), "");
    }
}

// What changes inside a page parked out of sight behind its mask (a truck
// driving on the sales page while the production page is shown) is not
// recorded at all; the page is drawn again as soon as it or what holds it
// moves, and from then on its changes are seen.
TEST_F(IdleFrameTest, ChangesInsideAPageMaskedOutOfSightRecordNothingUntilItComesBack) {
    GameObject* parked = Box(canvas, "Parked", {2000, 0, 1080, 1920});
    RectMask2D* parking = parked->AddComponent<RectMask2D>();
    Image* truck = Fill(parked, "Truck", {100, 600, 200, 100}, Color(1, 0.5f, 0));
    Text* count = Box(parked, "Count", {100, 800, 400, 100})->AddComponent<Text>();
    count->SetText("库存 1");
    count->SetFontSize(60);
    auto rt = [](Component* c) { return static_cast<RectTransform*>(c->transform()); };
    Paint();
    ASSERT_EQ(Paint(), 0u);
    for (int frame = 0; frame < 5; ++frame) {
        rt(truck)->SetAnchoredPosition({100.0f + 10 * frame, 600});
        count->SetText("库存 " + std::to_string(frame));
        truck->SetColor(Color(1, 0.1f * frame, 0));
        EXPECT_EQ(Paint(), 0u);
        EXPECT_FALSE(presenter->LastStats().recorded) << "frame " << frame << ": a change out of sight was recorded";
    }
    EXPECT_EQ(Difference(), "");

    // Brought back on screen, as a tab does.
    rt(parking)->SetAnchoredPosition({0, 0});
    EXPECT_GT(Paint(), 0u) << "the page is back";
    EXPECT_EQ(presenter->KeptDrawingFault(), "");
    EXPECT_EQ(Difference(), "");
    EXPECT_TRUE(Near(At(120, 325), Rgb{255, 102, 0})) << "the truck where it drove to, in its last colour";
    count->SetText("库存 99");
    EXPECT_GT(Paint(), 0u) << "seen again once it is on screen";
    EXPECT_EQ(Difference(), "");
}

TEST_F(IdleFrameTest, LiveParticlesArePaintedEveryFrameTheyMove) {
    fx->Play();
    Paint();
    for (int frame = 0; frame < 3; ++frame) {
        fx->Simulate(0.1f);
        EXPECT_GT(Paint(), 0u) << frame;
        EXPECT_EQ(Difference(), "") << frame;
    }
    fx->Stop(true);
    EXPECT_GT(Paint(), 0u) << "the cleared particles leave";
    EXPECT_EQ(Difference(), "");
    EXPECT_EQ(Paint(), 0u);
}

TEST_F(IdleFrameTest, ABobbingBadgeCostsItsOwnPlacementAlone) {
    // A badge with a dot on it, on a card among the other pictures.
    GameObject* card = Box(canvas, "Card", {100, 1600, 400, 200});
    card->AddComponent<Image>()->SetColor(Color(0.5f, 0.5f, 0.5f));
    Image* badge = Fill(card, "Badge", {300, 100, 60, 60}, Color(1, 0, 0));
    Image* dot = Fill(badge->gameObject(), "Dot", {20, 20, 20, 20}, Color(1, 1, 1));
    auto* rt = static_cast<RectTransform*>(badge->transform());
    Paint();
    ASSERT_EQ(Paint(), 0u);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const float y = 100.0f + 10.0f * static_cast<float>(frame + 1);
        rt->SetAnchoredPosition({300, y});
        const uint64_t placements = RectTransform::PlacementComputations();
        const uint64_t shapes = Graphic::MeshBuilds();
        EXPECT_GT(Paint(), 0u);
        EXPECT_TRUE(presenter->LastStats().recorded);
        EXPECT_EQ(RectTransform::PlacementComputations() - placements, 2u) << "the badge and its dot";
        EXPECT_EQ(Graphic::MeshBuilds() - shapes, 0u) << "no picture changed its shape";
        EXPECT_EQ(Difference(), "");
        // Drawn where it went: screen pixels are half canvas units.
        const int bottom = static_cast<int>((1600.0f + y) / 2);
        EXPECT_TRUE(Near(At(215, bottom + 2), kRed)) << "the badge";
        EXPECT_TRUE(Near(At(210, bottom - 2), {128, 128, 128}, 8)) << "the card under where it was";
        EXPECT_TRUE(Near(At(215, bottom + 15), kWhite)) << "its dot";
    }
    // What it is made of still reaches the picture.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the card moved", [&] { static_cast<RectTransform*>(card->transform())->SetAnchoredPosition({140, 1600}); }},
        {"the badge resized", [&] { rt->SetSizeDelta({80, 80}); }},
        {"the badge's colour", [&] { badge->SetColor(Color(0, 0, 1)); }},
        {"the dot's sprite", [&] { dot->SetSprite(Sprite("Two")); }},
        {"the dot filled", [&] {
             dot->SetType(Image::Type::Filled);
             dot->SetFillAmount(0.25f);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_GT(Paint(), 0u);
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(Paint(), 0u);
    }
}

TEST_F(IdleFrameTest, EachClassIsSortedIntoItsKindOnce) {
    CanvasPainter::ForgetKinds();  // the badge class below may be known from an earlier repeat
    presenter->Invalidate();
    Paint();
    const uint64_t decided = CanvasPainter::KindDecisions();
    for (int frame = 0; frame < 3; ++frame) {
        presenter->Invalidate();  // recorded whole again
        Paint();
        Draw();
    }
    EXPECT_EQ(CanvasPainter::KindDecisions(), decided);
    // A class never painted before is sorted when it first shows.
    struct Badge : Image {};
    Box(canvas, "New", {300, 1500, 100, 100})->AddComponent<Badge>()->SetColor(Color(1, 1, 1));
    Paint();
    EXPECT_EQ(CanvasPainter::KindDecisions(), decided + 1);
    EXPECT_EQ(Difference(), "");
    EXPECT_TRUE(Near(At(175, 775), kWhite)) << "painted as the image it is";
}

// A page parked far off screen (the game keeps its hidden pages alive there)
// costs no drawing: its pictures and texts are not recorded, and the window
// shows exactly what it shows without them. What reaches into the screen
// from past its edge, and text measured far narrower than it is drawn, is
// still drawn.
TEST_F(IdleFrameTest, APageParkedFarOffScreenIsNotRecorded) {
    ASSERT_EQ(Paint(), 1u);
    const size_t without = presenter->LastStats().commands;
    ASSERT_EQ(Difference(), "");

    GameObject* parked = Box(canvas, "Parked", {2000, 0, 1080, 1920});
    Fill(parked, "ParkedBack", {0, 0, 1080, 1920}, Color(0.5f, 0.2f, 0.2f));
    Image* parkedPicture = Fill(parked, "ParkedPicture", {100, 100, 400, 200}, Color(1, 1, 1));
    parkedPicture->SetSprite(Sprite("Two"));
    Box(parked, "ParkedRaw", {600, 100, 400, 200})->AddComponent<RawImage>()->SetTexture("Two");
    Text* parkedLabel = Box(parked, "ParkedLabel", {100, 1000, 800, 200})->AddComponent<Text>();
    parkedLabel->SetText("库存 1.2K 件");
    parkedLabel->SetFontSize(60);
    // Its list sits in a masked view: below the mask nothing is walked.
    GameObject* view = Box(parked, "ParkedView", {0, 300, 1080, 600});
    view->AddComponent<RectMask2D>();
    for (int row = 0; row < 8; ++row)
        Fill(view, "Row" + std::to_string(row), {20, 20 + 70.0f * row, 1000, 60}, Color(0.2f, 0.6f, 0.2f));
    const uint64_t skips = CanvasPainter::FarOutsideSkips();
    const uint64_t clippedAway = CanvasPainter::ClippedAwaySubtrees();
    ASSERT_GE(Paint(), 0u);
    EXPECT_EQ(presenter->LastStats().commands, without) << "nothing of the parked page is recorded";
    EXPECT_GE(CanvasPainter::FarOutsideSkips() - skips, 4u);
    EXPECT_EQ(CanvasPainter::ClippedAwaySubtrees() - clippedAway, 1u) << "the masked view, not its rows one by one";
    EXPECT_EQ(Difference(), "");

    // Straddling the right edge: a bar and a label whose box lies wholly
    // outside but whose text overflows back into the screen.
    Image* edge = Fill(canvas, "Edge", {1000, 1700, 400, 100}, Color(1, 0.5f, 0));
    Text* overflow = Box(canvas, "Overflow", {1100, 1500, 10, 100})->AddComponent<Text>();
    overflow->SetText("服装公司服装公司服装公司");
    overflow->SetFontSize(60);
    overflow->SetColor(Color(1, 1, 1));
    overflow->SetAlignment(TextAnchor::MiddleRight);
    overflow->SetHorizontalOverflow(TextGraphic::HorizontalOverflow::Overflow);
    ASSERT_GE(Paint(), 1u);
    EXPECT_EQ(presenter->LastStats().commands, without + 2) << "the edge bar and the overflowing label";
    EXPECT_EQ(Difference(), "");
    EXPECT_EQ(At(530, 875).r, 255) << "the edge bar shows on screen";
    EXPECT_GT(CountNot({300, 740, 240, 30}, Rgb{25, 25, 25}), 50) << "the overflowing label shows on screen";
    (void)edge;
}
