/*
 * Keeps the typed text and shows it through a text component, a placeholder and a blinking caret.
 * Edits made by typing, backspace or SetText go through Assign, which cleans the text, cuts it,
 * refreshes the label and then reports the change. Focus begins in ActivateInputField and ends in
 * DeactivateInputField, whichever of selection, click, submit or disabling leads there, and typed
 * input is ignored outside that span. Awake must run before OnEnable, because it finds the parts
 * that the first label refresh writes to.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::Awake() {
    Selectable::Awake();
    // The standard input field's parts.
    auto find = [&](std::initializer_list<const char*> paths) -> GameObject* {
        // Paths are tried in order and the first child found wins. The search runs only for parts
        // that no field or setter has supplied.
        for (const char* p : paths)
            if (GameObject* g = gameObject()->FindChild(p)) return g;
        return nullptr;
    };
    if (!textComponent_)
        if (GameObject* t = find({"Text", "Text Area/Text"})) textComponent_ = Ref<TextGraphic>(t->GetComponent<TextGraphic>());
    if (!placeholder_)
        if (GameObject* p = find({"Placeholder", "Text Area/Placeholder"})) placeholder_ = Ref<Graphic>(p->GetComponent<Graphic>());
    // SetField stores text as given, so it is cleaned here and then cut, once both text and limit
    // are known, whichever field was read first. No change is reported.
    text_ = utf8::Sanitize(text_, true);
    if (characterLimit_ > 0) text_ = utf8::Truncate(text_, static_cast<size_t>(characterLimit_));
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends a running edit first, so onEndEdit still reports the text when the field is switched
    // off in the middle of typing.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Assign(std::string_view s, bool notify) {
    // s may be a view of text_ itself, as in SetCharacterLimit; the cleaned copy is complete
    // before text_ is replaced.
    std::string clean = utf8::Sanitize(s, true);
    if (characterLimit_ > 0) clean = utf8::Truncate(clean, static_cast<size_t>(characterLimit_));
    // Comparing after cleaning means that input which changes nothing reports nothing, and a
    // handler that sets the same text again doesn't loop.
    if (clean == text_) return;
    text_ = std::move(clean);
    UpdateLabel();
    // Comes last, so handlers find the new text and label in place.
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view s) { Assign(s, true); }
void InputField::SetTextWithoutNotify(std::string_view s) { Assign(s, false); }

void InputField::SetCharacterLimit(int n) {
    characterLimit_ = std::max(0, n);
    // Only a text that is now too long is touched; raising the limit or setting 0 leaves it alone.
    if (characterLimit_ > 0 && utf8::Count(text_) > static_cast<size_t>(characterLimit_)) Assign(text_, true);
}

void InputField::SetTextComponent(TextGraphic* t) {
    textComponent_ = Ref<TextGraphic>(t);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (TextGraphic* t = textComponent_.Get()) {
        // What the player typed is shown as typed, never as markup.
        t->SetText(t->richText() ? RichTextParser::Escape(text_) : text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
    // Restarting the blink puts the caret in its shown half straight after an edit.
    caretSince_ = Time::UnscaledTotalTime();
    UpdateCaret();
}

void InputField::Update() { UpdateCaret(); }

void InputField::UpdateCaret() {
    TextGraphic* t = textComponent_.Get();
    Image* caret = caret_.Get();
    // A full blink is 1.06 seconds: 0.7 seconds after the restart the caret is hidden, and at 1.2
    // the remainder is 0.14, so it shows again.
    const bool blinkOn =
        std::fmod(Time::UnscaledTotalTime() - caretSince_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    const bool show = focused_ && t && t->IsActiveAndEnabled() && blinkOn;
    if (!show) {
        if (caret && caret->enabled()) caret->SetEnabled(false);
        return;
    }
    auto* textRect = ComponentCast<RectTransform>(t->transform());
    if (!textRect) return;
    // Made when it first has to be shown, so a field that never gets the focus has no caret
    // object.
    if (!caret) {
        GameObject* go = CreateUiObject("Caret", t->gameObject());
        caret = go->AddComponent<Image>();
        // Keeps the caret from taking presses meant for the field.
        caret->SetRaycastTarget(false);
        caret_ = Ref<Image>(caret);
    }
    // Thin, as tall as a line, in the text's colour, just after the last
    // character (the text is laid out by its own alignment).
    const Rect r = textRect->rect();
    // Text wider than its rect would push the caret outside, so the width stops at the rect's.
    const float width = std::min(t->preferredWidth(), r.width);
    const float height = std::min(static_cast<float>(t->fontSize()) * 1.2f, r.height);
    float x = r.x + width;
    switch (t->alignment()) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        // Centred text ends half the free space before the right edge: 80 wide in 200 runs from 60
        // to 140, and (200 + 80) / 2 is 140.
        case TextAnchor::LowerCenter: x = r.x + (r.width + width) * 0.5f; break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: x = r.xMax(); break;
        default: break;
    }
    // y is the caret's middle, so top and bottom alignments step half its height inwards from the
    // edge.
    float y = r.y + r.height * 0.5f;
    switch (t->alignment()) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: y = r.yMax() - height * 0.5f; break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: y = r.y + height * 0.5f; break;
        default: break;
    }
    auto* rt = ComponentCast<RectTransform>(caret->transform());
    const Vec2 pivot = textRect->pivot();
    // x and y are measured from the text's pivot; with both anchors there they serve directly as
    // the anchored position.
    rt->SetAnchorMin(pivot);
    rt->SetAnchorMax(pivot);
    const float caretWidth = std::max(2.0f, static_cast<float>(t->fontSize()) * 0.08f);
    const Vec2 position{x + 3 + caretWidth * 0.5f, y};
    // Update comes here every frame, so values are written only when they differ.
    if (rt->anchoredPosition() != position) rt->SetAnchoredPosition(position);
    if (rt->sizeDelta() != Vec2{caretWidth, height}) rt->SetSizeDelta({caretWidth, height});
    if (caret->color() != t->color()) caret->SetColor(t->color());
    if (!caret->enabled()) caret->SetEnabled(true);
}

void InputField::ActivateInputField() {
    // Selecting and clicking may both call this for one press; the second call finds the focus set
    // and does nothing.
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    TextInput::Focus(this);
    caretSince_ = Time::UnscaledTotalTime();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a handler that calls this again returns at once and each
    // edit is reported once.
    focused_ = false;
    TextInput::Unfocus(this);
    UpdateCaret();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    // Also resumes editing when the object is still selected but its edit has ended.
    ActivateInputField();
}

void InputField::OnTextInput(std::string_view utf8Text) {
    if (!focused_ || !IsInteractable()) return;
    std::string next = text_;
    std::string clean = utf8::Sanitize(utf8Text, true);
    if (characterLimit_ > 0) {
        size_t have = utf8::Count(next);
        // The comparison keeps the unsigned subtraction from wrapping when the text already fills
        // the limit. With a limit of 10 and 8 characters present, a paste of 5 adds 2.
        size_t room = have >= static_cast<size_t>(characterLimit_) ? 0 : static_cast<size_t>(characterLimit_) - have;
        clean = utf8::Truncate(clean, room);
    }
    if (clean.empty()) return;
    next += clean;
    Assign(next, true);
}

void InputField::OnBackspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    // Works on a copy, because Assign detects a change by comparing with text_.
    std::string next = text_;
    utf8::PopBack(next);
    Assign(next, true);
}

void InputField::OnSubmit() {
    if (!focused_) return;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
    else
        DeactivateInputField();
}

bool InputField::SetField(const std::string& name, const FieldValue& v) {
    if (name == "text") {
        if (v.kind == FieldValue::Kind::Null) {
            text_.clear();
            return true;
        }
        if (v.kind != FieldValue::Kind::String) return false;
        text_ = v.str;
        return true;
    }
    if (name == "characterLimit") {
        if (!IsNumberField(v)) return false;
        characterLimit_ = std::max(0, v.AsInt());
        return true;
    }
    if (name == "textComponent") {
        TextGraphic* t = nullptr;
        // A value that can't be read as a reference leaves the present one in place.
        if (!ReadComponentRef(v, t)) return false;
        textComponent_ = Ref<TextGraphic>(t);
        return true;
    }
    if (name == "placeholder") {
        Graphic* g = nullptr;
        if (!ReadComponentRef(v, g)) return false;
        placeholder_ = Ref<Graphic>(g);
        return true;
    }
    return Selectable::SetField(name, v);
}

}  // namespace engine
