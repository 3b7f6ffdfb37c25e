#pragma once
#include <filesystem>
#include <string>

#include "game/panels/main/MainScreenFixture.h"
#include "game/support/ScreenPicture.h"

class GuideManager;
class Product_Middle;
class Sell_Middle;
class SaveLoadDatas;

namespace economytest {

// The main screen on the real simulation: the shipped tables with a new save
// in the test's data folder, the guide and system-unlock managers the game
// manager would make, the ad service's stand-in with videos of no length,
// and the five pages loaded. The device clock follows the frame clock, so
// the wall-clock timers (promotions, the ad boost) run with the frames;
// Relaunch quits the game, lets time pass and opens it again on the same
// save; CrashAndRelaunch does the same for a game that stops where it stands.
class EconomyPagesTest : public mainscreentest::MainScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The managers, the ad service and the main screen, as the game opens them
    // (with the HR-policy logic of the game manager: the policies in force
    // take effect again).
    void Open();
    // As a player quits: the pause and quit hooks run (they save), then
    // `awaySeconds` pass on the device clock, then the game opens again.
    void Relaunch(double awaySeconds);
    // As the game is killed: no hook runs, `awaySeconds` pass, and the game
    // opens again on what was last written.
    void CrashAndRelaunch(double awaySeconds);

    Product_Middle* Production() const;
    Sell_Middle* Sales() const;
    SaveLoadDatas* Store() const;
    // The save file as written.
    std::string SavedText() const;

    // Frames of a little over 0.1 s (one pass of the millisecond timers each) for `seconds`.
    void Play(double seconds);
    // Clicks by control name; the test fails with the driver's reason.
    ::testing::AssertionResult Tap(const std::string& path);
    // Taps the button and waits for the dialog it opens (panels load asynchronously).
    ::testing::AssertionResult OpenDialog(const std::string& buttonPath, const std::string& dialog);
    // Two presses of a button within one frame (no refresh in between).
    ::testing::AssertionResult DoubleTap(const std::string& path);
    // Lets the ad stand-in's worker deliver and the main loop run what follows (a show, then its reload).
    void SettleAds();
    // Scrolls a page (the production page by default) so that the control at
    // `path` is in view.
    void Reveal(const std::string& path, const std::string& scroll = "Product_Middle/ProductScroll");
    // Switches to the tab (1 to 5).
    void Tab(int n);
    // The current frame as PNG in the data folder (copied to $CC_KEEP_SCREENSHOTS when set).
    std::filesystem::path Shot(const std::string& name);
    // The shot read back, checked for being a real picture: the screen's
    // width and many colours, not flat boxes.
    testsupport::ScreenPicture Look(const std::string& name);

    void WaitForWrites();
    // Moves the device clock past this run and `awaySeconds` more.
    void PassAway(double awaySeconds);
    void LaunchAgain();

    int64_t clockBaseMs_ = 1'700'000'000'000;
    int64_t clockOffsetMs_ = 0;
};

}  // namespace economytest
