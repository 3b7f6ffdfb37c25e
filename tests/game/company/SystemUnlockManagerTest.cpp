// System unlocks: each key by its rule (default, guide step, line level),
// the four feature keys made permanent in the save and kept after a reset of
// the lines and a relaunch, and the unlock tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/company/CompanyStore.h"
#include "game/company/CompanyTest.h"
#include "game/company/SystemUnlockManager.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/panels/common/TipsPanel.h"
#include "engine/ui/TextGraphic.h"

namespace companytest {
namespace {

// Checks the unlock rules by writing guide steps and line levels straight into the save records
// and then asking the manager, which works out its answer from the live values. Permanent keys are
// tested through the event centre: a resource or guide event runs the check, which adds reached
// keys to the save and signals. The save data comes first, then Unlocks(), then the events. After
// a restart the store and the manager are fetched again.
class SystemUnlockManagerTest : public CompanyTest {
protected:
    // A trigger sent before that frame would go unheard, so tests that count signals get the
    // manager here and not from Instance(). The pointer is good until the next Restart().
    SystemUnlockManager* Unlocks() {
        SystemUnlockManager* m = SystemUnlockManager::Instance();
        Frames(1);  // hears its events from its first frame on
        return m;
    }
    std::vector<std::string> PermanentKeys() { return store_->gameSaveData()->SystemUnlockSave.PermanentlyUnlockedSystemKeys; }
    // Reads the file and not the memory, so a key that was added but not written shows up as a
    // difference from PermanentKeys().
    std::vector<std::string> SavedPermanentKeys() {
        return SavedJson()["SystemUnlockSave"]["PermanentlyUnlockedSystemKeys"].get<std::vector<std::string>>();
    }
    EventLog events_;
};

TEST_F(SystemUnlockManagerTest, EveryKeyOpensByItsRule) {
    struct Case {
        const char* key;
        int32_t step;   // guide step
        int32_t line;   // line index to level, -1 none
        int32_t level;  // its level
        bool open;
    };
    const Case cases[] = {
        {"Main_Middle", 1, -1, 0, true},
        {"Product_Middle", 1, -1, 0, true},
        {"NoSuchSystem", 1, -1, 0, true},
        {"Sell_Middle", 3, -1, 0, false},
        {"Sell_Middle", 4, -1, 0, true},
        {"People_Middle", 4, -1, 0, false},
        {"People_Middle", 5, -1, 0, true},
        {"Fashion_Middle", 5, -1, 0, false},
        {"Fashion_Middle", 6, -1, 0, true},
        {"Battle", 6, -1, 0, false},
        {"Battle", 7, -1, 0, true},
        {"Research", 7, -1, 0, false},
        {"Research", 9, -1, 0, true},
        {"SalesPromotion", 9, 2, 29, false},
        {"SalesPromotion", 9, 2, 30, true},
        {"WelfareAndFire", 9, 4, 9, false},
        {"WelfareAndFire", 9, 4, 10, true},
        {"CompanyExpansion", 9, 3, 0, false},
        {"CompanyExpansion", 9, 3, 1, true},
        {"CompanyPolicy", 9, 3, 14, false},
        {"CompanyPolicy", 9, 3, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " step " + std::to_string(c.step) + " level " + std::to_string(c.level));
        Restart();
        // A leftover save could carry a permanent key or a line level over from an earlier row,
        // and a row that expects a closed system would then fail.
        std::filesystem::remove(SavePath());
        NewGame();
        store_->GuideTaskData()->currentTaskId = c.step;
        // The -1 has to be sorted out before the cast, since as size_t it would index far past the
        // lines.
        if (c.line >= 0) (*store_->ProductData())[static_cast<size_t>(c.line)].upgradeLevel = c.level;
        EXPECT_EQ(Unlocks()->IsSystemUnlocked(c.key), c.open);
    }
}

TEST_F(SystemUnlockManagerTest, TheTableHoldsElevenKeysInOrderAndTheNamedAccessorsAskTheirKey) {
    NewGame();
    SystemUnlockManager* m = Unlocks();
    std::vector<std::string> keys;
    for (const auto& entry : m->Configs()) keys.push_back(entry.first);
    // Comparing vectors checks the order as well as the content, so moving an entry in the table
    // fails here. The order counts again for the permanent keys, which are stored in table order.
    EXPECT_EQ(keys, (std::vector<std::string>{"Sell_Middle", "Main_Middle", "Product_Middle", "People_Middle",
                                              "Fashion_Middle", "Battle", "Research", "SalesPromotion",
                                              "WelfareAndFire", "CompanyExpansion", "CompanyPolicy"}));
    const SystemUnlockInfo* sell = m->GetSystemUnlockInfo("Sell_Middle");
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->unlockType, UnlockType::GuideTask);
    EXPECT_EQ(sell->requiredTaskId, 4);
    // The info is null for a key outside the table, while IsSystemUnlocked() answers true for one.
    EXPECT_EQ(m->GetSystemUnlockInfo("Missing"), nullptr);

