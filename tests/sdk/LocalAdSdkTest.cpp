/*
 * Runs the local rewarded-ad service against a recording listener and compares the events each
 * show raises. Events come on the service's worker thread while the video itself advances with
 * engine frames, so the tests step frames first, then wait for the worker to fall idle, and only
 * then read the recorder. A used-up ad is loaded again by itself, which adds a "loaded" at the end
 * of a finished show.
 */
#include "sdk/ads/LocalAdSdk.h"

#include <cstdlib>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "sdk/common/SdkError.h"
#include "support/TestSupport.h"

namespace {

using sdk::ads::AdEvent;
using sdk::ads::LocalAdSdk;

// Every event with the thread it came on.
struct Recorder : sdk::ads::RewardedVideoListener {
    // Guards the two lists and the flag, since Note runs on the worker thread while the test takes
    // the events.
    std::mutex m;
    std::vector<std::string> events;
    std::vector<uint64_t> shows;
    // Not cleared by Take, so one check at the end of a test covers all its events.
    bool onMainThread = false;
    // Set on construction, so the recorder has to be made on the test's own thread.
    std::thread::id main = std::this_thread::get_id();
    void Note(const char* name, const AdEvent& e) {
        std::lock_guard lock(m);
        events.push_back(name);
        shows.push_back(e.showId);
        if (std::this_thread::get_id() == main) onMainThread = true;
    }
    void onReward(const AdEvent& e) override { Note("reward", e); }
    void onAdLoad(const AdEvent& e) override { Note("loaded", e); }
    void onAdLoadFail(const AdEvent& e) override { Note("loadFailed", e); }
    void onAdVideoStart(const AdEvent& e) override { Note("started", e); }
    void onAdVideoEnd(const AdEvent& e) override { Note("ended", e); }
    void onAdVideoPlayFail(const AdEvent& e) override { Note("playFailed", e); }
    void onAdClick(const AdEvent& e) override { Note("clicked", e); }
    void onAdVideoClosed(const AdEvent& e) override { Note("closed", e); }
    // Empties both lists together, so an index means the same event in each.
    std::vector<std::string> Take() {
        std::lock_guard lock(m);
        auto out = events;
        events.clear();
        shows.clear();
        return out;
    }
};

class LocalAdSdkTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Renderer::StartHeadless());
        ads = std::make_unique<LocalAdSdk>(sdk::ads::LocalAdOptions{0});
        recorder = std::make_shared<Recorder>();
        ads->SetListener(recorder);
        ads->Init("a6000000000001", "a5105974b62bf67d9a702206f0f239511");
    }
    void TearDown() override {
        // The service goes before the engine, since its video is built from engine objects.
        ads.reset();
        EngineTest::TearDown();
    }
    void Load() {
        ads->AddAutoLoad(kPlacement);
        ads->WaitIdle();
        ASSERT_TRUE(ads->IsReady(kPlacement));
        // Drops the "loaded" event, so a test's list starts with its show.
        recorder->Take();
    }
    static constexpr const char* kPlacement = "b1a2b3c4d5e6f7";
    std::unique_ptr<LocalAdSdk> ads;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(LocalAdSdkTest, EachShowOutcomeRaisesItsEventsInOrderFromTheWorkerThread) {
    using Outcome = LocalAdSdk::ShowOutcome;
    struct Case {
        const char* name;
        Outcome outcome;
        bool closeEarly;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"watched", Outcome::Watch, false, {"started", "ended", "reward", "closed"}},
        {"closed early", Outcome::Watch, true, {"started", "closed"}},
        {"fails to play", Outcome::PlayFail, false, {"playFailed"}},
        {"reward twice", Outcome::DoubleReward, false, {"started", "ended", "reward", "reward", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        ads->SetNextShowOutcome(c.outcome);
        const uint64_t show = ads->Show(kPlacement);
        // (A video that cannot play starts its reload at once.)
        if (c.outcome != Outcome::PlayFail) {
            EXPECT_FALSE(ads->IsReady(kPlacement)) << "a shown ad is used up";
        }
        if (c.closeEarly) ads->CloseVideoEarly();
        Frames(1);
        ads->WaitIdle();
        // Read before Take, which empties the show ids as well. The worker is idle here, so
        // nothing is being added to the list.
        const uint64_t firstShow = recorder->shows.empty() ? 0 : recorder->shows.front();
        std::vector<std::string> events = recorder->Take();
        // The reload after the show comes last.
        ASSERT_FALSE(events.empty());
        // For "watched" the list is started, ended, reward, closed, loaded; without its last entry
        // it matches the case.
        EXPECT_EQ(events.back(), "loaded");
        events.pop_back();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(firstShow, show) << "events name their show";
        EXPECT_FALSE(ads->IsVideoShowing());
    }
    EXPECT_FALSE(recorder->onMainThread);
}

TEST_F(LocalAdSdkTest, RefusedShowsThrowAndLoadsMayFail) {
    EXPECT_THROW(ads->Show(kPlacement), sdk::SdkError) << "nothing loaded";
    // One failure is scripted and the first load uses it up, so Load() below succeeds.
    ads->FailNextLoads(1);
    ads->AddAutoLoad(kPlacement);
    ads->WaitIdle();
    EXPECT_EQ(recorder->Take(), std::vector<std::string>{"loadFailed"});
    EXPECT_FALSE(ads->IsReady(kPlacement));
    Load();
    ads->SetNextShowOutcome(LocalAdSdk::ShowOutcome::ShowThrows);
    EXPECT_THROW(ads->Show(kPlacement), sdk::SdkError);
    EXPECT_TRUE(ads->IsReady(kPlacement)) << "a refused show uses nothing up";
    // No load comes between the refused show and this one, which plays the same ad. With no frame
    // stepped its video is still up, so the next call is refused.
    ads->Show(kPlacement);
    EXPECT_THROW(ads->Show(kPlacement), sdk::SdkError) << "one video at a time";
}

TEST_F(LocalAdSdkTest, TheVideoCountsDownOnScreenAndItsButtonsWork) {
    ads->SetVideoSeconds(3);
    Load();
    ads->Show(kPlacement);
    ASSERT_TRUE(ads->IsVideoShowing());
    auto text = [&](const char* path) { return ads->Video().Find(path)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("Screen/Seconds"), "3");
    // 66 frames of 1/60 s make 1.1 s, leaving 1.9 s of the 3, which the label rounds up to 2.
    Frames(66, 1.0f / 60);  // a little over a second
    EXPECT_EQ(text("Screen/Seconds"), "2");
    EXPECT_EQ(text("Countdown/Label"), "2 秒后获得奖励");
    if (const char* dir = std::getenv("CC_SCREENSHOT_DIR")) {
        EXPECT_TRUE(engine::Renderer::SaveScreenshot(std::filesystem::path(dir) / "ad-video.png"));
    }

    engine::UiTestDriver driver;
    auto more = driver.Click("AdVideoCanvas/AdVideo/LearnMoreBtn");
    ASSERT_TRUE(more) << more.message();
    auto close = driver.Click("AdVideoCanvas/AdVideo/CloseBtn");
    ASSERT_TRUE(close) << close.message();
    Frames(1);
    ads->WaitIdle();
    // Closing with time left skips "ended" and "reward".
    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"started", "clicked", "closed", "loaded"}));
    EXPECT_FALSE(ads->IsVideoShowing());
}

TEST_F(LocalAdSdkTest, AReplacedListenerHearsNothingMore) {
    Load();
    ads->Show(kPlacement);
    ads->WaitIdle();
    recorder->Take();  // the start, raised before the replacement
    ads->SetListener(nullptr);
    // This frame would bring the rest of the show's events to a listener still in place.
    Frames(1);
    ads->WaitIdle();
    EXPECT_TRUE(recorder->Take().empty());
}

}  // namespace
