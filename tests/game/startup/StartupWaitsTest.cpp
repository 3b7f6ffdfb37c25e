// The start-up's bounded waits: the game manager gives up waiting for a data
// store that never finishes loading after 10 s, and the main scene's entry
// opens the main screen after 20 s of a game manager that never gets ready.
// Either way the player sees a screen instead of a black window, and the log
// says why.
#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/FrameworkComponents.h"
#include "game/panels/GamePanelComponents.h"
#include "game/startup/GameManager.h"
#include "game/startup/Main.h"
#include "game/support/GameTest.h"

namespace {

class StartupWaitsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteUserSettings(R"({ "networkTimeSites": [] })");
        engine::RegisterEngineComponents();
        RegisterFrameworkComponents();
        RegisterGamePanelComponents();
    }
    // Frames of 0.1 s until `seconds` have passed.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
};

TEST_F(StartupWaitsTest, WithoutALoadedDataStoreTheGameManagerIsReadyAfterTenSeconds) {
    engine::LogCapture log;
    GameManager* manager = GameManager::Instance();  // no data store was ever loaded
    ASSERT_NE(manager, nullptr);
    Wait(9.5f);
    EXPECT_FALSE(manager->IsGuideSystemReady());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[GameManager]"));
    Wait(1.0f);
    EXPECT_TRUE(manager->IsGuideSystemReady());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameManager] 数据在10秒内未完成加载，跳过系统初始化"));
}

TEST_F(StartupWaitsTest, AGameManagerThatNeverGetsReadyHoldsTheEntryForTwentySecondsAtMost) {
    engine::LogCapture log;
    ASSERT_TRUE(archivetest::BootArchives());
    SaveLoadDatas::Instance()->InitializeData();
    SaveLoadDatas::Instance()->SettingData()->hasShownStory = true;  // straight to the wait
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Its start-up stops half-way (the routines end with the object's
    // activity), so it never reports ready.
    manager->gameObject()->SetActive(false);
    Main* entry = engine::GameObject::Create("Main")->AddComponent<Main>();
    Wait(19.5f);
    EXPECT_FALSE(manager->IsGuideSystemReady());
    EXPECT_FALSE(entry->IsMainScreenOpen());
    Wait(1.0f);
    EXPECT_TRUE(entry->IsMainScreenOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Main] 游戏管理器未能按时就绪，直接打开主界面"));
}

}  // namespace
