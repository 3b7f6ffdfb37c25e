/*
 * Checks how JsonMgr saves records, loads them back and reports trouble. Save files go through the
 * data folder and packaged tables come from the "Json" folder of the streaming assets; both are
 * turned into C++ records by field name. A load returns a status with a value that is usable even
 * on failure, since it falls back to a default object or an empty list. Many tests compare the
 * exact log text, so the wording and order of messages are part of what is kept. Failed writes are
 * simulated by replacing single file operations.
 */
#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "game/framework/JsonMgr.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// The order of the field list is the order in the written file, which the first test compares as
// exact text.
struct SettingRecord {
    int32_t id = 0;
    float MusicVolume = 0;
    float SoundVolume = 0;
    bool isShakeOn = false;
    bool hasShownStory = false;
    CC_JSON_FIELDS(id, MusicVolume, SoundVolume, isShakeOn, hasShownStory)
};

// The id defaults to 1, unlike the other numbers, so a default object can be told from one that is
// merely zeroed.
struct ResourceRecord {
    int32_t id = 1;
    double goldNum = 0;
    int32_t diamondNum = 0;
    CC_JSON_FIELDS(id, goldNum, diamondNum)
};

struct SaveRecord {
    ResourceRecord BaseResourceSave;
    std::vector<int32_t> LastFormation;
    CC_JSON_FIELDS(BaseResourceSave, LastFormation)
};

// Covers the column kinds of a packaged table: text, float, a 64-bit integer and a list.
struct MaterialRow {
    int32_t id = 0;
    std::string name;
    float basePrice = 0;
    int64_t initialNum = 0;
    std::vector<int32_t> tags;
    CC_JSON_PROPERTIES(id, name, basePrice, initialNum, tags)
};

JsonMgr& Mgr() { return *JsonMgr::Instance(); }

constexpr JsonType kMapper = JsonType::ObjectMapper;

class JsonMgrTest : public testsupport::EngineTest {
protected:
    // Builds the path separately from JsonMgr, so a change to where saves are kept would make
    // these tests fail.
    fs::path DataFile(const std::string& name) const { return dataDir_.path() / (name + ".json"); }

    // Only the gold varies. It marks which save a file holds, for example 100 for the old one and
    // 999 for the one whose write fails.
    SaveRecord SampleSave(double gold) const {
        SaveRecord save;
        save.BaseResourceSave.goldNum = gold;
        save.BaseResourceSave.diamondNum = 30;
        save.LastFormation = {1, 2};
        return save;
    }

    // Lists whatever is in the folder, not just saves, so a temporary file left by a failed write
    // would show up.
    std::vector<fs::path> FilesInDataFolder() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dataDir_.path())) files.push_back(entry.path().filename());
        return files;
    }
};

TEST_F(JsonMgrTest, SavesAndLoadsTheSettingsList) {
    SettingRecord current{1, 0.75f, 1.0f, true, false};
    ASSERT_TRUE(Mgr().SaveData(std::vector<SettingRecord>{current}, "tbsettingdata", kMapper));
    // No spaces, and a whole float is written as 1 and not 1.0. The values 0.75 and 1 are exact in
    // binary, so the text does not depend on rounding.
    const std::string expected = R"([{"id":1,"MusicVolume":0.75,"SoundVolume":1,"isShakeOn":true,"hasShownStory":false}])";
    EXPECT_EQ(testsupport::ReadFile(DataFile("tbsettingdata")), expected);

    engine::LogCapture log;
    auto result = Mgr().TryLoadData<std::vector<SettingRecord>>("tbsettingdata", kMapper);
    EXPECT_EQ(result.status, JsonLoadStatus::Loaded);
    ASSERT_EQ(result.value.size(), 1u);
    EXPECT_EQ(result.value[0].MusicVolume, 0.75f);
    EXPECT_TRUE(result.value[0].isShakeOn);

    std::vector<std::string> infos;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
        infos.push_back(line.text);
    }
    // The whole list is compared, so an extra, missing or reordered line fails. The length equals
    // the byte count here only because the text is plain ASCII.
    EXPECT_EQ(infos, (std::vector<std::string>{
                         "[JsonMgr] 从用户存档加载: " + DataFile("tbsettingdata").string(),
                         "[JsonMgr] 开始反序列化 tbsettingdata, JSON长度: " + std::to_string(expected.size()),
                         "[JsonMgr] 反序列化成功: tbsettingdata",
                     }));
}

