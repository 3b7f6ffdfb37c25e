#pragma once
#include <functional>

#include <SDL2/SDL.h>

#include "engine/render/Letterbox.h"

namespace engine {

// Turns SDL's window, keyboard, mouse and text events into engine state:
// engine::Input (keys; mouse buttons and position in screen pixels, origin at
// the bottom left of the drawing area), the application's quit, pause and
// focus, and the UI's text input. Runs in the platform phase of each frame.
class EventPump {
public:
    // Where the drawing area lies in the window; asked at every mouse event.
    std::function<Letterbox()> letterbox;
    // Window pixels per window coordinate (above 1 on high-density screens).
    std::function<Vec2()> pixelScale;
    // The window changed size (in window pixels).
    std::function<void(int, int)> resized;
    // The window's pixels were lost (uncovered, shown again): show them anew.
    std::function<void()> exposed;

    // Reads every pending event.
    void Pump();
    // Handles one event (also used by tests with synthetic events).
    void Handle(const SDL_Event& e);

    bool minimised() const { return minimised_; }

private:
    void HandleWindow(const SDL_WindowEvent& w);
    void EditKey(const SDL_Keysym& key);
    void MoveMouse(int x, int y);

    bool minimised_ = false;
};

}  // namespace engine
