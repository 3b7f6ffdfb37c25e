// The popups of the fashion page on the real tables and save: the design
// result in its two forms and its slide-in, the design ad boost paid with
// an ad or an ad card, its countdown, and what the boost does when the
// design it was opened for has finished or gone, also during the video.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Screen.h"
#include "game/company/FashionLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/util/TextFormat.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/fashion/DesignAdBoost.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/fashion/FashionPagesFixture.h"
#include "game/panels/fashion/FashionResult.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace fashiontest {
namespace {

class FashionPopupsTest : public FashionPagesTest {
protected:
    // A design of `fashionId` at `stage` that has just finished, claimed
    // through the claim button with the random draw `draw`.
    void FinishAndClaim(int fashionId, int stage, double draw, double settle = 0.4) {
        StartedAgo(Stage(fashionId, stage), 10, 20);
        Logic()->RestoreInProgressDesign();  // its time is over: finished at once
        if (Design()->currentFashionId != fashionId) Design()->JumpToFashion(fashionId);
        Play(settle);
        engine::Random::SetSource([draw] { return draw; });
        ASSERT_TRUE(Tap(kPlane + "FinishDesignBtn"));
        ui.Frames(3);
    }
    FashionResult* Popup() const {
        auto* go = testsupport::UiTestDriver::Find("FashionResult");
        return go ? go->GetComponent<FashionResult>() : nullptr;
    }
    float WorldX(const std::string& path) const {
        return testsupport::UiTestDriver::Find(path)->transform()->position().x;
    }
    int Copies(const std::string& container) const {
        int n = 0;
        for (engine::GameObject* c : testsupport::UiTestDriver::Find(container)->children())
            n += c->name().find("_Clone") != std::string::npos;
        return n;
    }
    AdData& Ad() const { return *Store()->AdData(); }
};

TEST_F(FashionPopupsTest, TheResultPopupShowsEachForm) {
    struct Case {
        const char* name;
        int fashion, stage, failuresBefore;
        double draw;
        bool success;
        int picture;          // the garment's stage picture shown
        const char* tip;      // the failure form's chance line
    } cases[] = {
        {"success, third design of garment 4", 4, 2, 0, 0.0, true, 3, ""},
        {"success, first design of garment 1", 1, 0, 0, 0.0, true, 1, ""},
        {"first failure", 1, 0, 0, 1.0, false, 0, "预计下次成功率：+10.0%"},
        {"second failure", 1, 0, 1, 1.0, false, 0, "预计下次成功率：+20.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Given(4, 60, 100);
        for (int s = 0; s < c.stage; ++s) Stage(c.fashion, s).unlockState = true;
        Stage(c.fashion, c.stage).failureCount = c.failuresBefore;
        OpenFashion();
        FinishAndClaim(c.fashion, c.stage, c.draw);
        ASSERT_TRUE(ui.IsShown("FashionResult"));
        EXPECT_EQ(ui.IsShown(kResult + "SuccessResult"), c.success);
        EXPECT_EQ(ui.IsShown(kResult + "FailResult"), !c.success);
        if (c.success) {
            const std::string model = kResult + "SuccessResult/SuccessClothParent/DesignCloth" + std::to_string(c.fashion);
            for (int k = 0; k <= 9; ++k)
                EXPECT_EQ(ui.IsShown(model + "/ClothImage" + std::to_string(k)), k == c.picture) << k;
            EXPECT_EQ(ui.Text(kResult + "SuccessResult/PriceTmp"),
                      "价格：" + FormatNumData::Instance()->FormatNumber(Stage(c.fashion, c.stage).clothPrice()));
        } else {
            EXPECT_EQ(ui.Text(kResult + "FailResult/FailTipDescribe"), c.tip);
        }
        ASSERT_TRUE(Tap(kResult + "CloseBtn"));
        EXPECT_FALSE(ui.IsShown("FashionResult"));
        EXPECT_EQ(Popup()->currentClothObject(), nullptr) << "the garment goes with the popup";
        Restart();
        for (FashionDesignData& d : Designs()) d.CleanupDesign(), d.unlockState = false, d.failureCount = 0;
    }
}

TEST_F(FashionPopupsTest, TheResultSlidesInThenItsBannersScrollAndAClosedOneLeavesNothingBehind) {
    Given(2, 60, 100);
    OpenFashion();
    FinishAndClaim(1, 0, 0.0);
    const std::string s = kResult + "SuccessResult/";
    const std::string title = s + "DesignSuccessTile";
    const std::string banner1 = s + "SuccessBanner1Container/DesignSuccessBanner1";
    const float width = static_cast<float>(engine::Screen::width());
    const float restTitle = 540, restBanner = 540;  // the pieces rest centred
    EXPECT_NEAR(WorldX(title), restTitle - width, width * 0.1f) << "the title comes in from the left";
    EXPECT_GT(WorldX(banner1), restBanner + width * 0.8f) << "banner 1 from the right";
    EXPECT_EQ(Copies(s + "SuccessBanner1Container"), 0);
    Play(1.3);
    EXPECT_NEAR(WorldX(title), restTitle, 1.0f);
    // Then both banners scroll, each with its copy beside it: to the left and
    // to the right at 100 units a second.
    EXPECT_EQ(Copies(s + "SuccessBanner1Container"), 1);
    EXPECT_EQ(Copies(s + "SuccessBanner2Container"), 1);
    const float b1 = WorldX(banner1);
    const float b2 = WorldX(s + "SuccessBanner2Container/DesignSuccessBanner2");
    Play(1.0);
    EXPECT_NEAR(WorldX(banner1), b1 - 100, 3.0f);
    EXPECT_NEAR(WorldX(s + "SuccessBanner2Container/DesignSuccessBanner2"), b2 + 100, 3.0f);
    // The strip is endless: after twice its width (1080 units) it is back where it began.
    Play(20.6);
    EXPECT_NEAR(WorldX(banner1), b1, 6.0f);

    // Closed during the next slide-in, and a new result shown within 1.42 s:
    // it starts from the resting placement, and nothing of the old one
    // moves the pieces or starts the scrolls early.
    ASSERT_TRUE(Tap(kResult + "CloseBtn"));
    EXPECT_EQ(Copies(s + "SuccessBanner1Container"), 0) << "hiding stops the scrolls";
    FinishAndClaim(1, 1, 0.0);
    Play(0.5);
    ASSERT_TRUE(Tap(kResult + "CloseBtn"));
    // Hiding ends the slide-in there and then: nothing plays on behind the
    // hidden popup, and every piece is back where it rests.
    EXPECT_FALSE(Popup()->IsAnimating()) << "the slide-in ends with the popup";
    EXPECT_NEAR(WorldX(title), restTitle, 1.0f) << "the title is not left on its way";
    EXPECT_NEAR(WorldX(banner1), restBanner, 1.0f);
    EXPECT_NEAR(WorldX(s + "SuccessBanner2Container/DesignSuccessBanner2"), restBanner, 1.0f);
    FinishAndClaim(1, 2, 0.0, 0.1);  // about 0.7 s after the closed one began
    Play(0.7);  // past the end of the closed one's slide-in
    EXPECT_EQ(Copies(s + "SuccessBanner1Container"), 0) << "no early scroll";
    EXPECT_EQ(Copies(s + "SuccessBanner2Container"), 0);
    EXPECT_LT(WorldX(title), restTitle - 1.0f) << "the title is still on its way";
    EXPECT_TRUE(Popup()->IsAnimating());
    Play(0.8);
    EXPECT_NEAR(WorldX(title), restTitle, 1.0f);
    EXPECT_EQ(Copies(s + "SuccessBanner1Container"), 1);
}

TEST_F(FashionPopupsTest, TheBoostTakesTimeOffForAnAdOrACardAndSavesIt) {
    Given(2, 5, 100);
    StartedAgo(Stage(1, 0), 3600, 1200);
    OpenFashion();
    FashionDesignData& d = Stage(1, 0);
    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    EXPECT_EQ(ui.Text(kBoost + "Content/RemainTime"), "剩余时间：480天（40.0min）");
    EXPECT_EQ(ui.Text(kBoost + "Content/AdSpeedUp"), "加速：-10min");
    EXPECT_TRUE(ui.IsShown(kBoost + "Content/DesignAdConfirmBtn/AdIcon"));
    EXPECT_FALSE(ui.IsShown(kBoost + "Content/DesignAdConfirmBtn/AdCardIcon"));
    const int watched = Ad().adTodayGetNum;
    const std::string progress = ui.Text(kPlane + "DesignTimeResult");
    ASSERT_TRUE(Tap(kBoost + "Content/DesignAdConfirmBtn"));
    SettleAds();
    EXPECT_EQ(Ad().adTodayGetNum, watched + 1) << "a video was watched";
    EXPECT_FALSE(ui.IsShown("DesignAdBoost"));
    EXPECT_NEAR(d.designRemainTime, 1800, 2);
    EXPECT_NEAR(d.designTotalDuration, 3000, 2);
    EXPECT_NE(ui.Text(kPlane + "DesignTimeResult"), progress) << "the progress rose";
    // Written at once, not at the next autosave.
    const std::string saved = SavedDesign(d.id);
    EXPECT_NE(saved.find("\"designTotalDuration\":3000"), std::string::npos) << saved;
    Play(2);
    EXPECT_NEAR(d.designRemainTime, 1798, 2) << "the new timer counts on";

    // With two cards: one card, no video, and the card icon next time.
    Ad().adCardNum = 2;
    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    EXPECT_TRUE(ui.IsShown(kBoost + "Content/DesignAdConfirmBtn/AdCardIcon"));
    EXPECT_FALSE(ui.IsShown(kBoost + "Content/DesignAdConfirmBtn/AdIcon"));
    ASSERT_TRUE(Tap(kBoost + "Content/DesignAdConfirmBtn"));
    ui.Frames(2);
    EXPECT_EQ(Ad().adCardNum, 1);
    EXPECT_EQ(Ad().adTodayGetNum, watched + 1);
    EXPECT_NEAR(d.designRemainTime, 1196, 3);
    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    EXPECT_TRUE(ui.IsShown(kBoost + "Content/DesignAdConfirmBtn/AdCardIcon"));

    // At the daily limit the ad is refused: the dialog stays, nothing changes.
    Ad().adCardNum = 0;
    Ad().adTodayGetNum = Ad().adDailyLimit;
    const double before = d.designRemainTime;
    ASSERT_TRUE(Tap(kBoost + "Content/DesignAdConfirmBtn"));
    SettleAds();
    EXPECT_TRUE(ui.IsShown("DesignAdBoost"));
    EXPECT_NEAR(d.designRemainTime, before, 1.5);
}

TEST_F(FashionPopupsTest, ABoostThatFinishesTheDesignAnnouncesItOnce) {
    Given(2, 5, 100);
    StartedAgo(Stage(1, 0), 1300, 1000);  // 300 s left, the boost takes 600
    OpenFashion();
    CountAnnouncements();
    Store()->AdData()->adCardNum = 1;
    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    ASSERT_TRUE(Tap(kBoost + "Content/DesignAdConfirmBtn"));
    ui.Frames(2);
    FashionDesignData& d = Stage(1, 0);
    EXPECT_TRUE(d.isCompleted);
    EXPECT_EQ(d.designRemainTime, 0);
    EXPECT_NEAR(d.designTotalDuration, 1000, 2) << "the total shrinks by what was left";
    EXPECT_EQ(finishAnnouncements_, 1);
    EXPECT_TRUE(ui.IsShown("BottomResource/BottomChoice5/DesignFinishTip"));
    EXPECT_TRUE(ui.IsShown(kPlane + "FinishDesignBtn"));
    EXPECT_FALSE(ui.IsShown(kPlane + "DesignAdBoostBtn"));
    Play(3);
    EXPECT_EQ(finishAnnouncements_, 1) << "no timer announces it again";
}

// The dialog stood open while its design finished, or was claimed: there is
// nothing left to speed up, so neither an ad nor a card is spent.
TEST_F(FashionPopupsTest, ABoostWithNothingLeftToSpeedUpSpendsNothing) {
    for (bool claimed : {false, true}) {
        SCOPED_TRACE(claimed ? "claimed while open" : "finished while open");
        Given(2, 5, 100);
        StartedAgo(Stage(1, 0), 30, 25);
        OpenFashion();
        CountAnnouncements();
        Store()->AdData()->adCardNum = 1;
        const int watched = Store()->AdData()->adTodayGetNum;
        ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
        Play(6);
        ASSERT_TRUE(Stage(1, 0).isCompleted);
        EXPECT_EQ(finishAnnouncements_, 1);
        if (claimed) {
            Logic()->ClaimDesignResult();
            ui.Frames(3);
            ASSERT_TRUE(Tap(kResult + "CloseBtn"));
        }
        ui.Frames(2);
        ASSERT_TRUE(ui.IsShown("DesignAdBoost"));
        ASSERT_TRUE(Tap(kBoost + "Content/DesignAdConfirmBtn"));
        SettleAds();
        EXPECT_EQ(Store()->AdData()->adCardNum, 1) << "the card is kept";
        EXPECT_EQ(Store()->AdData()->adTodayGetNum, watched);
        EXPECT_FALSE(ui.IsShown("DesignAdBoost"));
        EXPECT_EQ(finishAnnouncements_, 1) << "a finished design is not announced again";
        Restart();
        for (FashionDesignData& d : Designs()) d.CleanupDesign(), d.unlockState = false;
        finishAnnouncements_ = 0;
    }
}

TEST_F(FashionPopupsTest, TheBoostDialogCountsDownWithTheDesign) {
    Given(2, 5, 100);
    StartedAgo(Stage(1, 0), 3600, 1200);
    OpenFashion();
    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    EXPECT_EQ(ui.Text(kBoost + "Content/RemainTime"), "剩余时间：480天（40.0min）");
    Play(60);
    EXPECT_EQ(ui.Text(kBoost + "Content/RemainTime"), "剩余时间：468天（39.0min）");
    // Closed and opened again it still follows the countdown.
    ASSERT_TRUE(Tap(kBoost + "CloseBtn"));
    Play(30);
    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    Play(30);
    EXPECT_EQ(ui.Text(kBoost + "Content/RemainTime"), "剩余时间：456天（38.0min）");
}

// The video plays longer than the design has left: the design finishes
// while it plays, so its reward has nothing to speed up and the view is not
// counted; the offer closes.
TEST_F(FashionPopupsTest, ADesignThatFinishesDuringTheVideoCostsNoView) {
    Given(2, 5, 100);
    StartedAgo(Stage(1, 0), 30, 20);  // 10 s left
    OpenFashion();
    CountAnnouncements();
    sdk::ads::LocalAdSdk* stand = AdManager::Instance()->LocalSdk();
    stand->SetVideoSeconds(15);
    const int watched = Ad().adTodayGetNum;
    ASSERT_TRUE(OpenDialog(kPlane + "DesignAdBoostBtn", "DesignAdBoost"));
    ASSERT_TRUE(Tap(kBoost + "Content/DesignAdConfirmBtn"));
    SettleAds();
    ASSERT_TRUE(stand->IsVideoShowing());
    Play(12);
    ASSERT_TRUE(Stage(1, 0).isCompleted) << "finished behind the video";
    ASSERT_TRUE(stand->IsVideoShowing());
    Play(5);
    SettleAds();
    EXPECT_FALSE(stand->IsVideoShowing());
    EXPECT_EQ(Ad().adTodayGetNum, watched) << "a view that bought nothing is not counted";
    EXPECT_FALSE(ui.IsShown("DesignAdBoost"));
    EXPECT_EQ(finishAnnouncements_, 1);
}

}  // namespace
}  // namespace fashiontest
