#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine

// The cohesion-limit dialog: raises the cohesion limit one level at a time
// for diamonds (three levels); it stays open so several can be bought in a
// row.
class CohesionLimitUpgradePanel : public BasePanel {
public:
    void ShowMe() override { UpdateUI(); }
    void HideMe() override {}
    void UpdateUI();
    int GetCurrentLevel();
    int32_t GetNextLevelLimit();
    int32_t GetRequiredDiamond();

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void ClickBtn(const std::string& btnName) override;

private:
    void OnConfirmUpgrade();

    engine::Ref<engine::TextGraphic> currentCohesionLimitNum, predictCohesionLimitNum;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::TextGraphic> upgradeTmp, diamondNum;
    engine::Ref<engine::GameObject> diamondImage, mostLimitTmp;
};
