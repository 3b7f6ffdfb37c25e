#include "engine/assets/detail/DeferredLoads.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {

struct Item {
    uint64_t duePass;
    std::function<void()> work;
};

struct State {
    std::vector<Item> items;
    uint64_t passes = 0;     // platform phases seen
    int64_t lastFrame = -1;  // frame count at the last pass
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

void RunDue() {
    auto& s = S();
    ++s.passes;
    s.lastFrame = Time::FrameCount();
    std::vector<Item> due;
    std::vector<Item> later;
    for (auto& it : s.items) (it.duePass <= s.passes ? due : later).push_back(std::move(it));
    s.items = std::move(later);
    // Work may queue more work: that waits for the next pass.
    for (auto& it : due) it.work();
}

void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddHook(FramePhase::Platform, RunDue);
    // Hooked in the middle of a frame: that frame's platform phase is over
    // (or, from another platform hook, this pass will not run the new hook),
    // so the next pass is the next frame's.
    if (Engine::InFrame()) s.lastFrame = Time::FrameCount();
    Engine::AddHook(FramePhase::Shutdown, [] { S().items.clear(); });
}

}  // namespace

void RunOnNextFrame(std::function<void()> work) {
    EnsureHooked();
    auto& s = S();
    // Asked during a frame whose platform phase has not run yet (another
    // platform hook): the coming pass belongs to this frame, so skip it.
    bool passPending = Engine::InFrame() && s.lastFrame != Time::FrameCount();
    s.items.push_back({s.passes + (passPending ? 2 : 1), std::move(work)});
}

size_t PendingLoadCount() { return S().items.size(); }

}  // namespace engine::detail
