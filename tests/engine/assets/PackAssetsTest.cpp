// The build's pack step (tools/pack-assets.cmake) run on a small assets tree.
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetManifest.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test works on its own copy of the fixture tree, so it may change or delete source files
// without touching the fixtures or other tests.
class PackAssetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::copy(fs::path(CC_FIXTURES_DIR) / "assets/pack", src_, fs::copy_options::recursive);
        // Two dot files are added, one inside an archive folder and one in the tree copied as
        // plain files. Neither may reach the package.
        testsupport::WriteFile(src_ / "ui/.gitkeep", "");
        testsupport::WriteFile(src_ / "Resources/UI/.notes", "editor file");
    }
    void TearDown() override {
        AssetArchive::UnloadAll(true);
        EngineTest::TearDown();
    }

    // Runs the pack step; returns its exit status and keeps its output.
    int Pack(const fs::path& src, const fs::path& dst) {
        // The log lies beside the source and target folders, not in them, so it can neither be
        // packed nor show up in the output.
        fs::path log = tmp_ / "pack.log";
        // The single quotes keep paths with spaces in one piece for the shell. Error output is
        // joined to the log, since that is where cmake writes its fatal messages.
        std::string cmd = "cmake -DSRC='" + src.string() + "' -DDST='" + dst.string() + "' -DZIP_TOOL='" +
                          (fs::path(CC_APP_PATH).parent_path() / "pack-zip").string() + "' -P '" + CC_SOURCE_DIR +
                          "/tools/pack-assets.cmake' > '" + log.string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        // cmake wraps long messages: fold the lines back into one.
        output_.clear();
        // A run of white space becomes one blank and leading white space is dropped, so "two
        // files" and "are named" on separate lines can still be found as one phrase.
        for (char ch : testsupport::ReadFile(log)) {
            bool space = std::isspace(static_cast<unsigned char>(ch)) != 0;
            if (!space) output_ += ch;
            else if (!output_.empty() && output_.back() != ' ') output_ += ' ';
        }
        // A shell ended by a signal has no exit status; -1 makes that count as a failure as well.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> Names(const fs::path& archive) {
        auto a = AssetArchive::LoadFromFile(archive);
        // The marker keeps a file that does not open apart from an archive that opens but is
        // empty, which the "music" check relies on.
        if (!a) return {"<cannot open>"};
        auto names = a->GetAllAssetNames();
        // Closed again because opening the same file while it is open returns the existing
        // archive, which would show the old list after a second pack.
        a->Unload(true);
        return names;
    }

    // Has to stay ahead of src_ and dst_: members are initialised in the order declared, and both
    // paths are built from it.
    testsupport::TempDir tmp_;
    fs::path src_ = tmp_ / "assets";
    fs::path dst_ = tmp_ / "StreamingAssets";
    std::string output_;
};

TEST_F(PackAssetsTest, PacksArchivesWritesTheManifestAndCopiesTheRest) {
    ASSERT_EQ(Pack(src_, dst_), 0) << output_;
    EXPECT_EQ(Names(dst_ / "ui"), (std::vector<std::string>{"Cards/ResearchCard1.json", "Panels/DemoPanel.json"}));
    EXPECT_EQ(Names(dst_ / "common"), std::vector<std::string>{"Strings.txt"});
    EXPECT_TRUE(Names(dst_ / "music").empty());  // listed without a folder: an empty archive that opens

    auto main = AssetArchive::LoadFromFile(dst_ / "Android");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetAllAssetNames(), std::vector<std::string>{AssetManifest::kFileName});
    auto manifest = main->LoadManifest();
    ASSERT_NE(manifest, nullptr);
    // The order is not alphabetical, and the main archive does not list itself.
    EXPECT_EQ(manifest->GetAllArchives(), (std::vector<std::string>{"ui", "common", "music"}));
    EXPECT_EQ(manifest->GetAllDependencies("ui"), std::vector<std::string>{"common"});
    EXPECT_TRUE(manifest->GetAllDependencies("music").empty());

    EXPECT_EQ(testsupport::ReadFile(dst_ / "Json/tbdemo.json"), testsupport::ReadFile(src_ / "Json/tbdemo.json"));
    EXPECT_TRUE(fs::exists(dst_ / "Resources/UI/Canvas.json"));
    EXPECT_TRUE(fs::exists(dst_ / "settings.json"));
    EXPECT_FALSE(fs::exists(dst_ / "Resources/UI/.notes"));
    // The archive list steers the pack step and is not shipped, although it lies in the source
    // folder beside files that are copied.
    EXPECT_FALSE(fs::exists(dst_ / "archives.json"));
    EXPECT_FALSE(fs::exists(dst_ / "ui.part"));

    // What the packed archive holds instantiates.
    auto ui = AssetArchive::LoadFromFile(dst_ / "ui");
    auto panel = ui->LoadAsset<TemplateAsset>("DemoPanel");
    ASSERT_NE(panel, nullptr);
    GameObject* go = panel->Instantiate();
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->FindChild("List/Viewport/Content"), nullptr);
}

