// The battle screen on the real tables and save, seeded: whole battles won,
// lost and ended by time, the flights and their landings, the popups of each
// kind, the shakes and the end, and the faults the screen must not have.
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/BattleEffectData.h"
#include "game/battle/BattleLogic.h"
#include "game/battle/BattleSimulator.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/runtime/SettingData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/BattleResultPanel.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/ChallengeFee.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/EnemyConfirmPanel.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/main/MainScreenLinks.h"

namespace battletest {
namespace {

using UI = testsupport::UiTestDriver;

// Adds to the shared fixture the two things nearly every case needs: a way into a running, seeded
// battle and a way to write the shake setting before the game opens.
class BattleScreenTest : public BattleScreensTest {
protected:
    // Through the screens to a running battle of rival 1-1 with `lines`.
    void Fight(const std::vector<int>& lines, int level, uint64_t seed = 11) {
        // The line-up goes into the store before the game opens, so the confirmation screen
        // already holds it and the picker is not needed. OpenWithLines always grows two products,
        // so `lines` may name 0 and 1 whichever of them fights.
        Store()->PlayerBattleData()->LastFormation = lines;
        OpenWithLines(2, level);
        ASSERT_TRUE(OpenChapterList());
        ASSERT_TRUE(OpenChapter(1));
        // The seed has to be in place before the challenge is tapped, because the battle that uses
        // it is made on the way through StartChallenge.
        EnemyBattlePanel::SeedNextBattle(seed);
        ASSERT_TRUE(StartChallenge());
    }
    // Writes a settings table of one row, with the other settings at their defaults. Tests call it
    // before Fight, so the value is saved by the time the game opens.
    void ShakeSetting(bool on) {
        SettingData s;
        s.isShakeOn = on;
        ASSERT_TRUE(JsonMgr::Instance()->SaveData(std::vector<SettingData>{s}, "tbsettingdata", JsonType::ObjectMapper));
    }
};

// ---------------------------------------------------------------- whole battles

struct BattleCase {
    const char* name;
    std::vector<int> lines;
    int level;
    float battleTime;  // 0: the table's
    bool won;
    // The clock decides the battle, not a death, so both sides must still have health at the end.
    bool byTime;
};

// Plays one battle per row of the table through the real screens; the row says how it is set up
// and how it must end.
class WholeBattles : public BattleScreenTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(WholeBattles, EveryThrowLandsOnceAndTheEndIsRecorded) {
    const BattleCase& c = GetParam();
    // Rival hands out the store's own row, so the shorter time reaches the battle only if it is
    // written before Fight prepares one. A case with 0 leaves the table's time alone.
    if (c.battleTime > 0) Rival(1)->BattleTime = static_cast<int32_t>(c.battleTime);
    Fight(c.lines, c.level);
    EnemyBattlePanel* battle = Battle();
    ASSERT_NE(battle, nullptr);
    // Read after the challenge has started, so the fee is already gone: 100 diamonds less 5 leaves
    // 95, and 95 must still be there when the result shows.
    const int before = Diamonds();
    // Step to the end, watching every frame: one object per flight.
    bool ended = false;
    // 5400 frames are 90 s at 60 frames a second, more than the 60 s the table gives this battle,
    // so running out of frames means the battle hangs.
    for (int f = 0; f < 60 * 90 && !ended; ++f) {
        std::set<engine::GameObject*> seen;
        // The insert reports false when the object is already in the set, that is, when two
        // flights in the same frame move one garment.
        for (const auto& p : battle->ActiveProjectiles()) EXPECT_TRUE(seen.insert(p.Get()).second) << "two flights, one object";
        ui.Frames(1);
        ended = !battle->IsBattleRunning();
    }
    ASSERT_TRUE(ended);
    BattleLogic* logic = battle->GetBattleLogic();
    EXPECT_EQ(logic->PlayerWon(), c.won);
    // Each throw must end in exactly one of two counts, landed or dropped unlanded when the battle
    // stopped. No term for garments in the air is needed here, because the list of flights must be
    // empty by now.
    EXPECT_EQ(battle->LandingCount() + battle->UnlandedCount(), battle->ThrowCount());
    EXPECT_GT(battle->LandingCount(), 0);
    EXPECT_TRUE(battle->ActiveProjectiles().empty());
    EXPECT_TRUE(battle->ActiveDamageNumbers().empty());
    if (c.byTime) {
        EXPECT_LE(logic->GetBattleTime(), 0.0f) << "the time ran out";
        EXPECT_GT(logic->GetCurrentEnemyHealth(), 0);
        EXPECT_GT(logic->GetCurrentPlayerHealth(), 0);
    }
    // Landings and health are noted in the frame the loop stops and compared again once the result
    // is up, so a garment landing during the defeat effect would show as a difference.
    const int landings = battle->LandingCount();
    const double enemyHp = logic->GetCurrentEnemyHealth();
    // Recorded before the result shows: saved, and every screen agrees.
    EXPECT_EQ(Rival(1)->IsDefeated, c.won);
    // The search matches any rival's row. That is enough because the save is new: a lost battle
    // must leave no beaten rival in it at all.
    EXPECT_EQ(Saved().find("\"IsDefeated\":true") != std::string::npos, c.won);
    // A victory moves the confirmation on to rival 2 at once, before the result panel is shown; a
    // defeat keeps it on rival 1.
    EXPECT_EQ(Confirm()->CurrentEnemy()->id, c.won ? 2 : 1);
    ASSERT_TRUE(FinishBattle(2));
    EXPECT_EQ(battle->LandingCount(), landings) << "nothing lands after the end";
    EXPECT_EQ(logic->GetCurrentEnemyHealth(), enemyHp);
    EXPECT_EQ(UI::IsShown("BattleResultPanel/SuccessResult"), c.won);
    EXPECT_EQ(UI::IsShown("BattleResultPanel/FailResult"), !c.won);
    EXPECT_FALSE(battle->gameObject()->activeSelf());
    EXPECT_EQ(Diamonds(), before) << "the fee was paid at the start, nothing more yet";
    EXPECT_EQ(UI::Text(std::string(kContent) + "ChapterSlot1/ChapterCurrent/ProgressTmp"), c.won ? "1/5" : "0/5");
}

// Two products at level 45 beat the rival, one at level 1 loses, and two at level 25 with a 4 s
// clock leave both sides alive. The last argument turns the case name into the test name, which
// gtest allows to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, WholeBattles,
                         ::testing::Values(BattleCase{"won", {0, 1}, 45, 0, true, false},
                                           BattleCase{"lost", {0}, 1, 0, false, false},
                                           BattleCase{"endedByTime", {0, 1}, 25, 4, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays the same seed in two separate games and compares the state after the same time, while the
// random rolls for hits and damage would have led two seeds apart.
TEST_F(BattleScreenTest, OneSeedOneBattle) {
    double healths[2][2];
    int throws[2];
    for (int run = 0; run < 2; ++run) {
        // The second run needs a whole new game, so the fixture is torn down and set up by hand.
        // The calls stay paired: gtest made the first SetUp and will make the last TearDown.
        if (run == 1) {
            MainScreenLinks::Reset();
            TearDown();
            SetUp();
        }
        Fight({0, 1}, 30, 1234);
        EnemyBattlePanel* battle = Battle();
        ui.Wait(6);
        healths[run][0] = battle->GetBattleLogic()->GetCurrentEnemyHealth();
        healths[run][1] = battle->GetBattleLogic()->GetCurrentPlayerHealth();
        throws[run] = battle->ThrowCount();
    }
    // The healths are compared exactly, not within a tolerance, because the same rolls over the
    // same frame steps must give the same sums.
    EXPECT_EQ(healths[0][0], healths[1][0]);
    EXPECT_EQ(healths[0][1], healths[1][1]);
    EXPECT_EQ(throws[0], throws[1]);
}

TEST_F(BattleScreenTest, TheDisplayCountsDownAndFollowsTheHealth) {
    Fight({0, 1}, 45);
    EnemyBattlePanel* battle = Battle();
    const std::string L = "EnemyBattlePanel/ShakeLayer/";
    EXPECT_EQ(UI::Text(L + "TimerBar/TimerText"), "剩余时间: 60");
    EXPECT_EQ(UI::Text(L + "EnemyMaxHpTmp"), "总血量: 22.9K");
    EXPECT_EQ(UI::Text(L + "EnemyCriticalRateTmp"), "暴击率: 5%");
    EXPECT_EQ(UI::Text(L + "EnemyMissRateTmp"), "闪避: 3%");
    EXPECT_FALSE(UI::IsShown(L + "EnemyVampireRateTmp")) << "a rate of 0 hides its label";
    EXPECT_EQ(UI::Text(L + "EnemySpeedTmp"), "攻击速度: 0.9");
    EXPECT_TRUE(UI::IsShown(L + "PlayerClothIcon2"));
    EXPECT_FALSE(UI::IsShown(L + "PlayerClothIcon3"));
    // Rival 1 is drawn with the default picture, so the boss picture has to stay hidden.
    EXPECT_TRUE(UI::IsShown(L + "EnemyIcon/BossImage1") == false && UI::IsShown(L + "EnemyIcon/EnemyImage_Default"));
    ui.Wait(2.5f);
    // After 2.5 s about 57.5 s are left and the label reads 58, so the fraction is not simply cut
    // off.
    EXPECT_EQ(UI::Text(L + "TimerBar/TimerText"), "剩余时间: 58");
    const BattleLogic* logic = battle->GetBattleLogic();
    // The expected text is built from the live health with the game's own formatter, since the
    // value depends on which throws have landed by now.
    EXPECT_EQ(UI::Text(L + "EnemyHpTmp"), FormatNumData::Instance()->FormatNumber(logic->GetCurrentEnemyHealth()) + "/" +
                                              FormatNumData::Instance()->FormatNumber(logic->GetMaxEnemyHealth()));
    EXPECT_GT(battle->ThrowCount(true), 0);
    EXPECT_GT(battle->ThrowCount(false), 0);
}

// ---------------------------------------------------------------- popups

struct PopupCase {
    const char* name;
    // The index given to PopupCount. Several cases can share one: a miss and an immunity both
    // count as 2, a heal and life steal both as 3.
    int kind;  // the counted kind
    // Puts the popup up, either by calling the panel or by sending the event the panel listens to.
    // The event cases ignore the pointer, so they also check that the panel is subscribed.
    std::function<void(EnemyBattlePanel*)> raise;
    std::string text;
    const char* templateName;
};

// Raises one popup of each sort over a running battle and follows it from its text to its removal.
class PopupKinds : public BattleScreenTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupKinds, EachKindShowsItsTextAndGoes) {
    const PopupCase& c = GetParam();
    Fight({0}, 1);
    EnemyBattlePanel* battle = Battle();
    ui.Frames(1);
    // Popups from the battle itself are cleared first. No frame is stepped between here and the
    // checks, so the battle cannot add one of its own and the last entry in the list is the one
    // raised.
    battle->ClearDamageNumbers();
    const int before = battle->PopupCount(c.kind);
    c.raise(battle);
    ASSERT_EQ(battle->PopupCount(c.kind), before + 1);
    ASSERT_FALSE(battle->ActiveDamageNumbers().empty());
    engine::GameObject* popup = battle->ActiveDamageNumbers().back().Get();
    EXPECT_EQ(popup->name(), c.templateName);
    EXPECT_EQ(popup->GetComponentInChildren<engine::TextGraphic>(true)->text(), c.text);
    // The parent is the panel and not its ShakeLayer child, so shaking that layer does not move
    // the popup.
    EXPECT_EQ(popup->transform()->parent(), battle->gameObject()->transform());
    // The Ref turns false once the object is destroyed, which the raw pointer could not tell;
    // `popup` must not be used after the wait.
    engine::Ref<engine::GameObject> alive(popup);
    ui.Wait(1.6f);
    EXPECT_FALSE(alive) << "the popup ends with its animation";
}

// Declared at namespace scope so that the functions in the table can use it without capturing it.
const engine::Vec3 kAt{100, 200, 0};
// The texts cover the number format as well: 1234 is shortened to 1.23K while 805, below a
// thousand, is written out.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupKinds,
    ::testing::Values(
        PopupCase{"damage", 0, [](EnemyBattlePanel* b) { b->ShowBattleEffect(kAt, 0, 1234, false); }, "1.23K", "PopupDamage"},
        PopupCase{"critical", 1, [](EnemyBattlePanel* b) { b->ShowBattleEffect(kAt, 1, 805, true); }, "805", "PopupCritical"},
        PopupCase{"miss", 2,
                  [](EnemyBattlePanel*) {
                      EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Miss_Triggered, BattleEffectData(0, 0, kAt));
                  },
                  "Miss", "PopupMiss"},
        PopupCase{"immune", 2, [](EnemyBattlePanel* b) { b->ShowBattleEffect(kAt, 2, 0, false, "免疫!"); }, "免疫!", "PopupMiss"},
        PopupCase{"heal", 3,
                  [](EnemyBattlePanel*) {
                      // A heal is sent without a position, and its amount of 50 comes out with a
                      // plus sign.
                      EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Heal_Triggered, BattleEffectData(1, 50));
                  },
                  "+50", "PopupHeal"},
        PopupCase{"lifesteal", 3,
                  [](EnemyBattlePanel*) {
                      EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Vampire_Triggered, BattleEffectData(0, 20));
                  },
                  "+20", "PopupHeal"},
        PopupCase{"counter", 4,
                  [](EnemyBattlePanel*) {
                      EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Counter_Triggered,
                                                            BattleEffectData(0, 30, kAt));
                  },
                  "反伤: 30", "PopupCounter"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the two times when the panel exists but must ignore battle events: prepared and not yet
// started, and hidden while another battle runs.
TEST_F(BattleScreenTest, NoPopupBeforeTheLoopBeginsOrFromABattleElsewhere) {
    Store()->PlayerBattleData()->LastFormation = {0};
    OpenWithLines(2, 20);
    EnemyBattlePanel* battle = LoadBattlePanel(1, {0});
    // Prepared, not begun: a heal shows nothing.
    EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Heal_Triggered, BattleEffectData(1, 50));
    EXPECT_TRUE(battle->ActiveDamageNumbers().empty());
    // `battle` is read again after this, so the test relies on hiding the panel leaving the object
    // in place.
    UIMgr::Instance()->HidePanel<EnemyBattlePanel>();
    // A battle played headless while the screen is hidden makes no popup on it.
    EnemyData rival = *Rival(1);
    // The rates are raised on a copy, so the store's table keeps its own. They are high enough to
    // make misses and life steal common in the simulated battle.
    rival.MissRate = 0.6f;
    rival.VampireRate = 0.5f;
    BattleSimulator sim(rival, {0}, 5);
    const BattleSimulator::Result r = sim.Run();
    // Shows that the simulation really fought; without landings the empty popup list below would
    // prove nothing.
    EXPECT_GT(r.landings, 0);
    EXPECT_TRUE(battle->ActiveDamageNumbers().empty());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(battle->PopupCount(k), 0);
    // Popups hang directly on the panel, so looking at its direct children is enough. The search
    // with start 0 matches only names that begin with Popup.
    for (engine::GameObject* child : battle->gameObject()->children())
        EXPECT_EQ(child->name().rfind("Popup", 0), std::string::npos) << child->name();
}

