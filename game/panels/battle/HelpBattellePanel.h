#pragma once
#include "game/framework/BasePanel.h"

// The battle help: a page of explanations (all in its layout) with a confirm
// and a close button, both of which hide it. It is shown on the top-most
// layer by the challenge confirmation and by the battle result.
//
// Its two buttons are taken by name only: a click hides the panel once and
// the panel base plays the one click sound.
class HelpBattellePanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;

protected:
    void ClickBtn(const std::string& btnName) override;
};
