#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/framework/BasePanel.h"

// The panel class of the fixture template tests/fixtures/ui/UiTestPanel.json:
// it counts its calls and records what its handlers receive. Its "SoundBtn"
// handler plays its own sound.
class UiTestPanel : public BasePanel {
public:
    // Over all instances: creation hooks, ShowMe and HideMe calls.
    static inline int created = 0;
    static inline int totalShows = 0;
    static inline int totalHides = 0;
    static void ResetCounts() { created = totalShows = totalHides = 0; }

    int showCount = 0;
    int hideCount = 0;
    std::vector<std::string> clicks;
    std::vector<std::pair<std::string, bool>> toggles;
    std::vector<std::pair<std::string, float>> sliders;
    // Run inside ShowMe / HideMe when set.
    std::function<void(UiTestPanel*)> onShow;
    std::function<void(UiTestPanel*)> onHide;

    void ShowMe() override;
    void HideMe() override;

protected:
    void Awake() override;
    void ClickBtn(const std::string& btnName) override;
    void SliderValueChange(const std::string& sliderName, float value) override;
    void ToggleValueChange(const std::string& toggleName, bool value) override;
};

// A panel class whose template carries it below the root, not on it.
class UiRootlessPanel : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override {}
};

// A panel class that has no template at all.
class UiMissingPanel : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override {}
};

// The panels of the fixture template UiNestingPanel.json, a page with a
// sub-page that carries a panel of its own (UiSubPage): both record the
// button names their ClickBtn receives.
class UiClickRecordingPanel : public BasePanel {
public:
    std::vector<std::string> clicks;
    void ShowMe() override {}
    void HideMe() override {}

protected:
    void ClickBtn(const std::string& btnName) override { clicks.push_back(btnName); }
};

class UiNestingPanel : public UiClickRecordingPanel {};
class UiSubPage : public UiClickRecordingPanel {};
