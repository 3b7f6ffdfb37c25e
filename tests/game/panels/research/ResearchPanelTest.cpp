// The research screens on the real tables, save and buff registry, driven by
// control name: draws of each tier, the dealt cards with their drop and
// flip, re-rolls with their diamonds and extra chance, the pick, the
// researched list per tier and the research ad boost across a relaunch.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/company/ResearchLogic.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "game/framework/ABMgr.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/research/ResearchAdBoost.h"
#include "game/panels/research/ResearchCard.h"
#include "game/panels/research/ResearchChoose.h"
#include "game/panels/research/ResearchFixture.h"
#include "game/panels/research/ResearchPanel.h"
#include "game/panels/research/ResearchedList.h"

namespace researchtest {
namespace {

// Adds shortcuts over the fixture that read and write the running game's own data. Most hand back
// live references or look a control up by path at the moment of the call, so a result belongs to
// the current launch and has to be fetched again after a relaunch.
class ResearchPanelTest : public ResearchTest {
protected:
    // The random source is set through a static call and outlives one test. It is cleared before
    // the base class closes the game, so a test that left a fixed source in place, or stopped at a
    // failed ASSERT while one was set, does not pass it on to the next.
    void TearDown() override {
        engine::Random::SetSource({});
        ResearchTest::TearDown();
    }
    // A missing bar, or one without a RectTransform, reads as -1, so a comparison with the parked
    // height of 1000 fails with a readable value instead of crashing.
    float TopY() {
        auto* go = testsupport::UiTestDriver::Find("TopResource");
        auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        return rt ? rt->anchoredPosition().y : -1;
    }
    // False covers both a greyed button and a path that leads to no button.
    bool Interactable(const std::string& path) {
        auto* go = testsupport::UiTestDriver::Find(path);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    std::vector<BuffData>& Buffs() { return *Store()->BuffData(); }
    // Returns the row itself, so a test writes draw counts straight into the game's table. Such a
    // write does not reach the bonuses in force by itself: call RecalculateAllModifiers
    // afterwards, and UpdateAllCaches where the drawable rows or the tier counts matter.
    BuffData& Buff(int32_t id) {
        auto it = std::find_if(Buffs().begin(), Buffs().end(), [id](const BuffData& b) { return b.id == id; });
        EXPECT_NE(it, Buffs().end()) << id;
        return *it;
    }
    ResearchCard* CardAt(int slot) {
        auto* go = testsupport::UiTestDriver::Find(CardPath(slot));
        return go ? go->GetComponent<ResearchCard>() : nullptr;
    }
    // A reference, so the same helper sets the number of earlier draws before a case and reads it
    // back afterwards. Whatever is neither Silver nor Gold falls through to the diamond counter.
    int32_t& Count(ResearchType t) {
        ResearchData& r = *Research();
        return t == ResearchType::Silver ? r.silverResearchNum : t == ResearchType::Gold ? r.goldResearchNum
                                                                                          : r.diamondResearchNum;
    }
    // The game closed for good and a new one started in the same data folder.
    void NewGame() {
        // The folder is noted first and the two files are removed after TearDown, so whatever the
        // closing game still writes cannot reach the new one. The clock offset goes back to zero
        // as well, so time spent away in an earlier case does not count in the next.
        const auto data = engine::Application::PersistentDataPath();
        TearDown();
        std::filesystem::remove(data / "gameSave.json");
        std::filesystem::remove(data / engine::Preferences::kFileName);
        engine::Preferences::ResetForTests();
        clockOffsetMs_ = 0;
        SetUp();
    }
    // One press of a shown, usable button, with no frame after it.
    ::testing::AssertionResult PressNow(const std::string& path) {
        // CanClick makes sure a player could reach the button; the handler is then invoked
        // directly. Because no frame runs in between, whatever the caller reads next was done by
        // the press itself and not by a later update.
        if (auto r = ui.CanClick(path); !r) return ::testing::AssertionFailure() << ui.last();
        auto* go = testsupport::UiTestDriver::Find(path);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!b) return ::testing::AssertionFailure() << "no button at " << path;
        b->onClick.Invoke();
        return ::testing::AssertionSuccess();
    }
    // The note under this key marks a draw as paid but not settled. While it is there, the next
    // launch may give the draw back.
    bool NoteKept() const { return engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY); }
    // Adds up the times each silver bonus was taken, so one bonus taken twice counts as two picks.
    // This differs from the count on the researched list, which is one per distinct bonus.
    int32_t SilverPicks() {
        int32_t n = 0;
        for (const BuffData& b : Buffs())
            if (b.buffType == BuffType::Silver) n += b.buffGetTimes;
        return n;
    }
    // Every row of a tier locked: no card of it can be drawn.
    void LockTier(BuffType t) {
        // The flags alone are not enough: the caches are rebuilt so that the next draw sees the
        // rows as locked. The draw counts stay as they were, which keeps this state apart from a
        // tier at its limit.
        for (BuffData& b : Buffs())
            if (b.buffType == t) b.buffUnlockState = false;
        BuffSystem::Instance()->UpdateAllCaches();
    }
};

// Indexed by the numeric value of ResearchType, so the order here must stay silver, gold, diamond.
// The paths are relative to the research screen: Draw takes them as they are, the other helpers
// need kScreen in front.
const char* const kTierButtons[] = {"SilverResearch/SilverResearchBtn", "GoldResearch/GoldResearchBtn",
                                    "DiamondResearch/DiamondResearchBtn"};

// ---- a first visit ------------------------------------------------------------

TEST_F(ResearchPanelTest, AFirstVisitStartsResearchThenADrawIsPaidPickedAndListed) {
    // Follows one silver draw from the first visit to the researched list. Growth is left running
    // at the start, because the button must become usable through growth and not through a call of
    // the test.
    Launch();
    EXPECT_FALSE(Research()->isResearchSystemActivated);
    OpenResearch();
    EXPECT_TRUE(Research()->isResearchSystemActivated) << "the first visit starts research";
    EXPECT_EQ(TopY(), 1000.0f) << "the top bar makes way";
    EXPECT_EQ(ui.Text(std::string(kScreen) + "PointPool/ResearchPoint"), "当前研究点：50");
    EXPECT_EQ(ui.Text(std::string(kScreen) + "PointPool/ResearchSpeed"), "研究速度：20点/天");
    // 150 points are a silver draw's first cost: greyed until growth gets there.
    EXPECT_FALSE(Interactable(std::string(kScreen) + kTierButtons[0]));
    EXPECT_EQ(ui.Text(std::string(kScreen) + kTierButtons[0]), "150");
    // The dialog of the ad boost counts 12 days to a minute, so a day lasts 5 seconds and 20
    // points a day are 4 a second. From 50 points, 26 seconds give 50 + 104 = 154, just past the
    // 150 needed.
    Play(26);  // 4 points a second
    EXPECT_GE(Research()->researchPoint, 150.0f);
    EXPECT_TRUE(Interactable(std::string(kScreen) + kTierButtons[0])) << "the growth event refreshed the button";
    // From here on the sums are compared exactly. With growth still running, the 1.5 seconds
    // played after the press would add about 6 points to the expected before - 150.
    HoldGrowth();

    const float before = Research()->researchPoint;
    // Read before a single frame runs after the press: no other save can carry the charge.
    ASSERT_TRUE(PressNow(std::string(kScreen) + kTierButtons[0]));
    EXPECT_EQ(SavedResearch("silverResearchNum"), "1") << "the charge is saved at once";
    EXPECT_FLOAT_EQ(std::stof(SavedResearch("researchPoint")), before - 150);
    ASSERT_TRUE(archivetest::StepUntil([] { return testsupport::UiTestDriver::IsShown("ResearchChoose"); },
                                       1.0f / 60.0f, 60));
    Play(1.5);
    EXPECT_FLOAT_EQ(Research()->researchPoint, before - 150);
    EXPECT_TRUE(engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY)) << "the draw is open";
    ResearchCard* card = CardAt(2);
    ASSERT_NE(card, nullptr);
    // The id is kept before the tap, because the pick closes the draw this card belongs to.
    const int32_t id = card->BuffId();
    EXPECT_EQ(Buff(id).buffType, BuffType::Silver);
    ASSERT_TRUE(Tap(CardPath(2) + "/SelectBtn"));
    Play(1.5);
    EXPECT_FALSE(ui.IsShown("ResearchChoose"));
    EXPECT_EQ(Buff(id).buffGetTimes, 1);
    // The note goes only when the save with the pick has been written and the game has had a frame
    // to notice. Checked straight after the pick, it could still be there.
    SavesOnDisk();
    EXPECT_FALSE(engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY)) << "the pick settles the draw";
    // Matches the saved row as text, so the order of the keys and the absence of spaces are part
    // of the check. A change to how rows are written needs a change here, even if the values are
    // right.
    EXPECT_NE(SavedText().find("{\"id\":" + std::to_string(id) + ",\"buffUnlockState\":true,\"buffGetTimes\":1}"),
              std::string::npos)
        << "the bonus is saved";
    EXPECT_EQ(ui.Text(std::string(kScreen) + "PointPool/ResearchCardNum"), "当前拥有研究卡：1");
    EXPECT_EQ(ui.Text(std::string(kScreen) + "SilverResearch/SilverProgress/SliverNum"),
              "1/" + std::to_string(BuffSystem::Instance()->GetBuffTypeTotalCount(BuffType::Silver)));

    ASSERT_TRUE(OpenDialog(std::string(kScreen) + "ResearchAlready", "ResearchedList"));
    Play(1);
    EXPECT_EQ(ui.Text("ResearchedList/TierBar/ResearchCardNum"), "数量：1");
    ASSERT_TRUE(Tap("ResearchedList/Header/ReturnBtn"));
    ASSERT_TRUE(Tap(std::string(kScreen) + "Header/ReturnBtn"));
    ui.Frames(2);
    EXPECT_FALSE(ui.IsShown("ResearchPanel"));
    EXPECT_NE(TopY(), 1000.0f) << "the top bar comes back";
}

