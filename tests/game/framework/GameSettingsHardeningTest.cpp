// Settings files damaged by hand, by a disk or by an older build: the game
// starts with the values it can use and says which it could not.
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/framework/GameSettings.h"
#include "game/support/GameTest.h"

namespace {

// Runs GameSettings against two files: a shipped one in a temporary package folder and the user's
// one in the persistent data folder. The shipped file gives "fonts.face" the value 2 while the
// tests pass 7 as the caller's default, so a result shows which source answered.
class GameSettingsHardeningTest : public testsupport::GameTest {
protected:
    // The base set-up runs first. The package path must point at the temporary folder before a
    // test first reads the settings, or they would come from some other folder.
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetStreamingAssetsPath(package_.path());
        Ship(R"({ "networkTimeSites": ["https://a.example"], "fonts": { "face": 2, "path": "/fonts/a.ttc" } })");
    }
    // Replaces the whole shipped file. The settings see the new text only after Reload(), unless
    // the singleton has not been created yet.
    void Ship(const std::string& json) { testsupport::WriteFile(package_ / GameSettings::kFileName, json); }
    std::filesystem::path UserFile() const { return engine::Application::PersistentDataPath() / GameSettings::kFileName; }
    testsupport::TempDir package_;
};

// Nested(3) gives "[[[]]]": balanced and valid JSON, so depth is the only thing a reader can
// object to.
std::string Nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }
// NestedObjects(2) gives {"a":{"a":1}}. The innermost value is a plain 1, and one closing brace is
// added for each opened level.
std::string NestedObjects(size_t levels) {
    std::string text;
    for (size_t i = 0; i < levels; ++i) text += R"({"a":)";
    text += "1";
    return text + std::string(levels, '}');
}

