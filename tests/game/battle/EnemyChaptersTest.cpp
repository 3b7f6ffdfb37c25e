// Chapters of rivals: order and positions within a chapter, the active
// chapter (gaps passed over), who may be challenged, the fee and the
// recorded victory in the real save file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/battle/BattleTest.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/framework/EventCenter.h"
#include "support/TestSupport.h"

namespace battletest {
namespace {

// Checks how chapters of rivals are ordered, unlocked, paid for and recorded. A test either swaps
// the store's rival table for small hand-made rows or keeps the shipped one, then asks the
// EnemyInfoLogic component and compares its answers with the store, the raised events and the save
// file. Component and tests work on the same store records, so a flag, fee or diamond count
// written here directly is what the next query sees. A challenge runs in two steps: StartChallenge
// takes the fee, and CompleteChallenge later records the outcome.
class EnemyChaptersTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        logic = engine::GameObject::Create("ChapterList")->AddComponent<EnemyInfoLogic>();
    }
    // Replaces the store's rivals by (id, chapter) pairs in table order.
    void UseRivals(std::initializer_list<std::pair<int32_t, int32_t>> rows) {
        // This is the store's own list, so the component answers from the new rows at once;
        // clearing it invalidates pointers into the old ones.
        std::vector<EnemyData>& list = *store->EnemyData();
        list.clear();
        for (auto [id, chapter] : rows) {
            EnemyData e;
            e.id = id;
            e.ChapterId = chapter;
            e.ChapterName = "第" + std::to_string(chapter) + "章";
            e.CallengeDiamondNum = 5;
            list.push_back(e);
        }
    }
    // Sets the flag straight on the record, without the fee, event or save of a real challenge.
    // The id must be in the table, because the result is dereferenced unchecked.
    void Defeat(int32_t id) { logic->GetEnemyById(id)->IsDefeated = true; }
    std::vector<int32_t> Ids(int32_t chapter) {
        std::vector<int32_t> ids;
        for (const EnemyData* e : logic->GetEnemiesForChapter(chapter)) ids.push_back(e->id);
        return ids;
    }
    nlohmann::json Save() {
        return nlohmann::json::parse(
            testsupport::ReadFile(engine::Application::PersistentDataPath() / "gameSave.json"));
    }

    EnemyInfoLogic* logic = nullptr;
};

TEST_F(EnemyChaptersTest, OrderByIdAndFirstUndefeated) {
    // Chapter 2 is listed as 7, 3, 5, so only sorting by id gives 3, 5, 7. Rival 1 of chapter 1
    // stays undefeated, which shows that challenging rival 3 does not depend on clearing the
    // earlier chapter.
    UseRivals({{7, 2}, {3, 2}, {5, 2}, {1, 1}});
    EXPECT_EQ(Ids(2), (std::vector<int32_t>{3, 5, 7}));
    // Positions count from 1, so rival 5 is second; 0 is the answer for an unknown id.
    EXPECT_EQ(logic->GetEnemyPositionInChapter(5), 2);
    EXPECT_EQ(logic->GetEnemyPositionInChapter(42), 0);
    // Far more than the fee of 5, so the refusals below come from the order of rivals and not from
    // a lack of diamonds.
    store->BaseResource()->diamondNum = 100;
    EXPECT_TRUE(logic->CanChallengeEnemy(3));
    EXPECT_FALSE(logic->CanChallengeEnemy(5));
    Defeat(3);
    EXPECT_EQ(logic->GetFirstUndefeatedEnemyInChapter(2)->id, 5);
    EXPECT_FALSE(logic->CanChallengeEnemy(3));
    EXPECT_TRUE(logic->CanChallengeEnemy(5));
    EXPECT_FALSE(logic->CanChallengeEnemy(7));
    EXPECT_EQ(logic->GetChapterProgress(2), std::make_pair(1, 3));
    EXPECT_EQ(logic->GetChapterName(2), "第2章");
}

TEST_F(EnemyChaptersTest, TwelveRivalsClampTheirPositionAtNine) {
    UseRivals({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}});
    const int32_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9};
    for (int32_t id = 1; id <= 12; ++id) EXPECT_EQ(logic->GetEnemyPositionInChapter(id), expected[id - 1]) << id;
    EXPECT_EQ(logic->GetEnemiesForChapterCount(1), 12);
}

TEST_F(EnemyChaptersTest, ActiveChapter) {
    struct Case {
        std::vector<int32_t> defeated;
        int32_t active;
    };
    // Chapters 1, 3 and 4; no rival carries chapter 2.
    UseRivals({{1, 1}, {2, 1}, {3, 3}, {4, 4}});
    // The gap counts: the total is 4 although only three chapters hold rivals.
    EXPECT_EQ(logic->GetTotalChapters(), 4);
    const Case cases[] = {
        {{}, 1},
        {{1}, 1},
        // Chapter 2 has nothing to fight: the order passes over it.
        {{1, 2}, 3},
        {{1, 2, 3}, 4},
        // Every rival beaten: the last chapter.
        {{1, 2, 3, 4}, 4},
    };
    for (const Case& c : cases) {
        // The flags live in the store and outlast a case, so each case starts by clearing them.
        for (EnemyData& e : *store->EnemyData()) e.IsDefeated = false;
        for (int32_t id : c.defeated) Defeat(id);
        EXPECT_EQ(logic->GetCurrentActiveChapter(), c.active) << c.defeated.size();
    }
    EXPECT_EQ(logic->GetChapterName(2), "章节 2");
    EXPECT_EQ(logic->GetChapterProgress(2), std::make_pair(0, 0));
    EXPECT_TRUE(logic->IsChapterUnlocked(3));  // the empty chapter before it counts as cleared
    // An empty chapter does not hold back the next one, yet it does not report itself as
    // completed.
    EXPECT_FALSE(logic->IsChapterCompleted(2));

    store->EnemyData()->clear();
    EXPECT_EQ(logic->GetTotalChapters(), 0);
    EXPECT_EQ(logic->GetCurrentActiveChapter(), 1);
}

