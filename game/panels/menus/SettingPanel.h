#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/data/runtime/SettingData.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class Image;
class InputField;
class RectTransform;
class TextGraphic;
struct PointerEventData;
}  // namespace engine

// The player settings: music and sound volumes (0 to 2, 1 in the centre of
// each slider), screen shake, the version, three outside links, the chat
// group number, and gift codes. The panel is the only writer of the settings
// file "tbsettingdata": it reads it each time it is shown and writes it each
// time it is hidden.
//
// Values read from the file are kept in the sliders' range (a value that is
// not a number reads as 1). The links and the group number are settings of
// the build; only http and https links are opened. When the file cannot be
// written the panel keeps the settings being edited (the next show does not
// throw them away for the older file) and says so once. A file that is there
// but that the disk fails to read (an I/O error, no permission) is kept as
// it is: the panel says so once, runs on with the settings it has, and
// writes nothing over the file for the rest of the run.
class SettingPanel : public BasePanel {
public:
    static constexpr const char* kFileName = "tbsettingdata";
    static constexpr float kMaxVolume = 2;
    static constexpr const char* kStoreLinkKey = "links.storePage";
    static constexpr const char* kGroupLinkKey = "links.joinGroup";
    static constexpr const char* kPrivacyLinkKey = "links.privacyPolicy";
    static constexpr const char* kGroupNumberKey = "links.groupNumber";

    void ShowMe() override;
    void HideMe() override;

    void LoadCurrentSettings();
    void UpdateUI();
    void SaveSettings();
    void OnShakeToggle(bool isOn);
    void OnCodeConfirmClick();
    const SettingData& CurrentSetting() const { return currentSetting; }

    // A volume from the file, in the sliders' range.
    static float ClampVolume(float v);
    // Whether a link may be handed to the system to open.
    static bool IsWebLink(const std::string& url);

    // "giftCodeInput" (text input) and "codeConfirmBtn" (button), references
    // within the template.
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

private:
    struct Slider {
        engine::Ref<engine::RectTransform> knob, background, progress;
        bool dragging = false;
    };
    void FindControls();
    void AttachListeners();
    void UpdateSliderPosition(Slider& s, float v);
    void OnSliderDrag(bool music, const engine::PointerEventData& e);
    void UpdateShakeButtons();
    void UpdateVersionDisplay();
    void UpdateConfirmButton();
    void OpenLink(const char* key, const char* what);

    void OnCloseClick();
    void OnShakeOpenClick() { OnShakeToggle(false); }
    void OnShakeCloseClick() { OnShakeToggle(true); }
    void OnAboutGameClick();
    void OnJoinQQClick();
    void OnPrivacyPolicyClick();
    void OnCopyQQClick();
    void OnCodeChanged(const std::string& text);

    Slider music_, sound_;
    engine::Ref<engine::Button> shakeOpen, shakeClose, closeBtn, aboutGame, joinQQ, privacyPolicy, copyQQ;
    engine::Ref<engine::TextGraphic> versionTmp;
    engine::Ref<engine::InputField> giftCodeInput;
    engine::Ref<engine::Button> codeConfirmBtn;
    SettingData currentSetting;
    bool listenersAttached_ = false;
    bool unsaved_ = false;        // the last write failed: keep what is edited
    bool reportedUnwritable_ = false;
    bool hasSettings_ = false;    // currentSetting holds settings read or made
    bool fileKept_ = false;       // the disk failed to read the file: it is not written this run
};
