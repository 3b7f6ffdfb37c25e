#pragma once
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

// Base of every panel. When the panel object is created (its creation hook,
// Awake) it registers the controls of its object tree by object name, its
// own object and inactive children included, kind by kind: buttons, toggles,
// sliders, text inputs, scroll views, drop-downs, text labels, rich-text
// labels, images. The first control of a name wins, and the names the UI
// toolkit gives to the inner parts of its standard controls are skipped.
// A control inside another panel's tree (a sub-page with a panel of its own)
// is that panel's, not this one's: each control is heard by the nearest
// panel above it only.
//
// Button clicks and toggle changes of the registered controls reach
// ClickBtn / ToggleValueChange with the control's name, and are followed by
// the normal click sound unless the handler called MarkSoundPlayed; slider
// changes reach SliderValueChange and play nothing. Controls made later
// (list rows built at run time) are not registered.
//
// A panel that overrides Awake calls BasePanel::Awake() first.
class BasePanel : public engine::Behaviour {
public:
    static const std::vector<std::string> defaultNameList;

    virtual void ShowMe() = 0;
    virtual void HideMe() = 0;

    // The control registered under `name` as a T; null, with an error logged,
    // when there is none or it is of another kind.
    template <class T>
    T* GetControl(const std::string& name) const {
        auto it = controlDic.find(name);
        if (it == controlDic.end() || !it->second) {
            ReportMissing(name);
            return nullptr;
        }
        if (T* control = dynamic_cast<T*>(it->second.Get())) return control;
        ReportWrongKind(name, engine::DemangledName(typeid(T)));
        return nullptr;
    }

    // Registered names, sorted (for checks).
    std::vector<std::string> ControlNames() const;

protected:
    void Awake() override;

    virtual void ClickBtn(const std::string& /*btnName*/) {}
    virtual void SliderValueChange(const std::string& /*sliderName*/, float /*value*/) {}
    virtual void ToggleValueChange(const std::string& /*toggleName*/, bool /*value*/) {}

    // The current click's handler played its own sound: no normal click after it.
    void MarkSoundPlayed() { hasPlayedCustomSound = true; }

    bool hasPlayedCustomSound = false;

private:
    template <class T>
    void RegisterControls();
    void Listen(engine::Component* control, const std::string& name);
    void ClickDispatch(const std::string& name);
    void ToggleDispatch(const std::string& name, bool value);
    static void ReportMissing(const std::string& name);
    static void ReportWrongKind(const std::string& name, const std::string& typeName);

    std::map<std::string, engine::Ref<engine::Component>> controlDic;
};
