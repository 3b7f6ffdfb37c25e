/*
 * Puts the game into a chosen fashion state and reads the result back from the scene, the live
 * store and the save file. A test first edits the store through Given, Stage and StartedAgo, then
 * calls OpenFashion, because the page's logic picks up a running design when the page is made.
 * Page, Design and Logic search the scene on each call, so they give null while the page is absent
 * and hold no pointer across a Restart.
 */
#include "game/panels/fashion/FashionPagesFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/company/FashionLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/fashion/Fashion_Middle.h"

namespace fashiontest {

void FashionPagesTest::SetUp() { EconomyPagesTest::SetUp(); }

void FashionPagesTest::TearDown() {
    // The random source is global, so a fixed draw left by one test would otherwise decide the
    // next one's results.
    engine::Random::SetSource({});
    EconomyPagesTest::TearDown();
}

// Only unlocks lines and never locks one again; `lines` must not exceed the product table, as the
// indexing is unchecked.
void FashionPagesTest::Given(int lines, int people, int diamonds) {
    SaveLoadDatas* store = Store();
    store->GuideTaskData()->currentTaskId = 6;  // the design system is open
    store->GuideTaskData()->specialTask101Shown = true;
    auto& products = *store->ProductData();
    for (int i = 0; i < lines; ++i) {
        products[static_cast<size_t>(i)].unLockState = true;
        products[static_cast<size_t>(i)].upgradeLevel = 15;
    }
    SetPeople(people);
    store->BaseResource()->diamondNum = diamonds;
}

// TearDown is not run here, so finishAnnouncements_ carries over unless the test zeroes it.
void FashionPagesTest::Restart() {
    clockOffsetMs_ += static_cast<int64_t>(engine::Time::UnscaledTotalTime() * 1000.0);
    engine::Application::SetPaused(true);
    MainScreenLinks::Reset();
    SetUp();
}

void FashionPagesTest::OpenFashion() {
    Open();
    Tab(5);
    Play(0.3);  // the design sub-page settles two frames after it shows
}

Fashion_Middle* FashionPagesTest::Page() const {
    auto* go = testsupport::UiTestDriver::Find("Fashion_Middle");
    return go ? go->GetComponent<Fashion_Middle>() : nullptr;
}

FashionDesign* FashionPagesTest::Design() const {
    auto* go = testsupport::UiTestDriver::Find("Fashion_Middle/FashionDesign");
    return go ? go->GetComponent<FashionDesign>() : nullptr;
}

FashionLogic* FashionPagesTest::Logic() const { return Page() ? Page()->fashionLogic() : nullptr; }

std::vector<FashionDesignData>& FashionPagesTest::Designs() const { return *Store()->FashionDesigns(); }

FashionDesignData& FashionPagesTest::Stage(int fashionId, int stage) const {
    int seen = 0;
    // The count rises only on records of this garment, so stage 2 is its third record in table
    // order.
    for (FashionDesignData& d : Designs())
        if (d.FashionId == fashionId && seen++ == stage) return d;
    ADD_FAILURE() << "no stage " << stage << " of garment " << fashionId;
    return Designs().front();
}

void FashionPagesTest::SetPeople(int people) const {
    // The staff page's logic counts the staff from the limit less those in training.
    PeopleData* p = Store()->PeopleData();
    p->Total_PeopleLimit = people + p->Train_People;
    p->Total_People = people;
}

int64_t FashionPagesTest::NowSeconds() const { return engine::DeviceClock::UtcSeconds(); }

// With total 3600 and elapsed 1200, 2400 s remain. An elapsed time beyond the total leaves a
// negative remainder: a design already over.
void FashionPagesTest::StartedAgo(FashionDesignData& d, double total, double elapsed) const {
    d.isDesigning = true;
    d.isCompleted = false;
    d.designTotalDuration = total;
    d.designRemainTime = total - elapsed;
    d.designStartTimeStamp = NowSeconds() - static_cast<int64_t>(elapsed);
}

std::string FashionPagesTest::BeginLabel() const { return ui.Text(kPlane + "BeginDesignBtn"); }

// A missing object also gives false, so false alone does not prove a disabled button.
bool FashionPagesTest::Interactable(const std::string& path) const {
    auto* go = testsupport::UiTestDriver::Find(path);
    auto* b = go ? go->GetComponent<engine::Selectable>() : nullptr;
    return b && b->interactable();
}

std::string FashionPagesTest::SavedDesign(int id) const {
    // Exceptions are off, so a broken save yields a discarded value.
    const auto save = nlohmann::json::parse(SavedText(), nullptr, false);
    if (save.is_discarded()) return "<unreadable save>";
    for (const auto& d : save["FashionDesignsSave"])
        if (d.value("id", -1) == id) return d.dump();
    return "<missing>";
}

void FashionPagesTest::CountAnnouncements() {
    EventCenter::Instance()->AddEventListener(
        E_EventType::E_FashionDesign_FinishTipShow,
        engine::Callback<>::FromFunction([this] { ++finishAnnouncements_; }));
}

}  // namespace fashiontest
