/*
 * Operates toggles and sliders both by simulated pointer and from code, and checks the resulting
 * value, the events heard and the visuals that show the value. The toggle tests build three
 * toggles in one group whose listeners write to a shared log, so the order of events across
 * toggles can be compared. The slider tests run a table of values through the notifying and the
 * silent setter, then drag a handle on screen. Listeners are attached after the starting state is
 * set, so what they record comes from the steps under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestDriver.h"

using namespace engine;

namespace {

class ToggleGroupTest : public UiTest {
protected:
    // Creates toggles A, B and C under "Tabs" at x -300, 0 and 300. At 250 wide they leave gaps of
    // 50, so a click lands on one toggle only. Call it once, before the first frame and before
    // using group_ or toggles_.
    void Build(bool allowSwitchOff) {
        GameObject* tabs = UiFactory::CreateStretched(canvas_, "Tabs");
        group_ = tabs->AddComponent<ToggleGroup>();
        group_->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            std::string name(1, static_cast<char>('A' + i));
            GameObject* t = Place(UiFactory::CreateToggle(tabs, name, name), {-300.0f + 300.0f * static_cast<float>(i), 0}, {250, 80});
            auto* toggle = t->GetComponent<Toggle>();
            toggle->SetGroup(group_);
            // The name is captured by value because the local string ends with each pass of the
            // loop, while the listener is called later.
            toggle->onValueChanged.AddListener([this, name](bool on) { log_.push_back(name + (on ? ":on" : ":off")); });
            toggles_.push_back(toggle);
        }
    }
    // Hands over the log and leaves it empty, so each check sees only the events since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    ToggleGroup* group_ = nullptr;
    std::vector<Toggle*> toggles_;
    std::vector<std::string> log_;
    UiTestDriver ui_;
};

TEST_F(ToggleGroupTest, ExclusiveGroupOrderAndSilentCases) {
    Build(false);
    Frames(1);  // the group starts with none on: the first goes on
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:on"}));

    ASSERT_TRUE(ui_.Click("Canvas/Tabs/B"));
    // The toggle that goes off reports before the one that goes on.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:off", "B:on"}));

    ASSERT_TRUE(ui_.Click("Canvas/Tabs/B"));  // tapping the selected one
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(toggles_[1]->isOn());

    toggles_[2]->SetIsOn(true);  // from code: notifies, in the same order
    EXPECT_EQ(Take(), (std::vector<std::string>{"B:off", "C:on"}));

    toggles_[0]->SetIsOnWithoutNotify(true);  // silent, but the group still holds
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(toggles_[0]->isOn());
    EXPECT_FALSE(toggles_[2]->isOn());

    toggles_[0]->SetIsOn(false);  // the last one on cannot go off
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(toggles_[0]->isOn());

    // The check marks follow the state.
    for (size_t i = 0; i < toggles_.size(); ++i)
        EXPECT_EQ(toggles_[i]->graphic()->rendererColor().a, toggles_[i]->isOn() ? 1.0f : 0.0f) << i;
}

TEST_F(ToggleGroupTest, SwitchOffAllowedAndDisabledTogglesLeaveTheGroup) {
    Build(true);
    Frames(1);
    EXPECT_TRUE(Take().empty());  // none needs to be on
    ASSERT_TRUE(ui_.Click("Canvas/Tabs/A"));
    ASSERT_TRUE(ui_.Click("Canvas/Tabs/A"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:on", "A:off"}));

    // An inactive toggle drops out of its group, leaving A and C. The group still keeps those two
    // exclusive: turning C on first turns A off, even though switching off is allowed.
    toggles_[1]->gameObject()->SetActive(false);
    EXPECT_EQ(group_->toggles().size(), 2u);
    toggles_[0]->SetIsOn(true);
    toggles_[2]->SetIsOn(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:on", "A:off", "C:on"}));
}

// One SetValue step: the slider's range and starting value, the value to set, the value it should
// end on, and whether a notifying call should raise an event.
struct SliderCase {
    float min, max;
    bool whole;
    float start;
    float set;
    float expected;
    bool changes;
};

class SliderSet : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderSet, WithAndWithoutNotify) {
    const SliderCase& c = GetParam();
    // Each case runs twice on a new slider, once per setter. Both must end on the same value and
    // differ only in the event.
    for (bool notify : {true, false}) {
        auto* s = UiFactory::CreateSlider(canvas_, notify ? "Loud" : "Quiet")->GetComponent<Slider>();
        // The range goes in before the starting value, because setting a value clamps it to the
        // range in force at that moment.
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValueWithoutNotify(c.start);
        std::vector<float> heard;
        s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
        if (notify)
            s->SetValue(c.set);
        else
            s->SetValueWithoutNotify(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
        if (notify && c.changes)
            EXPECT_EQ(heard, std::vector<float>{c.expected});
        else
            EXPECT_TRUE(heard.empty());
        // The fill and handle show the value either way.
        float n = (c.expected - c.min) / (c.max - c.min);
        // The anchors hold the value as a fraction of the range: 137 in 0 to 200 gives 0.685. A
        // clamped value uses the clamped result, so 42 in 0 to 10 gives 1.
        EXPECT_FLOAT_EQ(s->fillRect()->anchorMax().x, n);
        EXPECT_FLOAT_EQ(s->handleRect()->anchorMin().x, n);
    }
}

// Whether a value changed is judged after clamping and rounding: 3.4 rounds to the starting 3 and
// stays silent.
INSTANTIATE_TEST_SUITE_P(Cases, SliderSet,
                         ::testing::Values(SliderCase{0, 1, false, 0, 0.25f, 0.25f, true},
                                           SliderCase{0, 1, false, 0.5f, 0.5f, 0.5f, false},  // same value: no event
                                           SliderCase{0, 10, false, 5, 42, 10, true},         // clamped high
                                           SliderCase{0, 10, false, 5, -3, 0, true},          // clamped low
                                           SliderCase{0, 200, true, 0, 137.4f, 137, true},
                                           SliderCase{0, 200, true, 0, 2.5f, 2, true},        // ties to even
                                           SliderCase{0, 200, true, 3, 3.4f, 3, false}));     // rounds to the same

class SliderDrag : public UiTest {};

TEST_F(SliderDrag, PressAndDragAlongTheTrack) {
    GameObject* go = Place(UiFactory::CreateSlider(canvas_, "Volume"), {0, 0}, {400, 40});
    auto* s = go->GetComponent<Slider>();
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Frames(1);
    UiTestDriver ui;
    // The track is 400 units = 200 screen pixels; its centre is the value 0.5.
    ASSERT_TRUE(ui.Press("Canvas/Volume"));
    EXPECT_NEAR(s->value(), 0.5f, 1e-4f);
    ui.MoveBy({50, 0}, 2);  // a quarter of the track further
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    ui.MoveBy({500, 0}, 1);  // far past the end
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    ui.Release();
    // The press gives 0.5, the two steps of 25 pixels give 0.625 and 0.75, and the long move gives
    // 1. The release adds nothing.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_NEAR(heard[1], 0.625f, 1e-4f);

    s->SetInteractable(false);
    // A click in the middle would set 0.5, so the value staying at 1 shows that the press was
    // ignored.
    EXPECT_FALSE(ui.Click("Canvas/Volume"));
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

}  // namespace
