// The identifiers the outside services start with come from the settings; an
// empty one in the player's file falls back to the shipped one with a
// warning, and every service still starts.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/framework/SingletonRegistry.h"
#include "game/services/AdManager.h"
#include "game/services/GameSDKManager.h"
#include "game/services/TapTapLeaderboard.h"
#include "game/support/GameTest.h"
#include "sdk/ads/LocalAdSdk.h"
#include "sdk/platform/LocalPlatformSdk.h"

namespace {

class ServiceIdentifierSettingsTest : public testsupport::GameTest {
protected:
    // A new launch on the same data folder, with the real shipped settings.
    void Relaunch() {
        engine::Engine::Shutdown();
        SingletonRegistry::ResetAll();
        engine::Application::SetPersistentDataPath(dataDir_.path());
        engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
        engine::Application::SetHeadless(true);
    }
    // Steps until the ad stand-in has its first video ready (or 10 s of game time).
    bool AdReady(AdManager* ads) {
        for (int i = 0; i < 600; ++i) {
            if (ads->LocalSdk()->IsReady(AdManager::BUILT_IN_PLACEMENT_ID)) return true;
            Frames(1);
            ads->LocalSdk()->WaitIdle();
        }
        return false;
    }
};

TEST_F(ServiceIdentifierSettingsTest, AnEmptyIdentifierFallsBackWithOneWarningAndEveryServiceStarts) {
    const struct {
        const char* group;
        const char* name;
    } cases[] = {
        {"tapTap", "clientToken"},     {"tapTap", "leaderboardMain"}, {"tapTap", "leaderboardSecond"},
        {"ads", "appId"},              {"ads", "appKey"},             {"ads", "rewardVideoPlacementId"},
    };
    for (const auto& c : cases) {
        const std::string key = std::string(c.group) + "." + c.name;
        SCOPED_TRACE(key);
        Relaunch();
        WriteUserSettings(std::string(R"({ "networkTimeSites": [], "standIn": { "adVideoSeconds": 0 }, ")") + c.group +
                          R"(": { ")" + c.name + R"(": "" } })");
        engine::LogCapture log;

        GameSDKManager::Instance()->InitSDK();
        EXPECT_TRUE(GameSDKManager::Instance()->LocalSdk()->IsInitialized());
        TapTapLeaderboard* boards = TapTapLeaderboard::Instance();
        EXPECT_EQ(boards->LEADERBOARD_ID_1(), TapTapLeaderboard::BUILT_IN_LEADERBOARD_MAIN);
        EXPECT_EQ(boards->LEADERBOARD_ID_2(), TapTapLeaderboard::BUILT_IN_LEADERBOARD_SECOND);
        AdManager* ads = AdManager::Instance();
        EXPECT_TRUE(AdReady(ads)) << "the ads start on the shipped placement";
        EXPECT_TRUE(ads->LocalSdk()->IsInitialized());

        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"" + key + "\""), 1u) << "one warning names the setting";
    }
}

}  // namespace
