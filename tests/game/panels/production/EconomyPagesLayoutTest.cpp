// Where the economy pages' parts stand on the real screen: nothing of one
// part shows through or over another as a player first meets it.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/production/EconomyPagesFixture.h"

namespace economytest {
namespace {

engine::Rect Bounds(const std::string& path) {
    engine::GameObject* go = testsupport::UiTestDriver::Find(path);
    EXPECT_NE(go, nullptr) << path;
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->WorldBounds() : engine::Rect{};
}

// How far two rectangles share the same height band (0 or less: none).
float VerticalOverlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
}

using EconomyPagesLayoutTest = EconomyPagesTest;

TEST_F(EconomyPagesLayoutTest, TheLockedPromotionCoversItsBodyButNotTheSectionTitle) {
    // Past the tutorial and the promotion's introduction, the promotion still locked.
    Store()->GuideTaskData()->currentTaskId = 4;
    Store()->GuideTaskData()->specialTask101Shown = true;
    Store()->ProductData()->front().unLockState = true;
    Store()->ProductData()->front().upgradeLevel = 10;
    Open();
    Tab(2);
    Play(0.6);
    const std::string promo = "Sell_Middle/SalesPlane4/";
    ASSERT_TRUE(ui.IsShown(promo + "PromoBody/SalesLock/LockBk"));
    ASSERT_TRUE(ui.IsShown(promo + "PromoTitle"));
    const engine::Rect lock = Bounds(promo + "PromoBody/SalesLock/LockBk");
    EXPECT_LE(VerticalOverlap(lock, Bounds(promo + "PromoTitle")), 0.0f) << "the lock hides the title 促销活动";
    EXPECT_LE(VerticalOverlap(lock, Bounds(promo + "PromoIcon")), 0.0f);
    const engine::Rect section = Bounds("Sell_Middle/SalesPlane4");
    EXPECT_GE(lock.y, section.y) << "the lock stays inside its section";
}

// How far two rectangles share the same width band (0 or less: none).
float HorizontalOverlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
}

TEST_F(EconomyPagesLayoutTest, TheTrucksLoadNeverRunsOverTheHelpButtonOnItsTrip) {
    Store()->GuideTaskData()->currentTaskId = 4;
    Store()->GuideTaskData()->specialTask101Shown = true;
    Store()->ProductData()->front().unLockState = true;
    Store()->ProductData()->front().upgradeLevel = 10;
    Store()->ProductData()->front().stockNum = 100;
    Open();
    Tab(2);
    const std::string truck = "Sell_Middle/TruckPlane/";
    bool moved = false;
    float firstX = 0;
    for (int i = 0; i < 80; ++i) {  // a trip there and back takes about 6 s
        Play(0.1);
        const engine::Rect load = Bounds(truck + "CarImage/LoadBk");
        const engine::Rect help = Bounds(truck + "HelpBtn");
        if (i == 0) firstX = load.x;
        moved = moved || load.x > firstX + 100;
        const bool over = HorizontalOverlap(load, help) > 0 && VerticalOverlap(load, help) > 0;
        ASSERT_FALSE(over) << "at " << i * 0.1 << " s the load label covers the help button";
    }
    EXPECT_TRUE(moved) << "the truck drove";
}

TEST_F(EconomyPagesLayoutTest, NoStripOfTheProductionListShowsBetweenTheGuideBoxAndTheTabBar) {
    Open();  // a new game: the guide box of the first task is up
    Play(1.0);
    ASSERT_TRUE(ui.IsShown("Product_Middle/GuideObject/GuideTaskBox"));
    const engine::Rect viewport = Bounds("Product_Middle/ProductScroll/Viewport");
    const engine::Rect box = Bounds("Product_Middle/GuideObject");
    EXPECT_GE(viewport.y, box.y - 0.5f) << "the list is clipped where the guide box ends, not below it";
    EXPECT_GE(viewport.y, Bounds("BottomResource").yMax() - 0.5f) << "nor under the tab bar";
}

}  // namespace
}  // namespace economytest
