#pragma once
// Support for the company tests whose features run on the wall clock:
// relaunches with time spent away in between (the device clock and Play
// are the company fixture's).
#include <cstdint>

#include "engine/core/Application.h"
#include "game/company/CompanyTest.h"

namespace companytest {

class WallClockCompanyTest : public CompanyTest {
protected:
    // The game goes to the background and is closed, `awaySeconds` pass,
    // and it is started again with the store loaded. Components made by the
    // test are gone: OnRelaunch lets the fixture forget them.
    void Relaunch(int64_t awaySeconds = 0) {
        engine::Application::SetPaused(true);
        Restart();
        device_.AdvanceSeconds(static_cast<double>(awaySeconds));
        OnRelaunch();
        store_ = Load();
    }
    virtual void OnRelaunch() {}
};

}  // namespace companytest
