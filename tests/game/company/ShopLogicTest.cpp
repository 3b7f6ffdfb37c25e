// The ad shop on the real tables, save and ui archive, with the ad stand-in
// scripted: each reward paid by a card or a video, refused at the daily
// limit, the ad-card reward with its doubling chance at both ends, the
// 10-second cool-down on the real clock, and the automatic material purchase
// bought, toggled and then buying through the production side.
#include "game/company/ShopLogic.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/CompanyTest.h"
#include "game/company/ProductLogic.h"
#include "game/data/buff/BuffSystem.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/FrameworkComponents.h"
#include "game/panels/GamePanelComponents.h"
#include "game/panels/common/TipsPanel.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace companytest {
namespace {

using Outcome = sdk::ads::LocalAdSdk::ShowOutcome;

class ShopLogicTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // Written before NewGame() and before AdManager is first used, so the zero video length is
        // in place for both. The tests can then finish a video within Settle().
        WriteUserSettings(R"({ "networkTimeSites": [], "standIn": { "adVideoSeconds": 0 } })");
        engine::RegisterEngineComponents();
        RegisterFrameworkComponents();
        RegisterGamePanelComponents();
        NewGame();
        ASSERT_TRUE(archivetest::BootArchives());
        ad_ = store_->AdData();
        // A limit of 3 lets a case stand at, or one below, the limit with small counters. Zero
        // cards means a reward has to be paid with a video unless the test hands out cards.
        ad_->adDailyLimit = 3;
        ad_->adCardNum = 0;
        ad_->adTodayGetNum = 0;
        ads_ = AdManager::Instance();
        // Stand() dereferences the SDK pointer without a check, so nothing may touch it, Settle()
        // included, until initialization has finished.
        ASSERT_TRUE(archivetest::StepUntil([&] { return ads_->IsSDKInitialized(); }));
        Settle();
        shop_ = engine::GameObject::Create("AdShopPanel")->AddComponent<ShopLogic>();
    }
    void TearDown() override {
        // The doubling test installs a fixed random source. Resetting it here, and not at the end
        // of that test, also covers a test that stops at a failed ASSERT.
        engine::Random::SetSource({});
        CompanyTest::TearDown();
    }

    sdk::ads::LocalAdSdk& Stand() { return *ads_->LocalSdk(); }
    // The stand-in's events reach the main loop, and what they start runs.
    void Settle() {
        // The first pass delivers the events of the request just made. The second covers work
        // those events set off, which a single pass would leave half done.
        for (int i = 0; i < 2; ++i) {
            Frames(1);
            Stand().WaitIdle();
            Frames(2);
        }
    }
    // A buff row's value per draw and its drawn count, applied to the registry.
    void SetBuff(int32_t buffId, float value, int32_t draws) {
        // An id that is not in the table changes nothing and raises no error, so a mistyped id
        // shows up only as a wrong reward later on.
        for (BuffData& b : *store_->BuffData())
            if (b.id == buffId) {
                b.buffEffectValue = value;
                b.buffGetTimes = draws;
            }
        BuffSystem::Instance()->RecalculateAllModifiers();
    }
    // Title and description are joined with " / " so that one string in a case table covers both.
    // Without a panel or a title label the result is empty, which the cases use to mean "no
    // notice".
    static std::string Notice() {
        TipsPanel* tips = TipsPanel::CurrentInstance();
        if (!tips || !tips->TitleLabel()) return "";
        return tips->TitleLabel()->text() + " / " + tips->DescriptionLabel()->text();
    }
    static void HideNotice() {
        if (TipsPanel* tips = TipsPanel::CurrentInstance()) tips->ForceHide();
    }

    ::AdData* ad_ = nullptr;
    AdManager* ads_ = nullptr;
    ShopLogic* shop_ = nullptr;
};

