#include "engine/core/Engine.h"

#include <chrono>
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
struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};
struct State {
    std::vector<Hook> hooks;
    int nextId = 1;
    bool inFrame = false;
    bool quit = false;
};
State& S() {
    static State s;
    return s;
}
std::atomic<bool> g_signalQuit{false};

void RunHooks(FramePhase phase) {
    std::vector<std::function<void()>> fns;
    for (auto& h : S().hooks)
        if (h.phase == phase) fns.push_back(h.fn);
    for (auto& f : fns) f();
}
}  // namespace

bool Engine::Step(float dt) {
    auto& s = S();
    if (s.quit) return false;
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
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Render);
    RoutineScheduler::Get().RunEndOfFramePass();
    SceneManager::ProcessPending();
    if (Application::IsQuitRequested() && !Application::IsQuitting()) {
        Application::MarkQuitting();
        Log::Info("[Application] quitting");
        w.BroadcastQuit();
        s.quit = true;
    }
    w.FlushDestroyed();
    s.inFrame = false;
    return !s.quit;
}

int64_t Engine::RunRealtime(float fps, int64_t maxFrames) {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    auto last = clock::now();
    int64_t frames = 0;
    while (!S().quit && (maxFrames <= 0 || frames < maxFrames)) {
        auto start = clock::now();
        double dt = std::chrono::duration<double>(start - last).count();
        last = start;
        // A stall (a debugger, a suspended laptop) must not turn into one giant frame.
        if (dt > 0.25) dt = 0.25;
        if (frames == 0) dt = 1.0 / fps;
        Step(static_cast<float>(dt));
        ++frames;
        auto next = start + std::chrono::duration_cast<clock::duration>(frame);
        std::this_thread::sleep_until(next);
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
    int id = S().nextId++;
    S().hooks.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) { std::erase_if(S().hooks, [&](const Hook& h) { return h.id == id; }); }

bool Engine::InFrame() { return S().inFrame; }
void Engine::RequestQuitFromSignal() { g_signalQuit = true; }
bool Engine::HasQuit() { return S().quit; }

void Engine::Shutdown() {
    RunHooks(FramePhase::Shutdown);
    RoutineScheduler::Get().StopAll();
    World::Get().DestroyAll();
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