// Once the taken card has been shown, the draw closes: a tap on the
// research screen beneath reaches it at once, while a draw dealt next
// catches taps again.
TEST_F(ResearchPanelTest, ATapWhileTheDrawClosesReachesTheScreenBeneath) {
    // Asked for before the launch: the hold is remembered and applied again after each open.
    HoldGrowth();
    Launch();
    OpenResearch();
    SetPoints(1000);
    ASSERT_TRUE(Draw(kTierButtons[0]));
    const std::string list = std::string(kScreen) + "ResearchAlready";
    EXPECT_FALSE(ui.CanClick(list)) << "the open draw covers the screen";
    ASSERT_TRUE(Tap(CardPath(1) + "/SelectBtn"));
    // The moment is chosen inside the closing animation: the taken card has been shown, but the
    // draw is still on screen. The assertion on the next line guards that, since with the draw
    // already gone the click would prove nothing about taps passing through.
    Play(0.9);  // enlarged and shown: now it shrinks and fades
    ASSERT_TRUE(ui.IsShown("ResearchChoose"));
    ASSERT_TRUE(ui.Click(list)) << ui.last();
    ASSERT_TRUE(archivetest::StepUntil([] { return testsupport::UiTestDriver::IsShown("ResearchedList"); },
                                       1.0f / 60.0f, 60));
    Play(1);
    EXPECT_FALSE(ui.IsShown("ResearchChoose"));
    EXPECT_EQ(ui.Text("ResearchedList/TierBar/ResearchCardNum"), "数量：1") << "the pick is in the list";
    ASSERT_TRUE(Tap("ResearchedList/Header/ReturnBtn"));
    Play(0.5);
    // The draw stopped catching taps while it closed. Opening it again has to switch that back on,
    // otherwise a tap could reach the research screen behind the new cards.
    ASSERT_TRUE(Draw(kTierButtons[0]));
    EXPECT_FALSE(ui.CanClick(list)) << "the next draw covers the screen again";
}

// ---- the tiers ----------------------------------------------------------------

