/*
 * Connects engine-wide hooks to SDL and to the font and image libraries, so that UI code can
 * measure text, size sprites and reach the clipboard without calling SDL itself. Installing
 * replaces the hooks and removing puts empty ones in their place. The FontLibrary is passed on as
 * a raw pointer and not owned here.
 */
#include "engine/render/PlatformServices.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::PlatformServices {
namespace {
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

void SetScreenSize(int width, int height) {
    if (width != Screen::width() || height != Screen::height()) Screen::SetSize(width, height);
}
Vec2 ScreenSize() { return Screen::size(); }

void InstallTextMeasurer(FontLibrary* fonts) {
    // With no fonts, or fonts not open, a null measurer is installed; the sprite size lookup is
    // set either way.
    TextMeasurer::Install(fonts && fonts->IsOpen() ? std::make_shared<FontTextMeasurer>(fonts) : nullptr);
    Sprite::SetSizeLookup([](const std::string& name, Vec2& size) { return ImageLibrary::Size(name, size); });
}

void RemoveTextMeasurer() {
    TextMeasurer::Install(nullptr);
    Sprite::SetSizeLookup(nullptr);
}

bool IsWebLink(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;  // a host is needed
    // Read as unsigned, since bytes of 128 and up could be negative as plain char and be taken for
    // control characters.
    for (unsigned char c : url)
        if (c <= 32 || c == 127) return false;  // no spaces or control characters
    return true;
}

void InstallWindowHooks() {
    Application::PlatformHooks hooks;
    hooks.setClipboard = [](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warningf("[Render] clipboard not set: {}", SDL_GetError());
    };
    hooks.getClipboard = []() -> std::string {
        // SDL hands over an allocated string, so it is copied before SDL_free.
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    };
    hooks.openUrl = [](const std::string& url) {
        if (!IsWebLink(url)) {
            Log::Warningf("[Render] not a web link, not opened: {}", url);
            return false;
        }
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warningf("[Render] link not opened: {}", SDL_GetError());
            return false;
        }
        return true;
    };
    Application::SetPlatformHooks(std::move(hooks));

    // SDL starts with text input on; it should run only while an input
    // field has the focus (an input method window would pop up otherwise).
    TextInput::SetPlatformHooks({[] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); }});
    // An input field may already have the focus, so SDL is brought in line with the present state
    // here; the hooks serve later changes.
    if (TextInput::IsActive())
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void RemoveWindowHooks() {
    Application::SetPlatformHooks({});
    TextInput::SetPlatformHooks({});
}

}  // namespace engine::PlatformServices
