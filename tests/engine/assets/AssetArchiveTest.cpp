/*
 * Builds small zip archives in a temporary folder and checks how they are opened, searched,
 * unloaded and loaded from over several frames. The fixture writes a "ui" archive with one member
 * per file kind and an "Android" archive holding the manifest, and the tests open them by path.
 * Open archives sit in one static registry keyed by file name, so a test that leaves one open
 * would affect the next unless TearDown cleared it. Asynchronous tests ask first, then advance the
 * engine with Frames, because results arrive on a later frame.
 */
#include "engine/assets/AssetArchive.h"

#include <zip.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/AssetManifest.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/TestSupport.h"

using namespace engine;
using assettest::WriteZip;

namespace {

class AssetArchiveTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Besides one file per kind, the archive holds a dot file and a bare directory entry,
        // which the name listing must leave out. The SVG mixes double and single quotes and gives
        // one size with a unit and one without.
        WriteZip(dir_ / "ui", {
                                  {"Panels/ShopPanel.json", R"({"children":[{"name":"Title"}]})"},
                                  {"Icons/Gold.png", assettest::PngHeader(64, 32)},
                                  {"Icons/Star.svg", R"(<?xml version="1.0"?><svg xmlns="x" width="48px" height='24'></svg>)"},
                                  {"Click.ogg", "OggS fake"},
                                  {"Readme.txt", "hello"},
                                  {".hidden", "not an asset"},
                                  {"Empty/", ""},
                              });
        // The manifest says "ui" needs "base", though no "base" file is written: the tests here
        // only read the manifest and do not open what it names.
        WriteZip(dir_ / "Android",
                 {{AssetManifest::kFileName, R"({"archives":[{"name":"ui","dependencies":["base"]},{"name":"base"}]})"}});
    }
    void TearDown() override {
        // The registry is static and outlives the fixture. It is emptied while dir_ still exists,
        // since members are destroyed only after TearDown.
        AssetArchive::UnloadAll(true);
        EngineTest::TearDown();
    }
    testsupport::TempDir dir_;
};

TEST_F(AssetArchiveTest, FindsAssetsByBareNamePathOrFullPath) {
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->name(), "ui");
    // The result is sorted by path, not kept in the order written: "Panels/ShopPanel.json" went in
    // first but comes fourth.
    EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"Click.ogg", "Icons/Gold.png", "Icons/Star.svg",
                                                                "Panels/ShopPanel.json", "Readme.txt"}));
    // Three spellings lead to one entry, and the asset reports the same bare name, inner path and
    // archive-prefixed source whichever was used.
    for (const char* key : {"ShopPanel", "Panels/ShopPanel", "Panels/ShopPanel.json"}) {
        auto t = ui->LoadAsset<TemplateAsset>(key);
        ASSERT_NE(t, nullptr) << key;
        EXPECT_EQ(t->name(), "ShopPanel");
        EXPECT_EQ(t->path(), "Panels/ShopPanel.json");
        EXPECT_EQ(t->source(), "ui/Panels/ShopPanel.json");
    }
    // A key has to match a whole name: "Shop" is only the start of one and "Panels" only a folder.
    EXPECT_FALSE(ui->Contains("Shop"));
    EXPECT_FALSE(ui->Contains("Panels"));
    EXPECT_FALSE(ui->Contains(".hidden"));
    EXPECT_FALSE(ui->Contains("shoppanel"));  // names are case-sensitive
}

