#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;
class TextGraphic;

// A one-line text box. Pressing it gives it the focus (text input starts),
// pressing elsewhere takes it away (text input stops, end-edit reports the
// text). Typed and pasted text is appended as UTF-8, line breaks and other
// control characters dropped, up to the character limit (in characters, not
// bytes); backspace removes one character. The placeholder shows while the
// text is empty. While focused a caret blinks at the insertion point (the
// end of the text), shown again at once after every edit.
class InputField : public Selectable, public IPointerClickHandler, public TextInputReceiver {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cleaned and cut to the limit) and reports a change.
    void SetText(std::string_view s);
    void SetTextWithoutNotify(std::string_view s);
    // 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);

    TextGraphic* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(TextGraphic* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    // Seconds the caret shows, then hides, while focused.
    static constexpr double kCaretBlinkSeconds = 0.53;
    // The caret's picture ("Caret", made on first focus beside the text), or
    // null; it is shown only while it is visible in its blink.
    Image* caret() const { return caret_.Get(); }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(std::string_view utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;

    // Selectable's fields and "text", "characterLimit", "textComponent",
    // "placeholder" (references).
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Assign(std::string_view s, bool notify);
    void UpdateLabel();
    void UpdateCaret();

    Ref<Image> caret_;
    double caretSince_ = 0;
    std::string text_;
    int characterLimit_ = 0;
    Ref<TextGraphic> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
