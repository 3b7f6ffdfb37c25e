/*
 * Drives the home page and the top bar through a fully opened main screen and checks what a player
 * would read and be able to click. Most tests follow one path: change the save data directly,
 * raise the matching event, then read the widget texts. The unlock and task answers come from the
 * fixture's fields, so a test changes those and raises an event to make the page ask again. Cheats
 * are tested both switched off and on. The progress text rule is also checked by itself, on small
 * hand-made rival lists.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/panels/main/MainScreenFixture.h"
#include "game/panels/main/MainScreenLinks.h"

namespace mainscreentest {
namespace {

SaveLoadDatas* Store() { return SaveLoadDatas::Instance(); }
// The tests read widget texts right after this call with no frame in between, so listeners have to
// update the page inside the trigger itself.
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }

class HomePageTest : public MainScreenTest {
protected:
    // The cheat setting and the unlock answers go in before the screen opens, so the page's first
    // refresh already sees them. The screen opens on another tab, hence the click on the third
    // one, and two frames let the home page settle.
    void Open(bool cheats) {
        SetCheats(cheats);
        InstallUnlocks();
        OpenScreen();
        ASSERT_TRUE(ui.Click("BottomResource/BottomChoice3")) << ui.last();
        ui.Frames(2);
    }
};

TEST_F(HomePageTest, TopBarShowsTheCurrenciesAndStaffOnTheirEventAndTheCalendarTwiceASecond) {
    Open(false);
    auto* res = Store()->BaseResource();
    res->goldNum = 1234.56;
    res->diamondNum = 999;
    Store()->PeopleData()->Total_People = 7;
    Store()->PeopleData()->Total_PeopleLimit = 10;
    EXPECT_NE(ui.Text("TopResource/Money/MoneyText"), "1.23K") << "nothing changes before the event";
    // This one event refreshes gold, diamonds and staff together, although the staff counts live
    // in PeopleData. 1234.56 is shown in thousands with two decimals, 1.23K.
    Raise(E_EventType::E_BaseResource_Updated);
    EXPECT_EQ(ui.Text("TopResource/Money/MoneyText"), "1.23K");
    EXPECT_EQ(ui.Text("TopResource/Diamond/DiamondText"), "999");
    EXPECT_EQ(ui.Text("TopResource/People/PeopleText"), "7/10");
    EXPECT_EQ(ui.Text("TopResource/Calendar/TimeText1"), "0年");
    EXPECT_EQ(ui.Text("TopResource/Calendar/TimeText2"), "0天");
    // The top bar started the game clock: five game seconds make a day.
    ui.Wait(5.2f);
    EXPECT_EQ(ui.Text("TopResource/Calendar/TimeText1"), "0年");
    EXPECT_EQ(ui.Text("TopResource/Calendar/TimeText2"), "1天");
    // Hidden twice and shown once: back at its place.
    Raise(E_EventType::E_HideTopResource);
    // The second hide must not take the already hidden position for the place to return to, or the
    // single show below would leave the bar out of reach.
    Raise(E_EventType::E_HideTopResource);
    EXPECT_FALSE(ui.CanClick("TopResource/Money/MoneyAddBtn"));
    Raise(E_EventType::E_ShowTopResource);
    EXPECT_TRUE(ui.CanClick("TopResource/Money/MoneyAddBtn")) << ui.last();
    ASSERT_TRUE(ui.Click("TopResource/Money/MoneyAddBtn")) << ui.last();
    ui.Wait(0.2f);
    EXPECT_TRUE(ui.IsShown("ShopPanel")) << "the \"+\" opens the ad shop";
}

TEST_F(HomePageTest, CountersProgressAndRebuildFollowTheirEvents) {
    Open(false);
    // Writing the field alone does not touch the page; the ad card text follows only from the
    // event raised next.
    Store()->AdData()->adCardNum = 4;
    Raise(E_EventType::E_AdData_Updated);
    EXPECT_EQ(ui.Text("Main_Middle/ShopBtn/AdCardNumTmp"), "广告卡：4");
    EXPECT_EQ(ui.Text("Main_Middle/ResearchBtn/ResearchUnlock/ResearchCardNumTmp"), "已获得：0");

    EXPECT_EQ(ui.Text("Main_Middle/BattleBtn/BattleUnlock/BattleProgressTmp"), "进度：1-1");
    auto& enemies = *Store()->EnemyData();
    for (auto& e : enemies)
        if (e.ChapterId == 1) e.IsDefeated = true;  // chapter 1 done: rebuild ("1-5") opens
    // Chapter 1 fills indexes 0 to 4, so index 5 is the first rival of chapter 2. With it beaten
    // too, the next one to beat is 2-2.
    enemies[5].IsDefeated = true;                    // 2-1
    Raise(E_EventType::E_EnemyData_Updated);
    EXPECT_EQ(ui.Text("Main_Middle/BattleBtn/BattleUnlock/BattleProgressTmp"), "进度：2-2");
    EXPECT_TRUE(ui.IsShown("Main_Middle/RebuildBtn/RebuildUnlock"));
    EXPECT_FALSE(ui.IsShown("Main_Middle/RebuildBtn/RebuildLock"));
    EXPECT_EQ(ui.Text("Main_Middle/RebuildBtn/RebuildUnlock/RebuildProgressTmp"), "重建卡: 0");
}

// Chapter tables of the progress rule: ids in chapter order, defeated marks.
TEST(BattleProgressText, FollowsTheFurthestRivalToBeat) {
    // Ids run on across chapters, as 1, 2, 3 and so on, while the expected text counts within a
    // chapter: in the third case the row with id 5 must read 2-2.
    auto make = [](std::vector<std::pair<int, bool>> rows) {
        std::vector<::EnemyData> out;
        int id = 0;
        for (auto [chapter, defeated] : rows) {
            ::EnemyData e;
            e.id = ++id;
            e.ChapterId = chapter;
            e.IsDefeated = defeated;
            out.push_back(e);
        }
        return out;
    };
    struct Case {
        std::vector<std::pair<int, bool>> rows;
        const char* text;
    };
    // The text names the first undefeated rival: two beaten out of three in chapter 1 gives 1-3.
    // When all are beaten it stays on the last one, 2-2, and an empty list falls back to 1-1.
    const Case cases[] = {
        {{{1, false}, {1, false}, {1, false}, {2, false}, {2, false}}, "进度：1-1"},
        {{{1, true}, {1, true}, {1, false}, {2, false}, {2, false}}, "进度：1-3"},
        {{{1, true}, {1, true}, {1, true}, {2, true}, {2, false}}, "进度：2-2"},
        {{{1, true}, {1, true}, {1, true}, {2, true}, {2, true}}, "进度：2-2"},
        {{}, "进度：1-1"},
    };
    for (const Case& c : cases) {
        auto list = make(c.rows);
        EXPECT_EQ(Main_Middle::BattleProgressText(&list), c.text);
    }
    // A missing list reads the same as an empty one.
    EXPECT_EQ(Main_Middle::BattleProgressText(nullptr), "进度：1-1");
}

TEST_F(HomePageTest, HintsLocksAndButtons) {
    Open(false);
    // Research hint: one price step before the panel's buttons (draws taken, not taken + 1).
    auto* r = Store()->ResearchData();
    // Points equal to the price, not above it, must already be enough for the hint.
    r->researchPoint = r->GetCurrentResearchCost(ResearchType::Silver);
    Raise(E_EventType::E_ResearchData_Updated);
    EXPECT_TRUE(ui.IsShown("Main_Middle/ResearchBtn/ResearchTip"));
    // Locking only changes the fixture's set; the page learns of it when an event makes it ask
    // again.
    Lock("Research");
    Raise(E_EventType::E_ResearchData_Updated);
    EXPECT_FALSE(ui.IsShown("Main_Middle/ResearchBtn/ResearchTip")) << "hidden while research is locked";
    // The swap between the locked and unlocked views is checked after the resource event, whereas
    // the hint above already went away on the research event.
    Raise(E_EventType::E_BaseResource_Updated);
    EXPECT_TRUE(ui.IsShown("Main_Middle/ResearchBtn/ResearchLock"));
    EXPECT_FALSE(ui.IsShown("Main_Middle/ResearchBtn/ResearchUnlock"));
    // The button stays clickable while locked: the click is turned into a refusal, which the
    // fixture records by key.
    ASSERT_TRUE(ui.Click("Main_Middle/ResearchBtn")) << ui.last();
    ASSERT_EQ(lockNotices_.size(), 1u);
    EXPECT_EQ(lockNotices_[0], "Research");

    // Task hint: the completion pass runs first, then the claimable check.
    const int passes = completionPasses_;
    claimable_ = true;
    Raise(E_EventType::E_TaskData_Updated);
    EXPECT_EQ(completionPasses_, passes + 1);
    EXPECT_TRUE(ui.IsShown("Main_Middle/MissonBtn/TaskTip"));

    // Without the leaderboard client its button says so.
    {
        engine::LogCapture log;
        ASSERT_TRUE(ui.Click("Main_Middle/LeaderboardBtn")) << ui.last();
        EXPECT_TRUE(log.Contains("TapTapLeaderboard实例不存在"));
    }
    // The rebuild stays closed until its rival falls: the notice names it with spaces.
    ASSERT_TRUE(ui.Click("Main_Middle/RebuildBtn")) << ui.last();
    // The notice is a panel of its own and needs a few frames to arrive before its text can be
    // read.
    ui.Frames(3);
    EXPECT_EQ(ui.Text("TipsPanel/Describ"), "击败敌人 1-5 后解锁重建功能");
    EXPECT_FALSE(ui.IsShown("TipsPanel/Title")) << "no title, no empty title line";
    EXPECT_EQ(ui.Text("Main_Middle/RebuildBtn/RebuildLock/RebuildLockTmp"), "重建：击败敌人1-5");
}

TEST_F(HomePageTest, LeaderboardGateNeedsTheClientAndCompliance) {
    Open(false);
    int submitted = 0, opened = 0;
    bool compliance = false;
    auto& links = MainScreenLinks::Get();
    // These replacements capture the test's locals by reference, so they may only be called while
    // this body runs; TearDown resets the links afterwards.
    links.leaderboard.isInitialized = [] { return true; };
    links.leaderboard.submitPlayerProgress = [&] { ++submitted; };
    links.leaderboard.openLeaderboard = [&] { ++opened; };
    links.hasCheckedCompliance = [&] { return compliance; };
    engine::LogCapture log;
    ASSERT_TRUE(ui.Click("Main_Middle/LeaderboardBtn")) << ui.last();
    // With the client ready but compliance missing, the click ends in a logged error and the board
    // stays closed.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "合规认证尚未完成"));
    EXPECT_EQ(opened, 0);
    compliance = true;
    ASSERT_TRUE(ui.Click("Main_Middle/LeaderboardBtn")) << ui.last();
    // One click submits the progress and opens the board, so both counters go from 0 to 1.
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(opened, 1);
    Raise(E_EventType::E_EnemyData_Updated);
    EXPECT_EQ(submitted, 2) << "progress is submitted after enemy changes once the client is ready";
}

// ---- cheats ------------------------------------------------------------------

TEST_F(HomePageTest, CheatKeysAndButtonsDoNothingUnlessTheSettingIsOn) {
    Open(false);
    auto* res = Store()->BaseResource();
    const double gold = res->goldNum;
    // Each key goes down by itself. The unchanged gold answers for a, q and w, the ad cards for z
    // and the first rival for n.
    for (int key : {'a', 'q', 'w', 'n', 'm', 'z'}) ui.PressKeys({key});
    EXPECT_EQ(res->goldNum, gold);
    EXPECT_EQ(Store()->AdData()->adCardNum, 0);
    EXPECT_FALSE(Store()->EnemyData()->front().IsDefeated);
    for (const char* b : {"CheatGold", "CheatDiamond", "CheatResearchPoint"})
        EXPECT_FALSE(ui.IsShown(std::string("Main_Middle/") + b)) << b;
    // Calls the operation directly, past the key handling, to show that the setting is checked
    // inside it as well.
    Home()->OnClearGold();
    EXPECT_EQ(res->goldNum, gold) << "the operations themselves refuse too";
}

TEST_F(HomePageTest, CheatKeyTable) {
    Open(true);
    auto* res = Store()->BaseResource();
    auto* people = Store()->PeopleData();
    // One row per key: before puts the store in a known state, check reads it after the press.
    // Both work through references to the live store, so rows run in order and share its state.
    struct Case {
        int key;
        std::function<void()> before;
        std::function<bool()> check;
        const char* what;
    };
    const Case cases[] = {
        {'a', [&] { res->goldNum = 100; }, [&] { return res->goldNum == 5100; }, "gold + 5000"},
        {'s', [&] { res->diamondNum = 1; }, [&] { return res->diamondNum == 201; }, "diamonds + 200"},
        {'d', [&] { Store()->ResearchData()->researchPoint = 0; },
         [&] { return Store()->ResearchData()->researchPoint == 100; }, "research points + 100"},
        {'q', [&] { res->goldNum = 77; }, [&] { return res->goldNum == 0; }, "gold cleared"},
        {'w', [&] { res->goldNum = 300; }, [&] { return res->goldNum == 600; }, "gold doubled"},
        {'e', [&] { people->CohesionNum = 15; people->CohesionNumLimit = 20; },
         [&] { return people->CohesionNum == 20; }, "cohesion capped at its limit"},
        {'k', [&] { res->stockCardNum = 0; }, [&] { return res->stockCardNum == 10; }, "stock cards + 10"},
        {'l', [&] { res->buildCardNum = 0; }, [&] { return res->buildCardNum == 10; }, "build cards + 10"},
        {'j', [&] { Store()->RebuildData()->rebuildCardNum = 0; },
         [&] { return Store()->RebuildData()->rebuildCardNum == 10; }, "rebuild cards + 10"},
        {'z', [&] { Store()->AdData()->adCardNum = 0; }, [&] { return Store()->AdData()->adCardNum == 5; }, "ad cards + 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        ui.PressKeys({c.key});
        EXPECT_TRUE(c.check());
    }
    // Relies on z being the last row, which leaves the ad cards at 5.
    EXPECT_EQ(ui.Text("Main_Middle/ShopBtn/AdCardNumTmp"), "广告卡：5") << "the events refresh the page";

    // A and Q in one frame: A first, so gold ends at 0.
    res->goldNum = 10;
    // 10 + 5000 and then cleared gives 0, while the other order would leave 5000. 200 is accepted
    // as well, since the clock's floor may already have acted within the same frame.
    ui.PressKeys({'a', 'q'});
    EXPECT_TRUE(res->goldNum == 0 || res->goldNum == 200) << res->goldNum;
    ui.Wait(1.1f);
    EXPECT_EQ(res->goldNum, 200) << "the game clock's gold floor";

    // N twice from a mixed state leaves every rival undefeated.
    auto& enemies = *Store()->EnemyData();
    // One beaten rival among unbeaten ones: flipping each rival separately would clear this one,
    // so the first press has to look at the whole list and complete it.
    enemies[0].IsDefeated = true;
    ui.PressKeys({'n'});
    EXPECT_TRUE(std::all_of(enemies.begin(), enemies.end(), [](auto& e) { return e.IsDefeated; }));
    ui.PressKeys({'n'});
    EXPECT_TRUE(std::none_of(enemies.begin(), enemies.end(), [](auto& e) { return e.IsDefeated; }));

    // M on a mixed state fills every buff; again empties them.
    auto& buffs = *Store()->BuffData();
    // The same mixed start for buffs: one full, and the first press must fill the rest and unlock
    // them instead of emptying this one.
    buffs[0].buffGetTimes = buffs[0].buffGetTimesLimit;
    ui.PressKeys({'m'});
    EXPECT_TRUE(std::all_of(buffs.begin(), buffs.end(), [](auto& b) { return b.buffGetTimes == b.buffGetTimesLimit && b.buffUnlockState; }));
    ui.PressKeys({'m'});
    EXPECT_TRUE(std::all_of(buffs.begin(), buffs.end(), [](auto& b) { return b.buffGetTimes == 0; }));

    // The buttons show their amounts and add them.
    EXPECT_EQ(ui.Text("Main_Middle/CheatGold"), "金币+5000");
    res->goldNum = 0;
    ASSERT_TRUE(ui.Click("Main_Middle/CheatGold")) << ui.last();
    EXPECT_EQ(res->goldNum, 5000);
    // No event is raised by the test here, so the button's own operation must do it. A whole
    // number of thousands loses its decimals: 5K, not 5.00K.
    EXPECT_EQ(ui.Text("TopResource/Money/MoneyText"), "5K");
}

}  // namespace
}  // namespace mainscreentest