TEST_F(AssetArchiveTest, LoadsEachFileAsItsKindAndNothingOfAnotherKind) {
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    ASSERT_NE(ui, nullptr);
    struct Case {
        const char* name;
        AssetType kind;
    } cases[] = {{"ShopPanel", AssetType::Template}, {"Gold", AssetType::Texture}, {"Star", AssetType::Texture},
                 {"Click", AssetType::AudioClip},    {"Readme", AssetType::Text}};
    const AssetType kinds[] = {AssetType::Text, AssetType::Template, AssetType::Texture, AssetType::AudioClip,
                               AssetType::Manifest};
    for (const auto& c : cases) {
        auto any = ui->LoadAsset(c.name);
        ASSERT_NE(any, nullptr) << c.name;
        EXPECT_EQ(any->type(), c.kind) << c.name;
        // Five assets are asked for as five kinds, 25 requests in which only the 5 matching ones
        // may succeed. "Gold" as Text, for example, gives null rather than the raw bytes.
        for (AssetType k : kinds)
            EXPECT_EQ(ui->LoadAsset(c.name, k) != nullptr, k == c.kind) << c.name << " as " << AssetTypeName(k);
    }
    EXPECT_EQ(ui->LoadAsset<TextureAsset>("ShopPanel"), nullptr);
    EXPECT_EQ(ui->LoadAsset<TemplateAsset>("Gold"), nullptr);
    EXPECT_EQ(ui->LoadAsset("Missing"), nullptr);
    EXPECT_EQ(ui->LoadAsset<TextAsset>("Readme")->text(), "hello");

    auto gold = ui->LoadAsset<TextureAsset>("Gold");
    EXPECT_EQ(gold->format(), "png");
    EXPECT_EQ(gold->width(), 64);
    EXPECT_EQ(gold->height(), 32);
    auto star = ui->LoadAsset<TextureAsset>("Star");
    EXPECT_EQ(star->format(), "svg");
    // The size comes from the text of the svg tag: width="48px" gives 48 with the unit dropped,
    // and height='24' gives 24.
    EXPECT_EQ(star->width(), 48);
    EXPECT_EQ(star->height(), 24);
    auto click = ui->LoadAsset<AudioClipAsset>("Click");
    EXPECT_EQ(click->format(), "ogg");
    // The clip's content is not real audio, so loading has to keep the bytes as they are without
    // decoding them.
    EXPECT_EQ(click->bytes(), "OggS fake");
}

TEST_F(AssetArchiveTest, HandsOutTheSameAssetWhileHeld) {
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    auto a = ui->LoadAsset("Gold");
    EXPECT_EQ(ui->LoadAsset("Icons/Gold.png"), a);
    // The pointer returned for the comparison above died with that statement, so "a" is the only
    // strong reference the test holds. If the archive kept one of its own, the weak pointer would
    // not expire after the reset.
    std::weak_ptr<Asset> weak = a;
    a.reset();
    EXPECT_TRUE(weak.expired());  // the archive keeps no strong hold of what it handed out
    EXPECT_NE(ui->LoadAsset("Gold"), nullptr);
}

TEST_F(AssetArchiveTest, ReadsTheManifestOfTheMainArchive) {
    auto main = AssetArchive::LoadFromFile(dir_ / "Android");
    ASSERT_NE(main, nullptr);
    auto manifest = main->LoadManifest();
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->GetAllDependencies("ui"), std::vector<std::string>{"base"});
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    // "ui" has no manifest member, so asking an ordinary archive for one gives null.
    EXPECT_EQ(ui->LoadManifest(), nullptr);
}

TEST_F(AssetArchiveTest, KeepsARegistryOfOpenArchivesByName) {
    EXPECT_FALSE(AssetArchive::IsLoaded("ui"));
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    EXPECT_TRUE(AssetArchive::IsLoaded("ui"));
    EXPECT_EQ(AssetArchive::GetLoaded("ui"), ui);
    // The same file again: the open archive, not a second copy.
    EXPECT_EQ(AssetArchive::LoadFromFile(dir_ / "ui"), ui);
    // The extra "." makes the path text differ while the file stays the same, so comparing the raw
    // strings would not be enough to find the open archive.
    EXPECT_EQ(AssetArchive::LoadFromFile(dir_.path() / "." / "ui"), ui);
    EXPECT_EQ(AssetArchive::GetAllLoaded().size(), 1u);

    // Another file of the same name cannot be told apart by name: refused.
    testsupport::TempDir other;
    // This file differs in folder and content, but its file name gives the same registry key,
    // "ui".
    WriteZip(other / "ui", {{"Other.txt", "x"}});
    LogCapture log;
    EXPECT_EQ(AssetArchive::LoadFromFile(other / "ui"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another archive named \"ui\""));
    // The refused open must leave the first archive registered, not replace or close it.
    EXPECT_EQ(AssetArchive::GetLoaded("ui"), ui);
}

