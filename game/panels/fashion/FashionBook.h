#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GameObject;
class ScrollRect;
class Toggle;
}  // namespace engine
class FashionDesignData;
class UIWaveAnimation;

// The catalogue sub-page of the fashion page: a card for every design the
// player has unlocked, filtered by seven style tabs (all, then two garments
// each); the tab last chosen is kept in the preferences. A card opens its
// enlarged copy (ZoomBookPlane). Cards are made when the sub-page becomes
// active and destroyed, with their entrance animation, when it goes.
class FashionBook : public BasePanel {
public:
    static constexpr const char* LAST_TOGGLE_INDEX_KEY = "LastFashionBookToggleIndex";
    static constexpr int kTabs = 7;
    static constexpr float kCardScale = 0.35f;

    void ShowMe() override;
    void HideMe() override;

    void UpdateFashionCards(int toggleIndex);
    void OnCardClick(engine::GameObject* cardObj, FashionDesignData* design);

    // The position of a design among its garment's unlocked designs ordered
    // by id (0 for the first); −1 when it is not unlocked.
    static int UnlockedPosition(const FashionDesignData& design);

    const std::vector<engine::Ref<engine::GameObject>>& CurrentCards() const { return currentCards; }
    FashionDesignData* DesignOf(engine::GameObject* card) const;
    UIWaveAnimation* waveAnimation() const { return waveAnimation_.Get(); }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTabChanged(int index, bool isOn);
    void AddTabListeners();
    void ClearCards();
    void CreateFashionCard(const std::string& templateName, FashionDesignData* design, engine::GameObject* parent);

    std::map<std::string, engine::Ref<engine::Toggle>> toggles;
    engine::Ref<engine::ScrollRect> fashionStyleScroll;
    std::array<std::string, 12> fashionClothPrefabs;
    engine::Ref<UIWaveAnimation> waveAnimation_;
    // The note of an empty catalogue, shown only while the tab has no card.
    engine::Ref<engine::GameObject> emptyHint_;
    std::map<const engine::GameObject*, FashionDesignData*> cardDataMap;
    bool isInitialized = false;
    std::vector<engine::Ref<engine::GameObject>> currentCards;
};
