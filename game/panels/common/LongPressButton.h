#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
}

// Turns the button beside it into a press-and-hold repeat button: a press
// shorter than holdThreshold is a click; holding repeats onLongPress first
// after holdThreshold, then every holdInterval (game time), until the
// pointer is released or leaves the button. A press on a button that is not
// interactable does nothing. A hold also ends when the button's object is
// deactivated or destroyed (its panel hidden): the repeats stop there, and
// a hold that had repeated gets its onLongPressEnd.
class LongPressButton : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
public:
    float holdThreshold = 0.5f;
    float holdInterval = 0.2f;
    engine::UiEvent<> onClick;
    engine::UiEvent<> onLongPress;
    engine::UiEvent<> onLongPressStart;
    engine::UiEvent<> onLongPressEnd;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    bool IsHolding() const { return isHolding; }
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Usable() const;
    void EndHold();

    float holdStartTime = 0;
    bool isHolding = false;
    float nextLongPressTime = 0;
    bool repeated_ = false;
    engine::Ref<engine::Button> button;
};
