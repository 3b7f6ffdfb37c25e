// The production page on the real simulation, clicked by control name.
#include <gtest/gtest.h>

#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/production/EconomyPagesFixture.h"

namespace economytest {
namespace {

class ProductionPageTest : public EconomyPagesTest {};

TEST_F(ProductionPageTest, Screens) {
    Store()->GuideTaskData()->currentTaskId = 4;
    Store()->GuideTaskData()->specialTask101Shown = true;
    auto& p = *Store()->ProductData();
    for (int i = 0; i < 7; ++i) { p[i].unLockState = true; p[i].upgradeLevel = 30; p[i].stockNum = 30;}
    Open();
    Shot("product-page");
    Reveal("Product_Middle/ProductScroll/Viewport/Content/ProductLine4");
    Shot("product-page-lines");
    Reveal("Product_Middle/ProductScroll/Viewport/Content/MaterialItems");
    ASSERT_TRUE(Tap("Product_Middle/ProductScroll/Viewport/Content/MaterialItems/ChangeMaterialGearBtn"));
    Play(0.5);
    Shot("gear-dialog");
    ASSERT_TRUE(Tap("MaterialGearChoosePanel/Frame/CloseBtn"));
    Tab(2);
    Play(3);
    Shot("sell-page");
    ASSERT_TRUE(Tap("Sell_Middle/SellPlane_3/SellPlane_3_UpgradeBtn"));
    Play(0.5);
    Shot("stock-dialog");
    ASSERT_TRUE(Tap("StockUpgradePanel/Frame/CloseBtn"));
    ASSERT_TRUE(Tap("Sell_Middle/SalesPlane4/PromoBody/SalesUnlock/SalesPlane_1_ChangePlane"));
    Play(0.5);
    Shot("plan-dialog");
    ASSERT_TRUE(Tap("SaleSetting/Frame/CloseBtn"));
    ASSERT_TRUE(Tap("Sell_Middle/TruckPlane/HelpBtn"));
    Play(0.5);
    Shot("help-dialog");
    ASSERT_TRUE(Tap("HelpSellPanel/Frame/HelpCloseBtn"));
    Tab(1);
    Play(301);
    ASSERT_TRUE(Tap("Product_Middle/Header/ProductAdBoostBtn"));
    Play(0.5);
    Shot("boost-dialog");
}

}  // namespace
}  // namespace economytest
