/*
 * Routes typed text to one focused receiver, kept with the platform hooks in a single
 * function-local state; input that arrives while nothing is focused is dropped.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Application.h"

namespace engine::TextInput {
namespace {
struct State {
    PlatformHooks hooks;
    TextInputReceiver* focused = nullptr;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SetPlatformHooks(PlatformHooks hooks) { S().hooks = std::move(hooks); }

void Feed(std::string_view utf8) {
    if (TextInputReceiver* r = S().focused) r->OnTextInput(utf8);
}
void Backspace() {
    if (TextInputReceiver* r = S().focused) r->OnBackspace();
}
void Paste() {
    if (TextInputReceiver* r = S().focused) r->OnTextInput(Application::GetClipboardText());
}
void Submit() {
    if (TextInputReceiver* r = S().focused) r->OnSubmit();
}

bool IsActive() { return S().focused != nullptr; }
TextInputReceiver* focused() { return S().focused; }

void Focus(TextInputReceiver* r) {
    auto& s = S();
    if (s.focused == r) return;
    bool wasActive = s.focused != nullptr;
    s.focused = r;
    // The hooks run on the change between none and some: moving from one field straight to another
    // calls neither, so text input keeps running.
    if (r && !wasActive && s.hooks.start) s.hooks.start();
    if (!r && wasActive && s.hooks.stop) s.hooks.stop();
}

void Unfocus(TextInputReceiver* r) {
    // A field that has already lost the focus can call this without taking it from the new holder.
    if (S().focused == r && r) Focus(nullptr);
}

void Reset() { S() = State{}; }

}  // namespace engine::TextInput
