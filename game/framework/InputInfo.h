#pragma once
#include <cstdint>

// One input binding: a key or a mouse button, and when it counts (pressed
// this frame, released this frame, or held).
class InputInfo {
public:
    enum class E_KeyOrMouse : int32_t { Key = 0, Mouse = 1 };
    enum class E_InputType : int32_t { Down = 0, Up = 1, Always = 2 };

    // A key binding (key codes as engine::Input knows them).
    static InputInfo ForKey(E_InputType inputType, int32_t key) { return InputInfo(inputType, key, E_KeyOrMouse::Key); }
    // A mouse-button binding (0 left, 1 right, 2 middle).
    static InputInfo ForMouse(E_InputType inputType, int32_t mouseID) {
        return InputInfo(inputType, mouseID, E_KeyOrMouse::Mouse);
    }

    E_KeyOrMouse keyOrMouse = E_KeyOrMouse::Key;
    E_InputType inputType = E_InputType::Down;
    int32_t key = 0;
    int32_t mouseID = 0;

    // Whether the binding's test holds in the current frame.
    bool Holds() const;

    bool operator==(const InputInfo&) const = default;

private:
    InputInfo(E_InputType type, int32_t code, E_KeyOrMouse device);
};
