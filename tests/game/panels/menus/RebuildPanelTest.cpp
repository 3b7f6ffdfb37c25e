// The rebuild panel through the real panel, rebuild manager and shipped
// rebuild tables: the rebuild opened by a defeated rival, the reset with one
// button, the shop's four bonuses bought with rebuild cards, and one
// purchase per click however often the panel was shown.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/menus/MenuPanelTest.h"
#include "game/panels/menus/RebuildPanel.h"

namespace menutest {
namespace {

using Driver = testsupport::UiTestDriver;
const std::string C = "RebuildPanel/Frame/Content/";
const std::string H = C + "RebuildSystemPart/Hero/";
const std::string P = C + "RebuildShopPart/";
// These three arrays run in parallel and are indexed by shop type minus one: type 1 is gold, 2
// research speed, 3 research limit, 4 battle power. A new bonus needs an entry at the same
// position in each.
const char* const kRows[] = {"goldNumRow", "researchSpeedNumRow", "researchLimitNumRow", "battlePowerNumRow"};
const char* const kPrefixes[] = {"goldNum", "researchSpeedNum", "researchLimitNum", "battlePowerNum"};
const char* const kButtons[] = {"GoldBuffButton", "ResearchSpeedBuffButton", "ResearchLimitBuffButton",
                                "BattlePowerBuffButton"};

// Fixture around the store's rebuild data. The tests change that data directly and look up their
// expected values in the loaded tables, so most of them follow the tables when amounts are
// rebalanced.
class RebuildPanelTest : public MenuPanelTest {
protected:
    void SetUp() override {
        MenuPanelTest::SetUp();
        rebuild = Store()->RebuildData();
        ASSERT_NE(rebuild, nullptr);
    }
    RebuildPanel* Show() {
        RebuildPanel* p = Open<RebuildPanel>(E_UILayer::UpperTop);
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Marks the rival in the store and then announces it. The event is what an already open panel
    // refreshes on; the tests do not reopen the panel after a defeat. A name that matches no enemy
    // changes nothing but still sends the event.
    void Defeat(const std::string& name) {
        for (auto& e : *Store()->EnemyData())
            if (e.EnemyName == name) e.IsDefeated = true;
        EventCenter::Instance()->EventTrigger(E_EventType::E_EnemyData_Updated);
    }
    // Finds the table row of one bonus at one level. Null means the level does not exist, which
    // the price test uses both to end its loop and to recognise the top level.
    const RebuildShopConfig* ShopRow(int type, int level) const {
        for (const auto& r : rebuild->AllShopConfigs)
            if (r.rebuildShopType == type && r.rebuildShopLevel == level) return &r;
        return nullptr;
    }
    // Finds a rebuild moment by id. An unknown id gives the first row, so callers check a property
    // of the row where the right one matters; the table must have at least one row.
    const RebuildRewardConfig& Moment(int id) const {
        for (const auto& r : rebuild->AllRewardConfigs)
            if (r.id == id) return r;
        return rebuild->AllRewardConfigs.front();
    }
    // Path of an element in the row of bonus i, where i counts from 0 while shop types count from
    // 1.
    static std::string Bonus(int i, const std::string& what) { return P + kRows[i] + "/" + what; }
    ::RebuildData* rebuild = nullptr;
};

TEST_F(RebuildPanelTest, TheRebuildOpensWithADefeatedRivalAndIsPerformedWithOneButton) {
    auto* res = Store()->BaseResource();
    // An amount unlike the reset value, so the reset cannot pass by chance.
    res->goldNum = 123456;
    RebuildPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Driver::IsShown(C + "RebuildSystemPart"));
    EXPECT_FALSE(Driver::IsShown(C + "RebuildShopPart"));
    // Nothing open yet: the next announced goal.
    const RebuildRewardConfig& key = Moment(2);
    // The goal text checked below names an enemy, which fits only a moment with this condition. If
    // the table changes here, the test stops instead of comparing the wrong text.
    ASSERT_EQ(key.rebuildCondition, 1);
    EXPECT_FALSE(Driver::IsShown(H + "CanRebuild"));
    EXPECT_TRUE(Driver::IsShown(H + "NoRebuild"));
    EXPECT_EQ(Driver::Text(H + "NoRebuild/GetRebuildConditionTmp"), "敌人: " + key.rebuildEnemyName);
    EXPECT_EQ(Driver::Text(H + "GetRebuildCardNumTmp"), std::to_string(key.rebuildCardReward));
    EXPECT_FALSE(ui.CanClick(C + "RebuildSystemPart/RebuildBtn"));