TEST_F(PackAssetsTest, TheSameFilesGiveTheSameBytesWhateverTheirTimesAndModes) {
    ASSERT_EQ(Pack(src_, dst_), 0) << output_;
    fs::path src2 = tmp_ / "assets-again";
    fs::copy(src_, src2, fs::copy_options::recursive);
    for (auto& e : fs::recursive_directory_iterator(src2))
        if (e.is_regular_file()) {
            // Times go back 400 days and modes are set to owner read and write, so both differ
            // from the first tree while names and contents stay equal.
            fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write);
        }
    fs::path dst2 = tmp_ / "Other";
    ASSERT_EQ(Pack(src2, dst2), 0) << output_;
    // Whole files are compared, including the zip headers, where entry times and modes would show
    // up.
    for (const char* archive : {"Android", "ui", "common", "music"})
        EXPECT_EQ(testsupport::ReadFile(dst_ / archive), testsupport::ReadFile(dst2 / archive)) << archive;
}

TEST_F(PackAssetsTest, RewritesOnlyWhatChangedAndDropsWhatWasRemoved) {
    ASSERT_EQ(Pack(src_, dst_), 0) << output_;
    // Two days back is far from any time a rewrite would set, so a changed time means a rewritten
    // file however coarse the file system's clock is.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (const char* archive : {"Android", "ui", "common", "music"}) fs::last_write_time(dst_ / archive, old);

    ASSERT_EQ(Pack(src_, dst_), 0) << output_;
    for (const char* archive : {"Android", "ui", "common", "music"})
        EXPECT_EQ(fs::last_write_time(dst_ / archive), old) << archive << " was rewritten without a change";

    // Only "ui" gains a file. The manifest holds names and dependencies, not contents, so
    // "Android" has to keep its old time as well.
    testsupport::WriteFile(src_ / "ui/Cards/ResearchCard2.json", "{}");
    ASSERT_EQ(Pack(src_, dst_), 0) << output_;
    EXPECT_NE(fs::last_write_time(dst_ / "ui"), old);
    EXPECT_EQ(fs::last_write_time(dst_ / "common"), old);
    EXPECT_EQ(fs::last_write_time(dst_ / "Android"), old);
    // The two cards and panels from the fixture plus the new file. The count also shows that the
    // rewritten archive opens.
    EXPECT_EQ(Names(dst_ / "ui").size(), 3u);

    // "music" leaves the list, "Json" leaves the tree: both leave the package.
    testsupport::WriteFile(src_ / "archives.json",
                           R"({"main":"Android","archives":[{"name":"ui","dependencies":["common"]},{"name":"common"}]})");
    fs::remove_all(src_ / "Json");
    ASSERT_EQ(Pack(src_, dst_), 0) << output_;
    EXPECT_FALSE(fs::exists(dst_ / "music"));
    EXPECT_FALSE(fs::exists(dst_ / "Json"));
    auto main = AssetArchive::LoadFromFile(dst_ / "Android");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->LoadManifest()->GetAllArchives(), (std::vector<std::string>{"ui", "common"}));
}

TEST_F(PackAssetsTest, StopsTheBuildOnAmbiguousOrBrokenInput) {
    // Each case spoils a good tree in one way and names a piece of the message expected for it.
    // The first adds a PNG whose bare name matches a JSON file in another folder: assets are found
    // by bare name, so folder and extension do not keep the two apart.
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> spoil;
        const char* message;
    } cases[] = {
        {"two assets of one name",
         [](const fs::path& s) { testsupport::WriteFile(s / "ui/Panels/ResearchCard1.png", "x"); },
         "two files are named \"ResearchCard1\""},
        {"dependency on an unlisted archive",
         [](const fs::path& s) {
             testsupport::WriteFile(s / "archives.json",
                                    R"({"main":"Android","archives":[{"name":"ui","dependencies":["fonts"]}]})");
         },
         "depends on \"fonts\""},
        {"archive listed twice",
         [](const fs::path& s) {
             testsupport::WriteFile(s / "archives.json", R"({"main":"Android","archives":[{"name":"ui"},{"name":"ui"}]})");
         },
         "listed twice"},
        {"the main archive listed as another",
         [](const fs::path& s) {
             // The main archive and the listed one would both be written to the same file,
             // "Android".
             testsupport::WriteFile(s / "archives.json", R"({"main":"Android","archives":[{"name":"Android"}]})");
         },
         "bad archive name"},
        {"no archive list", [](const fs::path& s) { fs::remove(s / "archives.json"); }, "archives.json is missing"},
        {"list not JSON", [](const fs::path& s) { testsupport::WriteFile(s / "archives.json", "{ nope"); },
         "archives.json"},
    };
    for (const auto& c : cases) {
        // A new folder and a new copy for each case keep one case's damage out of the next.
        testsupport::TempDir work;
        fs::path src = work / "assets";
        fs::copy(src_, src, fs::copy_options::recursive);
        c.spoil(src);
        EXPECT_NE(Pack(src, work / "StreamingAssets"), 0) << c.label;
        // A non-zero status alone could come from some other failure, so the reason is checked
        // too.
        EXPECT_NE(output_.find(c.message), std::string::npos) << c.label << ": " << output_;
    }
}

}  // namespace
