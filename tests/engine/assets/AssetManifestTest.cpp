/*
 * Feeds manifest JSON straight to the parser, without an archive around it, and checks the
 * dependency order and the errors. A table of cases covers the full dependency walk: names come
 * out with the deepest needs first, without repeats and without the asked archive itself. Separate
 * tests check the direct lists, which keep the file's order, and the texts the parser must refuse.
 * Log output is part of the result, both for cycles and for rejected files.
 */
#include "engine/assets/AssetManifest.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::AssetManifest;
using engine::LogCapture;
using engine::LogLevel;
using Names = std::vector<std::string>;

namespace {

// The strings are the asset's name, its path in the archive and its full source. The last one is
// what the rejection test looks for in the error.
std::shared_ptr<AssetManifest> Manifest(const std::string& json) {
    return AssetManifest::Parse({"AssetManifest", "AssetManifest.manifest", "Android/AssetManifest.manifest"}, json);
}

struct DependencyCase {
    const char* label;
    const char* json;
    const char* archive;
    Names expected;
    // Compared for equality with what was logged, so a cycle warning on a harmless graph fails the
    // case too.
    bool cycleWarning;
};

class ManifestDependencies : public ::testing::TestWithParam<DependencyCase> {};

TEST_P(ManifestDependencies, ComeBeforeTheArchivesNeedingThem) {
    const auto& c = GetParam();
    // Opened before parsing, so it catches the warning whether parsing or the query gives it.
    LogCapture log;
    auto m = Manifest(c.json);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetAllDependencies(c.archive), c.expected);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "dependency cycle"), c.cycleWarning);
}

// The expected lists fit a depth-first walk that adds a name after its own needs. For a to b to c
// and back to a, the last step is dropped as a cycle, then c is added, then b, giving {"c", "b"}.
// In the diamond, "icons" precedes "fonts" because "ui" lists it first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestDependencies,
    ::testing::Values(
        DependencyCase{"none", R"({"archives":[{"name":"ui","dependencies":[]}]})", "ui", {}, false},
        DependencyCase{"chain",
                       R"({"archives":[{"name":"ui","dependencies":["fonts"]},
                                       {"name":"fonts","dependencies":["base"]},
                                       {"name":"base"}]})",
                       "ui", {"base", "fonts"}, false},
        // Both branches reach "base": it comes once, before either.
        DependencyCase{"diamond",
                       R"({"archives":[{"name":"ui","dependencies":["icons","fonts"]},
                                       {"name":"icons","dependencies":["base"]},
                                       {"name":"fonts","dependencies":["base"]},
                                       {"name":"base","dependencies":[]}]})",
                       "ui", {"base", "icons", "fonts"}, false},
        DependencyCase{"cycle through the asked archive",
                       R"({"archives":[{"name":"a","dependencies":["b"]},
                                       {"name":"b","dependencies":["c"]},
                                       {"name":"c","dependencies":["a"]}]})",
                       "a", {"c", "b"}, true},
        DependencyCase{"cycle below",
                       R"({"archives":[{"name":"ui","dependencies":["x"]},
                                       {"name":"x","dependencies":["y"]},
                                       {"name":"y","dependencies":["x"]}]})",
                       "ui", {"y", "x"}, true},
        DependencyCase{"depends on itself", R"({"archives":[{"name":"a","dependencies":["a"]}]})", "a", {}, true},
        // Listed as a dependency but not in the manifest: still named, so the
        // loader tries (and fails) to open it rather than silently skipping it.
        DependencyCase{"unlisted dependency", R"({"archives":[{"name":"ui","dependencies":["gone"]}]})", "ui",
                       {"gone"}, false},
        DependencyCase{"unknown archive", R"({"archives":[{"name":"ui"}]})", "music", {}, false}),
    [](const auto& info) {
        // GoogleTest allows no spaces in test names, so "cycle below" becomes "cycle_below".
        // Labels must still differ after this replacement.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AssetManifest, ListsArchivesAndDirectDependenciesInFileOrder) {
    auto m = Manifest(R"({"archives":[{"name":"ui","dependencies":["b","a"]},{"name":"b"},{"name":"a"}]})");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetAllArchives(), (Names{"ui", "b", "a"}));
    // "b" before "a" shows that the list is neither sorted nor reordered.
    EXPECT_EQ(m->GetDirectDependencies("ui"), (Names{"b", "a"}));
    EXPECT_TRUE(m->GetDirectDependencies("nothing").empty());
    EXPECT_TRUE(m->Contains("a"));
    EXPECT_FALSE(m->Contains("Android"));
    EXPECT_EQ(m->type(), engine::AssetType::Manifest);
}

TEST(AssetManifest, RejectsWhatIsNotAManifestNamingTheFile) {
    // Each text breaks one rule: not JSON, wrong root, misspelt key, missing, empty or repeated
    // name, and dependencies that are no array or hold a number.
    const char* bad[] = {
        "not json at all",
        R"([1, 2])",
        R"({"archive": []})",
        R"({"archives": [{"dependencies": []}]})",
        R"({"archives": [{"name": ""}]})",
        R"({"archives": [{"name": "ui"}, {"name": "ui"}]})",
        R"({"archives": [{"name": "ui", "dependencies": "base"}]})",
        R"({"archives": [{"name": "ui", "dependencies": [3]}]})",
    };
    for (const char* text : bad) {
        // A fresh capture per text keeps an earlier error from passing for this one.
        LogCapture log;
        EXPECT_EQ(Manifest(text), nullptr) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Android/AssetManifest.manifest")) << text;
    }
}

}  // namespace
