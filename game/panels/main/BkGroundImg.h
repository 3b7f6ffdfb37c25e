#pragma once
#include "game/framework/BasePanel.h"

// The main screen's background art on layer Ground; it has no behaviour.
class BkGroundImg : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override {}
};
