// The data store when loading goes wrong in the ways that are rare but cost
// the most: a one-time grant into an area that keeps its saved state, a
// fault outside every composing step, a fresh game that cannot be composed
// either, values an older build wrote, and a save path that is no file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/StoreTest.h"
#include "game/framework/EventCenter.h"

namespace storetest {
namespace {

class StoreHardeningTest : public StoreTest {
protected:
    // The fixture's buff table and one drawable one-time buff (id 77).
    void AddOneTimeBuff(int32_t effect, const char* value) {
        WriteTable("tbbuff", std::string(R"([
          {"id": 1, "buffName": "a", "buffDescribe": "b", "buffType": 0, "buffWeight": 100, "buffUnlockCondition": 1,
           "buffGetTimesLimit": 10, "buffEffect": 0, "buffEffectValue": -0.03, "buffEffectValueType": 1, "pictureId": 1},
          {"id": 77, "buffName": "grant", "buffDescribe": "{0}", "buffType": 1, "buffWeight": 10, "buffUnlockCondition": 0,
           "buffGetTimesLimit": 3, "buffEffect": )") + std::to_string(effect) + R"(, "buffEffectValue": )" + value +
                               R"(, "buffEffectValueType": 2, "pictureId": 2}])");
    }
    static BuffData* Row77(SaveLoadDatas* store) {
        for (BuffData& row : *store->BuffData())
            if (row.id == 77) return &row;
        return nullptr;
    }
    static int32_t Times77(const nlohmann::json& save) {
        for (const auto& b : save["BuffDataSave"])
            if (b["id"] == 77) return b["buffGetTimes"].get<int32_t>();
        return -1;
    }
    engine::ManualDeviceClock clock_{1'700'000'000'000};
};

TEST_F(StoreHardeningTest, AOneTimeGrantToAnAreaThatKeepsItsSavedStateIsPaidOnceAndNeverLost) {
    struct Case {
        const char* name;
        const char* table;   // broken: the area keeps its saved state
        int32_t effect;
        const char* value;
        const char* area;    // the save record
        const char* member;  // the granted member
        double before;       // in the older save
        double granted;
    };
    const Case cases[] = {
        {"ad cards", "tbad", 61, "2", "AdSave", "adCardNum", 3, 2},
        {"staff places", "tbpeople", 59, "3.5", "PeopleSave", "Total_PeopleLimit", 16, 4},
        {"untrained staff with them", "tbpeople", 59, "3.5", "PeopleSave", "Train_People", 4, 4},
        {"a department limit", "tbpeople", 96, "2", "PeopleSave", "Product_PeopleLimit", 6, 2},
        {"research points", "tbresearch", 60, "2.5", "ResearchSave", "researchPoint", 123.5, 2.5},
    };
    const std::string older = Fixture("older-save.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path table = package_.path() / "Json" / (std::string(c.table) + ".json");
        const std::string good = testsupport::ReadFile(table);
        AddOneTimeBuff(c.effect, c.value);
        WriteTable(c.table, "[]");
        WriteSave(older);
        SaveLoadDatas* store = Load();
        BuffData* row = Row77(store);
        ASSERT_NE(row, nullptr);
        BuffSystem::Instance()->AcquireBuff(row);
        ASSERT_TRUE(store->SaveAllData());
        const nlohmann::json held = nlohmann::json::parse(SavedText());
        EXPECT_EQ(Times77(held), 1);
        EXPECT_DOUBLE_EQ(held[c.area][c.member].get<double>(), c.before + c.granted);

        // With the table back the area is live again: the grant is there, once.
        Restart();
        testsupport::WriteFile(table, good);
        store = Load();
        ASSERT_TRUE(store->SaveAllData());
        const nlohmann::json live = nlohmann::json::parse(SavedText());
        EXPECT_EQ(Times77(live), 1);
        EXPECT_DOUBLE_EQ(live[c.area][c.member].get<double>(), c.before + c.granted);
        Restart();
    }
}

struct AllDataCounter {
    int calls = 0;
    void OnAllData() { ++calls; }
};

TEST_F(StoreHardeningTest, AFaultOutsideTheComposingStepsBlocksSavingForTheRestOfTheRun) {
    const std::string older = Fixture("older-save.json");
    WriteSave(older);
    const std::string savePath = SavePath().string();
    bool thrown = false;
    engine::FileOps ops;
    ops.open = [&](const std::string& path, int flags, mode_t mode) {
        if (!thrown && path == savePath && (flags & O_ACCMODE) == O_RDONLY) {
            thrown = true;
            throw std::runtime_error("the disk went away");
        }
        return ::open(path.c_str(), flags, mode);
    };
    engine::FileOps::ScopedOverride faulty(ops);
    AllDataCounter counter;
    EventCenter::Instance()->AddEventListener(E_EventType::E_AllData_Updated, &counter, &AllDataCounter::OnAllData);
    engine::LogCapture log;
    SaveLoadDatas* store = Load();

    ASSERT_TRUE(thrown);
    EXPECT_TRUE(store->IsInitialized());
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoadDatas] 加载数据时出错: the disk went away；本次运行不会写入存档"));
    // Nothing is known of what the file holds: no save of this run replaces it.
    store->SafeSaveAllData();
    EXPECT_FALSE(store->SaveAllData());
    EXPECT_TRUE(KeptAsideSaves().empty());
    const std::filesystem::path save = SavePath();
    engine::Engine::Shutdown();  // the saves on the way out are refused too
    EXPECT_EQ(testsupport::ReadFile(save), older);
}

struct AlwaysThrowingListener {
    int calls = 0;
    void OnBuffs() {
        ++calls;
        throw std::runtime_error("listener fault");
    }
};

TEST_F(StoreHardeningTest, WhenNotEvenAFreshGameCanBeComposedTheStoreStillEndsInitialised) {
    const std::string older = Fixture("older-save.json");
    WriteSave(older);
    AlwaysThrowingListener listener;
    EventCenter::Instance()->AddEventListener(E_EventType::E_BuffData_Updated, &listener,
                                              &AlwaysThrowingListener::OnBuffs);
    AllDataCounter counter;
    EventCenter::Instance()->AddEventListener(E_EventType::E_AllData_Updated, &counter, &AllDataCounter::OnAllData);
    engine::LogCapture log;
    SaveLoadDatas* store = Load();

    EXPECT_EQ(listener.calls, 2);  // the save's composition and the fresh game's
    EXPECT_TRUE(store->IsInitialized());
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoadDatas] 新游戏的数据也无法组合: listener fault"));
    // The save was read and could not be used; it was not unreadable.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveLoadDatas] 存档无法使用（listener fault），已另存为 "));
    EXPECT_FALSE(log.Contains("存档无法读取"));
    const auto kept = KeptAsideSaves();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testsupport::ReadFile(kept[0]), older);
    // What could be built stands, and saving it harms nothing kept.
    EXPECT_NE(store->BaseResource(), nullptr);
    store->SafeSaveAllData();
    EXPECT_EQ(testsupport::ReadFile(kept[0]), older);
}