TEST_F(ResearchPanelTest, EachTierIsPaidInPointsOrRefusedBeforeAnythingIsPaid) {
    // NothingToDraw and AtLimit both leave no card to deal but are told apart: the first has its
    // rows locked and answers with a tip, the second has its rows taken to their limits and shows
    // it on the button.
    enum class Refusal { None, Locked, TooFewPoints, NothingToDraw, AtLimit };
    // The price depends on the draws already made in that tier: silver costs 150 at first and 400
    // after five, gold 700 at first and 5000 after thirty. The case with 149.5 points is half a
    // point short of 150, so a check on a rounded figure would let it through.
    struct Case {
        ResearchType tier;
        int32_t drawsBefore;
        float points;
        Refusal refusal;
        int32_t cost;  // charged when drawn
    } cases[] = {
        {ResearchType::Silver, 0, 5000, Refusal::None, 150},
        {ResearchType::Silver, 5, 5000, Refusal::None, 400},
        {ResearchType::Gold, 0, 5000, Refusal::None, 700},
        {ResearchType::Gold, 30, 9000, Refusal::None, 5000},  // the ceiling
        {ResearchType::Diamond, 0, 9000, Refusal::None, 2500},
        {ResearchType::Diamond, 0, 9000, Refusal::Locked, 2500},
        {ResearchType::Silver, 0, 149.5f, Refusal::TooFewPoints, 150},
        {ResearchType::Gold, 0, 5000, Refusal::NothingToDraw, 700},
        {ResearchType::Silver, 0, 5000, Refusal::AtLimit, 150},
    };
    HoldGrowth();
    Launch();
    OpenResearch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << static_cast<int>(c.tier) << " refusal "
                                        << static_cast<int>(c.refusal));
        // A fresh state for each case.
        for (BuffData& b : Buffs()) b.buffGetTimes = 0, b.buffUnlockState = true;
        // Cases that draw also pick a card, which changes the bonuses in force. Recomputing them
        // after the counts are cleared keeps one case's pick out of the next one's prices and
        // limits.
        BuffSystem::Instance()->RecalculateAllModifiers();
        BuffSystem::Instance()->UpdateAllCaches();
        Research()->silverResearchNum = Research()->goldResearchNum = Research()->diamondResearchNum = 0;
        Count(c.tier) = c.drawsBefore;
        auto& enemies = *Store()->EnemyData();
        for (auto& e : enemies) e.IsDefeated = false;
        // The unlock is remembered in the research data once it has been seen. The diamond case
        // that draws sets it, and the locked case comes right after, so clearing the enemies alone
        // would leave the tier open.
        Research()->isDiamondResearchUnlock = false;
        if (c.tier == ResearchType::Diamond && c.refusal != Refusal::Locked)
            for (auto& e : enemies)
                if (e.EnemyName == "3-5") e.IsDefeated = true;
        const BuffType bt = BuffSystem::ResearchTypeToBuffType(c.tier);
        if (c.refusal == Refusal::NothingToDraw) LockTier(bt);
        if (c.refusal == Refusal::AtLimit)
            for (BuffData& b : Buffs())
                if (b.buffType == bt) b.buffGetTimes = b.buffGetTimesLimit;
        // Repeated after the case's own changes, since the rebuild further up saw the tier
        // unlocked and with no draws made.
        BuffSystem::Instance()->UpdateAllCaches();
        // Shown again: the diamond lock is checked on each show.
        ASSERT_TRUE(Tap(std::string(kScreen) + "Header/ReturnBtn"));
        OpenResearch();
        // Set after the screen is open, because SetPoints also refreshes it; the button's text and
        // state below depend on that refresh.
        SetPoints(c.points);
        const std::string button = std::string(kScreen) + kTierButtons[static_cast<int>(c.tier)];
        // Started just before the action, so a message found in it belongs to this case and not to
        // the setup or to an earlier one.
        engine::LogCapture log;
        if (c.refusal == Refusal::Locked) {
            EXPECT_TRUE(ui.IsShown(std::string(kScreen) + "DiamondResearch/DiamondLockState"));
            EXPECT_EQ(ui.Text(std::string(kScreen) + "DiamondResearch/DiamondLockState/LockBattleConditionText"),
                      "击败敌人 3-5");
            EXPECT_FALSE(Interactable(button));
            // A greyed button cannot be tapped, so the handler is called directly. This checks
            // that ShowResearchChoose refuses by itself and does not rely on the button's state.
            Screen()->ShowResearchChoose(c.tier);  // what a click would run
        } else if (c.refusal == Refusal::None) {
            // Compared through the game's own number format, so the check holds for large costs
            // whatever short form that format gives them.
            EXPECT_EQ(ui.Text(button), FormatNumData::Instance()->FormatNumber(static_cast<float>(c.cost)));
            ASSERT_TRUE(Draw(kTierButtons[static_cast<int>(c.tier)]));
        } else {
            if (c.refusal == Refusal::AtLimit) {
                EXPECT_EQ(ui.Text(button), "已达上限");
                EXPECT_FALSE(ui.IsShown(button + "/Icon"));
            }
            if (c.refusal == Refusal::TooFewPoints) EXPECT_FALSE(Interactable(button));
            Screen()->ShowResearchChoose(c.tier);
            Play(0.5);
        }
        if (c.refusal == Refusal::None) {
            // For instance, gold after 30 draws goes from 9000 to 4000 points, and its counter
            // from 30 to 31.
            EXPECT_FLOAT_EQ(Research()->researchPoint, c.points - static_cast<float>(c.cost));
            EXPECT_EQ(Count(c.tier), c.drawsBefore + 1);
            EXPECT_EQ(Choose()->CurrentType(), c.tier);
            for (int slot = 1; slot <= 3; ++slot) {
                ResearchCard* card = CardAt(slot);
                ASSERT_NE(card, nullptr) << slot;
                EXPECT_EQ(Buff(card->BuffId()).buffType, bt);
            }
            // An open draw covers the research screen. Without a pick here, the next case could
            // not tap the return button.
            ASSERT_TRUE(Tap(CardPath(1) + "/SelectBtn"));
            Play(1.5);
        } else {
            // Checked for each refusal: points and counter stand as they were set, so the refusal
            // came before the payment and there was nothing to give back.
            EXPECT_FLOAT_EQ(Research()->researchPoint, c.points) << "nothing paid";
            EXPECT_EQ(Count(c.tier), c.drawsBefore);
            EXPECT_FALSE(ui.IsShown("ResearchChoose"));
        }
        if (c.refusal == Refusal::NothingToDraw) {
            EXPECT_TRUE(ui.IsShown("TipsPanel"));
            EXPECT_EQ(ui.Text("TipsPanel/Describ"), "黄金研究暂无可抽取的研究卡");
        }
        if (c.refusal == Refusal::AtLimit)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ResearchPanel] 白银 研究已达上限，无法进行研究"));
        if (c.tier == ResearchType::Diamond && c.refusal == Refusal::None) {
            EXPECT_TRUE(Research()->isDiamondResearchUnlock);
            EXPECT_EQ(SavedResearch("isDiamondResearchUnlock"), "true");
        }
    }
}

// The two quick presses go through the button, the third straight to the handler, so both ways of
// asking twice are covered. One charge leaves 1000 - 150 = 850 points and a counter of 1; a second
// would change both.
TEST_F(ResearchPanelTest, TwoClicksWhileTheDrawLoadsOpenOneDrawForOneCharge) {
    HoldGrowth();
    Launch();
    OpenResearch();
    SetPoints(1000);
    ASSERT_TRUE(DoubleTap(std::string(kScreen) + kTierButtons[0]));
    // And a third a frame later, while the draw panel is still on its way.
    ui.Frames(1);
    Screen()->ShowResearchChoose(ResearchType::Silver);
    Play(1.5);
    EXPECT_TRUE(ui.IsShown("ResearchChoose"));
    EXPECT_EQ(Research()->silverResearchNum, 1);
    EXPECT_FLOAT_EQ(Research()->researchPoint, 850);
}

// A gold draw takes 700 of the 1000 points, leaving 300. Quitting with the cards still open
// settles nothing, so the next launch finds the note, returns the 700 points and takes the draw
// off the counter.
TEST_F(ResearchPanelTest, ADrawInterruptedByQuittingIsGivenBackAtTheNextLaunch) {
    HoldGrowth();
    Launch();
    OpenResearch();
    SetPoints(1000);
    ASSERT_TRUE(Draw(kTierButtons[1]));
    EXPECT_FLOAT_EQ(Research()->researchPoint, 300);
    RelaunchGame(30);
    EXPECT_EQ(Research()->goldResearchNum, 0);
    EXPECT_FLOAT_EQ(Research()->researchPoint, 1000);
    EXPECT_EQ(SavedResearch("researchPoint"), "1000");
    SavesOnDisk();
    EXPECT_FALSE(engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY));
}

// The note alone does not decide a refund; the launch also compares it with what the save holds.
// Two of the cases therefore end at 1000 - 150 = 850 points with the draw still counted, although
// a note was present.
TEST_F(ResearchPanelTest, OnlyADrawWhoseChargeIsSavedAndWhosePickIsNotIsGivenBack) {
    // A crash between the two files: the open draw is noted, but the save
    // holds no charge yet, or holds the pick already.
    struct Case {
        const char* what;
        bool picked;
        const char* note;  // written over the note the draw left ("" keeps it)
        float points;      // after the relaunch
        int32_t draws;
    } cases[] = {
        {"charged, not picked", false, "", 1000, 0},
        {"noted before the charge was saved", false, "0,150,2,0", 850, 1},
        {"picked and saved, the note left behind", true, "keep", 850, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldGrowth();
        Launch();
        OpenResearch();
        SetPoints(1000);
        ASSERT_TRUE(Draw(kTierButtons[0]));
        // Copied while the draw is open, because the pick removes the note and one case needs to
        // put this very text back.
        const std::string note = engine::Preferences::GetString(ResearchLogic::OPEN_DRAW_KEY);
        ASSERT_FALSE(note.empty());
        if (c.picked) {
            ASSERT_TRUE(Tap(CardPath(1) + "/SelectBtn"));
            Play(1.5);
            // Waiting here lets the game remove the note itself before the test writes it back.
            // Otherwise that late removal could take the restored note away and the case would
            // check nothing.
            SavesOnDisk();
            ASSERT_FALSE(engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY));
        }
        // Three ways to go on: "keep" restores the copied note, another text replaces the note of
        // the open draw, and an empty string leaves it as the game wrote it.
        if (std::string(c.note) == "keep")
            engine::Preferences::SetString(ResearchLogic::OPEN_DRAW_KEY, note);
        else if (*c.note)
            engine::Preferences::SetString(ResearchLogic::OPEN_DRAW_KEY, c.note);
        engine::Preferences::Save();
        RelaunchGame(10);
        EXPECT_FLOAT_EQ(Research()->researchPoint, c.points);
        EXPECT_EQ(Research()->silverResearchNum, c.draws);
        SavesOnDisk();
        // This holds for the two cases without a refund as well: a note that does not apply is
        // dropped, not kept for a later launch.
        EXPECT_FALSE(engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY)) << "the note is used once";
        // The next case starts a new game.
        const auto data = engine::Application::PersistentDataPath();
        TearDown();
        std::filesystem::remove(data / "gameSave.json");
        std::filesystem::remove(data / engine::Preferences::kFileName);
        clockOffsetMs_ = 0;
        SetUp();
    }
}

