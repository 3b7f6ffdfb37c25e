#pragma once
// A fresh game with the main screen open, as the benchmarks of a whole
// screen use it: the shipped archives and tables, a new save in a temporary
// data folder, a headless 1080 × 1920 screen, the five pages loaded and the
// simulation's components on their pages (autosave off).
#include <filesystem>

class BottomResource;

namespace benchgame {

constexpr float kDt = 1.0f / 60.0f;

// Null when the main screen did not open.
BottomResource* Open(const std::filesystem::path& data);
// Shuts the engine down and removes the data folder.
void Close(const std::filesystem::path& data);
std::filesystem::path DataDir(const char* name);

}  // namespace benchgame
