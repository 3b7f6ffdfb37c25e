// The ad shop through the real panel, shop logic and ad manager on the ad
// stand-in: every reward through a video or an ad card, the limit notice,
// the reset countdown, the ad-card cool-down, buying and switching the
// automatic material purchase.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "game/company/ShopLogic.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/menus/MenuPanelTest.h"
#include "game/panels/menus/ShopPanel.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace menutest {
namespace {

using Driver = testsupport::UiTestDriver;
// Ends in a slash, so each test appends the rest of an element's path directly.
const std::string C = "ShopPanel/Frame/Content/";

// Every test starts with no ad cards, nothing watched today, a limit of five videos and an
// automatic purchase that costs three cards. The counts written into the expected texts rest on
// these values.
class ShopPanelTest : public MenuPanelTest {
protected:
    // The save data is set before the panel opens, so the first texts checked already show it. A
    // test that changes the data later has to call UpdateUI or UpdateAdResetTimeDisplay itself.
    void SetUp() override {
        MenuPanelTest::SetUp();
        ad = Store()->AdData();
        ad->adCardNum = 0;
        ad->adTodayGetNum = 0;
        ad->adDailyLimit = 5;
        ad->AutoMaterualCardNum = 3;
        StampLastReset(kNow);
        Store()->ProductData()->front().moneyTotalSpeedMax = 50;  // what production would have measured
        StartAds();
        shop = Open<ShopPanel>(E_UILayer::UpperTop);
        ASSERT_NE(shop, nullptr);
    }
    // Writes the start of the current ad period, in seconds, under the key the ad manager uses.
    // Moving the stamp back makes time seem to have passed without touching the clock.
    static void StampLastReset(int64_t seconds) {
        engine::Preferences::SetString(AdManager::LAST_RESET_TIME_KEY, std::to_string(seconds));
    }
    ::AdData* ad = nullptr;
    ShopPanel* shop = nullptr;
};

TEST_F(ShopPanelTest, EachRewardThroughAVideoOrACardAndTheLimitNotice) {
    auto* res = Store()->BaseResource();
    auto* research = Store()->ResearchData();
    ShopLogic* logic = shop->Logic();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdLimitDescribe"), "当前看广告上限次数：0/5次");
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdCardNumTmp"), "拥有广告卡：0");
    EXPECT_EQ(Driver::Text(C + "GoldRow/GoldNumTmp"), FormatNumData::Instance()->FormatNumber(logic->GetFinalAdGoldNum()));
    EXPECT_EQ(Driver::Text(C + "DiamondRow/DiamondNumTmp"),
              FormatNumData::Instance()->FormatNumber(logic->GetFinalAdDiamondNum()));
    EXPECT_TRUE(Driver::IsShown(C + "DiamondRow/DiamondGetBtn/DiamondWatchAd"));
    EXPECT_FALSE(Driver::IsShown(C + "DiamondRow/DiamondGetBtn/DiamondAdCardIcon"));
    CheckScreenshot("shop-panel");

    // The amounts are functions because each balance is read before and after its click.
    struct Case {
        const char* button;
        std::function<double()> amount;
        std::function<double()> shown;
    };
    // Diamonds are held as a whole number, so the expected diamond gain is cut to its whole part.
    // Gold is compared uncut.
    const Case cases[] = {
        {"DiamondRow/DiamondGetBtn", [&] { return res->diamondNum; },
         [&] { return static_cast<double>(static_cast<int>(logic->GetFinalAdDiamondNum())); }},
        {"GoldRow/GoldGetBtn", [&] { return res->goldNum; }, [&] { return logic->GetFinalAdGoldNum(); }},
        {"ResearchRow/ResearchPointGetBtn", [&] { return static_cast<double>(research->researchPoint); },
         [&] { return static_cast<double>(logic->GetFinalAdResearchPoint()); }},
    };
    int watched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both values are read before the click, since the claim changes the balance and could
        // change the next offer.
        const double before = c.amount(), gain = c.shown();
        ASSERT_GT(gain, 0);
        // Only the increase in show requests is compared, so the videos of earlier rows do not
        // count.
        const int videos = Ads().ShowRequests();
        ASSERT_TRUE(ui.Click(C + c.button)) << ui.last();
        SettleAds();
        EXPECT_EQ(Ads().ShowRequests() - videos, 1);
        // The tolerance follows the gain: a gain of 2000 may be off by 2.
        EXPECT_NEAR(c.amount(), before + gain, 1e-3 * gain);
        EXPECT_EQ(NoticeTitle(), "获得资源");
        // The increment happens inside the check, and the text below uses the new value. Three
        // rows bring the count to 3, still under the limit of 5.
        EXPECT_EQ(ad->adTodayGetNum, ++watched);
        EXPECT_EQ(Driver::Text(C + "AdInfo/AdLimitDescribe"),
                  "当前看广告上限次数：" + std::to_string(watched) + "/5次");
    }

