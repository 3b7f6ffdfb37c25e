#include "engine/render/EventPump.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {
// SDL numbers buttons from 1 (left, middle, right); the engine uses 0 left,
// 1 right, 2 middle.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

void EventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void EventPump::MoveMouse(int x, int y) {
    Vec2 scale = pixelScale ? pixelScale() : Vec2{1, 1};
    // The pointer sits on the centre of the pixel it covers.
    Vec2 windowPixel{(static_cast<float>(x) + 0.5f) * scale.x, (static_cast<float>(y) + 0.5f) * scale.y};
    Letterbox box = letterbox ? letterbox() : Letterbox{};
    Input::SetMousePosition(box.WindowToScreen(windowPixel));
}

void EventPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Engine key codes are SDL's key codes (lower-case ASCII for
            // printable keys), so they pass through unchanged.
            if (e.key.repeat == 0) Input::SetKey(static_cast<int>(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            if (e.type == SDL_KEYDOWN && TextInput::IsActive()) EditKey(e.key.keysym);
            break;
        case SDL_TEXTINPUT:
            if (TextInput::IsActive()) TextInput::Feed(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            MoveMouse(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL: {
            // The wheel acts where the pointer is. A "natural scrolling"
            // desktop reports the turn flipped, which is what its player
            // chose, so the values pass as they come.
            MoveMouse(e.wheel.mouseX, e.wheel.mouseY);
            Input::AddMouseScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MoveMouse(e.button.x, e.button.y);
            int b = EngineButton(e.button.button);
            if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        default:
            break;
    }
}

void EventPump::EditKey(const SDL_Keysym& key) {
    // Held keys repeat here, as editing keys do everywhere.
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    switch (key.sym) {
        case SDLK_BACKSPACE: TextInput::Backspace(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: TextInput::Submit(); break;
        case SDLK_v:
            if (ctrl) TextInput::Paste();
            break;
        case SDLK_INSERT:
            if (key.mod & KMOD_SHIFT) TextInput::Paste();
            break;
        default: break;
    }
}

void EventPump::HandleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) {
                minimised_ = true;
                Application::SetPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) {
                minimised_ = false;
                Application::SetPaused(false);
            }
            if (exposed) exposed();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!Application::IsFocused()) Application::SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (Application::IsFocused()) Application::SetFocused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (resized) resized(w.data1, w.data2);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (exposed) exposed();
            break;
        default:
            break;
    }
}

}  // namespace engine
