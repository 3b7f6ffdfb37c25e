/*
 * Runs the game as a returning player would meet it and measures what its frames cost.
 * Session::Open writes a late-game save, launches once headless to log in, launches again and
 * waits for the main screen; PlayFrames then drives the real-time loop and collects frame, CPU and
 * paint figures, while StillPicture takes the same timings from a bare SDL window. Dialogs lists
 * panels with the calls that open, close and detect them. Engine and singletons are process-wide,
 * so only one Session can be live at a time, which is why OpenHeadlessAtHome drops the shared one
 * first.
 */
#include "PlayerGame.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "LateGameState.h"

#include "engine/assets/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestDriver.h"
#include "game/company/CompanyStore.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/E_UILayer.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/GameSettings.h"
#include "game/framework/SingletonRegistry.h"
#include "game/framework/UIMgr.h"
#include "game/panels/GamePanelComponents.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/battle/HelpBattellePanel.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/menus/RebuildPanel.h"
#include "game/panels/menus/SettingPanel.h"
#include "game/panels/menus/ShopPanel.h"
#include "game/panels/menus/TaskPanel.h"
#include "game/panels/production/MaterialGearChoosePanel.h"
#include "game/panels/research/ResearchPanel.h"
#include "game/panels/research/ResearchedList.h"
#include "game/panels/sales/HelpSellPanel.h"
#include "game/panels/sales/SaleSetting.h"
#include "game/panels/sales/StockUpgradePanel.h"
#include "game/panels/staff/CohesionLimitUpgradePanel.h"
#include "game/panels/staff/PeopleMgrPage.h"
#include "game/panels/staff/TrainPlane.h"
#include "game/services/GameSDKManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/Main.h"
#include "game/startup/StartupScenes.h"
#include "sdk/platform/LocalPlatformSdk.h"

namespace playergame {

namespace {

using Steady = std::chrono::steady_clock;

// Seconds since the steady clock's own epoch. SleepUntil converts back from the same epoch, so the
// two must stay in step.
double Seconds(Steady::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// The engine's steady clock, noting how long each frame worked before it
// went to sleep.
class RecordingClock : public engine::FrameClock {
public:
    // Also marks where the frame's work begins. If the loop asks more than once in a frame, the
    // time counts from the latest call.
    double Now() override {
        start_ = Seconds(Steady::now());
        return start_;
    }
    void SleepUntil(double t) override {
        // Read before sleeping, so idle time stays out of the figure: Now at 10.000 s and this
        // call at 10.004 s record 4 ms.
        const double now = Seconds(Steady::now());
        took.push_back((now - start_) * 1000.0);
        std::this_thread::sleep_until(
            Steady::time_point(std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(t))));
    }
    // The last frame ends the loop without a sleep.
    void Finish() { took.push_back((Seconds(Steady::now()) - start_) * 1000.0); }
    // Milliseconds of work, one entry for each SleepUntil call and one for Finish.
    std::vector<double> took;

private:
    double start_ = 0;
};

Main* MainOf() { return engine::FindObjectOfType<Main>(); }

BottomResource* Tabs() {
    auto found = engine::FindObjectsOfType<BottomResource>(true);
    return found.empty() ? nullptr : found.front();
}

// A panel's object on whichever layer of the panel manager's canvas it sits.
engine::GameObject* Find(const std::string& path) {
    // The path is tried as given first, then below each layer in enum order, so \"TaskPanel\" is
    // also looked for as the layer's path plus \"/TaskPanel\". The loop is skipped while there is
    // no panel manager.
    if (auto* go = engine::UiTestDriver::FindByPath(path)) return go;
    UIMgr* ui = UIMgr::Instance();
    for (int i = 0; ui && i < E_UILayer_Count; ++i) {
        engine::Transform* layer = ui->GetLayerFather(static_cast<E_UILayer>(i));
        if (!layer) continue;
        if (auto* go = engine::UiTestDriver::FindByPath(layer->gameObject()->Path() + "/" + path)) return go;
    }
    return nullptr;
}

// A missing object counts as not shown, and so does an active one under an inactive parent.
bool Shown(const char* name) {
    engine::GameObject* go = Find(name);
    return go && go->activeInHierarchy();
}

}  // namespace

// User plus system time of all threads: 1 s + 250000 µs of user time and 2 s + 500000 µs of system
// time give 3.75. Only differences between two readings tell what a stretch of code cost.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// CPU time of the calling thread alone, so work handed to other threads does not appear here as it
// does in ProcessCpuSeconds.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident memory in the kernel's kB, or -1 when the file or its line is absent. The rfind at
// position 0 tests for a prefix, and atol skips the padding and stops at the unit.
long RssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The first three fields are the 1, 5 and 15 minute averages; a file that cannot be read leaves
// them empty and yields \"unknown\".
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a.empty() ? "unknown" : a + " " + b + " " + c;
}

