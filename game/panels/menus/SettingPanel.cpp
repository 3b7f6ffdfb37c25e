/*
 * Lets the player edit one SettingData record in memory and keeps it in step with the sliders, the
 * shake buttons and the settings file. ShowMe finds the controls, wires them once, loads the file
 * unless unsaved_ or fileKept_ forbids it, and then draws; HideMe writes the record back. Dragging
 * a slider changes the record and the audio manager at once, but the file waits for the hide. Gift
 * codes and links go their own way through GiftCodeManager and GameSettings and leave the record
 * alone.
 */
#include "game/panels/menus/SettingPanel.h"

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextGraphic.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/GameSettings.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/menus/MenuWidgets.h"
#include "game/services/GiftCodeManager.h"

namespace {
void Click() { GameAudioMgr::Instance()->PlayNormalClick(); }

// Used when the file yields no record or cannot be read. A volume of 1 puts the knob in the centre
// of its track.
SettingData DefaultSetting() {
    SettingData s;
    s.id = 1;
    s.MusicVolume = 1;
    s.SoundVolume = 1;
    s.isShakeOn = true;
    return s;
}

// Null in gives null out, and so does an object whose transform is not a RectTransform, so a
// control missing from the template ends as an empty Ref that the slider code tests for.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->gameObject()->transform()) : nullptr;
}
}  // namespace

float SettingPanel::ClampVolume(float v) {
    // The test has to come first: NaN compares false with both bounds, so std::clamp would hand it
    // back unchanged. An infinity also becomes 1, while 3 becomes 2 and -0.5 becomes 0.
    if (!std::isfinite(v)) return 1;
    return std::clamp(v, 0.0f, kMaxVolume);
}

bool SettingPanel::IsWebLink(const std::string& url) {
    auto starts = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size()) return false;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for non-ASCII bytes.
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("https://") || starts("http://");
}

bool SettingPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "giftCodeInput") return panelfields::SetRef(giftCodeInput, v);
    if (name == "codeConfirmBtn") return panelfields::SetRef(codeConfirmBtn, v);
    return BasePanel::SetField(name, v);
}

void SettingPanel::ShowMe() {
    // Must run before AttachListeners, which skips controls that are empty and is not run again on
    // later shows.
    FindControls();
    if (!listenersAttached_) {
        listenersAttached_ = true;
        AttachListeners();
    }
    if (!giftCodeInput || !codeConfirmBtn)
        engine::Log::Warning("[SettingPanel] 兑换码相关UI组件未正确引用，兑换码功能将被禁用");
    // After a failed write the settings being edited are newer than the file;
    // a file the disk could not read is not read again this run.
    if (!unsaved_ && !fileKept_) LoadCurrentSettings();
    UpdateUI();
}

void SettingPanel::HideMe() { SaveSettings(); }

// Looks the controls up by their names in the template, again on each show. The gift code input
// and its button are not among them: they come through SetField.
void SettingPanel::FindControls() {
    auto image = [this](const char* name) {
        return engine::Ref<engine::RectTransform>(RectOf(menuwidgets::Optional<engine::Image>(*this, name)));
    };
    auto button = [this](const char* name) {
        return engine::Ref<engine::Button>(menuwidgets::Optional<engine::Button>(*this, name));
    };
    music_.background = image("MusicBg");
    music_.progress = image("MusicProgress");
    sound_.background = image("SoundBg");
    sound_.progress = image("SoundProgress");
    music_.knob = engine::Ref<engine::RectTransform>(RectOf(menuwidgets::Optional<engine::Button>(*this, "MusicSlider")));
    sound_.knob = engine::Ref<engine::RectTransform>(RectOf(menuwidgets::Optional<engine::Button>(*this, "SoundSlider")));
    shakeOpen = button("ShakeOpen");
    shakeClose = button("ShakeClose");
    closeBtn = button("CloseBtn");
    aboutGame = button("AboutGame");
    joinQQ = button("JoinQQ");
    privacyPolicy = button("PrivacyPolicy");
    copyQQ = button("CopyQQ");
    versionTmp = engine::Ref<engine::TextGraphic>(menuwidgets::Optional<engine::TextGraphic>(*this, "VersionTmp"));
}

