// The screens before a battle, through the real panels: the chapter list's
// states, the challenge confirmation's conditions and fee, the line-up
// picker, the versus intro.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/battle/BattleLogic.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/BattleFormationPanel.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/EnemyConfirmPanel.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/battle/PkPanel.h"

namespace battletest {
namespace {

using UI = testsupport::UiTestDriver;

// The path ends in a slash so that an entry's name can be appended directly.
std::string Slot(int k) { return std::string(BattleScreensTest::kContent) + "ChapterSlot" + std::to_string(k) + "/"; }

// ---------------------------------------------------------------- chapter list

struct ChapterCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores, as googletest demands.
    const char* name;
    int beatenUpTo;                // rivals 1..n beaten (5 per chapter)
    std::vector<const char*> entries;  // entry of chapters 1..8
    const char* currentProgress;   // "ProgressTmp" of the current chapter ("" without one)
};

// Joins the screens fixture with a table row, so that one test body can drive the real panels for
// each progress state.
class ChapterListStates : public BattleScreensTest, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterListStates, EachChapterShowsItsState) {
    const ChapterCase& c = GetParam();
    // Progress is set before the game's screens open, so the list is built from it the first time.
    DefeatUpTo(c.beatenUpTo);
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        // Chapters count from 1, the vector from 0.
        const std::string entry = Slot(k) + c.entries[static_cast<size_t>(k - 1)];
        EXPECT_TRUE(UI::IsShown(entry)) << entry;
        EXPECT_EQ(UI::Find(Slot(k))->childCount(), 1) << "one entry per slot";
        EXPECT_EQ(UI::Text(entry + "/ChapterNum"), (k < 10 ? "0" : "") + std::to_string(k));
        // Progress is compared just for the current chapter. In the row with no current chapter,
        // the empty text is therefore never looked at.
        if (std::string(c.entries[static_cast<size_t>(k - 1)]) == "ChapterCurrent")
            EXPECT_EQ(UI::Text(entry + "/ProgressTmp"), c.currentProgress);
    }
    EXPECT_EQ(UI::Text(Slot(1) + c.entries[0] + "/ChapterName"), "初出茅庐");
    // A refresh event rebuilds, still one entry per slot.
    Chapters()->UpdateAllChapters();
    // The second rebuild would show entries piling up if the old ones were not removed; the frame
    // after it lets pending work settle before the children are counted.
    Chapters()->UpdateAllChapters();
    ui.Frames(1);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(UI::Find(Slot(k))->childCount(), 1);
    // Locked and passed entries have nothing to click.
    if (std::string(c.entries[7]) == "ChapterLocked") EXPECT_FALSE(ui.CanClick(Slot(8) + "ChapterLocked"));
}