// A missing save is normal, as on a first start: the status is Missing, the record has its
// defaults, and one information line is logged, not an error.
TEST_F(JsonMgrTest, MissingFileGivesDefaultObjectAndOnlyAnInformationLine) {
    engine::LogCapture log;
    auto result = Mgr().TryLoadData<SaveRecord>("gameSave", kMapper);
    EXPECT_EQ(result.status, JsonLoadStatus::Missing);
    EXPECT_EQ(result.value.BaseResourceSave.id, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "[JsonMgr] 用户存档文件不存在: " + DataFile("gameSave").string() + ", 返回默认对象。");
    // Loading must not create the file it failed to find.
    EXPECT_FALSE(fs::exists(DataFile("gameSave")));
}

// A save that cannot be parsed yields defaults, but its file stays byte for byte as it was, so its
// content is not lost by a mere load.
TEST_F(JsonMgrTest, UnreadableSavesGiveDefaultsAndAreLeftAsTheyAre) {
    struct Case {
        const char* name;
        std::string content;
        // An empty file gives one error line; a parse fault gives two, the message and then a line
        // that can carry the place of the fault.
        std::vector<std::string> errors;  // the start of each error line, in order
    };
    const std::string parseFault = "[JsonMgr] Json解析失败: gameSave, 错误: ";
    const std::string stack = "[JsonMgr] 错误堆栈: ";
    // A value of 5.0 is refused for an integer although it is whole, and the fault names the
    // member's path. The 200 nested lists sit under an unknown key "x", so depth counts even in
    // data the record does not use.
    const Case cases[] = {
        {"empty", "", {"[JsonMgr] JSON字符串为空: gameSave"}},
        {"cut short", R"({"BaseResourceSave":{"id":1,"goldNum":5)", {parseFault, stack}},
        {"not JSON", "garbage", {parseFault, stack}},
        {"array for a record", "[]", {parseFault, stack}},
        {"fraction in an int", R"({"BaseResourceSave":{"diamondNum":5.0}})", {parseFault, stack + "$.BaseResourceSave.diamondNum"}},
        {"too deep", R"({"x":)" + std::string(200, '[') + std::string(200, ']') + "}", {parseFault, stack}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(DataFile("gameSave"), c.content);
        engine::LogCapture log;
        auto result = Mgr().TryLoadData<SaveRecord>("gameSave", kMapper);
        EXPECT_EQ(result.status, JsonLoadStatus::Unreadable);
        EXPECT_FALSE(result.error.empty());
        // Valid parts read before the fault must not leak out: the value is a complete default,
        // not a half-filled record.
        EXPECT_EQ(result.value.BaseResourceSave.diamondNum, 0);
        EXPECT_TRUE(result.value.LastFormation.empty());
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        // An ASSERT, because the loop below indexes both lists with one counter and needs them to
        // be equally long.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
        EXPECT_EQ(testsupport::ReadFile(DataFile("gameSave")), c.content);
    }

    // Something that is there but cannot be read as a file at all.
    fs::remove(DataFile("gameSave"));
    // A directory under the save's name exists but cannot be read as a file. That counts as
    // Unreadable and not as Missing, with one error line and the directory left in place.
    fs::create_directory(DataFile("gameSave"));
    engine::LogCapture log;
    auto result = Mgr().TryLoadData<SaveRecord>("gameSave", kMapper);
    EXPECT_EQ(result.status, JsonLoadStatus::Unreadable);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[JsonMgr] 从用户存档加载: "));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "读取文件失败: gameSave, 错误: "));
    EXPECT_TRUE(fs::is_directory(DataFile("gameSave")));
}

TEST_F(JsonMgrTest, PackagedTablesAreReadFromTheJsonFolder) {
    // The path stops one level above the tables; JsonMgr adds "Json" and the file name itself, as
    // the expected address shows.
    engine::Application::SetStreamingAssetsPath(fs::path(CC_FIXTURES_DIR) / "json");
    const std::string address = (fs::path(CC_FIXTURES_DIR) / "json" / "Json" / "tbrows.json").string();

    engine::LogCapture log;
    auto rows = Mgr().LoadConfigData<std::vector<MaterialRow>>("tbrows", kMapper);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "棉布");
    EXPECT_EQ(rows[0].basePrice, 5.0f);  // a whole number in a float column
    EXPECT_EQ(rows[0].tags, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(rows[1].basePrice, 12.5f);
    // 4000000000 is above 2147483647, the largest 32-bit integer, so a narrower column would not
    // hold it.
    EXPECT_EQ(rows[1].initialNum, 4000000000);  // a 64-bit integer in a long column
    EXPECT_TRUE(rows[1].tags.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Guards the three indexed reads below. More lines may follow, so only the first three are
    // fixed in place.
    ASSERT_GE(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "[JsonMgr] 开始加载配置文件: tbrows");
    EXPECT_EQ(log.Lines()[1].text, "[JsonMgr] 尝试加载Android平台初始文件: " + address);
    EXPECT_EQ(log.Lines()[2].text, "[JsonMgr] 成功加载初始文件: tbrows");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[JsonMgr] 反序列化成功: tbrows"));
    EXPECT_EQ(JsonMgr::ConfigFilePath("tbrows").string(), address);
}

// One bad value empties the whole table; the rows before it are not kept.
TEST_F(JsonMgrTest, AFaultyTableLoadsAsAnEmptyList) {
    engine::Application::SetStreamingAssetsPath(fs::path(CC_FIXTURES_DIR) / "json");
    {
        // 2.0 in the integer column "id" loses the whole table.
        engine::LogCapture log;
        auto result = Mgr().TryLoadConfigData<std::vector<MaterialRow>>("tbrows_fraction", kMapper);
        EXPECT_EQ(result.status, JsonLoadStatus::Unreadable);
        EXPECT_TRUE(result.value.empty());
        ASSERT_EQ(log.Count(LogLevel::Error), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[JsonMgr] Json解析失败: tbrows_fraction, 错误: "));
        // Row numbers in the path count from 0, so $[1].id is the id of the second row.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[JsonMgr] 错误堆栈: $[1].id"));
    }
    {
        engine::LogCapture log;
        auto result = Mgr().TryLoadConfigData<std::vector<MaterialRow>>("tbnothere", kMapper);
        EXPECT_EQ(result.status, JsonLoadStatus::Missing);
        EXPECT_TRUE(result.value.empty());
        // A missing packaged table is an error, whereas a missing save is only information: tables
        // are expected to be there.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string address = (fs::path(CC_FIXTURES_DIR) / "json" / "Json" / "tbnothere.json").string();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[JsonMgr] 初始文件加载失败: " + address + ", 错误: "));
    }
}

// Lengths are counted in UTF-16 units although the text is held as UTF-8 bytes. The preview keeps
// at most 200 units, adds "..." only when something was cut, and does not split a character made
// of two units.
TEST_F(JsonMgrTest, LengthIsCountedInUtf16UnitsAndTheGuidePreviewIsCutAt200) {
    const std::string jin = "金";                   // one unit, three bytes
    const std::string smile = "\xF0\x9F\x98\x80";  // two units, four bytes
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        std::string text;
        size_t units;
        std::string preview;
    };
    // Two opening characters, 196 units and two closing ones make exactly 200, so the text is
    // shown whole.
    const std::string exact = "[\"" + repeat(jin, 196) + "\"]";
    // 2 + 195 + 2 + 2 is 201 units. The cut after 200 removes only the closing bracket.
    const std::string over = "[\"" + repeat(jin, 195) + smile + "\"]";
    // The opening and 197 units make 199, so the two-unit character would take units 200 and 201.
    // It is left out whole and the preview ends at 199, while the reported length is still the
    // full 203.
    const std::string pairAtTheCut = "[\"" + repeat(jin, 197) + smile + "\"]";
    const Case cases[] = {
        {exact, 200, exact},
        {over, 201, "[\"" + repeat(jin, 195) + smile + "\"..."},
        {pairAtTheCut, 203, "[\"" + repeat(jin, 197) + "..."},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        auto list = Mgr().DeserializeJsonString<std::vector<std::string>>(c.text, kMapper, "tbguidetaskconfigdata");
        ASSERT_EQ(list.size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "[JsonMgr] 开始反序列化 tbguidetaskconfigdata, JSON长度: " +
                                                     std::to_string(c.units)));
        EXPECT_EQ(log.Count(LogLevel::Info, "[JsonMgr] 引导配置JSON预览: "), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "[JsonMgr] 引导配置JSON预览: " + c.preview));
    }
    engine::LogCapture log;
    // The same text under a similar name gives no preview, so it is the name that decides and not
    // the length.
    Mgr().DeserializeJsonString<std::vector<std::string>>(exact, kMapper, "tbguidetask");
    EXPECT_EQ(log.Count(LogLevel::Info, "预览"), 0u);
}

