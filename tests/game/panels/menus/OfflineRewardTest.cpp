// The offline-earnings popup through the real panel: its texts per form,
// the claim, the double through an ad card or a video, the tampering notice,
// and the offer of a launch paid at most once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/framework/EventCenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/menus/MenuPanelTest.h"
#include "game/panels/menus/OfflineReward.h"
#include "sdk/ads/LocalAdSdk.h"

namespace menutest {
namespace {

using Driver = testsupport::UiTestDriver;

// Fixture that gives each test the same starting point before the popup opens: 1000 gold, an empty
// research pool with a base limit of 100, research activated and no ad cards. The amounts expected
// in the tests are worked out from these numbers, so a change here moves nearly every expectation
// below.
class OfflineRewardTest : public MenuPanelTest {
protected:
    void SetUp() override {
        MenuPanelTest::SetUp();
        research = Store()->ResearchData();
        res = Store()->BaseResource();
        ASSERT_NE(research, nullptr);
        research->baseResearchLimit = 100;
        research->researchPoint = 0;
        research->isResearchSystemActivated = true;
        // Without a card the double button stands for a video; a test that wants the card path
        // puts one in itself.
        Store()->AdData()->adCardNum = 0;
        res->goldNum = 1000;
    }
    // Opens the popup on the top layer. A fatal gtest assertion cannot be used in a function that
    // returns a value, so a null popup is only recorded here and each caller asserts again before
    // using the pointer.
    OfflineReward* Popup() {
        OfflineReward* popup = Open<OfflineReward>(E_UILayer::Top);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static std::string Label(const std::string& name) {
        return Driver::Text("OfflineReward/Frame/Content/" + name);
    }
    static std::string Path(const std::string& name) { return "OfflineReward/Frame/Content/" + name; }
    ::ResearchData* research = nullptr;
    ::BaseResource* res = nullptr;
};

// One popup goes through all the forms. This works because nothing is claimed in between: until an
// offer is paid, each SetOfflineRewardData replaces the one before.
TEST_F(OfflineRewardTest, TextsOfEachForm) {
    struct Case {
        const char* name;
        double gold;
        float offer, seconds;
        bool cheat, activated;
        float pool;
        const char* time;
        const char* points;
        const char* limit;  // nullptr: the limit label is hidden
    };
    // Times below an hour read in whole minutes (1800 / 60 = 30), and from exactly 3600 seconds on
    // in hours with one decimal (5400 / 3600 = 1.5). Points show what can still be paid: with 95
    // in the pool and a limit of 100, an offer of 20 reads 5.0 and brings up the cap label. A
    // negative offer reads 0.0 without that label.
    const Case cases[] = {
        {"half an hour", 1500, 10, 1800, false, true, 0, "离线时间：30分钟", "10.0", nullptr},
        {"an hour and a half", 2.5e6, 10, 5400, false, true, 0, "离线时间：1.5小时", "10.0", nullptr},
        {"exactly an hour", 10, 10, 3600, false, true, 0, "离线时间：1.0小时", "10.0", nullptr},
        {"research not activated", 10, 0, 600, false, false, 0, "离线时间：10分钟", "0.0", "（未解锁）"},
        {"near the cap", 10, 20, 600, false, true, 95, "离线时间：10分钟", "5.0", "（已达上限）"},
        {"negative offer", 10, -3, 600, false, true, 0, "离线时间：10分钟", "0.0", nullptr},
    };
    OfflineReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The activation and the pool are set before the offer, because the points and the limit
        // label are expected to reflect the research state at the time the offer is given.
        research->isResearchSystemActivated = c.activated;
        research->researchPoint = c.pool;
        popup->SetOfflineRewardData(c.gold, c.offer, c.seconds, c.cheat);
        EXPECT_TRUE(Driver::IsShown(Path("NoCheat")));
        EXPECT_FALSE(Driver::IsShown(Path("CheatTmp")));
        EXPECT_EQ(Label("NoCheat/OfflineTimeTmp"), c.time);
        EXPECT_EQ(Label("NoCheat/Research/ResearchNumTmp"), c.points);
        // Checks the amount itself besides its label, so that a negative offer cannot later take
        // points out of the pool.
        EXPECT_GE(popup->OfflineResearchReward(), 0.0f);
        EXPECT_EQ(Driver::IsShown(Path("NoCheat/Research/ResearchLimitTmp")), c.limit != nullptr);
        if (c.limit) EXPECT_EQ(Label("NoCheat/Research/ResearchLimitTmp"), c.limit);
        EXPECT_TRUE(ui.CanClick(Path("GetRewardBtn")));
        EXPECT_TRUE(ui.CanClick(Path("OfflineAdConfirmBtn")));
    }
    // Still the gold of the last case in the table; the next call checks the short form, where
    // 2.5e6 becomes 2.5M.
    EXPECT_EQ(Label("NoCheat/Gold/GoldNumTmp"), "10");
    popup->SetOfflineRewardData(2.5e6, 10, 600, false);
    EXPECT_EQ(Label("NoCheat/Gold/GoldNumTmp"), "2.5M");
    research->researchPoint = 0;
    popup->SetOfflineRewardData(1500, 10, 1800, false);
    CheckScreenshot("offline-reward-offer");
    // The card fits the offer: no empty band above the buttons or below them.
    auto box = [](const std::string& path) {
        return dynamic_cast<engine::RectTransform*>(Driver::Find(path)->transform())->WorldBounds();
    };
    // World y grows upwards, so y is a rectangle's lower edge and yMax its upper one. The hint's y
    // minus the button's yMax is therefore the gap between them, positive while the hint stands
    // above the button.
    const engine::Rect frame = box("OfflineReward/Frame"), hint = box(Path("NoCheat/Hint"));
    const engine::Rect button = box(Path("GetRewardBtn"));
    EXPECT_LT(hint.y - button.yMax(), 80.0f) << "between the last line and the buttons";
    EXPECT_GT(hint.y - button.yMax(), 0.0f);
    // The distance from the bottom of the card to the bottom of the button.
    EXPECT_LT(button.y - frame.y, 100.0f) << "under the buttons";

