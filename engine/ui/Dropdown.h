#pragma once
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class TextGraphic;

// A minimal drop-down list: the caption shows the chosen option; a tap opens
// a list of the options over everything ("Dropdown List", with a full-screen
// "Blocker" behind it that closes the list), and tapping an option chooses it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    UiEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    TextGraphic* captionText() const { return caption_.Get(); }
    void SetCaptionText(TextGraphic* t);

    bool IsExpanded() const { return list_.IsAlive(); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& e) override;

    // Selectable's fields and "options" (list of texts or {"text", "image"}),
    // "value", "captionText" (a reference).
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<TextGraphic> caption_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
