#pragma once

// The game's two scenes: the boot scene ("BootScene": the boot screen from
// the "ui" archive, its LoadingManager with the login gate and the staged
// loading) and the main scene ("MainScene": the entry sequence `Main`).
namespace startup {
inline constexpr const char* BOOT_SCENE = "BootScene";
inline constexpr const char* MAIN_SCENE = "MainScene";
// The boot screen's template in the "ui" archive.
inline constexpr const char* BOOT_SCREEN = "BootScreen";
}  // namespace startup

// Registers both scenes and the start-up classes templates may name.
void RegisterStartupScenes();
// Registers the start-up classes that templates may name.
void RegisterStartupComponents();
// Loads the boot scene: the game starts.
void StartGame();
