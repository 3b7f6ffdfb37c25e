#pragma once
// What a returning player runs, for the windowed benchmarks: the late-game
// save (LateGameState) with the guide behind it and research and battles
// open, launched the way the program launches it (boot scene, login gate
// with the account remembered from an earlier launch, loading, main scene),
// so the game manager and its systems run, the autosave writes every two
// seconds and all five pages are built and alive. Frames run through the
// engine's own real-time loop at the game's 60 a second.
//
// The game's lines go to the log file in the data folder, as the program
// writes them, and not to the console. The network-clock sites of the shipped settings are left out (the
// benchmark reaches no outside address); the device clock is the real one.
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BottomResource;

namespace lategame {
struct Folders;
}

namespace playergame {

constexpr float kFps = 60.0f;

// Process CPU time (user + system), seconds.
double ProcessCpuSeconds();
// This thread's CPU time, seconds.
double ThreadCpuSeconds();
// Resident memory of this process, kB (-1 when unknown).
long RssKb();
// The three load averages of /proc/loadavg, as written there.
std::string LoadAverage();
// "DISPLAY" is set; the window cases skip without it.
bool HasDisplay();

double Percentile(std::vector<double> v, double p);

// What a run of frames cost.
struct Run {
    int frames = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    std::vector<double> frameMs;  // each frame's own time, the wait for the next left out
    // What the window's presenter did over the frames: frames whose drawing
    // was recorded anew, frames that sent pixels, and the pixels sent.
    int recordedFrames = 0;
    int paintedFrames = 0;
    uint64_t paintedPixels = 0;
    double CpuPercent() const { return wallSeconds > 0 ? cpuSeconds / wallSeconds * 100.0 : 0.0; }
};

// `frames` frames of the engine's real-time loop at 60 a second; `each`
// (if given) runs before each frame.
Run PlayFrames(int frames, const std::function<void(int)>& each = {});

// A plain SDL2 window of the game's window size showing a still picture,
// its events read and the picture presented at 60 frames a second: the
// floor any window costs on this display. Needs the display; an empty run
// (frames 0) when no window could be made.
Run StillPicture(int frames);

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Makes the save, launches once headless to remember the login, then
    // launches again in a window (or headless) and plays until the main
    // screen is open with its five pages and nothing is left to read
    // ahead. False with error() set when it did not get there.
    bool Open(bool window = true);
    const std::string& error() const { return error_; }
    BottomResource* tabs() const { return tabs_; }
    const std::filesystem::path& dataFolder() const;

    // A page by its tab's number (1 production … 5 fashion).
    void ShowPage(int number);

private:
    bool Launch(bool window);
    bool Fail(std::string why);

    std::unique_ptr<lategame::Folders> folders_;
    BottomResource* tabs_ = nullptr;
    std::string error_;
};

// One session for the cases that only look at a screen at rest, opened on
// first use (null with `error` set when it did not open); dropped before a
// case that needs a launch of its own, and at the end of the program.
Session* SharedSession(std::string& error);
void DropSharedSession();
// `game` opened headless at the home page, in place of the shared session
// (dropped first): for the cases that paint as the window does without a
// display. False with game.error() set.
bool OpenHeadlessAtHome(Session& game);

// The dialogs a player opens from the pages: how the game opens each one,
// and how it is put away again.
struct Dialog {
    const char* name;
    int page;                       // the page its button is on
    const char* button;             // the button that opens it there (null: opened as that button's handler does)
    std::function<void()> open;     // as the button's handler does it
    std::function<void()> close;
    std::function<bool()> shown;
};
const std::vector<Dialog>& Dialogs();

}  // namespace playergame