void SettingPanel::AttachListeners() {
    struct Entry {
        engine::Ref<engine::Button>* button;
        void (SettingPanel::*handler)();
    };
    // Holds the addresses of the Ref members, so a button found by FindControls or set by SetField
    // is read when the loop runs. One that is absent is passed over and the others still work.
    const Entry entries[] = {
        {&closeBtn, &SettingPanel::OnCloseClick},         {&shakeOpen, &SettingPanel::OnShakeOpenClick},
        {&shakeClose, &SettingPanel::OnShakeCloseClick},  {&aboutGame, &SettingPanel::OnAboutGameClick},
        {&joinQQ, &SettingPanel::OnJoinQQClick},          {&privacyPolicy, &SettingPanel::OnPrivacyPolicyClick},
        {&copyQQ, &SettingPanel::OnCopyQQClick},          {&codeConfirmBtn, &SettingPanel::OnCodeConfirmClick},
    };
    for (const Entry& e : entries)
        if (engine::Button* b = e.button->Get()) b->onClick.AddListener(engine::Callback<>::Make(this, e.handler));
    if (engine::InputField* input = giftCodeInput.Get())
        input->onValueChanged.AddListener(engine::Callback<const std::string&>::Make(this, &SettingPanel::OnCodeChanged));

    // Both sliders get the same handlers. The callbacks capture `music` by value and pick the
    // slider from the panel on each event, and they test the Ref first, so they do nothing once it
    // reads null. A slider without a knob gets no track handlers either.
    for (bool music : {true, false}) {
        Slider& s = music ? music_ : sound_;
        engine::RectTransform* knob = s.knob.Get();
        if (!knob) continue;
        engine::Ref<SettingPanel> self(this);
        using T = engine::EventTriggerType;
        UIMgr::AddCustomEventListener(knob, T::BeginDrag, [self, music](engine::PointerEventData&) {
            if (SettingPanel* me = self.Get()) (music ? me->music_ : me->sound_).dragging = true;
        });
        UIMgr::AddCustomEventListener(knob, T::Drag, [self, music](engine::PointerEventData& e) {
            if (SettingPanel* me = self.Get()) me->OnSliderDrag(music, e);
        });
        UIMgr::AddCustomEventListener(knob, T::EndDrag, [self, music](engine::PointerEventData&) {
            if (SettingPanel* me = self.Get()) {
                (music ? me->music_ : me->sound_).dragging = false;
                Click();
            }
        });
        UIMgr::AddCustomEventListener(knob, T::PointerClick, [self, music](engine::PointerEventData& e) {
            SettingPanel* me = self.Get();
            // A click reported while the drag is still on belongs to the release of that drag;
            // EndDrag plays its sound, so handling it here would play a second one.
            if (!me || (music ? me->music_ : me->sound_).dragging) return;
            me->OnSliderDrag(music, e);
            Click();
        });
        // A press on the track moves the knob there at once, as desktop
        // sliders do, and a drag from there goes on moving it.
        if (engine::RectTransform* track = s.background.Get()) {
            auto follow = [self, music](engine::PointerEventData& e) {
                if (SettingPanel* me = self.Get()) me->OnSliderDrag(music, e);
            };
            UIMgr::AddCustomEventListener(track, T::PointerDown, follow);
            UIMgr::AddCustomEventListener(track, T::Drag, follow);
            UIMgr::AddCustomEventListener(track, T::PointerUp, [](engine::PointerEventData&) { Click(); });
        }
    }
}

