// The settings panel through the real panel and the real settings file:
// sliders dragged, shake switched, the file written on hide and read on
// show, volumes kept in range, links and the group number from the
// settings, gift codes redeemed from the input field.
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GameSettings.h"
#include "game/framework/JsonMgr.h"
#include "game/panels/menus/MenuPanelTest.h"
#include "game/panels/menus/SettingPanel.h"
#include "support/RefusedReads.h"

namespace menutest {
namespace {

using Driver = testsupport::UiTestDriver;
const std::string C = "SettingPanel/Frame/Content/";
const std::string kMusicKnob = C + "MusicRow/MusicBg/MusicSlider";
const std::string kSoundKnob = C + "SoundRow/SoundBg/SoundSlider";

// Fixture that opens the real panel but catches what would leave the game: opened links are
// collected in a list and the clipboard is a string. Tests can therefore check both without a
// browser or the system clipboard.
class SettingPanelTest : public MenuPanelTest {
protected:
    void SetUp() override {
        MenuPanelTest::SetUp();
        engine::Application::PlatformHooks hooks;
        // Returns true to report the link as opened, so the panel goes on as it would after a
        // success.
        hooks.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        hooks.setClipboard = [this](const std::string& text) { clipboard = text; };
        hooks.getClipboard = [this] { return clipboard; };
        engine::Application::SetPlatformHooks(hooks);
    }
    // Shows the panel and waits up to 60 frames for the manager to hand it over. The pointer is
    // cleared first, so one left from an earlier show is not taken for the new panel; if the panel
    // never comes the result is null, which the tests assert on.
    SettingPanel* Show() {
        UIMgr::Instance()->ShowPanel<SettingPanel>(E_UILayer::UpMostTop);
        panel = nullptr;
        for (int i = 0; i < 60 && !panel; ++i) {
            ui.Frames(1);
            UIMgr::Instance()->GetPanel<SettingPanel>([this](SettingPanel* p) { panel = p; });
        }
        return panel;
    }
    // Hides without destroying. The panel object and what it remembers live on to the next show,
    // unlike HidePanel with true, which the tests use to get a fresh one.
    void Hide() { UIMgr::Instance()->HidePanel<SettingPanel>(); }
    static std::filesystem::path File() { return JsonMgr::DataFilePath(SettingPanel::kFileName); }
    // Reads the file back through the same manager and format the panel uses, independent of what
    // the panel holds in memory.
    static std::vector<SettingData> Written() {
        return JsonMgr::Instance()->LoadData<std::vector<SettingData>>(SettingPanel::kFileName, JsonType::ObjectMapper);
    }
    // The knob's position from the centre of its track. The track is 560 wide and stands for
    // volumes 0 to 2, so x is (volume - 1) / 2 * 560: volume 0 lies at -280, 1 at 0 and 2 at 280.
    static float KnobX(const std::string& path) {
        return dynamic_cast<engine::RectTransform*>(Driver::Find(path)->transform())->anchoredPosition().x;
    }
    engine::InputField* Input() {
        return Driver::Find(C + "GiftRow/GiftCodeInput")->GetComponent<engine::InputField>();
    }
    SettingPanel* panel = nullptr;
    std::vector<std::string> opened;
    std::string clipboard;
};

TEST_F(SettingPanelTest, WithoutAFileTheDefaultsAreShownAndHidingWritesThem) {
    // The defaults are only tested if no earlier run left a file behind.
    ASSERT_FALSE(std::filesystem::exists(File()));
    ASSERT_NE(Show(), nullptr);
    EXPECT_FLOAT_EQ(KnobX(kMusicKnob), 0) << "volume 1 is the centre";
    EXPECT_FLOAT_EQ(KnobX(kSoundKnob), 0);
    EXPECT_TRUE(Driver::IsShown(C + "ShakeRow/ShakeOpen"));
    EXPECT_FALSE(Driver::IsShown(C + "ShakeRow/ShakeClose"));
    EXPECT_EQ(Driver::Text(C + "VersionTmp"), "版本号    " + engine::Application::Version());
    CheckScreenshot("setting-panel");
    ASSERT_TRUE(ui.Click("SettingPanel/Frame/CloseBtn")) << ui.last();
    // The pointer is still usable after closing, since the close button hides the panel and does
    // not destroy it.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    const auto written = Written();
    // The file is a list, but the panel keeps a single record in it, with id 1.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].id, 1);
    EXPECT_FLOAT_EQ(written[0].MusicVolume, 1);
    EXPECT_FLOAT_EQ(written[0].SoundVolume, 1);
    EXPECT_TRUE(written[0].isShakeOn);
}

TEST_F(SettingPanelTest, ChangedHiddenAndShownAgain) {
    ASSERT_NE(Show(), nullptr);
    // Past the right end: 2; past the left end: 0. The knob follows.
    ASSERT_TRUE(ui.Press(kMusicKnob)) << ui.last();
    // From the centre the track ends after 280 units, so 600 goes well past it and the value has
    // to stop at 2.
    ASSERT_TRUE(ui.MoveBy({600, 0}, 6)) << ui.last();
    ASSERT_TRUE(ui.Release()) << ui.last();
    EXPECT_FLOAT_EQ(panel->CurrentSetting().MusicVolume, 2);
    EXPECT_GT(KnobX(kMusicKnob), 250);
    ASSERT_TRUE(ui.Press(kSoundKnob)) << ui.last();
    ASSERT_TRUE(ui.MoveBy({-600, 0}, 6)) << ui.last();
    ASSERT_TRUE(ui.Release()) << ui.last();
    EXPECT_FLOAT_EQ(panel->CurrentSetting().SoundVolume, 0);
    EXPECT_LT(KnobX(kSoundKnob), -250);
    // ShakeOpen is the button visible while shaking is on; clicking it switches shaking off and
    // puts ShakeClose in its place.
    ASSERT_TRUE(ui.Click(C + "ShakeRow/ShakeOpen")) << ui.last();
    EXPECT_FALSE(panel->CurrentSetting().isShakeOn);
    EXPECT_TRUE(Driver::IsShown(C + "ShakeRow/ShakeClose"));
    {
        // The capture covers only the hide, so the message found must come from this save.
        engine::LogCapture log;
        Hide();
        EXPECT_TRUE(log.Contains("[SettingPanel] 保存设置 - 音乐:2.00, 音效:0.00, 震动:False"));
    }
    auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FLOAT_EQ(written[0].MusicVolume, 2);
    EXPECT_FLOAT_EQ(written[0].SoundVolume, 0);
    EXPECT_FALSE(written[0].isShakeOn);

    // The file is read at every show.
    written[0].MusicVolume = 0.5f;
    written[0].isShakeOn = true;
    // Changed while the panel is hidden. If the panel kept its own values at the next show, the
    // volume would still read 2.
    ASSERT_TRUE(JsonMgr::Instance()->SaveData(written, SettingPanel::kFileName, JsonType::ObjectMapper));
    ASSERT_NE(Show(), nullptr);
    EXPECT_FLOAT_EQ(panel->CurrentSetting().MusicVolume, 0.5f);
    // Volume 0.5 is a quarter of the track left of the centre: -0.25 * 560 = -140.
    EXPECT_NEAR(KnobX(kMusicKnob), -0.25f * 560, 0.01f);
    EXPECT_TRUE(Driver::IsShown(C + "ShakeRow/ShakeOpen"));
}

TEST_F(SettingPanelTest, APressOnTheTrackMovesTheKnobThereAndADragFromThereGoesOn) {
    ASSERT_NE(Show(), nullptr);
    const std::string track = C + "MusicRow/MusicBg";
    auto* rt = dynamic_cast<engine::RectTransform*>(Driver::Find(track)->transform());
    const engine::Rect r = rt->WorldBounds();
    // Three quarters along the track, away from the knob at the centre.
    engine::Input::SetMousePosition({r.x + 0.75f * r.width, r.y + 0.5f * r.height});
    // The pointer gets a frame at its new place before the button goes down, so that the press
    // begins there and not at the old position.
    ui.Frames(1);
    engine::Input::SetMouseButton(0, true);
    ui.Frames(1);
    // Three quarters of a range of 0 to 2 is 1.5, and the knob then lies a quarter of the width
    // right of the centre.
    EXPECT_NEAR(panel->CurrentSetting().MusicVolume, 1.5f, 0.02f);
    EXPECT_NEAR(KnobX(kMusicKnob), 0.25f * r.width, 1.0f);
    // Held and dragged back a quarter of the track: the knob follows.
    ASSERT_TRUE(ui.MoveBy({-0.25f * r.width, 0}, 4)) << ui.last();
    engine::Input::SetMouseButton(0, false);
    ui.Frames(1);
    EXPECT_NEAR(panel->CurrentSetting().MusicVolume, 1.0f, 0.02f);
    EXPECT_NEAR(KnobX(kMusicKnob), 0, 1.0f);
    EXPECT_FLOAT_EQ(panel->CurrentSetting().SoundVolume, 1) << "the other slider stays";
}

TEST_F(SettingPanelTest, TheGiftCodeFieldShowsItsCaretWhileTyping) {
    ASSERT_NE(Show(), nullptr);
    ASSERT_TRUE(ui.Click(C + "GiftRow/GiftCodeInput")) << ui.last();
    // Typed text goes to the focused field, so the feed below would prove nothing without this.
    ASSERT_TRUE(Input()->isFocused());
    engine::TextInput::Feed("VIP2024");
    // The text is taken up and the caret placed during a frame; measured before it, the caret
    // would still stand at its old position.
    ui.Frames(1);
    engine::Image* caret = Input()->caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->IsActiveAndEnabled());
    // Just after the typed code, inside the field.
    auto* field = dynamic_cast<engine::RectTransform*>(Input()->transform());
    const engine::Rect box = field->WorldBounds();
    const engine::Rect at = dynamic_cast<engine::RectTransform*>(caret->transform())->WorldBounds();
    // The caret has to lie strictly inside the field on all four sides, so text that pushes it
    // onto the border fails too.
    EXPECT_GT(at.x, box.x);
    EXPECT_LT(at.xMax(), box.xMax());
    EXPECT_GT(at.y, box.y);
    EXPECT_LT(at.yMax(), box.yMax());
    CheckScreenshot("setting-panel-typing");
}

TEST_F(SettingPanelTest, VolumesFromTheFileAreKeptInTheSlidersRange) {
    struct Case {
        const char* text;
        float read;
    };
    // Values above 2 come down to 2, values below 0 come up to 0, and the upper end itself stays
    // as it is.
    const Case cases[] = {{"0.5", 0.5f}, {"5", 2}, {"-1", 0}, {"2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is written by hand, since a save through the panel could already have brought
        // the numbers into range. It replaces what the hide of the previous case wrote.
        testsupport::WriteFile(File(), std::string(R"([{"id":1,"MusicVolume":)") + c.text +
                                           R"(,"SoundVolume":)" + c.text + R"(,"isShakeOn":true,"hasShownStory":false}])");
        ASSERT_NE(Show(), nullptr);
        EXPECT_FLOAT_EQ(panel->CurrentSetting().MusicVolume, c.read);
        EXPECT_FLOAT_EQ(panel->CurrentSetting().SoundVolume, c.read);
        // Half the track is 280; the small extra allows for float rounding.
        EXPECT_LE(std::abs(KnobX(kMusicKnob)), 280.01f) << "the knob stays on its track";
        Hide();
    }
    // A value that is not a number (the mapper refuses it in the file; a
    // record may still carry one) reads as the default.
    EXPECT_FLOAT_EQ(SettingPanel::ClampVolume(std::nanf("")), 1);
    // Infinity is treated like a value that is not a number and gives 1. It is not cut to the
    // upper end 2 as a large finite volume is.
    EXPECT_FLOAT_EQ(SettingPanel::ClampVolume(INFINITY), 1);
}

TEST_F(SettingPanelTest, AFileThatCannotBeWrittenKeepsThePanelWorkingAndIsReportedOnce) {
    // A folder under the file's name makes the write fail on any platform, without changing
    // permissions.
    std::filesystem::create_directories(File());  // a folder where the file should be
    ASSERT_NE(Show(), nullptr);
    ASSERT_TRUE(ui.Click(C + "ShakeRow/ShakeOpen")) << ui.last();
    {
        engine::LogCapture log;
        Hide();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "设置文件无法写入"));
        // The message of a successful save must not appear beside the warning.
        EXPECT_FALSE(log.Contains("保存设置"));
    }
    ASSERT_NE(Show(), nullptr);
    // Nothing could be stored, so the value can only come from the panel object, which survived
    // the hide.
    EXPECT_FALSE(panel->CurrentSetting().isShakeOn) << "the change is kept for this run";
    EXPECT_TRUE(Driver::IsShown(C + "ShakeRow/ShakeClose"));
    // Switches shaking back on, so there is a new change to save and the second failure is a real
    // attempt.
    ASSERT_TRUE(ui.Click(C + "ShakeRow/ShakeClose")) << ui.last();
    {
        engine::LogCapture log;
        Hide();
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "设置文件无法写入")) << "said once";
    }
    // The folder is empty, so remove takes it away and the next hide can create the file.
    std::filesystem::remove(File());
    ASSERT_NE(Show(), nullptr);
    Hide();
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_TRUE(Written()[0].isShakeOn) << "written once the folder allows it";
}

