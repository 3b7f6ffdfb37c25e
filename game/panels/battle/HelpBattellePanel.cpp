/*
 * Shows the help page by activating its object, and answers either button by asking the UI manager
 * to hide the panel.
 */
#include "game/panels/battle/HelpBattellePanel.h"

#include "engine/core/GameObject.h"
#include "game/framework/UIMgr.h"

void HelpBattellePanel::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void HelpBattellePanel::HideMe() { gameObject()->SetActive(false); }

void HelpBattellePanel::ClickBtn(const std::string& btnName) {
    if (btnName == "ConfirmBtn" || btnName == "CloseBtn") UIMgr::Instance()->HidePanel<HelpBattellePanel>();
}
