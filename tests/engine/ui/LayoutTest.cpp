/*
 * Checks the rects made by layout groups and content size fitters against numbers worked out by
 * hand. Each test builds a small tree under the fixture's canvas, sets up its controllers and then
 * runs layout before reading a result, since the setters only prepare it. Child() supplies
 * children of known preferred size, and FromTopLeft() turns their rects into offsets from the
 * parent's top-left corner, so an expected value is a plain sum of padding, sizes and spacing. The
 * last test tells apart an ordinary update, which leaves a moved child alone, from a forced one.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class LayoutTest : public UiTest {
protected:
    // The default flexW of -1 gives the child no share of spare room, as Fixed shows in the
    // horizontal test.
    GameObject* Child(GameObject* parent, const char* name, float prefW, float prefH, float flexW = -1) {
        GameObject* go = CreateUiObject(name, parent);
        auto* e = go->AddComponent<LayoutElement>();
        e->SetPreferredWidth(prefW);
        e->SetPreferredHeight(prefH);
        e->SetFlexibleWidth(flexW);
        return go;
    }
    // The child's rect in its parent's space, as (left, top, width, height)
    // measured from the parent's top-left corner, y downwards.
    static Rect FromTopLeft(GameObject* go) {
        RectTransform* rt = Rt(go);
        // The parent must have a RectTransform too, as its rect is the frame of reference.
        Rect pr = rt->parentRect()->rect();
        Vec3 c[4];
        rt->GetLocalCorners(c);
        Affine2 m = rt->LocalToParent();
        Vec2 tl = m.Apply({c[1].x, c[1].y});
        // Local y points up, so the top offset is taken down from yMax. With a centred 400 x 300
        // parent, whose rect starts at x = -200 and ends at y = 150, a corner at (-160, 150)
        // becomes (40, 0).
        return {tl.x - pr.x, pr.yMax() - tl.y, rt->rect().width, rt->rect().height};
    }
};

TEST_F(LayoutTest, VerticalGroupWithPaddingSpacingAndFitter) {
    GameObject* list = Place(CreateUiObject("List", canvas_), {0, 0}, {400, 10});
    Rt(list)->SetPivot({0.5f, 1});
    auto* g = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: children start at x = 10, y = 20 and have 400 - 10 -
    // 30 = 360 of width.
    g->SetPadding({10, 30, 20, 15});
    g->SetSpacing(5);
    g->SetChildControlWidth(true);
    g->SetChildControlHeight(true);
    // Without this the children could be stretched beyond their preferred heights, which the sums
    // below rely on.
    g->SetChildForceExpandHeight(false);
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    GameObject* a = Child(list, "A", 100, 50);
    GameObject* hidden = Child(list, "Hidden", 100, 500);
    hidden->SetActive(false);
    GameObject* ignored = Child(list, "Ignored", 100, 500);
    ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    GameObject* b = Child(list, "B", 100, 70);
    Canvas::ForceUpdateCanvases();

    EXPECT_EQ(FromTopLeft(a), (Rect{10, 20, 360, 50}));
    // 20 + 50 + 5 = 75: the hidden and the ignored child between A and B add neither height nor
    // spacing.
    EXPECT_EQ(FromTopLeft(b), (Rect{10, 75, 360, 70}));
    EXPECT_FLOAT_EQ(Rt(list)->rect().height, 20 + 50 + 5 + 70 + 15);

    // A child that comes back joins the layout and the fitter grows.
    hidden->SetActive(true);
    Canvas::ForceUpdateCanvases();
    // The hidden child sits between A and B, so B moves down by its 500 and one more spacing: 75 +
    // 505 = 580. The ignored one still counts for nothing.
    EXPECT_EQ(FromTopLeft(b), (Rect{10, 580, 360, 70}));
    EXPECT_FLOAT_EQ(Rt(list)->rect().height, 20 + 50 + 5 + 500 + 5 + 70 + 15);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleWidth) {
    GameObject* row = Place(CreateUiObject("Row", canvas_), {0, 0}, {330, 80});
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->SetSpacing(15);
    g->SetChildControlWidth(true);
    g->SetChildControlHeight(true);
    g->SetChildForceExpandWidth(false);
    GameObject* fixed = Child(row, "Fixed", 60, 40);
    GameObject* one = Child(row, "One", 0, 40, 1);
    GameObject* two = Child(row, "Two", 0, 40, 2);
    Canvas::ForceUpdateCanvases();
    // 330 - 60 - 2 * 15 = 240 spare: one third and two thirds.
    EXPECT_EQ(FromTopLeft(fixed), (Rect{0, 0, 60, 80}));
    EXPECT_EQ(FromTopLeft(one), (Rect{75, 0, 80, 80}));
    // One starts at 60 + 15 = 75 and is 80 wide, so Two starts at 75 + 80 + 15 = 170 and ends at
    // the row's 330. All are 80 high, the row's height, not their preferred 40.
    EXPECT_EQ(FromTopLeft(two), (Rect{170, 0, 160, 80}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheCornerWithAlignment) {
    GameObject* grid = Place(CreateUiObject("Grid", canvas_), {0, 0}, {400, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 20});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    g->SetChildAlignment(TextAnchor::UpperCenter);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(CreateUiObject("Cell" + std::to_string(i), grid));
    Canvas::ForceUpdateCanvases();
    // Three columns of 100 with 10 between: 320 wide, centred in 400.
    EXPECT_EQ(FromTopLeft(cells[0]), (Rect{40, 0, 100, 50}));
    EXPECT_EQ(FromTopLeft(cells[2]), (Rect{260, 0, 100, 50}));
    // The fifth cell is row 1, column 1: x = 40 + 110 = 150, y = 50 + 20 = 70. The short last row
    // keeps the columns of the full one and is not centred by itself.
    EXPECT_EQ(FromTopLeft(cells[4]), (Rect{150, 70, 100, 50}));
}

TEST_F(LayoutTest, FitterSizesWrappedTextToItsLines) {
    // The built-in measurer: half the size per narrow character, the full
    // size per wide one, lines 1.25 x the size.
    GameObject* label = Place(CreateUiObject("Label", canvas_), {0, 0}, {100, 10});
    auto* t = label->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetText("aaaa bbbb cccc");  // 40 + 10 + 40 fits, the third word wraps
    label->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(Rt(label)->rect().height, 50);
    ASSERT_EQ(t->runs().size(), 2u);
    // The space at the break belongs to neither run.
    EXPECT_EQ(t->runs()[0].text, "aaaa bbbb");
    EXPECT_EQ(t->runs()[1].text, "cccc");

    t->SetText("服装公司服装公司服装");  // ten wide characters: 200 units, two lines at 100
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(Rt(label)->rect().height, 50);
    ASSERT_EQ(t->runs().size(), 2u);
    // Wide text breaks between characters with no space: five of 20 fill the 100. The height is 50
    // as before, so the runs are what prove the text was laid out again.
    EXPECT_EQ(t->runs()[0].text, "服装公司服");

    t->SetText("short");
    label->GetComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    // Five narrow characters of 10 make 50, and one line makes 25; the label's earlier width of
    // 100 no longer counts.
    EXPECT_FLOAT_EQ(Rt(label)->rect().width, 50);
    EXPECT_FLOAT_EQ(Rt(label)->rect().height, 25);
}

TEST_F(LayoutTest, ALaidOutChildMovedByCodeStaysUntilTheLayoutChanges) {
    GameObject* list = Place(CreateUiObject("List", canvas_), {0, 0}, {200, 400});
    auto* g = list->AddComponent<VerticalLayoutGroup>();
    g->SetChildForceExpandHeight(false);
    GameObject* a = Place(CreateUiObject("A", list), {}, {200, 100});
    Canvas::ForceUpdateCanvases();
    Vec2 laid = Rt(a)->anchoredPosition();
    // A tween moves it aside: later frames leave it there...
    Rt(a)->SetAnchoredPosition(laid + Vec2{300, 0});
    // Moving the child does not mark the list's layout, so these frames have no reason to write
    // its position.
    Frames(3);
    EXPECT_EQ(Rt(a)->anchoredPosition(), (laid + Vec2{300, 0}));
    // ...until the layout is forced, or has something new to say about a
    // value (here only y changes, so only y is written).
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(list));
    EXPECT_EQ(Rt(a)->anchoredPosition(), laid);
    // The forced rebuild put the child back, so it is moved aside again for the second half.
    Rt(a)->SetAnchoredPosition(laid + Vec2{300, 0});
    g->SetPadding({0, 0, 10, 0});
    Canvas::ForceUpdateCanvases();
    // Ten units of top padding lower y by 10, as y points up. The x worked out by the group is the
    // same as before, so the 300 set by hand survives.
    EXPECT_EQ(Rt(a)->anchoredPosition(), (laid + Vec2{300, -10}));
}

}  // namespace
