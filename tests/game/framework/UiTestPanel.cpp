/*
 * Counts a panel's creation, show and hide calls and appends its click, slider and toggle events
 * to per-instance lists. The counters rise before onShow or onHide runs, so a hook already sees
 * its own call counted.
 */
#include "game/framework/UiTestPanel.h"

void UiTestPanel::Awake() {
    BasePanel::Awake();
    ++created;
}

void UiTestPanel::ShowMe() {
    ++showCount;
    ++totalShows;
    if (onShow) onShow(this);
}

void UiTestPanel::HideMe() {
    ++hideCount;
    ++totalHides;
    if (onHide) onHide(this);
}

void UiTestPanel::ClickBtn(const std::string& btnName) {
    clicks.push_back(btnName);
    if (btnName == "SoundBtn") MarkSoundPlayed();
}

void UiTestPanel::SliderValueChange(const std::string& sliderName, float value) { sliders.emplace_back(sliderName, value); }

void UiTestPanel::ToggleValueChange(const std::string& toggleName, bool value) { toggles.emplace_back(toggleName, value); }
