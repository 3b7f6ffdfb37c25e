#include "game/panels/research/ResearchFixture.h"

#include "game/company/CompanyStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/company/ResearchLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/EventCenter.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/research/ResearchCard.h"
#include "game/panels/research/ResearchChoose.h"
#include "game/panels/research/ResearchPanel.h"
#include "game/panels/research/ResearchedList.h"

namespace researchtest {

namespace {
template <class T>
T* Panel(const char* name) {
    auto* go = testsupport::UiTestDriver::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void ResearchTest::Launch() {
    // The research centre opens with guide step 8.
    Store()->GuideTaskData()->currentTaskId = 9;
    // As the game manager attaches it at start-up.
    auto* logic = engine::GameObject::Create("GameManager")->AddComponent<ResearchLogic>();
    logic->SetEnabled(true);
    if (holdGrowth_) logic->StopResearchTimer();
    engine::Ref<ResearchLogic> ref(logic);
    MainScreenLinks::Get().researchLogic = [ref] { return ref.Get(); };
    Open();
    MainScreenLinks::Get().researchLogic = [ref] { return ref.Get(); };
}

void ResearchTest::RelaunchGame(double awaySeconds) {
    clockOffsetMs_ += static_cast<int64_t>(engine::Time::UnscaledTotalTime() * 1000.0) +
                      static_cast<int64_t>(awaySeconds * 1000.0);
    engine::Application::SetPaused(true);
    // The pause's save goes to the background writer: closing the game
    // means it is on disk before the next launch reads it.
    if (SaveLoadDatas* store = CompanyStore()) store->WaitForSaves();
    MainScreenLinks::Reset();
    SetUp();
    Launch();
}

void ResearchTest::OpenResearch() {
    Tab(3);
    ASSERT_TRUE(OpenDialog("Main_Middle/ResearchBtn", "ResearchPanel"));
    if (holdGrowth_) HoldGrowth();
    ui.Frames(2);
}

void ResearchTest::HoldGrowth() {
    holdGrowth_ = true;
    if (::ResearchLogic* logic = Logic()) logic->StopResearchTimer();
}

::testing::AssertionResult ResearchTest::Draw(const std::string& button) {
    if (auto r = Tap(std::string(kScreen) + button); !r) return r;
    if (!archivetest::StepUntil([] { return testsupport::UiTestDriver::IsShown("ResearchChoose"); }, 1.0f / 60.0f,
                                60))
        return ::testing::AssertionFailure() << "the draw did not open";
    Play(1.5);  // three cards land 0.2 s apart and settle
    return ::testing::AssertionSuccess();
}

std::string ResearchTest::CardPath(int slot) const {
    const std::string parent = std::string(kChoose) + "CardSlot" + std::to_string(slot);
    engine::GameObject* p = testsupport::UiTestDriver::Find(parent);
    if (!p) return "";
    for (engine::GameObject* c : p->children())
        if (c->GetComponent<ResearchCard>()) return parent + "/" + c->name();
    return "";
}

ResearchData* ResearchTest::Research() const { return Store()->ResearchData(); }

::ResearchLogic* ResearchTest::Logic() const {
    const auto& link = MainScreenLinks::Get().researchLogic;
    return link ? link() : nullptr;
}

PanelScripts::ResearchPanel* ResearchTest::Screen() const { return Panel<PanelScripts::ResearchPanel>("ResearchPanel"); }
PanelScripts::ResearchChoose* ResearchTest::Choose() const {
    return Panel<PanelScripts::ResearchChoose>("ResearchChoose");
}
PanelScripts::ResearchedList* ResearchTest::List() const {
    return Panel<PanelScripts::ResearchedList>("ResearchedList");
}

void ResearchTest::SetPoints(float points) {
    Research()->researchPoint = points;
    EventCenter::Instance()->EventTrigger(E_EventType::E_ResearchData_Updated);
    ui.Frames(1);
}

std::string ResearchTest::SavedResearch(const std::string& key) const {
    const auto doc = nlohmann::json::parse(SavedText(), nullptr, false);
    if (!doc.is_object() || !doc.contains("ResearchSave")) return "<no research record>";
    const auto& r = doc["ResearchSave"];
    return r.contains(key) ? r[key].dump() : "<no " + key + ">";
}

}  // namespace researchtest