// Saving with these serializers reports success and leaves an empty file, replacing what was
// there. A later load finds that file Unreadable, not Missing.
TEST_F(JsonMgrTest, UnlistedSerializersWriteAnEmptyFileThatLoadsAsEmpty) {
    // The cast passes a raw number as the type, to show that such a value ends up the same way as
    // the platform serializer.
    for (JsonType type : {JsonType::PlatformSerializer, static_cast<JsonType>(7)}) {
        ASSERT_TRUE(Mgr().SaveData(SampleSave(5), "gameSave", type));
        EXPECT_TRUE(fs::exists(DataFile("gameSave")));
        EXPECT_EQ(fs::file_size(DataFile("gameSave")), 0u);
        engine::LogCapture log;
        auto result = Mgr().TryLoadData<SaveRecord>("gameSave", kMapper);
        EXPECT_EQ(result.status, JsonLoadStatus::Unreadable);
        EXPECT_EQ(result.value.BaseResourceSave.goldNum, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[JsonMgr] JSON字符串为空: gameSave"));

        // A readable file read with such a serializer gives a default object too.
        ASSERT_TRUE(Mgr().SaveData(SampleSave(5), "gameSave", kMapper));
        auto other = Mgr().TryLoadData<SaveRecord>("gameSave", type);
        // Only "not Loaded" is asserted, so the exact status is left open; the default gold of 0
        // is what callers can rely on.
        EXPECT_NE(other.status, JsonLoadStatus::Loaded);
        EXPECT_EQ(other.value.BaseResourceSave.goldNum, 0);
    }
}

// A save either replaces the old file completely or leaves it untouched. Each case breaks a
// different step: writing the bytes, flushing them, or renaming the result into place.
TEST_F(JsonMgrTest, AFailedWriteLeavesTheOldFileWholeAndReportsIt) {
    ASSERT_TRUE(Mgr().SaveData(SampleSave(100), "gameSave", kMapper));
    const std::string before = testsupport::ReadFile(DataFile("gameSave"));

    struct Case {
        const char* step;
        // Changes one operation of a fresh FileOps, so each case fails at a single known step.
        std::function<void(engine::FileOps&)> breakIt;
    };
    const Case cases[] = {
        {"disk full half way", [](engine::FileOps& ops) {
             // The real function is copied before the override is installed, so the replacement
             // can still pass bytes on to the system.
             auto real = engine::FileOps::System().write;
             ops.write = [real](int fd, const void* buf, size_t n) -> ssize_t {
                 // A short write is legal and the caller must go on with the rest. From 100 bytes
                 // it takes 50, 25, 12 and 6, and the remaining 7 then fail as a full disk, with
                 // part of the data already written.
                 if (n > 8) return real(fd, buf, n / 2);
                 errno = ENOSPC;
                 return -1;
             };
         }},
        {"flush fails", [](engine::FileOps& ops) { ops.fsync = [](int) { errno = EIO; return -1; }; }},
        {"rename refused", [](engine::FileOps& ops) {
             ops.rename = [](const std::string&, const std::string&) { errno = EACCES; return -1; };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        engine::FileOps ops;
        c.breakIt(ops);
        engine::LogCapture log;
        {
            // The override ends with this block, so the checks that follow read through the normal
            // operations.
            engine::FileOps::ScopedOverride broken(ops);
            EXPECT_FALSE(Mgr().SaveData(SampleSave(999), "gameSave", kMapper));
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[JsonMgr] 写入文件失败: " + DataFile("gameSave").string()));
        EXPECT_EQ(testsupport::ReadFile(DataFile("gameSave")), before);
        // No temporary file may remain, whichever step failed.
        EXPECT_EQ(FilesInDataFolder(), std::vector<fs::path>{"gameSave.json"});
        auto loaded = Mgr().TryLoadData<SaveRecord>("gameSave", kMapper);
        EXPECT_EQ(loaded.status, JsonLoadStatus::Loaded);
        EXPECT_EQ(loaded.value.BaseResourceSave.goldNum, 100);
    }
    engine::LogCapture quiet;
    // The same save succeeds once the operations work again, so the failed attempts left nothing
    // behind that blocks later ones.
    ASSERT_TRUE(Mgr().SaveData(SampleSave(999), "gameSave", kMapper));
    EXPECT_EQ(Mgr().LoadData<SaveRecord>("gameSave", kMapper).BaseResourceSave.goldNum, 999);
}

// JSON has no way to write NaN. Saving puts 0.0 in its place and still succeeds, so one bad number
// does not cost the player the rest of the save.
TEST_F(JsonMgrTest, NonFiniteGoldIsSavedAsANumberAndNamed) {
    engine::LogCapture log;
    ASSERT_TRUE(Mgr().SaveData(SampleSave(std::numeric_limits<double>::quiet_NaN()), "gameSave", kMapper));
    // The neighbours keep their values: only goldNum is replaced, and diamondNum is still 30.
    EXPECT_EQ(testsupport::ReadFile(DataFile("gameSave")),
              R"({"BaseResourceSave":{"id":1,"goldNum":0.0,"diamondNum":30},"LastFormation":[1,2]})");
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // The error names both the file and the full member path, so the source of the bad number can
    // be traced.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gameSave 的成员 BaseResourceSave.goldNum"));
    // The written file must also load again, which a bare NaN in the text would prevent.
    EXPECT_EQ(Mgr().TryLoadData<SaveRecord>("gameSave", kMapper).status, JsonLoadStatus::Loaded);
}

}  // namespace
