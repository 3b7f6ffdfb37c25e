/*
 * Tests a static key-value store that holds strings and integers in memory and writes them to one
 * JSON file in the current data folder. The usual path is to set values, save, then reload or
 * reset and read back what the disk held. A reset in the middle of a test stands for a new start
 * of the game, since the store outlives any single test object. Disk faults come from guard
 * objects confined to a block or a lambda: a replaced rename, failing reads and held-back writes.
 * Captured logs are counted as well, because how often a fault is reported is part of the expected
 * behaviour.
 */
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "support/HeldWrites.h"
#include "support/TestSupport.h"
#include "support/RefusedReads.h"

using engine::Preferences;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

class PreferencesTest : public testsupport::EngineTest {
protected:
    // The base goes first and the store is reset after it, so values left in the static store by
    // an earlier test cannot show up in this one.
    void SetUp() override {
        EngineTest::SetUp();
        Preferences::ResetForTests();
    }
    // Mirrors SetUp: the store is reset while the base fixture still stands.
    void TearDown() override {
        Preferences::ResetForTests();
        EngineTest::TearDown();
    }
    // Built from the fixture's own folder and not from Preferences::FilePath(), so the first test
    // can compare the two. It keeps naming this folder even after a test has pointed the
    // application at another one.
    std::filesystem::path File() const { return dataDir_.path() / "preferences.json"; }
    // The file as a kill would find it: a write still held is not waited for.
    std::string OnDiskNow() const {
        // Binary mode keeps the bytes as they are. If the file does not exist, the result is an
        // empty string.
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Lists everything in the data folder, so comparing it with a single name also proves that no
    // temporary or set-aside file was left. Sorted because a directory iterator promises no order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dataDir_.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
    EXPECT_EQ(Preferences::FilePath(), File());
    Preferences::SetString("LastExitTime", "1700000000");
    Preferences::SetString("名字", "服装公司");
    // An empty string is a stored value, not a missing one: after the reload HasKey() is true and
    // the default passed to GetString() is not used.
    Preferences::SetString("empty", "");
    Preferences::SetInt("LastFashionBookToggleIndex", 3);
    // The two ends of the 32-bit range must come back unchanged. One step beyond either end makes
    // a file count as damaged, as a later test shows.
    Preferences::SetInt("max", INT32_MAX);
    Preferences::SetInt("min", INT32_MIN);
    // Nothing reaches the disk before Save().
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(std::filesystem::exists(File()));

    Preferences::ResetForTests();  // as a new process would
    EXPECT_EQ(Preferences::GetString("LastExitTime"), "1700000000");
    EXPECT_EQ(Preferences::GetString("名字"), "服装公司");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetString("empty", "default"), "");
    EXPECT_EQ(Preferences::GetInt("LastFashionBookToggleIndex"), 3);
    EXPECT_EQ(Preferences::GetInt("max"), INT32_MAX);
    EXPECT_EQ(Preferences::GetInt("min"), INT32_MIN);
    EXPECT_FALSE(Preferences::HasKey("never set"));
    EXPECT_EQ(Preferences::GetString("never set", "fallback"), "fallback");
    EXPECT_EQ(Preferences::GetInt("never set", -7), -7);
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"});
}

// After the save, one key is changed and then deleted and another is added, all in memory.
// Reload() throws the three edits away, so "kept" is back with the value 1 from the disk.
TEST_F(PreferencesTest, ReloadDropsWhatWasNotSaved) {
    Preferences::SetString("kept", "1");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetString("kept", "2");
    Preferences::SetString("lost", "x");
    Preferences::DeleteKey("kept");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("kept"), "1");
    EXPECT_FALSE(Preferences::HasKey("lost"));
}

TEST_F(PreferencesTest, DeletionsAreSavedToo) {
    Preferences::SetString("a", "1");
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteKey("a");
    // Deleting a key that does not exist is no error, and the Save() after it still succeeds.
    Preferences::DeleteKey("not there");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    // Deleting everything leaves a file with an empty JSON object; the file itself is not removed.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), nlohmann::json::object());
}

