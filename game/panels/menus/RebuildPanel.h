#pragma once
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
class Toggle;
}  // namespace engine
class RebuildRewardConfig;

// The rebuild (the prestige reset), in two tabs. The rebuild tab shows
// whether a rebuild is open, what it gives (rebuild cards) and what it
// resets (the gold to a fixed amount, the company), and performs it with one
// button. The shop tab spends rebuild cards on four permanent bonuses. The
// reset, the moments and the shop's purchase rule belong to RebuildManager;
// the panel shows them and calls it.
//
// The button and toggle listeners are attached once per panel object, so a
// panel shown many times still makes one purchase per click.
class RebuildPanel : public BasePanel {
public:
    static constexpr int kBonusTypes = 4;

    void ShowMe() override;
    void HideMe() override;

    void OnReturnBtnClick();
    void OnToggleValueChanged(bool isOn);
    void OnRebuildBtnClick();
    void OnUpgradeBuffClick(int typeId);

    void UpdateToggleVisuals();
    void UpdateRebuildSystemUI();
    void UpdateRebuildShopUI();

    // The fields set on the template (see the panel's template).
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void OnDestroy() override;

private:
    struct Bonus {
        engine::Ref<engine::TextGraphic> current, next, cost;
        engine::Ref<engine::Button> button;
    };
    void AttachListeners();
    void AddEvents();
    void RemoveEvents();
    void UpdateBuffUI(int type);
    void ShowMoment(const RebuildRewardConfig& moment);
    void OnGoldBuff() { OnUpgradeBuffClick(1); }
    void OnResearchSpeedBuff() { OnUpgradeBuffClick(2); }
    void OnResearchLimitBuff() { OnUpgradeBuffClick(3); }
    void OnBattlePowerBuff() { OnUpgradeBuffClick(4); }

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::Toggle> rebuildSystemToggle, rebuildShopToggle;
    engine::Ref<engine::GameObject> rebuildSystemPart, rebuildShopPart, canRebuild, noRebuild;
    engine::Ref<engine::Button> rebuildBtn;
    engine::Ref<engine::TextGraphic> getRebuildCardNumTmp, getRebuildConditionTmp, goldNumTmp, rebuildCardNumTmp1,
        rebuildCardNumTmp2;
    std::array<Bonus, kBonusTypes> bonuses;
    bool listenersAttached_ = false;
    bool listening_ = false;
};
