// The executable: parses the options, prepares the folders and the log,
// starts a window or a headless run, and drives the frame loop until quit.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/EngineComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileStorage.h"
#include "game/framework/BasePanel.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/GameSettings.h"
#include "game/panels/GamePanelComponents.h"
#include "game/startup/LoadingManager.h"
#include "game/startup/StartupScenes.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    long long frames = 0;
    std::string screenshot;
    bool help = false;
    bool version = false;
};

const char* kUsage =
    "Usage: clothing-company [options]\n"
    "  --headless          run without a window or sound; logs go to stdout;\n"
    "                      Ctrl-C or SIGTERM quits cleanly\n"
    "  --data-dir DIR      keep the save, settings and preferences in DIR\n"
    "                      (default: $XDG_DATA_HOME/clothing-company)\n"
    "  --frames N          quit after N frames\n"
    "  --screenshot FILE   write the last frame as PNG (works headless)\n"
    "  --help              show this text\n"
    "  --version           show the version\n";

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.frames = std::strtoll(v->c_str(), &end, 10);
            if (!end || *end || o.frames <= 0) {
                error = "--frames needs a positive whole number";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    return o;
}

void OnSignal(int) { engine::Engine::RequestQuitFromSignal(); }

void InstallSignalHandlers() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// Fonts are settings: a machine without the Noto CJK package can point at another font.
engine::RendererOptions RendererSettings() {
    engine::RendererOptions o;
    auto* settings = GameSettings::Instance();
    o.fonts.path = settings->GetString("fonts.path", o.fonts.path.string());
    // A face index is a 16-bit number in a font collection; anything else is a damaged setting.
    o.fonts.face = settings->GetInt("fonts.face", o.fonts.face, 0, 0xFFFF);
    o.fonts.fallbackPath = settings->GetString("fonts.fallbackPath", o.fonts.fallbackPath.string());
    o.fonts.fallbackFace = settings->GetInt("fonts.fallbackFace", o.fonts.fallbackFace, 0, 0xFFFF);
    o.fonts.boldPath = settings->GetString("fonts.boldPath", o.fonts.boldPath.string());
    o.fonts.boldFace = settings->GetInt("fonts.boldFace", o.fonts.boldFace, 0, 0xFFFF);
    return o;
}

// Logs once, at the end of the render phase of the first frame that has a
// panel on screen, how long the start took: what a player waits for.
void ReportFirstPanel(std::chrono::steady_clock::time_point started) {
    auto hook = std::make_shared<int>(0);
    *hook = engine::Engine::AddHook(engine::FramePhase::Render, [started, hook] {
        // The boot screen is the first thing the program shows.
        BasePanel* panel = engine::FindObjectOfType<BasePanel>();
        const bool boot = engine::FindObjectOfType<LoadingManager>() != nullptr;
        if (!panel && !boot) return;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        engine::Log::Infof("[App] first panel {} drawn in frame {}, {:.1f} ms after start",
                           boot ? std::string(startup::BOOT_SCREEN) : panel->TypeName(),
                           engine::Time::FrameCount(), ms);
        engine::Engine::RemoveHook(*hook);
    });
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    std::string error;
    auto parsed = Parse(argc, argv, error);
    if (!parsed) {
        std::cerr << "clothing-company: " << error << "\n" << kUsage;
        return 2;
    }
    const Options& opt = *parsed;
    if (opt.help) {
        std::cout << kUsage;
        return 0;
    }
    if (opt.version) {
        std::cout << "clothing-company " << engine::Application::Version() << "\n";
        return 0;
    }
    if (!opt.headless && !HasDisplay()) {
        std::cerr << "clothing-company: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it headless instead: clothing-company --headless [--frames N] [--screenshot FILE]\n";
        return 1;
    }

    // Before anything is logged: whoever waits for the first line may signal at once.
    InstallSignalHandlers();
    engine::Application::SetHeadless(opt.headless);
    if (!opt.dataDir.empty()) engine::Application::SetPersistentDataPath(opt.dataDir);
    if (opt.headless) engine::Log::UseStdout(true);
    const std::filesystem::path dataFolder = engine::Application::PersistentDataPath();
    // A data folder that is a file (or a link to /dev/null) would let a new
    // game start that can never be saved. The boot screen says so and stops
    // before loading; standard error says so for whoever started it.
    const std::string folderProblem = engine::DataFolderProblem(dataFolder);
    if (folderProblem.empty()) {
        engine::Log::SetFile(dataFolder / "clothing-company.log");
    } else {
        std::cerr << "clothing-company: the data folder cannot be used (" << folderProblem
                  << "): nothing will be saved and no game is loaded.\n"
                     "Give a folder with --data-dir DIR, or move what is at that path away.\n";
    }
    engine::Log::Infof("[App] clothing-company {} starting ({}), data folder {}", engine::Application::Version(),
                       opt.headless ? "headless" : "window", dataFolder.string());
    if (!folderProblem.empty()) engine::Log::Errorf("[App] the data folder cannot be used: {}", folderProblem);
    // Writes that a crash or a kill cut short leave their temporary files behind.
    if (folderProblem.empty()) engine::FileStorage::RemoveStaleTemporaryFiles(dataFolder);

    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGamePanelComponents();
    RegisterStartupScenes();

    engine::RendererOptions ro = RendererSettings();
    bool started = opt.headless ? engine::Renderer::StartHeadless(ro) : engine::Renderer::StartWindow(ro);
    if (!started) {
        engine::Log::Errorf("[App] {}", engine::Renderer::LastError());
        std::cerr << "clothing-company: " << engine::Renderer::LastError() << "\n";
        engine::Engine::Shutdown();
        return 1;
    }
    StartGame();
    ReportFirstPanel(launched);

    if (opt.frames > 0) {
        // The last frame quits in order, so quit hooks (saving) run as on any quit.
        const long long last = opt.frames;
        engine::Engine::AddHook(engine::FramePhase::Platform, [last] {
            if (engine::Time::FrameCount() >= last) engine::Application::Quit();
        });
    }
    // The picture is taken in the quitting frame, after it is drawn and before
    // the quit hooks run: quitting releases the archives, and a picture taken
    // after that would show the screen without its pictures.
    bool screenshotTaken = false;
    auto takeScreenshot = [&opt, &screenshotTaken] {
        screenshotTaken = true;
        if (engine::Renderer::SaveScreenshot(opt.screenshot))
            engine::Log::Infof("[App] screenshot written to {}", opt.screenshot);
        else
            engine::Log::Errorf("[App] could not write the screenshot {}", opt.screenshot);
    };
    if (!opt.screenshot.empty()) {
        engine::Engine::AddHook(engine::FramePhase::Render, [&screenshotTaken, &takeScreenshot] {
            if (!screenshotTaken && engine::Application::IsQuitRequested()) takeScreenshot();
        });
    }
    int64_t frames = engine::Engine::RunRealtime(60.0f);
    if (!opt.screenshot.empty() && !screenshotTaken) takeScreenshot();
    engine::Log::Infof("[App] stopped after {} frames", frames);
    engine::Engine::Shutdown();
    engine::AudioDevice::Close();
    engine::Log::SetFile({});
    return 0;
}
