// The economy pages in the default 540 × 960 window (half the reference
// frame): headless screenshots of what a player sees there, and the mouse
// wheel moving the production list under the pointer.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/ImageLibrary.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/production/EconomyPagesFixture.h"
#include "game/support/ScreenPicture.h"
#include "support/TestSupport.h"

namespace economytest {
namespace {

class SmallWindowTest : public EconomyPagesTest {
protected:
    SmallWindowTest() {
        screenWidth_ = 540;
        screenHeight_ = 960;
    }
    testsupport::ScreenPicture Look(const std::string& name) {
        const auto file = Shot(name);
        engine::ImageLibrary::Register(file.string(), testsupport::ReadFile(file));
        testsupport::ScreenPicture p{engine::ImageLibrary::Find(file.string())};
        EXPECT_TRUE(p.image) << name;
        if (p.image) {
            EXPECT_EQ(p.image->width(), 540);
            EXPECT_EQ(p.image->height(), 960);
            EXPECT_GT(p.Colours(), 120u) << name << ": a real picture";
        }
        return p;
    }
};

TEST_F(SmallWindowTest, ThePagesAndANoticeLookRightAndTheWheelScrollsTheProductionList) {
    SaveLoadDatas* store = Store();
    store->GuideTaskData()->currentTaskId = 4;
    store->GuideTaskData()->specialTask101Shown = true;
    auto& products = *store->ProductData();
    for (int i = 0; i < 7; ++i) {
        products[static_cast<size_t>(i)].unLockState = true;
        products[static_cast<size_t>(i)].upgradeLevel = 30;
        products[static_cast<size_t>(i)].stockNum = 120;
    }
    Open();
    Look("small-production-page");

    // The wheel over the list moves it a step a notch, and back.
    auto* scroll = testsupport::UiTestDriver::Find("Product_Middle/ProductScroll")->GetComponent<engine::ScrollRect>();
    const float top = scroll->content()->anchoredPosition().y;
    ASSERT_TRUE(ui.Wheel("Product_Middle/ProductScroll/Viewport", {0, -4})) << ui.last();
    EXPECT_NEAR(scroll->content()->anchoredPosition().y - top, 4 * engine::ScrollRect::kWheelStep, 0.5f);
    Look("small-production-page-wheeled");
    ASSERT_TRUE(ui.Wheel("Product_Middle/ProductScroll/Viewport", {0, 4})) << ui.last();
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, top, 0.5f);

    // Greyed: no gold for anything.
    store->BaseResource()->goldNum = 0;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    ui.Frames(3);
    Look("small-greyed-buttons");

    Tab(2);
    Play(3);
    Look("small-sales-page");
    TipsPanel::ShowTips("获得资源", "获得 30 钻石");
    Play(1.2);
    Look("small-notice");
}

}  // namespace
}  // namespace economytest
