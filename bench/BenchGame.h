#pragma once
// A fresh game for the benchmark: the shipped archives and tables, a new save
// in a temporary data folder, the main screen open with its five pages and the
// simulation's components where the pages carry them. Headless at 1080 × 1920
// (autosave held, so a frame measures the step alone), or in a window on the
// display, played as the player has it (autosave running).
#include <filesystem>
#include <functional>

class BottomResource;
class EnemyBattlePanel;

namespace benchgame {

constexpr float kDt = 1.0f / 60.0f;

// Null when the main screen did not open.
BottomResource* OpenGame(const std::filesystem::path& data, bool window = false);
std::filesystem::path DataDir(const char* name);
// The engine and the game's managers back to nothing, the folder removed.
void CloseGame(const std::filesystem::path& data);
// A battle that does not end while it is measured: a rival of three lines
// throwing four garments a second each, unbeatable and harmless, against the
// player's first three lines, seeded, played 240 frames into full flight by
// `play(frames)`. Null when the battle screen did not open.
EnemyBattlePanel* StartEndlessBattle(const std::function<void(int)>& play);

}  // namespace benchgame