TEST_F(ShopLogicTest, EachRewardIsPaidByACardOrAVideoAndRefusedAtTheLimit) {
    // Diamonds: 2 × (1 + 0.45) = 2.9, of which the whole part is paid and shown.
    ad_->adDiamondNum = 2;
    SetBuff(62, 0.45f, 1);
    // Gold: 60 game days of a top speed of 10 gold a day.
    (*store_->ProductData())[0].moneyTotalSpeedMax = 10;
    ASSERT_EQ(ad_->adGoldTimeNum, 60.0f);
    // Research points: 20 days of 7.5 points, added beyond the limit.
    ResearchData& research = *store_->ResearchData();
    research.baseResearchSpeed = 7.5f;
    const float limit = static_cast<float>(research.CurrentResearchLimit());
    ASSERT_FLOAT_EQ(shop_->GetFinalAdDiamondNum(), 2.9f);
    ASSERT_EQ(shop_->GetAdDiamondNum(), 2.0f);
    ASSERT_EQ(shop_->GetFinalAdGoldNum(), 600.0);
    ASSERT_EQ(shop_->GetFinalAdResearchPoint(), 150.0f);

    enum class Kind { Diamond, Gold, Research, Cards };
    // cards and today are the starting counters, and the After fields are absolute values. videos,
    // diamonds, gold and points are changes over the one call. An empty notice means none may
    // appear.
    struct Case {
        const char* name;
        Kind kind;
        int cards, today;
        Outcome outcome;
        bool closeEarly;
        int cardsAfter, todayAfter, videos;
        int diamonds;
        double gold;
        float points;
        const char* notice;
    };
    // A card is spent first and leaves both the daily count and the video count alone, as in the
    // first row. A video raises the daily count only when it is watched to the end: 1 becomes 2
    // for gold, but stays 1 when closed early or failed. Watching for a card may use the last
    // place of the day, 2 to 3, while starting at 3 is refused even with 4 cards in hand.
    const std::vector<Case> cases = {
        {"diamonds for a card", Kind::Diamond, 1, 0, Outcome::Watch, false, 0, 0, 0, 2, 0, 0, "获得资源 / 获得 2 钻石"},
        {"gold for a video", Kind::Gold, 0, 1, Outcome::Watch, false, 0, 2, 1, 0, 600, 0, "获得资源 / 获得 600 金币"},
        {"points beyond the limit", Kind::Research, 0, 0, Outcome::Watch, false, 0, 1, 1, 0, 0, 150,
         "获得资源 / 获得 150 研究点"},
        {"diamonds at the limit", Kind::Diamond, 0, 3, Outcome::Watch, false, 0, 3, 0, 0, 0, 0,
         "当日广告上限 / 当日广告观看数量已达上限：3"},
        {"gold, video closed early", Kind::Gold, 0, 1, Outcome::Watch, true, 0, 1, 1, 0, 0, 0, ""},
        {"points, video fails", Kind::Research, 0, 1, Outcome::PlayFail, false, 0, 1, 1, 0, 0, 0, ""},
        {"a card for a video", Kind::Cards, 0, 2, Outcome::Watch, false, 1, 3, 1, 0, 0, 0, ""},
        {"a card at the limit", Kind::Cards, 4, 3, Outcome::Watch, false, 4, 3, 0, 0, 0, 0,
         "当日广告上限 / 当日广告观看数量已达上限：3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows that expect no notice would otherwise read the text left by an earlier row.
        HideNotice();
        // The row that earns a card starts the cool-down. Without this wait the row after it could
        // be turned away for the cool-down and never reach the daily limit it is meant to test.
        ASSERT_TRUE(archivetest::StepUntil([&] { return !shop_->IsWatchAdOnCooldown(); }, 0.1f, 200));
        ASSERT_TRUE(Stand().IsReady("b1a2b3c4d5e6f7"));
        // Starting 10 below the limit makes a clamp visible: 150 points must end at limit + 140,
        // where a clamped reward would add only 10.
        research.researchPoint = limit - 10;
        ad_->adCardNum = c.cards;
        ad_->adTodayGetNum = c.today;
        // The counters above were set in memory only. Saving them gives the refused and failed
        // rows, which change nothing, a file that already matches when it is compared below.
        ASSERT_TRUE(store_->SaveAllData());
        const int32_t diamonds = store_->BaseResource()->diamondNum;
        const double gold = store_->BaseResource()->goldNum;
        const int videos = Stand().ShowRequests();
        Stand().SetNextShowOutcome(c.outcome);
        switch (c.kind) {
            case Kind::Diamond: shop_->OnGetDiamond(); break;
            case Kind::Gold: shop_->OnGetGold(); break;
            case Kind::Research: shop_->OnGetResearchPoint(); break;
            case Kind::Cards: shop_->OnWatchAd(); break;
        }
        // This has to come before Settle(), which would let the zero-length video play out and pay
        // the reward.
        if (c.closeEarly) Stand().CloseVideoEarly();
        Settle();
        EXPECT_EQ(ad_->adCardNum, c.cardsAfter);
        EXPECT_EQ(ad_->adTodayGetNum, c.todayAfter);
        EXPECT_EQ(Stand().ShowRequests() - videos, c.videos);
        EXPECT_EQ(store_->BaseResource()->diamondNum - diamonds, c.diamonds);
        EXPECT_EQ(store_->BaseResource()->goldNum - gold, c.gold);
        EXPECT_FLOAT_EQ(research.researchPoint, limit - 10 + c.points);
        if (*c.notice) {
            EXPECT_TRUE(archivetest::StepUntil([&] { return !Notice().empty(); })) << c.notice;
        }
        EXPECT_EQ(Notice(), c.notice);
        // What changed is in the save file at once.
        const nlohmann::json saved = SavedJson();
        EXPECT_EQ(saved["AdSave"]["adCardNum"], ad_->adCardNum);
        EXPECT_EQ(saved["AdSave"]["adTodayGetNum"], ad_->adTodayGetNum);
        EXPECT_EQ(saved["BaseResourceSave"]["diamondNum"], store_->BaseResource()->diamondNum);
    }
}

// 60 days of a money speed near the largest double is more gold than a
// double holds: the reward, the gold and the save stay numbers.
TEST_F(ShopLogicTest, TheGoldRewardOfAHugeMoneySpeedStaysFinite) {
    engine::LogCapture log;
    (*store_->ProductData())[0].moneyTotalSpeedMax = std::numeric_limits<double>::max() / 2;
    for (int paid = 0; paid < 2; ++paid) {  // the second reward adds to gold that is already the largest
        SCOPED_TRACE(paid);
        // One card per round pays for the reward, so no video is involved.
        ad_->adCardNum = 1;
        shop_->OnGetGold();
        Settle();
        EXPECT_EQ(ad_->adCardNum, 0);
        // Half the largest double times 60 days is 30 times what a double can hold, which would be
        // infinity. The first round expects the largest double instead, and the second expects
        // adding to it to leave it there.
        EXPECT_EQ(store_->BaseResource()->goldNum, std::numeric_limits<double>::max());
        const nlohmann::json saved = SavedJson()["BaseResourceSave"]["goldNum"];
        // The JSON library writes infinity and NaN as null, so this check fails if a non-finite
        // value reached the save.
        ASSERT_TRUE(saved.is_number()) << saved;
        EXPECT_EQ(saved.get<double>(), std::numeric_limits<double>::max());
    }
}

TEST_F(ShopLogicTest, AnAdGivesOneCardOrTwoByTheDoublingChanceAtBothEnds) {
    // The chance is chancePerDraw times draws, for example 0.05 × 5 = 0.25. A draw below it gives
    // two cards and a draw equal to it gives one, yet chance 1 must double even on a draw of 1.0.
    struct Case {
        const char* name;
        float chancePerDraw;
        int draws;
        double draw;
        int cards;
    };
    const std::vector<Case> cases = {
        {"chance 0, lowest draw", 0.05f, 0, 0.0, 1},
        {"chance 0, highest draw", 0.05f, 0, 1.0, 1},
        {"chance 1, lowest draw", 0.5f, 2, 0.0, 2},
        {"chance 1, highest draw", 0.5f, 2, 1.0, 2},
        {"chance 0.25, just below", 0.05f, 5, 0.2499, 2},
        {"chance 0.25, at it", 0.05f, 5, 0.25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(archivetest::StepUntil([&] { return !shop_->IsWatchAdOnCooldown(); }, 0.1f, 200));
        SetBuff(109, c.chancePerDraw, c.draws);
        // The value is captured by copy, so the source does not depend on the loop's case object.
        engine::Random::SetSource([d = c.draw] { return d; });
        ad_->adCardNum = 0;
        // Six rows each watch one ad against a limit of 3, so without this reset the fourth would
        // be refused.
        ad_->adTodayGetNum = 0;
        shop_->OnWatchAd();
        Settle();
        EXPECT_EQ(ad_->adCardNum, c.cards);
    }
}

TEST_F(ShopLogicTest, TheCoolDownHoldsTheCardButtonForTenRealSeconds) {
    EventLog events;
    events.Listen({E_EventType::E_AdData_Updated});
    shop_->OnWatchAd();
    Settle();
    ASSERT_EQ(ad_->adCardNum, 1);
    ASSERT_TRUE(shop_->IsWatchAdOnCooldown());
    EXPECT_GT(shop_->GetWatchAdCooldownRemainingTime(), 9.5f);
    EXPECT_LE(shop_->GetWatchAdCooldownRemainingTime(), 10.0f);

    // Game time stands still; the cool-down counts real time regardless.
    engine::Time::SetTimeScale(0);
    Frames(50, 0.1f);
    // 50 frames of 0.1 s take 5 s off the ten. The tolerance absorbs the little time already spent
    // in Settle().
    EXPECT_NEAR(shop_->GetWatchAdCooldownRemainingTime(), 10.0f - 5.0f, 0.25f);
    const int videos = Stand().ShowRequests();
    shop_->OnWatchAd();
    Settle();
    EXPECT_EQ(Stand().ShowRequests(), videos) << "no video during the cool-down";
    EXPECT_EQ(ad_->adCardNum, 1);

    // Earning the card may have raised the same event, so the log is emptied to count only the one
    // that marks the end.
    events.Clear();
    // With the 5 s already passed this makes 10.5 s, just beyond the cool-down.
    Frames(55, 0.1f);
    EXPECT_FALSE(shop_->IsWatchAdOnCooldown());
    EXPECT_EQ(shop_->watchAdCooldownTimerId, -1);
    EXPECT_EQ(shop_->GetWatchAdCooldownRemainingTime(), 0.0f);
    EXPECT_EQ(events.Count(E_EventType::E_AdData_Updated), 1u) << "the end of the cool-down is announced";
    engine::Time::SetTimeScale(1);
    shop_->OnWatchAd();
    Settle();
    EXPECT_EQ(ad_->adCardNum, 2);
}

TEST_F(ShopLogicTest, TheAutomaticPurchaseIsBoughtOnceToggledAndBuysThroughTheProductionSide) {
    // The figures below rest on this price: 9 cards are one too few, and 12 leave 2.
    ASSERT_EQ(ad_->AutoMaterualCardNum, 10);
    engine::LogCapture log;
    ad_->adCardNum = 9;
    shop_->OnAutoMaterialBuy();
    EXPECT_TRUE(log.Contains("广告卡数量不足"));
    EXPECT_EQ(ad_->adCardNum, 9);
    EXPECT_FALSE(ad_->hasAutoMaterial);

    ad_->adCardNum = 12;
    shop_->OnAutoMaterialBuy();
    EXPECT_EQ(ad_->adCardNum, 2);
    EXPECT_TRUE(ad_->hasAutoMaterial);
    EXPECT_TRUE(ad_->autoMaterialEnabled);
    EXPECT_EQ(SavedJson()["AdSave"]["hasAutoMaterial"], true);

    shop_->ToggleAutoMaterial();
    EXPECT_FALSE(ad_->autoMaterialEnabled);
    EXPECT_EQ(SavedJson()["AdSave"]["autoMaterialEnabled"], false);

    // Owned already: buying again switches it on and charges nothing.
    ad_->adCardNum = 12;
    shop_->OnAutoMaterialBuy();
    EXPECT_EQ(ad_->adCardNum, 12);
    EXPECT_TRUE(ad_->autoMaterialEnabled);

    // The production side buys a batch of a material that has run out.
    Materials& cotton = (*store_->Materials())[0];
    cotton.SetActualNum(0);
    store_->BaseResource()->goldNum = 1e6;
    // The production logic is added only now, so nothing could buy material during the purchase
    // and toggle steps above.
    engine::GameObject::Create("Product_Middle")->AddComponent<ProductLogic>();
    // This gives the production side 2.5 s of game time to notice the empty stock and buy. The
    // same span is used again below, so the switched-off check has had an equal chance to buy.
    Frames(25, 0.1f);
    EXPECT_EQ(cotton.ActualNum(), Materials::GetGearValueByIndex(cotton.numLaber));
    EXPECT_LT(store_->BaseResource()->goldNum, 1e6);

    shop_->ToggleAutoMaterial();
    cotton.SetActualNum(0);
    Frames(25, 0.1f);
    EXPECT_EQ(cotton.ActualNum(), 0.0) << "switched off, nothing is bought";
}

}  // namespace
}  // namespace companytest