// Five rivals make a chapter. Three beaten leave chapter 1 current at 3/5; five pass it and make
// chapter 2 current at 0/5; forty, which is 8 times 5, pass the last one, and no chapter is
// current.
INSTANTIATE_TEST_SUITE_P(
    Table, ChapterListStates,
    ::testing::Values(
        ChapterCase{"fresh", 0, {"ChapterCurrent", "ChapterLocked", "ChapterLocked", "ChapterLocked", "ChapterLocked",
                                 "ChapterLocked", "ChapterLocked", "ChapterLocked"}, "0/5"},
        ChapterCase{"midChapter", 3, {"ChapterCurrent", "ChapterLocked", "ChapterLocked", "ChapterLocked",
                                      "ChapterLocked", "ChapterLocked", "ChapterLocked", "ChapterLocked"}, "3/5"},
        ChapterCase{"chapterOnePassed", 5, {"ChapterPassed", "ChapterCurrent", "ChapterLocked", "ChapterLocked",
                                            "ChapterLocked", "ChapterLocked", "ChapterLocked", "ChapterLocked"}, "0/5"},
        ChapterCase{"allPassed", 40, {"ChapterPassed", "ChapterPassed", "ChapterPassed", "ChapterPassed",
                                      "ChapterPassed", "ChapterPassed", "ChapterPassed", "ChapterPassed"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleScreensTest, ChapterListScrollsToTheCurrentChapterAndNeverToNowhere) {
    // Thirty beaten rivals are six full chapters, so chapter 7 is current.
    DefeatUpTo(30);
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ui.Frames(2);
    const float deep = Chapters()->LastScrollPosition();
    // Checked for being finite first, because a NaN would otherwise fail the comparison below with
    // a less telling message.
    EXPECT_TRUE(std::isfinite(deep));
    EXPECT_LT(deep, 0.6f) << "chapter 7 lies far down the list";

    // Content no taller than its view: the list does not scroll (no NaN place).
    ASSERT_TRUE(Tap("EnemyPanel/Header/ReturnBtn"));
    auto* scroll = UI::Find("EnemyPanel/ChapterScroll")->GetComponent<engine::ScrollRect>();
    // Content as tall as the viewport leaves a scroll range of zero. A position worked out by
    // dividing by that range would not be a number, so both the remembered and the real position
    // are checked after reopening.
    scroll->content()->SetSizeDelta({0, scroll->viewport()->rect().height});
    ASSERT_TRUE(OpenChapterList());
    ui.Frames(2);
    EXPECT_TRUE(std::isfinite(Chapters()->LastScrollPosition()));
    EXPECT_TRUE(std::isfinite(scroll->verticalNormalizedPosition()));
}

TEST_F(BattleScreensTest, OnlyTheCurrentChapterOpensItsRivals) {
    DefeatUpTo(5);
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    // The capture must exist before the click, or the refusal's message would be missed.
    engine::LogCapture log;
    // Called on the panel directly, since a passed entry offers nothing to click; this way the
    // handler's own check is tested.
    Chapters()->OnChapterClick(1);  // a passed chapter: refused
    EXPECT_TRUE(log.Contains("尝试点击章节 1，但当前活跃章节是 2。操作被忽略。"));
    ASSERT_TRUE(OpenChapter(2));
    EXPECT_EQ(Confirm()->CurrentChapterId(), 2);
    // Five rivals are beaten, so the first one of chapter 2 has id 6 and is selected on opening.
    EXPECT_EQ(Confirm()->CurrentEnemy()->id, 6);
    EXPECT_TRUE(UI::IsShown("EnemyPanel")) << "the list stays underneath";
}

// ---------------------------------------------------------------- challenge confirmation

struct ConfirmCase {
    const char* name;
    int select;                 // enemy position clicked (0: the one selected on opening)
    std::vector<int> lineUp;    // saved line-up
    // Measured against the fee of the selected rival, which is 5 for the first one.
    int diamonds;
    bool interactable;
    // The tip speaks of the missing line-up; the text below it speaks of the order of rivals. A
    // row thus shows which condition failed by which of the two is filled.
    const char* tip;
    const char* describe;
};

// Joins the screens fixture with one row of line-up, diamonds and chosen rival.
class ConfirmStates : public BattleScreensTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmStates, TheChallengeButtonStatesItsCondition) {
    const ConfirmCase& c = GetParam();
    // Line-up and diamonds go into the store before the screens open, because the confirmation
    // takes its first line-up from the saved one.
    Store()->PlayerBattleData()->LastFormation = c.lineUp;
    Store()->BaseResource()->diamondNum = c.diamonds;
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    // Positions count from 1, so 0 can stand for leaving the panel's own selection alone.
    if (c.select > 0) ASSERT_TRUE(Tap("EnemyConfirmPanel/EnemyList/Enemy" + std::to_string(c.select)));
    ui.Frames(1);
    auto* button = UI::Find("EnemyConfirmPanel/Bottom/ChallengeBtn")->GetComponent<engine::Button>();
    EXPECT_EQ(button->interactable(), c.interactable);
    EXPECT_EQ(UI::Text("EnemyConfirmPanel/Bottom/ChallengeTipTmp"), c.tip);
    EXPECT_EQ(UI::Text("EnemyConfirmPanel/Bottom/ChallengeDescribeText"), c.describe);
    // The fee is shown whether or not the button can be pressed: 5 for the first rival, 6 for the
    // second.
    EXPECT_EQ(UI::Text("EnemyConfirmPanel/Bottom/ChallengeBtn/CallengeGoldNumTmp"),
              c.select == 2 ? "6" : "5");
}

// The first row meets each condition and the others break one apiece: no line, 4 diamonds against
// a fee of 5, and the second rival while the first is unbeaten. Too few diamonds disable the
// button without any text. The describing text is a single space when it has nothing to say, not
// empty.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfirmStates,
    ::testing::Values(ConfirmCase{"ready", 0, {0, 1}, 100, true, "", " "},
                      ConfirmCase{"noLine", 0, {}, 100, false, "需要选择至少一条产线", " "},
                      ConfirmCase{"tooPoor", 0, {0}, 4, false, "", " "},
                      ConfirmCase{"notNext", 2, {0}, 100, false, "", "需要先击败前一个敌人"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleScreensTest, ConfirmationShowsTheRivalTheLineUpAndTheHelpOnce) {
    // Three entries on purpose, one more than the rival allows, to see the saved line-up cut on
    // opening.
    Store()->PlayerBattleData()->LastFormation = {1, 0, 0};
    OpenWithLines(2);
    ASSERT_TRUE(Tap("BottomResource/BottomChoice3"));
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(Tap(Slot(1) + "ChapterCurrent"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("HelpBattellePanel"); }, 2)) << "the help the first time";
    // The flag is set as soon as the help appears, before the player confirms it.
    EXPECT_TRUE(Store()->PlayerBattleData()->hasShownBattleHelp);
    ASSERT_TRUE(Tap("HelpBattellePanel/Frame/Content/ConfirmBtn"));
    ui.Frames(1);
    const std::string i = "EnemyConfirmPanel/EnemyInfo/";
    EXPECT_EQ(UI::Text(i + "CurrentEnemyName"), "敌人1-1");
    EXPECT_EQ(UI::Text(i + "EnemyTotalPowerTmp"), "总战斗力: 1.87K");
    EXPECT_EQ(UI::Text(i + "BattleTimeText"), "限时战斗：60秒");
    // This counts the rival being faced, so it starts at 1/5, whereas the chapter list counts
    // beaten rivals and shows 0/5 at the same moment.
    EXPECT_EQ(UI::Text(i + "ChapterProgressText"), "当前进度：1/5");
    EXPECT_EQ(UI::Text(i + "EnemyClothPower1"), "纯棉T恤战力：805");
    // This rival has a single garment, so the second row stays hidden.
    EXPECT_FALSE(UI::IsShown(i + "EnemyClothPower2"));
    // Rival 1-1 allows two lines: the saved three are cut to two, the third slot locked.
    EXPECT_EQ(Confirm()->SelectedProductLines(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(UI::IsShown("EnemyConfirmPanel/LineUp/LineBtn3/LockLineImg"));
    EXPECT_NE(UI::Text("EnemyConfirmPanel/LineUp/LineBtn1/LineDpsText").find("耐磨工装战力: "), std::string::npos);
    // Closed and opened again: no second help.
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Header/EnemyConfirmReturnBtn"));
    ASSERT_TRUE(OpenChapter(1));
    ui.Frames(3);
    EXPECT_FALSE(UI::IsShown("HelpBattellePanel"));
    // The help button: one click, one help, one click sound.
    ASSERT_TRUE(ui.Click("EnemyConfirmPanel/Header/HelpBtn"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("HelpBattellePanel"); }, 2));
    ASSERT_TRUE(ui.Click("HelpBattellePanel/Frame/CloseBtn"));
    EXPECT_EQ(FreshNormalClicks(), 1);
    EXPECT_FALSE(UI::IsShown("HelpBattellePanel"));
}

TEST_F(BattleScreensTest, TheFeeIsPaidOnlyForAChallengeWhoseIntroArrives) {
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    // Read after the confirmation has opened, so any later difference comes from the challenge
    // itself.
    const int before = Diamonds();
    // The versus intro never arrives (its load is dropped): no fee, no battle.
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Bottom/ChallengeBtn"));
    // Hidden in the same step as the tap, before a frame can deliver the panel. The fee must
    // therefore hang on the intro's arrival, not on the click.
    UIMgr::Instance()->HidePanel<PkPanel>(true);
    ui.Wait(3);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_TRUE(UI::IsShown("EnemyConfirmPanel")) << "the player can try again";
    // The next challenge pays its fee (truncated) once, saved.
    ASSERT_TRUE(StartChallenge());
    EXPECT_EQ(Diamonds(), before - 5);
    // Looks into the written save as well, since a fee held only in memory would come back after a
    // restart.
    EXPECT_NE(Saved().find("\"diamondNum\":" + std::to_string(before - 5)), std::string::npos);
    EXPECT_FALSE(UI::IsShown("EnemyConfirmPanel"));
    EXPECT_TRUE(UI::IsShown("EnemyPanel"));
}

TEST_F(BattleScreensTest, TheDebugJumpIsADeveloperTool) {
    // Twelve beaten rivals are two chapters and two rivals of the third, so chapter 3 is the one
    // that opens.
    DefeatUpTo(12);
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(3));
    EXPECT_FALSE(UI::IsShown("EnemyConfirmPanel/CheatGroup")) << "off without the setting";
    // The group is hidden, so the handler is called directly: it has to refuse by itself and not
    // rely on the button being out of reach.
    Confirm()->OnCheatConfirm();
    EXPECT_FALSE(Confirm()->IsCheatModeActive());
}

TEST_F(BattleScreensTest, WithCheatsOnTheJumpReachesABeatenRival) {
    // The setting is switched on before the screens open, as the confirmation is expected to show
    // the group right away.
    SetCheats(true);
    Store()->PlayerBattleData()->LastFormation = {0};
    DefeatUpTo(12);
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(3));
    ASSERT_TRUE(UI::IsShown("EnemyConfirmPanel/CheatGroup"));
    struct Jump {
        const char* input;
        const char* status;
    };
    // The order matters: seven inputs are refused, and the last one succeeds and leaves rival 2
    // selected for the checks after the loop. The refusals go from empty and malformed text to a
    // chapter, a position and an id that do not exist. The spaces around "1-2" show that the input
    // is trimmed.
    for (const Jump& j : {Jump{"", "请输入章节-敌人格式（如：3-5）或直接输入敌人ID"},
                          Jump{"3-", "输入格式错误！请使用：章节-敌人位置（如：3-5）或直接输入敌人ID"},
                          Jump{"1-2-3", "输入格式错误！请使用：章节-敌人位置（如：3-5）或直接输入敌人ID"},
                          Jump{"9-1", "章节9不存在！当前共有8个章节"},
                          Jump{"1-7", "章节1第7个敌人不存在！该章节共有5个敌人"},
                          Jump{"abc", "输入格式错误！请输入有效的敌人ID或使用章节-位置格式（如：3-5）"},
                          Jump{"99", "敌人ID 99 不存在！"},
                          Jump{" 1-2 ", "成功跳转到章节1第2个敌人：1-2（ID:2）"}}) {
        SCOPED_TRACE(j.input);
        // The field is filled directly, and the confirm button is then tapped like a player would.
        UI::Find("EnemyConfirmPanel/CheatGroup/CheatInputField")->GetComponent<engine::InputField>()->SetText(j.input);
        ASSERT_TRUE(Tap("EnemyConfirmPanel/CheatGroup/CheatConfirmBtn"));
        EXPECT_EQ(UI::Text("EnemyConfirmPanel/CheatGroup/CheatStatusText"), j.status);
    }
    EXPECT_TRUE(Confirm()->IsCheatModeActive());
    EXPECT_EQ(Confirm()->CurrentEnemy()->id, 2);
    // Rival 2 is among the twelve beaten, and yet the button can be pressed: the jump lifts the
    // order of rivals. One line and enough diamonds are still given.
    EXPECT_TRUE(UI::Find("EnemyConfirmPanel/Bottom/ChallengeBtn")->GetComponent<engine::Button>()->interactable());
    // The status message clears itself; a little over three seconds is enough for it to be gone.
    ui.Wait(3.1f);
    EXPECT_EQ(UI::Text("EnemyConfirmPanel/CheatGroup/CheatStatusText"), "");
}

// ---------------------------------------------------------------- line-up picker

TEST_F(BattleScreensTest, ThePickerChoosesSortsAndRemembersItsOrder) {
    DefeatUpTo(5);  // chapter 2: three positions
    OpenWithLines(4);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(2));
    ASSERT_TRUE(Tap("EnemyConfirmPanel/LineUp/LineBtn1"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("BattleFormationPanel"); }, 2));
    // Lets the entrance animation finish, so that the scale checked below is the final one and the
    // taps land.
    ui.Wait(1.5f);
    BattleFormationPanel* picker = Picker();
    // Four lines opened, and the fourth's level opened the fifth.
    ASSERT_EQ(picker->SpawnedItems().size(), 5u);
    for (const auto& item : picker->SpawnedItems())
        EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.3f) << "the entrance keeps the items' scale";
    const std::string items = "BattleFormationPanel/Frame/Content/FormationScroll/Viewport/Content/FashionItem_";
    for (int line : {0, 1}) ASSERT_TRUE(Tap(items + std::to_string(line)));
    EXPECT_EQ(picker->SelectedLines(), (std::vector<int>{0, 1, -1}));
    ASSERT_TRUE(Tap(items + "0"));
    EXPECT_EQ(picker->SelectedLines(), (std::vector<int>{-1, 1, -1}));
    ASSERT_TRUE(Tap(items + "3"));
    EXPECT_EQ(picker->SelectedLines(), (std::vector<int>{3, 1, -1}));
    EXPECT_TRUE(UI::IsShown(items + "3/SelectedImg"));
    EXPECT_TRUE(UI::IsShown("BattleFormationPanel/Frame/Content/Position1/3")) << "the garment in its position";

    // By power: the dearest line first; the choice stays.
    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/Content/PowerBtn"));
    EXPECT_EQ(engine::Preferences::GetInt(BattleFormationPanel::SORT_MODE_KEY, -1), 1);
    // Sorting puts the items in a new order, so their number is checked again for lost or doubled
    // ones.
    ASSERT_EQ(picker->SpawnedItems().size(), 5u);
    EXPECT_EQ(picker->SpawnedItems().front()->name(), "FashionItem_3") << "the dearest line (the fifth is new)";
    EXPECT_TRUE(UI::IsShown(items + "3/SelectedImg"));
    EXPECT_TRUE(UI::IsShown("BattleFormationPanel/Frame/Content/PowerBtn/PowerConfirmImg"));

    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/Content/FormationConfirmBtn"));
    ui.Frames(2);
    // Positions are handed over as they stand, including the -1 of the empty third one, and the
    // same list goes into the player's data.
    EXPECT_EQ(Confirm()->SelectedProductLines(), (std::vector<int>{3, 1, -1}));
    EXPECT_EQ(Store()->PlayerBattleData()->LastFormation, (std::vector<int>{3, 1, -1}));
    EXPECT_FALSE(picker->onFormationConfirmedCallback) << "the opener's handler goes with the closing";
}

