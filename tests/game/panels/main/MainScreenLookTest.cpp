/*
 * Opens the main screen with nothing locked and saves one screenshot of its first page and one of
 * the home page.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "game/panels/main/MainScreenFixture.h"

namespace mainscreentest {
namespace {

TEST_F(MainScreenTest, Look) {
    InstallUnlocks();
    OpenScreen();
    ASSERT_TRUE(ui.Screenshot("/tmp/ms-product.png"));
    ASSERT_TRUE(ui.Click("BottomResource/BottomChoice3")) << ui.last();
    ui.Frames(3);
    ASSERT_TRUE(ui.Screenshot("/tmp/ms-home.png"));
}

}  // namespace
}  // namespace mainscreentest