TEST_F(BattleScreenTest, ABattleSimulatedWhileTheScreensOwnRunsShowsNothingOnIt) {
    // Raised in the store before Fight, so the screen's own battle misses often and the wait below
    // is short.
    Rival(1)->MissRate = 0.6f;
    Fight({0}, 20);
    EnemyBattlePanel* battle = Battle();
    // The screen must have shown a miss of its own first. This proves it is listening, so
    // unchanged counts later mean it told the two battles apart.
    ASSERT_TRUE(StepUntil([&] { return battle->PopupCount(2) > 0; }, 10)) << "the screen shows its own misses";
    // A battle played headless between two frames of the screen's: its
    // misses and life steal are heard by anyone listening...
    int misses = 0, heals = 0;
    using Heard = engine::Callback<const BattleEffectData&>;
    // The callbacks are kept in variables because the same ones are needed for removal. They hold
    // references to the local counters, so they have to be removed before the test returns.
    const Heard onMiss = Heard::FromFunction([&](const BattleEffectData&) { ++misses; });
    const Heard onHeal = Heard::FromFunction([&](const BattleEffectData&) { ++heals; });
    EventCenter* events = EventCenter::Instance();
    events->AddEventListener<BattleEffectData>(E_EventType::E_Battle_Miss_Triggered, onMiss);
    events->AddEventListener<BattleEffectData>(E_EventType::E_Battle_Vampire_Triggered, onHeal);
    int counts[6];
    // Taken right before the simulation. Run plays its battle to the end without stepping the
    // engine, so the screen's battle stands still and any change in these counts would come from
    // the simulated one.
    for (int k = 0; k < 6; ++k) counts[k] = battle->PopupCount(k);
    const size_t shown = battle->ActiveDamageNumbers().size();
    EnemyData rival = *Rival(1);
    rival.VampireRate = 0.5f;
    BattleSimulator sim(rival, {0}, 5);
    EXPECT_GT(sim.Run().landings, 0);
    events->RemoveEventListener<BattleEffectData>(E_EventType::E_Battle_Miss_Triggered, onMiss);
    events->RemoveEventListener<BattleEffectData>(E_EventType::E_Battle_Vampire_Triggered, onHeal);
    // The events did go out through the shared event centre, so the screen had the chance to react
    // to them.
    ASSERT_GT(misses, 0);
    ASSERT_GT(heals, 0);
    // ...but put no popup on the screen.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(battle->PopupCount(k), counts[k]) << k;
    EXPECT_EQ(battle->ActiveDamageNumbers().size(), shown);
    EXPECT_TRUE(battle->IsBattleRunning());
}

