/*
 * Drives the production and sales pages on the real main screen and lets a test leave the game and
 * come back later. SetUp writes the settings and installs the clock, and Open then attaches the
 * managers and shows the screen, so SetUp has to run first. Relaunch leaves through the pause and
 * quit hooks, while CrashAndRelaunch puts the data folder back as it was at the kill. Both move
 * the clock offset by the time away and end in LaunchAgain, which runs SetUp and Open once more on
 * the same folder. The remaining methods press, scroll, wait and take pictures.
 */
#include "game/panels/production/EconomyPagesFixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/company/GuideManager.h"
#include "game/company/HrPolicyLogic.h"
#include "game/company/SystemUnlockManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/GameSettings.h"
#include "game/framework/SingletonRegistry.h"
#include "game/panels/main/MainScreenLinks.h"
#include "game/panels/production/Product_Middle.h"
#include "game/panels/sales/Sell_Middle.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace economytest {

// The settings file has to be written before Reload reads it. The clock adds the base, the time
// away so far and the engine's unscaled run time in milliseconds, so 2.5 seconds of frames move it
// by 2500.
void EconomyPagesTest::SetUp() {
    MainScreenTest::SetUp();
    WriteUserSettings(R"({ "networkTimeSites": [], "standIn": { "adVideoSeconds": 0 } })");
    GameSettings::Instance()->Reload();
    engine::DeviceClock::SetSource([this] {
        return clockBaseMs_ + clockOffsetMs_ + static_cast<int64_t>(engine::Time::UnscaledTotalTime() * 1000.0);
    });
}

// The clock source captures this fixture, so it has to be cleared before the fixture goes. It
// stays in place while the base tears down.
void EconomyPagesTest::TearDown() {
    MainScreenTest::TearDown();
    engine::DeviceClock::SetSource({});
}

void EconomyPagesTest::Open() {
    // The HR-policy logic the game manager attaches at each launch, which
    // puts the policies in force back into effect.
    auto* hr = engine::GameObject::Create("GameManager")->AddComponent<HrPolicyLogic>();
    hr->SetEnabled(true);
    hr->RestoreActivePolicies();
    GuideManager::Instance();
    SystemUnlockManager* unlocks = SystemUnlockManager::Instance();
    ASSERT_NE(unlocks, nullptr);
    // The screen asks the real unlock manager whether a system is open, but notices about locked
    // systems are only collected in lockNotices_, where a test can check them.
    auto& links = MainScreenLinks::Get();
    links.systemUnlocks.isSystemUnlocked = [](const std::string& key) {
        return SystemUnlockManager::Instance()->IsSystemUnlocked(key);
    };
    links.systemUnlocks.showSystemUnlockTips = [this](const std::string& key) { lockNotices_.push_back(key); };
    AdManager* ads = AdManager::Instance();
    // Allows up to 600 frames, ten seconds of game time, for the ad SDK to be ready before the
    // screen opens.
    ASSERT_TRUE(archivetest::StepUntil([ads] { return ads->IsSDKInitialized(); }, 1.0f / 60.0f, 600));
    OpenScreen();
    ASSERT_NE(Production(), nullptr);
    ASSERT_NE(Sales(), nullptr);
    ui.Frames(10);
}

void EconomyPagesTest::Relaunch(double awaySeconds) {
    // The pause and quit hooks save at the moment of leaving; the time away
    // starts only after them.
    engine::Application::SetPaused(true);
    engine::Application::Quit();
    // One more frame runs after the quit hook, and the writes are waited for before the clock
    // moves on.
    engine::Engine::Step(1.0f / 60.0f);
    WaitForWrites();
    PassAway(awaySeconds);
    LaunchAgain();
}

