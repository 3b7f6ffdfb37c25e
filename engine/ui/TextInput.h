#pragma once
#include <functional>
#include <string_view>

namespace engine {

// Receives typed text while it has the keyboard focus (an input field).
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
};

// Typed text for the UI. The platform layer feeds what the keyboard (or an
// input method) produces and hooks the start / stop callbacks to the
// system's text input, which runs only while an input field has focus.
namespace TextInput {
struct PlatformHooks {
    std::function<void()> start;
    std::function<void()> stop;
};
void SetPlatformHooks(PlatformHooks hooks);

// Platform side: UTF-8 text typed, the backspace key, paste (from the
// clipboard), the return key.
void Feed(std::string_view utf8);
void Backspace();
void Paste();
void Submit();

// Whether a receiver has the focus (text input is running).
bool IsActive();
TextInputReceiver* focused();
// Receiver side: taking the focus starts text input; giving it up (or
// another receiver taking it) stops it.
void Focus(TextInputReceiver* r);
void Unfocus(TextInputReceiver* r);
// Drops the focus and the hooks (between tests).
void Reset();
}  // namespace TextInput

}  // namespace engine
