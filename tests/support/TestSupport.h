#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/FileOps.h"

namespace testsupport {

// A fresh temporary folder, removed with the fixture.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Every engine test starts from an empty world and ends by tearing it down.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames of dt seconds each.
    void Frames(int n, float dt = 1.0f / 60.0f);
    TempDir dataDir_;
};

// While it lives, every read of a file with this name fails with EIO (a
// disk that cannot be read now); everything else reads as usual.
class FailingReads {
public:
    explicit FailingReads(std::string fileName);
    int Failures() const { return failures_; }

private:
    std::string name_;
    std::set<int> failing_;  // open descriptors of the file
    int failures_ = 0;
    std::unique_ptr<engine::FileOps::ScopedOverride> scope_;
};

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& content);

}  // namespace testsupport