// ---------------------------------------------------------------- throws

TEST_F(BattleScreenTest, AFullPoolMakesTheThrowWaitNotShareAGarment) {
    Store()->PlayerBattleData()->AttackSpeed = 25;  // a throw every 0.032 s, 30 in the air at once
    Fight({0}, 1);
    EnemyBattlePanel* battle = Battle();
    size_t most = 0;
    // 120 frames are about 2 s, time for some 62 throws at 0.032 s each, so the pool is under
    // pressure for most of the run.
    for (int f = 0; f < 120 && battle->IsBattleRunning(); ++f) {
        std::map<std::string, int> perTemplate;
        std::set<engine::GameObject*> seen;
        for (const auto& p : battle->ActiveProjectiles()) {
            ASSERT_TRUE(seen.insert(p.Get()).second) << "one garment, one flight";
            // Counted by name because the limit of 8 holds for each garment's template, not for
            // all flights together.
            ++perTemplate[p->name()];
        }
        for (auto& [name, n] : perTemplate) most = std::max(most, static_cast<size_t>(n));
        ui.Frames(1);
    }
    // `most` is the highest count over all frames, so equality says both that 8 was reached and
    // that 9 never was.
    EXPECT_EQ(most, 8u) << "the pool's limit is reached and held";
    // The battle is still going here, so garments in the air are a third place a throw can be,
    // beside landed and unlanded.
    EXPECT_EQ(battle->LandingCount() + static_cast<int>(battle->ActiveProjectiles().size()) + battle->UnlandedCount(),
              battle->ThrowCount());
}

