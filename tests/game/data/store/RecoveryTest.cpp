// What loading does when the save or a table is damaged: nothing the player
// has is overwritten, and the game still starts.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "game/data/store/StoreTest.h"
#include "game/framework/EventCenter.h"
#include "support/TestSupport.h"
#include "support/RefusedReads.h"

namespace storetest {
namespace {

// Each test plants a save or a broken table, lets the store load it, then compares the game in
// memory, the log and the files on disk. A save whose content cannot be used is renamed aside, and
// a fresh game may then write to the old path. A save that cannot be renamed or read stays where
// it is, and the store refuses to save for that run. A broken table costs only live rows: its
// area's saved record goes back into the file. Faults and listeners must be in place before
// Load(), and Restart() ends a run before the next file is planted.
constexpr const char* kKeptName = "gameSave.unreadable-20231114T221320Z.json";  // at 1700000000 s

class RecoveryTest : public StoreTest {
protected:
    // The ASSERT leaves only this helper, not the calling test. The amounts tell a fresh game from
    // the fixture's: 1000.0 gold against 12345.5, 100 diamonds against 7.
    void ExpectFreshGame(SaveLoadDatas* store) {
        ASSERT_TRUE(store->IsInitialized());
        EXPECT_EQ(store->BaseResource()->goldNum, 1000.0);
        EXPECT_EQ(store->BaseResource()->diamondNum, 100);
        EXPECT_EQ(store->GuideTaskData()->currentTaskId, 1);
        EXPECT_EQ((*store->ProductData())[0].upgradeLevel, 0);
    }
    // In milliseconds: 1,700,000,000 s is 2023-11-14 22:13:20 UTC, the stamp in the kept file's
    // name. The clock stands still, so two saves set aside in one test share a second.
    engine::ManualDeviceClock clock_{1'700'000'000'000};
};

TEST_F(RecoveryTest, AnUnreadableSaveIsKeptAsideBeforeAFreshGameStarts) {
    const std::string golden = Fixture("older-save.golden.json");
    std::string badValue = golden;
    // The count 14 is the length of the searched text, quotes included. The search relies on the
    // golden file having no space after the colon; without a match, replace() throws out_of_range.
    badValue.replace(badValue.find("\"diamondNum\":7"), 14, "\"diamondNum\":7.5");
    std::string nullNumber = golden;
    nullNumber.replace(nullNumber.find("\"timeNum\":3600"), 14, "\"timeNum\":null");
    const struct {
        const char* name;
        // A std::string, because the last case starts with a zero byte that would end a C string
        // at once; its length is given as 11, three raw bytes plus eight letters.
        std::string text;
    } cases[] = {
        {"cut off half way", golden.substr(0, golden.size() / 2)},
        {"a fraction in an integer", badValue},
        {"null in a number", nullNumber},
        {"a list at the root", "[" + golden + "]"},
        {"empty", ""},
        {"not text", std::string("\x00\xff\x13gameSave", 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the clock standing still, a file left by the previous case would take the plain
        // name and push this one to the "-2" form.
        for (const auto& kept : KeptAsideSaves()) std::filesystem::remove(kept);
        WriteSave(c.text);
        engine::LogCapture log;
        SaveLoadDatas* store = Load();

        ExpectFreshGame(store);
        const auto kept = KeptAsideSaves();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].filename(), kKeptName);
        EXPECT_EQ(testsupport::ReadFile(kept[0]), c.text);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kKeptName));
        // The damaged file was moved, not copied, and loading alone writes no new save.
        EXPECT_FALSE(SaveExists());

        // The fresh game's saves go to a new file; the kept one stays as it was.
        store->SafeSaveAllData();
        ASSERT_TRUE(SaveExists());
        EXPECT_EQ(nlohmann::json::parse(SavedText())["BaseResourceSave"]["goldNum"], 1000.0);
        EXPECT_EQ(testsupport::ReadFile(kept[0]), c.text);
        // Restart before removing: the store saves on its way out, so a file deleted earlier would
        // come back.
        Restart();
        std::filesystem::remove(SavePath());
    }
}