    // The tampering notice: no amounts, only the close button.
    popup->SetOfflineRewardData(0, 0, 0, true);
    EXPECT_FALSE(Driver::IsShown(Path("NoCheat")));
    EXPECT_EQ(Label("CheatTmp"), "检测到时间异常，请检查网络和系统时间。\n本次无法获得离线收益");
    EXPECT_FALSE(Driver::IsShown(Path("GetRewardBtn")));
    EXPECT_FALSE(Driver::IsShown(Path("OfflineAdConfirmBtn")));
    // The close button hangs on the frame and not on its content, so the Path helper does not
    // reach it.
    EXPECT_TRUE(ui.CanClick("OfflineReward/Frame/CloseBtn"));
    CheckScreenshot("offline-reward-tampering");
    {
        // Alone in the card, the notice stands in its middle.
        auto* rt = dynamic_cast<engine::RectTransform*>(Driver::Find(Path("CheatTmp"))->transform());
        auto* content = dynamic_cast<engine::RectTransform*>(Driver::Find("OfflineReward/Frame/Content")->transform());
        const engine::Rect text = rt->WorldBounds(), area = content->WorldBounds();
        // Compares the vertical centres of the text and the content area, with two units allowed
        // for rounding in the layout.
        EXPECT_NEAR(text.y + text.height / 2, area.y + area.height / 2, 2.0f);
    }
    ASSERT_TRUE(ui.Click("OfflineReward/Frame/CloseBtn")) << ui.last();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The popup was filled with several real offers before the notice; none of them may be paid
    // out by closing it.
    EXPECT_EQ(res->goldNum, 1000) << "closing the notice pays nothing";
}

// Research points are capped by the limit research growth uses (its policy
// and rebuild factors), and a pool already above it is never lowered.
TEST_F(OfflineRewardTest, AClaimPaysTheOfferOnceUpToTheResearchLimitInForce) {
    struct Case {
        const char* name;
        float pool, offer, limitFactor;
        int factor;  // 1 claim, 2 double through an ad card
        float poolAfter;
        const char* notice;  // what the claim says it paid
    };
    // Gold is always multiplied by the factor, points only as far as the room under the limit
    // allows. The limit is the base 100 times limitFactor. With 95 in the pool, a doubled offer of
    // 20 asks for 40 but has room for 5; with limitFactor 2 the limit is 200 and all 40 go in,
    // giving 135. A pool of 150 has no room, so it stays and the notice leaves the points out.
    const Case cases[] = {
        {"below the cap", 10, 20, 1, 1, 30, "获得 500 金币、20.0 研究点"},
        {"reaches the base cap", 95, 20, 1, 1, 100, "获得 500 金币、5.0 研究点"},
        {"double reaches the base cap", 95, 20, 1, 2, 100, "获得 1K 金币、5.0 研究点"},
        {"rebuild bonus raises the cap", 95, 20, 2, 1, 115, "获得 500 金币、20.0 研究点"},
        {"double under a raised cap", 95, 20, 2, 2, 135, "获得 1K 金币、40.0 研究点"},
        {"pool above the cap keeps its points", 150, 20, 1, 1, 150, "获得 500 金币"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh popup object per case: each launch has its own offer.
        UIMgr::Instance()->HidePanel<OfflineReward>(true);
        // The destroyed popup gets a frame to go before the next is opened. A paid popup ignores
        // later offers, so reusing it would make every case after the first fail.
        ui.Frames(1);
        Store()->RebuildData()->ResearchLimitMultiplier = c.limitFactor;
        research->researchPoint = c.pool;
        // The card is there only in the doubling cases; it decides whether the double button pays
        // at once or needs a video.
        Store()->AdData()->adCardNum = c.factor == 2 ? 1 : 0;
        res->goldNum = 1000;
        OfflineReward* popup = Popup();
        ASSERT_NE(popup, nullptr);
        popup->SetOfflineRewardData(500, c.offer, 7200, false);
        if (c.factor == 2) EXPECT_TRUE(Driver::IsShown(Path("OfflineAdConfirmBtn/AdCardIcon")));
        ASSERT_TRUE(ui.Click(Path(c.factor == 2 ? "OfflineAdConfirmBtn" : "GetRewardBtn"))) << ui.last();
        EXPECT_EQ(res->goldNum, 1000 + c.factor * 500);
        EXPECT_FLOAT_EQ(research->researchPoint, c.poolAfter);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_TRUE(popup->IsRewardPaid());
        // Gives the notice time to open before it is looked up.
        ui.Frames(2);
        TipsPanel* tips = TipsPanel::CurrentInstance();
        ASSERT_NE(tips, nullptr) << "the claim tells what it paid";
        EXPECT_EQ(tips->TitleLabel()->text(), "离线收益");
        EXPECT_EQ(tips->DescriptionLabel()->text(), c.notice);
        // Takes the notice away so that the next case cannot read this one's text.
        tips->ForceHide();
        if (c.factor == 2) {
            EXPECT_EQ(Store()->AdData()->adCardNum, 0) << "the card is spent, no video";
            // Reads the icon's own flag, since the popup around it is already hidden and nothing
            // inside it counts as shown.
            EXPECT_TRUE(Driver::Find(Path("OfflineAdConfirmBtn/AdIcon"))->activeSelf());
        }

        // The network check's second answer, and a second tap, pay nothing more.
        popup->SetOfflineRewardData(800, c.offer, 7300, false);
        popup->OnGetRewardClick();
        popup->OnAdRewardClick();
        EXPECT_EQ(res->goldNum, 1000 + c.factor * 500);
        EXPECT_FLOAT_EQ(research->researchPoint, c.poolAfter);
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << "an answer after the claim shows nothing";
    }
    Store()->RebuildData()->ResearchLimitMultiplier = 1;
}

TEST_F(OfflineRewardTest, TheDoubleThroughAVideoPaysTwiceTheOfferOnce) {
    StartAds();
    OfflineReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->SetOfflineRewardData(300, 5, 7200, false);
    EXPECT_TRUE(Driver::IsShown(Path("OfflineAdConfirmBtn/AdIcon")));
    EXPECT_FALSE(Driver::IsShown(Path("OfflineAdConfirmBtn/AdCardIcon")));
    // Counted from here, so requests made earlier do not matter.
    const int videos = Ads().ShowRequests();
    ASSERT_TRUE(ui.Click(Path("OfflineAdConfirmBtn"))) << ui.last();
    // While the video plays the paying buttons wait.
    EXPECT_FALSE(ui.CanClick(Path("GetRewardBtn")));
    // A second tap during the video, sent past the disabled button, must neither start another
    // video nor pay. The request count and the amounts below would both show it.
    popup->OnAdRewardClick();
    SettleAds();
    EXPECT_EQ(Ads().ShowRequests() - videos, 1);
    // 1000 plus twice 300; the points go from 0 to twice 5.
    EXPECT_EQ(res->goldNum, 1600);
    EXPECT_FLOAT_EQ(research->researchPoint, 10);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(OfflineRewardTest, ARefusedVideoKeepsTheOfferAndTheButtonsWaitForTheNetworkCheck) {
    StartAds();
    // Today's count is put at the daily limit, so the request is refused and the offer has to
    // survive it.
    Store()->AdData()->adTodayGetNum = Store()->AdData()->adDailyLimit;
    OfflineReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->SetOfflineRewardData(300, 5, 7200, false);
    ASSERT_TRUE(ui.Click(Path("OfflineAdConfirmBtn"))) << ui.last();
    SettleAds();
    EXPECT_EQ(res->goldNum, 1000) << "at the daily limit nothing is paid";
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(NoticeTitle(), "当日广告上限");

    popup->SetWaitingForNetworkCheck(true);
    EXPECT_FALSE(ui.CanClick(Path("GetRewardBtn")));
    EXPECT_FALSE(ui.CanClick(Path("OfflineAdConfirmBtn")));
    // Called past the disabled button to show that the handler itself refuses while the check
    // runs.
    popup->OnGetRewardClick();
    EXPECT_EQ(res->goldNum, 1000);
    // The check withdraws the offer: tampering.
    popup->SetOfflineRewardData(0, 0, 0, true);
    // The wait ends only after the offer is withdrawn. The claim that follows is therefore refused
    // because of the tampering and no longer because of the wait.
    popup->SetWaitingForNetworkCheck(false);
    popup->OnGetRewardClick();
    EXPECT_EQ(res->goldNum, 1000);
    // Nothing has been paid yet, so a proper offer may still replace the notice and is paid once:
    // 1000 + 300.
    popup->SetOfflineRewardData(300, 5, 7200, false);
    ASSERT_TRUE(ui.Click(Path("GetRewardBtn"))) << ui.last();
    EXPECT_EQ(res->goldNum, 1300);
}

}  // namespace
}  // namespace menutest
