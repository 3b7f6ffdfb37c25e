#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/buff/BuffType.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GameObject;
class TextGraphic;
class Toggle;
class Transform;
}  // namespace engine
class UIWaveAnimation;

namespace PanelScripts {

// The research cards the player has acquired, one tier at a time (silver,
// gold, diamond tabs), each card with its draw count. Every show starts on
// the silver tab. Cards load one by one; a card of a tier no longer shown
// (the player switched tabs while it loaded) is dropped when it arrives.
class ResearchedList : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;
    void UpdateUI(BuffType tier);
    void OnBuffDataUpdated();

    BuffType ShownTier() const { return shownTier_; }
    const std::vector<engine::Ref<engine::GameObject>>& CurrentCards() const { return currentCards; }
    // Whether every card of the tier shown has arrived.
    bool IsComplete() const { return pending_ == 0; }
    static const char* TierTitle(BuffType tier);

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ClickBtn(const std::string& btnName) override;
    void ToggleValueChange(const std::string& toggleName, bool value) override;

private:
    void Clear();

    engine::Ref<engine::Toggle> silverToggle, goldToggle, diamondToggle;
    engine::Ref<engine::TextGraphic> researchTitleTmp, researchCardNumTmp;
    engine::Ref<engine::Transform> contentTransform;
    engine::Ref<UIWaveAnimation> waveAnimation;
    std::vector<engine::Ref<engine::GameObject>> currentCards;
    bool isInitializing = true;
    BuffType shownTier_ = BuffType::Silver;
    uint64_t load_ = 0;  // which showing of a tier the arriving cards belong to
    int pending_ = 0;
};

}  // namespace PanelScripts

using PanelScripts::ResearchedList;
