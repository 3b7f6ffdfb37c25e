/*
 * Loads the demo panel from the ui archive and clicks it by scene path, checking that its button
 * updates the caption. The fixture registers the component types, starts a headless renderer and
 * the demo, then steps frames until the panel is in the tree. Tests read the caption straight from
 * the scene objects and go through the panel manager just to hide the panel.
 */
#include "game/startup/DemoPanel.h"

#include "engine/assets/EngineComponents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/UIMgr.h"
#include "game/panels/GamePanelComponents.h"
#include "game/support/GameTest.h"

namespace {

// The program's first panel, from the shipped archives, clicked by path.
class DemoPanelTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The component types are registered before the demo starts, because the panel from the
        // archive is built out of them.
        engine::RegisterEngineComponents();
        RegisterFrameworkComponents();
        RegisterGamePanelComponents();
        RegisterStartupComponents();
        ASSERT_TRUE(engine::Renderer::StartHeadless());
        StartDemo();
        // The panel arrives some frames after the start. The loop stops as soon as it is there and
        // gives up after 120 frames, so a missing panel fails the assertion below instead of
        // hanging.
        for (int i = 0; i < 120 && !Panel(); ++i) Frames(1);
        ASSERT_NE(Panel(), nullptr) << "the demo panel never arrived from the ui archive";
        Frames(2);
    }
    // Found in the tree: asking the panel manager while the panel loads would
    // park a callback that outlives this call.
    static DemoPanel* Panel() {
        auto* go = engine::UiTestDriver::FindByPath("Canvas/Middle/DemoPanel");
        return go ? go->GetComponent<DemoPanel>() : nullptr;
    }
    std::string Caption() {
        auto* go = engine::UiTestDriver::FindByPath("Canvas/Middle/DemoPanel/Caption");
        return go ? go->GetComponent<engine::Text>()->text() : "<none>";
    }
};

TEST_F(DemoPanelTest, ShowsOnTheMiddleLayerAndItsButtonChangesTheCaption) {
    EXPECT_EQ(Caption(), "欢迎来到服装公司");
    engine::UiTestDriver driver;
    auto clicked = driver.Click("Canvas/Middle/DemoPanel/ChangeBtn");
    ASSERT_TRUE(clicked) << clicked.message();
    EXPECT_EQ(Caption(), "已点击 1 次");
}

TEST_F(DemoPanelTest, ClicksCountOneByOneAndTheCaptionItselfIsNotAButton) {
    engine::UiTestDriver driver;
    for (int i = 1; i <= 3; ++i) {
        auto r = driver.Click("Canvas/Middle/DemoPanel/ChangeBtn");
        ASSERT_TRUE(r) << r.message();
        EXPECT_EQ(Caption(), "已点击 " + std::to_string(i) + " 次");
    }
    // The result is not asserted, because what matters is that the count stays at 3.
    auto r = driver.Click("Canvas/Middle/DemoPanel/Caption");
    EXPECT_EQ(Caption(), "已点击 3 次") << "a click on the label reaches no button";
    UIMgr::Instance()->HidePanel<DemoPanel>();
    Frames(1);
    EXPECT_FALSE(driver.Click("Canvas/Middle/DemoPanel/ChangeBtn")) << "a hidden panel cannot be clicked";
}

}  // namespace