// A DISPLAY that is set but empty counts as no display.
bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Nearest rank, with p as a fraction from 0 to 1. For 5 values, p 0.5 gives 0.5 * 4 + 0.5 = 2.5,
// so index 2, the median; p 0.95 gives 4.3, so index 4, the largest. The vector is taken by value,
// so sorting leaves the caller's frame order alone.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

Run PlayFrames(int frames, const std::function<void(int)>& each) {
    Run run;
    if (frames <= 0) return run;
    int hook = 0, index = 0;
    // Read before each frame, so it counts what the frame before did.
    auto count = [&run, &index] {
        const engine::WindowPresenter* presenter = engine::Renderer::Presenter();
        // At index 0 the last stats belong to a frame before this run. Without a presenter the
        // paint figures stay zero.
        if (!presenter || index == 0) return;
        const engine::WindowPresenter::Stats& s = presenter->LastStats();
        run.recordedFrames += s.recorded;
        // The comparison adds 1 for a frame that painted at least one pixel and 0 otherwise.
        run.paintedFrames += s.pixels > 0;
        run.paintedPixels += s.pixels;
    };
    // The hook holds references to locals of this function, so it must be removed before the
    // function returns.
    hook = engine::Engine::AddHook(engine::FramePhase::Platform, [&each, &index, &count] {
        count();
        if (each) each(index);
        ++index;
    });
    RecordingClock clock;
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = Steady::now();
    run.frames = static_cast<int>(engine::Engine::RunRealtime(kFps, frames, clock));
    // Called straight after the loop, since anything done in between would be counted as work of
    // the last frame.
    clock.Finish();
    run.wallSeconds = std::chrono::duration<double>(Steady::now() - t0).count();
    run.cpuSeconds = ProcessCpuSeconds() - cpu0;
    run.frameMs = std::move(clock.took);
    // The hook reads a frame's stats when the next one starts, so the last frame is read here.
    // With 3 frames, the hook counts the first two and this call the third.
    count();
    engine::Engine::RemoveHook(hook);
    return run;
}