// The player's settings are in the file and the disk only fails to read it
// now: the panel runs on with what it has and never writes over the file.
TEST_F(SettingPanelTest, AFileTheDiskCannotReadNowIsKeptAndNeverWrittenOverThisRun) {
    // Each case wraps the run it is given in an object that makes reads of the settings file fail.
    // The failure lasts as long as that object, so it ends when the wrapper returns and the later
    // steps read normally.
    const struct {
        const char* name;
        std::function<void(const std::function<void()>&)> whileFailing;
    } cases[] = {
        {"an I/O error", [](const std::function<void()>& run) { testsupport::FailingReads eio("tbsettingdata.json"); run(); }},
        {"no permission", [](const std::function<void()>& run) { testsupport::RefusedReads eacces("tbsettingdata.json"); run(); }},
    };
    // Both volumes and the shake differ from the defaults, so a file overwritten with the defaults
    // plus the click below would not compare equal.
    const std::string players = R"([{"id":1,"MusicVolume":0.5,"SoundVolume":0.25,"isShakeOn":false,"hasShownStory":true}])";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(File(), players);
        // Open for the whole case, so the count of one at the end covers both shows and both
        // hides.
        engine::LogCapture log;
        c.whileFailing([this] {
            ASSERT_NE(Show(), nullptr);
            // The file says 0.5; seeing 1 shows that the read really failed.
            EXPECT_FLOAT_EQ(panel->CurrentSetting().MusicVolume, 1) << "the defaults it has";
            EXPECT_EQ(NoticeText(), "设置文件暂时无法读取，本次的更改不会保存") << "the player is told";
            ASSERT_TRUE(ui.Click(C + "ShakeRow/ShakeOpen")) << ui.last();
            Hide();
        });
        // Compared as raw text, so even a rewrite with the same values in another layout would be
        // noticed.
        EXPECT_EQ(testsupport::ReadFile(File()), players);
        // Shown again once the disk reads: the change lives on, the file stays the player's.
        ASSERT_NE(Show(), nullptr);
        EXPECT_FALSE(panel->CurrentSetting().isShakeOn);
        Hide();
        // The disk reads again by now, but a panel that once failed to read must go on leaving the
        // file alone.
        EXPECT_EQ(testsupport::ReadFile(File()), players);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "设置文件暂时无法读取"), 1u) << "said once";
        EXPECT_FALSE(log.Contains("保存设置"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "设置文件无法写入"));
        // A panel made afresh, as in the next run, reads the player's file.
        UIMgr::Instance()->HidePanel<SettingPanel>(true);
        ui.Frames(1);
        ASSERT_NE(Show(), nullptr);
        EXPECT_FLOAT_EQ(panel->CurrentSetting().MusicVolume, 0.5f);
        // Destroyed again so that the next kind of failure meets a panel that has not reported
        // anything yet.
        UIMgr::Instance()->HidePanel<SettingPanel>(true);
        ui.Frames(1);
    }
}