TEST_F(RecoveryTest, ASecondUnreadableSaveInTheSameSecondGetsItsOwnName) {
    WriteSave("{");
    Load();
    Restart();
    std::filesystem::remove(SavePath());
    WriteSave("[");
    Load();
    const auto kept = KeptAsideSaves();
    ASSERT_EQ(kept.size(), 2u);
    // The list is taken to be in name order: where the names first differ, '-' (0x2D) sorts before
    // '.' (0x2E), so the second file comes first.
    EXPECT_EQ(kept[0].filename(), "gameSave.unreadable-20231114T221320Z-2.json");
    EXPECT_EQ(testsupport::ReadFile(kept[0]), "[");
    EXPECT_EQ(testsupport::ReadFile(kept[1]), "{");
}

TEST_F(RecoveryTest, AnUnreadableSaveThatCannotBeKeptAsideIsNeverOverwritten) {
    // Well-formed JSON on purpose: the damage is a string where a number belongs, so parsing alone
    // would not find it.
    const std::string damaged = R"({"BaseResourceSave":{"diamondNum":"many"}})";
    WriteSave(damaged);
    engine::FileOps ops = engine::FileOps::System();
    // Copied before the member is replaced; a lambda that called ops.rename would end up calling
    // itself.
    auto rename = ops.rename;
    ops.rename = [rename](const std::string& from, const std::string& to) {
        // Only the move aside fails. Other renames still reach the system, so the refused saves
        // below are the store's decision and not this override's doing.
        if (to.find(".unreadable-") != std::string::npos) {
            errno = EACCES;
            return -1;
        }
        return rename(from, to);
    };
    engine::FileOps::ScopedOverride refuseRename(std::move(ops));
    engine::LogCapture log;
    SaveLoadDatas* store = Load();

    ExpectFreshGame(store);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "无法另存"));
    store->SafeSaveAllData();
    EXPECT_FALSE(store->SaveAllData());
    EXPECT_TRUE(KeptAsideSaves().empty());
    const std::filesystem::path save = SavePath();
    engine::Engine::Shutdown();  // the lifecycle saves on the way out are refused too
    EXPECT_EQ(testsupport::ReadFile(save), damaged);
}

// Not damaged, only not readable now: the store itself keeps off the file,
// whoever loads it (the boot screen asks first; a read can fail between
// that question and the store's own read).
TEST_F(RecoveryTest, ASaveTheSystemCannotReadNowIsNeitherSetAsideNorWrittenOver) {
    // Each runs the load while the disk fails its way.
    const struct {
        const char* name;
        // Takes the load as a callback so that the fault object lives just as long as the call; it
        // is gone before the checks read the file again.
        std::function<void(const std::function<void()>&)> whileFailing;
    } cases[] = {
        {"an I/O error", [](const std::function<void()>& load) { testsupport::FailingReads eio("gameSave.json"); load(); }},
        {"no permission", [](const std::function<void()>& load) { testsupport::RefusedReads eacces("gameSave.json"); load(); }},
    };
    const std::string older = Fixture("older-save.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave(older);
        engine::LogCapture log;
        SaveLoadDatas* store = nullptr;
        c.whileFailing([&] { store = Load(); });
        ASSERT_TRUE(store->IsInitialized());
        EXPECT_TRUE(store->SaveCouldNotBeReadNow());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "存档暂时无法读取"));
        EXPECT_TRUE(KeptAsideSaves().empty()) << "set aside as if damaged";
        // The disk reads again: still no save of this run replaces it.
        store->SafeSaveAllData();
        EXPECT_FALSE(store->SaveAllData());
        Restart();  // the saves on the way out are refused too
        EXPECT_EQ(SavedText(), older);
        // The next start reads the player's game.
        store = Load();
        // The refusal belongs to one run: a load that succeeds starts with the flag down.
        EXPECT_FALSE(store->SaveCouldNotBeReadNow());
        EXPECT_EQ(store->BaseResource()->goldNum, 12345.5);
        Restart();
    }
}

// Throws on the first call only, so composing the saved game fails and composing the fresh one
// after it succeeds.
struct ThrowingListener {
    int calls = 0;
    void OnBuffs() {
        if (++calls == 1) throw std::runtime_error("listener fault");
    }
};

TEST_F(RecoveryTest, AFaultWhileComposingStartsAFreshGameAndKeepsTheSaveAside) {
    const std::string older = Fixture("older-save.json");
    WriteSave(older);
    ThrowingListener listener;
    // Registered before Load(), since the event fires while the store composes its data. The save
    // itself is sound; the listener is the only fault.
    EventCenter::Instance()->AddEventListener(E_EventType::E_BuffData_Updated, &listener, &ThrowingListener::OnBuffs);
    engine::LogCapture log;
    SaveLoadDatas* store = Load();

    // One call for the saved game and at least one more for the fresh game.
    EXPECT_GE(listener.calls, 2);
    ExpectFreshGame(store);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener fault"));
    const auto kept = KeptAsideSaves();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testsupport::ReadFile(kept[0]), older);
    // The fresh game is whole: every area composed, and it saves.
    EXPECT_EQ(store->TaskData()->size(), 2u);
    EXPECT_NE(store->RebuildData(), nullptr);
    EXPECT_TRUE(store->SaveAllData());
}