// The note and the save are written separately, so the note may go only after the save that
// settles the draw. The reverse order would leave a moment in which a kill costs the player both
// the points and the card.
TEST_F(ResearchPanelTest, ADrawIsSettledOnlyOnceTheSaveThatSettlesItIsOnDisk) {
    // A slow disk: the save carrying the pick, or the launch's refund, is
    // still in the background writer when the game is killed.
    enum class Kill { AfterThePick, AfterTheLaunchsRefund, OnceThePickIsOnDisk };
    // A kill before the pick is written leaves the charge and the note on disk, which gives back
    // 1000 points and no pick. Once it is written, the same pick survives at 850 points with one
    // draw.
    struct Case {
        const char* what;
        Kill kill;
        float points;  // after the next launch
        int32_t draws, picks;
    } cases[] = {
        {"killed after the pick", Kill::AfterThePick, 1000, 0, 0},
        {"killed after the launch gave the draw back", Kill::AfterTheLaunchsRefund, 1000, 0, 0},
        {"killed once the pick is on disk", Kill::OnceThePickIsOnDisk, 850, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        HoldGrowth();
        Launch();
        OpenResearch();
        SetPoints(1000);
        ASSERT_TRUE(Draw(kTierButtons[0]));
        // The charge must be on disk before the writes are held. Otherwise the kill would find a
        // save from before the draw, and the refund under test would have nothing to give back.
        ASSERT_EQ(SavedResearch("silverResearchNum"), "1") << "the charge is on disk";
        HoldSaves();
        if (c.kill == Kill::AfterTheLaunchsRefund) {
            // The saves of this launch are held from its start, so the refund exists in memory
            // while the disk still shows the charge and the note. The relaunch further down starts
            // from that same disk and refunds again, ending at 1000 and not at 1150.
            RelaunchAfterKill(KillNow(), 10, true);
            EXPECT_FLOAT_EQ(Research()->researchPoint, 1000);
            EXPECT_TRUE(NoteKept()) << "the refund is not on disk yet";
        } else {
            ASSERT_TRUE(Tap(CardPath(1) + "/SelectBtn"));
            Play(1.5);
            ASSERT_FALSE(ui.IsShown("ResearchChoose"));
            EXPECT_EQ(SilverPicks(), 1);
            EXPECT_TRUE(NoteKept()) << "the pick is not on disk yet";
            if (c.kill == Kill::OnceThePickIsOnDisk) {
                // The step that separates this case from the first one: the pick goes from handed
                // over to written, and the game gets the frame it needs to drop the note.
                SavesOnDisk();
                EXPECT_FALSE(NoteKept()) << "the pick is on disk: nothing is owed";
            }
        }
        // KillNow reads the disk before the relaunch begins, so the new launch starts from exactly
        // those files. This time the saves are not held, which lets the draw be settled for good.
        RelaunchAfterKill(KillNow(), 10);
        EXPECT_FLOAT_EQ(Research()->researchPoint, c.points);
        EXPECT_EQ(Research()->silverResearchNum, c.draws);
        EXPECT_EQ(SilverPicks(), c.picks);
        SavesOnDisk();
        EXPECT_FALSE(NoteKept()) << "settled, and on disk";
        EXPECT_EQ(SavedResearch("silverResearchNum"), std::to_string(c.draws));
    }
}

// Each case compares the state after the relaunch with the one before the draw. Points, draw
// counter and diamonds must go back together, or a player could gain or lose by quitting in the
// middle.
TEST_F(ResearchPanelTest, ADrawCutShortLeavesThePlayerWhereTheyStoodBeforeIt) {
    // Quitting (or a kill) in the middle of a draw gives it back: its
    // points, up to the limit, and the diamonds its re-rolls paid.
    struct Case {
        const char* what;
        bool reRoll;        // with the refresh bonus: 4 diamonds a re-roll
        bool reRollOnDisk;  // false: killed while the re-roll's save is held
        bool atTheLimit;    // started with a full pool, refilled during the draw
    } cases[] = {
        {"quit during the draw", false, true, false},
        {"quit after a paid re-roll", true, true, false},
        {"killed before the re-roll's pay reached the disk", true, false, false},
        {"the pool refilled to its limit during the draw", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        HoldGrowth();
        Launch();
        // Two draws of this bonus at 2 diamonds each pay 4 for a re-roll, so 100 diamonds become
        // 104 and must be 100 again after the draw is given back.
        Buff(110).buffGetTimes = 2;  // "刷新奖励": 2 diamonds a draw
        BuffSystem::Instance()->RecalculateAllModifiers();
        Store()->BaseResource()->diamondNum = 100;
        OpenResearch();
        const float limit = static_cast<float>(Research()->CurrentResearchLimit());
        const float points = c.atTheLimit ? limit : 1000;
        SetPoints(points);
        ASSERT_TRUE(Draw(kTierButtons[0]));
        EXPECT_FLOAT_EQ(Research()->researchPoint, points - 150);
        // The draw left the pool at limit - 150 and this fills it up again. Adding the 150 points
        // of the refund would reach limit + 150, so the refund has to stop at the limit.
        if (c.atTheLimit) Research()->researchPoint = limit;
        if (!c.reRollOnDisk) {
            ASSERT_EQ(SavedResearch("silverResearchNum"), "1") << "the charge is on disk";
            // Held after the charge is written and before the re-roll. The disk then knows of the
            // draw but not of the 4 diamonds, and the refund must not take away diamonds the save
            // does not contain.
            HoldSaves();
        }
        if (c.reRoll) {
            ASSERT_TRUE(Tap(std::string(kChoose) + "RefreshBtn2"));
            ASSERT_EQ(Store()->BaseResource()->diamondNum, 104);
            Play(1);
        }
        // The flag is also true for the cases without a re-roll; those end with a normal quit, in
        // which the game still saves.
        if (c.reRollOnDisk)
            RelaunchGame(30);
        else
            RelaunchAfterKill(KillNow(), 30);
        EXPECT_FLOAT_EQ(Research()->researchPoint, points) << "never above the limit";
        EXPECT_EQ(Research()->silverResearchNum, 0);
        EXPECT_EQ(Store()->BaseResource()->diamondNum, 100) << "the re-rolls' pay goes back with the draw";
        SavesOnDisk();
        EXPECT_FALSE(NoteKept());
        // Parsed instead of searched as text, so the value must be exactly 100 and a longer number
        // beginning with the same digits cannot pass. It also shows that the corrected sum was
        // saved, not just shown.
        EXPECT_EQ(nlohmann::json::parse(SavedText())["BaseResourceSave"]["diamondNum"], 100);
    }
}

TEST_F(ResearchPanelTest, ADrawWhoseCardsCannotBeShownIsGivenBackAndClosed) {
    HoldGrowth();
    Launch();
    OpenResearch();
    SetPoints(1000);
    // Paid, then nothing is left to deal by the time the draw panel arrives.
    ASSERT_TRUE(Tap(std::string(kScreen) + kTierButtons[0]));
    // Relies on the panel arriving some frames after the tap: the points are already paid at this
    // moment, and the cards are dealt later, during Play, from a tier that is now locked.
    LockTier(BuffType::Silver);
    Play(1);
    // A draw ends with a pick, and without cards there is none to make. Left open, it would cover
    // the research screen with no way out.
    EXPECT_FALSE(ui.IsShown("ResearchChoose")) << "the empty draw can be left";
    EXPECT_EQ(Research()->silverResearchNum, 0);
    EXPECT_FLOAT_EQ(Research()->researchPoint, 1000);
    EXPECT_EQ(ui.Text("TipsPanel/Describ"), "研究卡无法显示，已返还研究点");
    SavesOnDisk();
    EXPECT_FALSE(engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY));
}

TEST_F(ResearchPanelTest, ADrawWhosePanelCannotBeLoadedIsGivenBack) {
    HoldGrowth();
    Launch();
    OpenResearch();
    SetPoints(1000);
    // The draw panel has never been loaded, and now cannot be: its archive is
    // closed and the package folder holds none.
    ABMgr::Instance()->UnLoadAB("ui");
    // Must stay in scope until the end of the test, because the streaming assets path points into
    // it.
    testsupport::TempDir empty;
    engine::Application::SetStreamingAssetsPath(empty.path());
    engine::LogCapture log;
    ASSERT_TRUE(Tap(std::string(kScreen) + kTierButtons[0]));
    Play(1);
    EXPECT_FALSE(ui.IsShown("ResearchChoose"));
    EXPECT_EQ(Research()->silverResearchNum, 0);
    EXPECT_FLOAT_EQ(Research()->researchPoint, 1000);
    SavesOnDisk();
    EXPECT_FALSE(engine::Preferences::HasKey(ResearchLogic::OPEN_DRAW_KEY));
    // The mark that blocks a second request while a draw is opening has to be cleared on failure
    // too. If it stayed set, later presses would be taken for repeats and refused.
    EXPECT_FALSE(Screen()->IsDrawOpening()) << "the next draw can be asked for";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ResearchPanel] 研究卡面板无法打开"));
    // The refund is in the save as well as in memory, so a kill after this point would not bring
    // the charge back.
    EXPECT_EQ(SavedResearch("silverResearchNum"), "0");
}