// A key holds one kind at a time. The getter of the other kind returns the default and converts
// nothing, so the string "7" is not read as the integer 7. HasKey() is true for either kind.
TEST_F(PreferencesTest, StringsAndIntegersAreKeptApart) {
    Preferences::SetInt("n", 5);
    Preferences::SetString("s", "7");
    EXPECT_TRUE(Preferences::HasKey("n"));
    EXPECT_EQ(Preferences::GetString("n", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    // Setting the other kind replaces the value.
    Preferences::SetString("n", "five");
    EXPECT_EQ(Preferences::GetInt("n", -1), -1);
    EXPECT_EQ(Preferences::GetString("n"), "five");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("n"), "five");
    EXPECT_EQ(Preferences::GetString("s"), "7");
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    // On disk the kinds are told apart by JSON type.
    auto doc = nlohmann::json::parse(ReadFile(File()));
    // The text looks like a number, so the quotes in the file are what makes it load as a string
    // again.
    EXPECT_TRUE(doc["s"].is_string());
}

TEST_F(PreferencesTest, LoadsLazilyFromTheCurrentDataFolderAndNeverLeaksAcrossFolders) {
    WriteFile(File(), R"({"LastExitTime": "1600000000", "Index": 4})");
    // Nobody called Reload() after the file was written: the first getter after a reset is what
    // reads it.
    EXPECT_EQ(Preferences::GetString("LastExitTime"), "1600000000");
    EXPECT_EQ(Preferences::GetInt("Index"), 4);
    Preferences::SetString("unsaved", "here");

    testsupport::TempDir other;
    {
        engine::LogCapture log;
        // The change of folder is noticed at the next access. The values of the first folder are
        // dropped, and the unsaved one is reported in a single warning, although two lookups
        // follow.
        engine::Application::SetPersistentDataPath(other.path());
        EXPECT_FALSE(Preferences::HasKey("LastExitTime"));
        EXPECT_FALSE(Preferences::HasKey("unsaved"));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "unsaved"), 1u);
    }
    // Saved into the second folder only. The first folder's file still says 4, which the read
    // after switching back confirms.
    Preferences::SetInt("Index", 9);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::exists(other / "preferences.json"));

    // Back in the first folder its own file is read again.
    engine::Application::SetPersistentDataPath(dataDir_.path());
    EXPECT_EQ(Preferences::GetInt("Index"), 4);
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The top level must be an object, and its values strings or integers that fit 32 bits. One
    // bad value condemns the whole file: in the fraction case "good" is a valid entry, yet it is
    // not loaded. 2147483648 is one above INT32_MAX, and -2147483649 one below INT32_MIN.
    const Case cases[] = {
        {"not JSON", "{\"LastExitTime\": \"17000"},
        {"empty", ""},
        {"an array", "[\"LastExitTime\", 1]"},
        {"a fraction", R"({"good": "1", "bad": 1.5})"},
        {"a boolean", R"({"bad": true})"},
        {"null", R"({"bad": null})"},
        {"a nested object", R"({"bad": {"x": 1}})"},
        {"too large for an int", R"({"bad": 2147483648})"},
        {"too small for an int", R"({"bad": -2147483649})"},
    };
    engine::ManualDeviceClock clock(1'700'000'000'000);  // 2023-11-14 22:13:20 UTC
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder. The clock stands still, so in a shared folder the second
        // set-aside file would meet a name already taken.
        testsupport::TempDir dir;
        engine::Application::SetPersistentDataPath(dir.path());
        WriteFile(dir / "preferences.json", c.content);

        engine::LogCapture log;
        // This first lookup loads the file and sets it aside. The second lookup must not do so
        // again, hence exactly one warning.
        EXPECT_FALSE(Preferences::HasKey("good"));
        EXPECT_FALSE(Preferences::HasKey("bad"));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "preferences.damaged-20231114T221320Z.json"), 1u);
        auto aside = dir / "preferences.damaged-20231114T221320Z.json";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(ReadFile(aside), c.content);
        EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json"));

        // The store works from empty, and writes a fresh file.
        Preferences::SetString("after", "ok");
        ASSERT_TRUE(Preferences::Save());
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetString("after"), "ok");
        EXPECT_EQ(ReadFile(aside), c.content);
    }
}

TEST_F(PreferencesTest, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
    // The clock does not move between the two loads, so both files would get the same time stamp
    // in their names. The second one receives the suffix -2 and the first keeps its content.
    engine::ManualDeviceClock clock(1'700'000'000'000);
    engine::LogCapture log;
    WriteFile(File(), "first damage");
    EXPECT_FALSE(Preferences::HasKey("x"));
    WriteFile(File(), "second damage");
    Preferences::Reload();
    EXPECT_EQ(ReadFile(dataDir_ / "preferences.damaged-20231114T221320Z.json"), "first damage");
    EXPECT_EQ(ReadFile(dataDir_ / "preferences.damaged-20231114T221320Z-2.json"), "second damage");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideToo) {
    engine::ManualDeviceClock clock(1'700'000'000'000);
    // A folder in the file's place cannot be read as a file. It is moved aside whole, with what it
    // contains, which frees the name for the Save() further down.
    std::filesystem::create_directory(File());
    WriteFile(File() / "inside.txt", "kept");
    engine::LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "preferences.damaged-20231114T221320Z.json"), 1u);
    EXPECT_EQ(ReadFile(dataDir_ / "preferences.damaged-20231114T221320Z.json" / "inside.txt"), "kept");
    Preferences::SetInt("x", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("x"), 1);
}

