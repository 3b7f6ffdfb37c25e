/*
 * Checks how a shipped settings file and a user's file combine into the values the game reads.
 * Each test writes one or both files, creates or reloads the GameSettings singleton, and reads
 * dotted keys that step into nested groups. Values are looked up key by key, the user's first,
 * then the shipped one, then the caller's fallback. The singleton keeps what it has loaded, so a
 * changed file needs a Reload() before the next read, and warnings are counted from a capture
 * opened just before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/framework/GameSettings.h"
#include "game/framework/SingletonRegistry.h"
#include "game/support/GameTest.h"

namespace {

class GameSettingsTest : public testsupport::GameTest {
protected:
    // The base set-up comes first, then the package folder is redirected. No shipped file exists
    // until a test calls Ship().
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetStreamingAssetsPath(package_.path());
    }
    void Ship(const std::string& json) { testsupport::WriteFile(package_ / GameSettings::kFileName, json); }
    testsupport::TempDir package_;
};

// Covers a list, a nested text, a number and a flag, each taken from whichever file holds it.
TEST_F(GameSettingsTest, UserFileOverridesTheShippedOneKeyByKey) {
    Ship(R"({ "networkTimeSites": ["https://a.example", "https://b.example"],
              "sdk": { "clientId": "shipped", "region": 2 }, "shake": true })");
    // Both files must be written before Instance() is first called below, since this test does not
    // reload.
    WriteUserSettings(R"({ "networkTimeSites": ["http://127.0.0.1:1/", 5] })");
    GameSettings* s = GameSettings::Instance();
    // The user's list replaces the shipped one and is not joined to it. The 5 is not text and is
    // left out without costing the rest of the list.
    EXPECT_EQ(s->GetStringList("networkTimeSites"), (std::vector<std::string>{"http://127.0.0.1:1/"}));
    EXPECT_EQ(s->GetString("sdk.clientId"), "shipped");
    EXPECT_EQ(s->GetNumber("sdk.region"), 2.0);
    EXPECT_TRUE(s->GetBool("shake"));
    EXPECT_FALSE(s->Has("sdk.missing"));
    EXPECT_EQ(s->GetString("sdk.region", "fallback"), "fallback");  // wrong kind: the fallback
    // A group is not a list, so the result is empty.
    EXPECT_TRUE(s->GetStringList("sdk").empty());
}

// A group of the user's file names only the keys the player changes; the
// others keep their shipped values, with no warning.
TEST_F(GameSettingsTest, AGroupOfTheUserFileKeepsTheShippedKeysItLeavesOut) {
    Ship(R"({ "ads": { "appId": "shipped-id", "appKey": "shipped-key", "extra": { "a": 1, "b": 2 } },
              "sites": ["https://a.example"] })");
    struct Case {
        const char* name;
        const char* user;
        const char* wantId;
        const char* wantKey;
        double wantA, wantB;
        // Only the wrong kind warns: appKey given as 7 is refused and the shipped key returned. A
        // key that is merely left out is normal and stays silent.
        size_t wantWarnings;
    };
    const Case cases[] = {
        {"one key of the group", R"({ "ads": { "appId": "mine" } })", "mine", "shipped-key", 1, 2, 0},
        {"one key two levels down", R"({ "ads": { "extra": { "b": 5 } } })", "shipped-id", "shipped-key", 1, 5, 0},
        {"an empty group", R"({ "ads": {} })", "shipped-id", "shipped-key", 1, 2, 0},
        {"a key of the wrong kind", R"({ "ads": { "appKey": 7 } })", "shipped-id", "shipped-key", 1, 2, 1},
    };
    GameSettings* s = GameSettings::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteUserSettings(c.user);
        engine::LogCapture log;
        s->Reload();
        EXPECT_EQ(s->GetString("ads.appId"), c.wantId);
        EXPECT_EQ(s->GetString("ads.appKey"), c.wantKey);
        EXPECT_TRUE(s->Has("ads.appKey"));
        EXPECT_EQ(s->GetNumber("ads.extra.a"), c.wantA);
        EXPECT_EQ(s->GetNumber("ads.extra.b"), c.wantB);
        EXPECT_EQ(s->GetStringList("sites"), (std::vector<std::string>{"https://a.example"}));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.wantWarnings);
    }
}

// Either file may be absent or damaged without affecting the other. Each problem costs one
// warning, and the reads go on with whatever is left.
TEST_F(GameSettingsTest, BrokenOrMissingFilesCountAsEmpty) {
    struct Case {
        const char* name;
        const char* shipped;  // null: no file
        const char* user;
        std::vector<std::string> wantSites;
        size_t wantWarnings;
    };
    const Case cases[] = {
        {"no shipped file", nullptr, R"({})", {}, 1},
        {"shipped file is not JSON", "{ nope", R"({})", {}, 1},
        {"user file is not an object", R"({ "networkTimeSites": ["https://a.example"] })", "[1, 2]",
         {"https://a.example"}, 1},
        {"both fine", R"({ "networkTimeSites": ["https://a.example"] })", R"({ "other": 1 })",
         {"https://a.example"}, 0},
    };
    GameSettings* settings = GameSettings::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the shipped file of the previous case, so that a null entry really means no file.
        // Removing a file that does not exist is not an error here.
        std::filesystem::remove(package_ / GameSettings::kFileName);
        if (c.shipped) Ship(c.shipped);
        WriteUserSettings(c.user);
        engine::LogCapture log;
        settings->Reload();
        EXPECT_EQ(settings->GetStringList("networkTimeSites"), c.wantSites);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.wantWarnings);
    }
}

// Uses no fixture, so it sets the global paths itself and has to put them back. It reads the real
// asset file, and a change to the site list there shows up here.
TEST(ShippedSettings, NameThreeNetworkClockSites) {
    // The file the build copies into the package folder.
    engine::Application::SetStreamingAssetsPath(CC_SOURCE_DIR "/assets");
    // An empty folder stands in for the player's data, so no user file can override the shipped
    // list.
    testsupport::TempDir data;
    engine::Application::SetPersistentDataPath(data.path());
    // Comes after both paths are set and before Instance(), so that the settings are loaded from
    // these folders and not kept from an earlier test.
    SingletonRegistry::ResetAll();
    const auto sites = GameSettings::Instance()->GetStringList("networkTimeSites");
    // The list was copied into a local, so it outlives the singletons. They are reset before the
    // assertions, since a failing ASSERT leaves the test at once and would skip the clean-up.
    SingletonRegistry::ResetAll();
    engine::Application::Reset();
    ASSERT_EQ(sites.size(), 3u);
    // rfind with position 0 can match only at the start, so a result of 0 means the address begins
    // with the prefix.
    for (const auto& s : sites) EXPECT_EQ(s.rfind("https://", 0), 0u) << s;
}

}  // namespace
