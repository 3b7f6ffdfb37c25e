/*
 * Drives the research screens through a running game and imitates its being closed or killed while
 * a save is still being written. File operations are overridden so that writes to the temporary
 * save file block until released, and a snapshot of the disk taken meanwhile is what a sudden kill
 * would leave. A relaunch puts that snapshot back, advances the clock offset and builds the game
 * again through SetUp and Launch. The remaining helpers open the screens, draw cards and read
 * research state from the live store or from the saved JSON.
 */
#include "game/panels/research/ResearchFixture.h"

#include "game/company/CompanyStore.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Preferences.h"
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

HeldSaveWrites::HeldSaveWrites() {
    engine::FileOps ops = engine::FileOps::System();
    const engine::FileOps real = engine::FileOps::System();
    // Later calls carry only a descriptor, so the path has to be matched here. Failed opens are
    // not recorded.
    ops.open = [this, real](const std::string& path, int flags, mode_t mode) {
        const int fd = real.open(path, flags, mode);
        if (fd >= 0 && path.find(".gameSave.json.tmp") != std::string::npos) {
            std::lock_guard lock(mutex_);
            saveFds_.insert(fd);
        }
        return fd;
    };
    // Writes to other descriptors pass straight through. The wait gives up the mutex, so open,
    // close and Release can still run meanwhile, and the real write happens after the lock is
    // dropped.
    ops.write = [this, real](int fd, const void* buf, size_t n) -> ssize_t {
        {
            std::unique_lock lock(mutex_);
            // A minute at most, so that a test that waits for a held save
            // fails instead of hanging.
            if (saveFds_.count(fd)) released_.wait_for(lock, std::chrono::seconds(60), [this] { return free_; });
        }
        return real.write(fd, buf, n);
    };
    ops.close = [this, real](int fd) {
        {
            // Forget the descriptor before the real close: the system may hand the same number to
            // an unrelated file straight afterwards, and that file's writes would then be held
            // too.
            std::lock_guard lock(mutex_);
            saveFds_.erase(fd);
        }
        return real.close(fd);
    };
    override_ = std::make_unique<engine::FileOps::ScopedOverride>(ops);
}

// Release has to come first, or the wait below would sit behind a held write until its one-minute
// limit.
HeldSaveWrites::~HeldSaveWrites() {
    Release();
    // The writer may be inside a held write: it finishes before the table goes.
    engine::BackgroundWriter::WaitForAll();
}

// Nothing sets free_ back to false, so later writes through this object are not held either;
// holding again takes a new object.
void HeldSaveWrites::Release() {
    std::lock_guard lock(mutex_);
    free_ = true;
    released_.notify_all();
}

void ResearchTest::TearDown() {
    heldSaves_.reset();
    EconomyPagesTest::TearDown();
}

void ResearchTest::HoldSaves() {
    // Drop the old hold before building the new one. Assignment alone would construct the second
    // override while the first was still installed.
    heldSaves_.reset();
    heldSaves_ = std::make_unique<HeldSaveWrites>();
}

void ResearchTest::ReleaseSaves() { heldSaves_.reset(); }

void ResearchTest::SavesOnDisk() {
    ReleaseSaves();
    if (SaveLoadDatas* store = CompanyStore()) store->WaitForSaves();
    ui.Frames(1);
}

// A file that cannot be opened becomes nullopt, which is distinct from an empty file: on restore
// the first is removed and the second is written back empty.
DiskAtKill ResearchTest::KillNow() const {
    // Read as they are: a write still held or queued is not waited for.
    auto read = [](const std::filesystem::path& p) -> std::optional<std::string> {
        std::ifstream in(p, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const auto data = engine::Application::PersistentDataPath();
    return DiskAtKill{read(data / "gameSave.json"), read(data / engine::Preferences::kFileName)};
}

// Take the snapshot with KillNow before calling this, because TearDown lets held writes finish and
// so changes the files. The clock moves by the time played plus the time away: 12.5 s of play and
// 60 s away add 72500 ms.
void ResearchTest::RelaunchAfterKill(const DiskAtKill& disk, double awaySeconds, bool holdSaves) {
    clockOffsetMs_ += static_cast<int64_t>(engine::Time::UnscaledTotalTime() * 1000.0) +
                      static_cast<int64_t>(awaySeconds * 1000.0);
    const auto data = engine::Application::PersistentDataPath();
    // The dead game's objects go (whatever they still write is undone below).
    TearDown();
    auto restore = [](const std::filesystem::path& p, const std::optional<std::string>& content) {
        if (content)
            testsupport::WriteFile(p, *content);
        else
            std::filesystem::remove(p);
    };
    restore(data / "gameSave.json", disk.save);
    restore(data / engine::Preferences::kFileName, disk.prefs);
    engine::Preferences::ResetForTests();
    SetUp();
    // The hold goes in before Launch, so saves made during start-up are caught as well.
    if (holdSaves) HoldSaves();
    Launch();
}

void ResearchTest::Launch() {
    // The research centre opens with guide step 8.
    Store()->GuideTaskData()->currentTaskId = 9;
    // As the game manager attaches it at start-up.
    auto* logic = engine::GameObject::Create("GameManager")->AddComponent<ResearchLogic>();
    logic->SetEnabled(true);
    // holdGrowth_ outlives a relaunch, so the new logic object has its timer stopped here before
    // the screen opens.
    if (holdGrowth_) logic->StopResearchTimer();
    engine::Ref<ResearchLogic> ref(logic);
    MainScreenLinks::Get().researchLogic = [ref] { return ref.Get(); };
    Open();
    // The link is set before Open for code that needs it while opening, and again here so that it
    // is in place whatever Open did to the links.
    MainScreenLinks::Get().researchLogic = [ref] { return ref.Get(); };
}

// An orderly close, unlike RelaunchAfterKill: the pause triggers a save and the files stay as the
// game left them.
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

// Gives the path of the first child of the slot that carries a ResearchCard, or an empty string
// when the slot or the card is absent.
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
    // With exceptions off, malformed text gives a discarded value, which fails the is_object check
    // and ends in the marker string.
    const auto doc = nlohmann::json::parse(SavedText(), nullptr, false);
    if (!doc.is_object() || !doc.contains("ResearchSave")) return "<no research record>";
    const auto& r = doc["ResearchSave"];
    // dump returns JSON text, so a saved string comes back with its quotes and a list as [1,2].
    return r.contains(key) ? r[key].dump() : "<no " + key + ">";
}

}  // namespace researchtest