TEST_F(StoreHardeningTest, ANumberBeyondAFloatMembersRangeCostsThatValueNotTheSave) {
    std::string save = Fixture("older-save.json");
    save.replace(save.find("\"researchPoint\": 123.5"), 22, "\"researchPoint\": 1e39");
    save.replace(save.find("\"adBoostDuration\": 1800.0"), 25, "\"adBoostDuration\": 1e300");
    WriteSave(save);
    engine::LogCapture log;
    SaveLoadDatas* store = Load();

    EXPECT_TRUE(KeptAsideSaves().empty());
    EXPECT_EQ(store->ResearchData()->researchPoint, std::numeric_limits<float>::max());
    EXPECT_EQ(store->ResearchData()->adBoostDuration, std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isfinite(store->ResearchData()->adBoostDuration));
    EXPECT_EQ(store->PeopleData()->Product_1_People, 3);  // the rest of the save as written
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[JsonMgr] 成员 $.ResearchSave.researchPoint 的float值 1e39"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ResearchSave.adBoostDuration"));
}

TEST_F(StoreHardeningTest, APipeAtTheSavePathIsSetAsideWithoutBlockingTheStart) {
    ASSERT_EQ(mkfifo(SavePath().c_str(), 0600), 0);
    auto loading = std::async(std::launch::async, [this] { return Load(); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        const int writer = ::open(SavePath().c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        loading.wait();
        FAIL() << "loading blocked on the pipe";
    }
    SaveLoadDatas* store = loading.get();
    ASSERT_TRUE(store->IsInitialized());
    EXPECT_EQ(store->GuideTaskData()->currentTaskId, 1);  // a fresh game
    const auto kept = KeptAsideSaves();
    ASSERT_EQ(kept.size(), 1u);
    struct stat info {};
    ASSERT_EQ(lstat(kept[0].c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(store->SaveAllData());
}

}  // namespace
}  // namespace storetest
