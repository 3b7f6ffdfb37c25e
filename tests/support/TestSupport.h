#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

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

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& content);

}  // namespace testsupport
