// The home page opens the menu panels on their layers, and its task badge
// follows the task rules once the main screen is open.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/MainScreenFixture.h"
#include "game/panels/main/MainScreenLinks.h"

namespace mainscreentest {
namespace {

class HomePageMenusTest : public MainScreenTest {};

// Four buttons are tested from a table; the rebuild comes apart because its panel needs a defeated
// enemy first.
TEST_F(HomePageMenusTest, TheHomePageOpensEachMenuPanelOnItsLayer) {
    InstallUnlocks();
    OpenScreen();
    // The buttons sit on the page of tab 3, which is parked beside the screen until its tab is
    // chosen.
    ASSERT_TRUE(ui.Click("BottomResource/BottomChoice3")) << ui.last();
    ui.Frames(3);
    // The layer is checked as the name of the panel's parent object.
    struct Case {
        const char* button;
        const char* panel;
        const char* layer;
        const char* close;
    };
    const Case cases[] = {
        {"Main_Middle/ShopBtn", "ShopPanel", "UpperTop", "ShopPanel/Frame/ReturnBtn"},
        {"Main_Middle/MissonBtn", "TaskPanel", "UpperTop", "TaskPanel/Frame/ReturnBtn"},
        {"Main_Middle/SettingBtn", "SettingPanel", "UpMostTop", "SettingPanel/Frame/CloseBtn"},
        {"TopResource/Diamond/DiamondAddBtn", "ShopPanel", "UpperTop", "ShopPanel/Frame/ReturnBtn"},
    };
    // Each panel is closed before the next click, since a shop left open would satisfy IsShown for
    // the wrong button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(ui.Click(c.button)) << ui.last();
        ui.Wait(0.2f);
        ASSERT_TRUE(ui.IsShown(c.panel));
        EXPECT_EQ(testsupport::UiTestDriver::Find(c.panel)->parent()->name(), c.layer);
        ASSERT_TRUE(ui.Click(c.close)) << ui.last();
        // No frame runs after the click, so closing must take effect at once.
        EXPECT_FALSE(ui.IsShown(c.panel));
    }

    // The rebuild opens once its rival has fallen.
    auto* store = SaveLoadDatas::Instance();
    // Points into the store's own list, which must not be changed while the pointer is in use.
    const RebuildRewardConfig* first = nullptr;
    for (const auto& r : store->RebuildData()->AllRewardConfigs)
        if (r.id == 1) first = &r;
    ASSERT_NE(first, nullptr);
    // Taken by reference, so the defeat is written into the store and not into a copy.
    for (auto& e : *store->EnemyData())
        if (e.EnemyName == first->rebuildEnemyName) e.IsDefeated = true;
    EventCenter::Instance()->EventTrigger(E_EventType::E_EnemyData_Updated);
    ASSERT_TRUE(ui.Click("Main_Middle/RebuildBtn")) << ui.last();
    ui.Wait(0.2f);
    ASSERT_TRUE(ui.IsShown("RebuildPanel"));
    EXPECT_EQ(testsupport::UiTestDriver::Find("RebuildPanel")->parent()->name(), "UpperTop");
}

// Tab 3 is never chosen here: a parked page stays active, so its badge can still be checked.
TEST_F(HomePageMenusTest, TheTaskBadgeFollowsTheTaskRules) {
    OpenScreen();
    ASSERT_TRUE(MainScreenLinks::Get().tasks.hasClaimableRewards) << "the main screen asks the task rules";
    EXPECT_FALSE(ui.IsShown("Main_Middle/MissonBtn/TaskTip"));
    SaveLoadDatas::Instance()->BaseResource()->timeNum = 100;  // the first time task
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_TRUE(ui.IsShown("Main_Middle/MissonBtn/TaskTip"));
    // The event also moved the task's saved state to 2, so badge and data agree.
    EXPECT_EQ(SaveLoadDatas::Instance()->TaskData()->front().getState, 2);
}

}  // namespace
}  // namespace mainscreentest
