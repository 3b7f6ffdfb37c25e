#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/Main_Middle.h"
#include "game/panels/main/TopResource.h"
#include "game/support/GameTest.h"
#include "game/support/UiTestDriver.h"

namespace mainscreentest {

// The main screen as the game opens it: the shipped archives and tables, a
// fresh save in the test's data folder, a headless 1080 × 1920 screen, the
// three panels opened and the five pages loaded. Systems can be locked
// through the unlock link (as the system-unlock manager answers); a lock
// refusal is recorded instead of showing the manager's notice.
class MainScreenTest : public testsupport::GameTest {
protected:
    // The headless screen; a fixture may set another size before SetUp.
    int screenWidth_ = 1080, screenHeight_ = 1920;
    void SetUp() override;
    void TearDown() override;
    // Turns the developer cheats on or off (the settings override) before the
    // home page first shows; call before OpenScreen.
    void SetCheats(bool on);
    // Opens the main screen and waits for its pages.
    void OpenScreen();

    // The unlock manager's stand-in: every key not listed here is unlocked.
    void Lock(const std::string& key) { locked_.insert(key); }
    void Unlock(const std::string& key) { locked_.erase(key); }
    void InstallUnlocks();

    BottomResource* Tabs() const;
    TopResource* Top() const;
    Main_Middle* Home() const;
    // The page on screen, by anchored position (0, 0).
    std::string PageOnScreen() const;
    float PageX(const std::string& key) const;

    testsupport::UiTestDriver ui{1.0f / 60.0f};
    std::set<std::string> locked_;
    std::vector<std::string> lockNotices_;
    bool claimable_ = false;
    int completionPasses_ = 0;
    bool openedScreen_ = false;
};

}  // namespace mainscreentest
