// The opening story through the real panel: four pages typed out on the
// manual clock, taps that advance only a finished line, the back key, and
// the shown-flag written to the save.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Utf8.h"
#include "game/panels/menus/MenuPanelTest.h"
#include "game/panels/menus/StoryPanel.h"

namespace menutest {
namespace {

class StoryPanelTest : public MenuPanelTest {
protected:
    StoryPanel* OpenStory() {
        StoryPanel* story = Open<StoryPanel>(E_UILayer::UpMostTop);
        EXPECT_NE(story, nullptr);
        return story;
    }
    // A tap anywhere on the screen, pressed for one frame.
    void Tap() {
        engine::Input::SetMousePosition({540, 400});
        engine::Input::SetMouseButton(0, true);
        ui.Frames(1);
        engine::Input::SetMouseButton(0, false);
        ui.Frames(1);
    }
    static std::string Shown() { return testsupport::UiTestDriver::Text("StoryPanel/StoryContainer/TextCard/StoryText"); }
    static bool ArrowShown() { return testsupport::UiTestDriver::IsShown("StoryPanel/StoryContainer/TextCard/NextArrow"); }
    void WaitForArrow() {
        for (int i = 0; i < 600 && !ArrowShown(); ++i) ui.Frames(1);
        ASSERT_TRUE(ArrowShown());
    }
};

TEST_F(StoryPanelTest, FourPagesAreTypedOutAndATapAdvancesOnlyAFinishedLine) {
    ASSERT_FALSE(Store()->SettingData()->hasShownStory);
    StoryPanel* story = OpenStory();
    ASSERT_NE(story, nullptr);
    const auto& pages = story->StoryDatas();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[1].text, "致我的继承人：\n如今这座服装工作坊，一切财富和责任都交到你的手里。");

    // Page 1 types one character after another; a tap in the middle is not seen.
    ui.Wait(0.2f);
    EXPECT_TRUE(story->IsTyping());
    const std::string partial = Shown();
    EXPECT_GT(engine::utf8::Count(partial), 1u);
    EXPECT_LT(engine::utf8::Count(partial), engine::utf8::Count(pages[0].text));
    Tap();
    EXPECT_EQ(story->CurrentStoryIndex(), 0);
    EXPECT_FALSE(ArrowShown());
    WaitForArrow();
    EXPECT_EQ(Shown(), pages[0].text);
    EXPECT_TRUE(story->CanNext());

    // Page 2: 33 characters (the line break is one of them) at 0.05 s each.
    ASSERT_EQ(engine::utf8::Count(pages[1].text), 33u);
    Tap();
    ui.Wait(0.2f);  // the fade out of page 1
    ASSERT_EQ(story->CurrentStoryIndex(), 1);
    ui.Wait(1.40f);
    EXPECT_TRUE(story->IsTyping()) << "still typing before 1.65 s";
    ui.Wait(0.25f);
    EXPECT_FALSE(story->IsTyping());
    EXPECT_EQ(Shown(), pages[1].text);
    CheckScreenshot("story-panel");

    for (int page = 1; page < 4; ++page) {
        WaitForArrow();
        Tap();
        ui.Wait(0.25f);
    }
    EXPECT_FALSE(story->gameObject()->activeSelf()) << "the panel closes itself after page 4";
    EXPECT_TRUE(Store()->SettingData()->hasShownStory);
    EXPECT_NE(SaveText().find("\"hasShownStory\":true"), std::string::npos) << "recorded in the save";
}

TEST_F(StoryPanelTest, TheBackKeyEndsTheStoryAtOnceAndAShowStartsAgainFromPageOne) {
    StoryPanel* story = OpenStory();
    ASSERT_NE(story, nullptr);
    ui.Wait(0.3f);
    ui.PressKeys({engine::KeyCode::Escape});
    EXPECT_FALSE(story->gameObject()->activeSelf());
    EXPECT_TRUE(Store()->SettingData()->hasShownStory);
    EXPECT_NE(SaveText().find("\"hasShownStory\":true"), std::string::npos);
    EXPECT_EQ(Shown(), "");

    // Shown again (the panel is kept): page 1 from its first character.
    UIMgr::Instance()->ShowPanel<StoryPanel>(E_UILayer::UpMostTop);
    EXPECT_TRUE(story->gameObject()->activeSelf());
    EXPECT_EQ(story->CurrentStoryIndex(), 0);
    EXPECT_TRUE(story->IsTyping());
}

TEST_F(StoryPanelTest, MissingPicturesOnlyHideThePicture) {
    StoryPanel* story = OpenStory();
    ASSERT_NE(story, nullptr);
    story->SetField("storySprites", engine::FieldValue{});  // not a list: refused, pictures kept
    engine::FieldValue none;
    none.kind = engine::FieldValue::Kind::Array;
    ASSERT_TRUE(story->SetField("storySprites", none));
    ui.PressKeys({engine::KeyCode::Escape});
    UIMgr::Instance()->ShowPanel<StoryPanel>(E_UILayer::UpMostTop);
    ui.Frames(1);
    auto* image = testsupport::UiTestDriver::Find("StoryPanel/StoryContainer/Picture/StoryImage");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->GetComponent<engine::Image>()->enabled());
    WaitForArrow();
    EXPECT_EQ(Shown(), story->StoryDatas()[0].text) << "the text still plays";
}

}  // namespace
}  // namespace menutest