    // A new game: only the defaults are open.
    EXPECT_FALSE(m->IsSellSystemUnlocked() || m->IsPeopleSystemUnlocked() || m->IsResearchSystemUnlocked() ||
                 m->IsBattleSystemUnlocked() || m->IsSalesPromotionUnlocked() || m->IsWelfareAndFireUnlocked() ||
                 m->IsCompanyExpansionUnlocked() || m->IsCompanyPolicyUnlocked());
    store_->GuideTaskData()->currentTaskId = 9;
    for (size_t i = 0; i < 5; ++i) (*store_->ProductData())[i].upgradeLevel = 30;
    EXPECT_TRUE(m->IsSellSystemUnlocked() && m->IsPeopleSystemUnlocked() && m->IsResearchSystemUnlocked() &&
                m->IsBattleSystemUnlocked() && m->IsSalesPromotionUnlocked() && m->IsWelfareAndFireUnlocked() &&
                m->IsCompanyExpansionUnlocked() && m->IsCompanyPolicyUnlocked());
    EXPECT_EQ(m->GetCurrentTaskId(), 9);
}

TEST_F(SystemUnlockManagerTest, AReachedFeatureKeyIsSavedForGoodAndSurvivesARebuildAndARelaunch) {
    NewGame();
    SystemUnlockManager* m = Unlocks();
    // Listening starts after the manager's first frame, so the counts below cover just the
    // triggers sent by the test.
    events_.Listen({E_EventType::E_SystemUnlock_Updated});
    std::vector<ProductData>& lines = *store_->ProductData();

    // The check runs on every resource change and always signals.
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_EQ(events_.Count(E_EventType::E_SystemUnlock_Updated), 1u);
    EXPECT_TRUE(PermanentKeys().empty());

    lines[3].upgradeLevel = 1;   // CompanyExpansion
    lines[2].upgradeLevel = 30;  // SalesPromotion
    store_->GuideTaskData()->currentTaskId = 9;  // guide keys never become permanent
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EXPECT_EQ(PermanentKeys(), (std::vector<std::string>{"SalesPromotion", "CompanyExpansion"}));
    // Saved at once, directly.
    EXPECT_EQ(SavedPermanentKeys(), (std::vector<std::string>{"SalesPromotion", "CompanyExpansion"}));
    EXPECT_EQ(events_.Count(E_EventType::E_SystemUnlock_Updated), 2u);

    // A guide step change runs the check as well; nothing is added twice.
    EventCenter::Instance()->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    EXPECT_EQ(PermanentKeys().size(), 2u);
    EXPECT_EQ(events_.Count(E_EventType::E_SystemUnlock_Updated), 3u);

    // A rebuild sets the lines back; the guide is reset.
    lines[3].upgradeLevel = 0;
    lines[2].upgradeLevel = 0;
    store_->GuideTaskData()->currentTaskId = 1;
    // A stored key outweighs the level rule, so these two stay open with their lines at 0.
    // CompanyPolicy never reached 15 and Sell_Middle is a guide key, so both follow the current
    // values and are locked.
    EXPECT_TRUE(m->IsCompanyExpansionUnlocked());
    EXPECT_TRUE(m->IsSalesPromotionUnlocked());
    EXPECT_FALSE(m->IsCompanyPolicyUnlocked());
    EXPECT_FALSE(m->IsSellSystemUnlocked());

    // Writes the lowered levels, so that after the reload the systems can be open through their
    // stored keys alone.
    store_->SaveAllData();
    Restart();
    Load();
    // The pointers from before Restart() belong to the ended game, so the store is fetched anew
    // and the manager is asked through Instance() instead of m.
    store_ = CompanyStore();
    EXPECT_EQ((*store_->ProductData())[3].upgradeLevel, 0);
    EXPECT_TRUE(SystemUnlockManager::Instance()->IsCompanyExpansionUnlocked());
    EXPECT_TRUE(SystemUnlockManager::Instance()->IsSalesPromotionUnlocked());
    EXPECT_FALSE(SystemUnlockManager::Instance()->IsWelfareAndFireUnlocked());
}

TEST_F(SystemUnlockManagerTest, WithoutTheGuideRecordEveryGuideKeyIsLocked) {
    // A store that has not loaded: no guide record and no lines.
    UseShippedTables();
    SaveLoadDatas::Instance();
    SystemUnlockManager* m = Unlocks();
    // Guide keys and line keys are mixed here: SalesPromotion and CompanyExpansion ask for a line
    // that does not exist, which must count as not reached.
    for (const char* key : {"Sell_Middle", "People_Middle", "Fashion_Middle", "Battle", "Research", "SalesPromotion",
                            "CompanyExpansion"})
        EXPECT_FALSE(m->IsSystemUnlocked(key)) << key;
    // A default key depends on no record, so it is open even now.
    EXPECT_TRUE(m->IsSystemUnlocked("Main_Middle"));
    EXPECT_FALSE(m->IsGuideCompleted());
    m->CheckAllSystemUnlocks();  // nothing to read, nothing to write
}

TEST_F(SystemUnlockManagerTest, TheTipsOfALockedSystemShowItsTitleAndDescription) {
    NewGame();
    ASSERT_TRUE(archivetest::BootArchives());
    struct Case {
        const char* key;
        const char* title;
        const char* text;
    };
    // An unknown key has no table entry, so Nowhere must bring up the fallback title and text and
    // not leave the player without a panel.
    const Case cases[] = {
        {"Sell_Middle", "销售系统未解锁", "T恤产线达到10级后解锁销售系统"},
        {"CompanyPolicy", "公司制度功能未解锁", "睡衣产线达到15级后解锁"},
        {"Nowhere", "系统未找到", "未找到该系统的解锁信息"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SystemUnlockManager::Instance()->ShowSystemUnlockTips(c.key);
        // The panel may take several frames to appear. The three titles differ, so waiting for one
        // also tells the new tip from the one shown before. On a timeout the ASSERT ends the test,
        // so a panel exists when its description is read.
        ASSERT_TRUE(archivetest::StepUntil([&] {
            TipsPanel* tips = TipsPanel::CurrentInstance();
            return tips && tips->TitleLabel()->text() == c.title;
        }));
        EXPECT_EQ(TipsPanel::CurrentInstance()->DescriptionLabel()->text(), c.text);
    }
}

}  // namespace
}  // namespace companytest