// ---- the cards ----------------------------------------------------------------

TEST_F(ResearchPanelTest, CardsLandInSlotOrderAndAReRollFlipsTheCardToANewBonus) {
    Launch();
    OpenResearch();
    SetPoints(1000);
    ASSERT_TRUE(Tap(std::string(kScreen) + kTierButtons[0]));
    ASSERT_TRUE(archivetest::StepUntil([] { return testsupport::UiTestDriver::IsShown("ResearchChoose"); },
                                       1.0f / 60.0f, 60));
    ui.Frames(2);
    // The drop starts 300 above; the second card waits 0.2 s, the third 0.4 s.
    auto y = [this](int slot) { return CardAt(slot)->transform()->localPosition().y; };
    // Checked before the first call of y, which follows the card pointer without a test of its
    // own.
    ASSERT_TRUE(CardAt(1) && CardAt(2) && CardAt(3));
    // Together with the two frames above this stays below the second card's wait of 0.2 seconds,
    // so only the first card has moved. The next step brings the total past 0.2 but not yet to
    // 0.4, which frees the second card and still holds the third.
    engine::Engine::Step(0.15f);
    EXPECT_LT(y(1), 300.0f);
    EXPECT_FLOAT_EQ(y(2), 300.0f);
    EXPECT_FLOAT_EQ(y(3), 300.0f);
    engine::Engine::Step(0.2f);
    EXPECT_LT(y(2), 300.0f);
    EXPECT_FLOAT_EQ(y(3), 300.0f);
    Play(1.5);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_NEAR(y(slot), 0.0f, 0.01f) << "landed and shaken back, slot " << slot;
    EXPECT_FALSE(ui.IsShown(CardPath(1) + "/CardTimes")) << "a drawn card shows no count";

    // The re-roll: no refresh bonus owned, so no diamonds; the flip shows the back halfway.
    const int32_t diamonds = Store()->BaseResource()->diamondNum;
    engine::Random::SetSource([] { return 0.999; });  // the last bonus of the tier
    ASSERT_TRUE(Tap(std::string(kChoose) + "RefreshBtn1"));
    ui.Frames(1);
    ResearchCard* card = CardAt(1);
    // Single frames, so the flip can be caught in between: 16 / 60 is about 0.27 seconds, just
    // after the card has turned at 0.25 and well before it ends at 0.5. At that point the back is
    // showing and the title must be hidden.
    for (int i = 0; i < 16; ++i) engine::Engine::Step(1.0f / 60.0f);  // 0.27 s: past half of 0.5 s
    EXPECT_TRUE(ui.IsShown(CardPath(1) + "/CardBack"));
    EXPECT_FALSE(ui.IsShown(CardPath(1) + "/CardTitleTmp"));
    Play(1);
    EXPECT_FALSE(ui.IsShown(CardPath(1) + "/CardBack"));
    // The flip refills the existing object instead of creating another, so the pointer taken
    // before it stays valid and can be compared.
    EXPECT_EQ(card, CardAt(1)) << "the same card, filled again";
    EXPECT_NEAR(card->transform()->localScale().x, 1.0f, 1e-4f);
    const BuffData* last = BuffSystem::Instance()->GetAvailableBuffsByType(ResearchType::Silver).back();
    EXPECT_EQ(card->BuffId(), last->id);
    // Controls count slots from 1, the draw's own lists from 0: RefreshBtn1, CardPath(1),
    // CurrentBuffs()[0] and RefreshUsed(0) are the same slot.
    EXPECT_EQ(Choose()->CurrentBuffs()[0]->id, last->id);
    EXPECT_EQ(ui.Text(CardPath(1) + "/CardTitleTmp"), last->buffName);
    EXPECT_TRUE(Choose()->RefreshUsed(0));
    EXPECT_FALSE(Interactable(std::string(kChoose) + "RefreshBtn1")) << "one re-roll per slot";
    EXPECT_TRUE(Interactable(std::string(kChoose) + "RefreshBtn2"));
    EXPECT_EQ(Store()->BaseResource()->diamondNum, diamonds);

    // The pick takes exactly the re-rolled bonus.
    ASSERT_TRUE(Tap(CardPath(1) + "/SelectBtn"));
    Play(1.5);
    EXPECT_EQ(Buff(last->id).buffGetTimes, 1);
}

