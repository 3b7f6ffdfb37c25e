/*
 * Collects a panel's controls into a map keyed by object name and routes their events to the
 * panel's virtual handlers. Awake runs one registration pass per control kind; each pass fills
 * controlDic and hooks the new entry up through Listen. Clicks and toggle changes then go through
 * a dispatcher that shares hasPlayedCustomSound with the handler to decide on the click sound,
 * while slider changes go straight to SliderValueChange.
 */
#include "game/framework/BasePanel.h"

#include <algorithm>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/util/TextFormat.h"

// Compared as whole names, case included: an object called "Image" is skipped, one called "Image1"
// is registered.
const std::vector<std::string> BasePanel::defaultNameList = {
    "Image",    "Text (TMP)",  "RawImage", "Background", "Checkmark", "Label",  "Text (Legacy)",
    "Arrow",    "Placeholder", "Fill",     "Handle",     "Viewport",  "Scrollbar Horizontal",
    "Scrollbar Vertical",
};

void BasePanel::Awake() {
    // The order of the passes decides who gets a name. An object carrying both a Button and an
    // Image is stored as its Button, since the Image pass comes last and finds the name taken.
    RegisterControls<engine::Button>();
    RegisterControls<engine::Toggle>();
    RegisterControls<engine::Slider>();
    RegisterControls<engine::InputField>();
    RegisterControls<engine::ScrollRect>();
    RegisterControls<engine::Dropdown>();
    RegisterControls<engine::Text>();
    RegisterControls<engine::RichText>();
    RegisterControls<engine::Image>();
}

namespace {
// The object of the nearest panel at or above `go`.
const engine::GameObject* NearestPanelObject(const engine::GameObject* go) {
    // The search starts at `go` itself, so a control sitting on the panel's own object counts as
    // that panel's.
    for (; go; go = go->parent())
        if (go->GetComponent<BasePanel>()) return go;
    return nullptr;
}
}  // namespace

template <class T>
void BasePanel::RegisterControls() {
    for (T* control : gameObject()->GetComponentsInChildren<T>(true)) {
        // A control inside a sub-page belongs to the sub-page: were its page
        // to listen as well, one tap would run two handlers and click twice.
        if (NearestPanelObject(control->gameObject()) != gameObject()) continue;
        const std::string& name = control->gameObject()->name();
        // controlDic is shared by all passes, so a name is taken across kinds; a later control of
        // that name gets no listener either.
        if (controlDic.count(name)) continue;
        if (std::find(defaultNameList.begin(), defaultNameList.end(), name) != defaultNameList.end()) continue;
        controlDic.emplace(name, engine::Ref<engine::Component>(control));
        Listen(control, name);
    }
}

// Kinds without a branch here, such as texts and images, are registered for lookup by name only.
// The lambdas copy `name`, because the reference passed in need not outlive this call.
void BasePanel::Listen(engine::Component* control, const std::string& name) {
    if (auto* button = dynamic_cast<engine::Button*>(control)) {
        button->onClick.AddListener(engine::Callback<>::FromFunction([this, name] { ClickDispatch(name); }, this));
    } else if (auto* slider = dynamic_cast<engine::Slider*>(control)) {
        slider->onValueChanged.AddListener(
            engine::Callback<float>::FromFunction([this, name](float v) { SliderValueChange(name, v); }, this));
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) {
        toggle->onValueChanged.AddListener(
            engine::Callback<bool>::FromFunction([this, name](bool v) { ToggleDispatch(name, v); }, this));
    }
}

void BasePanel::ClickDispatch(const std::string& name) {
    // Cleared before the handler runs, so a mark left by an earlier click cannot silence this one.
    hasPlayedCustomSound = false;
    ClickBtn(name);
    if (!hasPlayedCustomSound) GameAudioMgr::Instance()->PlayNormalClick();
}

void BasePanel::ToggleDispatch(const std::string& name, bool value) {
    hasPlayedCustomSound = false;
    ToggleValueChange(name, value);
    if (!hasPlayedCustomSound) GameAudioMgr::Instance()->PlayNormalClick();
}

std::vector<std::string> BasePanel::ControlNames() const {
    std::vector<std::string> out;
    for (auto& [name, control] : controlDic) out.push_back(name);
    return out;
}

void BasePanel::ReportMissing(const std::string& name) { engine::Log::Error("不存在对应名字" + name + "的组件"); }

void BasePanel::ReportWrongKind(const std::string& name, const std::string& typeName) {
    engine::Log::Error(textformat::Fmt("不存在对应名字{0}类型为{1}的组件", name, typeName));
}
