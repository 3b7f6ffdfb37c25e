/*
 * Collects key, button, pointer and scroll events and shows them to the game as per-frame state.
 * The Set and Add calls change held state and position at once but store edges and scroll as
 * pending; BeginFrame publishes the pending marks for one frame and empties them. It must run once
 * per frame, after the events are fed and before the state is read.
 */
#include "engine/core/Input.h"

#include <set>

namespace engine::Input {
namespace {
struct State {
    std::set<int> held, down, up;
    std::set<int> pendingDown, pendingUp;
    bool mouse[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false}, mouseUp[3] = {false, false, false};
    bool pendMouseDown[3] = {false, false, false}, pendMouseUp[3] = {false, false, false};
    Vec2 mousePos{};
    Vec2 scroll{}, pendingScroll{};
    bool pointer = false;
};
State& S() {
    static State s;
    return s;
}
// Keeps button numbers within the three-slot arrays; others read as not pressed and are ignored
// when set.
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

bool GetKey(int key) { return S().held.count(key) > 0; }
bool GetKeyDown(int key) { return S().down.count(key) > 0; }
bool GetKeyUp(int key) { return S().up.count(key) > 0; }
std::vector<int> GetKeysDown() { return {S().down.begin(), S().down.end()}; }
bool GetMouseButton(int b) { return ValidButton(b) && S().mouse[b]; }
bool GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[b]; }
bool GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[b]; }
Vec2 MousePosition() { return S().mousePos; }
bool HasPointer() { return S().pointer; }
Vec2 MouseScrollDelta() { return S().scroll; }

// Opposite keys cancel to 0, and an unknown name gives 0 as well.
float GetAxisRaw(std::string_view name) {
    float v = 0;
    if (name == "Horizontal") {
        if (GetKey(KeyCode::Left) || GetKey('a')) v -= 1;
        if (GetKey(KeyCode::Right) || GetKey('d')) v += 1;
    } else if (name == "Vertical") {
        if (GetKey(KeyCode::Down) || GetKey('s')) v -= 1;
        if (GetKey(KeyCode::Up) || GetKey('w')) v += 1;
    }
    return v;
}
float GetAxis(std::string_view name) { return GetAxisRaw(name); }

void SetKey(int key, bool down) {
    auto& s = S();
    if (down) {
        // Only a change from up to down is marked, so key repeat adds no new press. A key pressed
        // and released between two frames gives both marks while GetKey is already false.
        if (!s.held.count(key)) s.pendingDown.insert(key);
        s.held.insert(key);
    } else {
        if (s.held.count(key)) s.pendingUp.insert(key);
        s.held.erase(key);
    }
}

void SetMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    auto& s = S();
    s.pointer = true;
    if (down && !s.mouse[b]) s.pendMouseDown[b] = true;
    if (!down && s.mouse[b]) s.pendMouseUp[b] = true;
    s.mouse[b] = down;
}

void SetMousePosition(Vec2 p) {
    S().mousePos = p;
    S().pointer = true;
}

void AddMouseScroll(Vec2 notches) {
    auto& s = S();
    s.pendingScroll = s.pendingScroll + notches;
    s.pointer = true;
}

void BeginFrame() {
    // Events fed since the last frame (by the platform pump or a test)
    // become this frame's pressed / released marks.
    auto& s = S();
    s.down = std::move(s.pendingDown);
    s.up = std::move(s.pendingUp);
    // A moved-from set has no guaranteed contents, so it is cleared explicitly.
    s.pendingDown.clear();
    s.pendingUp.clear();
    s.scroll = s.pendingScroll;
    s.pendingScroll = {};
    for (int i = 0; i < 3; ++i) {
        s.mouseDown[i] = s.pendMouseDown[i];
        s.mouseUp[i] = s.pendMouseUp[i];
        s.pendMouseDown[i] = s.pendMouseUp[i] = false;
    }
}

void Reset() { S() = State{}; }

}  // namespace engine::Input