    // The rival of the first moment is beaten (set in its record).
    const RebuildRewardConfig& first = Moment(1);
    Defeat(first.rebuildEnemyName);
    EXPECT_TRUE(Driver::IsShown(H + "CanRebuild"));
    EXPECT_FALSE(Driver::IsShown(H + "NoRebuild"));
    // The card reward switches from the announced goal to the moment that is now open.
    EXPECT_EQ(Driver::Text(H + "GetRebuildCardNumTmp"), std::to_string(first.rebuildCardReward));
    // Written out and not built from the table, so it also pins the short number form. A new gold
    // amount for the first moment needs a new text here.
    EXPECT_EQ(Driver::Text(H + "GoldNumTmp"), "金币重置为<color=red>5K</color>；");
    EXPECT_EQ(Driver::Text(C + "RebuildSystemPart/Cards1/RebuildCardNumTmp1"), "已有重建卡：0");
    CheckScreenshot("rebuild-panel");

    ASSERT_TRUE(ui.Click(C + "RebuildSystemPart/RebuildBtn")) << ui.last();
    EXPECT_EQ(res->goldNum, first.rebuildGoldNum);
    EXPECT_EQ(rebuild->rebuildCardNum, first.rebuildCardReward);
    // The panel tells used moments from open ones by this id; the test for all rebuilds done sets
    // it directly.
    EXPECT_EQ(rebuild->lastRebuildEnemyId, first.id);
    EXPECT_EQ(NoticeTitle(), "重建成功");
    EXPECT_EQ(NoticeText(), "获得重建卡" + std::to_string(first.rebuildCardReward) + "张");
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the panel stays open";
    EXPECT_EQ(Driver::Text(C + "RebuildSystemPart/Cards1/RebuildCardNumTmp1"),
              "已有重建卡：" + std::to_string(first.rebuildCardReward));
    EXPECT_TRUE(Driver::IsShown(H + "NoRebuild")) << "the first moment is used";
    // With the first moment used and no other rival beaten, the panel announces the same goal as
    // at the start.
    EXPECT_EQ(Driver::Text(H + "NoRebuild/GetRebuildConditionTmp"), "敌人: " + key.rebuildEnemyName);
    EXPECT_FALSE(ui.CanClick(C + "RebuildSystemPart/RebuildBtn"));

