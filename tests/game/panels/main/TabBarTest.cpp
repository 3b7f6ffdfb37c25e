/*
 * Drives the bottom tab bar with clicks and game events, then checks which page is on screen,
 * which toggle is on and which badges show. Each test starts with the screen open on production,
 * changes the locks, the saved data or claimable_, and then clicks or fires an event so that the
 * bar reads the new state. The order matters because badges and page changes answer events and are
 * not polled from the data. Two geometry helpers measure badges against icons while the bobbing
 * runs.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "engine/tween/Tweens.h"
#include "game/panels/main/MainScreenFixture.h"
#include "game/panels/main/MainScreenLinks.h"

namespace mainscreentest {
namespace {

// Entry n - 1 belongs to tab n, so tab 4 is People_Middle. The same string names the page object,
// locks its system and is what CurrentActivePanel returns.
const char* kKeys[5] = {"Product_Middle", "Sell_Middle", "Main_Middle", "People_Middle", "Fashion_Middle"};
std::string TabPath(int n) { return "BottomResource/BottomChoice" + std::to_string(n); }

class TabBarTest : public MainScreenTest {
protected:
    // The unlock table goes in before the screen opens, so the bar already has it when it first
    // looks at the locks.
    void SetUp() override {
        MainScreenTest::SetUp();
        InstallUnlocks();
        OpenScreen();
    }
    // A failed assertion returns from this helper only: the failure is recorded, but the calling
    // test runs on with the old tab.
    void Select(int n) {
        ASSERT_TRUE(ui.Click(TabPath(n))) << ui.last();
        ui.Frames(2);
    }
};

TEST_F(TabBarTest, PagesLoadOnceWithProductionOnScreenAndTheOthersAt2000) {
    EXPECT_EQ(Tabs()->CurrentActivePanel(), "Product_Middle");
    EXPECT_EQ(PageOnScreen(), "Product_Middle");
    // The loop starts at 1 because entry 0 is production, the page that is on screen; the other
    // four wait at x 2000.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(PageX(kKeys[i]), 2000) << kKeys[i];
    EXPECT_TRUE(ui.IsOn(TabPath(1)));
    EXPECT_TRUE(ui.IsShown("BottomResource/BottomChoice1/SelectedLabel"));
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice1/NormalLabel"));
    EXPECT_TRUE(ui.IsShown("BottomResource/BottomChoice2/NormalLabel"));
}

// The pages parked beside the screen keep running, but drawing does not walk
// them: each is masked to its own area while parked, and only then.
TEST_F(TabBarTest, ParkedPagesAreMaskedAwayFromDrawingAndTheShownPageIsNot) {
    // Half the screen's size is enough, since the test reads a count of skipped subtrees and no
    // pixels.
    engine::OffscreenTarget target(540, 960, engine::Renderer::Fonts());
    ASSERT_TRUE(target.ok());
    // The order visits every tab and ends where it began, so production is seen shown, parked and
    // shown again.
    for (int shown : {1, 3, 5, 2, 4, 1}) {
        SCOPED_TRACE(testing::Message() << "tab " << shown);
        Select(shown);
        for (int n = 1; n <= 5; ++n) {
            engine::GameObject* page = testsupport::UiTestDriver::Find(kKeys[n - 1]);
            ASSERT_NE(page, nullptr);
            auto* mask = page->GetComponent<engine::RectMask2D>();
            // A page without a mask component counts as unmasked, which passes for the shown page
            // and fails for a parked one.
            EXPECT_EQ(mask && mask->enabled(), n != shown) << kKeys[n - 1];
        }
        // The counter is a running total, so one render is measured as a difference. Other
        // subtrees may be clipped too, hence at least four.
        const uint64_t before = engine::CanvasPainter::ClippedAwaySubtrees();
        target.Render(engine::Color::Black());
        EXPECT_GE(engine::CanvasPainter::ClippedAwaySubtrees() - before, 4u) << "the four parked pages";
    }
}

// From every tab to every tab, with the target's system unlocked and locked.
TEST_F(TabBarTest, SwitchTableFromEachTabToEachLockedOrNot) {
    for (int from = 1; from <= 5; ++from) {
        for (int to = 1; to <= 5; ++to) {
            for (bool locked : {false, true}) {
                if (locked && to == 1) continue;  // production is never locked by the table
                SCOPED_TRACE(testing::Message() << "from " << from << " to " << to << (locked ? " locked" : ""));
                // Locks left by the round before must go first, or Select could be refused: after
                // a locked tap on tab 3, Main_Middle is still locked when a later round starts
                // from it.
                locked_.clear();
                Select(from);
                ASSERT_EQ(PageOnScreen(), kKeys[from - 1]);
                // Cleared after Select, so that only the tap under test can add a notice.
                lockNotices_.clear();
                // When from equals to, this locks the page already on screen; the tap must still
                // leave that page where it is.
                if (locked) Lock(kKeys[to - 1]);
                engine::LogCapture log;
                ASSERT_TRUE(ui.Click(TabPath(to))) << ui.last() << " (locked tabs stay tappable)";
                ui.Frames(3);
                // A refused tap leaves the bar as it was: from 2 to 4 expects 4 when unlocked and
                // 2 when locked.
                const int expected = locked ? from : to;
                EXPECT_EQ(PageOnScreen(), kKeys[expected - 1]);
                EXPECT_EQ(Tabs()->CurrentActivePanel(), kKeys[expected - 1]);
                for (int n = 1; n <= 5; ++n) EXPECT_EQ(ui.IsOn(TabPath(n)), n == expected) << "tab " << n;
                if (locked && from == to) {
                    EXPECT_TRUE(lockNotices_.empty()) << "tapping the tab that is on changes nothing";
                } else if (locked) {
                    ASSERT_EQ(lockNotices_.size(), 1u);
                    EXPECT_EQ(lockNotices_[0], kKeys[to - 1]);
                    // Only tabs 2, 4 and 5 are checked for this message. Tapping a locked 4 from
                    // 2, for example, must log Sell_Middle's line after the capture began.
                    if (from != to && (from == 2 || from == 4 || from == 5))
                        EXPECT_TRUE(log.Contains(std::string(kKeys[from - 1]) + "界面移动到屏幕中心"))
                            << "the restored page is told again that it is shown";
                } else {
                    EXPECT_TRUE(lockNotices_.empty());
                }
            }
        }
    }
}

TEST_F(TabBarTest, APageWhoseSystemBecomesLockedGivesWayToProduction) {
    Select(4);
    Lock("People_Middle");
    // The lock takes effect on the open page through this event, which makes the bar check its
    // pages again.
    EventCenter::Instance()->EventTrigger(E_EventType::E_SystemUnlock_Updated);
    ui.Frames(2);
    EXPECT_EQ(PageOnScreen(), "Product_Middle");
    EXPECT_TRUE(ui.IsOn(TabPath(1)));
    auto* bk = ui.Find("BottomResource/BottomChoice4/Background")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bk->alpha(), 0.5f) << "a locked tab is drawn faded";
    Unlock("People_Middle");
    // Another event refreshes the fade here, and no frame runs before the check, so the alpha must
    // be back by the time the trigger returns.
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_FLOAT_EQ(bk->alpha(), 1.0f);
}

// The links are reset after SetUp has opened the screen, so this also shows that the bar looks up
// the unlock manager at the tap and does not rely on one found earlier.
TEST_F(TabBarTest, WithoutTheUnlockManagerEveryTabOpensWithAWarning) {
    MainScreenLinks::Reset();
    engine::LogCapture log;
    Select(5);
    EXPECT_EQ(PageOnScreen(), "Fashion_Middle");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SystemUnlockManager.Instance为null，系统 Fashion_Middle 默认解锁"));
}

// The path must name an existing object with a RectTransform, as neither lookup is checked.
float Y(const std::string& path) {
    return dynamic_cast<engine::RectTransform*>(testsupport::UiTestDriver::Find(path)->transform())->anchoredPosition().y;
}

// The blocks run as one sequence: each starts from the flags and badges the block before it left
// behind.
TEST_F(TabBarTest, BadgeRules) {
    auto* ec = EventCenter::Instance();
    auto* ad = SaveLoadDatas::Instance()->AdData();
    const std::string mat = "BottomResource/BottomChoice1/MaterialsTip";
    struct Case {
        bool shortOfMaterials, owned, on, shown;
    };
    // The badge shows when materials are short, unless the automatic purchase is both owned and
    // on. So {true, true, false} shows, because owning it while it is switched off buys nothing.
    const Case cases[] = {{true, false, false, true}, {true, true, false, true}, {true, true, true, false},
                          {false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shortOfMaterials << c.owned << c.on);
        ad->hasAutoMaterial = c.owned;
        ad->autoMaterialEnabled = c.on;
        ec->EventTrigger(E_EventType::E_Materials_Status_Changed, c.shortOfMaterials);
        EXPECT_EQ(ui.IsShown(mat), c.shown);
    }
    // Switching the automatic purchase off shows it again when last reported short.
    ad->hasAutoMaterial = ad->autoMaterialEnabled = true;
    // This report is hidden by the automatic purchase, yet the bar has to remember it: the AdData
    // event below carries no shortage of its own.
    ec->EventTrigger(E_EventType::E_Materials_Status_Changed, true);
    EXPECT_FALSE(ui.IsShown(mat));
    ad->autoMaterialEnabled = false;
    ec->EventTrigger(E_EventType::E_AdData_Updated);
    EXPECT_TRUE(ui.IsShown(mat));

    // A shown badge bobs 15 up and comes back to rest when hidden.
    const float rest = 70;
    // The bob starts when the badge appears. After 0.4 s it is past 72, and after 0.8 s it is near
    // its top at 70 + 15 = 85.
    ui.Wait(0.4f);
    EXPECT_GT(Y(mat), rest + 2);
    ui.Wait(0.4f);
    EXPECT_NEAR(Y(mat), rest + 15, 1.0f);
    // Hidden near the top of its bob, the badge must be back at 70 at once, with no frame in
    // between.
    ec->EventTrigger(E_EventType::E_Materials_Status_Changed, false);
    EXPECT_FALSE(ui.IsShown(mat));
    EXPECT_FLOAT_EQ(Y(mat), rest);

    // Design finished: shown and hidden by its two events.
    ec->EventTrigger(E_EventType::E_FashionDesign_FinishTipShow);
    EXPECT_TRUE(ui.IsShown("BottomResource/BottomChoice5/DesignFinishTip"));
    ec->EventTrigger(E_EventType::E_FashionDesign_FinishTipHide);
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice5/DesignFinishTip"));

    // Task reward: follows the task checks; the home page hides it until the next update.
    const std::string task = "BottomResource/BottomChoice3/TaskFinishTip";
    claimable_ = true;
    ec->EventTrigger(E_EventType::E_TaskData_Updated);
    EXPECT_TRUE(ui.IsShown(task));
    // The reward is still claimable here, so it is the choice of the home page that hides the
    // badge, and the next update brings it back.
    Select(3);
    EXPECT_FALSE(ui.IsShown(task));
    ec->EventTrigger(E_EventType::E_TaskData_Updated);
    EXPECT_TRUE(ui.IsShown(task));
    claimable_ = false;
    ec->EventTrigger(E_EventType::E_TaskData_Updated);
    EXPECT_FALSE(ui.IsShown(task));
}

TEST_F(TabBarTest, AnUnlockBadgeShowsOncePerSaveAndHidesWhenItsPageIsSelected) {
    auto* guide = SaveLoadDatas::Instance()->GuideTaskData();
    ASSERT_NE(guide, nullptr);
    // With these two locked, the first update announces just the three systems that are open, and
    // their keys are saved as one comma-separated list.
    Lock("Sell_Middle");
    Lock("Battle");
    auto* ec = EventCenter::Instance();
    ec->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    EXPECT_EQ(guide->shownUnlockTips, "Research,People_Middle,Fashion_Middle");
    EXPECT_TRUE(ui.IsShown("BottomResource/BottomChoice3/ResearchUnlockTip"));
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice2/SellUnlockTip"));

    Unlock("Sell_Middle");
    // A system unlocked later is appended to the end of the list, and its badge shows on the same
    // update.
    ec->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    EXPECT_EQ(guide->shownUnlockTips, "Research,People_Middle,Fashion_Middle,Sell_Middle");
    EXPECT_TRUE(ui.IsShown("BottomResource/BottomChoice2/SellUnlockTip"));
    Select(2);
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice2/SellUnlockTip"));
    ec->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice2/SellUnlockTip")) << "listed keys never come back";

    // Items are compared trimmed; the switch off shows nothing.
    guide->shownUnlockTips = " Battle ";
    // With the switch off, the update must leave the list exactly as it is, spaces included,
    // though Battle is now unlocked.
    guide->unlockTipEnabled = false;
    Unlock("Battle");
    ec->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    EXPECT_EQ(guide->shownUnlockTips, " Battle ");
    guide->unlockTipEnabled = true;
    // Switched on again, Battle must be recognised in " Battle " despite the spaces, so its badge
    // stays hidden.
    ec->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    EXPECT_FALSE(ui.IsShown("BottomResource/BottomChoice3/BattleUnlockTip"));
}

engine::Rect WorldRect(const std::string& path) {
    engine::GameObject* go = testsupport::UiTestDriver::Find(path);
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->WorldBounds() : engine::Rect{};
}
// Both sides must be positive before they are multiplied: rectangles 5 apart on both axes would
// otherwise give -5 × -5 = 25. Sharing an edge counts as 0.
float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

TEST_F(TabBarTest, BadgesSitAtTheirIconsCornersAndNeverTouchWhileTheyBob) {
    // Every badge up at once: the unlock badges of a new save, materials
    // short, a task to claim, a design finished.
    auto* ec = EventCenter::Instance();
    ec->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    ec->EventTrigger(E_EventType::E_Materials_Status_Changed, true);
    claimable_ = true;
    ec->EventTrigger(E_EventType::E_TaskData_Updated);
    ec->EventTrigger(E_EventType::E_FashionDesign_FinishTipShow);
    const std::vector<std::vector<std::string>> tabs = {
        {"MaterialsTip"}, {"SellUnlockTip"}, {"TaskFinishTip", "BattleUnlockTip", "ResearchUnlockTip"},
        {"PeopleUnlockTip"}, {"DesignFinishTip", "DesignUnlockTip"}};
    int shown = 0;
    for (size_t t = 0; t < tabs.size(); ++t)
        for (const auto& b : tabs[t]) shown += ui.IsShown(TabPath(static_cast<int>(t) + 1) + "/" + b);
    // Eight badges are listed above, so this allows one to be absent; without it, the loop below
    // could pass by skipping hidden badges.
    ASSERT_GE(shown, 7) << "most badges show";
    // Forty steps of 0.05 s sample two seconds, so a touch at some height of the bob is caught,
    // not just one at rest.
    for (int frame = 0; frame < 40; ++frame) {  // two bobs, up and down
        ui.Wait(0.05f);
        for (size_t t = 0; t < tabs.size(); ++t) {
            const std::string tab = TabPath(static_cast<int>(t) + 1);
            const engine::Rect icon = WorldRect(tab + "/Background");
            std::vector<engine::Rect> up;
            for (const auto& b : tabs[t]) {
                if (!ui.IsShown(tab + "/" + b)) continue;
                const engine::Rect r = WorldRect(tab + "/" + b);
                SCOPED_TRACE(tab + "/" + b);
                EXPECT_LT(OverlapArea(r, icon), 0.1f * icon.width * icon.height) << "it covers its icon";
                const engine::Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
                // The centre must lie past the left, the right or the yMax side; lying below the
                // icon is not accepted.
                EXPECT_TRUE(c.x < icon.x || c.x > icon.xMax() || c.y > icon.yMax()) << "its centre lies off the icon";
                // Compared with the badges already placed on the same tab in this frame, so each
                // pair is tested once.
                for (const engine::Rect& other : up) EXPECT_EQ(OverlapArea(r, other), 0.0f) << "two badges touch";
                up.push_back(r);
            }
        }
    }
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
        EXPECT_TRUE(testsupport::UiTestDriver::Screenshot(std::filesystem::path(keep) / "tab-badges.png"));
}

TEST_F(TabBarTest, ATabBarDestroyedLeavesNoListenerOrBob) {
    EventCenter::Instance()->EventTrigger(E_EventType::E_Materials_Status_Changed, true);
    // Makes sure a bob is really running, or the destruction would prove nothing about stopping
    // it.
    ASSERT_TRUE(engine::Tweens::IsTweeningTarget(ui.Find("BottomResource/BottomChoice1/MaterialsTip")->transform()));
    // Other objects may listen to the same events, so the counts are compared before and after
    // instead of with zero.
    const size_t before = EventCenter::Instance()->ListenerCount(E_EventType::E_TaskData_Updated);
    // The production page hears the materials too; only the tab bar's listener goes.
    const size_t materials = EventCenter::Instance()->ListenerCount(E_EventType::E_Materials_Status_Changed);
    engine::Destroy(Tabs()->gameObject());
    ui.Frames(2);
    EXPECT_EQ(EventCenter::Instance()->ListenerCount(E_EventType::E_TaskData_Updated), before - 1);
    EXPECT_EQ(EventCenter::Instance()->ListenerCount(E_EventType::E_Materials_Status_Changed), materials - 1);
    EventCenter::Instance()->EventTrigger(E_EventType::E_Materials_Status_Changed, true);  // reaches nobody
    // These frames would step a bob left behind on the destroyed badge.
    ui.Frames(2);
}

}  // namespace
}  // namespace mainscreentest
