#pragma once
#include <array>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine

// The purchase gear dialog: sixteen batch sizes, one marked as the gear in
// force; the player marks another and confirms, which sets the gear of every
// material (through E_MaterialGear_Selected) and closes the dialog. Closing
// without confirming forgets the mark: every showing starts from the gear the
// materials carry.
class MaterialGearChoosePanel : public BasePanel {
public:
    static constexpr int kGearCount = 16;

    std::array<double, kGearCount> gearValues{};

    MaterialGearChoosePanel();

    void ShowMe() override;
    void HideMe() override {}

    void OnGearSelected(int index);
    void OnConfirmClick();
    void OnCloseClick();
    void UpdateGearSelection(int gearIndex, bool isSelected);
    double GetCurrentGearValueFromMaterials() const;
    static bool IsGearUnlocked(int /*index*/) { return true; }

    int CurrentSelectedGear() const { return currentSelectedGear; }
    int TempSelectedGear() const { return tempSelectedGear; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;

private:
    void InitGearButtons();
    void AttachListeners();

    engine::Ref<engine::Button> closeBtn, confirmBtn;
    std::array<engine::Ref<engine::Button>, kGearCount> gearButtons;
    std::array<engine::Ref<engine::TextGraphic>, kGearCount> gearTexts;
    std::array<engine::Ref<engine::GameObject>, kGearCount> gearUnChooseImages;
    std::array<engine::Ref<engine::GameObject>, kGearCount> gearChooseImages;
    int currentSelectedGear = 0;
    int tempSelectedGear = -1;
    bool listenersAttached_ = false;
};
