#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/FileOps.h"
#include "game/panels/production/EconomyPagesFixture.h"

class ResearchLogic;
class ResearchData;
namespace PanelScripts {
class ResearchChoose;
class ResearchPanel;
class ResearchedList;
}  // namespace PanelScripts

namespace researchtest {

// A disk slowed to a stop: every write of the save's temporary file waits
// inside the background writer until released, so the save file keeps what
// it held before. The preferences are written as usual.
class HeldSaveWrites {
public:
    HeldSaveWrites();
    ~HeldSaveWrites();  // releases
    void Release();

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
    std::set<int> saveFds_;
    std::unique_ptr<engine::FileOps::ScopedOverride> override_;
};

// What the data folder holds at one instant (nullopt: no such file).
struct DiskAtKill {
    std::optional<std::string> save, prefs;
};

// The main screen on the real simulation (the economy pages' fixture) with
// the research centre reached: the guide far enough for the "Research" key,
// the research logic on a "GameManager" object linked as the game manager
// links it, the research screen opened from the home page's button.
class ResearchTest : public economytest::EconomyPagesTest {
protected:
    // Opens the game and attaches the research logic.
    void Launch();
    // Closes the game (it saves), lets `awaySeconds` pass, opens it again.
    void RelaunchGame(double awaySeconds);
    // The game killed at this instant: what is on disk stays, what the
    // background writer still holds is lost, no quit hook runs.
    DiskAtKill KillNow() const;
    // Opens the game again on what the kill left, `awaySeconds` later; with
    // `holdSaves`, the saves of the new launch are held from its start.
    void RelaunchAfterKill(const DiskAtKill& disk, double awaySeconds, bool holdSaves = false);
    // Holds every save write from now on (see HeldSaveWrites); released by
    // ReleaseSaves, a relaunch or the end of the test.
    void HoldSaves();
    void ReleaseSaves();
    // Every save handed over is on disk, and the game has had a frame to see it.
    void SavesOnDisk();
    void TearDown() override;
    // Taps the home page's research button and waits for the screen.
    void OpenResearch();
    // Taps a tier's button and waits for the cards to land.
    ::testing::AssertionResult Draw(const std::string& button);
    // The card in slot 1..3 of the draw ("" when the slot is empty).
    std::string CardPath(int slot) const;

    ResearchData* Research() const;
    ::ResearchLogic* Logic() const;
    PanelScripts::ResearchPanel* Screen() const;
    PanelScripts::ResearchChoose* Choose() const;
    PanelScripts::ResearchedList* List() const;
    // Points stop growing (from now on, and after each open), so that charges read exactly.
    void HoldGrowth();
    // Sets the research points and refreshes the screen.
    void SetPoints(float points);
    // The saved research record, as written.
    std::string SavedResearch(const std::string& key) const;

    bool holdGrowth_ = false;
    std::unique_ptr<HeldSaveWrites> heldSaves_;
    static constexpr const char* kScreen = "ResearchPanel/";
    static constexpr const char* kChoose = "ResearchChoose/";
};

}  // namespace researchtest
