/*
 * Runs a small dialog whose confirm and close buttons both play the normal click sound and hide
 * it. Awake connects the two buttons, and ClickBtn reaches the same handlers by control name.
 */
#include "game/panels/sales/HelpSellPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/panels/common/PanelFields.h"

bool HelpSellPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "confirmBtn") return panelfields::SetRef(confirmBtn, v);
    if (name == "closeBtn") return panelfields::SetRef(closeBtn, v);
    return BasePanel::SetField(name, v);
}

void HelpSellPanel::Awake() {
    BasePanel::Awake();
    // The references must already be set through SetField at this point; a button still unset gets
    // no listener.
    SetupButtonListeners();
}

void HelpSellPanel::SetupButtonListeners() {
    if (auto* b = confirmBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &HelpSellPanel::OnConfirmClick));
    if (auto* b = closeBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &HelpSellPanel::OnCloseClick));
}

void HelpSellPanel::OnDestroy() {
    // Removes every listener on the button, including any added elsewhere.
    if (auto* b = confirmBtn.Get()) b->onClick.RemoveAllListeners();
    if (auto* b = closeBtn.Get()) b->onClick.RemoveAllListeners();
}

void HelpSellPanel::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void HelpSellPanel::HideMe() { gameObject()->SetActive(false); }

void HelpSellPanel::ClickBtn(const std::string& btnName) {
    if (btnName == "ConfirmBtn")
        OnConfirmClick();
    else if (btnName == "CloseBtn")
        OnCloseClick();
}

void HelpSellPanel::OnConfirmClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    ClosePanelSafely();
}

void HelpSellPanel::OnCloseClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    ClosePanelSafely();
}

// Closes through UIMgr instead of calling HideMe, which only deactivates the object.
void HelpSellPanel::ClosePanelSafely() { UIMgr::Instance()->HidePanel<HelpSellPanel>(); }