TEST_F(SettingPanelTest, LinksAndTheGroupNumberComeFromTheSettingsAndOnlyWebLinksOpen) {
    ASSERT_NE(Show(), nullptr);
    // The click order gives the order of the collected links, which the comparison below relies
    // on.
    for (const char* b : {"AboutGame", "PrivacyPolicy", "JoinQQ"}) ASSERT_TRUE(ui.Click(C + b)) << ui.last();
    auto* settings = GameSettings::Instance();
    EXPECT_EQ(opened, (std::vector<std::string>{settings->GetString("links.storePage"),
                                                settings->GetString("links.privacyPolicy"),
                                                settings->GetString("links.joinGroup")}));
    for (const auto& url : opened) EXPECT_TRUE(SettingPanel::IsWebLink(url)) << url;
    ASSERT_TRUE(ui.Click(C + "CopyQQ")) << ui.last();
    EXPECT_EQ(clipboard, settings->GetString("links.groupNumber"));
    // An empty shipped number would make the comparison above pass even if nothing had been
    // copied.
    EXPECT_FALSE(clipboard.empty());

    // The user's group overrides key by key: the shipped number is cleared by name.
    WriteUserSettings(R"({ "networkTimeSites": [], "links": { "storePage": "file:///etc/passwd",
                          "privacyPolicy": "ftp://example.com/p", "joinGroup": "HTTPS://example.com/g",
                          "groupNumber": "" } })");
    // The settings are held in memory, so the file just written counts only after a reload. The
    // panel stays open and must ask for the links at each click.
    settings->Reload();
    opened.clear();
    for (const char* b : {"AboutGame", "PrivacyPolicy", "JoinQQ"}) ASSERT_TRUE(ui.Click(C + b)) << ui.last();
    // Of the three links only the web one is opened. Its scheme is in capitals, so the check
    // ignores case, and the link is passed on unchanged.
    EXPECT_EQ(opened, (std::vector<std::string>{"HTTPS://example.com/g"}));
    // The shipped number is still there from the first copy and has to go before an empty result
    // means anything.
    clipboard.clear();
    ASSERT_TRUE(ui.Click(C + "CopyQQ")) << ui.last();
    EXPECT_EQ(clipboard, "") << "no number set: nothing copied";
}

