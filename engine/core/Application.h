#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// What the program knows about itself and its host: folders, version,
// pause / focus / quit, clipboard and links.
namespace Application {
// Private data folder: $XDG_DATA_HOME/clothing-company (or ~/.local/share/...)
// unless set (the --data-dir option). Created on first use.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& p);
// Package asset folder: "StreamingAssets" beside the executable unless set.
std::filesystem::path StreamingAssetsPath();
void SetStreamingAssetsPath(const std::filesystem::path& p);
// Folder of the running executable.
std::filesystem::path ExecutableDir();

std::string Version();
std::string ProductName();

// Asks the program to quit at the end of the frame: every live component's
// quit hook runs, then the frame loop stops.
void Quit();
bool IsQuitRequested();
// True once the quit hooks have started.
bool IsQuitting();
void MarkQuitting();

// Delivers the pause / focus hooks to every live component (active or not).
void SetPaused(bool paused);
bool IsPaused();
void SetFocused(bool focused);
bool IsFocused();

// The platform layer fills these; without one the clipboard lives in memory
// and links are only logged.
struct PlatformHooks {
    std::function<void(const std::string&)> setClipboard;
    std::function<std::string()> getClipboard;
    std::function<bool(const std::string&)> openUrl;
};
void SetPlatformHooks(PlatformHooks hooks);
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
bool OpenURL(const std::string& url);

bool IsHeadless();
void SetHeadless(bool headless);

// Back to the state of a fresh process (between tests).
void Reset();
}  // namespace Application

}  // namespace engine
