/*
 * Keeps the process-wide application state in one lazily built State that the free functions read
 * and write. Folder paths are worked out on first request and then remembered, pause and focus
 * changes are passed on to the World, and clipboard and links go through platform hooks when those
 * are set. Quitting takes two flags: Quit only records the request, and the frame loop marks the
 * moment it acts on it.
 */
#include "engine/core/Application.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

#ifndef CC_VERSION
#define CC_VERSION "0.0.0"
#endif

namespace engine::Application {
namespace {
struct State {
    std::filesystem::path dataPath;
    std::filesystem::path streamingPath;
    bool quitRequested = false;
    bool quitting = false;
    bool paused = false;
    bool focused = true;
    bool headless = false;
    PlatformHooks hooks;
    std::string clipboard;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe link, the working directory stands in for the executable's
    // folder.
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path PersistentDataPath() {
    auto& s = S();
    if (s.dataPath.empty()) {
        std::filesystem::path base;
        // A variable that is set but empty counts as unset. With only HOME=/home/u, the result is
        // /home/u/.local/share/clothing-company.
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            base = x;
        else if (const char* h = std::getenv("HOME"); h && *h)
            base = std::filesystem::path(h) / ".local" / "share";
        else
            base = std::filesystem::temp_directory_path();
        s.dataPath = base / "clothing-company";
    }
    std::error_code ec;
    // Runs on each call, so a path given through the setter is created here too. A failure lands
    // in ec and the path is returned regardless.
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void SetPersistentDataPath(const std::filesystem::path& p) { S().dataPath = p; }

std::filesystem::path StreamingAssetsPath() {
    auto& s = S();
    if (s.streamingPath.empty()) s.streamingPath = ExecutableDir() / "StreamingAssets";
    return s.streamingPath;
}

void SetStreamingAssetsPath(const std::filesystem::path& p) { S().streamingPath = p; }

std::string Version() { return CC_VERSION; }
std::string ProductName() { return "服装公司"; }

void Quit() { S().quitRequested = true; }
bool IsQuitRequested() { return S().quitRequested; }
bool IsQuitting() { return S().quitting; }
void MarkQuitting() { S().quitting = true; }

void SetPaused(bool paused) {
    // Stored before the broadcast, so a pause hook that calls IsPaused sees the new value. Setting
    // the same value again broadcasts again.
    S().paused = paused;
    World::Get().BroadcastPause(paused);
}
bool IsPaused() { return S().paused; }

void SetFocused(bool focused) {
    S().focused = focused;
    World::Get().BroadcastFocus(focused);
}
bool IsFocused() { return S().focused; }

void SetPlatformHooks(PlatformHooks hooks) { S().hooks = std::move(hooks); }

void SetClipboardText(const std::string& text) {
    if (S().hooks.setClipboard)
        S().hooks.setClipboard(text);
    else
        S().clipboard = text;
}

std::string GetClipboardText() {
    if (S().hooks.getClipboard) return S().hooks.getClipboard();
    return S().clipboard;
}

bool OpenURL(const std::string& url) {
    if (S().hooks.openUrl) return S().hooks.openUrl(url);
    Log::Infof("[Application] open link: {}", url);
    return false;
}

bool IsHeadless() { return S().headless; }
void SetHeadless(bool headless) { S().headless = headless; }

void Reset() {
    // The hooks outlive the reset because the platform layer installed them; everything else,
    // including headless mode and both folder paths, returns to its default.
    auto hooks = S().hooks;
    S() = State{};
    S().hooks = hooks;
}

}  // namespace engine::Application
