// Every archive and template the build ships: the real package folder made
// from assets/, read the way the game reads it.
#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetManifest.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Returns the .json files under dir as sorted paths relative to it, with forward slashes, such as
// "Panels/Shop.json". A folder that does not exist gives an empty list instead of an exception.
std::vector<std::string> JsonFilesBelow(const fs::path& dir) {
    std::vector<std::string> out;
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::string rel = fs::relative(e.path(), dir).generic_string();
        // Hidden entries are left out at any depth: "/." catches a dot name below the top folder,
        // and the test of the first character catches one directly in it.
        if (e.is_regular_file() && e.path().extension() == ".json" && rel.find("/.") == std::string::npos &&
            rel[0] != '.')
            out.push_back(rel);
    }
    // Directory iteration has no fixed order, and callers compare this list with EXPECT_EQ, so it
    // has to be sorted.
    std::sort(out.begin(), out.end());
    return out;
}

// Only the engine's components are registered here, which is what lets InstantiateIfEngineOnly
// tell engine types from game classes.
class ShippedAssetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineComponents();
    }
    void TearDown() override {
        // Archives loaded by a test are dropped before the base class takes the engine down, so
        // the next test starts by loading its own.
        AssetArchive::UnloadAll(true);
        EngineTest::TearDown();
    }

    // Instantiates a template when every type it names is registered at the
    // engine level; templates naming game classes are left to the game's
    // own test of its templates. Returns whether it was instantiated.
    bool InstantiateIfEngineOnly(const std::shared_ptr<TemplateAsset>& t) {
        std::vector<std::string> missing;
        for (auto& type : t->ComponentTypes())
            if (!TypeRegistry::Has(type)) missing.push_back(type);
        if (!missing.empty()) {
            std::string list;
            for (auto& m : missing) list += " " + m;
            std::cout << "[ skipped  ] " << t->source() << " names game classes:" << list << "\n";
            return false;
        }
        // Capturing starts after the skip decision, so the lines checked below come from this
        // instantiation alone; a single warning or error fails the test even if a tree was
        // returned.
        LogCapture log;
        GameObject* go = t->Instantiate();
        EXPECT_NE(go, nullptr) << t->source();
        for (auto& line : log.Lines())
            if (line.level != LogLevel::Info) ADD_FAILURE() << t->source() << ": " << line.text;
        if (go) Destroy(go);
        // Destroy takes effect with a frame step, so this clears the tree before the next template
        // is built.
        Frames(1);
        return go != nullptr;
    }
};

TEST_F(ShippedAssetsTest, TheMainArchiveListsEveryArchiveOfTheSourceList) {
    auto list = nlohmann::json::parse(testsupport::ReadFile(fs::path(CC_SOURCE_DIR) / "assets/archives.json"));
    auto main = AssetArchive::LoadFromFile(fs::path(CC_STREAMING_DIR) / list["main"].get<std::string>());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), "Android");
    auto manifest = main->LoadManifest();
    ASSERT_NE(manifest, nullptr);
    std::vector<std::string> expected;
    for (auto& a : list["archives"]) {
        std::string name = a["name"].get<std::string>();
        expected.push_back(name);
        // An archive without a "dependencies" key must have an empty list in the manifest;
        // otherwise names and order must both match.
        std::vector<std::string> deps;
        if (a.contains("dependencies"))
            for (auto& d : a["dependencies"]) deps.push_back(d.get<std::string>());
        EXPECT_EQ(manifest->GetDirectDependencies(name), deps) << name;
        EXPECT_NE(AssetArchive::LoadFromFile(fs::path(CC_STREAMING_DIR) / name), nullptr) << name;
    }
    // The vectors are compared whole, so the manifest must keep the order of archives.json and
    // hold no extra archive.
    EXPECT_EQ(manifest->GetAllArchives(), expected);
    for (const char* needed : {"ui", "music", "sound"}) EXPECT_TRUE(manifest->Contains(needed)) << needed;
}

TEST_F(ShippedAssetsTest, EveryPanelTemplateIsInTheUiArchiveAndLoads) {
    auto ui = AssetArchive::LoadFromFile(fs::path(CC_STREAMING_DIR) / "ui");
    ASSERT_NE(ui, nullptr);
    auto sources = JsonFilesBelow(fs::path(CC_SOURCE_DIR) / "assets/ui");
    std::vector<std::string> packed;
    for (auto& n : ui->GetAllAssetNames())
        if (AssetTypeForFile(n) == AssetType::Template) packed.push_back(n);
    // Asset names in the archive are relative to assets/ui, as the sources are. The check works
    // both ways: an unpacked source and a stale packed template both fail it.
    EXPECT_EQ(packed, sources);
    for (auto& path : packed) {
        auto t = ui->LoadAsset<TemplateAsset>(path);
        ASSERT_NE(t, nullptr) << path;
        InstantiateIfEngineOnly(t);
    }
}

TEST_F(ShippedAssetsTest, EveryBuiltInTemplateLoadsByItsPath) {
    auto sources = JsonFilesBelow(fs::path(CC_SOURCE_DIR) / "assets/Resources");
    EXPECT_EQ(JsonFilesBelow(fs::path(CC_STREAMING_DIR) / "Resources"), sources);
    for (auto& file : sources) {
        // Drops the five characters of ".json", since built-in templates are loaded without
        // extension: "Panels/Shop.json" becomes "Panels/Shop". JsonFilesBelow returns only names
        // with that ending.
        std::string path = file.substr(0, file.size() - 5);
        auto t = Resources::Load<TemplateAsset>(path);
        ASSERT_NE(t, nullptr) << path;
        InstantiateIfEngineOnly(t);
    }
}

TEST_F(ShippedAssetsTest, TheFixtureTemplatesLoadAndInstantiate) {
    fs::path root = fs::path(CC_FIXTURES_DIR) / "assets";
    int instantiated = 0;
    for (const char* folder : {"pack/ui", "pack/Resources", "templates"})
        for (auto& file : JsonFilesBelow(root / folder)) {
            std::string inside = std::string(folder) + "/" + file;
            auto t = TemplateAsset::Parse({AssetNameForFile(file), file, inside}, testsupport::ReadFile(root / inside));
            ASSERT_NE(t, nullptr) << inside;
            instantiated += InstantiateIfEngineOnly(t) ? 1 : 0;
        }
    // Skipped templates do not count, so this number must change whenever a fixture using only
    // engine types is added or removed, or one starts naming a game class.
    EXPECT_EQ(instantiated, 4);
}

}  // namespace

// SDL_image's rasterizer strokes the last dash of a dashed outline from stale
// join data (a stray line or a solid block, depending on what was drawn
// before), so shipped pictures carry their dashes as plain strokes
// (tools/pictures/dashes.mjs turns a dashed outline into them).
TEST_F(ShippedAssetsTest, NoShippedPictureLeavesItsDashesToTheRasterizer) {
    size_t pictures = 0;
    for (auto& e : fs::recursive_directory_iterator(fs::path(CC_SOURCE_DIR) / "assets")) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        ++pictures;
        const std::string text = testsupport::ReadFile(e.path());
        EXPECT_EQ(text.find("stroke-dasharray"), std::string::npos) << e.path().generic_string();
    }
    // Without a minimum, a wrong or emptied folder would pass, because the loop would have nothing
    // to check.
    EXPECT_GT(pictures, 100u);
}
