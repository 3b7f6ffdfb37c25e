/*
 * Runs the leaderboard client against the local platform SDK and checks the score it derives, the
 * start-up its calls share, and how failures reach the log. The fixture loads the rival table,
 * initialises the platform SDK and writes a player's account file before it takes the client.
 * Tests then mark rivals defeated in the store's own table, which is where the client finds its
 * progress. Submits and page openings finish over later frames, so game time has to be stepped
 * before the platform's boards and counters are read.
 */
#include "game/services/TapTapLeaderboard.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/services/GameSDKManager.h"
#include "game/support/GameTest.h"
#include "sdk/platform/LocalPlatformSdk.h"

namespace {

using sdk::platform::LocalPlatformSdk;

// The real rival table, a logged-in local player, the leaderboard client.
class TapTapLeaderboardTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SaveLoadDatas::Instance()->InitializeData();
        rivals = SaveLoadDatas::Instance()->EnemyData();
        ASSERT_NE(rivals, nullptr);
        // The highest rival id used below is 12, so a shorter table would make Rival() index past
        // the end.
        ASSERT_GE(rivals->size(), 12u);
        GameSDKManager::Instance()->InitSDK();
        testsupport::WriteFile(dataDir_ / LocalPlatformSdk::kAccountFile, R"({"unionId": "local-7", "name": "老王"})");
        board = TapTapLeaderboard::Instance();
    }
    LocalPlatformSdk& Platform() { return *GameSDKManager::Instance()->LocalSdk(); }
    // Ids count from 1 and the table from 0: id 8 is element 7. The index is not checked here.
    EnemyData& Rival(int id) { return (*rivals)[static_cast<size_t>(id - 1)]; }
    // Converts seconds to frames of 0.05 s and adds two spare ones: 1.2 s gives 24 + 2 = 26
    // frames, or 1.3 s of game time.
    void Seconds(float s) { Frames(static_cast<int>(s * 20) + 2, 0.05f); }

    std::vector<EnemyData>* rivals = nullptr;
    TapTapLeaderboard* board = nullptr;
};

TEST_F(TapTapLeaderboardTest, TheScoreComesFromTheFurthestDefeatedRivalsName) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> defeated;  // id, name ("" keeps the table's)
        float score;
        const char* warning;
    };
    // A name "chapter-position" scores chapter × 1000 + position, so "1-9" gives 1009. In the
    // third case that beats rival 3, so the name decides and not the higher id. A name that cannot
    // be read leaves the base score 1001 and logs a warning.
    const std::vector<Case> cases = {
        {"none defeated", {}, 1001, nullptr},
        {"later chapter wins", {{5, ""}, {8, ""}}, 2003, nullptr},
        {"position from the name", {{2, "1-9"}, {3, ""}}, 1009, nullptr},
        {"spaces and a sign read", {{8, " 2 - +7 "}}, 2007, nullptr},
        {"no dash", {{12, "3"}}, 1001, "敌人名称格式错误: 3"},
        {"not numbers", {{12, "三-2"}}, 1001, "无法解析敌人名称: 三-2"},
        {"three parts", {{12, "3-2-1"}}, 1001, "敌人名称格式错误: 3-2-1"},
    };
    // The copy is written back before each case, so flags and names set for one case do not leak
    // into the next. Assigning the contents keeps the vector itself in place, and the rivals
    // pointer stays valid.
    const std::vector<EnemyData> original = *rivals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *rivals = original;
        for (const auto& [id, name] : c.defeated) {
            Rival(id).IsDefeated = true;
            if (!name.empty()) Rival(id).EnemyName = name;
        }
        // Starts after the table is edited, so the warning count covers the calculation alone.
        engine::LogCapture log;
        EXPECT_EQ(board->CalculatePlayerProgress(), c.score);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        }
    }
}

TEST_F(TapTapLeaderboardTest, TwoEarlySubmitsShareOneInitialisationAndBothBoardsKeepTheScore) {
    Rival(5).IsDefeated = true;
    Rival(8).IsDefeated = true;
    engine::LogCapture log;
    board->SubmitPlayerProgress();
    board->SubmitPlayerProgress();
    // Both submits have returned but no frame has run yet, so the start-up is still pending and
    // the two calls must wait for the same one.
    EXPECT_FALSE(board->IsInitialized());
    Seconds(1.2f);
    EXPECT_TRUE(board->IsInitialized());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "📋 初始化排行榜系统..."), 1u);
    EXPECT_EQ(Platform().LeaderboardCallbacksRegistered(), 1);
    EXPECT_EQ(Platform().SubmitCalls(), 2);
    // Two submits reach the platform, yet each board holds one row, because a player's repeated
    // score does not add a second entry.
    for (const std::string& id : {board->LEADERBOARD_ID_1(), board->LEADERBOARD_ID_2()}) {
        auto entries = Platform().ReadBoard(id);
        ASSERT_EQ(entries.size(), 1u) << id;
        EXPECT_EQ(entries[0].score, 2003);
        EXPECT_EQ(entries[0].name, "老王");
    }
    EXPECT_TRUE(log.Contains("📊 主排行榜("));
    EXPECT_TRUE(log.Contains("🎉 恭喜！在主排行榜中创造了新纪录: 2003"));
    EXPECT_TRUE(log.Contains("新纪录=False")) << "the second submit of the same score is no new best";
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(board->LEADERBOARD_ID_1()), std::string::npos) << "board ids never logged whole";
}

TEST_F(TapTapLeaderboardTest, OpeningShowsTheLocalBoardAndFailuresAreOnlyLogged) {
    ASSERT_TRUE(engine::Renderer::StartHeadless());
    // Makes the platform call of this name fail, which breaks the start-up before the page can
    // open.
    Platform().SetFailingCall("RegisterLeaderboardCallback");
    engine::LogCapture log;
    board->OpenLeaderboard();
    Seconds(1.2f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "❌ 排行榜系统初始化失败: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "⚠️ 排行榜系统初始化失败，无法打开排行榜"));
    EXPECT_FALSE(Platform().IsLeaderboardPageOpen());

    // The next use tries again.
    Platform().SetFailingCall("");
    board->OpenLeaderboard();
    Seconds(1.2f);
    EXPECT_TRUE(Platform().IsLeaderboardPageOpen());
    EXPECT_TRUE(log.Contains("[TapTapLeaderboard] 排行榜操作成功: "));

    // The platform reports code 40004 with its own text, and the client turns it into the network
    // hint checked below.
    Platform().SetSubmitFailure(40004, "offline");
    board->SubmitPlayerProgress();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "💡 失败原因: 网络连接失败，请检查网络状态后重试"));
    Platform().SetSubmitFailure(0, "");
    // Here the call itself fails instead of answering with an error code, which takes the client's
    // exception path and logs a different message.
    Platform().SetFailingCall("SubmitScores");
    board->SubmitPlayerProgress();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "❌ 提交分数时发生异常: "));
}

}  // namespace
