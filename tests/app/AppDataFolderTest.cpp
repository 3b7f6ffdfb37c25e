// The executable started on a data folder as players' machines leave it: a
// settings file damaged by hand or by the disk, and the leftovers of saves
// that a crash or a kill cut short.
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

extern char** environ;

namespace {

// Runs the game headless for a few frames on `dataDir`; its exit code, or
// 128 + the signal that ended it (-1 when it did not end in time). Its
// standard error goes to `errors` when given.
int RunHeadless(const std::filesystem::path& dataDir, const std::filesystem::path& errors = "/dev/null") {
    std::vector<std::string> args = {CC_APP_PATH, "--headless", "--frames", "5", "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(AppDataFolder, ADamagedSettingsFileDoesNotStopTheGame) {
    const struct {
        const char* name;
        std::string settings;
    } cases[] = {
        {"a negative font face", R"({ "fonts": { "face": -1, "fallbackFace": -1 } })"},
        {"a font face beyond int", R"({ "fonts": { "face": 1e10, "fallbackFace": 1e300 } })"},
        {"nested sixty thousand levels", R"({ "fonts": )" + std::string(60'000, '[') + std::string(60'000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        testsupport::WriteFile(dir / "settings.json", c.settings);
        EXPECT_EQ(RunHeadless(dir.path()), 0);
        const std::string log = testsupport::ReadFile(dir / "clothing-company.log");
        EXPECT_NE(log.find("[GameSettings]"), std::string::npos) << "the damage is reported";
    }
}

TEST(AppDataFolder, LeftoversOfInterruptedSavesAreRemovedAtStart) {
    testsupport::TempDir dir;
    const pid_t ended = [] {
        const pid_t pid = fork();
        if (pid == 0) _exit(0);
        waitpid(pid, nullptr, 0);
        return pid;
    }();
    std::vector<std::string> stale;
    for (int i = 0; i < 20; ++i) {
        stale.push_back(fmt::format(".gameSave.json.tmp-{}-{}-0", ended, i));
        testsupport::WriteFile(dir / stale.back(), std::string(20'000, 'x'));
    }
    const std::string live = fmt::format(".gameSave.json.tmp-{}-0-0", ::getpid());  // this test runs
    testsupport::WriteFile(dir / live, "x");
    ASSERT_EQ(RunHeadless(dir.path()), 0);
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dir / live));
}

// A pipe at the log's name: no one reads it, and the start must not wait for
// one to.
TEST(AppDataFolder, APipeWhereTheLogShouldBeDoesNotHangTheStart) {
    testsupport::TempDir dir, out;
    ASSERT_EQ(mkfifo((dir / "clothing-company.log").c_str(), 0600), 0);
    EXPECT_EQ(RunHeadless(dir.path(), out / "stderr.txt"), 0);
    const std::string errors = testsupport::ReadFile(out / "stderr.txt");
    EXPECT_NE(errors.find("clothing-company.log is not a regular file"), std::string::npos) << errors;
    EXPECT_NE(errors.find("standard error"), std::string::npos) << errors;
    struct stat info {};
    ASSERT_EQ(lstat((dir / "clothing-company.log").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left as it is";
}

// A data folder that is no folder can hold no save: the start says so
// instead of running a game that is lost at the end, and writes nothing.
TEST(AppDataFolder, ADataFolderThatIsAFileOrALinkToTheNullDeviceIsReportedAndNothingIsSaved) {
    testsupport::TempDir dir, out;
    const auto file = dir / "a-file";
    testsupport::WriteFile(file, "not a folder");
    const auto link = dir / "a-link";
    std::filesystem::create_symlink("/dev/null", link);
    for (const auto& folder : {file, link}) {
        SCOPED_TRACE(folder.filename().string());
        EXPECT_EQ(RunHeadless(folder, out / "stderr.txt"), 0);
        const std::string errors = testsupport::ReadFile(out / "stderr.txt");
        EXPECT_NE(errors.find("the data folder cannot be used"), std::string::npos) << errors;
        EXPECT_NE(errors.find("nothing will be saved"), std::string::npos) << errors;
        EXPECT_NE(errors.find("--data-dir"), std::string::npos) << errors;
    }
    EXPECT_EQ(testsupport::ReadFile(file), "not a folder");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/null");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2) << "nothing written beside them";
}

}  // namespace
