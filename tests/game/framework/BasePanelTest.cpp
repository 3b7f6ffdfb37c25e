/*
 * Shows a fixture panel through UIMgr from a packed "ui" archive and checks how it registers
 * controls by object name, routes clicks and value changes to its handlers, and plays the click
 * sound. SetUp builds the package, boots the archive loader and waits until the panel has been
 * handed over, so a test body starts with panel_ set. The panel notes what its handlers received
 * in clicks, toggles and sliders; tests clear these, act, and compare. Sounds are read from
 * MusicMgr's list in the same instant as the click, before another frame is stepped.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestDriver.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/UiTestPanel.h"
#include "game/support/GameTest.h"

namespace {

// The fixture panel, shown through the panel manager from the test "ui"
// archive, clicked through the event system.
class BasePanelTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The order matters: the package is built, then made the streaming assets folder, and
        // after that the loader boots.
        archivetest::MakeTestPackage(package_.path());
        engine::Application::SetStreamingAssetsPath(package_.path());
        ASSERT_TRUE(archivetest::BootArchives());
        // The panel arrives through a callback that may run some frames later, so the next line
        // steps until the pointer is set. A failed ASSERT in SetUp keeps the test body from
        // running, so no test dereferences a null panel_.
        UIMgr::Instance()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [this](UiTestPanel* p) { panel_ = p; });
        ASSERT_TRUE(archivetest::StepUntil([this] { return panel_ != nullptr; }));
        Frames(2);
    }

    // Normal clicks that started in the current instant.
    static int FreshNormalClicks() {
        // A source whose time has moved past 0 is not counted, so this has to be called right
        // after the click and before the next frame. A click left over from an earlier step then
        // does not disturb the count.
        int n = 0;
        for (engine::AudioSource* s : MusicMgr::Instance()->SoundList())
            if (s->clip() && s->clip()->name() == "NormalClick" && s->isPlaying() && s->time() == 0.0f) ++n;
        return n;
    }
    // "Row/Dup" becomes "Canvas/Middle/UiTestPanel/Row/Dup". The Middle part is the layer given to
    // ShowPanel in SetUp, so the two must change together.
    static std::string Path(const std::string& child) { return "Canvas/Middle/UiTestPanel/" + child; }

    // A member, not a local of SetUp, so that the folder lasts as long as the test that uses it.
    testsupport::TempDir package_;
    // Null until ShowPanel's callback has run; the fixture does not own the panel.
    UiTestPanel* panel_ = nullptr;
};

enum class Kind { Button, Toggle, Slider, InputField, ScrollRect, Dropdown, Text, RichText, Image };

// GetControl takes the control type as a template argument, which a table row cannot carry, so the
// switch turns the row's Kind into the matching call. A failed lookup logs an error besides
// returning null, which the caller's error count relies on.
bool IsRegisteredAs(const UiTestPanel& p, const std::string& name, Kind kind) {
    switch (kind) {
        case Kind::Button: return p.GetControl<engine::Button>(name) != nullptr;
        case Kind::Toggle: return p.GetControl<engine::Toggle>(name) != nullptr;
        case Kind::Slider: return p.GetControl<engine::Slider>(name) != nullptr;
        case Kind::InputField: return p.GetControl<engine::InputField>(name) != nullptr;
        case Kind::ScrollRect: return p.GetControl<engine::ScrollRect>(name) != nullptr;
        case Kind::Dropdown: return p.GetControl<engine::Dropdown>(name) != nullptr;
        case Kind::Text: return p.GetControl<engine::Text>(name) != nullptr;
        case Kind::RichText: return p.GetControl<engine::RichText>(name) != nullptr;
        case Kind::Image: return p.GetControl<engine::Image>(name) != nullptr;
    }
    return false;
}

// The table is compared with the panel's full list of names, so a control added to the fixture
// under a new name needs a row here too. A name borne by several objects has one row, with the
// kind that wins.
TEST_F(BasePanelTest, ControlsAreRegisteredByNameKindByKind) {
    struct Case {
        const char* name;
        Kind kind;
        const char* why;
    };
    const Case cases[] = {
        {"UiTestPanel", Kind::Image, "the panel's own object counts"},
        {"OkBtn", Kind::Button, "buttons come before images: an object with both is a button"},
        {"SoundBtn", Kind::Button, ""},
        {"Twin", Kind::Button, "of two objects of one name the first is kept"},
        {"Dup", Kind::Button, "a button deeper in the tree beats a text label, since buttons go first"},
        {"Toggle1", Kind::Toggle, ""},
        {"Slider1", Kind::Slider, ""},
        {"List", Kind::ScrollRect, ""},
        {"NameInput", Kind::InputField, "the input field beats its image"},
        {"Choice", Kind::Dropdown, ""},
        {"Text", Kind::Text, "the first label of that name, in tree order"},
        {"Rich", Kind::RichText, ""},
        {"Icon", Kind::Image, ""},
        {"HiddenBtn", Kind::Button, "inactive children are registered too"},
    };
    // Opened before the lookups, so that an error logged by one of them is counted below.
    engine::LogCapture log;
    std::vector<std::string> want;
    for (const Case& c : cases) {
        EXPECT_TRUE(IsRegisteredAs(*panel_, c.name, c.kind)) << c.name << ": " << c.why;
        want.push_back(c.name);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Everything else is an inner part of a standard control, or has no control.
    std::sort(want.begin(), want.end());
    // The lists are compared element by element, which also checks that ControlNames() comes back
    // sorted and without duplicates.
    EXPECT_EQ(panel_->ControlNames(), want);

    // The first Twin in tree order is the one registered.
    engine::GameObject* firstTwin = panel_->gameObject()->FindChild("Twin");
    EXPECT_EQ(panel_->GetControl<engine::Button>("Twin")->gameObject(), firstTwin);
    EXPECT_EQ(panel_->GetControl<engine::Text>("Text")->gameObject(), panel_->gameObject()->FindChild("OkBtn/Text"));
}

// The two refusals read differently: OkBtn exists but not as a label, so its message also names
// the type asked for, while an unregistered name is reported without a type.
TEST_F(BasePanelTest, GetControlReportsAMissingNameAndAWrongKind) {
    struct Case {
        const char* name;
        bool asText;  // ask for a text label, else a button
        const char* error;
    };
    const Case cases[] = {
        {"OkBtn", true, "不存在对应名字OkBtn类型为engine::Text的组件"},
        {"Viewport", false, "不存在对应名字Viewport的组件"},  // a scroll view on a skipped name
        {"Background", false, "不存在对应名字Background的组件"},
        {"NoSuchThing", true, "不存在对应名字NoSuchThing的组件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Both branches compare with nullptr themselves, because pointers to two different control
        // types have no common type for the conditional operator.
        bool found = c.asText ? panel_->GetControl<engine::Text>(c.name) != nullptr
                              : panel_->GetControl<engine::Button>(c.name) != nullptr;
        EXPECT_FALSE(found);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

// The rows share one panel and run in order. SoundBtn expects no normal click because its handler
// plays a sound of its own.
TEST_F(BasePanelTest, ClicksReachTheHandlersByNameFollowedByTheNormalClickUnlessTheHandlerPlayedItsOwn) {
    struct Case {
        const char* path;
        std::string wantClick;   // the name ClickBtn got, or empty
        std::string wantToggle;  // the name ToggleValueChange got, or empty
        int wantNormalClicks;
    };
    const Case cases[] = {
        {"OkBtn", "OkBtn", "", 1},
        {"SoundBtn", "SoundBtn", "", 0},
        {"Row/Dup", "Dup", "", 1},
        {"Toggle1/Background", "", "Toggle1", 1},
        {"Toggle1/Background", "", "Toggle1", 1},  // turned off again: still dispatched and sounded
    };
    engine::UiTestDriver driver;
    // The toggle starts off, so its first click must report true and the second false; the flag
    // flips after each row that toggles.
    bool expectOn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The panel appends to these lists, so what the previous row left must go first.
        panel_->clicks.clear();
        panel_->toggles.clear();
        auto result = driver.Click(Path(c.path));
        ASSERT_TRUE(result) << result.message();
        EXPECT_EQ(FreshNormalClicks(), c.wantNormalClicks);
        if (c.wantClick.empty()) {
            EXPECT_TRUE(panel_->clicks.empty());
        } else {
            EXPECT_EQ(panel_->clicks, std::vector<std::string>{c.wantClick});
        }
        if (c.wantToggle.empty()) {
            EXPECT_TRUE(panel_->toggles.empty());
        } else {
            // Has to stop the test on failure, since the next lines index element 0.
            ASSERT_EQ(panel_->toggles.size(), 1u);
            EXPECT_EQ(panel_->toggles[0].first, c.wantToggle);
            EXPECT_EQ(panel_->toggles[0].second, expectOn);
            expectOn = !expectOn;
        }
        Frames(30);  // the clicks end and their sources go back to the pool
    }
    // A hidden button cannot be clicked.
    EXPECT_FALSE(driver.CanClick(Path("Hidden/HiddenBtn")));
}

// The value is set directly, without the driver, and the handler has run when SetValue returns, as
// no frame is stepped before the check.
TEST_F(BasePanelTest, SliderChangesReachTheirHandlerWithoutASound) {
    auto* slider = panel_->GetControl<engine::Slider>("Slider1");
    ASSERT_NE(slider, nullptr);
    slider->SetValue(0.75f);
    ASSERT_EQ(panel_->sliders.size(), 1u);
    EXPECT_EQ(panel_->sliders[0].first, "Slider1");
    EXPECT_FLOAT_EQ(panel_->sliders[0].second, 0.75f);
    EXPECT_EQ(FreshNormalClicks(), 0);
    // FreshNormalClicks looks for one clip by name; the empty list rules out any other effect as
    // well.
    EXPECT_TRUE(MusicMgr::Instance()->SoundList().empty());
}

TEST_F(BasePanelTest, AControlInsideASubPageIsHeardOnceByTheSubPageAlone) {
    // Registered by name before the panel is shown, because the test never adds the component
    // itself but expects to find it on the SubPage object.
    engine::TypeRegistry::Register<UiSubPage>("UiSubPage");
    UiNestingPanel* page = nullptr;
    UIMgr::Instance()->ShowPanel<UiNestingPanel>(E_UILayer::Middle, [&page](UiNestingPanel* p) { page = p; });
    ASSERT_TRUE(archivetest::StepUntil([&page] { return page != nullptr; }));
    Frames(2);
    UiSubPage* sub = page->gameObject()->FindChild("SubPage")->GetComponent<UiSubPage>();
    ASSERT_NE(sub, nullptr);
    // Each panel holds the controls of its own part of the tree.
    EXPECT_EQ(page->ControlNames(), (std::vector<std::string>{"PageBtn", "UiNestingPanel"}));
    // RowBtn sits deeper, under Rows, and still belongs to the sub-page. Each panel's own object
    // is listed with that panel, so "SubPage" is missing from the outer list.
    EXPECT_EQ(sub->ControlNames(), (std::vector<std::string>{"RowBtn", "SubBtn", "SubPage"}));

    struct Case {
        const char* path;
        std::vector<std::string> pageClicks, subClicks;
    };
    const Case cases[] = {
        {"PageBtn", {"PageBtn"}, {}},
        {"SubPage/SubBtn", {}, {"SubBtn"}},
        {"SubPage/Rows/RowBtn", {}, {"RowBtn"}},
    };
    engine::UiTestDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        page->clicks.clear();
        sub->clicks.clear();
        auto result = driver.Click("Canvas/Middle/UiNestingPanel/" + std::string(c.path));
        ASSERT_TRUE(result) << result.message();
        EXPECT_EQ(page->clicks, c.pageClicks);
        EXPECT_EQ(sub->clicks, c.subClicks);
        // If both panels listened to the same button, the sound could start twice, which the click
        // lists alone would not show.
        EXPECT_EQ(FreshNormalClicks(), 1) << "one tap, one click";
        Frames(30);
    }
}

// The driver's click still succeeds, so the silence comes from the missing listeners and not from
// a button that could not be reached. Routing and sound both hang on onClick.
TEST_F(BasePanelTest, RemovingAButtonsListenersRemovesItsRoutingAndSound) {
    panel_->GetControl<engine::Button>("OkBtn")->onClick.RemoveAllListeners();
    engine::UiTestDriver driver;
    ASSERT_TRUE(driver.Click(Path("OkBtn")));
    EXPECT_TRUE(panel_->clicks.empty());
    EXPECT_EQ(FreshNormalClicks(), 0);
}

}  // namespace
