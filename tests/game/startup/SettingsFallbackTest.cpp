// Settings a player or a builder got wrong: every number is range-checked and
// an empty identifier counts as missing; either falls back to the shipped
// value with one warning, and a returning player still reaches the main
// screen.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "game/services/GameSDKManager.h"
#include "game/startup/StartupTestSupport.h"
#include "sdk/ads/LocalAdSdk.h"
#include "sdk/platform/LocalPlatformSdk.h"

namespace {

using startuptest::StartupTest;

class SettingsFallbackTest : public StartupTest {};

TEST_F(SettingsFallbackTest, AnUnusableNumberOrAnEmptyIdentifierFallsBackAndTheGameStarts) {
    struct Case {
        const char* name;
        const char* standIn;  // the user's "standIn" object
        const char* tapTap;   // the user's "tapTap" object, or null
        const char* key;      // the setting refused
    };
    const Case cases[] = {
        {"compliance answer 1e300", R"({ "complianceCode": 1e300, "adVideoSeconds": 0 })", nullptr,
         "standIn.complianceCode"},
        {"compliance answer 1e26", R"({ "complianceCode": 1e26, "adVideoSeconds": 0 })", nullptr,
         "standIn.complianceCode"},
        {"compliance answer 500.5", R"({ "complianceCode": 500.5, "adVideoSeconds": 0 })", nullptr,
         "standIn.complianceCode"},
        {"video of 1e10 s", R"({ "complianceCode": 500, "adVideoSeconds": 1e10 })", nullptr, "standIn.adVideoSeconds"},
        {"video of the largest length", R"({ "complianceCode": 500, "adVideoSeconds": 1.7e308 })", nullptr,
         "standIn.adVideoSeconds"},
        {"video of negative length", R"({ "complianceCode": 500, "adVideoSeconds": -3 })", nullptr,
         "standIn.adVideoSeconds"},
        {"empty client identifier", R"({ "complianceCode": 500, "adVideoSeconds": 0 })",
         R"({ "clientId": "", "clientToken": "t" })", "tapTap.clientId"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = std::string(R"({ "networkTimeSites": [], "standIn": )") + c.standIn;
        if (c.tapTap) json += std::string(R"(, "tapTap": )") + c.tapTap;
        WriteUserSettings(json + "}");
        NewProcess();
        log_->Clear();
        // The first launch makes the account; later ones are returning players.
        LaunchToMainScreen(first);
        first = false;
        auto* platform = GameSDKManager::Instance()->LocalSdk();
        ASSERT_TRUE(platform);
        EXPECT_EQ(platform->ComplianceCode(), 500);
        EXPECT_TRUE(platform->IsInitialized()) << "started with the shipped identifier";
        auto* ads = AdManager::Instance()->LocalSdk();
        ASSERT_TRUE(ads);
        const bool videoRefused = std::string(c.key) == "standIn.adVideoSeconds";
        EXPECT_EQ(ads->VideoSeconds(), videoRefused ? 5.0f : 0.0f);
        EXPECT_EQ(log_->Count(engine::LogLevel::Warning, c.key), 1u) << "one warning names the setting";
        QuitAndRelaunch();
    }
}

}  // namespace
