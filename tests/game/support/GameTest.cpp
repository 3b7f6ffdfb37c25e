/*
 * Puts the engine, the game's singletons and two process-wide settings back to their starting
 * state around each test, with the engine's own step first in both hooks.
 */
#include "game/support/GameTest.h"

#include "engine/core/Application.h"
#include "game/framework/GameSettings.h"
#include "game/framework/PlayerNotice.h"
#include "game/framework/PoolMgr.h"
#include "game/framework/SingletonRegistry.h"
#include "game/panels/common/TipsPanel.h"

namespace testsupport {

void GameTest::SetUp() {
    EngineTest::SetUp();
    SingletonRegistry::ResetAll();
    PoolMgr::isOpenLayout = false;
    PlayerNotice::Set(&TipsPanel::Notices());
    WriteUserSettings(R"({ "networkTimeSites": [] })");
}

void GameTest::TearDown() {
    EngineTest::TearDown();
    SingletonRegistry::ResetAll();
    PoolMgr::isOpenLayout = false;
    PlayerNotice::Set(&TipsPanel::Notices());
}

// Each call names the same file, so SetUp and a test that wants other settings write to one place.
void GameTest::WriteUserSettings(const std::string& json) {
    WriteFile(engine::Application::PersistentDataPath() / GameSettings::kFileName, json);
}

}  // namespace testsupport