// Timings of a window that only reads events and waits, to set beside those of the game. A Run
// with no frames means that SDL gave no window or surface.
Run StillPicture(int frames) {
    Run run;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return run;
    // The game's window size.
    SDL_Window* window = SDL_CreateWindow("still picture", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_SHOWN);
    // The surface belongs to the window and goes with it, so it is never freed separately.
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return run;
    }
    // A picture: soft bands of the game's warm colours.
    SDL_LockSurface(surface);
    // The integer steps stay within a byte: in a 540 × 960 window red runs from 200 to 254, green
    // from 150 to 229 and blue from 120 to 159.
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may exceed the width of the pixels, so the row is found by
        // bytes before the cast. Writing Uint32 values relies on a surface with 4 bytes per pixel.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            row[x] = SDL_MapRGB(surface->format, static_cast<Uint8>(200 + (x * 55) / surface->w),
                                static_cast<Uint8>(150 + (y * 80) / surface->h), static_cast<Uint8>(120 + (x + y) % 40));
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
    // Events read every frame at 60 a second; the picture shown again only
    // when the display asks for it, as a still picture needs.
    const auto frame = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / kFps));
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = Steady::now();
    auto next = t0;
    for (int i = 0; i < frames; ++i) {
        const auto start = Steady::now();
        SDL_Event e;
        bool expose = false;
        // Empties the whole queue, so several expose events in one frame cause a single redraw.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) expose = true;
        if (expose) SDL_UpdateWindowSurface(window);
        run.frameMs.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
        ++run.frames;
        // The deadline moves by a fixed step, so small oversleeps do not add up.
        next += frame;
        // After a late frame the schedule restarts from now; otherwise a 50 ms stall would be
        // followed by frames run back to back to catch up.
        if (next < Steady::now()) next = Steady::now();
        std::this_thread::sleep_until(next);
    }
    run.wallSeconds = std::chrono::duration<double>(Steady::now() - t0).count();
    run.cpuSeconds = ProcessCpuSeconds() - cpu0;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return run;
}

// ---- the session ----------------------------------------------------------------

Session::Session() = default;

// The folders go last: the engine is down and the log file let go before the directory that holds
// both save and log is deleted. Stderr logging, switched off in Open, comes back on.
Session::~Session() {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Log::SetFile({});
    engine::Log::SetStderr(true);
    folders_.reset();
}

// Valid only once Open has created the folders; before that there is nothing to dereference.
const std::filesystem::path& Session::dataFolder() const { return folders_->data; }

// Returns false so that a caller can record the reason and leave in one statement.
bool Session::Fail(std::string why) {
    error_ = std::move(why);
    return false;
}

// On false, error() tells why, and whatever was already started stays up until the Session is
// destroyed or launches again.
bool Session::Open(bool window) {
    engine::Log::SetStderr(false);
    folders_ = std::make_unique<lategame::Folders>(1, 0);
    SaveLoadDatas* store = lategame::LateGame(*folders_);
    if (!store || !store->SettingData() || !store->GuideTaskData()) return Fail("the late-game save was not made");
    // Past the guide's last step, the opening story seen.
    store->GuideTaskData()->currentTaskId = static_cast<int32_t>(store->GetAllGuideTaskConfigs().size()) + 1;
    store->GuideTaskData()->isGuideCompleted = true;
    store->SettingData()->hasShownStory = true;
    // LateGame has already saved once, but the guide and story changes came after it, and Launch
    // resets the singletons that hold them, so they must reach the disk here.
    if (!store->SaveAllData()) return Fail("the late-game save was not written");
    // No network-clock sites: the benchmark reaches no outside address.
    std::ofstream(folders_->data / GameSettings::kFileName, std::ios::trunc) << R"({ "networkTimeSites": [] })";

    // An earlier launch that logged in: the account is remembered.
    if (!Launch(false)) return false;
    // The login completes while frames are stepped. The limit of 6000 steps is 100 s of game time
    // at 60 a second, not of real time; a login still pending then shows up as the main screen not
    // being reached.
    auto login = GameSDKManager::Instance()->Sdk().LoginWithScopes({"public_profile"});
    for (int i = 0; i < 6000 && !login->IsDone(); ++i) engine::Engine::Step(1.0f / kFps);
    // Main is looked up afresh on each pass, as it may not exist yet while the launch is under
    // way.
    for (int i = 0; i < 6000 && !(MainOf() && MainOf()->IsMainScreenOpen()); ++i) {
        if (auto* local = GameSDKManager::Instance()->LocalSdk()) local->WaitIdle();
        engine::Engine::Step(1.0f / kFps);
    }
    if (!MainOf() || !MainOf()->IsMainScreenOpen()) return Fail("the first launch did not reach the main screen");
    // The first launch ends as a player leaving would end it, with one more step after the quit
    // request before Launch shuts the engine down.
    engine::Application::SetPaused(true);
    engine::Application::Quit();
    engine::Engine::Step(1.0f / kFps);

    // The launch the player makes, its lines in the data folder's log file
    // as the program writes them.
    engine::Log::SetFile(folders_->data / "clothing-company.log");
    if (!Launch(window)) return false;
    // Real time this time, because PlayFrames paces the second launch.
    const auto deadline = Steady::now() + std::chrono::seconds(60);
    // An open main screen is not enough: measuring waits until the guide system is ready, all five
    // pages are initialized and the panel manager has no preparations pending. The null checks
    // stand before the uses they guard.
    auto ready = [] {
        BottomResource* tabs = Tabs();
        return MainOf() && MainOf()->IsMainScreenOpen() && GameManager::Instance() &&
               GameManager::Instance()->IsGuideSystemReady() && tabs && tabs->InitializedPanelCount() == 5 &&
               UIMgr::Instance()->PendingPreparations() == 0;
    };
    while (!ready()) {
        if (Steady::now() > deadline) return Fail("the returning player's launch did not open the main screen");
        if (engine::Engine::HasQuit()) return Fail("the game quit during its start");
        // A quarter of a second at 60 frames a second, so readiness, deadline and quit are checked
        // about four times a second.
        PlayFrames(15);
    }
    tabs_ = Tabs();
    // An unset isSystemUnlocked counts as locked, so the session fails here instead of in a later
    // benchmark that opens those panels.
    auto& unlocks = MainScreenLinks::Get().systemUnlocks;
    for (const char* system : {"Research", "Battle"})
        if (!unlocks.isSystemUnlocked || !unlocks.isSystemUnlocked(system))
            return Fail(std::string("the save has ") + system + " still locked");
    PlayFrames(60);  // settled: pictures drawn at their size, text rendered
    // The same save for the program itself: clothing-company --data-dir DIR.
    if (const char* copy = std::getenv("CC_BENCH_SAVE_TO")) {
        // A failed copy is ignored and the session still opens; files already in the target are
        // overwritten.
        std::error_code ec;
        std::filesystem::create_directories(copy, ec);
        std::filesystem::copy(folders_->data, copy,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              ec);
    }
    return true;
}