TEST_F(BattleScreenTest, ASideThatNeverThrowsNeverThrowsOnce) {
    // A speed of 0 has to mean no throw at all, not even a first one when the battle begins.
    Rival(1)->EnemyAttackSpeed = 0;
    Fight({0}, 1);
    ui.Wait(3);
    EXPECT_EQ(Battle()->ThrowCount(true), 0);
    // The player's throws show that the battle was running during those 3 s.
    EXPECT_GT(Battle()->ThrowCount(false), 0);
}

TEST_F(BattleScreenTest, ALineUpHandedInIsTheBattlesOwn) {
    OpenWithLines(3, 10);
    // With `prepare` false the line-up passed here is not used; the panel gets its battle from
    // PreInitialize below.
    EnemyBattlePanel* battle = LoadBattlePanel(6, {0, 1, 2}, false);
    std::vector<int> lines{0, 1};
    battle->PreInitialize(*Rival(6), lines);
    // The caller's list is overwritten between preparing and starting, with -1 for an empty
    // position. The panel must fight with the {0, 1} it was handed, so two damage labels show and
    // the third stays hidden.
    lines.assign({-1, -1, -1, -1});
    battle->StartBattle();
    ui.Wait(2);
    const std::string L = "EnemyBattlePanel/ShakeLayer/";
    EXPECT_TRUE(UI::IsShown(L + "PlayerClothDamage1"));
    EXPECT_TRUE(UI::IsShown(L + "PlayerClothDamage2"));
    EXPECT_FALSE(UI::IsShown(L + "PlayerClothDamage3"));
    EXPECT_GT(battle->ThrowCount(false), 1);
}

