/*
 * Checks the triangles that Image and RawImage produce, by geometry and not by pixels. BuildMesh
 * fills a mesh handed to it, which the tests measure with Area and Covers; Mesh returns the kept
 * shape, and the Graphic::MeshBuilds counter tells whether reading it had to build again.
 * Positions are relative to the rect's pivot with y up, while picture coordinates run from 0 at
 * the top to 1 at the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace {

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f; }

// A point lies in a triangle when the three triangles it forms with the edges add up to the whole.
// For (0,0), (2,0), (0,2), of area 2, the point (0.5,0.5) gives 1 + 0.5 + 0.5 = 2, while (2,2)
// gives 2 + 2 + 2 = 6.
bool Covers(const UiMesh& m, Vec2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.vertices[static_cast<size_t>(m.indices[i])].position, b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position,
             c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
        float whole = TriangleArea(a, b, c);
        // A flat triangle draws nothing, and a point on its line could otherwise pass with a sum
        // of zero.
        if (whole <= 0) continue;
        if (std::fabs(TriangleArea(p, b, c) + TriangleArea(a, p, c) + TriangleArea(a, b, p) - whole) < 1e-3f) return true;
    }
    return false;
}

float Area(const UiMesh& m) {
    float sum = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        sum += TriangleArea(m.vertices[static_cast<size_t>(m.indices[i])].position,
                            m.vertices[static_cast<size_t>(m.indices[i + 1])].position,
                            m.vertices[static_cast<size_t>(m.indices[i + 2])].position);
    return sum;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Share of the rect's area that is drawn; for radial fills it can differ from amount, which is
    // a share of the angle.
    float areaFraction;
    Vec2 inside;   // a point (fractions of the rect from its lower left) that must be drawn
    Vec2 outside;  // and one that must not
};

class FilledImage : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImage, DrawsTheFilledPartOnly) {
    const FillCase& c = GetParam();
    auto* img = Place(CreateUiObject("Bar", canvas_), {0, 0}, {200, 200})->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    UiMesh mesh;
    img->BuildMesh(mesh);
    EXPECT_NEAR(Area(mesh), c.areaFraction * 200 * 200, 1.0f);
    // Turns fractions into positions around the centred pivot: (0.1, 0.5) becomes (-80, 0).
    auto at = [](Vec2 f) { return Vec2{-100 + f.x * 200, -100 + f.y * 200}; };
    EXPECT_TRUE(Covers(mesh, at(c.inside)));
    EXPECT_FALSE(Covers(mesh, at(c.outside)));
    // Picture coordinates follow the positions (top left is 0, 0).
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 100) / 200, 1e-4f);
    }
}

using FM = Image::FillMethod;
// In ClockAlmostFull the gap is a triangle from the centre, 100 high and 100 * tan(3.6 degrees) =
// 6.29 wide, so 314.6 of 40000 is missing and 0.992136 remains. Its outside point is (1, -98),
// just right of the bottom middle, where a clockwise sweep from the bottom ends. The last argument
// makes each case's name part of the test's name, so names must be unique and fit for that.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImage,
    ::testing::Values(FillCase{"HorizontalFromLeft", FM::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
                      FillCase{"HorizontalFromRight", FM::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
                      FillCase{"VerticalFromTop", FM::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
                      FillCase{"ClockFromBottomClockwise", FM::Radial360, 0, true, 0.25f, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
                      FillCase{"ClockFromBottomCounter", FM::Radial360, 0, false, 0.25f, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
                      FillCase{"ClockHalfFromTop", FM::Radial360, 2, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
                      FillCase{"ClockAlmostFull", FM::Radial360, 0, true, 0.99f, 0.992136f,  // a square: the missing 3.6 degrees is a thin triangle
                                {0.9f, 0.9f}, {0.505f, 0.01f}},
                      FillCase{"CornerSweepHalf", FM::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
                      FillCase{"HalfDiscFromBottom", FM::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}}),
    [](const auto& i) { return std::string(i.param.name); });

class ImageTest : public UiTest {};

TEST_F(ImageTest, EmptyFillDrawsNothingAndNativeSizeUsesTheSprite) {
    GameObject* go = Place(CreateUiObject("Icon", canvas_), {0, 0}, {10, 10});
    auto* img = go->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(0);
    UiMesh mesh;
    img->BuildMesh(mesh);
    EXPECT_TRUE(mesh.indices.empty());
    img->SetFillAmount(7);  // out of range is clamped
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);

    img->SetSprite(Sprite("Gold", {64, 32}));
    img->SetNativeSize();
    EXPECT_EQ(Rt(go)->size(), (Vec2{64, 32}));
    // Keeping the aspect in a square rect leaves bands above and below.
    Rt(go)->SetSizeDelta({100, 100});
    img->SetType(Image::Type::Simple);
    img->SetPreserveAspect(true);
    // The sprite is 2:1, so a width of 100 leaves a height of 50, centred from -25 to 25.
    EXPECT_EQ(img->DrawRect(), (Rect{-50, -25, 100, 50}));

    // Sizes can come from the renderer's lookup.
    Sprite::SetSizeLookup([](const std::string& name, Vec2& size) {
        if (name != "Known") return false;
        size = {30, 40};
        return true;
    });
    EXPECT_EQ(Sprite("Known").size(), (Vec2{30, 40}));
    EXPECT_EQ(Sprite("Unknown").size(), (Vec2{0, 0}));
    // The lookup belongs to the class and not to one sprite, so it is taken out again before other
    // tests run.
    Sprite::SetSizeLookup(nullptr);
}

TEST_F(ImageTest, SlicedKeepsTheBordersAndRawImageShowsItsUvRect) {
    auto* img = Place(CreateUiObject("Frame", canvas_), {0, 0}, {300, 100})->AddComponent<Image>();
    img->SetSprite(Sprite("Frame", {40, 40}, Sprite::Border{10, 10, 10, 10}));
    img->SetType(Image::Type::Sliced);
    UiMesh mesh;
    img->BuildMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 9u * 4u);
    EXPECT_NEAR(Area(mesh), 300 * 100, 0.5f);
    // The lower-left quad is the border: 10 x 10 units showing the picture's corner.
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-150, -50}));
    // Vertex 2 is the corner opposite vertex 0. Its picture coordinates are 10 / 40 = 0.25 across
    // and 1 - 10 / 40 = 0.75 down.
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{-140, -40}));
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[2].uv.y, 0.75f, 1e-5f);

    auto* raw = Place(CreateUiObject("Raw", canvas_), {0, 0}, {100, 100})->AddComponent<RawImage>();
    raw->SetUvRect({0.5f, 0, 0.5f, 0.5f});  // the lower-right quarter
    raw->BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The uv rect is measured from the bottom, so its y 0 becomes v 1 and its top at 0.5 becomes v
    // 0.5.
    EXPECT_EQ(mesh.vertices[0].uv, (Vec2{0.5f, 1}));
    EXPECT_EQ(mesh.vertices[2].uv, (Vec2{1, 0.5f}));
}

// Compares indices, positions and picture coordinates in order, so the same shape with its
// triangles listed differently counts as different.
bool SameMesh(const UiMesh& a, const UiMesh& b) {
    if (a.indices != b.indices || a.vertices.size() != b.vertices.size()) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (!(a.vertices[i].position == b.vertices[i].position) || !(a.vertices[i].uv == b.vertices[i].uv)) return false;
    return true;
}

// Each change on its own, after the shape was kept: whether it builds the
// shape anew, and that the kept shape is then the one built from scratch.
struct ShapeChange {
    const char* name;
    std::function<void(Image*, RawImage*, GameObject* parent)> change;
    // Builds expected when each mesh is next read after the change, not when the setter runs.
    int imageBuilds, rawBuilds;
};

TEST_F(ImageTest, TheShapeIsKeptUntilWhatItIsMadeOfChanges) {
    using FM = Image::FillMethod;
    auto rt = [](Component* c) { return static_cast<RectTransform*>(c->transform()); };
    // Moves, turns, scales and colours cost nothing as they leave the local shape alone, whereas a
    // pivot shifts the rect around its origin. The parent's size counts because both children are
    // stretched: going from 400 x 200 to 500 x 300 adds 100 x 50 to the bar and 50 x 100 to the
    // raw image. Two setters in one change still make one build.
    const std::vector<ShapeChange> changes = {
        {"nothing", [](Image*, RawImage*, GameObject*) {}, 0, 0},
        {"a move", [&](Image* i, RawImage* r, GameObject*) { rt(i)->SetAnchoredPosition({5, 7}); rt(r)->SetAnchoredPosition({9, 1}); }, 0, 0},
        {"the parent's move", [](Image*, RawImage*, GameObject* p) { Rt(p)->SetAnchoredPosition({50, 60}); }, 0, 0},
        {"a scale and a turn", [&](Image* i, RawImage* r, GameObject*) { rt(i)->SetLocalScale({2, 2, 1}); rt(r)->SetLocalEulerAngles({0, 0, 45}); }, 0, 0},
        {"a colour", [](Image* i, RawImage* r, GameObject*) { i->SetColor(Color(1, 0, 0)); r->SetColor(Color(0, 1, 0)); }, 0, 0},
        {"the same sprite again", [](Image* i, RawImage*, GameObject*) { i->SetSprite(Sprite("Bar", {40, 20}, Sprite::Border{4, 4, 4, 4})); }, 0, 0},
        {"a size", [&](Image* i, RawImage* r, GameObject*) { rt(i)->SetSizeDelta({120, 30}); rt(r)->SetSizeDelta({10, 90}); }, 1, 1},
        {"a pivot", [&](Image* i, RawImage* r, GameObject*) { rt(i)->SetPivot({0, 0}); rt(r)->SetPivot({1, 1}); }, 1, 1},
        {"the stretched parent's size", [](Image*, RawImage*, GameObject* p) { Rt(p)->SetSizeDelta({500, 300}); }, 1, 1},
        {"a sprite of another size", [](Image* i, RawImage*, GameObject*) { i->SetSprite(Sprite("Wide", {80, 20}, Sprite::Border{4, 4, 4, 4})); }, 1, 0},
        {"a sprite of other borders", [](Image* i, RawImage*, GameObject*) { i->SetSprite(Sprite("Bar", {40, 20}, Sprite::Border{8, 2, 8, 2})); }, 1, 0},
        {"the type", [](Image* i, RawImage*, GameObject*) { i->SetType(Image::Type::Filled); }, 1, 0},
        {"kept aspect", [](Image* i, RawImage*, GameObject*) { i->SetType(Image::Type::Simple); i->SetPreserveAspect(true); }, 1, 0},
        {"the uv rect", [](Image*, RawImage* r, GameObject*) { r->SetUvRect({0, 0, 0.5f, 1}); }, 0, 1},
    };
    // Kept apart from the list above because these are tried on an image of the filled type; the
    // loop tells the lists apart by address.
    const std::vector<ShapeChange> fills = {
        {"the fill amount", [](Image* i, RawImage*, GameObject*) { i->SetFillAmount(0.3f); }, 1, 0},
        {"the fill method", [](Image* i, RawImage*, GameObject*) { i->SetFillMethod(FM::Horizontal); }, 1, 0},
        {"the fill origin", [](Image* i, RawImage*, GameObject*) { i->SetFillOrigin(2); }, 1, 0},
        {"the fill direction", [](Image* i, RawImage*, GameObject*) { i->SetFillClockwise(false); }, 1, 0},
    };
    for (const auto* list : {&changes, &fills}) {
        for (const ShapeChange& c : *list) {
            SCOPED_TRACE(c.name);
            // A new holder per change keeps the changes from adding up.
            GameObject* parent = CreateUiObject("Holder", canvas_);
            Rt(parent)->SetSizeDelta({400, 200});
            GameObject* go = CreateUiObject("Bar", parent);
            Rt(go)->SetAnchorMin({0, 0});
            Rt(go)->SetAnchorMax({1, 0.5f});
            auto* img = go->AddComponent<Image>();
            img->SetSprite(Sprite("Bar", {40, 20}, Sprite::Border{4, 4, 4, 4}));
            img->SetType(list == &fills ? Image::Type::Filled : Image::Type::Sliced);
            img->SetFillAmount(0.6f);
            GameObject* rawGo = CreateUiObject("Raw", parent);
            Rt(rawGo)->SetAnchorMin({0.5f, 0});
            Rt(rawGo)->SetAnchorMax({1, 1});
            auto* raw = rawGo->AddComponent<RawImage>();
            // Reading both meshes once makes them kept, so that builds counted from here on come
            // from the change alone.
            img->Mesh();
            raw->Mesh();

            // The counter is shared by both graphics, so only differences mean something, and
            // reading the image before the raw image shows whose build it was: for a size the
            // difference is 1, then 2.
            const uint64_t before = Graphic::MeshBuilds();
            c.change(img, raw, parent);
            img->Mesh();
            EXPECT_EQ(Graphic::MeshBuilds() - before, static_cast<uint64_t>(c.imageBuilds)) << "the image";
            raw->Mesh();
            EXPECT_EQ(Graphic::MeshBuilds() - before, static_cast<uint64_t>(c.imageBuilds + c.rawBuilds)) << "the raw image";
            UiMesh fresh;
            img->BuildMesh(fresh);
            // Two empty meshes would match as well, hence the check that there are vertices.
            EXPECT_FALSE(fresh.vertices.empty());
            EXPECT_TRUE(SameMesh(img->Mesh(), fresh)) << "the image";
            raw->BuildMesh(fresh);
            EXPECT_TRUE(SameMesh(raw->Mesh(), fresh)) << "the raw image";
            Destroy(parent);
            Frames(1);
        }
    }
}

}  // namespace
