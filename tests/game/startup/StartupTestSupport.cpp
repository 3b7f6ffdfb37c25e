/*
 * Runs whole launches of the game inside one test process, on clocks the test moves and against a
 * small HTTP server on the loopback address. NewProcess tears the engine down and registers
 * everything again, so a launch starts from files alone; Boot and LaunchToMainScreen then load the
 * scenes and step frames until the wanted state is reached. Frames is the one place where the
 * steady clock moves with play, and the other helpers wait through it. The fake popups plug into
 * the StartupPopups slots and record what the start-up asks of them, for the test to check or
 * claim.
 */
#include "game/startup/StartupTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ctime>

#include <fmt/format.h>
#include <gtest/gtest.h>

#ifdef CC_HAVE_HTTPLIB
#include <httplib.h>
#endif

#include "engine/assets/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiTestDriver.h"
#include "game/company/CompanyStore.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/SingletonRegistry.h"
#include "game/panels/GamePanelComponents.h"
#include "game/services/GameSDKManager.h"
#include "game/panels/menus/StoryPanel.h"
#include "game/startup/Main.h"
#include "game/startup/StartupPopups.h"
#include "game/startup/StartupScenes.h"
#include "game/support/UiTestDriver.h"
#include "sdk/platform/LocalPlatformSdk.h"

namespace startuptest {

// ---- network clock ------------------------------------------------------------

#ifdef CC_HAVE_HTTPLIB
struct NetworkClock::Impl {
    httplib::Server server;
    int port = -1;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};

NetworkClock::NetworkClock() : impl_(std::make_unique<Impl>()) {
    // Formats the time at the moment of the call, so a SetSeconds made while a request is held is
    // what that request finally answers with. The tm is local because the server's own threads run
    // this.
    auto date = [this] {
        std::time_t t = static_cast<std::time_t>(seconds_.load());
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[64];
        std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
        return std::string(buf);
    };
    // One request per connection, so no server thread stays behind on an idle connection when the
    // server is stopped.
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.Get("/date", [this, date](const httplib::Request&, httplib::Response& res) {
        // Counted before the wait, so a request still being held already shows in Requests().
        ++requests_;
        {
            std::unique_lock<std::mutex> lock(impl_->mutex);
            // The result is ignored on purpose: after 15 seconds the answer goes out even if
            // nobody released it.
            impl_->released.wait_for(lock, std::chrono::seconds(15), [this] { return !impl_->held; });
        }
        res.set_header("Date", date());
        res.set_content("ok", "text/plain");
    });
    impl_->server.Get("/nodate", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        res.set_content("ok", "text/plain");
    });
    // Binding here, before the thread starts, means the port is known as soon as the constructor
    // returns. A failed bind gives a negative port, which Ready() reports.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void NetworkClock::Hold(bool held) {
    {
        // The flag changes under the mutex so that a handler cannot test it, miss the notify and
        // then sleep on.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->held = held;
    }
    impl_->released.notify_all();
}

NetworkClock::~NetworkClock() {
    // Releases first, since stopping and joining would otherwise wait for a held handler to reach
    // its 15 seconds.
    Hold(false);
    impl_->server.stop();
    impl_->thread.join();
}

bool NetworkClock::Ready() const { return impl_->port > 0 && impl_->server.is_running(); }
std::string NetworkClock::Url(const char* path) const { return fmt::format("http://127.0.0.1:{}{}", impl_->port, path); }
#else
// Without the HTTP library Ready() is false, so a test that asserts it stops there instead of
// waiting for answers that cannot come.
struct NetworkClock::Impl {};
NetworkClock::NetworkClock() = default;
void NetworkClock::Hold(bool) {}
NetworkClock::~NetworkClock() = default;
bool NetworkClock::Ready() const { return false; }
std::string NetworkClock::Url(const char*) const { return {}; }
#endif

// ---- popups -------------------------------------------------------------------

void FakePopups::Install() {
    // The slots capture this object's address, so it must stay where it is while they are
    // installed. NewProcess assigns a fresh value into the same member, which keeps the address.
    auto& slots = StartupPopups::Get();
    slots.showStoryPanel = [this] {
        ++storyShows;
        if (!story) story = engine::GameObject::Create("StoryPanel");
        story->SetActive(true);
    };
    // The pointer can outlast the object when its scene goes, hence the IsAlive check before
    // asking whether it is active.
    slots.isStoryPanelActive = [this] { return story && story->IsAlive() && story->activeInHierarchy(); };
    slots.showOfflineReward = [this](double gold, float research, float seconds, bool cheat) {
        offline.push_back({gold, research, seconds, cheat});
    };
    slots.isOfflineRewardDismissed = [this] { return dismissed; };
    slots.setOfflineRewardClaimable = [this](bool on) {
        claimable = on;
        claimableHistory.push_back(on);
    };
}

bool FakePopups::Claim() {
    // Only the last offer counts: after a device offer for 7200 s and a network offer for 7205 s,
    // the second is paid. An offer with the cheat flag is refused even when claimable.
    if (offline.empty() || dismissed || !claimable || offline.back().cheat) return false;
    SaveLoadDatas* store = CompanyStore();
    if (!store || !store->BaseResource()) return false;
    store->BaseResource()->goldNum += offline.back().gold;
    if (ResearchData* r = store->ResearchData()) r->researchPoint += offline.back().research;
    store->SaveBaseResource();
    dismissed = true;
    return true;
}

