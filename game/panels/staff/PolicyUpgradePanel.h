#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine
class PolicyData;

// The policy upgrade dialog: one level up (to at most 5) for cohesion,
// showing the bonus now and after.
class PolicyUpgradePanel : public BasePanel {
public:
    void ShowMe() override { UpdateUI(); }
    void HideMe() override {}
    void Initialize(PolicyData* policy);
    void UpdateUI();

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void ClickBtn(const std::string& btnName) override;

private:
    void UpgradePolicy();

    engine::Ref<engine::TextGraphic> currentPolicyDescribe, currentCohesionNum, currentPolicyTmp, predictPolicyTmp;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::TextGraphic> cohesionNumText;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<engine::TextGraphic> policyLevel;
    PolicyData* currentPolicy = nullptr;
    int32_t nextLevel = 0;
    int32_t requiredCohesion = 0;
};