void SettingPanel::LoadCurrentSettings() {
    auto result = JsonMgr::Instance()->TryLoadData<std::vector<SettingData>>(kFileName, JsonType::ObjectMapper);
    // Kept apart from an empty result on purpose: with an empty list the defaults are used and may
    // be saved on hide, which here would overwrite settings that could still be intact. fileKept_
    // stops both later loads in ShowMe and all writes in SaveSettings.
    if (result.status == JsonLoadStatus::ReadFailed) {
        // The file is there and may be whole: the panel runs on with the
        // settings it has and never writes this run's over the player's.
        fileKept_ = true;
        engine::Log::Error(textformat::Fmt("[SettingPanel] 设置文件暂时无法读取（{0}），文件保持原样，本次运行不会写入设置文件",
                                           result.error));
        // A failure on a later show keeps the settings already in use; the defaults step in only
        // when nothing was loaded before.
        if (!hasSettings_) currentSetting = DefaultSetting();
        hasSettings_ = true;
        TipsPanel::ShowTips("设置", "设置文件暂时无法读取，本次的更改不会保存");
        return;
    }
    const auto& list = result.value;
    hasSettings_ = true;
    // The file holds a list, of which the first record is used; SaveSettings writes a list of one
    // to match.
    currentSetting = list.empty() ? DefaultSetting() : list.front();
    currentSetting.MusicVolume = ClampVolume(currentSetting.MusicVolume);
    currentSetting.SoundVolume = ClampVolume(currentSetting.SoundVolume);
}

void SettingPanel::UpdateUI() {
    UpdateSliderPosition(music_, currentSetting.MusicVolume);
    UpdateSliderPosition(sound_, currentSetting.SoundVolume);
    UpdateShakeButtons();
    UpdateVersionDisplay();
    UpdateConfirmButton();
}

// Maps 0 to 2 onto the track, with x measured from its centre. For a width of 200, v = 1.5 puts
// the knob at 150 - 100 = 50 and makes the progress bar 150 wide; v = 0 gives -100 and 0. The y
// values are left as the template has them.
void SettingPanel::UpdateSliderPosition(Slider& s, float v) {
    engine::RectTransform* bg = s.background.Get();
    if (!bg) return;
    const float w = bg->rect().width;
    if (engine::RectTransform* knob = s.knob.Get())
        knob->SetAnchoredPosition({v * 0.5f * w - 0.5f * w, knob->anchoredPosition().y});
    if (engine::RectTransform* progress = s.progress.Get())
        progress->SetSizeDelta({v * 0.5f * w, progress->sizeDelta().y});
}

// The inverse of UpdateSliderPosition, shared by drags, knob clicks and presses on the track. For
// a width of 200, a pointer at local x = 50 gives f = 150 / 200 = 0.75 and a volume of 1.5, which
// puts the knob back at 50. Both formulas take the track's local origin to be its centre, so
// change them together.
void SettingPanel::OnSliderDrag(bool music, const engine::PointerEventData& e) {
    Slider& s = music ? music_ : sound_;
    engine::RectTransform* bg = s.background.Get();
    if (!bg) return;
    engine::Vec2 local{};
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(bg, e.position, local)) return;
    const float w = bg->rect().width;
    // Guards the division below against a track that has no width.
    if (w <= 0) return;
    const float f = (local.x + 0.5f * w) / w;
    // A pointer beyond either end stays on the scale: left of the track gives 0, right of it gives
    // 2.
    const float v = f < 0 ? 0.0f : 2.0f * std::min(f, 1.0f);
    if (music) {
        currentSetting.MusicVolume = v;
        UpdateSliderPosition(music_, v);
        GameAudioMgr::Instance()->SetBGMVolume(v);
    } else {
        currentSetting.SoundVolume = v;
        UpdateSliderPosition(sound_, v);
        GameAudioMgr::Instance()->SetSoundVolume(v);
    }
}

// One button is visible at a time and it displays the present state, so pressing it asks for the
// opposite: OnShakeOpenClick passes false and OnShakeCloseClick passes true.
void SettingPanel::UpdateShakeButtons() {
    menuwidgets::Show(shakeOpen, currentSetting.isShakeOn);
    menuwidgets::Show(shakeClose, !currentSetting.isShakeOn);
}

void SettingPanel::OnShakeToggle(bool isOn) {
    currentSetting.isShakeOn = isOn;
    UpdateShakeButtons();
    Click();
    engine::Log::Info(std::string("[SettingPanel] 震动设置: ") + (isOn ? "开启" : "关闭"));
}

void SettingPanel::UpdateVersionDisplay() {
    if (versionTmp) versionTmp->SetText("版本号    " + engine::Application::Version());
}

