#pragma once
#include "support/TestSupport.h"

namespace testsupport {

// Every game test starts with no manager created: the engine is reset (as in
// EngineTest) and every singleton the previous test made is forgotten (plain
// managers destroyed, component singletons unregistered, quitting flags
// cleared), before and after the test. The logic's notices show on the tip
// panel, as in the game; a test may put its own in their place.
//
// The data folder gets a settings override with no network-clock sites, so
// nothing reaches the network and the wall-clock timers use the device
// clock; a test that wants sites writes its own override before the timer
// manager is first used.
class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the user settings override (a JSON object) into the data folder.
    void WriteUserSettings(const std::string& json);
};

}  // namespace testsupport
