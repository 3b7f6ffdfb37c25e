#pragma once
#include "game/framework/BasePanel.h"

// The sales page (second tab): trucks, sell lines and promotions.
// Until the page is built this is its shell: the tab bar loads it, moves it
// on and off screen and tells it when it is shown; it shows a card saying the
// department is still being set up.
class Sell_Middle : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override {}
    // Work redone each time the player looks at the page.
    void OnPanelReallyShown() {}
};