TEST_F(ResearchPanelTest, AReRollPaysTheRefreshBonusAndItsExtraChanceKeepsTheSlotOpen) {
    struct Case {
        int32_t diamondBonusDraws;  // "刷新奖励": 2 diamonds a draw
        int32_t chanceDraws;        // "刷新返还": +5 % a draw
        double roll;                // the uniform draw of the extra chance
        int32_t diamondsPerReRoll;
        bool slotStaysOpen;
    } cases[] = {
        {0, 0, 0.0, 0, false},
        {2, 0, 0.0, 4, false},
        {1, 1, 0.01, 2, true},
        {1, 1, 0.2, 2, false},
    };
    Launch();
    OpenResearch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diamondBonusDraws << " " << c.chanceDraws << " " << c.roll);
        // The card picked at the end of the previous case is cleared as well, so that only the two
        // bonuses set below are in force.
        for (BuffData& b : Buffs()) b.buffGetTimes = 0;
        Buff(110).buffGetTimes = c.diamondBonusDraws;
        Buff(116).buffGetTimes = c.chanceDraws;
        BuffSystem::Instance()->RecalculateAllModifiers();
        BuffSystem::Instance()->UpdateAllCaches();
        SetPoints(1000);
        ASSERT_TRUE(Draw(kTierButtons[0]));
        // Read after the draw and before the tap, so the difference is the pay of the re-roll
        // alone.
        const int32_t before = Store()->BaseResource()->diamondNum;
        int events = 0;
        struct Counter {
            int* n;
            void On() { ++*n; }
        } counter{&events};
        EventCenter::Instance()->AddEventListener(E_EventType::E_BaseResource_Updated, &counter, &Counter::On);
        const double roll = c.roll;
        // Fixed for this one tap and cleared right after, so the dealing of the cards stays
        // random. The second re-roll below is rolled freely too, which is why the state of its
        // button is not checked afterwards.
        engine::Random::SetSource([roll] { return roll; });
        ASSERT_TRUE(Tap(std::string(kChoose) + "RefreshBtn2"));
        engine::Random::SetSource({});
        // The listener is a local object and has to be taken off before it goes out of scope.
        // Doing so here also keeps the second re-roll out of the count of events.
        EventCenter::Instance()->RemoveEventListener(E_EventType::E_BaseResource_Updated, &counter, &Counter::On);
        EXPECT_EQ(Store()->BaseResource()->diamondNum, before + c.diamondsPerReRoll);
        // A re-roll that pays nothing must not announce a change of resources, and one that pays
        // announces it once.
        EXPECT_EQ(events, c.diamondBonusDraws > 0 ? 1 : 0);
        EXPECT_EQ(Interactable(std::string(kChoose) + "RefreshBtn2"), c.slotStaysOpen);
        if (c.slotStaysOpen) {
            // Lets the flip finish before the button is used again.
            Play(1);
            ASSERT_TRUE(Tap(std::string(kChoose) + "RefreshBtn2"));
            EXPECT_EQ(Store()->BaseResource()->diamondNum, before + 2 * c.diamondsPerReRoll) << "every re-roll pays";
        }
        if (c.diamondBonusDraws > 0)
            EXPECT_NE(SavedText().find("\"diamondNum\":" + std::to_string(Store()->BaseResource()->diamondNum)),
                      std::string::npos);
        Play(1);
        ASSERT_TRUE(Tap(CardPath(3) + "/SelectBtn"));
        Play(1.5);
    }
}

// Follows one gold bonus from the card to its effect: the row's count, the value the simulation
// reads through the modifier, and both again after a relaunch.
TEST_F(ResearchPanelTest, APickedBonusIsInForceAtOnceAndSaved) {
    HoldGrowth();
    Launch();
    OpenResearch();
    SetPoints(2000);
    // Weighted draw: 0 takes the first available gold bonus, "T恤设计团队".
    engine::Random::SetSource([] { return 0.0; });
    ASSERT_TRUE(Draw(kTierButtons[1]));
    engine::Random::SetSource({});
    ResearchCard* card = CardAt(3);
    ASSERT_NE(card, nullptr);
    const int32_t id = card->BuffId();
    BuffData& row = Buff(id);
    const auto modifier = BuffSystem::ModifierOf(row.buffEffect);
    // Has to be an ASSERT, because the optional is dereferenced on the next line.
    ASSERT_TRUE(modifier.has_value());
    const float before = BuffSystem::Instance()->GetModifiedValue(*modifier);
    EXPECT_EQ(card->PictureSource(), "buffAtlas1/" + std::to_string(row.pictureId)) << "its picture, by picture id";
    ASSERT_TRUE(Tap(CardPath(3) + "/SelectBtn"));
    // Shortly after the tap the card is still on screen. Its button must already be dead, or a
    // second tap during the animation could take the bonus twice.
    Play(0.2);
    EXPECT_FALSE(Interactable(CardPath(3) + "/SelectBtn")) << "one pick";
    EXPECT_FALSE(ui.IsShown(std::string(kChoose) + "CardSlot1")) << "the others make way";
    Play(1.5);
    EXPECT_EQ(row.buffGetTimes, 1);
    EXPECT_NE(BuffSystem::Instance()->GetModifiedValue(*modifier), before);
    RelaunchGame(5);
    // Looked up again by id instead of through row, because that reference points into the table
    // of the launch that has just been closed.
    EXPECT_EQ(Buff(id).buffGetTimes, 1) << "kept across a relaunch";
    // The draw took 700 of 2000 points. A launch that wrongly gave it back would show 2000 here.
    EXPECT_FLOAT_EQ(Research()->researchPoint, 1300) << "a settled draw is not given back";
}

// ---- the researched list ------------------------------------------------------

