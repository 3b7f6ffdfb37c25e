/*
 * Checks loading of loose files from the "Resources" folder under the streaming assets path.
 * Callers give a path without extension, and the kind asked for decides between files that differ
 * only in extension. A resource that is still held is handed out again, until it is unloaded or
 * the package folder changes. Asynchronous loads and the sweep of unused assets finish on the next
 * frame, so those tests call Frames before looking at results.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class ResourcesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetStreamingAssetsPath(package_.path());
        auto res = package_ / "Resources";
        std::filesystem::create_directories(res / "UI");
        std::filesystem::create_directories(res / "Prefabs/Bullet");
        // Two files share the path "UI/Canvas" and differ only in extension, so a load has to
        // choose by kind.
        testsupport::WriteFile(res / "UI/Canvas.json", R"({"name":"Canvas","children":[{"name":"Ground"}]})");
        testsupport::WriteFile(res / "UI/Canvas.png", assettest::PngHeader(8, 8));
        testsupport::WriteFile(res / "Prefabs/Bullet/Bullet_1.json", R"({})");
        testsupport::WriteFile(res / "Prefabs/Bullet/Bullet_1.png", assettest::PngHeader(16, 4));
        testsupport::WriteFile(res / "Notes.txt", "plain");
        // Lies next to "Resources", where "../Outside" would lead. The file exists, so a null
        // result there is not just a missing file.
        testsupport::WriteFile(package_ / "Outside.txt", "not a resource");
    }
    testsupport::TempDir package_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionPickingTheKindAskedFor) {
    auto canvas = Resources::Load<TemplateAsset>("UI/Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name(), "Canvas");
    EXPECT_EQ(canvas->source(), "Resources/UI/Canvas.json");
    GameObject* go = canvas->Instantiate();
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->FindChild("Ground"), nullptr);

    auto picture = Resources::Load<TextureAsset>("Prefabs/Bullet/Bullet_1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 16);
    // Any kind: the first file by name.
    EXPECT_EQ(Resources::Load("UI/Canvas")->type(), AssetType::Template);
    EXPECT_EQ(Resources::Load<TextAsset>("Notes")->text(), "plain");

    // Files of that path exist, but none is audio, so the result is null and not some other kind.
    EXPECT_EQ(Resources::Load<AudioClipAsset>("UI/Canvas"), nullptr);
    EXPECT_EQ(Resources::Load("UI/Missing"), nullptr);
    EXPECT_EQ(Resources::Load("Missing/Canvas"), nullptr);
    EXPECT_EQ(Resources::Load("UI"), nullptr);  // a folder is not a resource
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheFolder) {
    // Besides climbing and absolute paths, the list has spellings such as "UI//Canvas" that would
    // reach a real file on disk; they are refused too, as is the empty path.
    for (const char* path : {"../Outside", "/etc/passwd", "UI/../../Outside", "UI//Canvas", "./UI/Canvas", "UI/Canvas/",
                             "UI\\Canvas", ""}) {
        LogCapture log;
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << path;
    }
}

TEST_F(ResourcesTest, TheSameResourceWhileHeldAFreshOneAfterUnloading) {
    auto a = Resources::Load<TemplateAsset>("UI/Canvas");
    EXPECT_EQ(Resources::Load<TemplateAsset>("UI/Canvas"), a);
    EXPECT_EQ(Resources::LoadedCount(), 1u);
    // Unloading releases the asset even though "a" still holds it, so other holders would also
    // find it released.
    Resources::UnloadAsset(a);
    EXPECT_TRUE(a->IsReleased());
    EXPECT_EQ(Resources::LoadedCount(), 0u);
    auto b = Resources::Load<TemplateAsset>("UI/Canvas");
    ASSERT_NE(b, nullptr);
    // "a" is still held, so its address cannot have been reused for the new asset.
    EXPECT_NE(b, a);
    EXPECT_NE(b->Instantiate(), nullptr);
}

TEST_F(ResourcesTest, FollowsThePackageFolderWhenItMoves) {
    auto first = Resources::Load<TextAsset>("Notes");
    testsupport::TempDir other;
    std::filesystem::create_directories(other / "Resources");
    testsupport::WriteFile(other / "Resources/Notes.txt", "other");
    Application::SetStreamingAssetsPath(other.path());
    // The first "Notes" is still held under the same resource path, so this would return "plain"
    // if the old folder's assets were still handed out.
    EXPECT_EQ(Resources::Load<TextAsset>("Notes")->text(), "other");
    EXPECT_EQ(first->text(), "plain");
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnTheNextFrame) {
    auto op = Resources::LoadAsync<TemplateAsset>("UI/Canvas");
    auto missing = Resources::LoadAsync("UI/Nothing");
    EXPECT_FALSE(op->IsDone());
    // Before completion the operation gives null, the same answer as a failed load; IsDone tells
    // the two apart.
    EXPECT_EQ(op->asset(), nullptr);
    Frames(1);
    ASSERT_TRUE(op->IsDone());
    ASSERT_NE(op->Get<TemplateAsset>(), nullptr);
    EXPECT_EQ(op->Get<TextureAsset>(), nullptr);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsForgetsWhatNobodyHolds) {
    auto held = Resources::Load("UI/Canvas");
    Resources::Load("Notes");  // dropped at once
    auto sweep = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(sweep->IsDone());
    Frames(1);
    EXPECT_TRUE(sweep->IsDone());
    // Only the canvas is left, because "held" keeps it alive. The next check shows that it is
    // still the same object and was not read again.
    EXPECT_EQ(Resources::LoadedCount(), 1u);
    EXPECT_EQ(Resources::Load("UI/Canvas"), held);
}

}  // namespace
