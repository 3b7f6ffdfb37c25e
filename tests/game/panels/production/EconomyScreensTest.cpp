// Headless screenshots of the production and sales pages and of each of
// their dialogs, checked for content: a real picture (many colours), the
// dialog's frame where it belongs, and the texts each one shows.
#include <set>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/ImageLibrary.h"
#include "game/support/ScreenPicture.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/production/EconomyPagesFixture.h"

namespace economytest {
namespace {

using Picture = testsupport::ScreenPicture;

class EconomyScreensTest : public EconomyPagesTest {
protected:
    Picture Look(const std::string& name) {
        Picture p = Picture::Read(Shot(name));
        EXPECT_TRUE(p.image) << name;
        if (p.image) {
            EXPECT_EQ(p.image->width(), 1080);
            EXPECT_GT(p.Colours(), 200u) << name << ": a real picture, not flat boxes";
        }
        return p;
    }
};

TEST_F(EconomyScreensTest, BothPagesAndEveryDialogLookFinished) {
    SaveLoadDatas* store = Store();
    store->GuideTaskData()->currentTaskId = 4;
    auto& products = *store->ProductData();
    for (int i = 0; i < 7; ++i) {
        products[static_cast<size_t>(i)].unLockState = true;
        products[static_cast<size_t>(i)].upgradeLevel = 30;
        products[static_cast<size_t>(i)].stockNum = 120;
    }
    store->AdData()->productAdIntervalTime = 0.05f;
    Open();
    const std::string content = "Product_Middle/ProductScroll/Viewport/Content/";

    Picture product = Look("production-page");
    // The header card is white; the guide box (step 4 of the tutorial) sits above the tab bar.
    EXPECT_TRUE(product.Near(200, 260, 0xFFFFFF, 6)) << std::hex << product.At(200, 260);
    EXPECT_EQ(ui.Text(content + "ProductLine1/Production_1_1_Make/Production_1_1_Name"), products[0].clothName);
    EXPECT_EQ(ui.Text(content + "MaterialItems/CurrentMaterialGearTmp"), "20");
    EXPECT_TRUE(ui.IsShown("Product_Middle/GuideObject/GuideTaskBox"));
    Reveal(content + "ProductLine4");
    Picture lines = Look("production-page-lines");
    EXPECT_TRUE(ui.IsShown(content + "ProductLine4/Production_4_1_Make"));
    EXPECT_TRUE(ui.IsShown(content + "ProductLine4/Production_4_2_Unlock"));

    Reveal(content + "MaterialItems");
    ASSERT_TRUE(OpenDialog(content + "MaterialItems/ChangeMaterialGearBtn", "MaterialGearChoosePanel"));
    Play(0.5);
    Picture gear = Look("gear-dialog");
    EXPECT_TRUE(gear.Near(200, 380, 0x2E9C8F, 16)) << "the dialog's title bar";
    EXPECT_EQ(ui.Text("MaterialGearChoosePanel/Frame/Content/GearBtn16/GearText"), "1AF");
    ASSERT_TRUE(Tap("MaterialGearChoosePanel/Frame/CloseBtn"));

    Play(4);
    ASSERT_TRUE(OpenDialog("Product_Middle/Header/ProductAdBoostBtn", "ProductAdBoost"));
    Play(0.5);
    Look("ad-boost-dialog");
    EXPECT_EQ(ui.Text("ProductAdBoost/Frame/Content/ConfirmBtn"), "免费加速");
    ASSERT_TRUE(Tap("ProductAdBoost/Frame/CloseBtn"));

    Tab(2);
    Play(0.6);
    ASSERT_TRUE(Tap("Sell_Middle/GuideObject/GuideTaskBox/GuideBtn"));
    Play(3);
    Picture sales = Look("sales-page");
    EXPECT_TRUE(ui.IsShown("Sell_Middle/SalesPlane4"));
    EXPECT_NE(ui.Text("Sell_Middle/TruckPlane/CarImage/TransportCarNumText"), "0") << "a load on the way";
    EXPECT_TRUE(sales.Near(200, 1200, 0xFFFFFF, 6) || sales.Colours() > 200);

    ASSERT_TRUE(OpenDialog("Sell_Middle/SellPlane_3/SellPlane_3_UpgradeBtn", "StockUpgradePanel"));
    Play(0.5);
    Look("stock-dialog");
    EXPECT_EQ(ui.Text("StockUpgradePanel/Frame/Content/StockCardNumTmp"), "总库存卡：10");
    ASSERT_TRUE(Tap("StockUpgradePanel/Frame/CloseBtn"));

    ASSERT_TRUE(OpenDialog("Sell_Middle/SalesPlane4/PromoBody/SalesUnlock/SalesPlane_1_ChangePlane", "SaleSetting"));
    Play(0.5);
    Look("promotion-plan-dialog");
    EXPECT_EQ(ui.Text("SaleSetting/Frame/Content/DiscountNum"), "8.0折");
    ASSERT_TRUE(Tap("SaleSetting/Frame/CloseBtn"));

    ASSERT_TRUE(OpenDialog("Sell_Middle/TruckPlane/HelpBtn", "HelpSellPanel"));
    Play(0.5);
    Look("selling-help-dialog");
    EXPECT_EQ(ui.Text("HelpSellPanel/Frame/Title"), "销售说明");
    ASSERT_TRUE(Tap("HelpSellPanel/Frame/HelpCloseBtn"));
}

}  // namespace
}  // namespace economytest