TEST_F(SettingPanelTest, AGiftCodeRedeemedFromTheInputFieldWithEachResultMessage) {
    ASSERT_NE(Show(), nullptr);
    auto* res = Store()->BaseResource();
    // The reward is measured against this count, whatever the player starts with.
    const int diamonds = res->diamondNum;
    const std::string confirm = C + "GiftRow/CodeConfirmBtn";
    EXPECT_FALSE(ui.CanClick(confirm)) << "empty input";
    Input()->SetText("   ");
    EXPECT_FALSE(ui.CanClick(confirm)) << "spaces only";

    struct Case {
        const char* typed;
        const char* message;
        bool cleared;
    };
    // The first entry has spaces around it and small letters, and is still accepted. The second is
    // the same code in capitals and counts as used, so neither case nor spaces make a new code of
    // it. The third is unknown.
    const Case cases[] = {
        {" kaiye2025 ", "兑换成功。获得钻石200个；广告卡5个", true},
        {"KAIYE2025", "兑换码已经使用过了", false},
        {"NOSUCHCODE", "兑换码错误，请再试", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Input()->SetText(c.typed);
        ASSERT_TRUE(ui.Click(confirm)) << ui.last();
        EXPECT_EQ(NoticeTitle(), "兑换码");
        EXPECT_EQ(NoticeText(), c.message);
        // Only a success empties the field; after a refusal the text stays so that the player can
        // correct it.
        EXPECT_EQ(Input()->text().empty(), c.cleared);
        // The button follows the field: disabled once the code is cleared, still clickable while a
        // refused one stands there.
        EXPECT_EQ(ui.CanClick(confirm).ok(), !c.cleared);
    }
    EXPECT_EQ(res->diamondNum, diamonds + 200) << "paid once";
}

}  // namespace
}  // namespace menutest