// ---------------------------------------------------------------- starts and ends

TEST_F(BattleScreenTest, AStartWithoutABattleReturnsToTheChaptersWithTheFee) {
    OpenWithLines(2, 10);
    ASSERT_TRUE(OpenChapterList());
    EnemyBattlePanel* battle = LoadBattlePanel(1, {}, false);
    // Stands in for the payment the challenge button would make: 5 diamonds leave the store, 100
    // to 95, and are held for rival 1. As no battle was prepared, StartBattle has to fail and give
    // them back.
    Store()->BaseResource()->diamondNum -= 5;
    ChallengeFee::Instance()->Hold(1, 5);
    // Must exist before StartBattle, since it has to catch the error logged there.
    engine::LogCapture log;
    battle->StartBattle();
    ui.Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "战斗启动失败: "));
    EXPECT_EQ(Diamonds(), 100) << "the fee comes back";
    EXPECT_FALSE(battle->gameObject()->activeSelf());
    EXPECT_TRUE(UI::IsShown("EnemyPanel"));
    EXPECT_EQ(UI::Text("TipsPanel/Describ"), "挑战费用已退还，请重新挑战");
    EXPECT_NE(Saved().find("\"diamondNum\":100"), std::string::npos);
}

TEST_F(BattleScreenTest, ALongDefeatLeavesNoSideTransparent) {
    Fight({0}, 1);
    EnemyBattlePanel* battle = Battle();
    battle->defeatEffectDuration = 1.5f;
    ASSERT_TRUE(StepUntil([&] { return !battle->IsBattleRunning(); }, 60));
    auto* icon = UI::Find("EnemyBattlePanel/ShakeLayer/PlayerIcon")->GetComponent<engine::Image>();
    // 0.7 of 1.5 s is 1.05 s of pulse, which leaves 0.37 s for the growth and the wait before the
    // check.
    ui.Wait(1.42f);  // the pulse (0.7 of the effect), its growth and wait: then transparent
    EXPECT_EQ(icon->color().a, 0.0f) << "the beaten side fades out";
    ASSERT_TRUE(FinishBattle(2));
    EXPECT_EQ(icon->color().a, 1.0f) << "and is whole again for the next battle";
    EXPECT_EQ(icon->transform()->localScale().x, 1.0f);
}