// Used for both launches, so it starts by clearing what the one before left. Application::Reset
// precedes the setters so that their values stand, and the components and scenes are registered
// before the boot scene is loaded.
bool Session::Launch(bool window) {
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::Reset();
    engine::Application::SetHeadless(!window);
    engine::Application::SetPersistentDataPath(folders_->data);
    // The shipped folder, not the session's package, which holds only the Json tables. Those match
    // the shipped ones, as Open asked for no growth.
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::Preferences::ResetForTests();
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGamePanelComponents();
    RegisterStartupScenes();
    engine::RendererOptions options;  // the player's window: its default size
    if (window ? !engine::Renderer::StartWindow(options) : !engine::Renderer::StartHeadless(options))
        return Fail("no window: " + engine::Renderer::LastError());
    if (!engine::SceneManager::LoadScene(startup::BOOT_SCENE)) return Fail("the boot scene did not load");
    return true;
}

// Does nothing before Open has succeeded or when no tab has that number.
void Session::ShowPage(int number) {
    if (tabs_)
        if (engine::Toggle* tab = tabs_->Tab(number)) tab->SetIsOn(true);
}

namespace {
std::unique_ptr<Session>& Shared() {
    // Built on first use. A session still held at exit is destroyed with the other static objects,
    // and the engine shutdown runs then.
    static std::unique_ptr<Session> session;
    return session;
}
std::string& SharedError() {
    static std::string error;
    return error;
}
}  // namespace

// The first call opens the session, in a window if there is a display. A failure is remembered:
// later calls return null with the same error at once, instead of repeating a slow start, until
// DropSharedSession clears it.
Session* SharedSession(std::string& error) {
    if (!Shared() && SharedError().empty()) {
        auto session = std::make_unique<Session>();
        if (session->Open(HasDisplay()))
            Shared() = std::move(session);
        else
            SharedError() = session->error();
    }
    error = SharedError();
    return Shared().get();
}

