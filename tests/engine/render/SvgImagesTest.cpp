#include <gtest/gtest.h>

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
        engine::SvgImages::Clear();
        engine::ImageLibrary::Clear();
        EngineTest::TearDown();
    }
};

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

}  // namespace