void FakePopups::FinishStory() {
    if (SaveLoadDatas* store = CompanyStore(); store && store->SettingData()) {
        store->SettingData()->hasShownStory = true;
        store->SaveSettingData();
    }
    if (story) story->SetActive(false);
}

// ---- launches -----------------------------------------------------------------

void StartupTest::SetUp() {
    GameTest::SetUp();
    log_ = std::make_unique<engine::LogCapture>();
    UseSites({});
    NewProcess();
}

void StartupTest::TearDown() {
    // The log capture goes last, so it still covers the base class's teardown.
    GameTest::TearDown();
    log_.reset();
}

void StartupTest::UseSites(const std::vector<std::string>& sites) {
    sites_ = sites;
    std::string list;
    // Sites are joined as quoted JSON strings without escaping, so a site must not contain quotes
    // or backslashes. An empty list gives an empty array.
    for (const auto& s : sites) list += (list.empty() ? "\"" : ", \"") + s + "\"";
    WriteUserSettings("{ \"networkTimeSites\": [" + list + R"(],
        "standIn": { "displayName": "小林", "complianceCode": 500, "adVideoSeconds": 0 } })");
}

void StartupTest::NewProcess() {
    // The old engine goes down before the singletons and application state are reset, and paths
    // are set again after that reset. The two manual clocks are left alone, so time runs on across
    // launches.
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    engine::Application::Reset();
    engine::Application::SetPersistentDataPath(dataDir_.path());
    engine::Application::SetStreamingAssetsPath(CC_STREAMING_DIR);
    engine::Application::SetHeadless(true);
    engine::Preferences::ResetForTests();
    // The counters and recorded offers start again with each launch, so a test must read them
    // before it relaunches.
    popups_ = FakePopups();
    if (!realPanels_) popups_.Install();
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGamePanelComponents();
    RegisterStartupScenes();
    engine::RendererOptions options;
    options.width = 540;
    options.height = 960;
    ASSERT_TRUE(engine::Renderer::StartHeadless(options));
}

void StartupTest::QuitAndRelaunch() {
    engine::Application::SetPaused(true);
    engine::Application::Quit();
    Frames(1);
    NewProcess();
}

void StartupTest::KillAndRelaunch() { NewProcess(); }

void StartupTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Engine::Step(dt);
        // Milliseconds are truncated: a frame of 1/60 s moves the clocks 16 ms, so 3600 frames
        // make 57.6 s, not 60. Tests that compare stamps need that slack. A dt under a millisecond
        // would not move the clocks at all.
        steady_.AdvanceMillis(static_cast<int64_t>(dt * 1000.0f));
        if (clockFollowsFrames_) clock_.AdvanceMillis(static_cast<int64_t>(dt * 1000.0f));
    }
}

bool StartupTest::WaitForNetwork(const std::function<bool()>& done) {
    // The limit is in real time because the peer answers in real time. Each pass moves the game
    // clocks by 1 ms and sleeps at least as long, so waiting adds little game time to the offline
    // seconds under test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frames(1, 0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void StartupTest::PumpPlatform() {
    Frames(6);
    if (GameSDKManager* front = GameSDKManager::Instance())
        if (auto* local = front->LocalSdk()) local->WaitIdle();
    Frames(2);
}

void StartupTest::Boot() {
    ASSERT_TRUE(engine::SceneManager::LoadScene(startup::BOOT_SCENE));
    PumpPlatform();
}

void StartupTest::LoginToTheStory() {
    Boot();
    testsupport::UiTestDriver ui;
    ASSERT_TRUE(ui.Click("BootScreen/LoginPanel/LoginBtn")) << ui.last();
    PumpPlatform();
    // Looks for the StoryPanel component. The fake story is a bare object with only that name, so
    // this needs realPanels_ set before NewProcess.
    ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<StoryPanel>() != nullptr; }, 20))
        << "the story never showed";
}

bool StartupTest::MainScreenOpen() const {
    Main* main = engine::FindObjectOfType<Main>();
    return main && main->IsMainScreenOpen();
}

void StartupTest::LaunchToMainScreen(bool finishStory) {
    Boot();
    // The button shows only when no account is stored, so later launches on the same data folder
    // skip the login.
    if (engine::GameObject* login = engine::UiTestDriver::FindByPath("BootScreen/LoginPanel/LoginBtn");
        login && login->activeInHierarchy()) {
        engine::UiTestDriver driver;
        auto r = driver.Click("BootScreen/LoginPanel/LoginBtn");
        ASSERT_TRUE(r) << r.message();
        PumpPlatform();
    }
    ASSERT_TRUE(StepUntil([this, finishStory] {
        // Checked before each frame, so the story is ended as soon as it shows. With finishStory
        // false an open story keeps the main screen closed and the wait fails, which is how a test
        // shows that no story came.
        if (finishStory && popups_.story && popups_.story->activeInHierarchy()) popups_.FinishStory();
        return MainScreenOpen();
    })) << "the main screen never opened";
}

}  // namespace startuptest