struct BrokenTableCase {
    const char* table;
    const char* text;  // the table's new content; null: the file is removed
    // Save records that must come out of the run equal to what the older save held.
    std::vector<const char*> areas;
    // An optional look at the loaded store, for areas whose saved values must also be usable in
    // memory without their table.
    std::function<void(SaveLoadDatas*)> runtime = nullptr;
};

TEST_F(RecoveryTest, AnAreaWhoseTableDoesNotLoadKeepsItsSavedStateInTheFile) {
    const char* cut = R"([{"id":1,)";
    // Four kinds of damage: a missing file, text cut short, a value of the wrong type, and "[]",
    // which parses but has no rows and must also count as not loaded.
    const BrokenTableCase cases[] = {
        {"tbproductline", cut, {"ProductLinesSave"}},
        {"tbmaterials", nullptr, {"MaterialsSave"}},
        {"tbsellline", cut, {"SellLineSave"}},
        {"tbfashiondesign", cut, {"FashionDesignsSave"}},
        {"tbbuff", nullptr, {"BuffDataSave"}},
        {"tbcompanypeoplelimit", cut, {"CompanyPeopleLimitsSave"}},
        {"tbpolicy", R"([{"id":1,"policyIntervalTime":"soon"}])", {"PolicyDataSave"}},
        {"tbenemy", cut, {"EnemySave"}},
        {"tbtask", nullptr, {"TaskDataSave"}},
        {"tbgiftcode", cut, {"GiftCodeSave"}},
        {"tbpeople", "[]", {"PeopleSave"},
         [](SaveLoadDatas* s) { EXPECT_EQ(s->PeopleData()->Product_1_People, 3); }},
        {"tbresearch", nullptr, {"ResearchSave"},
         [](SaveLoadDatas* s) { EXPECT_EQ(s->ResearchData()->researchPoint, 123.5f); }},
        {"tbtrain", cut, {"TrainSave"}, [](SaveLoadDatas* s) { EXPECT_TRUE(s->TrainData()->IsTraining); }},
        {"tbad", "[]", {"AdSave"}, [](SaveLoadDatas* s) { EXPECT_EQ(s->AdData()->adCardNum, 3); }},
    };
    const std::string older = Fixture("older-save.json");
    const nlohmann::json saved = nlohmann::json::parse(older);
    for (const BrokenTableCase& c : cases) {
        SCOPED_TRACE(c.table);
        const std::filesystem::path table = package_.path() / "Json" / (std::string(c.table) + ".json");
        // Kept to put the table back after the case; otherwise the next case would run with two
        // broken tables.
        const std::string good = testsupport::ReadFile(table);
        if (c.text)
            WriteTable(c.table, c.text);
        else
            RemoveTable(c.table);
        WriteSave(older);
        engine::LogCapture log;
        SaveLoadDatas* store = Load();

        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.table));
        if (c.runtime) c.runtime(store);
        ASSERT_TRUE(store->SaveAllData());
        nlohmann::json written = nlohmann::json::parse(SavedText());
        // The older save predates the promotion's kept length: it is written with its default.
        for (nlohmann::json& line : written["SellLineSave"]) {
            // The member may be absent. Where present it must hold its default, and is then taken
            // out so that the lines can equal the older save's, which lack it.
            if (!line.contains("saleTotalDuration")) continue;
            EXPECT_EQ(line["saleTotalDuration"], 0.0);
            line.erase("saleTotalDuration");
        }
        // Compares parsed values, so spacing and key order do not count, but a lost, added or
        // changed value does.
        for (const char* area : c.areas) EXPECT_EQ(written[area], saved[area]) << area;
        // The other areas are written from the game as usual.
        EXPECT_EQ(written["TaskDataSave"].size(), std::string(c.table) == "tbtask" ? 1u : 2u);
        Restart();
        testsupport::WriteFile(table, good);
    }
}

}  // namespace
}  // namespace storetest