TEST_F(BattleScreensTest, ClosingThePickerKeepsTheLineUpAndForgetsTheOpener) {
    Store()->PlayerBattleData()->LastFormation = {0};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(Tap("EnemyConfirmPanel/LineUp/LineBtn1"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("BattleFormationPanel"); }, 2));
    ui.Wait(1);
    // Chosen but never confirmed, so it must not reach the line-up.
    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/Content/FormationScroll/Viewport/Content/FashionItem_1"));
    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/CloseBtn"));
    EXPECT_EQ(Confirm()->SelectedProductLines(), (std::vector<int>{0, -1}));
    EXPECT_FALSE(Picker()->onFormationConfirmedCallback);
    // Its opener gone, a later confirm goes out as the event, to whoever hears it.
    UIMgr::Instance()->HidePanel<EnemyConfirmPanel>(true);
    ui.Frames(1);
    // Opened without an opener this time, so no handler is set. The tap has to go through without
    // one.
    UIMgr::Instance()->ShowPanel<BattleFormationPanel>(E_UILayer::UpperTop);
    ui.Frames(2);
    ASSERT_TRUE(Tap("BattleFormationPanel/Frame/Content/FormationConfirmBtn"));
}

// ---------------------------------------------------------------- versus intro

TEST_F(BattleScreensTest, TheVersusIntroPlaysPreparesTheBattleAndGoes) {
    DefeatUpTo(2);  // rival 1-3 is the chapter's boss
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Bottom/ChallengeBtn"));
    // The intro is loaded after the tap, so the test waits for the panel to exist before reading
    // its texts.
    ASSERT_TRUE(StepUntil([this] { return Versus() != nullptr; }, 1));
    ui.Frames(1);
    EXPECT_EQ(UI::Text("PkPanel/EnemyInfo/EnemyNameText"), "敌人：1-3");
    EXPECT_TRUE(UI::IsShown("PkPanel/PkBossImg"));
    EXPECT_FALSE(UI::IsShown("PkPanel/PkNormalImg"));
    EXPECT_TRUE(UI::IsShown("PkPanel/EnemyInfo/EnemyPictures/BossImage1"));
    EXPECT_NE(UI::Text("PkPanel/PlayerInfo/PlayerTotalPowerTmp").find("玩家总战斗力: "), std::string::npos);
    // The transform comes back as its base type; the anchored position belongs to the rectangle
    // type.
    auto* block = dynamic_cast<engine::RectTransform*>(UI::Find("PkPanel/EnemyInfo")->transform());
    EXPECT_LT(block->anchoredPosition().x, -500) << "starts off screen";
    // Long enough for the slide and its bounce, yet short enough that the intro is still there for
    // the checks below.
    ui.Wait(1.0f);
    EXPECT_NEAR(block->anchoredPosition().x, 0, 1) << "home after the bounce";
    EXPECT_TRUE(Versus()->BattlePanelPreloaded());
    EXPECT_FALSE(Battle()->gameObject()->activeSelf()) << "prepared behind the intro";
    ASSERT_TRUE(StepUntil([this] { return Versus() == nullptr; }, 3)) << "destroyed after use";
    // The battle is already built but inactive at this point; it starts running once the intro has
    // gone.
    ASSERT_TRUE(StepUntil([this] { return Battle()->IsBattleRunning(); }, 1));
}

