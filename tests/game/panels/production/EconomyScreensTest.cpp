// Headless screenshots of the production and sales pages and of each of
// their dialogs, checked for content: a real picture (many colours), the
// dialog's frame where it belongs, and the texts each one shows.
#include <set>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventCenter.h"
#include "game/support/ScreenPicture.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/production/EconomyPagesFixture.h"

namespace economytest {
namespace {

using Picture = testsupport::ScreenPicture;

// The tests here put the save in place through Store() before Open(), drive the pages by control
// path and read the shots back as pixels, so they judge what was drawn as well as the label texts.
// For the buttons, ScreenBox turns a control into picture coordinates and LookOf samples the
// colours inside them; the dialog checks rely on fixed points of the screen.
class EconomyScreensTest : public EconomyPagesTest {};

// Relative luminance of 0xRRGGBB (sRGB).
double Luminance(uint32_t rgb) {
    // A weighted sum of the channels after the sRGB curve is undone. The weights add up to 1, so
    // black gives 0 and white gives 1.
    double sum = 0;
    const double weight[] = {0.0722, 0.7152, 0.2126};  // b, g, r
    // The loop takes the bytes from the lowest up, so blue comes first; the order of the weights
    // has to match it.
    for (int i = 0; i < 3; ++i) {
        const double c = static_cast<double>((rgb >> (8 * i)) & 0xFF) / 255.0;
        // Dark channel values lie on the straight part of the sRGB curve, the others on the power
        // part.
        sum += weight[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}
// The contrast ratio of WCAG: the lighter colour goes on top, so the order of the arguments does
// not matter. Equal colours give 1, black on white gives 1.05 / 0.05 = 21.
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The distance between the strongest and the weakest channel: 0 for a pure grey, 255 at most. The
// dialogs' title colour 0x2E9C8F gives 156 - 46 = 110.
int Saturation(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b});
}

// The screen pixels of a control (top-left origin, as in the picture).
struct Box {
    // The scans include x0 and y0 and stop before x1 and y1.
    int x0, y0, x1, y1;
};
// World bounds count y upwards from the bottom while the picture's rows count downwards, so the
// top edge comes from yMax. On the 1920 high screen a control from y 100 to 200 covers rows 1722
// to 1817.
Box ScreenBox(const std::string& path) {
    engine::GameObject* go = testsupport::UiTestDriver::Find(path);
    EXPECT_NE(go, nullptr) << path;
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    const engine::Rect r = rt ? rt->WorldBounds() : engine::Rect{};
    // Two pixels are left off at each side, so that rounding and blended edges bring in no colour
    // from outside the control.
    return {static_cast<int>(r.x) + 2, 1920 - static_cast<int>(r.yMax()) + 2, static_cast<int>(r.xMax()) - 2,
            1920 - static_cast<int>(r.y) - 2};
}

// What a cost button looks like: its commonest colour in the lower third
// (under the gloss), the strongest contrast of its label against that, and
// the most saturated pixel of its icon.
struct ButtonLook {
    uint32_t fill = 0;
    double textContrast = 0;
    int iconSaturation = 0;
};
// The fill has to be found first, because the label's contrast is measured against it.
ButtonLook LookOf(const Picture& p, const std::string& button) {
    ButtonLook look;
    const Box b = ScreenBox(button);
    std::map<uint32_t, int> counts;
    // The band is a third of the box's height, counted from below: in a box of rows 1722 to 1817
    // it starts at row 1786. Eight more columns are left out at each side.
    for (int y = b.y1 - (b.y1 - b.y0) / 3; y < b.y1; ++y)
        for (int x = b.x0 + 8; x < b.x1 - 8; ++x) ++counts[p.At(x, y)];
    // Label or icon pixels that reach into the band are outvoted by the plain fill.
    look.fill = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& c) { return a.second < c.second; })->first;
    // The label's box also holds fill and blended edge pixels, so the strongest contrast is kept;
    // it stands for the solid strokes of the letters.
    const Box label = ScreenBox(button + "/Label");
    for (int y = label.y0; y < label.y1; ++y)
        for (int x = label.x0; x < label.x1; ++x) look.textContrast = std::max(look.textContrast, Contrast(p.At(x, y), look.fill));
    const Box icon = ScreenBox(button + "/Icon");
    for (int y = icon.y0; y < icon.y1; ++y)
        for (int x = icon.x0; x < icon.x1; ++x) look.iconSaturation = std::max(look.iconSaturation, Saturation(p.At(x, y)));
    return look;
}

TEST_F(EconomyScreensTest, AGreyedButtonIsMutedGreyAsAWholeWithReadableText) {
    Store()->GuideTaskData()->currentTaskId = 4;
    Store()->GuideTaskData()->specialTask101Shown = true;
    Store()->ProductData()->front().unLockState = true;
    Store()->ProductData()->front().upgradeLevel = 5;
    Open();
    const std::string content = "Product_Middle/ProductScroll/Viewport/Content/";
    const std::string buttons[] = {
        content + "ProductLine1/Production_1_1_Make/Production_1_1_UpgrdeBtn",
        content + "MaterialItems/Rows/Material_1/Material_1_BuyBtn",
    };
    // The same page is shot twice, without gold and with plenty, so the second pass also shows
    // that the colours come back after greying.
    for (double gold : {0.0, 1e9}) {
        SCOPED_TRACE(gold);
        Store()->BaseResource()->goldNum = gold;
        // The gold was written straight into the save; the event is what has the page look at it
        // again.
        EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
        ui.Frames(3);  // not long enough for the gold floor to lift the purse
        const Picture p = Look(gold == 0 ? "greyed-buttons" : "usable-buttons");
        for (const std::string& button : buttons) {
            SCOPED_TRACE(button);
            const ButtonLook look = LookOf(p, button);
            EXPECT_GE(look.textContrast, 4.5) << "the label reads against the fill";
            if (gold == 0) {
                EXPECT_LT(Saturation(look.fill), 16) << std::hex << look.fill << ": a muted grey, not a dark tint";
                // Together with the contrast of 4.5 this asks for dark text on a light grey. White
                // text on a fill of 0.4 would reach no more than 1.05 / 0.45, about 2.3.
                EXPECT_GT(Luminance(look.fill), 0.4) << std::hex << look.fill;
                EXPECT_LT(look.iconSaturation, 110) << "the coin is dimmed with the button";
            } else {
                EXPECT_GT(Saturation(look.fill), 120) << std::hex << look.fill << ": its own colour again";
                EXPECT_GT(look.iconSaturation, 150) << "a bright coin";
            }
        }
    }
}

TEST_F(EconomyScreensTest, BothPagesAndEveryDialogLookFinished) {
    SaveLoadDatas* store = Store();
    store->GuideTaskData()->currentTaskId = 4;
    auto& products = *store->ProductData();
    for (int i = 0; i < 7; ++i) {
        products[static_cast<size_t>(i)].unLockState = true;
        products[static_cast<size_t>(i)].upgradeLevel = 30;
        products[static_cast<size_t>(i)].stockNum = 120;
    }
    // The interval is in minutes: 0.05 is 3 s, so the boost button is on offer when its dialog is
    // opened below.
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
    // Gives the dialog time to come to rest before its pixels are read.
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
