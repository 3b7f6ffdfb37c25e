// The home page's leaderboard button on a real launch: the client, the
// platform stand-in and its page, as a player presses it the first time.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"

namespace {

using startuptest::StartupTest;

const char* kPage = "LeaderboardPageCanvas/LeaderboardPage/Card/";

std::string PageText(const std::string& path) {
    engine::GameObject* go = engine::UiTestDriver::FindByPath(kPage + path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<missing>";
}

engine::Rect Bounds(const std::string& path) {
    engine::GameObject* go = engine::UiTestDriver::FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->WorldBounds() : engine::Rect{};
}

class HomeLeaderboardTest : public StartupTest {};

TEST_F(HomeLeaderboardTest, TheFirstPressShowsThePlayersJustSubmittedScore) {
    realPanels_ = true;
    UseSites({});
    NewProcess();
    LoginToTheStory();
    testsupport::UiTestDriver ui;
    ui.PressKeys({engine::KeyCode::Escape});
    ASSERT_TRUE(StepUntil([this] { return MainScreenOpen(); }, 5));
    // The tab bar loads its pages over the next half second.
    ASSERT_TRUE(StepUntil([] { return testsupport::UiTestDriver::Find("Fashion_Middle") != nullptr; }, 5));
    Frames(10);
    ASSERT_TRUE(ui.Click("BottomResource/BottomChoice3")) << ui.last();
    ui.Frames(3);

    // The client starts up on this first use; the score and the page both wait for it.
    ASSERT_TRUE(ui.Click("Main_Middle/LeaderboardBtn")) << ui.last();
    ASSERT_TRUE(StepUntil([] { return engine::UiTestDriver::FindByPath("LeaderboardPageCanvas") != nullptr; }, 5))
        << "the page never opened";
    Frames(30);
    EXPECT_EQ(PageText("List/Row1/Score"), "1001") << "no rival beaten yet: chapter 1, place 1";
    engine::GameObject* empty = engine::UiTestDriver::FindByPath(std::string(kPage) + "Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->activeSelf()) << "the page says 暂无记录 beside the player's own row";
    EXPECT_EQ(engine::UiTestDriver::FindByPath(std::string(kPage) + "List/Row2"), nullptr) << "one player, one row";
    // The dialog frame of the panels: a close button in its title bar, a
    // line on what the score counts, columns, and no empty sheet under
    // the one row.
    EXPECT_EQ(PageText("ScoreNote"), "分数：对战进度，章节 × 1000 + 对手序号");
    EXPECT_EQ(PageText("Columns/Rank") + PageText("Columns/Name") + PageText("Columns/Score"), "排名玩家分数");
    const engine::Rect card = Bounds(std::string(kPage).substr(0, std::string(kPage).size() - 1));
    const engine::Rect row = Bounds(std::string(kPage) + "List/Row1");
    const engine::Rect header = Bounds(std::string(kPage) + "Header");
    const engine::Rect close = Bounds(std::string(kPage) + "CloseBtn");
    EXPECT_GT(row.y - card.y, 0.0f);
    EXPECT_LT(row.y - card.y, 60.0f) << "the card ends below its last row";
    EXPECT_GE(close.y, header.y - 1) << "the close button sits in the title bar";
    EXPECT_GT(close.x + close.width / 2, header.x + header.width * 0.8f) << "at its right end";
    ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(dataDir_.path() / "leaderboard-page.png"));
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(dataDir_.path() / "leaderboard-page.png", std::filesystem::path(keep) / "leaderboard-page.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // Pressed again, the page opens on the same single row.
    ASSERT_TRUE(ui.Click(std::string(kPage) + "CloseBtn")) << ui.last();
    Frames(2);
    ASSERT_TRUE(ui.Click("Main_Middle/LeaderboardBtn")) << ui.last();
    Frames(30);
    EXPECT_EQ(PageText("List/Row1/Score"), "1001");
    EXPECT_EQ(engine::UiTestDriver::FindByPath(std::string(kPage) + "List/Row2"), nullptr);
}

}  // namespace
