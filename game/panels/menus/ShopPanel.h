#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine
class ShopLogic;

// The ad shop: rewarded videos (or ad cards) for diamonds, gold and research
// points, a video for ad cards, and the automatic material purchase bought
// and switched with ad cards. It shows the daily ad counter with the time
// left until it resets and the cool-down of the ad-card button. The rules
// live in the ShopLogic the panel carries and in the ad manager; the panel
// calls them and refreshes on their events.
//
// The developer button that resets the daily counter shows only when the
// settings turn on "developer.cheats".
class ShopPanel : public BasePanel {
public:
    static constexpr int32_t kResetTickMs = 1000;
    static constexpr int32_t kCooldownTickMs = 100;

    void ShowMe() override {}
    void HideMe() override {}

    void UpdateUI();
    void UpdateAdResetTimeDisplay();
    void UpdateWatchAdCooldownStatus();
    void UpdateAutoMaterialButtons();

    ShopLogic* Logic() const { return shopLogic.Get(); }

    // The objects set on the template (see the panel's template).
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ClickBtn(const std::string& btnName) override;

private:
    engine::Routine ResetNextFrame();
    void OnCheatDailyAdNum();
    void StopTimers();

    engine::Ref<engine::Button> diamondGetBtn, goldGetBtn, researchPointGetBtn, ReturnBtn, autoMaterialBuyBtn,
        autoMaterialSwitchBtn;
    engine::Ref<engine::TextGraphic> autoMaterialSwitchText;
    engine::Ref<engine::TextGraphic> AdLimitDescribe, AdLimitTime, AdCardNumTmp, DiamondNumTmp, GoldNumTmp,
        ResearchPointNumTmp;
    engine::Ref<engine::Button> watchAdBtn, CheatDailyAdNumBtn;
    engine::Ref<engine::GameObject> watchAdTextGo;
    engine::Ref<engine::TextGraphic> intervalTimeTmp;
    engine::Ref<engine::GameObject> diamondAdCardIcon, diamondWatchAd, goldAdCardIcon, goldWatchAd, researchAdCardIcon,
        researchWatchAd;
    engine::Ref<engine::GameObject> autoAdCard, autoAdIcon;
    engine::Ref<engine::TextGraphic> autoMaterialCostText;
    engine::Ref<ShopLogic> shopLogic;

    int32_t resetTimerId_ = -1;
    int32_t cooldownTimerId_ = -1;
    bool resetPending_ = false;
    bool listening_ = false;
};
