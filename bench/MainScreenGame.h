#pragma once
// The game as the benchmarks open it: a fresh save in a temporary data
// folder, the shipped archives and tables, a headless 1080 × 1920 screen and
// the main screen with its five pages loaded.
#include <filesystem>
#include <functional>

class BottomResource;
class SaveLoadDatas;

namespace mainscreengame {

constexpr float kDt = 1.0f / 60.0f;

// `beforeScreen` may change the fresh save before the pages are made.
BottomResource* Open(const std::filesystem::path& data, const std::function<void(SaveLoadDatas&)>& beforeScreen = {});
std::filesystem::path DataDir(const char* name);
void Close(const std::filesystem::path& data);

}  // namespace mainscreengame
