// The headless battle driver: throw cadence, landings a second later,
// seeded replays, and the shipped chapter-1 rivals against a line-up the
// shipped balance makes reachable.
#include <gtest/gtest.h>

#include "game/battle/BattleSimulator.h"
#include "game/battle/BattleTest.h"
#include "game/battle/EnemyInfoLogic.h"
#include "engine/core/GameObject.h"

namespace battletest {
namespace {

class BattleSimulatorTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetLine(0, 0);
    }
    // Neither side can fall in `seconds`: only the cadence counts.
    static EnemyData Sparring(float attackSpeed, int32_t seconds) {
        return PlainRival(1e12, 1, 1, attackSpeed, seconds);
    }
};

TEST_F(BattleSimulatorTest, ThrowsAtEachSidesInterval) {
    struct Case {
        float rivalSpeed;
        int32_t minThrows, maxThrows;
    };
    // 10 s of battle; the first throw 0.3 to 0.7 s in, then one per 0.8 s ÷ speed
    // (frame lateness adds up, so a little less often than that).
    const Case cases[] = {{1.0f, 11, 13}, {2.0f, 22, 25}, {0.0f, 0, 0}, {-1.0f, 0, 0}};
    store->PlayerBattleData()->HpRateBonus = 1e6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rivalSpeed);
        BattleSimulator sim(Sparring(c.rivalSpeed, 10), {0}, 3);
        const BattleSimulator::Result r = sim.Run();
        EXPECT_GE(r.enemyThrows, c.minThrows);
        EXPECT_LE(r.enemyThrows, c.maxThrows);
        EXPECT_GE(r.playerThrows, 11);
        EXPECT_LE(r.playerThrows, 13);
        EXPECT_FALSE(r.playerWon);  // the time ran out
        EXPECT_NEAR(r.frames, 600, 1);
        // Throws of the last second are still in the air at the end.
        EXPECT_GE(r.landings, r.enemyThrows + r.playerThrows - 4);
        EXPECT_LT(r.landings, r.enemyThrows + r.playerThrows);
    }
}

TEST_F(BattleSimulatorTest, FirstThrowsComeAfterTheirOwnDelay) {
    store->PlayerBattleData()->HpRateBonus = 1e6f;
    EnemyData rival = Sparring(1, 10);
    rival.EnemyTypeNum = 3;
    rival.EnemyClothType_2 = 2;
    rival.EnemyClothType_3 = 3;
    BattleSimulator sim(rival, {0, 0, 0, 0}, 11);
    while (sim.Now() < 0.29) sim.Step();
    EXPECT_EQ(sim.GetResult().enemyThrows + sim.GetResult().playerThrows, 0);
    while (sim.Now() < 0.71) sim.Step();
    EXPECT_EQ(sim.GetResult().enemyThrows, 3);
    EXPECT_EQ(sim.GetResult().playerThrows, 4);
    // Nothing lands before its second of flight.
    EXPECT_EQ(sim.GetResult().landings, 0);
    while (sim.Now() < 1.72) sim.Step();
    EXPECT_EQ(sim.GetResult().landings, 7);
}

TEST_F(BattleSimulatorTest, StoppedSideRestartsWithItsDelay) {
    // Shipped skill 23: with 30 s or more left the player cannot attack for 5 s;
    // it fires at the battle's first step.
    store->PlayerBattleData()->HpRateBonus = 1e6f;
    EnemyData rival = Sparring(1, 60);
    rival.Skill1Id = 23;
    BattleSimulator sim(rival, {0}, 5);
    EXPECT_EQ(sim.Logic().playerAttackSpeedModifier, 0.0f);
    while (sim.Now() < 4.99) sim.Step();
    EXPECT_EQ(sim.GetResult().playerThrows, 0);
    EXPECT_GT(sim.GetResult().enemyThrows, 4);
    while (sim.Now() < 10.0) sim.Step();
    // Five seconds of throwing again, the first after its delay.
    EXPECT_GE(sim.GetResult().playerThrows, 5);
    EXPECT_LE(sim.GetResult().playerThrows, 7);
}

TEST_F(BattleSimulatorTest, SameSeedSameBattle) {
    SetLine(1, 20);
    SetLine(2, 10);
    EnemyData& rival = Rival(5);  // 1-5: damage ×1.2 and a heal every 6 s
    auto play = [&](uint64_t seed) { return BattleSimulator(rival, {1, 2}, seed).Run(); };
    const BattleSimulator::Result a = play(2024), b = play(2024);
    EXPECT_EQ(a.playerWon, b.playerWon);
    EXPECT_EQ(a.enemyHealth, b.enemyHealth);
    EXPECT_EQ(a.playerHealth, b.playerHealth);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.landings, b.landings);
    // Another seed draws other dodges and critical hits.
    const BattleSimulator::Result c = play(7);
    EXPECT_TRUE(c.enemyHealth != a.enemyHealth || c.playerHealth != a.playerHealth);
}

TEST_F(BattleSimulatorTest, BattleWithoutTimeIsLostAtOnce) {
    BattleSimulator sim(Sparring(1, 0), {0}, 1);
    EXPECT_TRUE(sim.IsFinished());
    EXPECT_FALSE(sim.GetResult().playerWon);
    EXPECT_FALSE(sim.Step());
    EXPECT_EQ(sim.GetResult().frames, 0);
}

// The shipped chapter 1 falls to a line-up of 礼服 and 睡衣 at the levels the
// unlock chain asks for (工装 20 opens 礼服, 礼服 25 opens 睡衣) and 睡衣 at 20:
// no designs, staff, research, stock upgrades or rebuilds.
TEST_F(BattleSimulatorTest, ChapterOneFallsToAReachableLineUp) {
    SetLine(0, 10);
    SetLine(1, 20);
    SetLine(2, 25);
    SetLine(3, 20);
    auto* chapters = engine::GameObject::Create("Chapters")->AddComponent<EnemyInfoLogic>();
    store->BaseResource()->diamondNum = 1000;
    const std::vector<int32_t> lineUp = {2, 3};
    for (uint64_t seed : {1u, 2u, 3u}) {
        for (EnemyData& e : *store->EnemyData()) e.IsDefeated = false;
        for (EnemyData* rival : chapters->GetEnemiesForChapter(1)) {
            SCOPED_TRACE(rival->EnemyName);
            ASSERT_TRUE(chapters->StartChallenge(rival->id));
            BattleSimulator sim(*rival, lineUp, seed);
            const BattleSimulator::Result r = sim.Run();
            EXPECT_TRUE(r.playerWon) << "seed " << seed << ": rival " << r.enemyHealth << " / " << r.enemyMaxHealth
                                     << ", player " << r.playerHealth << " / " << r.playerMaxHealth;
            EXPECT_EQ(r.enemyHealth, 0);
            EXPECT_GT(r.playerHealth, 0);
            chapters->CompleteChallenge(rival->id, r.playerWon);
        }
        EXPECT_EQ(chapters->GetCurrentActiveChapter(), 2);
    }
    // Without 睡衣 the chapter's last rival holds out.
    EXPECT_FALSE(BattleSimulator(Rival(5), {1, 2}, 1).Run().playerWon);
}

}  // namespace
}  // namespace battletest
