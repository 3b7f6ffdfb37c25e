#pragma once
// What the start-up tests share: the device and steady clocks moved with the
// frames, a network clock on the loopback address, the two start-up popups
// as a test sees them, and the real scenes of a launch on the manual clock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "game/support/GameTest.h"

namespace engine {
class GameObject;
}

namespace startuptest {

// Public sites stand-in on 127.0.0.1: "/date" answers with a Date header
// for the time the test sets, "/nodate" without one, "/error" with 503.
class NetworkClock {
public:
    NetworkClock();
    ~NetworkClock();
    bool Ready() const;
    std::string Url(const char* path) const;
    void SetSeconds(int64_t s) { seconds_ = s; }
    int Requests() const { return requests_; }
    // While held, "/date" answers only once released (or after 15 real
    // seconds): the game's check is then still under way.
    void Hold(bool held);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<int64_t> seconds_{0};
    std::atomic<int> requests_{0};
};

// The offline popup and the story panel as the start-up reaches them. The
// popup pays as the real one must: its claim waits until the start-up says
// the offer may be claimed, and it pays once.
struct FakePopups {
    struct Shown {
        double gold;
        float research;
        float seconds;
        bool cheat;
    };
    std::vector<Shown> offline;
    bool claimable = true;
    std::vector<bool> claimableHistory;
    bool dismissed = false;
    int storyShows = 0;
    engine::GameObject* story = nullptr;

    // Fills the start-up's slots with this popup and story.
    void Install();
    // Claims the offer shown last: adds its gold and research points once
    // and saves; refused (false) while the offer waits or after a dismissal.
    bool Claim();
    void Close() { dismissed = true; }
    // The story ends as the real one does: flag set, settings saved, hidden.
    void FinishStory();
};

class StartupTest : public testsupport::GameTest {
protected:
    static constexpr int64_t kStart = 1'700'000'000;  // device clock at the first launch

    void SetUp() override;
    void TearDown() override;

    // Frames of `dt` seconds; the device clock moves with them.
    void Frames(int n, float dt = 1.0f / 60.0f);
    // Frames with short real pauses until `done` holds (a network peer or
    // the platform's worker may be involved); false after `limitSeconds`
    // of game time.
    template <class F>
    bool StepUntil(F&& done, float limitSeconds = 30.0f);
    // Short frames with short real pauses while a peer on the loopback
    // address answers; false after 20 real seconds.
    bool WaitForNetwork(const std::function<bool()>& done);

    // A new process on the same data folder: nothing survives but files.
    void NewProcess();
    // An orderly quit (pause and quit hooks run), then a new process.
    void QuitAndRelaunch();
    // A kill: objects go without their quit hooks, then a new process.
    void KillAndRelaunch();

    // The settings override of every launch: the platform stand-in and the
    // network-clock sites.
    void UseSites(const std::vector<std::string>& sites);

    // Loads the boot scene; the login gate runs on the next frames.
    void Boot();
    // Boots, logs in when the login button shows, and runs until the main
    // screen is open (or fails the test).
    void LaunchToMainScreen(bool finishStory = true);
    bool MainScreenOpen() const;
    // With the real panels on a new save: boots, logs in and runs until the
    // opening story is up (or fails the test).
    void LoginToTheStory();
    // Lets the platform stand-in answer and the main loop take the answer.
    void PumpPlatform();

    engine::ManualDeviceClock clock_{kStart * 1000};
    // The machine's steady clock: real time played, moved by every frame
    // whatever the device clock does.
    engine::ManualMonotonicClock steady_;
    // Whether Frames() moves the device clock (off: "now" stays where the test put it).
    bool clockFollowsFrames_ = true;
    // Whether launches use the real story and offline panels instead of the fakes.
    bool realPanels_ = false;
    FakePopups popups_;
    std::vector<std::string> sites_;
    std::unique_ptr<engine::LogCapture> log_;
};

template <class F>
bool StartupTest::StepUntil(F&& done, float limitSeconds) {
    const int frames = static_cast<int>(limitSeconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

}  // namespace startuptest