TEST_F(BattleScreensTest, ABattleStartsEvenWhenTheIntrosFadeIsCutShort) {
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Bottom/ChallengeBtn"));
    // The intro may not exist yet in the first steps, so both pointers are tested before the alpha
    // is read. An alpha below 1 tells that fading has begun.
    ASSERT_TRUE(StepUntil([this] {
        PkPanel* pk = Versus();
        auto* group = pk ? pk->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        return group && group->alpha() < 1.0f;
    }, 5)) << "the fade began";
    // Stops the fade halfway. The start of the battle must not depend on the tween running to its
    // end, or the player would be stuck on the intro.
    engine::Tweens::KillTarget(Versus()->gameObject()->GetComponent<engine::CanvasGroup>());
    // The battle panel may still be absent while waiting, hence the null test first.
    ASSERT_TRUE(StepUntil([this] { return Battle() && Battle()->IsBattleRunning(); }, 2));
    EXPECT_EQ(Versus(), nullptr);
}

TEST_F(BattleScreensTest, AVersusIntroGoneBeforeTheBattlePanelArrivesPreparesNothing) {
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Bottom/ChallengeBtn"));
    // Stops in the gap between the request for the battle panel and its arrival, the moment when
    // the intro still has a callback pending.
    ASSERT_TRUE(StepUntil([] { return UIMgr::Instance()->IsLoading("EnemyBattlePanel"); }, 3));
    UIMgr::Instance()->HidePanel<PkPanel>(true);
    ui.Wait(1);
    // The panel arrives all the same, as its load is not cancelled with the intro; it just has no
    // battle logic, because nobody prepared one.
    ASSERT_NE(Battle(), nullptr);
    EXPECT_EQ(Battle()->GetBattleLogic(), nullptr) << "the intro's callback found it gone";
}

}  // namespace
}  // namespace battletest