void SettingPanel::UpdateConfirmButton() {
    if (!giftCodeInput || !codeConfirmBtn) return;
    // Uses the same trimming as OnCodeConfirmClick, so a code that trims to nothing leaves the
    // button off and would not be accepted there either.
    codeConfirmBtn->SetInteractable(!GiftCodeManager::TrimCode(giftCodeInput->text()).empty());
}

void SettingPanel::OnCodeChanged(const std::string&) { UpdateConfirmButton(); }

void SettingPanel::OnCodeConfirmClick() {
    Click();
    if (!giftCodeInput || !codeConfirmBtn) return;
    const std::string code = GiftCodeManager::TrimCode(giftCodeInput->text());
    if (code.empty()) return;
    auto* codes = GiftCodeManager::Instance();
    const auto result = codes->UseGiftCode(code);
    // Looked up after the code was used, so the message is built from the record as it stands
    // after the attempt.
    const GiftCodeRuntimeData* record = codes->GetGiftCodeByCode(code);
    const std::string text = codes->GetResultMessage(result, record);
    TipsPanel::ShowTips("兑换码", text);
    // Only a success empties the input; after a refusal the text stays for the player to correct.
    // The button is updated by hand so that it does not depend on SetText raising a change.
    if (result == GiftCodeManager::GiftCodeResult::Success) {
        giftCodeInput->SetText("");
        UpdateConfirmButton();
    }
    engine::Log::Info("[SettingPanel] 兑换码使用结果: " + text);
}

void SettingPanel::SaveSettings() {
    if (fileKept_) return;  // said once when it could not be read
    const bool written =
        JsonMgr::Instance()->SaveData(std::vector<SettingData>{currentSetting}, kFileName, JsonType::ObjectMapper);
    // A later successful write clears the flag, and from then on ShowMe reads the file again.
    // Until then the edited record in memory is the newer one.
    unsaved_ = !written;
    if (!written) {
        // HideMe tries the write on each hide, so without this flag a disk that stays unwritable
        // would repeat the warning every time.
        if (!reportedUnwritable_) {
            reportedUnwritable_ = true;
            engine::Log::Warning("[SettingPanel] 设置文件无法写入，本次修改只在本次运行中生效");
        }
        return;
    }
    engine::Log::Info(textformat::Fmt("[SettingPanel] 保存设置 - 音乐:{0:F2}, 音效:{1:F2}, 震动:{2}",
                                      currentSetting.MusicVolume, currentSetting.SoundVolume,
                                      currentSetting.isShakeOn));
}

void SettingPanel::OnCloseClick() {
    Click();
    UIMgr::Instance()->HidePanel<SettingPanel>();
}

// `what` serves the log messages alone. An unset link fails IsWebLink like any other text that is
// not a web address, so nothing is opened and the reason is logged.
void SettingPanel::OpenLink(const char* key, const char* what) {
    Click();
    const std::string url = GameSettings::Instance()->GetString(key);
    if (!IsWebLink(url)) {
        engine::Log::Warning(std::string("[SettingPanel] ") + what + "链接未设置或不是网页链接，未打开");
        return;
    }
    engine::Application::OpenURL(url);
    engine::Log::Info(std::string("[SettingPanel] 打开") + what);
}

void SettingPanel::OnAboutGameClick() { OpenLink(kStoreLinkKey, "商店页面"); }
void SettingPanel::OnJoinQQClick() { OpenLink(kGroupLinkKey, "玩家群"); }
void SettingPanel::OnPrivacyPolicyClick() { OpenLink(kPrivacyLinkKey, "隐私政策"); }

void SettingPanel::OnCopyQQClick() {
    Click();
    const std::string number = GameSettings::Instance()->GetString(kGroupNumberKey);
    // Returning here leaves the clipboard as it was instead of replacing its content with an empty
    // text.
    if (number.empty()) {
        engine::Log::Warning("[SettingPanel] 玩家群号未设置");
        return;
    }
    engine::Application::SetClipboardText(number);
    engine::Log::Info("[SettingPanel] 已复制玩家群号");
}
