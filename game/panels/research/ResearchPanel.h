#pragma once
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/data/buff/BuffType.h"
#include "game/data/buff/ResearchType.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventPayload.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class TextGraphic;
}  // namespace engine
class ResearchLogic;
class ResearchData;

namespace PanelScripts {

// The research screen: the point pool with its cap and speed, the silver,
// gold and diamond draws with their costs and how far each tier is drawn,
// the diamond tier's lock, the researched list and the research ad boost
// with its countdown. It reaches the research economy through the game
// manager's research logic (the main-screen link); it never makes its own.
//
// A draw is refused before anything is paid when no card of its tier can be
// drawn (with a notice); one click opens one draw, however fast the clicks
// come while the draw panel loads; the charge is saved at once.
class ResearchPanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;
    void UpdateUI();
    void ShowResearchChoose(ResearchType type);
    void OnAdBoostClick();
    void OnAdBoostStart();
    void OnAdBoostEnd();
    void OnBoostTimeUpdate(const TaggedValueList& parameters);
    void RestoreResearchAdBoostState();
    void CheckDiamondResearchUnlock();
    bool CheckBuffTypeReachedLimit(BuffType type) const;

    // "{0:D2}:{1:D2}" of whole minutes and seconds.
    static std::string CountdownText(double remainingSeconds);
    // Whether a paid draw is waiting for its panel to arrive.
    bool IsDrawOpening() const { return drawOpening_; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ClickBtn(const std::string& btnName) override;

private:
    struct Tier {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::TextGraphic> numText;
        engine::Ref<engine::GameObject> costIcon;
        engine::Ref<engine::TextGraphic> costCaption;
    };
    ::ResearchLogic* Logic() const;
    ::ResearchData* Research() const;
    void UpdateResearchButtonUI();
    void UpdateResearchProgress();
    void UpdateAdBoostButton();
    void SetBoostShown(bool running);
    engine::Routine WatchDrawOpening(uint64_t ticket);
    Tier& TierOf(ResearchType type) { return tiers_[static_cast<size_t>(type)]; }

    engine::Ref<engine::TextGraphic> researchPointText, researchPointLimitText, researchSpeedText, researchCardNumText,
        adBoostLastTimeTmp, researchAdTmp, lockBattleConditionText;
    engine::Ref<engine::Button> ResearchAdBoostBtn;
    engine::Ref<engine::GameObject> diamondUnLockState, diamondLockState;
    std::array<Tier, 3> tiers_;
    bool drawOpening_ = false;
    uint64_t drawTicket_ = 0;
    bool drawArrived_ = false;
};

}  // namespace PanelScripts

using PanelScripts::ResearchPanel;
