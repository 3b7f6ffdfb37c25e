#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace archivetest {

using Members = std::vector<std::pair<std::string, std::string>>;  // path inside, content

// Writes a real zip archive with libzip.
void WriteZip(const std::filesystem::path& file, const Members& members);

// The text of a dependency manifest listing these archives in this order.
std::string Manifest(const std::vector<std::pair<std::string, std::vector<std::string>>>& archives);

// The main archive "Android" holding that manifest, in `folder`.
void WriteMainArchive(const std::filesystem::path& folder,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& archives);

// Every file below `dir` as members, by relative path, sorted.
Members FolderMembers(const std::filesystem::path& dir);

// A package folder in `root` built from what the build packed: the shipped
// main archive, "music", "sound", tables and built-in resources (linked),
// and a "ui" archive holding the shipped panels plus the test panels of
// tests/fixtures/ui.
void MakeTestPackage(const std::filesystem::path& root);

// Runs the archive loader's start-up to its end on the manual clock, in
// frames of `dt` seconds; false when it did not end within `maxFrames`.
bool BootArchives(float dt = 1.0f / 60.0f, int maxFrames = 30);

// Steps frames of `dt` until `done` holds; false when it never did.
template <class F>
bool StepUntil(F&& done, float dt = 1.0f / 60.0f, int maxFrames = 120);

}  // namespace archivetest

#include "engine/core/Engine.h"

template <class F>
bool archivetest::StepUntil(F&& done, float dt, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine::Engine::Step(dt);
    }
    return done();
}
