#pragma once
#include "game/framework/BasePanel.h"

// An empty panel shell: nothing shows it and it does nothing.
class GuidePanel : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override {}

protected:
    void Start() override {}
    void Update() override {}
};
