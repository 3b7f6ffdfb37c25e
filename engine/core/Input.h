#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Key codes: printable keys are their lower-case ASCII code.
namespace KeyCode {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Delete = 127;
constexpr int Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052;
constexpr int LeftShift = 0x400000E1, LeftControl = 0x400000E0;
}  // namespace KeyCode

// Keyboard and mouse state per frame. The platform layer feeds events; the
// game reads held / pressed-this-frame / released-this-frame.
namespace Input {
bool GetKey(int key);
bool GetKeyDown(int key);
bool GetKeyUp(int key);
// Every key that went down this frame, in ascending key-code order.
std::vector<int> GetKeysDown();
bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
// Pointer position in window pixels, origin at the bottom left.
Vec2 MousePosition();
// Whether any pointer position or button has been reported since the start
// (a headless run has none: its pointer is nowhere, not at 0, 0).
bool HasPointer();
// How far the mouse wheel turned this frame, in notches (a touchpad gives
// fractions): y above 0 is away from the player ("up"), x above 0 is right.
Vec2 MouseScrollDelta();
// "Horizontal" (left/right, a/d) and "Vertical" (down/up, s/w): -1, 0 or 1.
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);

// Platform side.
void SetKey(int key, bool down);
void SetMouseButton(int button, bool down);
void SetMousePosition(Vec2 p);
// Adds wheel movement (notches) to what the next frame reports.
void AddMouseScroll(Vec2 notches);
// Publishes the events fed since the previous frame as this frame's
// pressed / released marks (the engine calls it after the platform pump).
void BeginFrame();
void Reset();
}  // namespace Input

}  // namespace engine