TEST_F(AssetArchiveTest, UnloadClosesAndOptionallyReleasesLoadedAssets) {
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    auto kept = ui->LoadAsset<TextAsset>("Readme");
    // The archive object lives on through "ui" after closing, so its methods can still be called
    // and have to answer as closed.
    ui->Unload(false);
    EXPECT_FALSE(AssetArchive::IsLoaded("ui"));
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(kept->text(), "hello");  // without releasing, what was loaded stays usable
    {
        // The scope ends this capture before the later one in the test starts.
        LogCapture log;
        EXPECT_EQ(ui->LoadAsset("Readme"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "unloaded"));
    }
    EXPECT_TRUE(ui->GetAllAssetNames().empty());

    // Reopening gives a new archive with fresh assets.
    auto again = AssetArchive::LoadFromFile(dir_ / "ui");
    ASSERT_NE(again, nullptr);
    // The old object is still held by "ui", so its address cannot have been reused and the
    // comparison really tells the two apart.
    EXPECT_NE(again, ui);
    auto clip = again->LoadAsset<AudioClipAsset>("Click");
    // The shared buffer is taken before the unload. Releasing the clip empties what the clip
    // itself shows, while the buffer lives as long as this pointer holds it.
    auto stream = clip->data();  // a consumer still decoding from memory
    auto tmpl = again->LoadAsset<TemplateAsset>("ShopPanel");
    again->Unload(true);
    EXPECT_TRUE(clip->IsReleased());
    EXPECT_TRUE(clip->bytes().empty());
    EXPECT_EQ(*stream, "OggS fake");
    LogCapture log;
    EXPECT_EQ(tmpl->Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "released"));
    // An empty world shows that the failed Instantiate left no partly built object behind.
    EXPECT_TRUE(World::Get().Roots().empty());
}

TEST_F(AssetArchiveTest, UnloadAllAndEngineShutdownCloseEverything) {
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    auto main = AssetArchive::LoadFromFile(dir_ / "Android");
    auto text = ui->LoadAsset("Readme");
    AssetArchive::UnloadAll(true);
    EXPECT_TRUE(AssetArchive::GetAllLoaded().empty());
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_FALSE(main->IsOpen());
    EXPECT_TRUE(text->IsReleased());

    auto reopened = AssetArchive::LoadFromFile(dir_ / "ui");
    // Shutdown is called inside the test and has to close archives by itself. TearDown calls
    // UnloadAll again afterwards, on a registry that is already empty.
    Engine::Shutdown();
    EXPECT_FALSE(AssetArchive::IsLoaded("ui"));
    EXPECT_FALSE(reopened->IsOpen());
}

TEST_F(AssetArchiveTest, MissingOrDamagedFilesGiveNothingWithAWarning) {
    testsupport::WriteFile(dir_ / "notzip", "this is not a zip archive, just text long enough to look for one");
    testsupport::WriteFile(dir_ / "empty", "");
    std::filesystem::create_directory(dir_ / "folder");
    // Four ways to fail: no such file, content that is no zip, zero bytes, and a directory. Each
    // pass has its own capture, so a warning about an earlier name cannot satisfy the check for
    // this one.
    for (const char* name : {"absent", "notzip", "empty", "folder"}) {
        LogCapture log;
        EXPECT_EQ(AssetArchive::LoadFromFile(dir_ / name), nullptr) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, name)) << name;
        EXPECT_FALSE(AssetArchive::IsLoaded(name));
    }
}

