// Asynchronous loads whose result is already there (an archive already
// open, an asset already decoded and held) are done when handed out; loads
// that have to read something complete on the next frame, never inside the
// call.
#include <memory>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class ReadyLoads : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assettest::WriteZip(dir_ / "ui", {{"Panels/ShopPanel.json", R"({"children":[{"name":"Title"}]})"},
                                          {"Panels/BagPanel.json", R"({"name":"Bag"})"}});
    }
    void TearDown() override {
        AssetArchive::UnloadAll(true);
        EngineTest::TearDown();
    }
    testsupport::TempDir dir_;
};

TEST_F(ReadyLoads, AnOpenArchiveAndAHeldAssetAreDoneAtOnce) {
    auto first = AssetArchive::LoadFromFileAsync(dir_ / "ui");
    EXPECT_FALSE(first->IsDone()) << "the file is read on the next frame";
    Frames(1);
    ASSERT_NE(first->archive(), nullptr);

    auto again = AssetArchive::LoadFromFileAsync(dir_ / "ui");
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->archive(), first->archive());

    auto ui = first->archive();
    auto cold = ui->LoadAssetAsync<TemplateAsset>("ShopPanel");
    EXPECT_FALSE(cold->IsDone());
    Frames(1);
    ASSERT_NE(cold->Get<TemplateAsset>(), nullptr);
    auto warm = ui->LoadAssetAsync<TemplateAsset>("ShopPanel");
    EXPECT_TRUE(warm->IsDone());
    EXPECT_EQ(warm->asset(), cold->asset()) << "the same object, as the synchronous load gives";

    // Another asset of the archive, or one nobody holds any more, is read anew.
    EXPECT_FALSE(ui->LoadAssetAsync<TemplateAsset>("BagPanel")->IsDone());
    std::weak_ptr<Asset> gone = cold->asset();
    cold.reset();
    warm.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_FALSE(ui->LoadAssetAsync<TemplateAsset>("ShopPanel")->IsDone());
    // An archive of that name from another file is not the open one.
    std::filesystem::create_directories(dir_ / "other");
    assettest::WriteZip(dir_ / "other" / "ui", {{"X.txt", "x"}});
    EXPECT_FALSE(AssetArchive::LoadFromFileAsync(dir_ / "other" / "ui")->IsDone());
}

struct LoaderHost : Component {};

// Asks for a load in its first Update.
struct AsksInUpdate : Behaviour {
    std::filesystem::path file;
    std::shared_ptr<ArchiveLoadOperation> op;
    int64_t askedAt = -1;
    void Update() override {
        if (op) return;
        op = AssetArchive::LoadFromFileAsync(file);
        askedAt = Time::FrameCount();
    }
};

// The template is held between the two passes, as the archive loader's
// cache holds what it loaded.
Routine OpenAndLoadTwice(std::filesystem::path file, std::vector<std::string>* steps, std::shared_ptr<Asset>* held) {
    for (int pass = 0; pass < 2; ++pass) {
        auto open = AssetArchive::LoadFromFileAsync(file);
        co_await open;
        steps->push_back("opened at " + std::to_string(Time::FrameCount()));
        auto load = open->archive()->LoadAssetAsync<TemplateAsset>("ShopPanel");
        co_await load;
        steps->push_back("loaded at " + std::to_string(Time::FrameCount()));
        *held = load->asset();
        if (pass == 0) co_await NextFrame();
    }
}

TEST_F(ReadyLoads, ALoadAskedForDuringAFrameCompletesOnTheNextOne) {
    // Whether or not it is the first load since the engine started.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto* asker = GameObject::Create("Asker")->AddComponent<AsksInUpdate>();
        asker->file = dir_ / "ui";
        Frames(1);
        ASSERT_NE(asker->op, nullptr);
        EXPECT_FALSE(asker->op->IsDone());
        Frames(1);
        EXPECT_TRUE(asker->op->IsDone());
        EXPECT_EQ(Time::FrameCount(), asker->askedAt + 1);
        Destroy(asker->gameObject());
        AssetArchive::UnloadAll(true);
        Frames(1);
    }
}

TEST_F(ReadyLoads, ARoutineGoesOnInTheSameFrameWhenTheLoadIsThere) {
    auto* host = GameObject::Create("Loader")->AddComponent<LoaderHost>();
    std::vector<std::string> steps;
    std::shared_ptr<Asset> held;
    StartRoutine(host, OpenAndLoadTwice(dir_ / "ui", &steps, &held));
    Frames(4);
    EXPECT_EQ(steps, (std::vector<std::string>{"opened at 1", "loaded at 2", "opened at 3", "loaded at 3"}));
}

}  // namespace
