#pragma once
// A fresh game for the screen benchmarks: a temporary data folder, the
// shipped archives and tables, a headless 1080 × 1920 renderer, the main
// screen open with its five pages and the simulation's components.
#include <filesystem>

class BottomResource;

namespace benchgame {

// Null when the main screen did not open.
BottomResource* OpenGame(const std::filesystem::path& data);

}  // namespace benchgame
