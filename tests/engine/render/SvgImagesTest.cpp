/*
 * Checks how a picture gets its pixels for the size it is shown at. A requested size is snapped
 * first, an SVG found in a loaded archive is rendered for that size and kept, and other names go
 * to the image library. Archives and both picture caches are shared by the whole process, so the
 * fixture clears them around a test.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SvgImages.h"
#include "support/TestSupport.h"

namespace {

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"><circle cx="16" cy="16" r="16" fill="#F5B731"/></svg>)";

class SvgImagesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SvgImages::Clear();
        engine::ImageLibrary::Clear();
    }
    void TearDown() override {
        engine::AssetArchive::UnloadAll(true);
        engine::SvgImages::Clear();
        engine::ImageLibrary::Clear();
        EngineTest::TearDown();
    }
};

// The expected values are sides rounded up to a multiple of 8: 129 becomes 136, 300 becomes 304,
// and 1920, already 240 * 8, stays.
TEST_F(SvgImagesTest, SizesSnapSoAGrowingPictureIsRenderedAFewTimes) {
    EXPECT_EQ(engine::SvgImages::SnappedSize({3, 3}).x, 8);
    EXPECT_EQ(engine::SvgImages::SnappedSize({129, 200}).x, 136);
    EXPECT_EQ(engine::SvgImages::SnappedSize({129, 300}).y, 304);
    EXPECT_EQ(engine::SvgImages::SnappedSize({1080, 1920}).y, 1920);
}

TEST_F(SvgImagesTest, PicturesThatAreNotFoundOrNotSvgAreTheLibrarys) {
    EXPECT_EQ(engine::SvgImages::AtSize("NoSuchPicture", {64, 64}), nullptr);
    ASSERT_TRUE(engine::ImageLibrary::Register("Dot", kSvg));
    // A registered picture has no archive asset to render again: drawn as decoded.
    auto natural = engine::SvgImages::AtSize("Dot", {200, 200});
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->width(), 32);
    EXPECT_EQ(engine::SvgImages::CachedCount(), 0u);
}

TEST_F(SvgImagesTest, AnSvgAssetIsRenderedAtItsShownSizeWithoutDecodingItsNaturalSize) {
    testsupport::TempDir files;
    // A background whose natural size is the whole reference frame.
    const std::string big =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920"><rect width="1080" height="1920" fill="#3366CC"/></svg>)";
    assettest::WriteZip(files / "pics", {{"Back.svg", big}});
    ASSERT_NE(engine::AssetArchive::LoadFromFile(files / "pics"), nullptr);
    const size_t renders = engine::SvgImages::RenderCount();
    // 540 snaps to 544 and 960 stays. The 1080 x 1920 picture fits that box at half scale, with
    // the height as the limit, which gives 540 x 960.
    auto shown = engine::SvgImages::AtSize("Back", {540, 960});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 540);  // the picture keeps its aspect
    EXPECT_EQ(shown->height(), 960);
    EXPECT_EQ(engine::ImageLibrary::DecodedCount(), 0u) << "never decoded at 1080 x 1920";
    EXPECT_EQ(engine::SvgImages::RenderCount(), renders + 1);
    // 538 x 955 snaps to 544 x 960 as well, so the same picture object must come back.
    EXPECT_EQ(engine::SvgImages::AtSize("Back", {538, 955}), shown) << "kept";
    EXPECT_EQ(engine::SvgImages::RenderCount(), renders + 1);
}

}  // namespace
