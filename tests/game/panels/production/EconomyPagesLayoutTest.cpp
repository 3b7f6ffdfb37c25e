// Where the economy pages' parts stand on the real screen: nothing of one
// part shows through or over another as a player first meets it.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"
#include "game/support/ScreenPicture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/ImageLibrary.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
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

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return HorizontalOverlap(a, b) > 0 && VerticalOverlap(a, b) > 0;
}

TEST_F(EconomyPagesLayoutTest, MoneyPopupsRiseClearOfTheLoadLabelAndTheirCoinNeverVanishes) {
    Store()->GuideTaskData()->currentTaskId = 4;
    Store()->GuideTaskData()->specialTask101Shown = true;
    Store()->ProductData()->front().unLockState = true;
    Store()->ProductData()->front().upgradeLevel = 10;
    Store()->ProductData()->front().stockNum = 400;
    Store()->SellLineData()->front().saleStockNum = 200;  // the shop sells from the start
    Open();
    Tab(2);
    const std::string truck = "Sell_Middle/TruckPlane/";
    engine::GameObject* pos = testsupport::UiTestDriver::Find(truck + "MoneyPos");
    ASSERT_NE(pos, nullptr);
    std::set<engine::GameObject*> seen;
    int edgeOn = 0;
    bool shotEdgeOn = false;
    for (int i = 0; i < 540; ++i) {  // a trip there and back and more, frame by frame
        ui.Frames(1);
        const engine::Rect load = Bounds(truck + "CarImage/LoadBk");
        for (engine::GameObject* popup : pos->children()) {
            if (!popup->activeInHierarchy()) continue;
            seen.insert(popup);
            const std::string path = popup->Path();
            for (const char* part : {"GoldImg", "GoldEdge", "MakeMoneyTmp"})
                ASSERT_FALSE(Overlap(Bounds(path + "/" + part), load))
                    << "at frame " << i << " the pop-up's " << part << " covers the load label";
            // The coin turns about its upright axis; edge-on, its rim shows.
            const engine::Rect coin = Bounds(path + "/GoldImg"), rim = Bounds(path + "/GoldEdge");
            EXPECT_GE(std::max(coin.width, rim.width), 10.0f) << "the coin vanished at frame " << i;
            if (coin.width < 10) {
                ++edgeOn;
                if (!shotEdgeOn && popup->GetComponent<engine::CanvasGroup>()->alpha() > 0.99f) {
                    // What a player sees there: gold, not the card behind.
                    const auto file = Shot("money-popup-edge-on");
                    engine::ImageLibrary::Register(file.string(), testsupport::ReadFile(file));
                    testsupport::ScreenPicture p{engine::ImageLibrary::Find(file.string())};
                    ASSERT_TRUE(p.image);
                    const int x = static_cast<int>(rim.x + rim.width / 2), y = 1920 - static_cast<int>(rim.y + rim.height / 2);
                    const uint32_t c = p.At(x, y);
                    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                    EXPECT_GT(r - b, 80) << std::hex << c << ": the coin's rim, in gold";
                    EXPECT_GT(g - b, 30) << std::hex << c;
                    shotEdgeOn = true;
                }
            }
        }
    }
    EXPECT_GE(seen.size(), 2u) << "sales showed pop-ups";
    EXPECT_GT(edgeOn, 0) << "some coin was seen edge-on in its turn";
    EXPECT_TRUE(shotEdgeOn);
}

TEST_F(EconomyPagesLayoutTest, TheMaterialsCardEndsUnderItsLastShownRow) {
    Store()->GuideTaskData()->currentTaskId = 4;
    Store()->GuideTaskData()->specialTask101Shown = true;
    auto& products = *Store()->ProductData();
    const std::string strip = "Product_Middle/ProductScroll/Viewport/Content/MaterialItems/";
    struct Case {
        int unlocked;  // products unlocked from the first, one line per two
        int rows;      // materials shown
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{7, 4}}) {
        SCOPED_TRACE(c.unlocked);
        for (int i = 0; i < 12; ++i) products[static_cast<size_t>(i)].unLockState = i < c.unlocked;
        if (!Production()) Open();
        EventCenter::Instance()->EventTrigger(E_EventType::E_ProductData_Updated);
        ui.Frames(3);
        const std::string last = strip + "Rows/Material_" + std::to_string(c.rows);
        ASSERT_TRUE(ui.IsShown(last));
        EXPECT_FALSE(ui.IsShown(strip + "Rows/Material_" + std::to_string(c.rows + 1)));
        const engine::Rect face = Bounds(strip + "Rows/Face"), row = Bounds(last);
        EXPECT_GT(row.y - face.y, 0.0f);
        EXPECT_LT(row.y - face.y, 40.0f) << "no empty band under the last row";
        EXPECT_GE(face.yMax(), Bounds(strip + "StripTitle").yMax()) << "the heading sits on the card";
    }
}

TEST_F(EconomyPagesLayoutTest, TheOpenPromotionCardEndsUnderItsButtons) {
    Store()->GuideTaskData()->currentTaskId = 4;
    Store()->GuideTaskData()->specialTask101Shown = true;
    auto& products = *Store()->ProductData();
    for (int i = 0; i < 3; ++i) {
        products[static_cast<size_t>(i)].unLockState = true;
        products[static_cast<size_t>(i)].upgradeLevel = 30;
    }
    Open();
    Tab(2);
    Play(0.6);
    const std::string promo = "Sell_Middle/SalesPlane4/";
    ASSERT_TRUE(ui.IsShown(promo + "PromoBody/SalesUnlock/SalesPlane_1_OpenPlane"));
    const engine::Rect card = Bounds("Sell_Middle/SalesPlane4");
    const engine::Rect open = Bounds(promo + "PromoBody/SalesUnlock/SalesPlane_1_OpenPlane");
    const engine::Rect change = Bounds(promo + "PromoBody/SalesUnlock/SalesPlane_1_ChangePlane");
    EXPECT_GT(std::min(open.y, change.y) - card.y, 0.0f);
    EXPECT_LT(std::min(open.y, change.y) - card.y, 60.0f) << "no empty band under the buttons";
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

// While a guide box stands at the bottom, the list ends above it: its lower
// lines are never behind the box. A finished tutorial gives the room back.
TEST_F(EconomyPagesLayoutTest, TheProductionListEndsAboveTheGuideBoxAndReachesDownWithoutOne) {
    Open();  // a new game: the guide box of the first task is up
    Play(1.0);
    ASSERT_TRUE(ui.IsShown("Product_Middle/GuideObject/GuideTaskBox"));
    const engine::Rect box = Bounds("Product_Middle/GuideObject/GuideTaskBox");
    const engine::Rect viewport = Bounds("Product_Middle/ProductScroll/Viewport");
    EXPECT_GE(viewport.y, box.yMax() - 0.5f) << "no line hides behind the box";
    EXPECT_LE(viewport.y, box.yMax() + 40) << "nor a wide strip between";

    // Past the tutorial no box comes: the list reaches down over the box's place.
    Store()->GuideTaskData()->currentTaskId = 99;
    Relaunch(1);
    Play(1.0);
    ASSERT_FALSE(ui.IsShown("Product_Middle/GuideObject/GuideTaskBox"));
    EXPECT_NEAR(Bounds("Product_Middle/ProductScroll/Viewport").y, Bounds("Product_Middle/GuideObject").y, 0.5f);
}

}  // namespace
}  // namespace economytest