// A file nested too deeply is dropped whole with a single warning, while 100 levels under an
// object still pass. The shipped list is expected in all three cases, but for two reasons: the
// first two user files are discarded, and the third is accepted but does not name the key.
TEST_F(GameSettingsHardeningTest, ADeeplyNestedFileCountsAsEmpty) {
    const struct {
        const char* name;
        std::string user;
        size_t wantWarnings;
    } cases[] = {
        {"sixty thousand levels", R"({ "networkTimeSites": )" + Nested(60'000) + "}", 1},
        {"an object of objects", NestedObjects(60'000), 1},
        {"just within the limit", R"({ "deep": )" + Nested(100) + "}", 0},
    };
    // Creating the singleton before the first LogCapture exists keeps anything its creation logs
    // out of the counts below.
    GameSettings::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(UserFile(), c.user);
        // The capture starts after the file is written and before Reload(), and a new one is made
        // for each case, so warnings do not add up across cases.
        engine::LogCapture log;
        GameSettings::Instance()->Reload();
        EXPECT_EQ(GameSettings::Instance()->GetStringList("networkTimeSites"),
                  (std::vector<std::string>{"https://a.example"}));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.wantWarnings);
    }
}

// Walks one integer key through its accepted and refused forms, then makes both files unusable to
// reach the last fallback.
TEST_F(GameSettingsHardeningTest, AnUnusableValueGivesTheShippedDefaultWithAWarning) {
    struct Case {
        const char* name;
        // Raw JSON pasted into the user's file, which is how the table can hold null, a fraction
        // or a quoted "2" as well as plain numbers.
        const char* face;  // the user's "fonts.face"
        // A 2 here means the shipped value was used. The caller's 7 must not appear in this loop,
        // because the shipped face is usable throughout.
        int32_t want;
        bool wantWarning;
    };
    const Case cases[] = {
        {"a usable face", "0", 0, false},
        {"the largest face", "65535", 65535, false},
        {"far beyond int", "1e10", 2, true},
        {"negative", "-1", 2, true},
        {"beyond 16 bits", "65536", 2, true},
        {"a fraction", "2.5", 2, true},
        {"text", R"("2")", 2, true},
        {"null", "null", 2, true},
        {"the smallest double", "-1.7976931348623157e308", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(UserFile(), std::string(R"({ "fonts": { "face": )") + c.face + " } }");
        engine::LogCapture log;
        GameSettings::Instance()->Reload();
        // Both ends of the range belong to it: 65535 is returned as it is, while 65536 falls back
        // to 2. A value outside is replaced and not clamped, so -1 gives 2 and not 0.
        EXPECT_EQ(GameSettings::Instance()->GetInt("fonts.face", 7, 0, 0xFFFF), c.want);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"fonts.face\""), c.wantWarning);
        // Said once, not at every read.
        GameSettings::Instance()->GetInt("fonts.face", 7, 0, 0xFFFF);
        // At most one, since the usable cases log none. The count covers the reload and both
        // reads, so a warning repeated by the second read would make it 2.
        EXPECT_LE(log.Count(engine::LogLevel::Warning), 1u);
    }
    // Unusable in both files: the caller's default.
    Ship(R"({ "fonts": { "face": -3 }, "ratio": "x" })");
    // A single string where a list is wanted. The shipped file written just above has no such key
    // either, so the list comes back empty.
    testsupport::WriteFile(UserFile(), R"({ "networkTimeSites": "https://b.example" })");
    engine::LogCapture log;
    GameSettings::Instance()->Reload();
    // The user's file no longer names the face and the shipped -3 is below 0, so neither file can
    // answer and the caller's 7 is returned.
    EXPECT_EQ(GameSettings::Instance()->GetInt("fonts.face", 7, 0, 0xFFFF), 7);
    EXPECT_EQ(GameSettings::Instance()->GetNumber("ratio", 0.5), 0.5);
    EXPECT_TRUE(GameSettings::Instance()->GetStringList("networkTimeSites").empty());
    // One warning for each of the three keys read: the face, the ratio and the site list.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

// A number out of its range or an empty identifier falls back to the
// shipped value, and when that is no good either to the built-in one.
TEST_F(GameSettingsHardeningTest, RangedNumbersAndNonEmptyTextFallBackToTheShippedThenTheBuiltInValue) {
    struct Case {
        const char* name;
        const char* shipped;
        const char* user;
        // Tells the sources apart: 7 is the user's value, 5 the shipped one and 9 the built-in
        // default passed by the caller.
        double wantSeconds;
        const char* wantId;
        // Counts refused values, not reads. When both files are bad, each of the two keys is
        // refused twice, once per file, which makes 4.
        size_t warnings;
    };
    const Case cases[] = {
        {"both usable", R"({ "s": { "secs": 5, "id": "ship" } })", R"({ "s": { "secs": 7, "id": "mine" } })", 7, "mine", 0},
        {"the user's out of range and empty", R"({ "s": { "secs": 5, "id": "ship" } })",
         R"({ "s": { "secs": 1e10, "id": "" } })", 5, "ship", 2},
        {"the user's below the range", R"({ "s": { "secs": 5, "id": "ship" } })", R"({ "s": { "secs": -1, "id": 3 } })",
         5, "ship", 2},
        {"both unusable", R"({ "s": { "secs": 1e300, "id": "" } })", R"({ "s": { "secs": 1e26, "id": "" } })", 9,
         "built-in", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship(c.shipped);
        testsupport::WriteFile(UserFile(), c.user);
        engine::LogCapture log;
        GameSettings::Instance()->Reload();
        for (int read = 0; read < 3; ++read) {  // said once, not at every read
            // The range 0 to 600 decides which file answers. With the user's 1e10 and a shipped 5
            // the result is 5; with 1e26 and 1e300 both fall outside and the result is 9.
            EXPECT_EQ(GameSettings::Instance()->GetNumber("s.secs", 9, 0, 600), c.wantSeconds);
            // An empty string is refused just like a value of the wrong kind, such as the number 3
            // in the third case.
            EXPECT_EQ(GameSettings::Instance()->GetNonEmptyString("s.id", "built-in"), c.wantId);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    }
}

// A number no double can hold costs only its own key: the rest of the
// user's file still counts, and the key says so once.
TEST_F(GameSettingsHardeningTest, ANumberTooLargeForADoubleFallsBackAloneWithOneWarning) {
    struct Case {
        const char* name;
        // Kept as text because a C++ double could not carry these values to the file: 1e400 has to
        // reach the parser as written.
        std::string face;  // the user's "fonts.face", as written
        // Numbers too large give the shipped 2. Numbers too small to represent become 0, which
        // lies inside the range, so they count as the user's own choice and bring no warning.
        int32_t want;
        size_t wantWarnings;
    };
    const Case cases[] = {
        {"1e400", "1e400", 2, 1},
        {"negative", "-1e400", 2, 1},
        {"capital exponent with a sign", "1.5E+309", 2, 1},
        {"four hundred digits", "1" + std::string(400, '0'), 2, 1},
        {"an exponent beyond any int", "1e99999999999999999999", 2, 1},
        {"just above the largest double", "1.8e308", 2, 1},
        {"too small, which reads as 0", "1e-400", 0, 0},
        {"many leading zeros then small", "0.000001e-400", 0, 0},
        {"a usable face", "3", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The neighbours of the face are there to catch damage: a string that merely looks like a
        // huge number, a path in the same group, and the largest finite double, which must not be
        // mistaken for an overflow.
        testsupport::WriteFile(UserFile(), R"({ "networkTimeSites": ["https://mine.example", "1e400"],
            "fonts": { "path": "/fonts/mine.ttc", "face": )" + c.face + R"( }, "big": 1.7976931348623157e308 })");
        engine::LogCapture log;
        GameSettings::Instance()->Reload();
        EXPECT_EQ(GameSettings::Instance()->GetInt("fonts.face", 7, 0, 0xFFFF), c.want);
        // The second read must return the same value without logging again; the count below would
        // show a repeat.
        EXPECT_EQ(GameSettings::Instance()->GetInt("fonts.face", 7, 0, 0xFFFF), c.want);
        EXPECT_EQ(GameSettings::Instance()->GetString("fonts.path"), "/fonts/mine.ttc") << "the rest still counts";
        EXPECT_EQ(GameSettings::Instance()->GetStringList("networkTimeSites"),
                  (std::vector<std::string>{"https://mine.example", "1e400"}))
            << "text that looks like a number stays text";
        // Compared exactly: the largest double has to survive parsing without being rounded or
        // refused.
        EXPECT_EQ(GameSettings::Instance()->GetNumber("big"), std::numeric_limits<double>::max());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.wantWarnings);
        if (c.wantWarnings) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"fonts.face\""));
    }
}

// Opening a named pipe for reading normally waits until some process opens it for writing. None
// does here, so a settings reader that simply opened the path would never return.
TEST_F(GameSettingsHardeningTest, OnlyARegularFileIsReadAndAPipeDoesNotBlockTheStart) {
    // mkfifo fails when the name already exists, so any user file has to go first.
    std::filesystem::remove(UserFile());
    ASSERT_EQ(mkfifo(UserFile().c_str(), 0600), 0);
    // The explicit launch policy forces a separate thread. A deferred task would run only inside
    // get(), and the timed wait below could not tell a blocked read from one that has not started.
    auto pending = std::async(std::launch::async, [] {
        GameSettings::Instance()->Reload();
        return GameSettings::Instance()->GetStringList("networkTimeSites");
    });
    if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        std::filesystem::remove(UserFile());
        testsupport::WriteFile(UserFile(), "{}");  // no writer ever comes; fail without hanging below
        FAIL() << "reading the settings blocked";
    }
    // The pipe counts as an empty user file, so the shipped list shows through. get() would also
    // rethrow an exception from the reading thread.
    EXPECT_EQ(pending.get(), (std::vector<std::string>{"https://a.example"}));
}

}  // namespace