// The exit time, the ad-limit stamp and the open-draw note live here: a file
// the disk fails to read now is not damaged, and losing it costs the player.
TEST_F(PreferencesTest, AFileTheDiskCannotReadNowIsKeptAndNeverWrittenOver) {
    // Each case runs the body it is given while its own guard object is alive, so reads fail
    // exactly as long as the body runs.
    const struct {
        const char* name;
        std::function<void(const std::function<void()>&)> whileFailing;
    } cases[] = {
        {"an I/O error", [](const std::function<void()>& run) { testsupport::FailingReads eio("preferences.json"); run(); }},
        {"no permission", [](const std::function<void()>& run) { testsupport::RefusedReads eacces("preferences.json"); run(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::ResetForTests();
        const std::string kept = R"({"AdLastResetTime": "1700000000", "LastExitTime": "1700000100"})" "\n";
        WriteFile(File(), kept);
        engine::LogCapture log;
        c.whileFailing([] {
            EXPECT_EQ(Preferences::GetString("LastExitTime", "none"), "none");
            // The game runs on with what it has in memory.
            Preferences::SetString("LastExitTime", "1700000200");
            EXPECT_EQ(Preferences::GetString("LastExitTime"), "1700000200");
            EXPECT_FALSE(Preferences::Save());
        });
        // Memory now lacks AdLastResetTime, because the file was never read. Writing it out would
        // erase that entry, so saving stays refused until the store is reset, even though reads
        // work again.
        EXPECT_FALSE(Preferences::Save()) << "nor once the disk reads again, in this run";
        Preferences::SetInt("open draw", 1);
        EXPECT_FALSE(Preferences::Save());
        // This call reports no result, so the refusal is checked by waiting and then comparing the
        // bytes of the file.
        Preferences::SaveInBackground();
        Preferences::WaitForWrites();
        EXPECT_EQ(ReadFile(File()), kept);
        EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"}) << "nothing set aside";
        // One failed load and four refused saves lead to a single error line.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "preferences.json"), 1u) << "said once";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        // A new start reads it whole.
        Preferences::ResetForTests();
        // The value from the file, not the 1700000200 that was only set in memory.
        EXPECT_EQ(Preferences::GetString("LastExitTime"), "1700000100");
        EXPECT_EQ(Preferences::GetString("AdLastResetTime"), "1700000000");
    }
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndTheValuesForTheNextTry) {
    Preferences::SetString("LastExitTime", "100");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadFile(File());
    Preferences::SetString("LastExitTime", "200");
    {
        engine::FileOps ops;
        // Fails the way the system call does, with -1 and the reason in errno. The new content is
        // put in place by a rename, so when that fails the old file is still whole.
        ops.rename = [](const std::string&, const std::string&) {
            errno = ENOSPC;
            return -1;
        };
        engine::FileOps::ScopedOverride scoped(ops);
        engine::LogCapture log;
        EXPECT_FALSE(Preferences::Save());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "preferences.json"), 1u);
    }
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(Preferences::GetString("LastExitTime"), "200");
    // The failed attempt must also clean up whatever it had written beside the file.
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"});
    // Nothing changed since the failure, yet the next Save() must write.
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("LastExitTime"), "200");
}

