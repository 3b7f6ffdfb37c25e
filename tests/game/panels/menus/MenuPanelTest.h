#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DeviceClock.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/MainScreenFixture.h"
#include "game/support/UiTestDriver.h"

namespace sdk::ads {
class LocalAdSdk;
}

namespace menutest {

// The menu panels as the game shows them: the main screen's set-up (the
// shipped archives and tables, a fresh save in the test's data folder, a
// headless 1080 × 1920 screen) without opening the main screen, a manual
// device clock, gift codes loaded, and the ad stand-in with videos of no
// length (the ad manager is created on first use). Panels are opened through
// the panel manager and clicked through the real event system.
class MenuPanelTest : public mainscreentest::MainScreenTest {
protected:
    static constexpr int64_t kNow = 1'700'000'000;

    void SetUp() override;
    void TearDown() override;

    SaveLoadDatas* Store() const { return SaveLoadDatas::Instance(); }

    // Shows panel T on `layer` and waits for it to arrive.
    template <class T>
    T* Open(E_UILayer layer) {
        T* shown = nullptr;
        UIMgr::Instance()->ShowPanel<T>(layer, [&shown](T* p) { shown = p; });
        for (int i = 0; i < 120 && !shown; ++i) ui.Frames(1);
        return shown;
    }

    // Starts the ad manager and waits until the stand-in has a video ready.
    void StartAds();
    sdk::ads::LocalAdSdk& Ads();
    // Lets the stand-in deliver a video's events and the main loop run what follows.
    void SettleAds();

    // The notice shown through the common tip, after waiting up to half a
    // second for its panel to arrive ("" when none shows).
    std::string NoticeTitle();
    std::string NoticeText();

    // The whole save file as written.
    std::string SaveText() const;

    // Renders the screen, checks that it is a real picture (many colours)
    // and keeps a copy in $CC_KEEP_SCREENSHOTS when set.
    void CheckScreenshot(const std::string& name, size_t minColours = 120);

    std::unique_ptr<engine::ManualDeviceClock> clock;
};

}  // namespace menutest