TEST_F(EnemyChaptersTest, FeeIsTruncatedAndMustBeHeld) {
    struct Case {
        double fee;
        int32_t held;
        bool allowed;
        int32_t left;
    };
    const Case cases[] = {
        {5, 5, true, 0},     // a fee equal to the diamonds held
        {6, 5, false, 5},    // one more refuses and changes nothing
        {2.5, 3, true, 1},   // 2.5 needs 3 diamonds and costs 2
        {2.5, 2, false, 2},
        {0, 0, true, 0},
    };
    UseRivals({{1, 1}});
    int32_t raised = 0;
    // Kept in a variable because the same callback is needed to unsubscribe; it captures a local
    // by reference and must be gone before the test returns.
    auto counter = engine::Callback<>::FromFunction([&raised] { ++raised; });
    EventCenter::Instance()->AddEventListener(E_EventType::E_BaseResource_Updated, counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fee);
        // One rival serves all the cases, since StartChallenge takes the fee without marking him
        // defeated.
        logic->GetEnemyById(1)->CallengeDiamondNum = c.fee;
        store->BaseResource()->diamondNum = c.held;
        // Taken after the direct writes, so the difference counts only what StartChallenge raises:
        // one event when accepted, even for a fee of 0, and none when refused.
        const int32_t before = raised;
        EXPECT_EQ(logic->StartChallenge(1), c.allowed);
        EXPECT_EQ(store->BaseResource()->diamondNum, c.left);
        EXPECT_EQ(raised - before, c.allowed ? 1 : 0);
    }
    EXPECT_FALSE(logic->StartChallenge(99));
    EventCenter::Instance()->RemoveEventListener(E_EventType::E_BaseResource_Updated, counter);
}

TEST_F(EnemyChaptersTest, OnlyAVictoryMarksTheRivalAndIsSaved) {
    store->BaseResource()->diamondNum = 50;
    ASSERT_TRUE(logic->StartChallenge(1));  // shipped rival 1-1, fee 5
    int32_t updates = 0;
    auto counter = engine::Callback<>::FromFunction([&updates] { ++updates; });
    EventCenter::Instance()->AddEventListener(E_EventType::E_EnemyData_Updated, counter);

    logic->CompleteChallenge(1, false);
    EXPECT_FALSE(logic->GetEnemyById(1)->IsDefeated);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(store->BaseResource()->diamondNum, 45);  // the fee stays paid

    logic->CompleteChallenge(1, true);
    EXPECT_TRUE(logic->GetEnemyById(1)->IsDefeated);
    EXPECT_EQ(updates, 1);
    // Nothing in the test asks for a save, so the file's content shows that the victory itself
    // wrote it, with the diamonds left after the fee (50 − 5 = 45).
    const nlohmann::json save = Save();
    EXPECT_EQ(save["BaseResourceSave"]["diamondNum"], 45);
    bool found = false;
    for (const auto& e : save["EnemySave"])
        if (e["id"] == 1) found = e["IsDefeated"].get<bool>();
    EXPECT_TRUE(found);
    // The next rival of the chapter is the one that may be challenged now.
    EXPECT_TRUE(logic->CanChallengeEnemy(2));
    logic->CompleteChallenge(99, true);
    EXPECT_EQ(updates, 1);
    EventCenter::Instance()->RemoveEventListener(E_EventType::E_EnemyData_Updated, counter);
}

TEST_F(EnemyChaptersTest, SkillIdsAndClothSlots) {
    EnemyData e = PlainRival(10, 2, 3);
    // Ids of 0 or below mean an empty slot and are skipped, while duplicates stay in slot order:
    // 0, 5, 5 gives 5, 5 and later −1, 5, 9 gives 5, 9.
    e.Skill1Id = 0;
    e.Skill2Id = 5;
    e.Skill3Id = 5;
    EXPECT_EQ(EnemyDataExtensions::GetSkillIds(e), (std::vector<int32_t>{5, 5}));
    e.Skill1Id = -1;
    e.Skill3Id = 9;
    EXPECT_EQ(EnemyDataExtensions::GetSkillIds(e), (std::vector<int32_t>{5, 9}));
    // Shipped rival 1-4 fields one slot of cloth type 2.
    EXPECT_EQ(logic->GetEnemyClothInfo(4, 1), std::make_tuple(2, 15900.0, 15.0, 405.0));
    // A slot beyond the rival's own and an unknown rival both answer with zeros.
    EXPECT_EQ(logic->GetEnemyClothInfo(4, 4), std::make_tuple(0, 0.0, 0.0, 0.0));
    EXPECT_EQ(logic->GetEnemyClothInfo(99, 1), std::make_tuple(0, 0.0, 0.0, 0.0));
}

}  // namespace
}  // namespace battletest