TEST_F(ResearchPanelTest, TheResearchedListShowsEachTierWithItsCountAndDropsLateCardsOfAnotherTab) {
    Launch();
    // Bonus 1 taken three times and bonus 7 once make four silver draws but two cards. The list
    // shows one card per bonus and puts the number of times on the card, such as 3/10.
    Buff(1).buffGetTimes = 3;
    Buff(7).buffGetTimes = 1;
    Buff(104).buffGetTimes = 2;
    BuffSystem::Instance()->RecalculateAllModifiers();
    BuffSystem::Instance()->UpdateAllCaches();
    OpenResearch();
    // The loop starts with gold, the tab already open at that point, so it also checks that
    // tapping the open tab neither doubles nor loses its cards.
    struct Tab {
        const char* toggle;
        const char* title;
        std::vector<std::pair<int32_t, std::string>> cards;  // id, count text
    } tabs[] = {
        {"GoldLable", "黄金研究计划", {{104, "2/5"}}},
        {"SilverLable", "白银研究计划", {{1, "3/10"}, {7, "1/10"}}},
        {"DiamondLable", "钻石研究计划", {}},
    };
    // The first show loads the card looks for the first time: a switch to the
    // gold tab right as it shows leaves the silver loads to arrive late.
    UIMgr::Instance()->ShowPanel<ResearchedList>(E_UILayer::Top, [](ResearchedList* list) {
        EXPECT_EQ(list->ShownTier(), BuffType::Silver);
        EXPECT_FALSE(list->IsComplete()) << "the silver cards are still on their way";
        testsupport::UiTestDriver::Find("ResearchedList/Tabs/GoldLable")->GetComponent<engine::Toggle>()->SetIsOn(true);
    });
    Play(1);
    EXPECT_EQ(ui.Text("ResearchedList/TierBar/ResearchTitleTmp"), "黄金研究计划");
    engine::GameObject* content = testsupport::UiTestDriver::Find("ResearchedList/ResearchCardScroll/Viewport/Content");
    ASSERT_NE(content, nullptr);
    // Counts the objects under the scroll area and not the list's own record, so a silver card
    // added late shows up even if the list has lost track of it.
    EXPECT_EQ(content->children().size(), 1u) << "no silver card came late";
    EXPECT_EQ(ui.Text("ResearchedList/TierBar/ResearchCardNum"), "数量：1");
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.toggle);
        ASSERT_TRUE(Tap(std::string("ResearchedList/Tabs/") + t.toggle));
        Play(1);
        EXPECT_EQ(ui.Text("ResearchedList/TierBar/ResearchTitleTmp"), t.title);
        EXPECT_EQ(ui.Text("ResearchedList/TierBar/ResearchCardNum"), "数量：" + std::to_string(t.cards.size()));
        auto& shown = List()->CurrentCards();
        ASSERT_EQ(shown.size(), t.cards.size());
        for (size_t i = 0; i < t.cards.size(); ++i) {
            auto* card = shown[i].Get()->GetComponent<ResearchCard>();
            EXPECT_EQ(card->BuffId(), t.cards[i].first);
            // Cards in this list are there to be read; a select button that worked would allow a
            // pick outside a draw.
            EXPECT_FALSE(card->IsSelectable());
            const std::string path = "ResearchedList/ResearchCardScroll/Viewport/Content/" + shown[i].Get()->name();
            EXPECT_TRUE(ui.IsShown(path + "/CardTimes"));
        }
        if (!t.cards.empty()) {
            auto* first = shown[0].Get()->GetComponent<ResearchCard>();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(ui.Text(testsupport::UiTestDriver::FullPath("ResearchedList/ResearchCardScroll/Viewport/Content/" +
                                                                  shown[0].Get()->name() + "/CardTimes")),
                      t.cards[0].second);
        }
    }
    // Each show starts on the silver tab, whatever was open last.
    ASSERT_TRUE(Tap("ResearchedList/Header/ReturnBtn"));
    // The last tab visited was diamond, so the silver tab found here comes from opening the list
    // and not from what was left on.
    ASSERT_TRUE(OpenDialog(std::string(kScreen) + "ResearchAlready", "ResearchedList"));
    EXPECT_TRUE(ui.IsOn("ResearchedList/Tabs/SilverLable"));
    EXPECT_EQ(ui.Text("ResearchedList/TierBar/ResearchTitleTmp"), "白银研究计划");
    EXPECT_EQ(List()->CurrentCards().size(), 2u);
}

// ---- the ad boost -------------------------------------------------------------

TEST_F(ResearchPanelTest, TheBoostIsBoughtWithAnAdRestoredAcrossARelaunchAndEndsOnce) {
    // With no ad card to spend, the confirm button offers a video, which the icon check below
    // relies on.
    Store()->AdData()->adCardNum = 0;
    Launch();
    OpenResearch();
    const std::string button = std::string(kScreen) + "ResearchAdBoostBtn";
    EXPECT_TRUE(ui.IsShown(button + "/ResearchAdTmp"));
    ASSERT_TRUE(OpenDialog(button, "ResearchAdBoost"));
    const AdData& ad = *Store()->AdData();
    const std::string c = "ResearchAdBoost/Frame/Content/";
    EXPECT_EQ(ui.Text(c + "ResearchAdDescribe"), "加速效果：科技点产生速度增加100%") << "the speed doubles";
    EXPECT_EQ(ui.Text(c + "ResearchAdLastTime"), textformat::Fmt("加速持续时间：{0:F0}天（约{1:F1}min）",
                                                                  ad.researchAdLastTime() * 12, ad.researchAdLastTime()));
    EXPECT_TRUE(ui.IsShown(c + "ConfirmBtn/AdIconImg"));
    const float speed = Research()->CurrentResearchSpeed();
    ASSERT_TRUE(Tap(c + "ConfirmBtn"));
    SettleAds();
    EXPECT_FALSE(ui.IsShown("ResearchAdBoost"));
    EXPECT_TRUE(Research()->isAdBoostActive);
    EXPECT_GT(Research()->CurrentResearchSpeed(), speed);
    EXPECT_FALSE(Interactable(button));
    EXPECT_TRUE(ui.IsShown(button + "/AdBoostLastTimeTmp"));
    // The table gives the length in minutes; the clock and the countdown work in seconds.
    const float length = ad.researchAdLastTime() * 60;
    EXPECT_EQ(SavedResearch("isAdBoostActive"), "true");

    // The minute away has to be shorter than the boost, because the test needs it still running at
    // the next launch.
    RelaunchGame(60);
    int ends = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&ends};
    // Registered after the relaunch, so it counts what the restored boost raises. Two timers, say
    // one from the launch and one from opening the screen, would make the count 2.
    EventCenter::Instance()->AddEventListener(E_EventType::E_ResearchAdBoost_End, &counter, &Counter::On);
    EXPECT_TRUE(Research()->isAdBoostActive) << "restored at start-up";
    OpenResearch();
    EXPECT_FALSE(Interactable(button));
    const std::string left = ui.Text(button + "/AdBoostLastTimeTmp");
    // A minute away, plus the few seconds the relaunch and the opening take.
    bool near = false;
    for (int k = 0; k <= 4; ++k) near = near || left == ResearchPanel::CountdownText(length - 60 - k);
    EXPECT_TRUE(near) << left << " for " << ResearchPanel::CountdownText(length - 60);
    // Plays what is left of the boost and 3 seconds more, so small differences in timing cannot
    // leave it running.
    Play(length - 60 + 3);
    EXPECT_FALSE(Research()->isAdBoostActive);
    EXPECT_EQ(ends, 1) << "one restored timer, one end";
    EXPECT_TRUE(Interactable(button));
    EXPECT_TRUE(ui.IsShown(button + "/ResearchAdTmp"));
    EXPECT_EQ(SavedResearch("isAdBoostActive"), "false");
    EventCenter::Instance()->RemoveEventListener(E_EventType::E_ResearchAdBoost_End, &counter, &Counter::On);
}

