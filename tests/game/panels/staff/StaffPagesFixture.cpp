/*
 * Prepares a save for the staff tests, opens the staff tab and gives the tests handles on its
 * pages, data, buttons and sounds. Given() writes into the store and raises no event, so it
 * belongs before OpenStaff(), which draws the page from that data. The page getters look their
 * object up by name at each call and return null when it is absent, so they stay usable after a
 * relaunch. Input goes through the inherited driver `ui`, whose last message becomes the failure
 * text.
 */
#include "game/panels/staff/StaffPagesFixture.h"

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/panels/main/MainScreenLinks.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/MusicMgr.h"
#include "game/panels/common/TipsPanel.h"
#include "engine/ui/Button.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/panels/staff/PeopleMgrPage.h"
#include "game/panels/staff/People_Middle.h"
#include "game/panels/staff/TrainPlane.h"

namespace stafftest {

void StaffPagesTest::Given(int trainees, bool introduced) {
    SaveLoadDatas* store = Store();
    store->GuideTaskData()->currentTaskId = 9;
    store->GuideTaskData()->specialTask100Shown = introduced;
    auto& products = *store->ProductData();
    // Covers indexes 0 to 4 only; later products keep the state they have in the save.
    for (size_t i = 0; i < 5; ++i) {
        products[i].unLockState = true;
        products[i].upgradeLevel = 30;
    }
    store->PeopleData()->Train_People = trainees;
}

void StaffPagesTest::OpenStaff() {
    Open();
    Tab(4);
    Play(0.3);
}

void StaffPagesTest::PauseAndRelaunch(double awaySeconds) {
    // Pausing comes first, so that the pause hooks have saved before the old screen is let go and
    // SetUp() builds the next session.
    engine::Application::SetPaused(true);
    // The clock moves on by the session's own running time plus the absence, in milliseconds: 12.5
    // s played and 60 s away add 72500. The running time is read before SetUp() starts the new
    // session.
    clockOffsetMs_ += static_cast<int64_t>(engine::Time::UnscaledTotalTime() * 1000.0) +
                      static_cast<int64_t>(awaySeconds * 1000.0);
    MainScreenLinks::Reset();
    SetUp();
    Open();
}

People_Middle* StaffPagesTest::Page() const {
    auto* go = testsupport::UiTestDriver::Find("People_Middle");
    return go ? go->GetComponent<People_Middle>() : nullptr;
}

PeopleMgrPage* StaffPagesTest::Hr() const {
    auto* go = testsupport::UiTestDriver::Find("PeopleMgrPage");
    return go ? go->GetComponent<PeopleMgrPage>() : nullptr;
}

TrainPlane* StaffPagesTest::Training() const {
    auto* go = testsupport::UiTestDriver::Find("TrainPlane");
    return go ? go->GetComponent<TrainPlane>() : nullptr;
}

PeopleData& StaffPagesTest::People() { return *Store()->PeopleData(); }
TrainData& StaffPagesTest::Train() { return *Store()->TrainData(); }
::BaseResource& StaffPagesTest::Money() { return *Store()->BaseResource(); }

// False stands for three cases: no object at the path, no Button on it, or a Button that is
// switched off.
bool StaffPagesTest::Interactable(const std::string& path) const {
    auto* go = testsupport::UiTestDriver::Find(path);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable();
}

::testing::AssertionResult StaffPagesTest::OpenHr(int k) {
    const std::string entry = kPage + "JobPlanes/JobPlane_" + std::to_string(k) + "/JobPlane_" + std::to_string(k) +
                              "_Unlock/JobPlane_" + std::to_string(k) + "_Btn";
    return OpenDialog(entry, "PeopleMgrPage");
}

::testing::AssertionResult StaffPagesTest::Hold(const std::string& path, float seconds) {
    if (auto r = ui.Press(path); !r) return ::testing::AssertionFailure() << ui.last();
    ui.Wait(seconds);
    if (auto r = ui.Release(); !r) return ::testing::AssertionFailure() << ui.last();
    // One more frame after the release, so that the caller reads the page after the button has let
    // go.
    ui.Frames(1);
    return ::testing::AssertionSuccess();
}

void StaffPagesTest::RevealRow(const std::string& row) { Reveal(kRows + row, kPage + "PeopleBuySell/PeopleScroll"); }

// Counts sources, not clips, so two overlapping plays of one clip give 2. Empty list entries and
// sources without a clip are passed over.
int StaffPagesTest::Playing(const std::string& clip) {
    int n = 0;
    for (engine::AudioSource* source : MusicMgr::Instance()->SoundList())
        if (source && source->isPlaying() && source->clip() && source->clip()->name() == clip) ++n;
    return n;
}

std::string StaffPagesTest::Notice() {
    TipsPanel* tips = TipsPanel::CurrentInstance();
    engine::TextGraphic* label = tips ? tips->DescriptionLabel() : nullptr;
    // A null panel also leaves the label null, so the test of `label` keeps `tips` from being
    // dereferenced.
    return label && tips->gameObject()->activeInHierarchy() ? label->text() : "";
}

}  // namespace stafftest
