/*
 * Drives pointer input through a test canvas and checks what EventTrigger and Dropdown report.
 * UiTestDriver presses, moves and releases, listeners append to a local vector, and that vector is
 * compared with the wanted list, so missing, extra and misplaced events all show up. Pointer
 * positions are screen pixels while sizes are canvas units, two to a pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "UiTestScene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiTestDriver.h"

using namespace engine;

namespace {

class EventTriggerTest : public UiTest {};

TEST_F(EventTriggerTest, PressDragReleaseInOrderWithEventData) {
    GameObject* knob = Place(UiFactory::CreateImage(canvas_, "Knob"), {0, 0}, {100, 100});
    auto* trigger = knob->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    // Each listener holds the vector by reference, so events of all eight types land in one list
    // in the order they fire.
    auto record = [&](const char* what) {
        return [&log, what](PointerEventData& e) {
            log.push_back(fmt::format("{} pos=({:g},{:g}) delta=({:g},{:g}) press=({:g},{:g})", what, e.position.x,
                                      e.position.y, e.delta.x, e.delta.y, e.pressPosition.x, e.pressPosition.y));
        };
    };
    for (auto [type, name] : {std::pair{EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
                              {EventTriggerType::PointerDown, "down"}, {EventTriggerType::PointerUp, "up"},
                              {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
                              {EventTriggerType::Drag, "drag"}, {EventTriggerType::EndDrag, "end"}})
        trigger->AddListener(type, record(name));
    Frames(1);

    // One frame with the mouse outside the knob (455..505 in y) gives the press a known starting
    // point: the jump from y 100 to 480 is the 380 in the enter event's delta.
    Input::SetMousePosition({270, 100});
    Frames(1);
    UiTestDriver ui;
    ASSERT_TRUE(ui.Press("Canvas/Knob"));  // the screen centre is (270, 480)
    ui.MoveBy({6, 0}, 1);                  // under the 10-pixel threshold
    ui.MoveBy({6, 0}, 1);                  // past it
    ui.MoveBy({60, 0}, 1);                 // off the knob (it spans 245..295)
    ui.Release();
    // Released off the knob: no click; the drag ends after the release.
    std::vector<std::string> want = {
        "enter pos=(270,480) delta=(0,380) press=(0,0)",
        "down pos=(270,480) delta=(0,0) press=(270,480)",
        "begin pos=(282,480) delta=(6,0) press=(270,480)",
        "drag pos=(282,480) delta=(6,0) press=(270,480)",
        "exit pos=(342,480) delta=(60,0) press=(270,480)",
        "drag pos=(342,480) delta=(60,0) press=(270,480)",
        "up pos=(342,480) delta=(0,0) press=(270,480)",
        "end pos=(342,480) delta=(0,0) press=(270,480)",
    };
    // The two moves of 6 pixels add up to 12 before the drag begins, yet its delta is just the
    // last 6. Enter shows press (0,0) because nothing had been pressed yet.
    EXPECT_EQ(log, want);

    // Dragged and released on the knob, which handles drags itself: the
    // click still comes, after the release and before the end of the drag.
    log.clear();
    // The pointer was left at x 342, so pressing the knob enters it again. One move of 12 pixels
    // passes the threshold at once and ends at 282, still inside 245..295.
    ASSERT_TRUE(ui.Press("Canvas/Knob"));
    ui.MoveBy({12, 0}, 1);
    ui.Release();
    std::vector<std::string> kinds;
    for (auto& line : log) kinds.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(kinds, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end"}));
}

TEST_F(EventTriggerTest, DropdownOpensChoosesAndCloses) {
    auto* dd = Place(UiFactory::CreateDropdown(canvas_, "Sort"), {0, 300}, {400, 100})->GetComponent<Dropdown>();
    dd->AddOptions({"名称", "等级", "数量"});
    std::vector<int> chosen;
    dd->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    Frames(1);
    EXPECT_EQ(dd->captionText()->text(), "名称");

    UiTestDriver ui;
    ASSERT_TRUE(ui.Click("Canvas/Sort"));
    ASSERT_TRUE(dd->IsExpanded());
    // The open list hangs directly under the canvas, and an item's name joins its index with its
    // text.
    auto r = ui.Click("Canvas/Dropdown List/Item 2: 数量");
    ASSERT_TRUE(r) << r.message();
    Frames(1);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(dd->captionText()->text(), "数量");

    ASSERT_TRUE(ui.Click("Canvas/Sort"));
    // Everything else is behind the blocker while the list is open.
    auto covered = ui.CanClick("Canvas/Sort");
    EXPECT_FALSE(covered);
    EXPECT_NE(covered.message().find("covered by Canvas/"), std::string::npos) << covered.message();
    RawTap({5, 5});  // outside the list: it closes without a change
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{2});
    // The caption follows the value although no listener is called, so the chosen list still holds
    // just the 2.
    dd->SetValueWithoutNotify(0);
    EXPECT_EQ(dd->captionText()->text(), "名称");
    EXPECT_EQ(chosen, std::vector<int>{2});
}

}  // namespace
