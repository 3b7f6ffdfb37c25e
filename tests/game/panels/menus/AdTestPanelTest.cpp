// The test-ad panel's five-second countdown and the empty guide shell,
// through the panel manager on the manual clock.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/panels/menus/AdTestPanel.h"
#include "game/panels/menus/GuidePanel.h"
#include "game/panels/menus/MenuPanelTest.h"

namespace menutest {
namespace {

using Driver = testsupport::UiTestDriver;
const std::string kNumber = "AdTestPanel/Frame/Content/Clock/AdCountDownNum";

class AdTestPanelTest : public MenuPanelTest {};

TEST_F(AdTestPanelTest, ACountdownOfFiveSecondsThenTheCallbackOnceAndRestartsOnASecondInitialize) {
    AdTestPanel* panel = Open<AdTestPanel>(E_UILayer::System);
    ASSERT_NE(panel, nullptr);
    int done = 0;
    panel->Initialize([&] { ++done; });
    EXPECT_EQ(Driver::Text(kNumber), "5");
    // The extra 0.05 s puts the check just past the second tick, not on its edge: 5 - 2 = 3.
    ui.Wait(2.05f);
    EXPECT_EQ(Driver::Text(kNumber), "3");
    CheckScreenshot("ad-test-panel", 40);
    // Had the first countdown lived on, it would end 2.95 s from here, inside the 4.5 s wait, and
    // done would already be 1.
    panel->Initialize([&] { ++done; });
    EXPECT_EQ(Driver::Text(kNumber), "5") << "restarted";
    ui.Wait(4.5f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Driver::Text(kNumber), "1");
    engine::LogCapture log;
    // Together with the 4.5 s this makes 5.1 s, just past the end of the restarted countdown.
    ui.Wait(0.6f);
    EXPECT_EQ(done, 1) << "one countdown ran";
    EXPECT_TRUE(log.Contains("广告播放完成"));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    ui.Wait(3);
    EXPECT_EQ(done, 1);
}

TEST_F(AdTestPanelTest, HidingDuringTheCountdownStopsIt) {
    AdTestPanel* panel = Open<AdTestPanel>(E_UILayer::System);
    ASSERT_NE(panel, nullptr);
    int done = 0;
    panel->Initialize([&] { ++done; });
    ui.Wait(1.5f);
    UIMgr::Instance()->HidePanel<AdTestPanel>();
    EXPECT_FALSE(panel->IsCountingDown());
    // Six seconds outlast both the 3.5 s that were left and a full new countdown.
    ui.Wait(6);
    EXPECT_EQ(done, 0);
}

TEST_F(AdTestPanelTest, TheGuideShellShowsAndHidesWithoutDoingAnything) {
    GuidePanel* guide = Open<GuidePanel>(E_UILayer::Top);
    ASSERT_NE(guide, nullptr);
    ui.Frames(3);
    UIMgr::Instance()->HidePanel<GuidePanel>();
    // Hiding switches the panel off but keeps the object, so the pointer can still be read.
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

}  // namespace
}  // namespace menutest