TEST_F(BattleScreenTest, AShortDefeatLeavesTheScreenWhereItWas) {
    ShakeSetting(true);
    Fight({0, 1}, 45);
    EnemyBattlePanel* battle = Battle();
    battle->defeatEffectDuration = 0.2f;
    engine::Transform* layer = UI::Find("EnemyBattlePanel/ShakeLayer")->transform();
    // Read while the battle still runs, before the defeat effect can move the layer.
    const engine::Vec3 home = layer->position();
    ASSERT_TRUE(StepUntil([&] { return !battle->IsBattleRunning(); }, 60));
    // Three frames are 0.05 s, well inside the 0.2 s effect, so the layer is caught away from its
    // place.
    ui.Frames(3);
    EXPECT_NE(layer->position(), home) << "the screen shakes";
    ASSERT_TRUE(FinishBattle(1));
    EXPECT_EQ(layer->position(), home);
}

TEST_F(BattleScreenTest, WithTheShakeOffTheScreenStaysStill) {
    ShakeSetting(false);
    Fight({0, 1}, 45);
    EnemyBattlePanel* battle = Battle();
    engine::Transform* layer = UI::Find("EnemyBattlePanel/ShakeLayer")->transform();
    const engine::Vec3 home = layer->position();
    ASSERT_TRUE(StepUntil([&] { return !battle->IsBattleRunning(); }, 60));
    ui.Frames(3);
    EXPECT_EQ(layer->position(), home);
    EXPECT_FALSE(battle->IsShakeEnabled());
}