    // With an ad card the card pays at once, without a video.
    ad->adCardNum = 1;
    // The card was put straight into the data, so the panel has to be told to redraw its icons.
    shop->UpdateUI();
    EXPECT_TRUE(Driver::IsShown(C + "GoldRow/GoldGetBtn/GoldAdCardIcon"));
    EXPECT_FALSE(Driver::IsShown(C + "GoldRow/GoldGetBtn/GoldWatchAd"));
    const double gold = res->goldNum;
    const int videos = Ads().ShowRequests();
    ASSERT_TRUE(ui.Click(C + "GoldRow/GoldGetBtn")) << ui.last();
    // Settled although no video is expected: a request made some frames late would still show in
    // the count.
    SettleAds();
    EXPECT_EQ(Ads().ShowRequests(), videos);
    EXPECT_EQ(ad->adCardNum, 0);
    EXPECT_GT(res->goldNum, gold);
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdCardNumTmp"), "拥有广告卡：0");
    EXPECT_TRUE(Driver::IsShown(C + "GoldRow/GoldGetBtn/GoldWatchAd")) << "back to the video icon";

    // At the daily limit: the notice, nothing paid.
    ad->adTodayGetNum = ad->adDailyLimit;
    // No card is left by now, so this click can only ask for a video, which the full count of 5
    // out of 5 rules out.
    const int diamonds = res->diamondNum;
    ASSERT_TRUE(ui.Click(C + "DiamondRow/DiamondGetBtn")) << ui.last();
    SettleAds();
    EXPECT_EQ(res->diamondNum, diamonds);
    EXPECT_EQ(NoticeTitle(), "当日广告上限");
}

TEST_F(ShopPanelTest, TheResetCountdownAndAnExpiredPeriod) {
    // The reset time is held in minutes, and the stamps are in seconds.
    const int64_t period = static_cast<int64_t>(ad->adResetTime) * 60;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The period has to be longer, or the stamp
    // below would lie in the future.
    ASSERT_GT(period, 3725);
    StampLastReset(kNow - (period - 3725));
    shop->UpdateAdResetTimeDisplay();
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdLimitTime"), "(01:02:05后重置)");
    // The clock and the frames move separately. The clock takes 5 seconds off, 3725 - 5 = 3720 or
    // 01:02:00, and the wait only gives the timer time to fire.
    clock->AdvanceSeconds(5);
    ui.Wait(1.1f);
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdLimitTime"), "(01:02:00后重置)") << "the repeating second timer";

    ad->adTodayGetNum = 4;
    // The period ended ten seconds ago. The display shows the resetting text at once, and the
    // count of 4 is back at 0 within two frames.
    StampLastReset(kNow - period - 10);
    shop->UpdateAdResetTimeDisplay();
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdLimitTime"), "(正在重置...)");
    ui.Frames(2);
    EXPECT_EQ(ad->adTodayGetNum, 0);
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdLimitDescribe"), "当前看广告上限次数：0/5次");
    // The remainder is taken before the division: 3725 % 3600 = 125, and 125 / 60 = 2 minutes. The
    // seconds are always 00 because the period is a whole number of minutes. A period counted from
    // the old end instead of from now would show ten seconds less.
    const int64_t h = period / 3600, m = period % 3600 / 60;
    char want[64];
    std::snprintf(want, sizeof want, "(%02lld:%02lld:00后重置)", static_cast<long long>(h), static_cast<long long>(m));
    EXPECT_EQ(Driver::Text(C + "AdInfo/AdLimitTime"), want) << "a full new period";
}