    // The shop tab shows the new count when switched on.
    ASSERT_TRUE(ui.Click(C + "Tabs/RebuildShopToggle")) << ui.last();
    EXPECT_FALSE(Driver::IsShown(C + "RebuildSystemPart"));
    EXPECT_TRUE(Driver::IsShown(C + "RebuildShopPart"));
    // This label has an ASCII colon and a space, while the one on the rebuild tab has a full-width
    // colon. The two texts cannot share one expected string.
    EXPECT_EQ(Driver::Text(P + "Cards2/RebuildCardNumTmp2"),
              "已有重建卡: " + std::to_string(first.rebuildCardReward));
    ui.Wait(3.0f);  // the notice has gone
    CheckScreenshot("rebuild-shop");
    ASSERT_TRUE(ui.Click("RebuildPanel/Frame/ReturnBtn")) << ui.last();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(RebuildPanelTest, EveryMomentUsedShowsThatAllRebuildsAreDone) {
    int last = 0;
    for (const auto& r : rebuild->AllRewardConfigs) last = std::max(last, r.id);
    // Recording the highest id as the last one used leaves no moment open. It is set before the
    // panel is shown, so no event is needed.
    rebuild->lastRebuildEnemyId = last;
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(Driver::Text(H + "NoRebuild/GetRebuildConditionTmp"), "已完成所有重建");
    EXPECT_EQ(Driver::Text(H + "GetRebuildCardNumTmp"), "-");
    EXPECT_EQ(Driver::Text(H + "GoldNumTmp"), "");
    EXPECT_FALSE(ui.CanClick(C + "RebuildSystemPart/RebuildBtn"));
}

TEST_F(RebuildPanelTest, ShopPricesPerLevel) {
    // Three cards put the line between affordable and too dear inside the check below: a cost of 3
    // can be paid, a cost of 4 cannot.
    rebuild->rebuildCardNum = 3;
    ASSERT_NE(Show(), nullptr);
    ASSERT_TRUE(ui.Click(C + "Tabs/RebuildShopToggle")) << ui.last();
    // Walks through each level of the four types until the table has no further row, so added
    // levels are covered without a change here.
    for (int type = 1; type <= 4; ++type)
        for (int level = 1; ShopRow(type, level); ++level) {
            SCOPED_TRACE(testing::Message() << "type " << type << " level " << level);
            // The level is written straight into the progress, without buying. The event then
            // makes the open panel redraw the row.
            rebuild->ShopProgress[type] = level;
            EventCenter::Instance()->EventTrigger(E_EventType::E_RebuildData_Updated);
            const int i = type - 1;
            const RebuildShopConfig* row = ShopRow(type, level);
            // A row holds the bonus in force at its level and the price of leaving it. The bonus
            // gained by paying comes from the row after it, which is null at the top level.
            const RebuildShopConfig* next = ShopRow(type, level + 1);
            EXPECT_EQ(Driver::Text(Bonus(i, std::string(kPrefixes[i]) + "1Tmp")),
                      textformat::Fmt("{0:F1}", row->rebuildBuff));
            const std::string cost = Driver::Text(Bonus(i, std::string(kButtons[i]) + "/Label"));
            // A level counts as the last when its cost is -1 or when no row follows. Either way
            // the row shows the maxed text, hides the second number and disables the button.
            if (row->rebuildCostNum != -1 && next) {
                EXPECT_EQ(cost, std::to_string(row->rebuildCostNum));
                EXPECT_TRUE(Driver::IsShown(Bonus(i, std::string(kPrefixes[i]) + "2Tmp")));
                EXPECT_EQ(Driver::Text(Bonus(i, std::string(kPrefixes[i]) + "2Tmp")),
                          textformat::Fmt("{0:F1}", next->rebuildBuff));
                // The click check returns a result with a reason for failing, so ok() is needed to
                // compare it with a plain bool.
                EXPECT_EQ(ui.CanClick(Bonus(i, kButtons[i])).ok(), 3 >= row->rebuildCostNum);
            } else {
                EXPECT_EQ(cost, "已最大");
                EXPECT_FALSE(Driver::IsShown(Bonus(i, std::string(kPrefixes[i]) + "2Tmp")));
                EXPECT_FALSE(ui.CanClick(Bonus(i, kButtons[i])));
            }
        }
}

TEST_F(RebuildPanelTest, TheFourBonusesBoughtWithCardsOncePerClickAfterManyShows) {
    // Shown and hidden several times: the listeners stay one per button.
    for (int i = 0; i < 3; ++i) {
        // Three shows here and one more below make four. If each show added a listener, a single
        // click would charge four times and raise the level by four.
        ASSERT_NE(Show(), nullptr);
        UIMgr::Instance()->HidePanel<RebuildPanel>();
    }
    // Set before the last show, so the panel draws its buttons with enough cards and they can be
    // clicked.
    rebuild->rebuildCardNum = 50;
    RebuildPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ui.Click(C + "Tabs/RebuildShopToggle")) << ui.last();
    int cards = 50;
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        // Each bonus starts at level 1, so the first purchase costs what the level 1 row says and
        // leads to level 2.
        const RebuildShopConfig* row = ShopRow(type, 1);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(ui.Click(Bonus(type - 1, kButtons[type - 1]))) << ui.last();
        cards -= row->rebuildCostNum;
        EXPECT_EQ(rebuild->rebuildCardNum, cards) << "charged once";
        EXPECT_EQ(rebuild->ShopProgress[type], 2) << "one level";
        EXPECT_EQ(Driver::Text(P + "Cards2/RebuildCardNumTmp2"), "已有重建卡: " + std::to_string(cards));
    }
    // Level 2 is in force after one purchase each, so the multipliers must equal the level 2 rows.
    // Comparing all four also shows that no purchase landed on another bonus.
    EXPECT_FLOAT_EQ(rebuild->GoldGainMultiplier, ShopRow(1, 2)->rebuildBuff);
    EXPECT_FLOAT_EQ(rebuild->ResearchSpeedMultiplier, ShopRow(2, 2)->rebuildBuff);
    EXPECT_FLOAT_EQ(rebuild->ResearchLimitMultiplier, ShopRow(3, 2)->rebuildBuff);
    EXPECT_FLOAT_EQ(rebuild->BattlePowerMultiplier, ShopRow(4, 2)->rebuildBuff);
    // Looks for the count left after the last purchase. The search text has no space after the
    // colon and so depends on the compact form of the save.
    EXPECT_NE(SaveText().find("\"rebuildCardNum\":" + std::to_string(cards)), std::string::npos) << "saved";

    // Too few cards: a click that still arrives only says so.
    rebuild->rebuildCardNum = 0;
    // The cards were taken away behind the panel's back; the event lets it disable the button.
    EventCenter::Instance()->EventTrigger(E_EventType::E_RebuildData_Updated);
    EXPECT_FALSE(ui.CanClick(Bonus(0, kButtons[0])));
    // The disabled button takes no click, so the handler is called directly with shop type 1. It
    // has to check the cards itself: the level stays at 2 and the notice gives the reason.
    panel->OnUpgradeBuffClick(1);
    EXPECT_EQ(rebuild->ShopProgress[1], 2);
    EXPECT_EQ(NoticeTitle(), "提示");
    EXPECT_EQ(NoticeText(), "重建卡数量不足");
}

}  // namespace
}  // namespace menutest
