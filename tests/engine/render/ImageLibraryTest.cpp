/*
 * Checks how ImageLibrary turns names into decoded pictures from archives, from a Resources folder
 * and from bytes registered in code. The tests build small pictures of known size and colour, so
 * the width or first pixel shows which source answered. Library and archives are global state,
 * which the fixture empties before and after each test.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Returns the encoded bytes of a single-colour PNG. Every call overwrites the same tmp.png, which
// works because the bytes are read back before returning. The surface is ARGB8888, so argb can be
// passed to the fill unconverted.
std::string Png(const testsupport::TempDir& dir, int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    auto path = dir / "tmp.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return testsupport::ReadFile(path);
}

const std::string kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4"><rect width="6" height="4" fill="#00ff00"/></svg>)";

// Reads 32 bits as 0xAARRGGBB, so it needs a non-null surface in that pixel format.
uint32_t FirstPixel(const DecodedImage& img) { return static_cast<const uint32_t*>(img.surface->pixels)[0]; }

class ImageLibraryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ImageLibrary::Clear();
        AssetArchive::UnloadAll(true);
    }
    void TearDown() override {
        AssetArchive::UnloadAll(true);
        ImageLibrary::Clear();
        EngineTest::TearDown();
    }
    // Outlives TearDown, so archives loaded from this directory are unloaded before it is
    // destroyed.
    testsupport::TempDir files;
};

}  // namespace

TEST_F(ImageLibraryTest, FindsPngAndSvgInArchivesByNameOrPath) {
    assettest::WriteZip(files / "pics", {{"Icons/Coin.png", Png(files, 3, 2, 0xFFFFCC00u)},
                                         {"Star.svg", kSvg},
                                         {"Broken.png", "not a picture at all"}});
    ASSERT_NE(AssetArchive::LoadFromFile(files / "pics"), nullptr);

    // The entry is stored as Icons/Coin.png, but the bare file name without folder or extension is
    // enough.
    auto coin = ImageLibrary::Find("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->width(), 3);
    EXPECT_EQ(coin->height(), 2);
    EXPECT_EQ(FirstPixel(*coin), 0xFFFFCC00u);
    EXPECT_EQ(ImageLibrary::Find("Icons/Coin"), ImageLibrary::Find("Icons/Coin"));  // decoded once

    auto star = ImageLibrary::Find("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->width(), 6);
    EXPECT_EQ(FirstPixel(*star), 0xFF00FF00u);
    Vec2 size;
    ASSERT_TRUE(ImageLibrary::Size("Star", size));
    EXPECT_EQ(size, (Vec2{6, 4}));

    LogCapture log;
    // Each bad name is looked up twice but may warn only once, whether the entry fails to decode
    // or does not exist.
    EXPECT_EQ(ImageLibrary::Find("Broken"), nullptr);
    EXPECT_EQ(ImageLibrary::Find("Broken"), nullptr);
    EXPECT_EQ(ImageLibrary::Find("Nowhere"), nullptr);
    EXPECT_EQ(ImageLibrary::Find("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Broken"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nowhere"), 1u);
}

TEST_F(ImageLibraryTest, FollowsArchivesComingAndGoing) {
    LogCapture log;
    // This miss must not be remembered for good, or the archive loaded next would stay invisible.
    EXPECT_EQ(ImageLibrary::Find("Late"), nullptr);
    // An archive opened later (the "ui" archive after boot) makes it findable.
    assettest::WriteZip(files / "late", {{"Late.png", Png(files, 2, 2, 0xFF0000FFu)}});
    auto archive = AssetArchive::LoadFromFile(files / "late");
    ASSERT_NE(archive, nullptr);
    auto late = ImageLibrary::Find("Late");
    ASSERT_NE(late, nullptr);

    // A renderer's texture of it goes once the picture is gone.
    OffscreenTarget off(4, 4, nullptr);
    ASSERT_NE(off.target().textures().Get(late), nullptr);
    EXPECT_EQ(off.target().textures().Count(), 1u);

    archive->Unload(true);
    // The test's own reference has to go before the checks below, as it would keep the picture
    // alive after the unload. Sweep then drops the texture of the vanished picture.
    late.reset();
    EXPECT_EQ(ImageLibrary::Find("Late"), nullptr);
    EXPECT_EQ(ImageLibrary::DecodedCount(), 0u);
    off.target().textures().Sweep();
    EXPECT_EQ(off.target().textures().Count(), 0u);
}

TEST_F(ImageLibraryTest, BuiltInResourcesAndCodeRegisteredPictures) {
    std::filesystem::create_directories(files / "Resources" / "Prefabs" / "Bullet");
    testsupport::WriteFile(files / "Resources" / "Prefabs" / "Bullet" / "Bullet_1.png", Png(files, 5, 5, 0xFF112233u));
    // Names now resolve below Resources in this folder, with the extension left off.
    Application::SetStreamingAssetsPath(files.path());
    auto bullet = ImageLibrary::Find("Prefabs/Bullet/Bullet_1");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->width(), 5);

    // Registered pictures come first, whatever the archives hold.
    ASSERT_TRUE(ImageLibrary::Register("Prefabs/Bullet/Bullet_1", kSvg));
    // The widths tell the sources apart: 6 is the registered SVG and 5 the PNG on disk. After
    // Unregister the file must show through again, not a stale copy of the SVG.
    EXPECT_EQ(ImageLibrary::Find("Prefabs/Bullet/Bullet_1")->width(), 6);
    ImageLibrary::Unregister("Prefabs/Bullet/Bullet_1");
    EXPECT_EQ(ImageLibrary::Find("Prefabs/Bullet/Bullet_1")->width(), 5);

    LogCapture log;
    // Undecodable bytes are refused at registration, with a warning that names the picture.
    EXPECT_FALSE(ImageLibrary::Register("Junk", "junk"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Junk"));
}
