// Screenshots of the main screen and the home page, checked for content: a
// real picture (many colours, not blank), the tab bar's white strip with
// the selected tab's highlight, the top bar's coin.
#include <filesystem>
#include <set>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/ImageLibrary.h"
#include "game/support/ScreenPicture.h"
#include "game/panels/common/TouchEffectManager.h"
#include "game/panels/main/MainScreen.h"
#include "game/panels/main/MainScreenFixture.h"
#include "support/TestSupport.h"

namespace mainscreentest {
namespace {

using Picture = testsupport::ScreenPicture;

Picture Shot(const std::filesystem::path& file) {
    EXPECT_TRUE(testsupport::UiTestDriver::Screenshot(file));
    engine::ImageLibrary::Register(file.string(), testsupport::ReadFile(file));
    return Picture{engine::ImageLibrary::Find(file.string())};
}

TEST_F(MainScreenTest, ScreenshotsOfTheMainScreenAndTheHomePageShowAFinishedScreen) {
    InstallUnlocks();
    OpenScreen();
    const auto dir = dataDir_.path();
    Picture product = Shot(dir / "main-screen.png");
    ASSERT_TRUE(product.image);
    ASSERT_EQ(product.image->width(), 1080);
    ASSERT_EQ(product.image->height(), 1920);
    EXPECT_GT(product.Colours(), 200u) << "a real picture, not flat boxes";
    // The tab bar: white strip, the production tab highlighted (brand soft #D5F0EB).
    EXPECT_TRUE(product.Near(540, 1900 - 20, 0xFFFFFF, 6)) << std::hex << product.At(540, 1880);
    EXPECT_TRUE(product.Near(108, 1920 - 40, 0xD5F0EB)) << std::hex << product.At(108, 1880);
    EXPECT_FALSE(product.Near(540, 1920 - 40, 0xD5F0EB)) << "only the selected tab is highlighted";
    // The top bar's coin (gold #F9C23C) left of the gold amount.
    bool coin = false;
    for (int x = 230; x < 320 && !coin; ++x) coin = product.Near(x, 88, 0xF9C23C, 24);
    EXPECT_TRUE(coin);

    ASSERT_TRUE(ui.Click("BottomResource/BottomChoice3")) << ui.last();
    ui.Frames(3);
    Picture home = Shot(dir / "home-page.png");
    ASSERT_TRUE(home.image);
    EXPECT_GT(home.Colours(), 300u);
    EXPECT_TRUE(home.Near(540, 1920 - 40, 0xD5F0EB)) << std::hex << home.At(540, 1880);
    EXPECT_FALSE(home.Near(108, 1920 - 40, 0xD5F0EB));
    // Hub cards are white with the brown title ink somewhere on them.
    EXPECT_TRUE(home.Near(300, 760, 0xFFFFFF, 6)) << std::hex << home.At(300, 760);
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(dir / "main-screen.png", std::filesystem::path(keep) / "main-screen.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(dir / "home-page.png", std::filesystem::path(keep) / "home-page.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(MainScreenTest, TapBurstsComeFromAPoolOfFiveAndTapsCloserThanATenthMakeOne) {
    InstallUnlocks();
    auto* host = engine::GameObject::Create("GameManager");
    OpenMainScreen(host);
    ui.Frames(30);
    auto* bursts = host->GetComponent<TouchEffectManager>();
    ASSERT_NE(bursts, nullptr);
    ASSERT_TRUE(bursts->IsInitialized());
    EXPECT_EQ(bursts->PoolCount(), 5u);
    auto tap = [&](engine::Vec2 p) {
        engine::Input::SetMousePosition(p);
        engine::Input::SetMouseButton(0, true);
        engine::Engine::Step(0.05f);
        engine::Input::SetMouseButton(0, false);
    };
    tap({300, 900});
    tap({300, 900});  // 0.05 s later: no second burst
    EXPECT_EQ(bursts->ActiveCount(), 1u);
    engine::Engine::Step(0.05f);
    tap({500, 900});
    EXPECT_EQ(bursts->ActiveCount(), 2u);
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.06f);
        tap({100.0f + 100 * i, 500});
    }
    EXPECT_EQ(bursts->ActiveCount(), 5u) << "the sixth and seventh take over the oldest";
    EXPECT_EQ(bursts->PoolCount(), 0u);
    ui.Wait(1.0f);
    EXPECT_EQ(bursts->ActiveCount(), 0u);
    EXPECT_EQ(bursts->PoolCount(), 5u) << "every burst back once, none twice";
}

}  // namespace
}  // namespace mainscreentest