// Two presses in a row must cost one payment, whichever way it is paid. Later the dialog is opened
// while the boost runs, and another confirm must cost nothing.
TEST_F(ResearchPanelTest, ARunningBoostIsNotSoldAgainAndASecondConfirmSpendsNothing) {
    // Paid with an ad card (at once) or with a video (the dialog waits for it).
    struct Case {
        const char* what;
        int32_t cards;
    } cases[] = {{"an ad card", 2}, {"a video", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        Store()->AdData()->adCardNum = c.cards;
        // The videos already counted today are the base; the checks look at the increase and not
        // at a fixed number.
        const int32_t videos = Store()->AdData()->adTodayGetNum;
        Launch();
        OpenResearch();
        const std::string button = std::string(kScreen) + "ResearchAdBoostBtn";
        ASSERT_TRUE(OpenDialog(button, "ResearchAdBoost"));
        const std::string confirm = "ResearchAdBoost/Frame/Content/ConfirmBtn";
        EXPECT_TRUE(ui.IsShown(confirm + (c.cards > 0 ? "/AdCardIconImg" : "/AdIconImg")));
        engine::LogCapture log;
        ASSERT_TRUE(DoubleTap(confirm));
        // The second press never reaches the ad service: a video under way
        // keeps the confirm greyed until it ends.
        EXPECT_FALSE(Interactable(confirm));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "[AdManager"));
        SettleAds();
        // Starting with 2 cards leaves 1. Starting with none leaves 0, and the video counter goes
        // up by one instead.
        EXPECT_EQ(Store()->AdData()->adCardNum, std::max(0, c.cards - 1)) << "one card for one boost";
        EXPECT_EQ(Store()->AdData()->adTodayGetNum, videos + (c.cards > 0 ? 0 : 1)) << "one video for one boost";
        EXPECT_TRUE(Research()->isAdBoostActive);
        // The dialog reached again while the boost runs (the screen's button is greyed).
        UIMgr::Instance()->ShowPanel<ResearchAdBoost>(E_UILayer::Top);
        ui.Frames(2);
        EXPECT_FALSE(Interactable(confirm));
        // Invoke runs the handler although the button is greyed, so the refusal and its tip must
        // come from the handler itself.
        testsupport::UiTestDriver::Find(confirm)->GetComponent<engine::Button>()->onClick.Invoke();
        SettleAds();
        EXPECT_EQ(Store()->AdData()->adCardNum, std::max(0, c.cards - 1));
        EXPECT_EQ(Store()->AdData()->adTodayGetNum, videos + (c.cards > 0 ? 0 : 1));
        EXPECT_EQ(ui.Text("TipsPanel/Describ"), "研究加速进行中，结束后可再次加速");
    }
}

TEST_F(ResearchPanelTest, WithThePoolFullTheSpeedShownFollowsTheBoostAndTheDialogSaysWhatItAdds) {
    Store()->AdData()->adCardNum = 0;
    Launch();
    OpenResearch();
    const std::string speed = std::string(kScreen) + "PointPool/ResearchSpeed";
    // A full pool does not grow, so growth raises no event that would show the speed.
    SetPoints(static_cast<float>(Research()->CurrentResearchLimit()));
    EXPECT_EQ(ui.Text(speed), "研究速度：20点/天");
    ASSERT_TRUE(OpenDialog(std::string(kScreen) + "ResearchAdBoostBtn", "ResearchAdBoost"));
    EXPECT_EQ(ui.Text("ResearchAdBoost/Frame/Content/ResearchAdDescribe"), "加速效果：科技点产生速度增加100%");
    ASSERT_TRUE(Tap("ResearchAdBoost/Frame/Content/ConfirmBtn"));
    SettleAds();
    ASSERT_TRUE(Research()->isAdBoostActive);
    EXPECT_EQ(ui.Text(speed), "研究速度：40点/天") << "shown as the boost starts";
    Play(Store()->AdData()->researchAdLastTime() * 60 + 3);
    ASSERT_FALSE(Research()->isAdBoostActive);
    EXPECT_EQ(ui.Text(speed), "研究速度：20点/天") << "shown as the boost ends";
}

// Fractions are cut off, not rounded: 130.7 becomes 130 seconds, that is 2 minutes and 10, and
// 59.99 stays at 00:59. Minutes run past 59 because there is no hour field, and a negative time
// reads as 00:00.
TEST(ResearchCountdown, WholeMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{130.7, "02:10"}, {0, "00:00"}, {59.99, "00:59"}, {3600, "60:00"}, {-5, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(ResearchPanel::CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace researchtest

namespace researchtest {
namespace {

TEST_F(ResearchPanelTest, EveryBonusOfTheTableFindsItsPictureInItsAtlas) {
    Launch();
    // A shipped card, as the draw makes it.
    std::shared_ptr<engine::TemplateAsset> prefab;
    // The callback writes to a local variable and the result is checked on the next line with no
    // frame in between, so this form of the call has to deliver before it returns.
    ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
        "ui", "ResearchCard1", [&prefab](std::shared_ptr<engine::TemplateAsset> t) { prefab = std::move(t); }, true);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* go = prefab->Instantiate(nullptr);
    ResearchCard* probe = go ? go->GetComponent<ResearchCard>() : nullptr;
    ASSERT_NE(probe, nullptr);
    for (const BuffData& b : Buffs()) {
        // Goes through the same steps a card takes to its picture: the picture id chooses the
        // atlas, the id as text names the sprite in it, and the sprite's name must lead to a
        // loaded image. A new bonus whose picture is missing fails here with its id.
        const std::string atlas = probe->AtlasFor(b.pictureId);
        ASSERT_FALSE(atlas.empty()) << b.id << " picture " << b.pictureId;
        const engine::Sprite s = engine::SpriteAtlas::GetSprite(atlas, std::to_string(b.pictureId));
        ASSERT_FALSE(s.empty()) << b.id << " picture " << b.pictureId;
        EXPECT_NE(engine::ImageLibrary::Find(s.name()), nullptr) << s.name();
    }
}


// Every bonus of the table shows its whole description on each card look,
// the longest (the set bonuses, whose value comes last) included, in a box
// clear of the card's picture and button.
TEST_F(ResearchPanelTest, EveryCardShowsTheWholeDescriptionOfEachBonus) {
    Launch();
    struct Box {
        float left, bottom, right, top;
    };
    // Works out the edges from the centre and the size: a control at y 10 with a height of 40
    // spans -10 to 30. The boxes can be compared with each other because they are children of the
    // same card.
    auto boxOf = [](engine::GameObject* card, const char* child) {
        engine::GameObject* go = card->FindChild(child);
        auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        if (!rt) return Box{};
        const engine::Vec2 at = rt->anchoredPosition(), size = rt->sizeDelta();
        return Box{at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
    };
    // The comparisons are strict, so two boxes that merely share an edge do not count as
    // overlapping.
    auto overlap = [](const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    for (const char* look : {"ResearchCard1", "ResearchCard2", "ResearchCard3"}) {
        std::shared_ptr<engine::TemplateAsset> prefab;
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", look, [&prefab](std::shared_ptr<engine::TemplateAsset> t) { prefab = std::move(t); }, true);
        ASSERT_NE(prefab, nullptr) << look;
        engine::GameObject* go = prefab->Instantiate(nullptr);
        ResearchCard* card = go ? go->GetComponent<ResearchCard>() : nullptr;
        ASSERT_NE(card, nullptr) << look;
        const Box describe = boxOf(go, "CardDescribeTmp");
        EXPECT_FALSE(overlap(describe, boxOf(go, "BuffImg"))) << look << ": the description under the picture";
        EXPECT_FALSE(overlap(describe, boxOf(go, "SelectBtn"))) << look << ": the description above the button";
        auto* label = go->FindChild("CardDescribeTmp")->GetComponent<engine::TextGraphic>();
        ASSERT_NE(label, nullptr);
        for (const BuffData& b : Buffs()) {
            // One card is filled again for each bonus, so this also shows that no text of the
            // previous bonus stays behind. The callback is empty because nothing is picked here.
            card->Initialize(b, [] {});
            std::string shown;
            // The label holds its text in pieces, which are joined before the comparison. Spaces
            // are taken out of both sides, so a difference in spacing alone does not fail the
            // check, while a missing character does.
            for (const engine::TextRun& run : label->runs()) shown += run.text;
            std::string whole = b.FullDescription();
            std::erase(shown, ' ');
            std::erase(whole, ' ');
            EXPECT_EQ(shown, whole) << look << " bonus " << b.id;
        }
        // Removes this look's card before the next is created; these cards are made by the test
        // and belong to no panel that would clear them away.
        engine::Destroy(go);
    }
}

}  // namespace
}  // namespace researchtest
