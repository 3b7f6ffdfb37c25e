#pragma once
// What the research screens share: the game manager's research logic,
// reached through the main-screen link (the screens never make their own),
// and showing or hiding one of their controls.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/panels/main/MainScreenLinks.h"

class ResearchLogic;

namespace researchshared {

inline ::ResearchLogic* Logic() {
    const auto& link = MainScreenLinks::Get().researchLogic;
    return link ? link() : nullptr;
}

template <class T>
void Show(const engine::Ref<T>& r, bool shown) {
    T* c = r.Get();
    if (!c) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        c->SetActive(shown);
    else
        c->gameObject()->SetActive(shown);
}

}  // namespace researchshared
