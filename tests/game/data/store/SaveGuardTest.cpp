// When saves happen and when they are skipped: before loading has finished,
// inside a running save, on a failing disk, and on the application's and the
// store's own lifecycle.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "game/data/store/StoreTest.h"

namespace storetest {
namespace {

// File operations that watch the writes of the save's temporary files and
// can make them fail.
class SaveWrites {
public:
    std::function<void()> onWrite;  // runs inside each write of the save
    int failWithErrno = 0;          // write fails with this errno when set
    int failFsyncWithErrno = 0;
    int writes = 0;

    SaveWrites() : override_(Make()) {}

private:
    engine::FileOps Make() {
        engine::FileOps ops = engine::FileOps::System();
        auto open = ops.open;
        auto write = ops.write;
        auto fsync = ops.fsync;
        ops.open = [this, open](const std::string& path, int flags, mode_t mode) {
            const int fd = open(path, flags, mode);
            if (fd >= 0 && path.find(".gameSave.json.tmp") != std::string::npos) saveFds_.insert(fd);
            return fd;
        };
        ops.write = [this, write](int fd, const void* buf, size_t n) -> ssize_t {
            if (!saveFds_.count(fd)) return write(fd, buf, n);
            ++writes;
            if (onWrite) onWrite();
            if (failWithErrno) {
                errno = failWithErrno;
                return -1;
            }
            return write(fd, buf, n);
        };
        ops.fsync = [this, fsync](int fd) {
            if (saveFds_.count(fd) && failFsyncWithErrno) {
                errno = failFsyncWithErrno;
                return -1;
            }
            return fsync(fd);
        };
        auto close = ops.close;
        ops.close = [this, close](int fd) {
            saveFds_.erase(fd);
            return close(fd);
        };
        return ops;
    }

    std::set<int> saveFds_;
    engine::FileOps::ScopedOverride override_;
};

class SaveGuardTest : public StoreTest {
protected:
    double SavedGold() { return nlohmann::json::parse(SavedText())["BaseResourceSave"]["goldNum"]; }
};

TEST_F(SaveGuardTest, NothingIsWrittenBeforeLoadingHasFinished) {
    const std::string older = Fixture("older-save.json");
    WriteSave(older);
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    engine::LogCapture log;
    store->SafeSaveAllData();
    EXPECT_FALSE(store->SaveAllData());
    engine::Application::SetFocused(false);
    engine::Application::SetPaused(true);
    EXPECT_EQ(SavedText(), older);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveLoadDatas]"));
}

TEST_F(SaveGuardTest, ASaveAskedForInsideARunningSaveIsSkipped) {
    SaveLoadDatas* store = Load();
    SaveWrites watch;
    int nested = 0;
    watch.onWrite = [&] {
        ++nested;
        store->SaveBaseResource();  // a feature asking while the file is being written
    };
    store->SafeSaveAllData();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(watch.writes, 1);
    // The guard is down again afterwards.
    watch.onWrite = nullptr;
    store->SaveMaterials();
    EXPECT_EQ(watch.writes, 2);
}

TEST_F(SaveGuardTest, AFailingDiskIsReportedOncePerReasonAndNeverThrows) {
    SaveLoadDatas* store = Load();
    store->BaseResource()->goldNum = 111;
    ASSERT_TRUE(store->SaveAllData());
    store->BaseResource()->goldNum = 222;

    SaveWrites disk;
    disk.failWithErrno = ENOSPC;
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) store->SafeSaveAllData();  // three autosaves on a full disk
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 1u);
    EXPECT_EQ(SavedGold(), 111.0);  // the old file is whole

    EXPECT_FALSE(store->SaveAllData());  // a direct save says so, and always logs
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 2u);

    disk.failWithErrno = 0;
    disk.failFsyncWithErrno = EIO;  // another reason is reported again
    store->SafeSaveAllData();
    store->SafeSaveAllData();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 3u);

    disk.failFsyncWithErrno = 0;
    store->SafeSaveAllData();
    EXPECT_EQ(SavedGold(), 222.0);
    disk.failFsyncWithErrno = EIO;  // after a good save the same reason counts as new
    store->SafeSaveAllData();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 4u);
}

TEST_F(SaveGuardTest, TheStoreSavesWhenTheGameLosesFocusPausesQuitsOrTheStoreGoes) {
    const struct {
        const char* name;
        std::function<void(SaveLoadDatas*)> trigger;
        bool writes;
    } cases[] = {
        {"focus lost", [](SaveLoadDatas*) { engine::Application::SetFocused(false); }, true},
        {"focus gained", [](SaveLoadDatas*) { engine::Application::SetFocused(true); }, false},
        {"paused", [](SaveLoadDatas*) { engine::Application::SetPaused(true); }, true},
        {"resumed", [](SaveLoadDatas*) { engine::Application::SetPaused(false); }, false},
        {"quit", [this](SaveLoadDatas*) { engine::Application::Quit(); Frames(1); }, true},
        {"disabled", [](SaveLoadDatas* s) { s->SetEnabled(false); }, true},
        {"destroyed", [this](SaveLoadDatas* s) { engine::Destroy(s->gameObject()); Frames(1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLoadDatas* store = Load();
        ASSERT_TRUE(store->SaveAllData());
        store->BaseResource()->goldNum = 4321;
        c.trigger(store);
        EXPECT_EQ(SavedGold(), c.writes ? 4321.0 : 1000.0);
        Restart();
        std::filesystem::remove(SavePath());
    }
}

}  // namespace
}  // namespace storetest