TEST_F(BattleScreenTest, TheSecondBattleIsANewOne) {
    Fight({0}, 1);
    // Kept only to compare addresses; it is not read through once the second battle has been
    // prepared.
    BattleLogic* first = Battle()->GetBattleLogic();
    ASSERT_TRUE(FinishBattle(60));
    ui.Wait(1.2f);
    ASSERT_TRUE(Tap("BattleResultPanel/FailResult/ConfirmBtn"));
    ASSERT_TRUE(StepUntil([] { return UI::IsShown("EnemyConfirmPanel"); }, 2));
    ASSERT_TRUE(StartChallenge());
    EXPECT_NE(Battle()->GetBattleLogic(), first);
    // Full health right after the start shows that the damage of the lost battle was not carried
    // over.
    EXPECT_EQ(Battle()->GetBattleLogic()->GetCurrentPlayerHealth(), Battle()->GetBattleLogic()->GetMaxPlayerHealth());
    // The new save's 100 diamonds less 5 for each of the two challenges.
    EXPECT_EQ(Diamonds(), 90) << "two fees";
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleScreenTest, AFallbackStartAfterALossPreparesAFreshBattle) {
    Fight({0}, 1);
    EnemyBattlePanel* battle = Battle();
    ASSERT_TRUE(StepUntil([&] { return !battle->IsBattleRunning(); }, 60));
    BattleLogic* lost = battle->GetBattleLogic();
    EXPECT_FALSE(lost->PlayerWon());
    // Initialize is used without StartBattle: it prepares a new battle on a panel whose last one
    // is over and, as the final check shows, also gets it running within a second.
    battle->Initialize(*Rival(1), {0});
    BattleLogic* fresh = battle->GetBattleLogic();
    EXPECT_NE(fresh, lost);
    EXPECT_EQ(fresh->GetCurrentPlayerHealth(), fresh->GetMaxPlayerHealth());
    // The clock is back at the table's 60 s, not at what the lost battle had left.
    EXPECT_EQ(fresh->GetBattleTime(), 60.0f);
    ASSERT_TRUE(StepUntil([&] { return battle->IsBattleRunning(); }, 1));
}

TEST_F(BattleScreenTest, ABattleWithoutTimeIsLostAsSoonAsItBegins) {
    Rival(1)->BattleTime = 0;
    // The steps of Fight are written out because StartChallenge waits to see the loop running,
    // which a battle that ends as it begins may never show between two frames.
    Store()->PlayerBattleData()->LastFormation = {0, 1};
    OpenWithLines(2, 45);
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(Tap("EnemyConfirmPanel/Bottom/ChallengeBtn"));
    ASSERT_TRUE(FinishBattle(6));
    // This line-up at level 45 wins with the normal clock, so the defeat comes from the missing
    // time alone.
    EXPECT_TRUE(UI::IsShown("BattleResultPanel/FailResult"));
    EXPECT_EQ(Battle()->ThrowCount(), 0);
    EXPECT_FALSE(Rival(1)->IsDefeated);
}

}  // namespace
}  // namespace battletest
