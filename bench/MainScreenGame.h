#pragma once
// The main screen as the benchmark opens it: a fresh game in the data folder
// `data`, the shipped archives and tables, the five pages loaded and the
// simulation's components on their pages. Headless at 1080 x 1920 (autosave
// held), or in a window on the display (autosave running). Null when it did
// not open.
#include <filesystem>

class BottomResource;

BottomResource* OpenMainScreenGame(const std::filesystem::path& data, bool window);
