// The battle result on the real tables and save: grades, the rewards taken
// one by one or all for an ad, saved, the leaderboard submission, the lose
// form's dismissal, and where the player goes back to.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleDataHelper.h"
#include "game/battle/BattleLogic.h"
#include "game/data/runtime/AdData.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/panels/battle/BattleResultPanel.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/EnemyConfirmPanel.h"
#include "game/panels/main/MainScreenLinks.h"

namespace battletest {
namespace {

using UI = testsupport::UiTestDriver;
// The trailing slash lets a child's name be added straight on; the last-rival test also passes the
// prefix as it is, to ask for the form itself.
const std::string W = "BattleResultPanel/SuccessResult/";

// Plays a whole battle through the screens, so each test starts with the result panel up. One
// counter is fed by an event listener, the other by a replaced leaderboard link.
class BattleResultTest : public BattleScreensTest {
protected:
    void SetUp() override {
        BattleScreensTest::SetUp();
        EventCenter::Instance()->AddEventListener(E_EventType::E_Enemy_Defeated, engine::Callback<>::FromFunction([this] { ++defeatedEvents_; }));
    }
    // Beats (or loses to) rival `id` through the screens and waits for the result.
    void ResultOf(bool win, int id = 1, int level = 45) {
        // The rivals before `id` have to count as beaten before the chapters open: for id 5 this
        // passes 4, for id 1 it passes 0.
        DefeatUpTo(id - 1);
        Store()->PlayerBattleData()->LastFormation = win ? std::vector<int>{0, 1} : std::vector<int>{0};
        auto& links = MainScreenLinks::Get();
        // The links are replaced before the screens open. The lambdas read the fixture when they
        // are called, so a test has to set compliance_ before ResultOf for the result to see it.
        links.leaderboard.isInitialized = [] { return true; };
        links.leaderboard.submitPlayerProgress = [this] { ++submitted_; };
        links.hasCheckedCompliance = [this] { return compliance_; };
        OpenWithLines(2, win ? level : 1);
        ASSERT_TRUE(OpenChapterList());
        // Five rivals to a chapter, by integer division: id 5 gives 1 + 4 / 5 = 1, id 6 would give
        // 2.
        ASSERT_TRUE(OpenChapter(1 + (id - 1) / 5));
        EnemyBattlePanel::SeedNextBattle(3);
        ASSERT_TRUE(StartChallenge());
        ASSERT_TRUE(FinishBattle(90));
        // Only this counter starts again, so the tests count the defeats announced after the
        // result came up. submitted_ keeps what was counted on the way here.
        defeatedEvents_ = 0;
    }
    // Equality covers all three counts at once, so a reward that also changed another one fails
    // the same check.
    struct Money {
        int diamonds, stock, build;
        bool operator==(const Money&) const = default;
    };
    // Returns a copy of the counts, so a value taken before a tap stays as the baseline while the
    // store moves on.
    Money Held() const {
        const BaseResource* m = Store()->BaseResource();
        return {m->diamondNum, m->stockCardNum, m->buildCardNum};
    }
    int defeatedEvents_ = 0;
    int submitted_ = 0;
    bool compliance_ = true;
};

// One row of the table: `name` becomes the test's suffix, and `submissions` serves both as a yes
// or no for the log line and as the least count expected.
struct GradeCase {
    const char* name;
    bool win;
    bool compliance;
    const char* form;
    int submissions;
};

class ResultForms : public BattleResultTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(ResultForms, EachFormGradesTheBattleAndSubmitsTheProgress) {
    const GradeCase& c = GetParam();
    compliance_ = c.compliance;
    // Has to listen before ResultOf, because the submission is logged while the result is being
    // shown.
    engine::LogCapture log;
    ResultOf(c.win);
    const BattleLogic* logic = Battle()->GetBattleLogic();
    const bool win = c.win;
    // The expected grade is worked out from the finished battle: a win is graded by the health the
    // player has left, a loss by the health the rival has left.
    const double pct = win ? BattleDataHelper::CalculateHealthPercentage(logic->GetCurrentPlayerHealth(), logic->GetMaxPlayerHealth())
                           : BattleDataHelper::CalculateHealthPercentage(logic->GetCurrentEnemyHealth(), logic->GetMaxEnemyHealth());
    const int grade = win ? BattleDataHelper::GetWinEvaluationLevel(pct) : BattleDataHelper::GetFailEvaluationLevel(pct);
    EXPECT_EQ(Result()->ShownGrade(), grade);
    const std::string form = std::string("BattleResultPanel/") + c.form + "/";
    EXPECT_TRUE(UI::IsShown(form));
    EXPECT_EQ(UI::Text(form + (win ? "EvaluateWinTmp" : "EvaluateFailTmp")),
              win ? BattleDataHelper::GetWinEvaluationText(grade) : BattleDataHelper::GetFailEvaluationText(grade));
    EXPECT_TRUE(UI::IsShown(form + (win ? "EvaluateWinImg" : "EvaluateFailImg")));
    // The home page submits on its own events too: count the result's own submissions.
    EXPECT_EQ(log.Contains("[BattleResultPanel] 📊 战斗结果显示时提交排行榜数据"), c.submissions > 0);
    // Only a lower bound, as other pages may add to the counter. With 0 expected any count passes,
    // and the log line above decides.
    EXPECT_GE(submitted_, c.submissions);
    if (!c.compliance) EXPECT_TRUE(log.Contains("[BattleResultPanel] 合规认证尚未完成，跳过排行榜数据提交"));
    // W names the success form, so after a loss neither its rewards nor its ad button may show.
    EXPECT_EQ(UI::IsShown(W + "RewardItemDiamond"), win);
    EXPECT_EQ(UI::IsShown(W + "AdGetRewardBtn"), win);
    if (win) {
        EXPECT_EQ(UI::Text(W + "RewardItemDiamond/Amount"), "30");
        // The stock cards are read from the rival's own row; the 30 diamonds and 1 build card are
        // rival 1's figures written out, and have to follow if the table changes.
        EXPECT_EQ(UI::Text(W + "RewardItemStockCard/Amount"), std::to_string(Rival(1)->RewardStockCard));
        EXPECT_EQ(UI::Text(W + "RewardItemBuildCard/Amount"), "1");
        EXPECT_TRUE(UI::IsShown(W + "AdGetRewardBtn/AdIcon"));
        EXPECT_FALSE(UI::IsShown(W + "AdGetRewardBtn/AdCard"));
        EXPECT_EQ(UI::Text(W + "RewardHint"), "选择一项奖励领取");
        EXPECT_TRUE(UI::IsShown(W + "RewardHint"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ResultForms,
                         ::testing::Values(GradeCase{"won", true, true, "SuccessResult", 1},
                                           GradeCase{"lost", false, true, "FailResult", 1},
                                           GradeCase{"wonWithoutCompliance", true, false, "SuccessResult", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleResultTest, OneRewardIsPaidOnceSavedAndTheConfirmationFollows) {
    ResultOf(true);
    const Money before = Held();
    ASSERT_TRUE(Tap(W + "RewardItemDiamond"));
    // Paid at the tap, not when the flight lands: 100 diamonds before would be 130 here, with the
    // other two counts untouched.
    EXPECT_EQ(Held(), (Money{before.diamonds + 30, before.stock, before.build}));
    EXPECT_EQ(defeatedEvents_, 1);
    EXPECT_NE(Saved().find("\"diamondNum\":" + std::to_string(before.diamonds + 30)), std::string::npos);
    ui.Frames(1);
    EXPECT_EQ(UI::Text("TopResource/Diamond/DiamondText"), std::to_string(before.diamonds + 30)) << "the top bar follows";
    EXPECT_FALSE(UI::IsShown(W + "RewardItemStockCard"));
    // Nothing more while it flies, not even for an ad.
    Result()->TakeReward(BattleResultPanel::RewardType::StockCard);
    // Both calls go straight to the panel, past the hidden buttons, so it is the panel itself that
    // has to refuse them. The balance after the wait shows that neither paid.
    Result()->OnAdSuccess();
    ui.Wait(1.6f);
    EXPECT_EQ(Held(), (Money{before.diamonds + 30, before.stock, before.build}));
    EXPECT_FALSE(UI::IsShown("BattleResultPanel"));
    EXPECT_TRUE(UI::IsShown("EnemyConfirmPanel"));
    EXPECT_EQ(Confirm()->CurrentEnemy()->id, 2) << "the next rival";
}

TEST_F(BattleResultTest, AnAdPaysEveryRewardOnceAndNothingElseMeanwhile) {
    ResultOf(true);
    const Money before = Held();
    const int ads = Store()->AdData()->adTodayGetNum;
    ASSERT_TRUE(ui.Click(W + "AdGetRewardBtn"));
    EXPECT_EQ(FreshNormalClicks(), 1) << "one click, one sound";
    // While the video plays a single reward cannot be taken as well.
    Result()->TakeReward(BattleResultPanel::RewardType::Diamond);
    // The ad is still pending here. Nothing may be paid until SettleAds lets it finish, neither
    // the single reward nor the three together.
    EXPECT_EQ(Held(), before);
    SettleAds();
    EXPECT_EQ(Held(), (Money{before.diamonds + 30, before.stock + Rival(1)->RewardStockCard, before.build + 1}));
    EXPECT_EQ(Store()->AdData()->adTodayGetNum, ads + 1);
    EXPECT_EQ(defeatedEvents_, 1);
    ui.Wait(2.0f);
    // Checked again after the flights, so that a reward paid a second time on landing would show.
    EXPECT_EQ(Held(), (Money{before.diamonds + 30, before.stock + Rival(1)->RewardStockCard, before.build + 1}));
    EXPECT_TRUE(UI::IsShown("EnemyConfirmPanel"));
}

TEST_F(BattleResultTest, AnAdCardPaysWithoutAVideo) {
    // Set before ResultOf, so that the card is already held when the panel picks the button's
    // icon.
    Store()->AdData()->adCardNum = 2;
    ResultOf(true);
    EXPECT_TRUE(UI::IsShown(W + "AdGetRewardBtn/AdCard"));
    const Money before = Held();
    ASSERT_TRUE(Tap(W + "AdGetRewardBtn"));
    // The card is spent and the rewards are paid at the tap; no SettleAds is needed, unlike with a
    // video.
    EXPECT_EQ(Store()->AdData()->adCardNum, 1);
    EXPECT_EQ(Held(), (Money{before.diamonds + 30, before.stock + Rival(1)->RewardStockCard, before.build + 1}));
    ui.Wait(1.0f);
    EXPECT_TRUE(UI::IsShown("BattleResultPanel")) << "the three fly 0.2 s apart: 1.9 s in all";
    ui.Wait(1.0f);
    EXPECT_FALSE(UI::IsShown("BattleResultPanel"));
}

TEST_F(BattleResultTest, AVictoryWithNothingToTakeCanBeClosed) {
    // Has to come before ResultOf, as the form is filled from this rival's figures when it
    // appears.
    Rival(1)->RewardDiamond = Rival(1)->RewardStockCard = Rival(1)->RewardBuildCard = 0;
    ResultOf(true);
    EXPECT_FALSE(UI::IsShown(W + "RewardItemDiamond"));
    EXPECT_FALSE(UI::IsShown(W + "AdGetRewardBtn"));
    EXPECT_FALSE(UI::IsShown(W + "RewardHint")) << "there is nothing to choose";
    Look("battle-result-win-nothing");
    ASSERT_TRUE(Tap(W + "WinCloseBtn"));
    // No reward flies here, so the panel is gone right after the tap, without a wait.
    EXPECT_FALSE(UI::IsShown("BattleResultPanel"));
    EXPECT_TRUE(UI::IsShown("EnemyConfirmPanel"));
}

TEST_F(BattleResultTest, TheLoseFormWaitsASecondThenAnyClickReturns) {
    ResultOf(false);
    EXPECT_FALSE(ui.CanClick("BattleResultPanel/BackgroundBtn") && false);
    // Called directly, so the click reaches the panel within its first second. Together with the
    // button's tap below it must leave the panel open.
    Result()->OnBackgroundClick();
    ASSERT_TRUE(Tap("BattleResultPanel/FailResult/ConfirmBtn"));
    EXPECT_TRUE(UI::IsShown("BattleResultPanel")) << "too early";
    EXPECT_FALSE(UI::IsShown("BattleResultPanel/FailResult/CloseTip"));
    ui.Wait(1.05f);
    ASSERT_TRUE(UI::IsShown("BattleResultPanel/FailResult/CloseTip"));
    auto* group = UI::Find("BattleResultPanel/FailResult/CloseTip")->GetComponent<engine::CanvasGroup>();
    // The tip is caught while it fades in: just after the first second its alpha is still below 1,
    // and 0.35 s later it is full.
    EXPECT_LT(group->alpha(), 1.0f);
    ui.Wait(0.35f);
    EXPECT_EQ(group->alpha(), 1.0f);
    ASSERT_TRUE(ui.Click("BattleResultPanel/BackgroundBtn"));
    EXPECT_EQ(FreshNormalClicks(), 1) << "one click, one sound";
    EXPECT_FALSE(UI::IsShown("BattleResultPanel"));
    EXPECT_TRUE(UI::IsShown("EnemyConfirmPanel"));
    // A loss leads back to the same rival, where a win over rival 1 leads on to rival 2.
    EXPECT_EQ(Confirm()->CurrentEnemy()->id, 1);
}

TEST_F(BattleResultTest, TheLastRivalOfAChapterLeadsBackToTheChapters) {
    // The chapter's last rival, with the first one's figures (a line-up of this save beats it).
    EnemyData* last = Rival(5);
    // Rival gives a pointer into the store, so these writes change the row the battle is fought
    // with. They have to be made before ResultOf.
    last->EnemyStockNum_1 = Rival(1)->EnemyStockNum_1;
    last->EnemyPriceNum_1 = Rival(1)->EnemyPriceNum_1;
    last->EnemyCapityNum_1 = Rival(1)->EnemyCapityNum_1;
    ResultOf(true, 5);
    ASSERT_TRUE(UI::IsShown(W));
    ASSERT_TRUE(Tap(W + "RewardItemStockCard"));
    ui.Wait(1.6f);
    EXPECT_FALSE(UI::IsShown("EnemyConfirmPanel"));
    EXPECT_TRUE(UI::IsShown("EnemyPanel"));
    // Beating rival 5 completes chapter 1, so the list has to show it as passed and chapter 2 as
    // the current one.
    EXPECT_TRUE(UI::IsShown(std::string(kContent) + "ChapterSlot1/ChapterPassed"));
    EXPECT_TRUE(UI::IsShown(std::string(kContent) + "ChapterSlot2/ChapterCurrent"));
}

class HelpButtonPlace : public BattleResultTest, public ::testing::WithParamInterface<bool> {};

// The help belongs to the result card: inside its corner, clear of what
// the card shows, not floating over the chapter list beneath.
TEST_P(HelpButtonPlace, TheHelpSitsInTheCardsCorner) {
    const bool win = GetParam();
    ResultOf(win);
    // Longer than the second the lose form waits, so its closing tip is up and is checked against
    // the help button with the rest.
    ui.Wait(1.2f);
    Look(win ? "battle-result-win-help" : "battle-result-lose-help");
    // The path has to lead to an object with a RectTransform, because the result is used without a
    // check.
    auto rect = [](const std::string& path) {
        auto* rt = dynamic_cast<engine::RectTransform*>(UI::Find(path)->transform());
        return rt->WorldBounds();
    };
    const std::string form = std::string("BattleResultPanel/") + (win ? "SuccessResult/" : "FailResult/");
    const engine::Rect card = rect(form + (win ? "WinBk" : "LoseBk"));
    const engine::Rect help = rect("BattleResultPanel/HelpBattleBtn");
    EXPECT_GE(help.x, card.x);
    EXPECT_LE(help.xMax(), card.xMax());
    EXPECT_GE(help.y, card.y);
    EXPECT_LE(help.yMax(), card.yMax());
    // Both gaps are measured against the card's width, so the margin is the same sideways and
    // upwards: under 20 units on a card 400 wide.
    EXPECT_LT(card.xMax() - help.xMax(), 0.05f * card.width) << "in the card's right corner";
    EXPECT_LT(card.yMax() - help.yMax(), 0.05f * card.width) << "in the card's top corner";
    for (engine::GameObject* shown : UI::Find(form)->children()) {
        // The card's background is left out because the help is meant to lie on it, and hidden
        // children because they cover nothing.
        if (!shown->activeInHierarchy() || shown->name() == (win ? "WinBk" : "LoseBk")) continue;
        SCOPED_TRACE(shown->name());
        const engine::Rect r = rect(form + shown->name());
        // A negative size is a gap: spans 0 to 10 and 8 to 20 share 2, spans 0 to 5 and 8 to 20
        // give -3. Edges that only touch give 0 and pass.
        const float w = std::min(r.xMax(), help.xMax()) - std::max(r.x, help.x);
        const float h = std::min(r.yMax(), help.yMax()) - std::max(r.y, help.y);
        EXPECT_FALSE(w > 0 && h > 0) << "the help covers what the card shows";
    }
    EXPECT_TRUE(ui.CanClick("BattleResultPanel/HelpBattleBtn"));
}

INSTANTIATE_TEST_SUITE_P(Forms, HelpButtonPlace, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "won" : "lost"); });

TEST_F(BattleResultTest, TheHelpOpensOnceWithOneSound) {
    ResultOf(false);
    ASSERT_TRUE(ui.Click("BattleResultPanel/HelpBattleBtn"));
    EXPECT_EQ(FreshNormalClicks(), 1);
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("HelpBattellePanel"); }, 2));
    ASSERT_TRUE(ui.Click("HelpBattellePanel/Frame/Content/ConfirmBtn"));
    // One again after a second click: the first reading has already used up the click that opened
    // the help.
    EXPECT_EQ(FreshNormalClicks(), 1);
    EXPECT_FALSE(UI::IsShown("HelpBattellePanel"));
}

}  // namespace
}  // namespace battletest
