#pragma once
#include "game/framework/BasePanel.h"

// The staff page (fourth tab): hiring, departments and training.
// Until the page is built this is its shell: the tab bar loads it, moves it
// on and off screen and tells it when it is shown; it shows a card saying the
// department is still being set up.
class People_Middle : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override {}
    // Work redone each time the player looks at the page.
    void OnPanelReallyShown() {}
};
