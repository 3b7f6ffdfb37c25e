#pragma once
#include <string>

#include "game/panels/production/EconomyPagesFixture.h"

class ResearchLogic;
class ResearchData;
namespace PanelScripts {
class ResearchChoose;
class ResearchPanel;
class ResearchedList;
}  // namespace PanelScripts

namespace researchtest {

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
    static constexpr const char* kScreen = "ResearchPanel/";
    static constexpr const char* kChoose = "ResearchChoose/";
};

}  // namespace researchtest
