// The log file stays bounded: a run starts a new file and keeps the one
// before it, and a run that logs without end moves its file aside at a cap.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

TEST(LogFile, ALongRunMovesItsFileAsideAtTheCapAndKeepsOnlyOneOldFile) {
    testsupport::TempDir dir;
    const auto file = dir / "game.log";
    engine::LogCapture quiet;  // nothing on the console
    engine::Log::SetFile(file);
    const std::string line(200, 'x');
    const uint64_t lines = engine::Log::kMaxFileBytes / 200 * 3;  // three caps' worth
    for (uint64_t i = 0; i < lines; ++i) engine::Log::Info(line);
    engine::Log::Info("the last line");
    engine::Log::SetFile({});
    const auto previous = engine::Log::PreviousFile(file);
    EXPECT_EQ(previous.filename(), "game.previous.log");
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_LE(std::filesystem::file_size(file), engine::Log::kMaxFileBytes + 300);
    EXPECT_LE(std::filesystem::file_size(previous), engine::Log::kMaxFileBytes + 300);
    EXPECT_NE(testsupport::ReadFile(file).find("the last line"), std::string::npos);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

}  // namespace
