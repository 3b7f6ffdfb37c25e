/*
 * Keeps a registry of scene factories, the active scene's name and a queue of requested loads. A
 * plain load outside a frame runs at once; one made inside a frame, and each asynchronous one,
 * waits in the queue for ProcessPending.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::SceneManager {
namespace {
struct Pending {
    std::string name;
    // Null for a plain load, which then runs at the next ProcessPending without waiting.
    AsyncOperationPtr op;
    int64_t requestFrame = 0;
};
struct State {
    std::map<std::string, std::function<void()>> scenes;
    std::string active;
    std::vector<Pending> pending;
};
State& S() {
    static State s;
    return s;
}

void DoLoad(const std::string& name) {
    auto& s = S();
    auto it = s.scenes.find(name);
    if (it == s.scenes.end()) return;
    // The old objects go before the factory runs, so the sweep cannot take the new scene's
    // objects.
    World::Get().DestroySceneObjects();
    s.active = name;
    Log::Infof("[SceneManager] scene loaded: {}", name);
    // Running a copy keeps the function intact even if the factory registers its own name again
    // and replaces the stored one.
    auto build = it->second;  // the factory may register scenes
    build();
}
}  // namespace

void RegisterScene(std::string name, std::function<void()> build) { S().scenes[std::move(name)] = std::move(build); }

bool HasScene(const std::string& name) { return S().scenes.count(name) > 0; }

// True means the scene is known and the load was done or queued; inside a frame the old scene is
// still active on return.
bool LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Errorf("[SceneManager] unknown scene: {}", name);
        return false;
    }
    if (!Engine::InFrame()) {
        DoLoad(name);
        return true;
    }
    S().pending.push_back({name, nullptr, Time::FrameCount()});
    return true;
}

AsyncOperationPtr LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Errorf("[SceneManager] unknown scene: {}", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({name, op, Time::FrameCount()});
    return op;
}

std::string ActiveSceneName() { return S().active; }

// An asynchronous load requested in frame 10 is kept at the end of 10, set to 0.9 at the end of 11
// if still below that, and run at the end of 12.
void ProcessPending() {
    auto& s = S();
    if (s.pending.empty()) return;
    std::vector<Pending> keep;
    std::vector<Pending> run;
    for (auto& p : s.pending) {
        // An asynchronous load spends one whole frame "loading" before it switches.
        if (p.op && p.requestFrame >= Time::FrameCount()) {
            keep.push_back(p);
        } else if (p.op && p.op->Progress() < 0.9f) {
            p.op->SetProgress(0.9f);
            keep.push_back(p);
        } else {
            run.push_back(p);
        }
    }
    // The queue is replaced before any factory runs, so loads requested by a factory wait for a
    // later call instead of changing the list being walked.
    s.pending = std::move(keep);
    for (auto& p : run) {
        DoLoad(p.name);
        if (p.op) p.op->Complete();
    }
}

// Registered factories stay; only the active name and the queue are cleared.
void Reset() {
    auto& s = S();
    s.active.clear();
    s.pending.clear();
}

}  // namespace engine::SceneManager
