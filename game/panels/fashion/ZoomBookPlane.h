#pragma once
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class FashionDesignData;

// The enlarged copy of a catalogue card, over a background that closes it
// when tapped. One copy at a time: a second card shown replaces the first.
class ZoomBookPlane : public BasePanel {
public:
    void ShowMe() override {}
    void HideMe() override;

    void ShowZoomedCard(engine::GameObject* cardObj, FashionDesignData* design);
    void OnBackgroundClick();

    engine::GameObject* zoomedCard() const { return zoomedCard_.Get(); }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;

private:
    void RemoveCopy();

    engine::Ref<engine::GameObject> zoomedCard_;
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::Transform> cardParent;
};
