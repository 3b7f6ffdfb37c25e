// The staff tab as a player in the middle of the game sees it: all six
// production departments shown, the HR popup open on its policy tab (ten
// cards, a cooldown counting down): one headless frame, and one frame with
// the software paint at 1080 × 1920.
// Targets: headless frame 0.2 ms; step + paint 4 ms.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "BenchStats.h"

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toggle.h"
#include "game/company/HrPolicyLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/main/BottomResource.h"
#include "game/panels/staff/PeopleMgrPage.h"

namespace {

using benchgame::kDt;

// Every line open, the HR features unlocked, the guide box already seen, a
// policy in force; the staff tab on screen with the popup on its policy tab.
bool OpenStaffWithPolicies(const std::filesystem::path& data) {
    BottomResource* tabs = benchgame::OpenGame(data);
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    if (!tabs || !store->ProductData()) return false;
    store->GuideTaskData()->currentTaskId = 9;
    store->GuideTaskData()->specialTask100Shown = true;
    for (ProductData& p : *store->ProductData()) {
        p.unLockState = true;
        p.upgradeLevel = 30;
    }
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Unlocked);
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    tabs->Tab(4)->SetIsOn(true);
    for (int i = 0; i < 30; ++i) engine::Engine::Step(kDt);
    PeopleMgrPage* popup = nullptr;
    UIMgr::Instance()->ShowPanel<PeopleMgrPage>(E_UILayer::Top, [&popup](PeopleMgrPage* p) {
        p->SetActiveTab(2);
        popup = p;
    });
    for (int i = 0; i < 60 && !popup; ++i) engine::Engine::Step(kDt);
    if (!popup || !popup->hrPolicyLogicComponent()) return false;
    popup->hrPolicyLogicComponent()->PublishPolicy(&(*store->PolicyData())[3]);
    for (int i = 0; i < 10; ++i) engine::Engine::Step(kDt);
    return true;
}

void BM_StaffPageWithPolicyTabHeadless(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-staff-page");
    if (!OpenStaffWithPolicies(data)) {
        state.SkipWithError("the staff page and its popup did not open");
        return;
    }
    for (auto _ : state) engine::Engine::Step(kDt);
    benchgame::CloseGame(data);
}

void BM_StaffPageWithPolicyTabStepAndPaint1080x1920(benchmark::State& state) {
    const auto data = benchgame::DataDir("cc-bench-staff-paint");
    if (!OpenStaffWithPolicies(data)) {
        state.SkipWithError("the staff page and its popup did not open");
        return;
    }
    engine::OffscreenTarget off(1080, 1920, engine::Renderer::Fonts());
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());  // pictures decoded, text cache warm
    }
    for (auto _ : state) {
        engine::Engine::Step(kDt);
        off.Render(engine::Color::Black());
        benchmark::DoNotOptimize(off.PixelAt(540, 960));
    }
    benchgame::CloseGame(data);
}

}  // namespace

BENCHMARK(BM_StaffPageWithPolicyTabHeadless)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_StaffPageWithPolicyTabStepAndPaint1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
