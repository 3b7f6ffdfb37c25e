#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A vertical list of ten 200-unit rows in a 600 x 800 view: 2000 units of
// content, 1200 of them hidden.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view_ = Place(UiFactory::CreateScrollView(canvas_, "List"), {0, 0}, {600, 800});
        scroll_ = view_->GetComponent<ScrollRect>();
        scroll_->SetHorizontal(false);
        content_ = scroll_->content();
        auto* group = content_->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetChildControlWidth(true);
        group->SetChildForceExpandHeight(false);
        content_->SetSizeDelta({0, 2000});
        for (int i = 0; i < 10; ++i) {
            GameObject* row = UiFactory::CreateButton(content_->gameObject(), "Row" + std::to_string(i), "row", {0, 200});
            row->GetComponent<Button>()->onClick.AddListener([this, i] { clicked_.push_back(i); });
        }
        scroll_->onValueChanged.AddListener([this](Vec2 v) { positions_.push_back(v); });
        Frames(2);
    }

    GameObject* view_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<int> clicked_;
    std::vector<Vec2> positions_;
    UiTestDriver ui_;
};

struct DragCase {
    const char* name;
    float pixels;  // upward drag, screen pixels (the threshold is 10)
    bool clicks;
    bool scrolls;
};

class ScrollDrag : public ScrollTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollDrag, ADragPastTheThresholdCancelsTheClick) {
    const DragCase& c = GetParam();
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);  // at the top
    ASSERT_TRUE(ui_.Press("Canvas/List/Viewport/Content/Row1"));
    ui_.MoveBy({0, c.pixels}, 4);
    float moved = content_->anchoredPosition().y;
    ASSERT_TRUE(ui_.Release());
    EXPECT_EQ(clicked_, c.clicks ? std::vector<int>{1} : std::vector<int>{});
    if (c.scrolls) {
        // While held, the content follows the pointer from where the drag
        // began (the first of the four steps crossed the threshold); one
        // screen pixel is two canvas units.
        EXPECT_NEAR(moved, 2 * c.pixels * 0.75f, 0.01f);
        EXPECT_FALSE(positions_.empty());
        EXPECT_LT(scroll_->verticalNormalizedPosition(), 1.0f);
    } else {
        EXPECT_FLOAT_EQ(moved, 0);
        EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollDrag,
                         ::testing::Values(DragCase{"Tap", 0, true, false}, DragCase{"Wobble", 4, true, false},
                                           DragCase{"Swipe", 60, false, true}, DragCase{"LongSwipe", 200, false, true}),
                         [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

TEST_F(ScrollTest, PulledPastTheEndItSpringsBack) {
    // Dragging down at the top pulls the content away from the top edge.
    ASSERT_TRUE(ui_.Drag("Canvas/List/Viewport/Content/Row0", {0, -100}, 5));
    float pulled = content_->anchoredPosition().y;
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -200);  // less than the pointer moved: it gives elastically
    Frames(120);              // two seconds of the manual clock
    EXPECT_NEAR(content_->anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(scroll_->velocity().y, 0, 1e-3f);
}

TEST_F(ScrollTest, NormalisedPositionAndClampedMovement) {
    scroll_->SetVerticalNormalizedPosition(0);  // the bottom end
    EXPECT_NEAR(content_->anchoredPosition().y, 1200, 0.01f);
    scroll_->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content_->anchoredPosition().y, 900, 0.01f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.25f, 1e-5f);
    Frames(1);
    ASSERT_FALSE(positions_.empty());
    EXPECT_NEAR(positions_.back().y, 0.25f, 1e-5f);
    // The vertical scrollbar shows the visible part and where it is.
    Scrollbar* bar = scroll_->verticalScrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->size(), 800.0f / 2000.0f, 1e-4f);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);

    scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll_->SetVerticalNormalizedPosition(0);
    ASSERT_TRUE(ui_.Drag("Canvas/List/Viewport/Content/Row9", {0, 150}, 3));  // past the bottom end
    EXPECT_NEAR(content_->anchoredPosition().y, 1200, 0.01f);
}