// The game saves its preferences every few seconds: a disk that stays full
// is logged once per distinct reason, and again after a save that worked.
TEST_F(PreferencesTest, AFailingSaveIsLoggedOncePerDistinctReason) {
    int failure = ENOSPC;
    engine::FileOps ops;
    // Captures the reason by reference, so assigning to it later changes what the next failing
    // rename reports.
    ops.rename = [&](const std::string&, const std::string&) {
        errno = failure;
        return -1;
    };
    engine::LogCapture log;
    // Sets a new value each round so that there is something to save. The override ends with the
    // call, so the Save() between two calls uses the real rename.
    auto failingSaves = [&](int count) {
        engine::FileOps::ScopedOverride scoped(ops);
        for (int i = 0; i < count; ++i) {
            Preferences::SetString("LastExitTime", std::to_string(i));
            EXPECT_FALSE(Preferences::Save());
        }
    };
    failingSaves(12);
    // The counts add up in one capture: 1 after twelve failures for the same reason, 2 after the
    // other reason, 3 once a good save has come between.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Preferences] cannot save"), 1u);
    failure = EIO;  // another reason is told
    failingSaves(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Preferences] cannot save"), 2u);
    Preferences::SetString("LastExitTime", "ok");
    ASSERT_TRUE(Preferences::Save());
    failingSaves(2);  // after a good save the same reason counts as new
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Preferences] cannot save"), 3u);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8StillSaves) {
    // The literal is split because "b" is a hex digit and would otherwise be taken into the
    // escape. The byte 0xFF never occurs in valid UTF-8. It must neither fail the save nor harm
    // the other key.
    Preferences::SetString("broken", std::string("a\xff" "b"));
    Preferences::SetString("fine", "ok");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("fine"), "ok");
    EXPECT_EQ(Preferences::GetString("broken"), "a\xEF\xBF\xBD" "b");  // U+FFFD in place of the bad byte
}

// The exit time is stamped every few seconds: the main thread hands the
// values over and the disk is written behind it.
TEST_F(PreferencesTest, ABackgroundSaveReturnsBeforeTheDiskIsWrittenAndTheLastValuesWin) {
    Preferences::SetString("LastExitTime", "100");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadFile(File());
    std::string atKill;
    {
        testsupport::HeldWrites held(Preferences::kFileName);
        Preferences::SetString("LastExitTime", "200");
        Preferences::SaveInBackground();
        EXPECT_EQ(held.OnTestThread(), 0);
        // Without this wait the writing thread might not have got to the file yet, and finding the
        // old content would prove nothing.
        ASSERT_TRUE(held.WaitUntilHeld(1));
        atKill = OnDiskNow();
        EXPECT_EQ(atKill, before) << "the old file stands whole while the write is held";
        // Queued behind the held write: only the newest is written.
        for (const char* later : {"300", "400", "500"}) {
            Preferences::SetString("LastExitTime", later);
            Preferences::SaveInBackground();
        }
        Preferences::SetInt("Index", 2);
        Preferences::SaveInBackground();
        EXPECT_EQ(OnDiskNow(), before);
        // Must come before WaitForWrites(), which would otherwise wait for a write that is still
        // being held.
        held.Release();
        Preferences::WaitForWrites();
        // Five background saves, two writes: the held one with 200, and one for the four calls
        // queued behind it, carrying 500 and the Index.
        EXPECT_EQ(held.Opened(), 2);
        EXPECT_EQ(held.OnTestThread(), 0);
    }
    // With exceptions turned off, a broken file yields a value that is not an object, so the
    // assertion below reports it.
    const auto doc = nlohmann::json::parse(OnDiskNow(), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc, (nlohmann::json{{"Index", 2}, {"LastExitTime", "500"}}));
    EXPECT_EQ(Names(), std::vector<std::string>{"preferences.json"});

    // A kill while the write was held: the next start reads the old values.
    WriteFile(File(), atKill);
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::GetString("LastExitTime"), "100");
    EXPECT_FALSE(Preferences::HasKey("Index"));
}

TEST_F(PreferencesTest, AFailedBackgroundSaveIsLoggedAndWrittenByTheNextSave) {
    const struct {
        const char* name;
        std::function<void()> next;
    } cases[] = {
        {"in the background", [] { Preferences::SaveInBackground(); }},
        {"waited for", [] { EXPECT_TRUE(Preferences::Save()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::ResetForTests();
        // The second case must not find the file written by the first, since the test checks that
        // a failed save leaves none.
        std::filesystem::remove(File());
        engine::LogCapture log;
        {
            engine::FileOps ops;
            ops.rename = [](const std::string&, const std::string&) {
                errno = ENOSPC;
                return -1;
            };
            engine::FileOps::ScopedOverride scoped(ops);
            Preferences::SetString("LastExitTime", "300");
            Preferences::SaveInBackground();
            // Waits while the override is still in force. Otherwise the rename could happen after
            // the block, succeed, and leave no failure to test.
            Preferences::WaitForWrites();
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Preferences] cannot save"), 1u);
        EXPECT_FALSE(std::filesystem::exists(File()));
        // Nothing changed since the failure, yet the next save writes.
        c.next();
        Preferences::WaitForWrites();
        // Forgets the value in memory, so the 300 below can only come from the disk.
        Preferences::ResetForTests();
        EXPECT_EQ(Preferences::GetString("LastExitTime"), "300");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

}  // namespace
