// The challenge's diamond fee through the real screens: one press makes one
// challenge, the fee is paid as its battle starts, and a challenge whose
// battle never starts (the game closed or crashed in the versus intro, a
// battle screen that cannot be loaded) costs nothing, also after a relaunch.
#include <cctype>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/company/CompanyStore.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABMgr.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/panels/battle/BattleScreensFixture.h"
#include "game/panels/battle/EnemyBattlePanel.h"
#include "game/panels/battle/PkPanel.h"
#include "game/panels/main/MainScreenLinks.h"

namespace battletest {
namespace {

namespace fs = std::filesystem;
using UI = testsupport::UiTestDriver;

constexpr const char* kChallenge = "EnemyConfirmPanel/Bottom/ChallengeBtn";

class ChallengeFeeTest : public BattleScreensTest {
protected:
    // The confirmation of rival 1-1 (fee 5) with lines 0 and 1 chosen.
    void ReadyToChallenge() {
        Store()->PlayerBattleData()->LastFormation = {0, 1};
        OpenWithLines(2);
        ASSERT_TRUE(OpenChapterList());
        ASSERT_TRUE(OpenChapter(1));
    }
    // Whether the save file on disk holds exactly `n` diamonds.
    bool SavedDiamonds(int n) const {
        const std::string text = Saved(), key = "\"diamondNum\":" + std::to_string(n);
        const size_t at = text.find(key);
        return at != std::string::npos && !std::isdigit(static_cast<unsigned char>(text[at + key.size()]));
    }
    // The game opens again on its data folder: the store reads the save back.
    void Launch() {
        MainScreenLinks::Reset();
        SetUp();
        Store()->PlayerBattleData()->LastFormation = {0, 1};
        OpenWithLines(2);
    }
    // The package from here on has a "ui" archive without the battle
    // screen's template: the shipped one with that member left out.
    void ShipWithoutTheBattleScreen() {
        const fs::path shipped = CC_STREAMING_DIR;
        for (const char* entry : {"Android", "music", "sound", "Resources", "Json", "settings.json"})
            if (fs::exists(shipped / entry)) fs::create_symlink(shipped / entry, package_.path() / entry);
        archivetest::Members ui;
        int err = 0;
        zip_t* z = zip_open((shipped / "ui").c_str(), ZIP_RDONLY, &err);
        ASSERT_NE(z, nullptr);
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            zip_stat_t st;
            ASSERT_EQ(zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st), 0);
            const std::string name = st.name;
            if (name.find("EnemyBattlePanel") != std::string::npos) continue;
            std::string bytes(static_cast<size_t>(st.size), '\0');
            zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(zip_fread(f, bytes.data(), st.size), static_cast<zip_int64_t>(st.size));
            zip_fclose(f);
            ui.emplace_back(name, std::move(bytes));
        }
        zip_discard(z);
        archivetest::WriteZip(package_.path() / "ui", ui);
        engine::Application::SetStreamingAssetsPath(package_.path());
        ABMgr::Instance()->UnLoadAB("ui");
    }

    testsupport::TempDir package_;
};

// ---------------------------------------------------------------- the game ends in the intro

struct EndCase {
    const char* name;
    bool quit;  // the player quits (the quit hooks save); otherwise the game crashes
};

class TheGameEndsInTheIntro : public ChallengeFeeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TheGameEndsInTheIntro, TheNextLaunchFindsTheFeeUnspent) {
    ReadyToChallenge();
    const int before = Diamonds();
    ASSERT_TRUE(Tap(kChallenge));
    ASSERT_TRUE(StepUntil([this] { return Versus() && Versus()->BattlePanelPreloaded(); }, 2))
        << "the intro plays, its battle prepared behind it";
    ui.Frames(10);
    ASSERT_FALSE(Battle()->IsBattleStarted());
    if (GetParam().quit) {
        engine::Application::Quit();
        ui.Frames(1);
    }
    // Whatever the game wrote so far is on disk; a crash writes nothing more.
    CompanyStore()->WaitForSaves();
    Launch();
    EXPECT_EQ(Diamonds(), before);
    EXPECT_TRUE(SavedDiamonds(before)) << Saved();
    // The challenge can be made again, and costs its fee once.
    ASSERT_TRUE(OpenChapterList());
    ASSERT_TRUE(OpenChapter(1));
    ASSERT_TRUE(StartChallenge());
    EXPECT_EQ(Diamonds(), before - 5);
    EXPECT_TRUE(SavedDiamonds(before - 5));
}

INSTANTIATE_TEST_SUITE_P(Table, TheGameEndsInTheIntro,
                         ::testing::Values(EndCase{"quit", true}, EndCase{"crash", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- presses

TEST_F(ChallengeFeeTest, TwoPressesBeforeTheIntroArrivesMakeOneChallenge) {
    ReadyToChallenge();
    const int before = Diamonds();
    ASSERT_TRUE(DoubleTap(kChallenge));
    ASSERT_TRUE(StepUntil([this] { return Versus() != nullptr; }, 1));
    EXPECT_FALSE(UI::IsShown("EnemyConfirmPanel"));
    ASSERT_TRUE(StepUntil([this] { return Battle() && Battle()->IsBattleRunning(); }, 8))
        << "the intro hands over to its battle";
    EXPECT_EQ(Diamonds(), before - 5) << "one fee";
    EXPECT_TRUE(SavedDiamonds(before - 5));
    EXPECT_EQ(Versus(), nullptr);
}

// ---------------------------------------------------------------- a battle that cannot start

TEST_F(ChallengeFeeTest, ABattleScreenThatCannotBeLoadedCostsNothing) {
    ASSERT_NO_FATAL_FAILURE(ShipWithoutTheBattleScreen());
    ReadyToChallenge();
    const int before = Diamonds();
    engine::LogCapture log;
    ASSERT_TRUE(Tap(kChallenge));
    ASSERT_TRUE(StepUntil([this] { return Versus() != nullptr; }, 1));
    // The intro waits for the battle screen in vain, then its fallback asks
    // for it once more, in vain too, and the intro goes.
    ASSERT_TRUE(StepUntil([this] { return Versus() == nullptr; }, 6));
    ui.Wait(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UIMgr] 面板模板加载失败: ui/EnemyBattlePanel"));
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_TRUE(SavedDiamonds(before)) << Saved();
    EXPECT_TRUE(UI::IsShown("EnemyPanel"));
}

}  // namespace
}  // namespace battletest
