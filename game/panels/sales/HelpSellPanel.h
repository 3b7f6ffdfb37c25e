#pragma once
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
}

// The selling help: a page of explanations with a confirm and a close
// button, both of which hide it.
class HelpSellPanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;

    void OnConfirmClick();
    void OnCloseClick();

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void ClickBtn(const std::string& btnName) override;

private:
    void SetupButtonListeners();
    void ClosePanelSafely();

    engine::Ref<engine::Button> confirmBtn, closeBtn;
};
