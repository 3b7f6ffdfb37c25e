// When saves happen and when they are skipped: before loading has finished,
// inside a running save, on a failing disk, and on the application's and the
// store's own lifecycle.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/FileStorage.h"
#include "game/data/store/StoreTest.h"

namespace storetest {
namespace {

// File operations that watch the writes of the save's temporary files and
// can make them fail.
class SaveWrites {
public:
    std::function<void()> onWrite;  // runs inside each write of the save (on the writer's thread)
    int failWithErrno = 0;          // write fails with this errno when set
    int failFsyncWithErrno = 0;
    int failOpenWithErrno = 0;      // the temporary file cannot be made (a read-only folder)
    int writes = 0;

    SaveWrites() : override_(Make()) {}

private:
    engine::FileOps Make() {
        engine::FileOps ops = engine::FileOps::System();
        auto open = ops.open;
        auto write = ops.write;
        auto fsync = ops.fsync;
        ops.open = [this, open](const std::string& path, int flags, mode_t mode) {
            if (failOpenWithErrno && path.find(".gameSave.json.tmp") != std::string::npos) {
                errno = failOpenWithErrno;
                return -1;
            }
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

// The writer's thread held inside a write until released.
class HeldWrite {
public:
    explicit HeldWrite(SaveWrites& disk) {
        disk.onWrite = [this] {
            std::unique_lock lock(mutex_);
            ++entered_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        };
    }
    void WaitUntilWriting() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_ > 0; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool released_ = false;
};

TEST_F(SaveGuardTest, SavesAskedForWhileTheDiskIsBusyNeverWaitAndOnlyTheLastIsWritten) {
    SaveLoadDatas* store = Load();
    SaveWrites disk;
    HeldWrite held(disk);
    store->BaseResource()->goldNum = 1;
    store->SafeSaveAllData();
    held.WaitUntilWriting();
    // The disk is stuck in that write: the frame's saves return at once.
    for (double gold : {2.0, 3.0, 4.0}) {
        store->BaseResource()->goldNum = gold;
        store->SaveBaseResource();
    }
    EXPECT_EQ(disk.writes, 1);
    held.Release();
    store->WaitForSaves();
    EXPECT_EQ(disk.writes, 2) << "the three waiting saves were one write";
    EXPECT_EQ(SavedGold(), 4.0) << "the last one wins";
    // The guard is down again afterwards.
    disk.onWrite = nullptr;
    store->SaveMaterials();
    store->WaitForSaves();
    EXPECT_EQ(disk.writes, 3);
}

TEST_F(SaveGuardTest, AKillDuringABackgroundWriteKeepsThePreviousSaveWhole) {
    SaveLoadDatas* store = Load();
    store->BaseResource()->goldNum = 111;
    ASSERT_TRUE(store->SaveAllData());
    const std::string before = SavedText();
    // A fresh start: the writer's thread is made in the child, where it runs.
    Restart();
    store = Load();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game, killed while its writer is half-way through the file.
        SaveWrites disk;
        disk.onWrite = [] { kill(getpid(), SIGKILL); };
        store->BaseResource()->goldNum = 222;
        store->SafeSaveAllData();
        store->WaitForSaves();
        _exit(3);  // never reached: the kill came first
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(SavedText(), before) << "the previous save, whole";
    EXPECT_EQ(SavedGold(), 111.0);
    // The next start removes the dead writer's temporary file.
    EXPECT_EQ(engine::FileStorage::RemoveStaleTemporaryFiles(engine::Application::PersistentDataPath()), 1);
}

TEST_F(SaveGuardTest, AReadOnlyFolderIsReportedAndTheOldSaveStays) {
    SaveLoadDatas* store = Load();
    store->BaseResource()->goldNum = 111;
    ASSERT_TRUE(store->SaveAllData());
    SaveWrites disk;
    disk.failOpenWithErrno = EROFS;
    engine::LogCapture log;
    store->BaseResource()->goldNum = 222;
    store->SafeSaveAllData();
    store->SafeSaveAllData();
    store->WaitForSaves();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 1u);
    EXPECT_FALSE(store->SaveAllData());
    EXPECT_EQ(SavedGold(), 111.0);
    disk.failOpenWithErrno = 0;
    EXPECT_TRUE(store->SaveAllData());
    EXPECT_EQ(SavedGold(), 222.0);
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
    store->WaitForSaves();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 1u);
    EXPECT_EQ(SavedGold(), 111.0);  // the old file is whole

    EXPECT_FALSE(store->SaveAllData());  // a direct save says so, and always logs
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 2u);

    disk.failWithErrno = 0;
    disk.failFsyncWithErrno = EIO;  // another reason is reported again
    store->SafeSaveAllData();
    store->SafeSaveAllData();
    store->WaitForSaves();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "保存存档失败"), 3u);

    disk.failFsyncWithErrno = 0;
    store->SafeSaveAllData();
    EXPECT_EQ(SavedGold(), 222.0);
    disk.failFsyncWithErrno = EIO;  // after a good save the same reason counts as new
    store->SafeSaveAllData();
    store->WaitForSaves();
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