TEST_F(ScrollTest, DraggingTheScrollbarHandleScrollsTheContent) {
    // The handle shows 800 of 2000 units; the track leaves it 480 units (240
    // screen pixels) to travel.
    auto r = ui_.Drag("Canvas/List/Scrollbar Vertical/Sliding Area/Handle", {0, -60}, 3);
    ASSERT_TRUE(r) << r.message();
    EXPECT_NEAR(scroll_->verticalScrollbar()->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(content_->anchoredPosition().y, 300, 0.05f);
    EXPECT_TRUE(clicked_.empty());
}

TEST_F(ScrollTest, ReleasedWithSpeedItGlidesAndStops) {
    ASSERT_TRUE(ui_.Press("Canvas/List/Viewport/Content/Row2"));
    ui_.MoveBy({0, 90}, 3);  // fast: 30 pixels a frame
    ui_.Release();
    float atRelease = content_->anchoredPosition().y;
    EXPECT_GT(scroll_->velocity().y, 0);
    Frames(10);
    float later = content_->anchoredPosition().y;
    EXPECT_GT(later, atRelease);
    Frames(600);
    EXPECT_FLOAT_EQ(scroll_->velocity().y, 0);
    EXPECT_LE(content_->anchoredPosition().y, 1200.5f);  // never beyond the end once settled
}

struct WheelCase {
    const char* name;
    float startY;   // content position before the turn (0 = the top end)
    float notches;  // wheel turn, above 0 = up
    float endY;
};

class ScrollWheel : public ScrollTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ScrollWheel, TheWheelMovesTheListUnderThePointerAndStopsAtTheEnds) {
    const WheelCase& c = GetParam();
    for (auto type : {ScrollRect::MovementType::Elastic, ScrollRect::MovementType::Clamped}) {
        scroll_->SetMovementType(type);
        content_->SetAnchoredPosition({0, c.startY});
        Frames(1);
        positions_.clear();
        auto r = ui_.Wheel("Canvas/List/Viewport", {0, c.notches});
        ASSERT_TRUE(r) << r.message();
        EXPECT_NEAR(content_->anchoredPosition().y, c.endY, 0.01f);
        Frames(60);  // nothing to spring back from
        EXPECT_NEAR(content_->anchoredPosition().y, c.endY, 0.01f);
        EXPECT_EQ(positions_.empty(), c.startY == c.endY);
    }
    EXPECT_TRUE(clicked_.empty());  // a turn over a row is no click
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollWheel,
                         ::testing::Values(WheelCase{"OneDown", 0, -1, 120}, WheelCase{"ThreeDown", 0, -3, 360},
                                           WheelCase{"TouchpadFraction", 0, -0.5f, 60},
                                           WheelCase{"UpFromTheMiddle", 600, 2, 360}, WheelCase{"UpAtTheTop", 0, 1, 0},
                                           WheelCase{"PastTheBottom", 1100, -2, 1200}),
                         [](const ::testing::TestParamInfo<WheelCase>& i) { return std::string(i.param.name); });

TEST_F(ScrollTest, TheWheelAwayFromTheListMovesNothing) {
    // The list covers screen x 120..420, y 280..680.
    Input::SetMousePosition({60, 100});
    Frames(1);
    Input::AddMouseScroll({0, -2});
    Frames(2);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0);
    // The sensitivity scales the step.
    scroll_->SetScrollSensitivity(0.5f);
    ASSERT_TRUE(ui_.Wheel("Canvas/List/Viewport/Content/Row0", {0, -2}));
    EXPECT_NEAR(content_->anchoredPosition().y, 120, 0.01f);
}

// A sideways strip of pictures at the top of the vertical list.
class NestedScrollTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        GameObject* row = content_->gameObject()->FindChild("Row0");
        stripView_ = UiFactory::CreateScrollView(row, "Strip", {600, 200});
        Place(stripView_, {0, 0}, {600, 200});
        strip_ = stripView_->GetComponent<ScrollRect>();
        strip_->SetVertical(false);
        // Stretched across the view: 600 units wider than it.
        strip_->content()->SetSizeDelta({600, 0});
        Frames(2);
    }
    GameObject* stripView_ = nullptr;
    ScrollRect* strip_ = nullptr;
};

TEST_F(NestedScrollTest, ASidewaysStripTakesTheWheelUntilItsEndThenTheListScrolls) {
    const char* over = "Canvas/List/Viewport/Content/Row0/Strip/Viewport";
    RectTransform* stripContent = strip_->content();
    const float startX = stripContent->anchoredPosition().x;
    // The ordinary wheel turned down moves the strip along (its content left).
    auto r = ui_.Wheel(over, {0, -2});
    ASSERT_TRUE(r) << r.message();
    EXPECT_NEAR(stripContent->anchoredPosition().x, startX - 240, 0.01f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0);
    // A sideways turn too; then the strip reaches its end (600 hidden units).
    ASSERT_TRUE(ui_.Wheel(over, {1, 0}));
    EXPECT_NEAR(stripContent->anchoredPosition().x, startX - 360, 0.01f);
    ASSERT_TRUE(ui_.Wheel(over, {0, -5}));
    EXPECT_NEAR(strip_->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0);
    // At its end the turn goes on to the list around it.
    ASSERT_TRUE(ui_.Wheel(over, {0, -1}));
    EXPECT_NEAR(content_->anchoredPosition().y, 120, 0.01f);
    EXPECT_NEAR(strip_->horizontalNormalizedPosition(), 1.0f, 1e-4f);
}

}  // namespace
