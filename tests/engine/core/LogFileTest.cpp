// The log file stays bounded: a run starts a new file and keeps the one
// before it whole, and a run that logs without end starts its own file
// again at a cap. Only a regular file is written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

TEST(LogFile, ALongRunCapsItsOwnFileAndKeepsThePreviousRunsWhole) {
    testsupport::TempDir dir;
    const auto file = dir / "game.log";
    const auto previous = engine::Log::PreviousFile(file);
    EXPECT_EQ(previous.filename(), "game.previous.log");
    const std::string earlier = "[INFO] the run before this one\n";
    testsupport::WriteFile(file, earlier);
    engine::LogCapture quiet;  // nothing on the console
    engine::Log::SetFile(file);
    const std::string line(200, 'x');
    const uint64_t lines = engine::Log::kMaxFileBytes / 200 * 3;  // three caps' worth
    for (uint64_t i = 0; i < lines; ++i) engine::Log::Info(line);
    engine::Log::Info("the last line");
    engine::Log::SetFile({});
    EXPECT_EQ(testsupport::ReadFile(previous), earlier) << "the previous run's log, whole";
    EXPECT_LE(std::filesystem::file_size(file), engine::Log::kMaxFileBytes + 300);
    EXPECT_GE(std::filesystem::file_size(file), engine::Log::kMaxFileBytes / 4) << "a cap's worth of the newest lines";
    const std::string current = testsupport::ReadFile(file);
    EXPECT_NE(current.find("the last line"), std::string::npos);
    EXPECT_NE(current.find("earlier lines were dropped"), std::string::npos) << "the file says it was cut";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

// A pipe at the log's name would hang the start with no one reading it, or
// hand the lines to whoever does; a link could point the lines anywhere.
TEST(LogFile, OnlyARegularFileIsWrittenAndAnythingElseIsSaidOnTheConsole) {
    testsupport::TempDir dir;
    const auto pipe = dir / "pipe.log";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A reader is there, so an open that does not check gets through (and does not hang this test).
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto link = dir / "link.log";
    std::filesystem::create_symlink("/dev/null", link);
    const auto folder = dir / "folder.log";
    std::filesystem::create_directory(folder);
    for (const auto& path : {pipe, link, folder}) {
        SCOPED_TRACE(path.filename().string());
        engine::LogCapture log;
        engine::Log::SetFile(path);
        engine::Log::Info("a line for the file");
        engine::Log::SetFile({});
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not a regular file"), 1u);
        EXPECT_TRUE(log.Contains("standard error")) << "and says where the lines go";
        EXPECT_TRUE(log.Contains("a line for the file"));
    }
    char buf[256];
    EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "nothing went into the pipe";
    ::close(reader);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is left as it is";
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
