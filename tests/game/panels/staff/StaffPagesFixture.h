#pragma once
#include <string>

#include "game/panels/production/EconomyPagesFixture.h"

class People_Middle;
class PeopleMgrPage;
class TrainPlane;
class BaseResource;
class PeopleData;
class TrainData;

namespace stafftest {

// The staff tab on the real simulation (the economy pages' fixture): the
// shipped tables and a save in the test's data folder, the managers the game
// manager makes, and paths of the staff page and its dialogs.
class StaffPagesTest : public economytest::EconomyPagesTest {
protected:
    static inline const std::string kPage = "People_Middle/";
    static inline const std::string kRows = "People_Middle/PeopleBuySell/PeopleScroll/Viewport/ProductManager/";
    static inline const std::string kTrain = "TrainPlane/Frame/Content/";
    static inline const std::string kHr = "PeopleMgrPage/Frame/Content/";

    // Past the tutorial with the first five products unlocked at level 30
    // (every HR feature open), the guide box of the page already seen, and
    // `trainees` places waiting for training.
    void Given(int trainees = 0, bool introduced = true);
    // Opens the game and brings the staff tab on screen.
    void OpenStaff();
    // As a player leaves: the game pauses (its hooks save), then `awaySeconds`
    // pass on the device clock, then it opens again on the same save.
    void PauseAndRelaunch(double awaySeconds);

    People_Middle* Page() const;
    PeopleMgrPage* Hr() const;
    TrainPlane* Training() const;
    PeopleData& People();
    TrainData& Train();
    ::BaseResource& Money();

    bool Interactable(const std::string& path) const;
    // Opens the HR popup from the staff page's job entry k (1 to 3).
    ::testing::AssertionResult OpenHr(int k);
    // Holds the button down for `seconds` of game time, then lets go.
    ::testing::AssertionResult Hold(const std::string& path, float seconds);
    // The scroll view of the departments brings the row into view.
    void RevealRow(const std::string& row);
    // Effects of that clip playing now (a click lasts a few frames).
    static int Playing(const std::string& clip);
    // The notice on screen ("" without one).
    static std::string Notice();
};

}  // namespace stafftest
