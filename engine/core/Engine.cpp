/*
 * Runs the frame loop: Step carries one frame through input, fixed steps, updates, routines,
 * drawing hooks and pending scene work, in that order. RunRealtime paces Step by a clock, while
 * RunFixed feeds it a constant dt. Hooks are kept per phase and may be added or removed while a
 * phase runs. A quit request is acted on near the end of a frame, and Step then refuses to run
 * until Shutdown clears the flag.
 */
#include "engine/core/Engine.h"

#include <array>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {
// Relies on Shutdown being the last phase; one placed after it would index past the hook array.
constexpr size_t kPhases = static_cast<size_t>(FramePhase::Shutdown) + 1;

// A hook stays where it is while its phase runs: one removed during the pass
// is only marked (it does not run again, and its function lives until the
// pass is over), one added during the pass waits for the next pass.
struct Hook {
    // 0 marks a removed hook; real ids start at 1.
    int id;
    std::function<void()> fn;
};
struct State {
    // Held by pointer so that a Hook stays put when a running hook adds another and the vector
    // reallocates.
    std::array<std::vector<std::unique_ptr<Hook>>, kPhases> hooks;
    int nextId = 1;
    int running = 0;  // phases being run (a hook may run a frame of its own)
    bool removedWhileRunning = false;
    bool inFrame = false;
    bool quit = false;
};
State& S() {
    static State s;
    return s;
}
std::atomic<bool> g_signalQuit{false};

void DropRemoved() {
    auto& s = S();
    // A nested frame inside a hook must not erase entries the outer pass is still walking, so only
    // the outermost pass cleans up.
    if (s.running > 0 || !s.removedWhileRunning) return;
    s.removedWhileRunning = false;
    for (auto& list : s.hooks) std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return h->id == 0; });
}

void RunHooks(FramePhase phase) {
    auto& s = S();
    auto& list = s.hooks[static_cast<size_t>(phase)];
    // Fixing the count up front is what makes hooks added during the pass wait for the next one.
    const size_t n = list.size();
    ++s.running;
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Hook* h = list[i].get();
        if (h->id != 0) h->fn();
    }
    --s.running;
    DropRemoved();
}
}  // namespace

bool Engine::Step(float dt) {
    auto& s = S();
    if (s.quit) return false;
    // exchange reads and clears in one step, so a signal turns into a single Quit call, acted on
    // in this same frame.
    if (g_signalQuit.exchange(false)) Application::Quit();
    s.inFrame = true;
    Time::BeginFrame(dt);
    RunHooks(FramePhase::Platform);
    Input::BeginFrame();
    RunHooks(FramePhase::Input);
    World& w = World::Get();
    int fixed = Time::TakeFixedSteps();
    Time::SetInFixedStep(true);
    for (int i = 0; i < fixed; ++i) w.RunFixedUpdatePass();
    Time::SetInFixedStep(false);
    w.RunStartPass();
    w.RunUpdatePass();
    RoutineScheduler::Get().RunFramePass();
    w.RunLateUpdatePass();
    RunHooks(FramePhase::Looks);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Render);
    RoutineScheduler::Get().RunEndOfFramePass();
    SceneManager::ProcessPending();
    if (Application::IsQuitRequested() && !Application::IsQuitting()) {
        // Marked before the broadcast, so quit hooks see IsQuitting as true and the check above
        // cannot pass a second time.
        Application::MarkQuitting();
        Log::Info("[Application] quitting");
        w.BroadcastQuit();
        s.quit = true;
    }
    // Comes after the quit broadcast, so objects destroyed by quit hooks are flushed in this frame
    // too.
    w.FlushDestroyed();
    s.inFrame = false;
    return !s.quit;
}

namespace {
class SteadyFrameClock : public FrameClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepUntil(double t) override {
        using clock = std::chrono::steady_clock;
        std::this_thread::sleep_until(clock::time_point(
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(t))));
    }
};
}  // namespace

int64_t Engine::RunRealtime(float fps, int64_t maxFrames) {
    SteadyFrameClock real;
    return RunRealtime(fps, maxFrames, real);
}

int64_t Engine::RunRealtime(float fps, int64_t maxFrames, FrameClock& clock) {
    // fps must be above zero. A maxFrames of 0 or less means no limit here, whereas RunFixed then
    // runs no frames.
    const double frame = 1.0 / fps;
    double last = clock.Now();
    int64_t frames = 0;
    while (!S().quit && (maxFrames <= 0 || frames < maxFrames)) {
        const double start = clock.Now();
        double dt = start - last;
        last = start;
        // A stall (a debugger, a suspended laptop) must not turn into one giant frame.
        if (dt > 0.25) dt = 0.25;
        // The first frame has no predecessor to measure from, so it gets the nominal length, 0.02
        // s at 50 fps.
        if (frames == 0) dt = frame;
        const bool goOn = Step(static_cast<float>(dt));
        ++frames;
        // The quitting frame (or the last one asked for) ends the loop at
        // once: nobody waits a frame for a program that has stopped.
        if (!goOn || (maxFrames > 0 && frames >= maxFrames)) break;
        // Counts from the frame's start, so work time is included: at 50 fps, 12 ms of work leaves
        // 8 ms of sleep. After a late frame the schedule restarts from the next start instead of
        // catching up.
        clock.SleepUntil(start + frame);
    }
    return frames;
}

int64_t Engine::RunFixed(float dt, int64_t maxFrames) {
    int64_t frames = 0;
    while (!S().quit && frames < maxFrames) {
        Step(dt);
        ++frames;
    }
    return frames;
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    auto& s = S();
    // Ids are shared by all phases, so RemoveHook can find a hook without being told its phase.
    int id = s.nextId++;
    s.hooks[static_cast<size_t>(phase)].push_back(std::make_unique<Hook>(Hook{id, std::move(fn)}));
    return id;
}

void Engine::RemoveHook(int id) {
    if (id <= 0) return;
    auto& s = S();
    for (auto& list : s.hooks)
        for (auto& h : list)
            if (h->id == id) {
                h->id = 0;
                // The hook may be removing itself, and erasing it now would destroy the function
                // being executed.
                if (s.running > 0) {
                    s.removedWhileRunning = true;
                    return;
                }
                std::erase_if(list, [](const std::unique_ptr<Hook>& x) { return x->id == 0; });
                return;
            }
}

bool Engine::InFrame() { return S().inFrame; }
void Engine::RequestQuitFromSignal() { g_signalQuit = true; }
bool Engine::HasQuit() { return S().quit; }

void Engine::Shutdown() {
    RunHooks(FramePhase::Shutdown);
    RoutineScheduler::Get().StopAll();
    World::Get().DestroyAll();
    // Repeated because disable and destroy hooks run by DestroyAll may have started new routines.
    RoutineScheduler::Get().StopAll();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    g_signalQuit = false;
    auto& s = S();
    s.inFrame = false;
    s.quit = false;
}

}  // namespace engine
