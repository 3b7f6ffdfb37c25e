#pragma once
#include <string>

#include "game/framework/BasePanel.h"

// The panel the program shows until the game's boot scene takes over: a
// caption and one button that changes the caption, so that a window, the
// headless screenshot and the click path through the panel manager can all
// be seen working.
class DemoPanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override {}
    int clickCount = 0;

protected:
    void ClickBtn(const std::string& btnName) override;
};

// Opens the asset archives, then shows the demo panel on the middle layer.
void StartDemo();

// Registers the start-up classes that templates may name.
void RegisterStartupComponents();
