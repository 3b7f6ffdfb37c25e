/*
 * Prepares the menu panel tests and gives them helpers that step the main loop until slow things
 * arrive. Ad work and notices need frames to come through, so the helpers run a bounded number of
 * frames and then read the result. Screenshots are read back from disk and judged by how many
 * different colours they hold.
 */
#include "game/panels/menus/MenuPanelTest.h"

#include <cstdlib>
#include <set>

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/GameSettings.h"
#include "game/panels/common/TipsPanel.h"
#include "game/services/AdManager.h"
#include "game/services/GiftCodeManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace menutest {

// The clock comes first, so the base set-up already runs at the fixed time; kNow is in seconds and
// the clock takes milliseconds. The settings must be written before Reload reads them.
void MenuPanelTest::SetUp() {
    clock = std::make_unique<engine::ManualDeviceClock>(kNow * 1000);
    MainScreenTest::SetUp();
    WriteUserSettings(R"({ "networkTimeSites": [], "standIn": { "adVideoSeconds": 0 } })");
    GameSettings::Instance()->Reload();
    GiftCodeManager::Instance()->Initialize();
}

// The clock goes last, because the base tear-down may still ask for the time.
void MenuPanelTest::TearDown() {
    MainScreenTest::TearDown();
    clock.reset();
}

void MenuPanelTest::StartAds() {
    auto* ads = AdManager::Instance();
    ASSERT_TRUE(archivetest::StepUntil([&] { return ads->IsSDKInitialized(); }));
    SettleAds();
    ASSERT_TRUE(Ads().IsReady("b1a2b3c4d5e6f7"));
}

sdk::ads::LocalAdSdk& MenuPanelTest::Ads() { return *AdManager::Instance()->LocalSdk(); }

// The second pass handles work that the first pass's callbacks started.
void MenuPanelTest::SettleAds() {
    for (int i = 0; i < 2; ++i) {
        ui.Frames(1);
        Ads().WaitIdle();
        ui.Frames(2);
    }
}

namespace {
bool NoticeShows() {
    TipsPanel* tips = TipsPanel::CurrentInstance();
    return tips && tips->gameObject()->activeInHierarchy();
}
}  // namespace

// Stops waiting as soon as a notice shows, and fetches the panel again because it may have arrived
// during the loop.
std::string MenuPanelTest::NoticeTitle() {
    for (int i = 0; i < 30 && !NoticeShows(); ++i) ui.Frames(1);
    TipsPanel* tips = TipsPanel::CurrentInstance();
    return tips && tips->TitleLabel() && tips->gameObject()->activeInHierarchy() ? tips->TitleLabel()->text() : "";
}

std::string MenuPanelTest::NoticeText() {
    for (int i = 0; i < 30 && !NoticeShows(); ++i) ui.Frames(1);
    TipsPanel* tips = TipsPanel::CurrentInstance();
    return tips && tips->DescriptionLabel() && tips->gameObject()->activeInHierarchy()
               ? tips->DescriptionLabel()->text()
               : "";
}

std::string MenuPanelTest::SaveText() const {
    return testsupport::ReadFile(engine::Application::PersistentDataPath() / "gameSave.json");
}

void MenuPanelTest::CheckScreenshot(const std::string& name, size_t minColours) {
    ui.Frames(2);
    const auto file = dataDir_.path() / (name + ".png");
    ASSERT_TRUE(testsupport::UiTestDriver::Screenshot(file));
    engine::ImageLibrary::Register(file.string(), testsupport::ReadFile(file));
    auto image = engine::ImageLibrary::Find(file.string());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 1080);
    ASSERT_EQ(image->height(), 1920);
    const SDL_Surface* s = image->surface;
    // Every seventh pixel each way gives 155 × 275 = 42,625 samples. The mask drops the top byte,
    // so pixels differing only there count as one colour.
    std::set<uint32_t> seen;
    for (int y = 0; y < image->height(); y += 7)
        for (int x = 0; x < image->width(); x += 7) {
            // The pitch is in bytes, so the row is found before the cast to 32-bit pixels.
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            seen.insert(reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF);
        }
    EXPECT_GT(seen.size(), minColours) << name << ": a real picture, not flat boxes";
    if (const char* keep = std::getenv("CC_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace menutest
