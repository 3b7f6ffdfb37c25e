#pragma once
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
class FashionLogic;

// The fashion page (fifth tab): a frame around two sub-pages, the design
// carousel (FashionDesign) and the catalogue of unlocked designs
// (FashionBook), one shown at a time by the toggles "DesignLable" and
// "BookLable". The page carries the game's one FashionLogic; creating the
// page restores a design that was running when the game was last left, and
// the page hands the logic's resolved attempts to the result popup.
class Fashion_Middle : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override {}

    void OnDesignToggleChanged(bool isOn);
    void OnBookToggleChanged(bool isOn);
    // Work redone each time the player looks at the page.
    void OnPanelReallyShown();
    // Switches to the design sub-page and moves the carousel to the garment
    // whose finished design waits to be claimed.
    void ShowCompletedDesign(int fashionId);
    // The cloth type of a finished design waiting to be claimed, as the
    // page's fashion logic reports it; -1 for none.
    int CompletedDesignFashionId() const;

    ::FashionLogic* fashionLogic() const { return fashionLogic_.Get(); }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<::FashionLogic> fashionLogic_;
    engine::Ref<engine::GameObject> fashionDesignUI, fashionBookUI;
    engine::Ref<engine::Toggle> designToggle, bookToggle;
};
