#pragma once

// Opens the three panels of the main screen in their order — the background
// (layer Ground), the top bar (UpperTop) and the tab bar (Bottom), which
// loads the five pages — and adds the tap bursts to `effectsHost` (the game
// manager's object) when one is given. The main scene's entry sequence calls
// it once the game is ready; tests and the benchmark call it directly.
namespace engine {
class GameObject;
}
void OpenMainScreen(engine::GameObject* effectsHost = nullptr);