TEST_F(ShopPanelTest, TheAdCardVideoCoolsDownTheButtonForTenSeconds) {
    ASSERT_TRUE(ui.Click(C + "WatchAdRow/WatchAdBtn")) << ui.last();
    SettleAds();
    // The video may give one card or two, so both are accepted.
    EXPECT_GE(ad->adCardNum, 1);
    EXPECT_LE(ad->adCardNum, 2);
    EXPECT_EQ(ad->adTodayGetNum, 1);
    ui.Wait(0.15f);
    EXPECT_FALSE(ui.CanClick(C + "WatchAdRow/WatchAdBtn"));
    EXPECT_FALSE(Driver::IsShown(C + "WatchAdRow/WatchAdBtn/WatchAdText"));
    ASSERT_TRUE(Driver::IsShown(C + "WatchAdRow/WatchAdBtn/IntervalTimeTmp"));
    const std::string first = Driver::Text(C + "WatchAdRow/WatchAdBtn/IntervalTimeTmp");
    // About 0.15 seconds have passed, so the text may read nine or ten depending on the frame.
    EXPECT_TRUE(first == "00:09" || first == "00:10") << first;
    ui.Wait(5.0f);
    EXPECT_EQ(Driver::Text(C + "WatchAdRow/WatchAdBtn/IntervalTimeTmp").substr(0, 4), "00:0");
    // Together the waits come to 0.15 + 5 + 5.5 = 10.65 seconds, just past the ten of the
    // cool-down.
    ui.Wait(5.5f);
    EXPECT_TRUE(ui.CanClick(C + "WatchAdRow/WatchAdBtn")) << ui.last();
    EXPECT_TRUE(Driver::IsShown(C + "WatchAdRow/WatchAdBtn/WatchAdText"));
    EXPECT_FALSE(Driver::IsShown(C + "WatchAdRow/WatchAdBtn/IntervalTimeTmp"));
}

TEST_F(ShopPanelTest, BuyingAndSwitchingTheAutomaticPurchase) {
    ad->adCardNum = 2;  // the price is 3
    shop->UpdateUI();
    EXPECT_TRUE(Driver::IsShown(C + "AutoMaterialRow/AutoMaterialBuyBtn"));
    EXPECT_FALSE(Driver::IsShown(C + "AutoMaterialRow/AutoMaterialSwitchBtn"));
    // One card short: the button stays in view with its price but cannot be pressed.
    EXPECT_FALSE(ui.CanClick(C + "AutoMaterialRow/AutoMaterialBuyBtn"));
    EXPECT_TRUE(Driver::IsShown(C + "AutoMaterialRow/AutoMaterialBuyBtn/AutoAdCard"));
    EXPECT_FALSE(Driver::IsShown(C + "AutoMaterialRow/AutoMaterialBuyBtn/AutoAdIcon"));
    EXPECT_EQ(Driver::Text(C + "AutoMaterialRow/AutoMaterialBuyBtn/Label"), "3张");

    // Four cards less the price of three leave one. The purchase also turns the automatic buying
    // on, and the switch takes the place of the buy button.
    ad->adCardNum = 4;
    shop->UpdateUI();
    ASSERT_TRUE(ui.Click(C + "AutoMaterialRow/AutoMaterialBuyBtn")) << ui.last();
    EXPECT_TRUE(ad->hasAutoMaterial);
    EXPECT_TRUE(ad->autoMaterialEnabled);
    EXPECT_EQ(ad->adCardNum, 1);
    EXPECT_FALSE(Driver::IsShown(C + "AutoMaterialRow/AutoMaterialBuyBtn"));
    EXPECT_EQ(Driver::Text(C + "AutoMaterialRow/AutoMaterialSwitchBtn"), "自动购买：开启");
    ASSERT_TRUE(ui.Click(C + "AutoMaterialRow/AutoMaterialSwitchBtn")) << ui.last();
    EXPECT_FALSE(ad->autoMaterialEnabled);
    EXPECT_EQ(Driver::Text(C + "AutoMaterialRow/AutoMaterialSwitchBtn"), "自动购买：关闭");
    ASSERT_TRUE(ui.Click(C + "AutoMaterialRow/AutoMaterialSwitchBtn")) << ui.last();
    EXPECT_TRUE(ad->autoMaterialEnabled);
    EXPECT_EQ(ad->adCardNum, 1) << "switching costs nothing";
    EXPECT_FALSE(Driver::IsShown(C + "CheatDailyAdNumBtn")) << "the developer button stays hidden";

    ASSERT_TRUE(ui.Click("ShopPanel/Frame/ReturnBtn")) << ui.last();
    // Closing only deactivates the panel's object, so the pointer can still be read here.
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

}  // namespace
}  // namespace menutest