bool OpenHeadlessAtHome(Session& game) {
    DropSharedSession();
    if (!game.Open(false)) return false;
    game.ShowPage(3);
    return true;
}

// Clearing the error as well lets the next SharedSession call try again.
void DropSharedSession() {
    Shared().reset();
    SharedError().clear();
}

// ---- dialogs ------------------------------------------------------------------

namespace {

// The name doubles as the object path that Shown looks up, so it must match the panel's object. It
// is captured as a pointer and must outlive the Dialog, as the string literals below do.
template <class T>
Dialog Make(const char* name, int page, const char* button, E_UILayer layer) {
    return Dialog{name, page, button, [layer] { UIMgr::Instance()->ShowPanel<T>(layer); },
                  [] { UIMgr::Instance()->HidePanel<T>(); }, [name] { return Shown(name); }};
}

// The staff page's three management tabs are one dialog, opened on the tab
// its button names.
Dialog StaffTab(const char* name, int tab) {
    // The name is only a label here. All three tabs share the object PeopleMgrPage, so the shown
    // check tells that the page is open but not on which tab.
    return Dialog{name, 4, nullptr,
                  [tab] {
                      // The tab is chosen in the callback, which receives the page, rather than
                      // after ShowPanel returns.
                      UIMgr::Instance()->ShowPanel<PeopleMgrPage>(
                          E_UILayer::Top, [tab](PeopleMgrPage* page) { page->SetActiveTab(tab); });
                  },
                  [] { UIMgr::Instance()->HidePanel<PeopleMgrPage>(); }, [] { return Shown("PeopleMgrPage"); }};
}

}  // namespace

const std::vector<Dialog>& Dialogs() {
    // Built once, so the reference stays valid. The entries ask for UIMgr::Instance() at each call
    // and keep no pointer to it, so the list still works after a relaunch.
    static const std::vector<Dialog> dialogs = {
        Make<TaskPanel>("TaskPanel", 3, "Main_Middle/MissonBtn", E_UILayer::UpperTop),
        Make<ShopPanel>("ShopPanel", 3, "Main_Middle/ShopBtn", E_UILayer::UpperTop),
        Make<SettingPanel>("SettingPanel", 3, "Main_Middle/SettingBtn", E_UILayer::UpMostTop),
        Make<ResearchPanel>("ResearchPanel", 3, "Main_Middle/ResearchBtn", E_UILayer::Top),
        Make<RebuildPanel>("RebuildPanel", 3, "Main_Middle/RebuildBtn", E_UILayer::UpperTop),
        Make<EnemyPanel>("EnemyPanel", 3, "Main_Middle/BattleBtn", E_UILayer::UpperTop),
        Make<ResearchedList>("ResearchedList", 3, nullptr, E_UILayer::Top),
        Make<HelpBattellePanel>("HelpBattellePanel", 3, nullptr, E_UILayer::UpMostTop),
        Make<MaterialGearChoosePanel>("MaterialGearChoosePanel", 1, nullptr, E_UILayer::Top),
        Make<StockUpgradePanel>("StockUpgradePanel", 2, nullptr, E_UILayer::Top),
        Make<SaleSetting>("SaleSetting", 2, nullptr, E_UILayer::Top),
        Make<HelpSellPanel>("HelpSellPanel", 2, nullptr, E_UILayer::Top),
        Make<TrainPlane>("TrainPlane", 4, nullptr, E_UILayer::Top),
        Make<CohesionLimitUpgradePanel>("CohesionLimitUpgradePanel", 4, nullptr, E_UILayer::Top),
        StaffTab("PeopleMgrPage_Welfare", 0),
        StaffTab("PeopleMgrPage_Expansion", 1),
        StaffTab("PeopleMgrPage_Policy", 2),
    };
    return dialogs;
}

}  // namespace playergame
