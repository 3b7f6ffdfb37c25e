#pragma once
#include "game/framework/BasePanel.h"

// The fashion page (fifth tab): design and catalogue.
// Until the page is built this is its shell: the tab bar loads it, moves it
// on and off screen and tells it when it is shown; it shows a card saying the
// department is still being set up.
class Fashion_Middle : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override {}
    // Work redone each time the player looks at the page.
    void OnPanelReallyShown() {}
    // Opens the design result of a cloth type whose design has finished.
    void ShowCompletedDesign(int /*fashionId*/) {}
    // The cloth type of a finished design waiting to be claimed, as the
    // page's fashion logic reports it; -1 for none (the shell has no logic).
    int CompletedDesignFashionId() const { return -1; }
};
