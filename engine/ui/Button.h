#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Runs its click listeners when pressed and released over it while
// interactable (a press that turned into a scroll view's drag is no click).
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
