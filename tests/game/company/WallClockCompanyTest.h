#pragma once
// Support for the company tests whose features run on the wall clock: a
// device clock moved by hand, seconds of play in which it moves with the
// frames, and relaunches with time spent away in between.
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "game/company/CompanyTest.h"

namespace companytest {

class WallClockCompanyTest : public CompanyTest {
protected:
    // Wall-clock seconds pass while the game runs, one frame a second.
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock_.AdvanceSeconds(1);
            Frames(1, 1.0f);
        }
    }
    // The game goes to the background and is closed, `awaySeconds` pass,
    // and it is started again with the store loaded. Components made by the
    // test are gone: OnRelaunch lets the fixture forget them.
    void Relaunch(int64_t awaySeconds = 0) {
        engine::Application::SetPaused(true);
        Restart();
        clock_.AdvanceSeconds(static_cast<double>(awaySeconds));
        OnRelaunch();
        store_ = Load();
    }
    virtual void OnRelaunch() {}

    engine::ManualDeviceClock clock_;
};

}  // namespace companytest
