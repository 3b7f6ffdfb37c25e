/*
 * Checks what a press at a button's centre reaches when the button is visible, covered, masked,
 * moved away or switched off. The table-driven test takes two routes through the same scene:
 * UiTestDriver clicks by path or refuses with a reason, then a raw tap bypasses the driver. Both
 * must agree, so a refusal means that a plain tap would not have clicked either. The remaining
 * tests pin down the order and shape rules of UiRaycaster, and the driver's errors for a missing
 * object or event system. Canvas lengths halve on screen, since 1080 x 1920 units map onto 540 x
 * 960 pixels.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiTestDriver.h"

using namespace engine;

namespace {

struct ClickCase {
    // Becomes part of the GoogleTest name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Builds the scene around the button "Canvas/Panel/Btn" (already made,
    // 200 x 100 at the panel's centre) and may change it.
    std::function<void(GameObject* canvas, GameObject* panel, GameObject* button)> setup;
    bool driverOk;
    // Matched as a substring, and only when driverOk is false; rows that succeed leave it empty.
    const char* messagePart;  // in the driver's failure text
    int clicks;               // from a plain tap at the button's centre
    // A setup that reparents the button changes its path, so such rows must give the new one here.
    const char* path = "Canvas/Panel/Btn";
};

class RaycastClick : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RaycastClick, DriverAndPlainTapAgree) {
    const ClickCase& c = GetParam();
    GameObject* panel = UiFactory::CreateStretched(canvas_, "Panel");
    GameObject* button = Place(UiFactory::CreateButton(panel, "Btn", "OK"), {0, 0}, {200, 100});
    c.setup(canvas_, panel, button);
    int clicks = 0;
    // Added after setup, and it captures a local by reference: nothing may click the button once
    // the test body has returned.
    button->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frames(1);

    UiTestDriver ui;
    UiDriveResult r = ui.Click(c.path);
    EXPECT_EQ(r.ok(), c.driverOk) << r.message();
    if (!c.driverOk) {
        EXPECT_NE(r.message().find(c.messagePart), std::string::npos) << r.message();
    }
    // Exactly one click on success also catches a press that is delivered twice.
    EXPECT_EQ(clicks, c.driverOk ? 1 : 0) << "the driver must not click what it refuses";

    // A tap fed straight to the input at the button's centre reaches it exactly
    // when the driver said it could.
    clicks = 0;
    // The tap point is read from the button's rect, so the layout has to be current before
    // WorldCenter is taken.
    Canvas::ForceUpdateCanvases();
    // World units are screen pixels here. With the button 2000 units to the right, the tap lands
    // at x = 270 + 2000 / 2 = 1270, outside the 540 pixel width.
    RawTap(Rt(button)->WorldCenter());
    EXPECT_EQ(clicks, c.clicks);
}

void Nothing(GameObject*, GameObject*, GameObject*) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastClick,
    ::testing::Values(
        ClickCase{"Visible", Nothing, true, "", 1},
        ClickCase{"Hidden", [](GameObject*, GameObject*, GameObject* b) { b->SetActive(false); }, false,
                  "inactive: Canvas/Panel/Btn", 0},
        ClickCase{"ParentHidden", [](GameObject*, GameObject* p, GameObject*) { p->SetActive(false); }, false,
                  "Canvas/Panel is inactive", 0},
        ClickCase{"CoveredByLaterSibling",
                  [](GameObject*, GameObject* p, GameObject*) { Place(UiFactory::CreateImage(p, "Cover"), {50, 0}, {300, 300}); },
                  false, "covered by Canvas/Panel/Cover", 0},
        ClickCase{"EarlierSiblingBelow",
                  [](GameObject*, GameObject* p, GameObject*) {
                      GameObject* under = Place(UiFactory::CreateImage(p, "Under"), {0, 0}, {600, 600});
                      // Under is created after the button and would cover it; moving it to first
                      // place puts it beneath.
                      under->SetAsFirstSibling();
                  },
                  true, "", 1},
        ClickCase{"CoverThatTakesNoHits",
                  [](GameObject*, GameObject* p, GameObject*) {
                      // Large enough to cover the whole button, so the tap gets through only
                      // because this image is no raycast target.
                      Place(UiFactory::CreateImage(p, "Glass"), {0, 0}, {300, 300})->GetComponent<Image>()->SetRaycastTarget(false);
                  },
                  true, "", 1},
        ClickCase{"CoveredByHigherCanvas",
                  [](GameObject*, GameObject*, GameObject*) {
                      GameObject* top = UiFactory::CreateCanvas("Overlay");
                      // Sorting order decides between canvases, whatever the order inside each
                      // one.
                      top->GetComponent<Canvas>()->SetSortingOrder(5);
                      Place(UiFactory::CreateImage(top, "Blocker"), {0, 0}, {1080, 1920});
                  },
                  false, "covered by Overlay/Blocker", 0},
        ClickCase{"LowerCanvasBelow",
                  [](GameObject*, GameObject*, GameObject*) {
                      GameObject* back = UiFactory::CreateCanvas("Backdrop");
                      back->GetComponent<Canvas>()->SetSortingOrder(-1);
                      Place(UiFactory::CreateImage(back, "Art"), {0, 0}, {1080, 1920});
                  },
                  true, "", 1},
        ClickCase{"InsideMask",
                  [](GameObject*, GameObject* p, GameObject* b) {
                      GameObject* view = Place(UiFactory::CreateImage(p, "View"), {0, 0}, {600, 400});
                      view->AddComponent<RectMask2D>();
                      // The path now runs through View, which is why this row passes its own path.
                      b->SetParent(view);
                  },
                  true, "", 1, "Canvas/Panel/View/Btn"},
        ClickCase{"OutsideMask",
                  [](GameObject*, GameObject* p, GameObject* b) {
                      GameObject* view = CreateUiObject("View", p);
                      // Spans y 200 to 400 above the panel's centre. It has no image, so only the
                      // clipping of the mask can matter.
                      Place(view, {0, 300}, {600, 200})->AddComponent<RectMask2D>();
                      b->SetParent(view);
                      // Set after SetParent because it is measured from the new parent: 300 - 400
                      // = -100, so the button spans -150 to -50, clear of the mask but still on
                      // screen.
                      Rt(b)->SetAnchoredPosition({0, -400});  // on screen, below the mask
                  },
                  false, "outside the mask of Canvas/Panel/View", 0, "Canvas/Panel/View/Btn"},
        ClickCase{"OffScreen", [](GameObject*, GameObject*, GameObject* b) { Rt(b)->SetAnchoredPosition({2000, 0}); }, false,
                  "off screen", 0},
        ClickCase{"PageMovedOffScreen", [](GameObject*, GameObject* p, GameObject*) { Rt(p)->SetAnchoredPosition({2000, 0}); },
                  false, "off screen", 0},
        ClickCase{"NotInteractable",
                  [](GameObject*, GameObject*, GameObject* b) { b->GetComponent<Button>()->SetInteractable(false); }, false,
                  "not interactable: Canvas/Panel/Btn (interactable is off)", 0},
        ClickCase{"GroupNotInteractable",
                  [](GameObject*, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->SetInteractable(false); }, false,
                  "canvas group on Canvas/Panel is not interactable", 0},
        ClickCase{"GroupLetsHitsThrough",
                  [](GameObject*, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, false,
                  "canvas group on Canvas/Panel does not block raycasts", 0},
        ClickCase{"GroupThatBlocks",
                  [](GameObject*, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->SetAlpha(0.3f); }, true, "", 1},
        ClickCase{"IgnoringParentGroup",
                  [](GameObject*, GameObject* p, GameObject* b) {
                      p->AddComponent<CanvasGroup>()->SetInteractable(false);
                      // Cuts the button off from the panel's group, whose interactable flag would
                      // otherwise block it as in GroupNotInteractable.
                      b->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
                  },
                  true, "", 1},
        ClickCase{"NothingToHitButTheParent",
                  [](GameObject*, GameObject* p, GameObject* b) {
                      // Gives the press something to land on behind the button, so the message can
                      // name what was reached instead.
                      p->AddComponent<Image>();
                      b->GetComponent<Image>()->SetRaycastTarget(false);
                  },
                  false, "nothing in Canvas/Panel/Btn takes pointer hits (a press there reaches Canvas/Panel)", 0},
        ClickCase{"DisabledButtonComponent",
                  [](GameObject*, GameObject*, GameObject* b) { b->GetComponent<Button>()->SetEnabled(false); }, false,
                  "the control is disabled", 0}),
    [](const ::testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.name); });

class RaycastOrder : public UiTest {};

// B comes after A under the canvas, so it lies above A and also above A's child A1: sibling order
// is settled before depth.
TEST_F(RaycastOrder, TopmostFirstChildrenAboveParentsLaterSiblingsAbove) {
    GameObject* a = Place(UiFactory::CreateImage(canvas_, "A"), {0, 0}, {400, 400});
    GameObject* a1 = Place(UiFactory::CreateImage(a, "A1"), {0, 0}, {100, 100});
    GameObject* b = Place(UiFactory::CreateImage(canvas_, "B"), {0, 0}, {200, 200});
    Canvas::ForceUpdateCanvases();
    auto hits = UiRaycaster::RaycastAll({270, 480});  // the screen centre
    // The centre lies inside all three images, so none may be dropped for being covered.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, b);
    EXPECT_EQ(hits[1].gameObject, a1);
    EXPECT_EQ(hits[2].gameObject, a);
    // The canvas maps 1080 x 1920 onto 540 x 960: B spans 100 screen pixels.
    EXPECT_EQ(UiRaycaster::TopHit({270 + 49, 480}), b);
    // B reaches 50 pixels from the centre and A1 only 25, so at 51 just A is left; A itself ends
    // at 100.
    EXPECT_EQ(UiRaycaster::TopHit({270 + 51, 480}), a);
    EXPECT_EQ(UiRaycaster::TopHit({270 + 101, 480}), nullptr);
}

TEST_F(RaycastOrder, TurnedRectsHitByTheirShape) {
    GameObject* bar = Place(UiFactory::CreateImage(canvas_, "Bar"), {0, 0}, {400, 40});
    // On screen the bar was 200 x 20 pixels; turned, it reaches 100 pixels up and down but only 10
    // sideways. Both probes at 90 pixels would give the opposite result if the rotation were
    // ignored.
    Rt(bar)->SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(UiRaycaster::TopHit({270, 480 + 90}), bar);
    EXPECT_EQ(UiRaycaster::TopHit({270 + 90, 480}), nullptr);
    // Turned about the vertical axis the rect has no width as seen on screen, so even its own
    // centre misses.
    Rt(bar)->SetLocalEulerAngles({0, 90, 0});  // edge-on: nothing to hit
    EXPECT_EQ(UiRaycaster::TopHit({270, 480}), nullptr);
}

TEST_F(RaycastOrder, DriverNamesMissingObjectsAndNeedsAnEventSystem) {
    UiTestDriver ui;
    auto r = ui.Click("Canvas/Nope");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message(), "not found: Canvas/Nope");
    Place(UiFactory::CreateButton(canvas_, "Btn"), {0, 0}, {200, 100});
    // The button itself is fine and its path is right, which leaves the missing event system as
    // the reason to refuse.
    Destroy(GameObject::Find("EventSystem"));
    Frames(1);
    r = ui.Click("Canvas/Btn");
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().find("no enabled EventSystem"), std::string::npos) << r.message();
}

}  // namespace