void EconomyPagesTest::CrashAndRelaunch(double awaySeconds) {
    // A kill leaves the data folder as it stands: writes already handed to
    // the background writer count (its files are replaced whole), nothing
    // the old run would write on its way out does.
    WaitForWrites();
    // Keyed by the path relative to the folder, so the same names serve for comparing and for
    // writing back.
    std::map<std::filesystem::path, std::string> onDisk;
    const std::filesystem::path folder = dataDir_.path();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) onDisk[entry.path().lexically_relative(folder)] = testsupport::ReadFile(entry.path());
    // Done before the shutdown, while the engine's run time is still that of the old run.
    PassAway(awaySeconds);
    // The old run's objects go (some save as they are destroyed), then the
    // folder is put back as the kill left it.
    engine::Engine::Shutdown();
    SingletonRegistry::ResetAll();
    // The names are collected first and the files removed afterwards, because removing entries
    // during the walk could disturb the iterator.
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) written.push_back(entry.path());
    // Files the old run added on its way out are deleted, and the loop below writes the old bytes
    // back over the rest. That also restores a file that was changed or removed.
    for (const auto& file : written)
        if (!onDisk.count(file.lexically_relative(folder))) std::filesystem::remove(file);
    for (const auto& [name, bytes] : onDisk) testsupport::WriteFile(folder / name, bytes);
    engine::Preferences::ResetForTests();
    LaunchAgain();
}

// The background writer is waited for even when there is no store.
void EconomyPagesTest::WaitForWrites() {
    if (SaveLoadDatas* store = Store()) store->WaitForSaves();
    engine::BackgroundWriter::WaitForAll();
}

// Folds the finished run into the offset, because the next run counts its own time from zero.
// After 12 seconds of play and an hour away the offset grows by 12000 + 3600000 milliseconds, so
// the clock never steps back.
void EconomyPagesTest::PassAway(double awaySeconds) {
    clockOffsetMs_ += static_cast<int64_t>(engine::Time::UnscaledTotalTime() * 1000.0) +
                      static_cast<int64_t>(awaySeconds * 1000.0);
}

// The links are reset before Open fills them again. TearDown is not called, so the clock source
// stays and the offset carries over.
void EconomyPagesTest::LaunchAgain() {
    MainScreenLinks::Reset();
    SetUp();
    Open();
}

// Null when the page's object or its component is not there, which Open uses to check that the
// screen came up.
Product_Middle* EconomyPagesTest::Production() const {
    auto* go = testsupport::UiTestDriver::Find("Product_Middle");
    return go ? go->GetComponent<Product_Middle>() : nullptr;
}

Sell_Middle* EconomyPagesTest::Sales() const {
    auto* go = testsupport::UiTestDriver::Find("Sell_Middle");
    return go ? go->GetComponent<Sell_Middle>() : nullptr;
}

SaveLoadDatas* EconomyPagesTest::Store() const { return SaveLoadDatas::Instance(); }

// Reads what is on disk now, so a save still being written is not seen unless WaitForWrites ran
// first.
std::string EconomyPagesTest::SavedText() const {
    return testsupport::ReadFile(engine::Application::PersistentDataPath() / "gameSave.json");
}

// Plays in steps of a tenth of a second, rounded to the nearest: 2.5 seconds give 25 steps. Each
// step is a touch longer than 0.1, so ten of them come to 1.001 and a one-second timer is not
// missed by a rounding error.
void EconomyPagesTest::Play(double seconds) {
    const int frames = static_cast<int>(seconds * 10 + 0.5);
    for (int i = 0; i < frames; ++i) engine::Engine::Step(0.1001f);
}

