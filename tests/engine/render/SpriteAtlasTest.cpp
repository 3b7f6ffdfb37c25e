/*
 * Checks how an atlas name and a sprite name lead to a picture, using small zip archives written
 * for the test. The fixture loads an archive with two pictures, a working map and a broken one;
 * lookups then go through SpriteAtlas, and the name they give is what ImageLibrary takes.
 * Archives, atlases and pictures are held statically, so they are cleared around each test.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Both pictures share this drawing, so the tests tell them apart by name; the width of 6 shows
// that it was decoded.
const std::string kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4"><rect width="6" height="4" fill="#00ff00"/></svg>)";

class SpriteAtlasTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpriteAtlas::Clear();
        AssetArchive::UnloadAll(true);
        // The broken map is valid JSON but lacks the "sprites" object.
        assettest::WriteZip(dir_ / "ui", {
                                             {"Pictures/Leaf.svg", kSvg},
                                             {"Pictures/Cup.svg", kSvg},
                                             {"Pictures/cards.atlas", R"({"sprites": {"1": "Leaf", "12": "Cup"}})"},
                                             {"Pictures/broken.atlas", R"({"pictures": ["Leaf"]})"},
                                         });
        ASSERT_NE(AssetArchive::LoadFromFile(dir_ / "ui"), nullptr);
    }
    void TearDown() override {
        AssetArchive::UnloadAll(true);
        SpriteAtlas::Clear();
        ImageLibrary::Clear();
        EngineTest::TearDown();
    }
    // Outlives TearDown, so the archive is unloaded before its file is deleted.
    testsupport::TempDir dir_;
};

TEST_F(SpriteAtlasTest, ASpriteIsFoundByAtlasAndNameAndDrawsItsPicture) {
    EXPECT_TRUE(SpriteAtlas::Exists("cards"));
    EXPECT_EQ(SpriteAtlas::SpriteNames("cards"), (std::vector<std::string>{"1", "12"}));
    Sprite leaf = SpriteAtlas::GetSprite("cards", "1");
    // The sprite carries the picture's name, not its key "1" in the map.
    EXPECT_EQ(leaf.name(), "Leaf");
    EXPECT_EQ(SpriteAtlas::GetSprite("cards", "12").name(), "Cup");
    auto img = ImageLibrary::Find(leaf.name());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 6);
}

TEST_F(SpriteAtlasTest, AMissingAtlasSpriteOrMapGivesNoSpriteAndIsReportedOnce) {
    // Capturing starts before the first lookup, since a repeated one is expected to stay silent:
    // "nowhere" is asked for twice but counted once.
    LogCapture log;
    EXPECT_TRUE(SpriteAtlas::GetSprite("cards", "2").empty()) << "no such sprite";
    EXPECT_TRUE(SpriteAtlas::GetSprite("nowhere", "1").empty());
    EXPECT_TRUE(SpriteAtlas::GetSprite("nowhere", "1").empty());
    EXPECT_FALSE(SpriteAtlas::Exists("broken"));
    EXPECT_TRUE(SpriteAtlas::GetSprite("", "1").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "[SpriteAtlas] nowhere"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[SpriteAtlas] broken"), 1u);
}

TEST_F(SpriteAtlasTest, AnAtlasIsReadAgainWhenItsArchiveIsReplaced) {
    // This first lookup matters: it has the old map read, so the second one would still give
    // "Leaf" if that map were kept.
    EXPECT_EQ(SpriteAtlas::GetSprite("cards", "1").name(), "Leaf");
    AssetArchive::UnloadAll(true);
    testsupport::TempDir other;
    assettest::WriteZip(other / "ui", {{"cards.atlas", R"({"sprites": {"1": "Cup"}})"}});
    ASSERT_NE(AssetArchive::LoadFromFile(other / "ui"), nullptr);
    // The new archive holds no picture, so a sprite's name comes from the map alone.
    EXPECT_EQ(SpriteAtlas::GetSprite("cards", "1").name(), "Cup");
}

}  // namespace