TEST_F(AssetArchiveTest, ADamagedEntryLoadsAsNothing) {
    // One entry stored as-is, its bytes then spoilt on disk: the check sum no
    // longer matches.
    std::string payload(200, 'A');
    {
        int code = 0;
        zip_t* z = zip_open((dir_ / "bad").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(z, nullptr);
        // The last argument 0 leaves the buffer with the caller. libzip reads it in zip_close,
        // which is why payload is declared outside this block.
        zip_source_t* src = zip_source_buffer(z, payload.data(), payload.size(), 0);
        zip_int64_t i = zip_file_add(z, "Data.txt", src, 0);
        ASSERT_GE(i, 0);
        // Without compression the 200 bytes stand in the file as written, so the search below can
        // find them. Deflated, the run of "A" would not appear there.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    std::string bytes = testsupport::ReadFile(dir_ / "bad");
    auto at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // Only one byte in the middle of the data changes and the length stays the same, so the zip
    // directory is still valid.
    bytes[at + 100] = 'B';
    testsupport::WriteFile(dir_ / "bad", bytes);

    auto bad = AssetArchive::LoadFromFile(dir_ / "bad");
    ASSERT_NE(bad, nullptr);
    // The archive opens and lists the entry, because the damage shows only once the data is read
    // and its check sum compared.
    EXPECT_TRUE(bad->Contains("Data"));
    LogCapture log;
    EXPECT_EQ(bad->LoadAsset("Data"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Data.txt"));
}

TEST_F(AssetArchiveTest, AsyncOpenCompletesOnTheNextFrame) {
    auto op = AssetArchive::LoadFromFileAsync(dir_ / "ui");
    auto failed = AssetArchive::LoadFromFileAsync(dir_ / "absent");
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(AssetArchive::IsLoaded("ui"));  // nothing happens inside the call
    LogCapture log;
    Frames(1);
    ASSERT_TRUE(op->IsDone());
    ASSERT_NE(op->archive(), nullptr);
    EXPECT_EQ(op->archive(), AssetArchive::GetLoaded("ui"));
    // A failed open also counts as done. Callers must therefore look at archive() for null and not
    // take IsDone for success.
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->archive(), nullptr);
}

// An empty component that gives the routine an owner to run on.
struct LoaderHost : Component {};

// The file is taken by value, so the coroutine keeps its own copy across the waits. "steps" and
// "out" are plain pointers to the caller's variables, which have to outlive the routine.
Routine OpenAndLoad(std::filesystem::path file, std::vector<std::string>* steps, std::shared_ptr<Asset>* out) {
    auto open = AssetArchive::LoadFromFileAsync(file);
    steps->push_back("asked at " + std::to_string(Time::FrameCount()));
    co_await open;
    steps->push_back("opened at " + std::to_string(Time::FrameCount()));
    auto load = open->archive()->LoadAssetAsync<TemplateAsset>("ShopPanel");
    co_await load;
    steps->push_back("loaded at " + std::to_string(Time::FrameCount()));
    *out = load->asset();
}

TEST_F(AssetArchiveTest, ARoutineWaitsAFrameForTheOpenAndAnotherForTheAsset) {
    auto* host = GameObject::Create("Loader")->AddComponent<LoaderHost>();
    Frames(1);
    std::vector<std::string> steps;
    std::shared_ptr<Asset> asset;
    StartRoutine(host, OpenAndLoad(dir_ / "ui", &steps, &asset));
    // One frame has already passed, so the request is made at 1, the archive is open at 2 and the
    // asset is there at 3. Three more frames leave one to spare.
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"asked at 1", "opened at 2", "loaded at 3"}));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->type(), AssetType::Template);
}

TEST_F(AssetArchiveTest, AsyncAssetLoadGivesNothingForAWrongKindOrAnUnloadedArchive) {
    auto ui = AssetArchive::LoadFromFile(dir_ / "ui");
    auto right = ui->LoadAssetAsync<TextureAsset>("Gold");
    auto wrong = ui->LoadAssetAsync<TemplateAsset>("Gold");
    auto missing = ui->LoadAssetAsync("Missing");
    EXPECT_FALSE(right->IsDone());
    Frames(1);
    ASSERT_TRUE(right->IsDone() && wrong->IsDone() && missing->IsDone());
    EXPECT_NE(right->Get<TextureAsset>(), nullptr);
    // Get checks the kind again on the finished operation: the loaded texture is not handed out as
    // a template.
    EXPECT_EQ(right->Get<TemplateAsset>(), nullptr);
    EXPECT_EQ(wrong->asset(), nullptr);
    EXPECT_EQ(missing->asset(), nullptr);

    // The archive is closed while this load is still waiting. The operation has to finish with
    // null instead of staying open or reading from a closed archive.
    auto late = ui->LoadAssetAsync("Readme");
    ui->Unload(true);
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(late->IsDone());
    EXPECT_EQ(late->asset(), nullptr);
    // Unlike a direct LoadAsset on a closed archive, which warns, a load overtaken by the unload
    // ends quietly.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AssetArchiveTest, ShutdownDropsLoadsStillInFlight) {
    auto op = AssetArchive::LoadFromFileAsync(dir_ / "ui");
    Engine::Shutdown();
    Frames(2);
    // The dropped operation is not marked done, even after two more frames, so waiting for IsDone
    // across a shutdown would not end.
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(AssetArchive::IsLoaded("ui"));
}

}  // namespace
