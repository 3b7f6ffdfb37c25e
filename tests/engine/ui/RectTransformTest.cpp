/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle on screen, and
 * back again. The parameterised test crosses layouts with window sizes: it predicts the rectangle
 * from canvas units, scale and canvas origin, then takes its centre from screen to local to world.
 * The other tests read values straight after setting them, without running a frame, so the
 * transform must keep its derived values current by itself.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

struct PlaceCase {
    const char* name;
    // Anchors are fractions of the parent, and sizeDelta is added to the span between them.
    // StretchedWithInsets: width 1080 - 100 = 980, pivot at x 540 + 10 = 550, so the left edge is
    // 550 - 490 = 60.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The rect in canvas units, from the canvas's lower-left corner.
    Rect inCanvas;
};

// The scale is the smaller of width / 1080 and height / 1920, and the canvas is centred in what
// remains. For 540 x 1200 that is 0.5, so the canvas is 960 high and starts at (1200 - 960) / 2 =
// 120.
struct ScreenCase {
    int width, height;
    float scale;
    Vec2 canvasOrigin;  // lower-left corner of the canvas on screen
};

class Placement : public UiTest, public ::testing::WithParamInterface<std::tuple<PlaceCase, ScreenCase>> {};

TEST_P(Placement, AnchorsAndPivotOnScreen) {
    const auto& [p, s] = GetParam();
    Screen::SetSize(s.width, s.height);
    GameObject* go = CreateUiObject("Box", canvas_);
    RectTransform* rt = Rt(go);
    rt->SetAnchorMin(p.anchorMin);
    rt->SetAnchorMax(p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetAnchoredPosition(p.anchoredPosition);
    rt->SetSizeDelta(p.sizeDelta);
    // Lets the canvas take up the new screen size before its scale and pixel rect are read.
    Frames(1);

    Canvas* canvas = canvas_->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.scale);
    EXPECT_EQ(canvas->pixelRect(), (Rect{s.canvasOrigin.x, s.canvasOrigin.y, 1080 * s.scale, 1920 * s.scale}));
    // Centre at 540 x 1200: x = 440 * 0.5 = 220, y = 120 + 910 * 0.5 = 575, size 100 x 50.
    Rect expected{s.canvasOrigin.x + p.inCanvas.x * s.scale, s.canvasOrigin.y + p.inCanvas.y * s.scale,
                  p.inCanvas.width * s.scale, p.inCanvas.height * s.scale};
    Rect got = rt->WorldBounds();
    EXPECT_NEAR(got.x, expected.x, 1e-3f);
    EXPECT_NEAR(got.y, expected.y, 1e-3f);
    EXPECT_NEAR(got.width, expected.width, 1e-3f);
    EXPECT_NEAR(got.height, expected.height, 1e-3f);

    // Screen → local → world agree.
    Vec2 centre{expected.x + expected.width / 2, expected.y + expected.height / 2};
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, centre, local));
    // Local coordinates start at the pivot, so the centre is (0, 0) for a middle pivot but (100,
    // 50) for PivotBottomLeftAtCentre.
    Rect r = rt->rect();
    EXPECT_NEAR(local.x, r.x + r.width / 2, 1e-3f);
    EXPECT_NEAR(local.y, r.y + r.height / 2, 1e-3f);
    Vec3 back = rt->TransformPoint({local.x, local.y, 0});
    EXPECT_NEAR(back.x, centre.x, 1e-3f);
    EXPECT_NEAR(back.y, centre.y, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, centre));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Combine(
        ::testing::Values(
            PlaceCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
            PlaceCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {870, 1800, 200, 100}},
            PlaceCase{"PivotBottomLeftAtCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {540, 960, 200, 100}},
            PlaceCase{"StretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-100, -200}, {60, 100, 980, 1720}},
            PlaceCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 150}, {0, 30, 1080, 150}}),
        ::testing::Values(ScreenCase{540, 960, 0.5f, {0, 0}},      // the default window
                          ScreenCase{1080, 1920, 1.0f, {0, 0}},    // full size
                          ScreenCase{1280, 1920, 1.0f, {100, 0}},  // wider: bars left and right
                          ScreenCase{540, 1200, 0.5f, {0, 120}})),  // taller: bars above and below
    [](const auto& i) {
        const PlaceCase& p = std::get<0>(i.param);
        const ScreenCase& s = std::get<1>(i.param);
        // Both parts are needed for unique names, since each layout runs on several screens.
        return std::string(p.name) + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
    });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, ChildFollowsItsAnchorsWhenTheParentResizes) {
    GameObject* parent = Place(CreateUiObject("Parent", canvas_), {0, 0}, {400, 400});
    GameObject* child = CreateUiObject("Child", parent);
    RectTransform* c = Rt(child);
    c->SetAnchorMin({1, 1});
    c->SetAnchorMax({1, 1});
    c->SetAnchoredPosition({-10, -10});
    c->SetSizeDelta({20, 20});
    // The parent's top right corner is (200, 200) from its centre, less 10 on both axes. After the
    // resize that corner is (300, 100), which gives (290, 90).
    EXPECT_EQ(c->localPosition(), (Vec3{190, 190, 0}));
    Rt(parent)->SetSizeDelta({600, 200});
    EXPECT_EQ(c->anchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(c->localPosition(), (Vec3{290, 90, 0}));
    // Setting the local (or world) position moves the anchored position.
    c->SetLocalPosition({0, 0, 0});
    // The anchor stays at (300, 100), so a local position of zero is that far back from it.
    EXPECT_EQ(c->anchoredPosition(), (Vec2{-300, -100}));
    Vec3 world = c->position();
    Rt(parent)->SetAnchoredPosition({50, 0});
    // The parent has moved 50 units right, so holding the world position puts the child at local x
    // -50, and -50 - 300 = -350 from its anchor.
    c->SetPosition(world);
    EXPECT_NEAR(c->position().x, world.x, 1e-3f);
    EXPECT_NEAR(c->anchoredPosition().x, -350, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsSizeHelpersAndScaleRotation) {
    GameObject* go = CreateUiObject("Box", canvas_);
    RectTransform* rt = Rt(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({10, 20});
    // Measured from the upper right anchor, so negative values point inwards: the width loses 10 +
    // 30 and the height 20 + 40.
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->rect().width, 1080 - 40);
    EXPECT_EQ(rt->rect().height, 1920 - 60);
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
    // The anchors stay stretched, so the size delta must absorb the difference: 500 - 1080 = -580.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);

    GameObject* box = Place(CreateUiObject("Turned", canvas_), {0, 0}, {200, 100});
    // Scale acts along the box's own axes before the turn, so the doubled width ends up as height.
    Rt(box)->SetLocalScale({2, 1, 1});
    Rt(box)->SetLocalEulerAngles({0, 0, 90});
    Rect b = Rt(box)->WorldBounds();  // 400 x 100 turned upright, at half scale on screen
    EXPECT_NEAR(b.width, 50, 1e-3f);
    EXPECT_NEAR(b.height, 200, 1e-3f);
    Rt(box)->SetLocalEulerAngles({0, 90, 0});
    Vec2 local;
    // Edge-on, the box's plane holds the line of sight, so no single local point matches and the
    // call must report failure.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Rt(box), {270, 480}, local));
}

}  // namespace
