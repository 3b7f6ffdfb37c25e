// The home page's leaderboard button on a real launch: the client, the
// platform stand-in and its page, as a player presses it the first time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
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

    // Pressed again, the page opens on the same single row.
    ASSERT_TRUE(ui.Click(std::string(kPage) + "CloseBtn")) << ui.last();
    Frames(2);
    ASSERT_TRUE(ui.Click("Main_Middle/LeaderboardBtn")) << ui.last();
    Frames(30);
    EXPECT_EQ(PageText("List/Row1/Score"), "1001");
    EXPECT_EQ(engine::UiTestDriver::FindByPath(std::string(kPage) + "List/Row2"), nullptr);
}

}  // namespace