::testing::AssertionResult EconomyPagesTest::Tap(const std::string& path) {
    if (auto r = ui.Click(path)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ui.last();
}

::testing::AssertionResult EconomyPagesTest::OpenDialog(const std::string& buttonPath, const std::string& dialog) {
    // A failed tap is handed back with its own message. After it the dialog has 60 frames, one
    // second, to appear.
    if (auto r = Tap(buttonPath); !r) return r;
    if (!archivetest::StepUntil([&] { return testsupport::UiTestDriver::IsShown(dialog); }, 1.0f / 60.0f, 60))
        return ::testing::AssertionFailure() << dialog << " did not open";
    ui.Frames(1);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EconomyPagesTest::DoubleTap(const std::string& path) {
    // Checked once, then the handler is run twice with no frame between, as when a second press
    // arrives before the page has redrawn. The second call goes through even if the first disabled
    // the button.
    if (auto r = ui.CanClick(path); !r) return ::testing::AssertionFailure() << ui.last();
    engine::GameObject* go = testsupport::UiTestDriver::Find(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) return ::testing::AssertionFailure() << "no button at " << path;
    button->onClick.Invoke();
    button->onClick.Invoke();
    return ::testing::AssertionSuccess();
}

void EconomyPagesTest::SettleAds() {
    // Each round gives the request a frame to go out, waits for the SDK and leaves two frames for
    // the result. Repeating it covers work that a result sets off in turn.
    for (int i = 0; i < 3; ++i) {
        ui.Frames(1);
        AdManager::Instance()->LocalSdk()->WaitIdle();
        ui.Frames(2);
    }
}

void EconomyPagesTest::Reveal(const std::string& path, const std::string& scrollPath) {
    engine::GameObject* target = testsupport::UiTestDriver::Find(path);
    engine::GameObject* scrollObject = testsupport::UiTestDriver::Find(scrollPath);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_NE(scrollObject, nullptr);
    auto* scroll = scrollObject->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ui.Frames(1);  // the layout is up to date
    engine::RectTransform* content = scroll->content();
    engine::RectTransform* viewport = scroll->viewport();
    auto* rt = dynamic_cast<engine::RectTransform*>(target->transform());
    ASSERT_TRUE(content && viewport && rt);
    // Where the target's centre sits below the top of the content.
    const engine::Rect r = rt->rect();
    // The centre goes through world space into the content's own space, so it is right however
    // deeply the target is nested.
    const engine::Vec3 centre = rt->TransformPoint(engine::Vec3{r.x + r.width / 2, r.y + r.height / 2, 0});
    const engine::Vec3 local = content->InverseTransformPoint(centre);
    const float fromTop = content->rect().yMax() - local.y;
    const float range = content->rect().height - viewport->rect().height;
    // The content fits into the view, so there is nothing to scroll, and the division below would
    // have no valid range.
    if (range <= 0) return;
    // Aims to put the target in the middle of the view. With a content of 3000, a view of 1000 and
    // a centre 1800 down, the range is 2000 and the wanted top 1800 - 500 = 1300, giving a
    // position of 1 - 0.65 = 0.35. Near either end the clamp holds the list at its edge.
    const float wantedTop = std::clamp(fromTop - viewport->rect().height / 2, 0.0f, range);
    scroll->SetVerticalNormalizedPosition(1.0f - wantedTop / range);
    ui.Frames(2);
}

void EconomyPagesTest::Tab(int n) {
    ASSERT_TRUE(Tap("BottomResource/BottomChoice" + std::to_string(n)));
    ui.Frames(3);
}

std::filesystem::path EconomyPagesTest::Shot(const std::string& name) {
    const auto file = dataDir_.path() / (name + ".png");
    EXPECT_TRUE(testsupport::UiTestDriver::Screenshot(file));
    // When the variable names a folder, a copy is kept there and replaces an older one of the same
    // name. The folder has to exist, or the copy throws.
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return file;
}

testsupport::ScreenPicture EconomyPagesTest::Look(const std::string& name) {
    testsupport::ScreenPicture p = testsupport::ScreenPicture::Read(Shot(name));
    EXPECT_TRUE(p.image) << name;
    // A missing picture is already recorded as a failure above. The guard only keeps the size
    // check from reading a null image, and the caller still gets the result.
    if (p.image) {
        EXPECT_EQ(p.image->width(), 1080);
        EXPECT_GT(p.Colours(), 200u) << name << ": a real picture, not flat boxes";
    }
    return p;
}

}  // namespace economytest
