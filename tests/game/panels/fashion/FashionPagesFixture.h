#pragma once
#include <string>
#include <vector>

#include "game/panels/production/EconomyPagesFixture.h"

class Fashion_Middle;
class FashionDesign;
class FashionDesignData;
class FashionLogic;

namespace fashiontest {

inline const std::string kPage = "Fashion_Middle/";
inline const std::string kDesign = "Fashion_Middle/FashionDesign/";
inline const std::string kPlane = "Fashion_Middle/FashionDesign/DesignPlane/";
inline const std::string kBook = "Fashion_Middle/FashionBook/";
inline const std::string kBoost = "DesignAdBoost/Frame/";
inline const std::string kResult = "FashionResult/";

// The fashion page on the real simulation and the shipped tables: the
// economy pages' game (a new save in the test's data folder, the ad
// stand-in with videos of no length, the device clock following the frame
// clock, so the design timers run with the frames) with the design system
// open and the fashion tab on screen.
class FashionPagesTest : public economytest::EconomyPagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The save's state before the game opens: the first `lines` production
    // lines unlocked, the staff and diamonds the player has.
    void Given(int lines, int people, int diamonds);
    // Closes the game (it saves) and loads the save again, not yet opened.
    void Restart();
    // Opens the game and switches to the fashion tab.
    void OpenFashion();

    Fashion_Middle* Page() const;
    FashionDesign* Design() const;
    FashionLogic* Logic() const;
    std::vector<FashionDesignData>& Designs() const;
    // The design record of garment `fashionId` at stage `stage` (from 0).
    FashionDesignData& Stage(int fashionId, int stage) const;
    // Marks the record as started `elapsed` seconds ago for `total` seconds
    // (the save's state: the logic restores it when the page is made).
    void StartedAgo(FashionDesignData& d, double total, double elapsed) const;
    // The company's staff, as the staff page counts it.
    void SetPeople(int people) const;
    // Device clock now, in whole seconds.
    int64_t NowSeconds() const;

    std::string BeginLabel() const;
    bool Interactable(const std::string& path) const;
    // The design records as written in the save file.
    std::string SavedDesign(int id) const;
    // Finish-tip announcements raised since the test began.
    int finishAnnouncements_ = 0;
    void CountAnnouncements();
};

}  // namespace fashiontest
