// The executable started on a data folder as players' machines leave it: a
// settings file damaged by hand or by the disk, and the leftovers of saves
// that a crash or a kill cut short.
#include <fcntl.h>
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
// 128 + the signal that ended it (-1 when it did not end in time).
int RunHeadless(const std::filesystem::path& dataDir) {
    std::vector<std::string> args = {CC_APP_PATH, "--headless", "--frames", "5", "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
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

}  // namespace
